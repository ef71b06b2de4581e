/*
 * Moves a customer between the card's controls and a CsmMeibo row. ReadMeibo loads a row with
 * texts trimmed and memos split into lines; BindInput writes the card by fixed rules (numbers as
 * digits only, texts trimmed, memos with Windows line ends, kanji names in wide-name form).
 * CompareMeibo compares under the same rules, so text that differs only in what storage drops does
 * not count as a change. CheckMeiboInput returns the first failed check with the control to focus.
 * Every database function runs on the data module's one CsmMeibo statement, each setting its own
 * SQL, so their calls must not overlap.
 */
#include "registry/model/MeiboRecord.h"

#include "common/app/Settings.h"
#include "common/database/DBInfo.h"
#include "common/database/FbTransaction.h"
#include "common/database/MeiboByTel.h"
#include "common/text/StorableText.h"
#include "common/text/StrFunc.h"
#include "common/text/WideNameText.h"
#include "platform/Cp932.h"
#include "registry/model/RecordWrite.h"

#include <QRegularExpression>

namespace {

// A birthday column: its date and whether it holds one.
void StoredBirth(const FbStatement &q, const QString &column, double &days, bool &hasDate)
{
    // A null or invalid date and a date whose day number is NotSetDate both mean no birthday; days
    // then holds NotSetDate.
    const QDate date = q.field(column).asDate();
    hasDate = date.isValid() && DateToDayNumber(date) != NotSetDate;
    days = hasDate ? DateToDayNumber(date) : NotSetDate;
}

// A date on one side only differs; with dates on both, their day numbers decide; with neither, the
// stored number is not looked at.
bool BirthDiffers(bool inputHas, const QDate &inputDate, bool storedHas, double storedDays)
{
    if (inputHas != storedHas)
        return true;
    return inputHas && DateToDayNumber(inputDate) != storedDays;
}

// Only digits count, as BindInput stores them: "03-1234-5678" and "0312345678" are the same
// number.
bool DigitsDiffer(const QString &typed, const QString &stored)
{
    return FilterChars(typed, FILTER_DIGITS) != FilterChars(stored, FILTER_DIGITS);
}

bool TrimmedDiffer(const QString &typed, const QString &stored)
{
    return TrimText(typed) != TrimText(stored);
}

// The JointPrint columns hold "1" or "0" as text; ReadMeibo reads them back with asInteger() == 1.
QString Flag(bool value)
{
    return value ? QStringLiteral("1") : QStringLiteral("0");
}

// Every column but RecNo and AddDate, in the table's order.
QStringList DataColumns()
{
    // 52 names: 23 single columns, 15 family columns, JointOwner and JointPrint, JointPrint1 to 5,
    // then 7 more. BindInput sets a parameter of each name, so a column added here needs its
    // binding there.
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

// With no date the column gets the date of NotSetDate instead of null, which StoredBirth reads
// back as no birthday.
void SetBirth(FbStatement &q, const QString &column, bool hasDate, const QDate &date)
{
    q.param(column).setDate(hasDate ? date : DayNumberToDate(NotSetDate));
}

// Binds every data column by the storage rules.
void BindInput(FbStatement &q, const TMeiboInput &in)
{
    const auto text = [&q](const char *column, const QString &value) { q.param(column).setString(value); };
    // Numbers keep only their digits; a typed hyphen or space never reaches the column.
    text("Tel1", FilterChars(in.Tel1, FILTER_DIGITS));
    text("Tel2", FilterChars(in.Tel2, FILTER_DIGITS));
    text("Tel3", FilterChars(in.Tel3, FILTER_DIGITS));
    text("Fax", FilterChars(in.Fax, FILTER_DIGITS));
    text("Pos", FilterChars(in.Pos, FILTER_DIGITS));
    text("Tdfkn", TrimText(in.Tdfkn));
    text("Adrs1", TrimText(in.Adrs1));
    text("Adrs2", TrimText(in.Adrs2));
    text("AdrsMemo", TrimText(in.AdrsMemo));
    // The JIS code is written as it stands, not trimmed like the texts around it.
    text("JisCode", in.JisCode);
    q.param("Latitude").setInteger(in.Latitude);
    q.param("Longitude").setInteger(in.Longitude);
    text("FreeAdrs1", MemoColumnText(in.FreeAdrs1));
    text("FreeAdrs2", MemoColumnText(in.FreeAdrs2));
    // Customer is stored as the text of the combo index, 0 as "0" and 1 as "1", which
    // CustomerTypeText shows as 個人 and 会社.
    text("Customer", QString::number(in.Customer));
    text("Rank", TrimText(in.Rank));
    text("CorpKanji", TrimText(in.CorpKanji));
    text("CorpKana", TrimText(in.CorpKana));
    text("Dptmnt", TrimText(in.Dptmnt));
    text("Post", TrimText(in.Post));
    // Kanji names are trimmed before EncodeWideNameText, and CompareMeibo decodes the stored value
    // before comparing.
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
    // JointPrint[0] is the customer's own flag and goes to the unnumbered column; indexes 1 to 5
    // go to JointPrint1 to JointPrint5.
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
    // "1234567" becomes "123-4567" and "12345" becomes "123-45", since mid takes only what is
    // left; a 6-character code is shown as stored.
    if (stored.size() == 5 || stored.size() == 7)
        return stored.left(3) + u'-' + stored.mid(3, 4);
    return stored;
}

QString CustomerTypeText(const QString &stored)
{
    if (stored == u'0')
        return QStringLiteral("個人");
    if (stored == u'1')
        return QStringLiteral("会社");
    return {};
}

QString StoredText(const FbStatement &q, const QString &column)
{
    return TrimText(q.field(column).asString());
}

std::optional<QStringList> MemoLines(const QString &columnText)
{
    if (columnText.isEmpty())
        return std::nullopt;
    // "\r\n" comes first among the alternatives so a Windows line end splits once, not into an
    // extra empty line.
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|\r|\n"));
    QStringList lines = columnText.split(lineEnd);
    // "a\r\nb\r\n" splits into "a", "b" and "", and the final empty entry is dropped; a text of
    // only a line end still gives one empty line, since a size of 1 is kept.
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
    // Folding "\r\n" to "\n" first keeps the second replace from producing "\r\r\n": "a\r\nb\nc"
    // becomes "a\nb\nc", then "a\r\nb\r\nc". A lone "\r" is left as it is.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\n', QStringLiteral("\r\n"));
    return text;
}

bool CompareMeibo(const TMeiboInput &in, const TMeiboData &rec)
{
    // Checks run in groups and stop at the first difference; the order changes only the cost, not
    // the result.
    if (DigitsDiffer(in.Tel1, rec.Tel1) || DigitsDiffer(in.Tel2, rec.Tel2) || DigitsDiffer(in.Tel3, rec.Tel3) ||
        DigitsDiffer(in.Fax, rec.Fax) || DigitsDiffer(in.Pos, rec.Pos))
        return true;
    if (TrimmedDiffer(in.Tdfkn, rec.Tdfkn) || TrimmedDiffer(in.Adrs1, rec.Adrs1) ||
        TrimmedDiffer(in.Adrs2, rec.Adrs2) || TrimmedDiffer(in.AdrsMemo, rec.AdrsMemo))
        return true;
    // The typed JIS code is compared untrimmed against the trimmed stored one, and latitude and
    // longitude must match exactly.
    if (in.JisCode != TrimText(rec.JisCode) || in.Latitude != rec.Latitude || in.Longitude != rec.Longitude)
        return true;
    if (MemoDiffers(in.FreeAdrs1, rec.FreeAdrs1) || MemoDiffers(in.FreeAdrs2, rec.FreeAdrs2))
        return true;
    // Customer is the combo index on both sides, so 0 and 1 compare directly.
    if (in.Customer != rec.Customer || TrimmedDiffer(in.Rank, rec.Rank) || TrimmedDiffer(in.CorpKanji, rec.CorpKanji) ||
        TrimmedDiffer(in.CorpKana, rec.CorpKana) || TrimmedDiffer(in.Dptmnt, rec.Dptmnt) ||
        TrimmedDiffer(in.Post, rec.Post))
        return true;
    // The stored kanji name is in wide-name form; it is decoded before trimming so both sides are
    // plain Unicode.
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
    // The record keeps six separate flags; gathering them in the order of TMeiboInput::JointPrint
    // (customer, then family 1 to 5) lets one array comparison check them pairwise.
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

std::optional<TMeiboInputError> CheckMeiboInput(const TMeiboInput &in, const TMeiboData *stored)
{
    struct NumberField
    {
        const QString &text;
        const char *control;
        const char *badChars;
        const char *noDigit;
    };
    const char *telBad = "電話番号は半角の数字とハイフンで入力してください  ";
    const char *telNoDigit = "電話番号には半角の数字を含めてください  ";
    const std::array<NumberField, 4> fields = {{
        {in.Tel1, "edtTel1", telBad, telNoDigit},
        {in.Tel2, "edtTel2", telBad, telNoDigit},
        {in.Tel3, "edtTel3", telBad, telNoDigit},
        {in.Fax, "edtFax", "FAX番号は半角の数字とハイフンで入力してください  ",
         "FAX番号には半角の数字を含めてください  "},
    }};
    // Blank numbers are skipped. Digits and hyphens are allowed, so "03-1234" passes, "03 1234"
    // fails the first test, and "---" passes it but fails the second for having no digit.
    for (const NumberField &field : fields) {
        const QString trimmed = TrimText(field.text);
        if (trimmed.isEmpty())
            continue;
        if (FilterChars(trimmed, FILTER_DIGITS | FILTER_HYPHEN) != trimmed)
            return TMeiboInputError{QString::fromUtf8(field.badChars), QString::fromLatin1(field.control)};
        if (FilterChars(trimmed, FILTER_DIGITS).isEmpty())
            return TMeiboInputError{QString::fromUtf8(field.noDigit), QString::fromLatin1(field.control)};
    }
    // Duplicates compare digits only, so "03-1234" and "031234" count as the same, and an empty
    // number is never a duplicate. Tel1 equal to Tel3 focuses edtTel1; Tel2 equal to Tel3 focuses
    // edtTel2.
    const QString tel1 = FilterChars(in.Tel1, FILTER_DIGITS);
    const QString tel2 = FilterChars(in.Tel2, FILTER_DIGITS);
    const QString tel3 = FilterChars(in.Tel3, FILTER_DIGITS);
    const QString duplicate = QStringLiteral("電話番号１～３にはそれぞれ違う番号を入力してください  ");
    if (!tel1.isEmpty() && (tel1 == tel2 || tel1 == tel3))
        return TMeiboInputError{duplicate, QStringLiteral("edtTel1")};
    if (!tel2.isEmpty() && tel2 == tel3)
        return TMeiboInputError{duplicate, QStringLiteral("edtTel2")};

    // With no stored record, `none` has empty numbers, so any number over its limit is refused;
    // with one, a number whose digits are unchanged passes however long.
    const TMeiboData none;
    const TMeiboData &was = stored ? *stored : none;
    const struct
    {
        const QString &typed, &stored;
        const char *item, *control;
        int digits;
    } numbers[] = {
        {in.Tel1, was.Tel1, "電話番号１", "edtTel1", MeiboTelDigits},
        {in.Tel2, was.Tel2, "電話番号２", "edtTel2", MeiboTelDigits},
        {in.Tel3, was.Tel3, "電話番号３", "edtTel3", MeiboTelDigits},
        {in.Fax, was.Fax, "FAX番号", "edtFax", MeiboTelDigits},
        {in.Pos, was.Pos, "郵便番号", "edtPos", MeiboPosDigits},
    };
    for (const auto &number : numbers)
        if (const QString message =
                LongNumberMessage(QString::fromUtf8(number.item), number.typed, number.stored, number.digits);
            !message.isEmpty())
            return TMeiboInputError{message, QString::fromLatin1(number.control)};

    // In the card's tab order: item, control, text.
    QList<std::array<QString, 3>> texts = {
        {"都道府県", "edtTdfkn", in.Tdfkn},
        {"住所１", "edtAdrs1", in.Adrs1},
        {"住所２", "edtAdrs2", in.Adrs2},
        {"住所メモ", "edtAdrsMemo", in.AdrsMemo},
        {"フリー住所1", "mmoFreeAdrs1", in.FreeAdrs1},
        {"フリー住所2", "mmoFreeAdrs2", in.FreeAdrs2},
        {"ランク", "cbxRank", in.Rank},
        {"会社名", "edtCorpKanji", in.CorpKanji},
        {"会社名カナ", "edtCorpKana", in.CorpKana},
        {"部署", "cbxDptmnt", in.Dptmnt},
        {"役職", "cbxPost", in.Post},
        {"名前カナ", "nmedtNameKana", in.NameKana},
        {"トラブル", "mmoTrouble", in.Trouble},
        {CsmMemoName[1], "cbxCsmMemo1", in.Memo1},
        {CsmMemoName[2], "cbxCsmMemo2", in.Memo2},
        {"備考", "mmoCsmNote", in.Note},
        {"E-Mail1", "edtEMail1", in.EMail1},
        {"E-Mail2", "edtEMail2", in.EMail2},
    };
    for (int n = 1; n <= 5; ++n)
        texts.append(
            {QStringLiteral("家族%1の名前カナ").arg(n), QStringLiteral("nmedtFamilyKana%1").arg(n), in.Family[n].Kana});
    // Each row is item name, control name and text, with the five family kana fields appended
    // last; the first text that cannot be stored decides the message and the focus.
    for (const auto &[item, control, value] : texts)
        if (const QString message = UnstorableTextMessage(item, value); !message.isEmpty())
            return TMeiboInputError{message, control};
    return std::nullopt;
}

QString LongNumberMessage(const QString &item, const QString &typed, const QString &stored, int maxDigits)
{
    // With maxDigits 7, typed "123-45678" has 8 digits: against stored "12345678" it is unchanged
    // and passes; against "1234567" it gives 「郵便番号」は数字7桁以内で入力してください when item is 郵便番号.
    const QString digits = FilterChars(typed, FILTER_DIGITS);
    if (digits.size() <= maxDigits || digits == FilterChars(stored, FILTER_DIGITS))
        return {};
    return QStringLiteral("「%1」は数字%2桁以内で入力してください  ").arg(item).arg(maxDigits);
}

std::optional<TMeiboData> ReadMeibo(TDMQVDiner &dm, qint32 recNo)
{
    FbTransaction transaction(*dm.Database);
    FbStatement &q = *dm.SQLCsmMeibo;
    q.setSql(QStringLiteral("SELECT * FROM CsmMeibo WHERE RecNo = :RecNo"));
    q.param(QStringLiteral("RecNo")).setInteger(recNo);
    q.execute();
    // No row for the number gives nothing rather than an empty record.
    if (q.atEnd())
        return std::nullopt;
    TMeiboData r;
    r.RecNo = static_cast<qint32>(q.field("RecNo").asInteger());
    r.Tel1 = StoredText(q, "Tel1");
    r.Tel2 = StoredText(q, "Tel2");
    r.Tel3 = StoredText(q, "Tel3");
    r.Fax = StoredText(q, "Fax");
    r.Pos = StoredText(q, "Pos");
    r.Tdfkn = StoredText(q, "Tdfkn");
    r.Adrs1 = StoredText(q, "Adrs1");
    r.Adrs2 = StoredText(q, "Adrs2");
    r.AdrsMemo = StoredText(q, "AdrsMemo");
    r.JisCode = StoredText(q, "JisCode");
    r.Latitude = static_cast<qint32>(q.field("Latitude").asInteger());
    r.Longitude = static_cast<qint32>(q.field("Longitude").asInteger());
    // Memo columns are trimmed before MemoLines, so an all-blank column becomes nothing, not a
    // list.
    r.FreeAdrs1 = MemoLines(StoredText(q, "FreeAdrs1"));
    r.FreeAdrs2 = MemoLines(StoredText(q, "FreeAdrs2"));
    r.Customer = static_cast<qint32>(q.field("Customer").asInteger());
    r.Rank = StoredText(q, "Rank");
    r.CorpKanji = StoredText(q, "CorpKanji");
    r.CorpKana = StoredText(q, "CorpKana");
    r.Dptmnt = StoredText(q, "Dptmnt");
    r.Post = StoredText(q, "Post");
    // NameKanji and the family kanji names stay in the stored wide-name form; CompareMeibo decodes
    // them.
    r.NameKanji = StoredText(q, "NameKanji");
    r.NameKana = StoredText(q, "NameKana");
    StoredBirth(q, "Birth", r.Birth, r.HasBirth);
    for (int n = 1; n <= 5; ++n) {
        TFamilyData &member = r.Family[n];
        member.Kanji = StoredText(q, QStringLiteral("Family%1_Kanji").arg(n));
        member.Kana = StoredText(q, QStringLiteral("Family%1_Kana").arg(n));
        StoredBirth(q, QStringLiteral("Family%1_Birth").arg(n), member.Birth, member.HasBirth);
    }
    r.JointOwner = static_cast<qint32>(q.field("JointOwner").asInteger());
    // Only the value 1 counts as printed; any other number reads as false.
    const auto printed = [&q](const QString &column) { return q.field(column).asInteger() == 1; };
    r.JointPrint = printed("JointPrint");
    r.JointPrint1 = printed("JointPrint1");
    r.JointPrint2 = printed("JointPrint2");
    r.JointPrint3 = printed("JointPrint3");
    r.JointPrint4 = printed("JointPrint4");
    r.JointPrint5 = printed("JointPrint5");
    r.EMail1 = StoredText(q, "EMail1");
    r.EMail2 = StoredText(q, "EMail2");
    r.UseCount = static_cast<qint32>(q.field("UseCount").asInteger());
    r.Trouble = MemoLines(StoredText(q, "Trouble"));
    r.Memo1 = StoredText(q, "Memo1");
    r.Memo2 = StoredText(q, "Memo2");
    r.Note = MemoLines(StoredText(q, "Note"));
    const QDate added = q.field("AddDate").asDate();
    // An invalid AddDate becomes 0, not NotSetDate as the birthdays do.
    r.AddDate = added.isValid() ? DateToDayNumber(added) : 0;
    q.close();
    return r;
}

QList<TSameTelEntry> FindSameTel(TDMQVDiner &dm, const QString &tel)
{
    FbTransaction transaction(*dm.Database);
    FbStatement &q = *dm.SQLCsmMeibo;
    // The select list puts RecNo at field 0 and NameKanji at field 1; the reads below go by those
    // positions.
    PrepareMeiboByTel(q, QStringLiteral("RecNo, NameKanji"), tel);
    q.execute();
    QList<TSameTelEntry> found;
    for (; !q.atEnd(); q.next())
        found.append({q.field(1).asString(), static_cast<qint32>(q.field(0).asInteger())});
    q.close();
    return found;
}

// Only exceptions derived from std::exception turn into 9; any other thrown type passes through to
// the caller.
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
    // AddDate is appended after the data columns and bound in the same callback, after BindInput.
    return InsertRecord(dm, q, QStringLiteral("CsmMeibo"), DataColumns() << QStringLiteral("AddDate"), [&] {
        BindInput(q, input);
        q.param(QStringLiteral("AddDate")).setDate(today);
    });
}

void UpdateMeibo(TDMQVDiner &dm, const TMeiboInput &input, qint32 recNo)
{
    FbStatement &q = *dm.SQLCsmMeibo;
    // AddDate is not in the column list, so an update leaves the date the customer was added.
    UpdateRecord(dm, q, QStringLiteral("CsmMeibo"), DataColumns(), recNo, [&] { BindInput(q, input); });
}

void DeleteMeibo(TDMQVDiner &dm, qint32 recNo)
{
    FbStatement &q = *dm.SQLCsmMeibo;
    // The commit comes only after execute returns, so a failed delete is never committed.
    q.setSql(QStringLiteral("DELETE FROM CsmMeibo WHERE RecNo = :RecNo"));
    FbTransaction transaction(*dm.Database);
    q.param(QStringLiteral("RecNo")).setInteger(recNo);
    q.execute();
    transaction.commit();
}
