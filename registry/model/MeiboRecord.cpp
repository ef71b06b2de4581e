#include "registry/model/MeiboRecord.h"

#include "common/database/DBInfo.h"
#include "common/database/FbTransaction.h"
#include "common/database/MeiboByTel.h"
#include "common/text/StrFunc.h"
#include "common/text/WideNameText.h"
#include "platform/Cp932.h"
#include "registry/model/RecordWrite.h"

#include <QRegularExpression>

namespace {

// A birthday column: its date and whether it holds one.
void StoredBirth(const FbStatement &q, const QString &column, double &days, bool &hasDate)
{
    const QDate date = q.field(column).asDate();
    hasDate = date.isValid() && DateToDayNumber(date) != NotSetDate;
    days = hasDate ? DateToDayNumber(date) : NotSetDate;
}

bool BirthDiffers(bool inputHas, const QDate &inputDate, bool storedHas, double storedDays)
{
    if (inputHas != storedHas)
        return true;
    return inputHas && DateToDayNumber(inputDate) != storedDays;
}

bool DigitsDiffer(const QString &typed, const QString &stored)
{
    return FilterChars(typed, FILTER_DIGITS) != FilterChars(stored, FILTER_DIGITS);
}

bool TrimmedDiffer(const QString &typed, const QString &stored)
{
    return TrimText(typed) != TrimText(stored);
}

QString Flag(bool value)
{
    return value ? QStringLiteral("1") : QStringLiteral("0");
}

// Every column but RecNo and AddDate, in the table's order.
QStringList DataColumns()
{
    QStringList columns = {"Tel1",      "Tel2",      "Tel3",      "Fax",      "Pos",       "Tdfkn",
                           "Adrs1",     "Adrs2",     "AdrsMemo",  "JisCode",  "Latitude",  "Longitude",
                           "FreeAdrs1", "FreeAdrs2", "Customer",  "Rank",     "CorpKanji", "CorpKana",
                           "Dptmnt",    "Post",      "NameKanji", "NameKana", "Birth"};
    for (int n = 1; n <= 5; ++n)
        columns << QStringLiteral("Family%1_Kanji").arg(n) << QStringLiteral("Family%1_Kana").arg(n)
                << QStringLiteral("Family%1_Birth").arg(n);
    columns << "JointOwner"
            << "JointPrint";
    for (int n = 1; n <= 5; ++n)
        columns << QStringLiteral("JointPrint%1").arg(n);
    columns << "EMail1"
            << "EMail2"
            << "UseCount"
            << "Trouble"
            << "Memo1"
            << "Memo2"
            << "Note";
    return columns;
}

void SetBirth(FbStatement &q, const QString &column, bool hasDate, const QDate &date)
{
    q.param(column).setDate(hasDate ? date : DayNumberToDate(NotSetDate));
}

// Binds every data column by the storage rules.
void BindInput(FbStatement &q, const TMeiboInput &in)
{
    const auto text = [&q](const char *column, const QString &value) { q.param(column).setString(value); };
    text("Tel1", FilterChars(in.Tel1, FILTER_DIGITS));
    text("Tel2", FilterChars(in.Tel2, FILTER_DIGITS));
    text("Tel3", FilterChars(in.Tel3, FILTER_DIGITS));
    text("Fax", FilterChars(in.Fax, FILTER_DIGITS));
    text("Pos", FilterChars(in.Pos, FILTER_DIGITS));
    text("Tdfkn", TrimText(in.Tdfkn));
    text("Adrs1", TrimText(in.Adrs1));
    text("Adrs2", TrimText(in.Adrs2));
    text("AdrsMemo", TrimText(in.AdrsMemo));
    text("JisCode", in.JisCode);
    q.param("Latitude").setInteger(in.Latitude);
    q.param("Longitude").setInteger(in.Longitude);
    text("FreeAdrs1", MemoColumnText(in.FreeAdrs1));
    text("FreeAdrs2", MemoColumnText(in.FreeAdrs2));
    text("Customer", QString::number(in.Customer));
    text("Rank", TrimText(in.Rank));
    text("CorpKanji", TrimText(in.CorpKanji));
    text("CorpKana", TrimText(in.CorpKana));
    text("Dptmnt", TrimText(in.Dptmnt));
    text("Post", TrimText(in.Post));
    text("NameKanji", EncodeWideNameText(TrimText(in.NameKanji)));
    text("NameKana", TrimText(in.NameKana));
    SetBirth(q, "Birth", in.HasBirth, in.Birth);
    for (int n = 1; n <= 5; ++n) {
        const TFamilyInput &member = in.Family[n];
        q.param(QStringLiteral("Family%1_Kanji").arg(n)).setString(EncodeWideNameText(TrimText(member.Kanji)));
        q.param(QStringLiteral("Family%1_Kana").arg(n)).setString(TrimText(member.Kana));
        SetBirth(q, QStringLiteral("Family%1_Birth").arg(n), member.HasBirth, member.Birth);
    }
    q.param("JointOwner").setInteger(in.JointOwner);
    text("JointPrint", Flag(in.JointPrint[0]));
    for (int n = 1; n <= 5; ++n)
        q.param(QStringLiteral("JointPrint%1").arg(n)).setString(Flag(in.JointPrint[n]));
    text("EMail1", TrimText(in.EMail1));
    text("EMail2", TrimText(in.EMail2));
    q.param("UseCount").setInteger(in.UseCount);
    text("Trouble", MemoColumnText(in.Trouble));
    text("Memo1", TrimText(in.Memo1));
    text("Memo2", TrimText(in.Memo2));
    text("Note", MemoColumnText(in.Note));
}

} // namespace

QString PosDisplayText(const QString &stored)
{
    if (stored.size() == 5 || stored.size() == 7)
        return stored.left(3) + u'-' + stored.mid(3, 4);
    return stored;
}

QString StoredText(const FbStatement &q, const QString &column, int maxBytes)
{
    return Cp932::Cut(TrimText(q.field(column).asString()), maxBytes);
}

std::optional<QStringList> MemoLines(const QString &columnText)
{
    if (columnText.isEmpty())
        return std::nullopt;
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|\r|\n"));
    QStringList lines = columnText.split(lineEnd);
    if (lines.size() > 1 && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

QString ListText(const QStringList &lines)
{
    return lines.join(u'\n');
}

bool MemoDiffers(const QString &memo, const std::optional<QStringList> &list)
{
    if (!list)
        return !memo.isEmpty();
    return TrimText(memo) != TrimText(ListText(*list));
}

QString MemoColumnText(const QString &memo)
{
    QString text = memo;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\n', QStringLiteral("\r\n"));
    return text;
}

bool CompareMeibo(const TMeiboInput &in, const TMeiboData &rec)
{
    if (DigitsDiffer(in.Tel1, rec.Tel1) || DigitsDiffer(in.Tel2, rec.Tel2) || DigitsDiffer(in.Tel3, rec.Tel3) ||
        DigitsDiffer(in.Fax, rec.Fax) || DigitsDiffer(in.Pos, rec.Pos))
        return true;
    if (TrimmedDiffer(in.Tdfkn, rec.Tdfkn) || TrimmedDiffer(in.Adrs1, rec.Adrs1) ||
        TrimmedDiffer(in.Adrs2, rec.Adrs2) || TrimmedDiffer(in.AdrsMemo, rec.AdrsMemo))
        return true;
    if (in.JisCode != TrimText(rec.JisCode) || in.Latitude != rec.Latitude || in.Longitude != rec.Longitude)
        return true;
    if (MemoDiffers(in.FreeAdrs1, rec.FreeAdrs1) || MemoDiffers(in.FreeAdrs2, rec.FreeAdrs2))
        return true;
    if (in.Customer != rec.Customer || TrimmedDiffer(in.Rank, rec.Rank) || TrimmedDiffer(in.CorpKanji, rec.CorpKanji) ||
        TrimmedDiffer(in.CorpKana, rec.CorpKana) || TrimmedDiffer(in.Dptmnt, rec.Dptmnt) ||
        TrimmedDiffer(in.Post, rec.Post))
        return true;
    if (TrimText(in.NameKanji) != TrimText(DecodeWideNameText(rec.NameKanji)) ||
        TrimmedDiffer(in.NameKana, rec.NameKana))
        return true;
    if (BirthDiffers(in.HasBirth, in.Birth, rec.HasBirth, rec.Birth))
        return true;
    if (in.UseCount != rec.UseCount || MemoDiffers(in.Trouble, rec.Trouble) || TrimmedDiffer(in.Memo1, rec.Memo1) ||
        TrimmedDiffer(in.Memo2, rec.Memo2) || MemoDiffers(in.Note, rec.Note) || TrimmedDiffer(in.EMail1, rec.EMail1) ||
        TrimmedDiffer(in.EMail2, rec.EMail2))
        return true;
    for (int n = 1; n <= 5; ++n) {
        const TFamilyInput &typed = in.Family[n];
        const TFamilyData &stored = rec.Family[n];
        if (TrimText(typed.Kanji) != TrimText(DecodeWideNameText(stored.Kanji)) ||
            TrimmedDiffer(typed.Kana, stored.Kana) ||
            BirthDiffers(typed.HasBirth, typed.Birth, stored.HasBirth, stored.Birth))
            return true;
    }
    const std::array<bool, 6> printed = {rec.JointPrint,  rec.JointPrint1, rec.JointPrint2,
                                         rec.JointPrint3, rec.JointPrint4, rec.JointPrint5};
    return in.JointOwner != rec.JointOwner || in.JointPrint != printed;
}

TMeiboData EmptyMeiboRecord(int customer)
{
    TMeiboData record;
    record.Customer = customer;
    record.JointPrint = true;
    return record;
}

std::optional<TMeiboInputError> CheckMeiboInput(const TMeiboInput &in)
{
    struct NumberField
    {
        const QString &text;
        const char *badChars;
        const char *noDigit;
    };
    const char *telBad = "電話番号は半角の数字とハイフンで入力してください  ";
    const char *telNoDigit = "電話番号には半角の数字を含めてください  ";
    const std::array<NumberField, 4> fields = {{
        {in.Tel1, telBad, telNoDigit},
        {in.Tel2, telBad, telNoDigit},
        {in.Tel3, telBad, telNoDigit},
        {in.Fax, "FAX番号は半角の数字とハイフンで入力してください  ", "FAX番号には半角の数字を含めてください  "},
    }};
    for (int field = 0; field < static_cast<int>(fields.size()); ++field) {
        const QString trimmed = TrimText(fields[field].text);
        if (trimmed.isEmpty())
            continue;
        if (FilterChars(trimmed, FILTER_DIGITS | FILTER_HYPHEN) != trimmed)
            return TMeiboInputError{QString::fromUtf8(fields[field].badChars), field};
        if (FilterChars(trimmed, FILTER_DIGITS).isEmpty())
            return TMeiboInputError{QString::fromUtf8(fields[field].noDigit), field};
    }
    const QString tel1 = FilterChars(in.Tel1, FILTER_DIGITS);
    const QString tel2 = FilterChars(in.Tel2, FILTER_DIGITS);
    const QString tel3 = FilterChars(in.Tel3, FILTER_DIGITS);
    const QString duplicate = QStringLiteral("電話番号１～３にはそれぞれ違う番号を入力してください  ");
    if (!tel1.isEmpty() && (tel1 == tel2 || tel1 == tel3))
        return TMeiboInputError{duplicate, 0};
    if (!tel2.isEmpty() && tel2 == tel3)
        return TMeiboInputError{duplicate, 1};
    return std::nullopt;
}

std::optional<TMeiboData> ReadMeibo(TDMQVDiner &dm, qint32 recNo)
{
    FbTransaction transaction(*dm.Database);
    FbStatement &q = *dm.SQLCsmMeibo;
    q.setSql(QStringLiteral("SELECT * FROM CsmMeibo WHERE RecNo = :RecNo"));
    q.param(QStringLiteral("RecNo")).setInteger(recNo);
    q.execute();
    if (q.atEnd())
        return std::nullopt;
    TMeiboData r;
    r.RecNo = static_cast<qint32>(q.field("RecNo").asInteger());
    r.Tel1 = StoredText(q, "Tel1", 11);
    r.Tel2 = StoredText(q, "Tel2", 11);
    r.Tel3 = StoredText(q, "Tel3", 11);
    r.Fax = StoredText(q, "Fax", 11);
    r.Pos = StoredText(q, "Pos", 7);
    r.Tdfkn = StoredText(q, "Tdfkn", 8);
    r.Adrs1 = StoredText(q, "Adrs1", 32);
    r.Adrs2 = StoredText(q, "Adrs2", 152);
    r.AdrsMemo = StoredText(q, "AdrsMemo", 50);
    r.JisCode = StoredText(q, "JisCode", 5);
    r.Latitude = static_cast<qint32>(q.field("Latitude").asInteger());
    r.Longitude = static_cast<qint32>(q.field("Longitude").asInteger());
    r.FreeAdrs1 = MemoLines(StoredText(q, "FreeAdrs1", 1000));
    r.FreeAdrs2 = MemoLines(StoredText(q, "FreeAdrs2", 1000));
    r.Customer = static_cast<qint32>(q.field("Customer").asInteger());
    r.Rank = StoredText(q, "Rank", 10);
    r.CorpKanji = StoredText(q, "CorpKanji", 112);
    r.CorpKana = StoredText(q, "CorpKana", 80);
    r.Dptmnt = StoredText(q, "Dptmnt", 100);
    r.Post = StoredText(q, "Post", 50);
    r.NameKanji = StoredText(q, "NameKanji", 75);
    r.NameKana = StoredText(q, "NameKana", 25);
    StoredBirth(q, "Birth", r.Birth, r.HasBirth);
    for (int n = 1; n <= 5; ++n) {
        TFamilyData &member = r.Family[n];
        member.Kanji = StoredText(q, QStringLiteral("Family%1_Kanji").arg(n), 75);
        member.Kana = StoredText(q, QStringLiteral("Family%1_Kana").arg(n), 25);
        StoredBirth(q, QStringLiteral("Family%1_Birth").arg(n), member.Birth, member.HasBirth);
    }
    r.JointOwner = static_cast<qint32>(q.field("JointOwner").asInteger());
    const auto printed = [&q](const QString &column) { return q.field(column).asInteger() == 1; };
    r.JointPrint = printed("JointPrint");
    r.JointPrint1 = printed("JointPrint1");
    r.JointPrint2 = printed("JointPrint2");
    r.JointPrint3 = printed("JointPrint3");
    r.JointPrint4 = printed("JointPrint4");
    r.JointPrint5 = printed("JointPrint5");
    r.EMail1 = StoredText(q, "EMail1", 64);
    r.EMail2 = StoredText(q, "EMail2", 64);
    r.UseCount = static_cast<qint32>(q.field("UseCount").asInteger());
    r.Trouble = MemoLines(StoredText(q, "Trouble", 1000));
    r.Memo1 = StoredText(q, "Memo1", 100);
    r.Memo2 = StoredText(q, "Memo2", 100);
    r.Note = MemoLines(StoredText(q, "Note", 1000));
    const QDate added = q.field("AddDate").asDate();
    r.AddDate = added.isValid() ? DateToDayNumber(added) : 0;
    q.close();
    return r;
}

QList<TSameTelEntry> FindSameTel(TDMQVDiner &dm, const QString &tel)
{
    FbTransaction transaction(*dm.Database);
    FbStatement &q = *dm.SQLCsmMeibo;
    PrepareMeiboByTel(q, QStringLiteral("RecNo, NameKanji"), tel);
    q.execute();
    QList<TSameTelEntry> found;
    for (; !q.atEnd(); q.next())
        found.append({q.field(1).asString(), static_cast<qint32>(q.field(0).asInteger())});
    q.close();
    return found;
}

int WriteResult(const std::function<void()> &write)
{
    try {
        write();
        return 0;
    } catch (const std::exception &) {
        return 9;
    }
}

qint32 InsertMeibo(TDMQVDiner &dm, const TMeiboInput &input, const QDate &today)
{
    FbStatement &q = *dm.SQLCsmMeibo;
    return InsertRecord(dm, q, QStringLiteral("CsmMeibo"), DataColumns() << QStringLiteral("AddDate"), [&] {
        BindInput(q, input);
        q.param(QStringLiteral("AddDate")).setDate(today);
    });
}

void UpdateMeibo(TDMQVDiner &dm, const TMeiboInput &input, qint32 recNo)
{
    FbStatement &q = *dm.SQLCsmMeibo;
    UpdateRecord(dm, q, QStringLiteral("CsmMeibo"), DataColumns(), recNo, [&] { BindInput(q, input); });
}

void DeleteMeibo(TDMQVDiner &dm, qint32 recNo)
{
    FbStatement &q = *dm.SQLCsmMeibo;
    q.setSql(QStringLiteral("DELETE FROM CsmMeibo WHERE RecNo = :RecNo"));
    FbTransaction transaction(*dm.Database);
    q.param(QStringLiteral("RecNo")).setInteger(recNo);
    q.execute();
    transaction.commit();
}
