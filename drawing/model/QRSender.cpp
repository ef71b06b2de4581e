/*
 * Reads the sender table through the given statement, each query under a transaction object that
 * lives until the function returns. It produces the title list, and one sender's contact fields
 * reduced to a name, two telephone numbers and two mail addresses.
 */
#include "drawing/model/QRSender.h"

#include "common/database/FbStatement.h"
#include "common/database/FbTransaction.h"
#include "common/text/StrFunc.h"
#include "common/text/WideNameText.h"

QList<QRSenderTitle> ReadSenderTitles(FbStatement &Sql)
{
    FbTransaction transaction(*Sql.connection());
    Sql.setSql(QStringLiteral("SELECT RecNo, Title FROM Sender"));
    QList<QRSenderTitle> titles;
    for (Sql.execute(); !Sql.atEnd(); Sql.next())
        titles.append({Sql.field(1).asString(), qint32(Sql.field(0).asInteger())});
    Sql.close();
    return titles;
}

std::optional<QRSenderContact> ReadSenderContact(FbStatement &Sql, qint32 RecNo)
{
    FbTransaction transaction(*Sql.connection());
    Sql.setSql(QStringLiteral("SELECT   Corp, Name, Tel, Head1, Head2, Head3, Head4,   Addition1, Addition2, "
                              "Addition3, Addition4 FROM Sender WHERE RecNo = :RecNo"));
    Sql.param(QStringLiteral("RecNo")).setInteger(RecNo);
    Sql.execute();
    if (Sql.atEnd())
        return std::nullopt;

    QRSenderContact contact;
    const QString corp = Sql.field("Corp").asString();
    contact.Name = corp.isEmpty() ? DecodeWideNameText(Sql.field("Name").asString()) : corp;
    const QString tel = Sql.field("Tel").asString();
    QStringList mobiles;
    QStringList mails;
    for (int line = 1; line <= 4; ++line) {
        const QString head = Sql.field(QStringLiteral("Head%1").arg(line)).asString();
        const QString value = Sql.field(QStringLiteral("Addition%1").arg(line)).asString();
        // Only the first two mobile lines and the first two mail lines count; mobile numbers keep
        // only their digits, while mail addresses and the main telephone number stay as written.
        if (head.compare(QStringLiteral("携帯"), Qt::CaseInsensitive) == 0 && mobiles.size() < 2)
            mobiles.append(FilterChars(value, FILTER_DIGITS));
        else if (head.compare(QStringLiteral("E-Mail"), Qt::CaseInsensitive) == 0 && mails.size() < 2)
            mails.append(value);
    }
    Sql.close();
    // Padding to two entries lets the indexing below work when fewer were found; e.g. a telephone
    // number with no mobile line gives {tel, empty}.
    mobiles.resize(2);
    mails.resize(2);
    if (!tel.isEmpty())
        contact.Tel = {tel, mobiles[0]};
    else
        contact.Tel = {mobiles[0], mobiles[1]};
    contact.Mail = {mails[0], mails[1]};
    return contact;
}

std::array<QString, 2> FilledFirst(const QString &First, const QString &Second)
{
    // Two empty inputs give two empty places.
    if (First.isEmpty())
        return {Second, QString()};
    return {First, Second};
}
