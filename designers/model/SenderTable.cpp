/*
 * Reads and writes rows of the Sender table through a caller's FbStatement, and converts between
 * the values a sender form shows and the values stored. Reads hold a transaction for their
 * duration. Writes go through Written, which commits only on success and turns database errors
 * into a failure result. Going in, SenderValuesToStore trims text, keeps only digits in numbers
 * and encodes the name. Going out, ShownPostalCode and ShownContactValue restore the display
 * forms, with the contact heads deciding which lines follow the telephone, fax or mobile number.
 */
#include "designers/model/SenderTable.h"

#include "common/app/Folders.h"
#include "common/database/FbError.h"
#include "common/database/FbStatement.h"
#include "common/database/FbTransaction.h"
#include "common/text/StrFunc.h"
#include "common/text/WideNameText.h"
#include "platform/IniFile.h"

// Stays 0 until LoadDefaultSender runs.
qint32 CurrentSenderRecNo = 0;

void LoadDefaultSender()
{
    // The ini file is read afresh on each call; 0 is the value asked for when nothing is stored.
    CurrentSenderRecNo = IniFile(DataPath + QStringLiteral("Sender.ini"))
                             .ReadInteger(QStringLiteral("SENDER"), QStringLiteral("Default"), 0);
}

namespace {

// New senders are titled with this stem followed by a number.
const QString TitleStem = QStringLiteral("差出人");

QString PrintFlag(bool printed)
{
    // The AdditionPrint columns hold "1" or "0" as text.
    return printed ? QStringLiteral("1") : QStringLiteral("0");
}

QString Column(const FbStatement &Sql, const QString &name)
{
    return Sql.field(name).asString();
}

QString Numbered(const char *stem, int line)
{
    // Numbered("Head", 2) gives "Head2", used both as column name and as parameter name.
    return QString::fromLatin1(stem) + QString::number(line);
}

// Runs a write in a transaction of its own; a failure anywhere rolls it back.
template <class Write>
auto Written(FbStatement &Sql, Write write, decltype(write()) failed)
{
    // The transaction is opened inside the try, so an error while opening it also yields failed.
    try {
        FbTransaction transaction(*Sql.connection());
        const auto result = write();
        // A result equal to failed is not committed, so a write that reports failure without an
        // exception is undone too.
        if (result != failed)
            transaction.commit();
        return result;
    } catch (const FbError &) {
        return failed;
    }
}

} // namespace

const QStringList &ContactHeads()
{
    // Index 0 is the empty head. FollowedPhone depends on these positions (1 TEL, 2 FAX, 3
    // TEL/FAX, 4 携帯), so the order must stay.
    static const QStringList heads = {QString(),
                                      QStringLiteral("TEL"),
                                      QStringLiteral("FAX"),
                                      QStringLiteral("TEL/FAX"),
                                      QStringLiteral("携帯"),
                                      QStringLiteral("URL"),
                                      QStringLiteral("E-Mail")};
    return heads;
}

QList<qint32> ReadSenderRecNos(FbStatement &Sql)
{
    // The transaction lives until return, after the statement is closed.
    FbTransaction transaction(*Sql.connection());
    Sql.setSql(QStringLiteral("SELECT RecNo FROM Sender"));
    QList<qint32> recNos;
    for (Sql.execute(); !Sql.atEnd(); Sql.next())
        recNos.append(qint32(Sql.field(0).asInteger()));
    Sql.close();
    return recNos;
}

bool InsertSender(FbStatement &Sql, qint32 RecNo, const QString &Title)
{
    return Written(
        Sql,
        [&] {
            Sql.setSql(QStringLiteral(" INSERT INTO Sender (   RecNo, Title) VALUES (   :RecNo, :Title)"));
            Sql.param(QStringLiteral("RecNo")).setInteger(RecNo);
            Sql.param(QStringLiteral("Title")).setString(Title);
            Sql.execute();
            // Reaching here means execute threw nothing; any database error is caught by Written.
            return true;
        },
        false);
}

std::optional<TSenderRow> ReadSenderRow(FbStatement &Sql, qint32 RecNo)
{
    FbTransaction transaction(*Sql.connection());
    Sql.setSql(QStringLiteral("SELECT * FROM Sender WHERE RecNo = :RecNo"));
    Sql.param(QStringLiteral("RecNo")).setInteger(RecNo);
    Sql.execute();
    if (Sql.atEnd())
        return std::nullopt;
    TSenderRow row;
    row.Title = Column(Sql, QStringLiteral("Title"));
    row.Corp = Column(Sql, QStringLiteral("Corp"));
    row.Dptmnt = Column(Sql, QStringLiteral("Dptmnt"));
    row.Post = Column(Sql, QStringLiteral("Post"));
    row.Name = Column(Sql, QStringLiteral("Name"));
    row.Tel = Column(Sql, QStringLiteral("Tel"));
    row.Fax = Column(Sql, QStringLiteral("Fax"));
    row.Mobile = Column(Sql, QStringLiteral("Mobile"));
    row.Pos = Column(Sql, QStringLiteral("Pos"));
    row.Tdfkn = Column(Sql, QStringLiteral("Tdfkn"));
    row.Adrs1 = Column(Sql, QStringLiteral("Adrs1"));
    row.Adrs2 = Column(Sql, QStringLiteral("Adrs2"));
    for (int line = 1; line <= 4; ++line) {
        const auto i = std::size_t(line - 1);
        row.Head[i] = Column(Sql, Numbered("Head", line));
        row.Addition[i] = Column(Sql, Numbered("Addition", line));
        // Any text other than "1", the empty text included, reads as not printed.
        row.AdditionPrint[i] = Column(Sql, Numbered("AdditionPrint", line)) == QLatin1String("1");
    }
    Sql.close();
    return row;
}

TSenderWrite UpdateSender(FbStatement &Sql, qint32 RecNo, const TSenderRow &Stored)
{
    return Written(
        Sql,
        [&] {
            Sql.setSql(QStringLiteral(" UPDATE Sender   SET"
                                      "   Title = :Title, Corp = :Corp, Dptmnt = :Dptmnt, Post = :Post, Name = :Name,"
                                      "   Tel = :Tel, Fax = :Fax, Mobile = :Mobile,"
                                      "   Pos = :Pos, Tdfkn = :Tdfkn, Adrs1 = :Adrs1, Adrs2 = :Adrs2,"
                                      "   Head1 = :Head1, Head2 = :Head2, Head3 = :Head3, Head4 = :Head4,"
                                      "   Addition1 = :Addition1, Addition2 = :Addition2,"
                                      "   Addition3 = :Addition3, Addition4 = :Addition4,"
                                      "   AdditionPrint1 = :AdditionPrint1, AdditionPrint2 = :AdditionPrint2,"
                                      "   AdditionPrint3 = :AdditionPrint3, AdditionPrint4 = :AdditionPrint4"
                                      " WHERE RecNo = :RecNo"));
            const auto text = [&Sql](const QString &name, const QString &value) { Sql.param(name).setString(value); };
            text(QStringLiteral("Title"), Stored.Title);
            text(QStringLiteral("Corp"), Stored.Corp);
            text(QStringLiteral("Dptmnt"), Stored.Dptmnt);
            text(QStringLiteral("Post"), Stored.Post);
            text(QStringLiteral("Name"), Stored.Name);
            text(QStringLiteral("Tel"), Stored.Tel);
            text(QStringLiteral("Fax"), Stored.Fax);
            text(QStringLiteral("Mobile"), Stored.Mobile);
            text(QStringLiteral("Pos"), Stored.Pos);
            text(QStringLiteral("Tdfkn"), Stored.Tdfkn);
            text(QStringLiteral("Adrs1"), Stored.Adrs1);
            text(QStringLiteral("Adrs2"), Stored.Adrs2);
            for (int line = 1; line <= 4; ++line) {
                const auto i = std::size_t(line - 1);
                text(Numbered("Head", line), Stored.Head[i]);
                text(Numbered("Addition", line), Stored.Addition[i]);
                text(Numbered("AdditionPrint", line), PrintFlag(Stored.AdditionPrint[i]));
            }
            Sql.param(QStringLiteral("RecNo")).setInteger(RecNo);
            Sql.execute();
            // A row deleted meanwhile is not written back: the caller learns that nothing was saved.
            return Sql.rowsAffected() > 0 ? TSenderWrite::Done : TSenderWrite::NoRow;
        },
        TSenderWrite::Failed);
}

bool SenderTitleTaken(FbStatement &Sql, qint32 RecNo, const QString &Title)
{
    FbTransaction transaction(*Sql.connection());
    // Only other rows count, so a row may keep its own title. The title is trimmed, as
    // SenderValuesToStore stores it.
    Sql.setSql(QStringLiteral("SELECT RecNo FROM Sender WHERE RecNo <> :RecNo   AND Title = :Title"));
    Sql.param(QStringLiteral("RecNo")).setInteger(RecNo);
    Sql.param(QStringLiteral("Title")).setString(TrimText(Title));
    Sql.execute();
    const bool taken = !Sql.atEnd();
    Sql.close();
    return taken;
}

QStringList ReadSenderTitleList(FbStatement &Sql)
{
    FbTransaction transaction(*Sql.connection());
    Sql.setSql(QStringLiteral("SELECT Title FROM Sender"));
    QStringList titles;
    for (Sql.execute(); !Sql.atEnd(); Sql.next())
        titles.append(Sql.field(0).asString());
    Sql.close();
    return titles;
}

bool DeleteSender(FbStatement &Sql, qint32 RecNo)
{
    return Written(
        Sql,
        [&] {
            Sql.setSql(QStringLiteral("DELETE FROM Sender WHERE RecNo = :RecNo"));
            Sql.param(QStringLiteral("RecNo")).setInteger(RecNo);
            Sql.execute();
            return true;
        },
        false);
}

QString NextSenderTitle(const QStringList &Titles, int Count)
{
    // With no senders the first title is the stem with 1.
    if (Count <= 0)
        return TitleStem + QLatin1Char('1');
    // The search starts at Count, not Count + 1. With titles 差出人1 and 差出人2 and Count 2, 差出人2 is
    // taken and 差出人3 is returned. The loop ends because the list is finite.
    for (qint64 n = Count;; ++n) {
        const QString title = TitleStem + QString::number(n);
        if (!Titles.contains(title))
            return title;
    }
}

QString ShownPostalCode(const QString &Stored)
{
    // Only 5 or 7 characters get a hyphen after the third: "1234567" shows as "123-4567" and
    // "12345" as "123-45". Other lengths show as stored.
    if (Stored.size() != 5 && Stored.size() != 7)
        return Stored;
    return Stored.left(3) + QLatin1Char('-') + Stored.mid(3);
}

const QString *FollowedPhone(const QString &Head, const TSenderPhones &Phones)
{
    // The head is trimmed, then matched exactly, so case matters here. TEL and TEL/FAX follow the
    // telephone, FAX follows the fax and 携帯 follows the mobile number.
    switch (ContactHeads().indexOf(TrimText(Head))) {
    case 1:
    case 3:
        return &Phones.Tel;
    case 2:
        return &Phones.Fax;
    case 4:
        return &Phones.Mobile;
    default:
        return nullptr;
    }
}

QString ShownContactValue(const QString &Head, const QString &Value, const TSenderPhones &Phones)
{
    const QString *phone = FollowedPhone(Head, Phones);
    // A stored value equal to the digits of the followed number shows as that number's shown form.
    // For example, "0312345678" with Tel "03-1234-5678" shows "03-1234-5678".
    if (phone && Value == FilterChars(*phone, FILTER_DIGITS))
        return *phone;
    return Value;
}

QString StoredContactValue(const QString &Head, const QString &Value, const TSenderPhones &Phones)
{
    const QString *phone = FollowedPhone(Head, Phones);
    // The reverse of ShownContactValue: an untrimmed value equal to the shown number is stored as
    // its digits, so it can be restored. Any other value is only trimmed.
    if (phone && Value == *phone)
        return FilterChars(Value, FILTER_DIGITS);
    return TrimText(Value);
}

QString ChosenHeadValue(const QString &Head, const QString &Value, const TSenderPhones &Phones)
{
    // Here the numbers keep their hyphens as well as their digits, so the value chosen for a head
    // keeps the form of the number field.
    const auto filtered = [](const QString &text) { return FilterChars(text, FILTER_DIGITS | FILTER_HYPHEN); };
    const TSenderPhones numbers{filtered(Phones.Tel), filtered(Phones.Fax), filtered(Phones.Mobile)};
    // With no numbers at all, the value is left alone.
    if (numbers.Tel.isEmpty() && numbers.Fax.isEmpty() && numbers.Mobile.isEmpty())
        return Value;
    // A head that follows a number takes that number as its value.
    if (const QString *phone = FollowedPhone(Head, numbers))
        return *phone;
    // A head that follows no number clears a value equal to any of the numbers.
    if (Value == numbers.Tel || Value == numbers.Fax || Value == numbers.Mobile)
        return QString();
    return Value;
}

TSenderRow SenderValuesToStore(const TSenderRow &Shown)
{
    // The phones stay in their shown form, because StoredContactValue compares them with the shown
    // contact values.
    const TSenderPhones phones{Shown.Tel, Shown.Fax, Shown.Mobile};
    const auto digits = [](const QString &text) { return FilterChars(text, FILTER_DIGITS); };
    TSenderRow stored;
    stored.Title = TrimText(Shown.Title);
    stored.Corp = TrimText(Shown.Corp);
    stored.Dptmnt = TrimText(Shown.Dptmnt);
    stored.Post = TrimText(Shown.Post);
    // The name is trimmed and then encoded; the merge decodes it again through CustomerNameText.
    stored.Name = EncodeWideNameText(TrimText(Shown.Name));
    stored.Tel = digits(Shown.Tel);
    stored.Fax = digits(Shown.Fax);
    stored.Mobile = digits(Shown.Mobile);
    // Pos keeps only its digits, like the numbers.
    stored.Pos = digits(Shown.Pos);
    stored.Tdfkn = TrimText(Shown.Tdfkn);
    stored.Adrs1 = TrimText(Shown.Adrs1);
    stored.Adrs2 = TrimText(Shown.Adrs2);
    for (std::size_t i = 0; i < 4; ++i) {
        stored.Head[i] = TrimText(Shown.Head[i]);
        stored.Addition[i] = StoredContactValue(Shown.Head[i], Shown.Addition[i], phones);
        // The print flags are copied unchanged.
        stored.AdditionPrint[i] = Shown.AdditionPrint[i];
    }
    return stored;
}
