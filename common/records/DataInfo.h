// Customer and reservation rows in memory, and the column tables of the customer and reservation lists.
#pragma once

#include "common/records/NumberedPair.h"

#include <QString>
#include <QStringList>

#include <array>
#include <optional>

// Date-times are days since 30 December 1899 with the time as fraction. Text limits are CP932 bytes.

struct TFamilyData
{
    QString Kanji; // <= 75, wide-name form
    QString Kana;  // <= 25
    double Birth = 0;
    bool HasBirth = false; // the stored date is not NotSetDate
};

// One customer (CsmMeibo row).
struct TMeiboData
{
    qint32 RecNo = 0;
    QString Tel1, Tel2, Tel3, Fax; // <= 11 each
    QString Pos;                   // <= 7
    QString Tdfkn;                 // <= 8
    QString Adrs1;                 // <= 32
    QString Adrs2;                 // <= 152
    QString AdrsMemo;              // <= 50
    QString JisCode;               // <= 5
    qint32 Latitude = 0, Longitude = 0;
    std::optional<QStringList> FreeAdrs1, FreeAdrs2;
    qint32 Customer = 0;
    QString Rank;      // <= 10
    QString CorpKanji; // <= 112
    QString CorpKana;  // <= 80
    QString Dptmnt;    // <= 100
    QString Post;      // <= 50
    QString NameKanji; // <= 75, wide-name form
    QString NameKana;  // <= 25
    double Birth = 0;
    bool HasBirth = false;
    NumberedArray<TFamilyData, 5> Family; // family members numbered 1 to 5
    qint32 JointOwner = 0;
    bool JointPrint = false, JointPrint1 = false, JointPrint2 = false, JointPrint3 = false, JointPrint4 = false,
         JointPrint5 = false;
    QString EMail1, EMail2; // <= 64 each
    qint32 UseCount = 0;
    std::optional<QStringList> Trouble;
    QString Memo1, Memo2; // <= 100 each
    std::optional<QStringList> Note;
    double AddDate = 0;
};

// One reservation (RsvHis row).
struct TRsvHisData
{
    qint32 RecNo = 0;
    qint32 MeiboRecNo = 0;
    QString Tel; // <= 11
    double AcptDateTime = 0, RsvDateTime = 0;
    bool BeforeCheck = false;
    qint32 UseType = 0;
    QString Purpose; // <= 30
    qint32 Persons = 0, BetterSeat = 0, WorseSeat = 0;
    QString Menu; // <= 50
    qint32 Price = 0;
    qint32 Payment = 0;
    QString RsvName;      // <= 50
    QString Manager;      // <= 75, wide-name form
    QString Contact;      // <= 11
    QString Memo1, Memo2; // <= 100 each
    std::optional<QStringList> Note;
    QString RsvPIC, SvcPIC; // <= 75 each, wide-name form
};

// Drops the owned lists and empties every field; a null record is ignored.
void ClearMeiboData(TMeiboData *data);
void ClearRsvHisData(TRsvHisData *data);

// One column of a record list, all seven values as texts: type id, caption, SQL expression,
// alignment ("0" left, "1" right, "2" centre), default width in pixels, default visibility ("1"
// shown) and default order (1-based).
using ColumnDef = std::array<const char *, 7>;

extern const std::array<ColumnDef, 42> MeiboColumnDefs;
extern const std::array<ColumnDef, 21> RsvHisColumnDefs;
