/*
 * Rewrites the telephone and fax columns of four tables through the import code's number
 * conversions. RunSteps runs one ConvertTable step per table in the order Tables lists them. Each
 * step hands every column's value to ConvertNumber, which applies the prefix conversion and then
 * the 0720 conversion, dated by a clock that can be replaced.
 */
#include "utility/model/ConvertKykbn.h"

#include "exchange/model/FileImportRun.h"

namespace {

std::function<QDate()> &Clock()
{
    // A single function is shared by every job; while it is empty, Today falls back to the system
    // date.
    static std::function<QDate()> clock;
    return clock;
}

QDate Today()
{
    return Clock() ? Clock()() : QDate::currentDate();
}

// One stored value: only numbers beginning with "0" are touched, and a result that differs only in
// letter case keeps the stored text.
QString ConvertNumber(const QString &stored)
{
    // Empty values and any not starting with "0" are never passed to the conversions.
    if (stored.isEmpty() || !stored.startsWith(u'0'))
        return stored;
    // The prefix conversion runs first, so the 0720 check sees its result.
    const QString converted = TConvertKykbn::Convert0720(TConvertKykbn::ConvertPrefix(stored));
    // Keeping the stored text for a difference only in letter case leaves the value equal to what
    // was read, so ConvertTable does not rewrite the row for it.
    return converted.compare(stored, Qt::CaseInsensitive) == 0 ? stored : converted;
}

void ConvertNumbers(QStringList &values)
{
    for (QString &value : values)
        value = ConvertNumber(value);
}

} // namespace

QString TConvertKykbn::ConvertPrefix(const QString &number)
{
    return TFileImportRun::ConvertOldTelNo(number);
}

QString TConvertKykbn::Convert0720(const QString &number)
{
    return TFileImportRun::ConvertAreaCode0720(number, Today());
}

void TConvertKykbn::SetClock(std::function<QDate()> clock)
{
    Clock() = std::move(clock);
}

QStringList TConvertKykbn::Tables() const
{
    // The tables are listed in the order RunSteps converts them; Execute counts the rows of these
    // four for the progress bar.
    return {QStringLiteral("CsmMeibo"), QStringLiteral("RsvHis"), QStringLiteral("RecvHis"), QStringLiteral("Sender")};
}

int TConvertKykbn::RunSteps(TDMQVDiner &dm)
{
    int changed = ConvertCsmMeibo(dm);
    changed += ConvertRsvHis(dm);
    changed += ConvertRecvHis(dm);
    changed += ConvertSender(dm);
    return changed;
}

int TConvertKykbn::ConvertCsmMeibo(TDMQVDiner &dm)
{
    return ConvertTable(dm, QStringLiteral("SELECT RecNo, Tel1, Tel2, Tel3, Fax FROM CsmMeibo"),
                        QStringLiteral("UPDATE CsmMeibo SET   Tel1 = :Tel1, Tel2 = :Tel2, Tel3 = :Tel3, Fax = :Fax "
                                       "WHERE RecNo = :RecNo"),
                        {QStringLiteral("Tel1"), QStringLiteral("Tel2"), QStringLiteral("Tel3"), QStringLiteral("Fax")},
                        ConvertNumbers);
}

int TConvertKykbn::ConvertRsvHis(TDMQVDiner &dm)
{
    return ConvertTable(dm, QStringLiteral("SELECT RecNo, Tel, Contact FROM RsvHis"),
                        QStringLiteral("UPDATE RsvHis SET   Tel = :Tel, Contact = :Contact WHERE RecNo = :RecNo"),
                        {QStringLiteral("Tel"), QStringLiteral("Contact")}, ConvertNumbers);
}

int TConvertKykbn::ConvertRecvHis(TDMQVDiner &dm)
{
    return ConvertTable(dm, QStringLiteral("SELECT RecNo, Tel FROM RecvHis"),
                        QStringLiteral("UPDATE RecvHis SET   Tel = :Tel WHERE RecNo = :RecNo"), {QStringLiteral("Tel")},
                        ConvertNumbers);
}

int TConvertKykbn::ConvertSender(TDMQVDiner &dm)
{
    return ConvertTable(
        dm, QStringLiteral("SELECT RecNo, Tel, Fax, Mobile FROM Sender"),
        QStringLiteral("UPDATE Sender SET   Tel = :Tel, Fax = :Fax, Mobile = :Mobile WHERE RecNo = :RecNo"),
        {QStringLiteral("Tel"), QStringLiteral("Fax"), QStringLiteral("Mobile")}, ConvertNumbers);
}
