// Input-history lists: texts with dates kept in one .mtd file, each entry capped at a byte size.
#pragma once

#include "common/app/AppError.h"

#include <QList>
#include <QString>

#include <array>
#include <memory>
#include <optional>

// Errors of a list; the text names the file and is meant for the user as it stands.
class EHistoryDataError : public EAppError
{
public:
    using EAppError::EAppError;
};

// One entry: a date-time (days since 30 December 1899) and its text.
struct THistoryStruct
{
    double Date = 0;
    QString Text;
};

class THistoryData
{
public:
    // A .mtd entry stores its text length plus 8 in one byte, so no text can be longer.
    static constexpr int MaxStoredBytes = 255 - 8;

    // Refuses an item size outside 1 to 255, and a missing file unless canCreate. Not loaded yet.
    THistoryData(const QString &fileName, int itemSize, bool canCreate);

    QString FileName() const { return fileName; }
    int ItemSize() const { return itemSize; }

    // A missing file loads as an empty list; false when the file cannot be opened; a damaged
    // file raises EHistoryDataError and leaves the list unloaded.
    bool Load();
    // Creates the folder and replaces the file; false when it cannot be created, EHistoryDataError
    // when writing fails (the previous file is then kept). An unloaded list saves nothing: false.
    bool Save();
    void Unload() { entries.reset(); }
    bool IsLoaded() const { return entries.has_value(); }

    // An unloaded list reads as empty; changing it raises EHistoryDataError.
    int Count() const { return entries ? static_cast<int>(entries->size()) : 0; }
    QString GetItem(int index) const;
    int IndexOf(const QString &text) const;

    // A date of 0 stands for now. Texts are cut to ItemSize bytes (at most 247) on a character
    // boundary.
    int Add(const QString &text, double date);
    void Insert(int index, const QString &text, double date);
    void Delete(int index);
    void Clear();

private:
    QList<THistoryStruct> &loadedEntries();
    [[noreturn]] void fail(const QString &reason) const;
    void checkIndex(int index, int last) const;

    QString fileName;
    int itemSize;
    std::optional<QList<THistoryStruct>> entries;
};

// Loads a list for the data module; any failure shows its text (file name and reason) in an error
// box and gives false, so a list that cannot be read never goes unnoticed.
bool LoadHistoryListReporting(THistoryData &list);

// The data module's nine lists, in the order of its fields: HisRank, HisDptmnt, HisPost,
// HisCsmMemo[1], HisCsmMemo[2], HisPurpose, HisDishMenu, HisRsvMemo[1], HisRsvMemo[2]. Files lie in
// HistoryFolder; hasMaster marks the lists whose starting copy ships in the program folder.
struct HistoryListDef
{
    const char *fileName;
    int itemSize;
    bool hasMaster;
};

inline constexpr std::array<HistoryListDef, 9> HistoryListDefs{{
    {"Rank.mtd", 10, true},
    {"Dptmnt.mtd", 100, false},
    {"Post.mtd", 50, true},
    {"CsmMemo1.mtd", 100, false},
    {"CsmMemo2.mtd", 100, false},
    {"Purpose.mtd", 30, true},
    {"DishMenu.mtd", 60, false},
    {"RsvMemo1.mtd", 100, false},
    {"RsvMemo2.mtd", 100, false},
}};

// One of the data module's lists on its file in HistoryFolder (a missing file is allowed), not loaded.
std::unique_ptr<THistoryData> CreateHistoryList(const HistoryListDef &def);
