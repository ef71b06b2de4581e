// The customer card's work without widgets: what its controls hold, how that compares with and is
// written to a CsmMeibo row, the input checks, and the reads of a customer.
#pragma once

#include "common/records/DataInfo.h"
#include "common/records/DayNumbers.h"
#include "common/records/NumberedPair.h"
#include "common/text/StrFunc.h"

#include <QDate>
#include <QList>
#include <QString>

#include <array>
#include <functional>
#include <optional>

class FbStatement;
class TDMQVDiner;

// A stored postal code of 5 or 7 characters as "123-45" / "123-4567"; anything else as stored.
QString PosDisplayText(const QString &stored);
// The stored customer type ("0" a person, "1" a company) as the lists show it; empty for anything else.
QString CustomerTypeText(const QString &stored);

// A text column of the current row, trimmed. Never cut: the engine keeps up to twice a column's
// declared size in this character set, and a value cut on reading would be written back cut.
QString StoredText(const FbStatement &q, const QString &column);

// A memo column's lines ("\r\n", "\r" or "\n" end a line; a final line end adds no empty line),
// or nothing for an empty column. ListText joins them for a memo ("\n" between lines).
std::optional<QStringList> MemoLines(const QString &columnText);
QString ListText(const QStringList &lines);
// A memo against its stored list: with no list any text (even blanks) differs, else the trimmed
// texts are compared.
bool MemoDiffers(const QString &memo, const std::optional<QStringList> &list);
// The memo as a column keeps it: Windows line ends.
QString MemoColumnText(const QString &memo);

// One family member as the card's controls hold it.
struct TFamilyInput
{
    QString Kanji; // as typed, Unicode
    QString Kana;
    bool HasBirth = false;
    QDate Birth;
};

// The customer as the card's controls hold it, texts as typed.
struct TMeiboInput
{
    QString Tel1, Tel2, Tel3, Fax, Pos;
    QString Tdfkn, Adrs1, Adrs2, AdrsMemo;
    QString JisCode;
    qint32 Latitude = 0, Longitude = 0;
    QString FreeAdrs1, FreeAdrs2; // memo texts, lines separated by "\n"
    int Customer = 0;             // index of the customer-type combo
    QString Rank, CorpKanji, CorpKana, Dptmnt, Post;
    QString NameKanji, NameKana; // Unicode
    bool HasBirth = false;
    QDate Birth;
    NumberedArray<TFamilyInput, 5> Family;
    int UseCount = 0;
    QString Trouble;
    QString Memo1, Memo2;
    QString Note;
    QString EMail1, EMail2;
    int JointOwner = 0;
    std::array<bool, 6> JointPrint{}; // 0 the customer, 1 to 5 family member N
};

// True at the first difference between the controls and the stored customer, comparing as the
// card does: numbers by their digits, texts trimmed and exact, memos against their lists.
bool CompareMeibo(const TMeiboInput &input, const TMeiboData &record);

// The stored customer of a new card: empty, of the given type, the customer printed.
TMeiboData EmptyMeiboRecord(int customer);

// A failed input check: the message and the object name of the control to focus.
struct TMeiboInputError
{
    QString message;
    QString control;
};
// The card's checks in order: the numbers' characters, duplicate telephone numbers, numbers longer
// than their columns (a number as stored may stay longer: only a changed one is refused), then
// texts with a character the database cannot hold.
std::optional<TMeiboInputError> CheckMeiboInput(const TMeiboInput &input, const TMeiboData *stored = nullptr);

// The longest numbers the columns hold, in digits.
constexpr int MeiboTelDigits = 11;
constexpr int MeiboPosDigits = 7;
// The message for a number with more digits than its column holds, naming the item; empty when
// it fits or when its digits are those stored (older data stays as it is until edited).
QString LongNumberMessage(const QString &item, const QString &typed, const QString &stored, int maxDigits);

// A window's write: 0 when it went through, 9 when it threw (the write has rolled itself back).
int WriteResult(const std::function<void()> &write);

// Database work on the data module's statement for customers. Each throws FbError on a database
// failure and leaves no transaction open.

// The customer of that number, texts trimmed; nothing when it is gone.
std::optional<TMeiboData> ReadMeibo(TDMQVDiner &dm, qint32 recNo);

struct TSameTelEntry
{
    QString NameKanji; // as stored (wide-name form)
    qint32 RecNo = 0;
};
// The customers whose Tel1, Tel2 or Tel3 equals the number exactly, in the order the engine gives.
QList<TSameTelEntry> FindSameTel(TDMQVDiner &dm, const QString &tel);

// Inserts the customer under the next record number, AddDate = today; returns that number.
qint32 InsertMeibo(TDMQVDiner &dm, const TMeiboInput &input, const QDate &today);
// Writes every column but RecNo and AddDate.
void UpdateMeibo(TDMQVDiner &dm, const TMeiboInput &input, qint32 recNo);
// Deletes the customer; its reservations go with it.
void DeleteMeibo(TDMQVDiner &dm, qint32 recNo);
