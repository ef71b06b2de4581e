// The sender records: the table's statements, the sender in use, and the rules by which the sender
// editor shows and stores a record's values.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

class FbStatement;

// The record number of the sender in use; 0 stands for the first record of the table.
extern qint32 CurrentSenderRecNo;
// CurrentSenderRecNo from "Default" of section "SENDER" in DataPath's Sender.ini (0 when missing).
void LoadDefaultSender();

// The entries of every contact heading list; the index decides which telephone field a line follows.
const QStringList &ContactHeads();

// One row of Sender, or the texts the editor shows for one.
struct TSenderRow
{
    QString Title;
    QString Corp;
    QString Dptmnt;
    QString Post;
    QString Name;
    QString Tel;
    QString Fax;
    QString Mobile;
    QString Pos;
    QString Tdfkn;
    QString Adrs1;
    QString Adrs2;
    std::array<QString, 4> Head;
    std::array<QString, 4> Addition;
    std::array<bool, 4> AdditionPrint{};
};

// How a write ended. NoRow: the statement ran but found no row to change.
enum class TSenderWrite { Done, Failed, NoRow };

// Each runs in a transaction of its own: a write commits, a read or a failure rolls back. The
// reads throw FbError; the writes report a failure by their result.
QList<qint32> ReadSenderRecNos(FbStatement &Sql);
bool InsertSender(FbStatement &Sql, qint32 RecNo, const QString &Title);
std::optional<TSenderRow> ReadSenderRow(FbStatement &Sql, qint32 RecNo);
// The row's values as they are to be stored (SenderValuesToStore).
TSenderWrite UpdateSender(FbStatement &Sql, qint32 RecNo, const TSenderRow &Stored);
// Whether another record than RecNo has the title (trimmed).
bool SenderTitleTaken(FbStatement &Sql, qint32 RecNo, const QString &Title);
QStringList ReadSenderTitleList(FbStatement &Sql);
bool DeleteSender(FbStatement &Sql, qint32 RecNo);

// The title of a new record: "差出人1" for an empty table, otherwise "差出人" + N for the first N
// from the record count on that no title has.
QString NextSenderTitle(const QStringList &Titles, int Count);

// The postal code as shown: a hyphen after the third digit for 5 or 7 characters.
QString ShownPostalCode(const QString &Stored);

// The telephone edits a contact line can follow, by their shown texts.
struct TSenderPhones
{
    QString Tel;
    QString Fax;
    QString Mobile;
};

// Which of the phones a heading follows: "TEL" and "TEL/FAX" the telephone, "FAX" the fax, "携帯"
// the mobile; nullptr for any other heading.
const QString *FollowedPhone(const QString &Head, const TSenderPhones &Phones);
// A stored contact value as shown: the followed field's text when the value equals its digits.
QString ShownContactValue(const QString &Head, const QString &Value, const TSenderPhones &Phones);
// A shown contact value as stored: digits only when it equals the followed field's text, else trimmed.
QString StoredContactValue(const QString &Head, const QString &Value, const TSenderPhones &Phones);
// A line's value after its heading was chosen from the list: the filtered (digits and hyphens)
// text of the followed field, or, for another heading, empty when the value is one of the three
// filtered texts; unchanged while all three fields are empty of digits and hyphens.
QString ChosenHeadValue(const QString &Head, const QString &Value, const TSenderPhones &Phones);

// The shown texts as the table keeps them: trimmed, the name encoded, numbers as digits.
TSenderRow SenderValuesToStore(const TSenderRow &Shown);
