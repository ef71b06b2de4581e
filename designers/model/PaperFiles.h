// The two paper files: the shipped standard papers "Lyt.fmt" in the program folder's Common folder
// (read only) and the user's custom papers "CstmL.fmt" in the data folder, shared by the address and
// the label-paper dialogs, which both read every record and write every record back.
#pragma once

#include "designers/model/DesignerKinds.h"
#include "designers/model/PaperFormat.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QImage>
#include <QString>
#include <QVector>

#include <cstdint>
#include <optional>

inline const QString PaperFileMissingText = QStringLiteral("用紙情報ファイルが見つかりません  ");

QString StandardPaperPath(); // ProgramFolder + "Common/Lyt.fmt"
QString CustomPaperPath();   // DataPath + "CstmL.fmt"
// The background bitmap a paper names, in the program folder's Common/Format folder; empty unless the
// name is a bare file name (the paper files are user-writable, so no other folder is reached).
QString PaperBackgroundPath(const QString &name);
// The paper's background as a 24-bit image; null when it names none or the file is missing or no
// bitmap.
QImage LoadPaperBackground(const TPaperFormat &paper);

struct TStandardPapers
{
    QVector<TPaperFormat> Papers;
    QVector<TSheetLayout> Sheets;

    // Sheet k (1-based) of the table; nullptr outside it.
    const TSheetLayout *Sheet(int32_t k) const;
    // The file's bytes (header, papers, then the sheet table right after them).
    QByteArray ToBytes() const;
};

// Whole-file reads of Lyt.fmt: false for a foreign signature or a header whose counts or sheet-table
// offset do not fit the file.
bool ParseStandardPapers(QByteArrayView bytes, TStandardPapers &papers);
// The dialogs' read: no papers when the file is missing, foreign or damaged.
TStandardPapers LoadStandardPapers(const QString &path = StandardPaperPath());

enum class TPaperRead {
    Read,
    FileMissing,  // the file cannot be opened or read
    ForeignFile,  // wrong signature: the designers show PaperFileMissingText
    PaperMissing, // no such record or sheet in the file
};

// The designers' read of one standard paper and its sheet (all zero for a single paper); on any
// result but Read both stay unchanged.
TPaperRead ReadStandardPaper(int32_t index, TPaperFormat &paper, TSheetLayout &sheet,
                             const QString &path = StandardPaperPath());

// True when a paper of the kind belongs to the designer: postcards and envelopes to the address
// designer, label sheets to label mode, card sheets to card mode.
bool PaperFitsDesigner(uint8_t paperKind, DesignerKind designer);

class TCustomPapers
{
public:
    enum class LoadState {
        NoFile,
        // There but not readable (no permission, a FIFO or a folder, a read error): it may hold the
        // user's papers, so it is never replaced or deleted.
        Unreadable,
        // Both kept as "CstmL.fmt.bak" by the next save:
        ForeignFile, // wrong signature
        Damaged,     // right signature, counts that do not fit
        Loaded,
    };

    int32_t IdCounter = 0; // the last id handed out
    QVector<TCustomPaper> Papers;
    QVector<TSheetLayout> Sheets;

    // Reads the file; on anything but Loaded no papers.
    LoadState Load(const QString &path = CustomPaperPath());
    LoadState State() const { return state; }
    // Why an unreadable file could not be read, for the line under the message that names it.
    QString UnreadableReason() const { return unreadableReason; }
    // False (and the set untouched) for a foreign signature or counts that do not fit.
    bool Parse(QByteArrayView bytes);
    QByteArray ToBytes() const;
    // Writes nothing when the records are still as Load left them. Otherwise, when the file is still what
    // Load saw there, writes every record (atomically), or deletes the file when no paper is left; a
    // foreign or damaged file read earlier is first renamed to "<file>.bak". A file that changed since
    // (another session saved meanwhile) is kept as it is, as is an unreadable one: then only papers added,
    // changed or deleted make the save fail. False with the reason in error on a failure.
    bool Save(const QString &path = CustomPaperPath(), QString *error = nullptr);

    bool HasKind(uint8_t kind) const;
    // Position of the paper with the id (and, when kind >= 0, that kind); -1 when none.
    int IndexOfId(int32_t id, int kind = -1) const;
    // Hands out the next id, stores it in the record and appends it; the new id.
    int32_t Append(TCustomPaper paper);
    // True when a paper of the kind has the name as it would be stored (StoredPaperName).
    bool NameExists(const QString &name, uint8_t kind) const;

private:
    LoadState state = LoadState::NoFile;
    QString unreadableReason;
    // What stood at the path when it was read or written last (nothing: no file), and the records then.
    std::optional<QByteArray> fileSeen;
    QByteArray recordsSeen;
};

// The designers' read of a custom paper: the first record with the id whose kind fits the designer,
// with its sheet from the custom sheet table (all zero for a single paper or the address designer).
// False when the file is missing, foreign or damaged, no record fits, or its sheet is not in the table.
bool ReadCustomPaper(int32_t id, DesignerKind designer, TCustomPaper &paper, TSheetLayout &sheet,
                     const QString &path = CustomPaperPath());
