/*
 * Imports a CSV file in code page 932 into CsmMeibo or RecvHis within one transaction. RunImport
 * reads the file line by line, and importLine pads or rejects each line by its field count.
 * ItemValues then builds every item from constant text and file fields through the request's
 * mapping. BuildCustomer or BuildRecvHis turns the items into a record, which InsertCustomer or
 * InsertRecvHis binds into one INSERT prepared once per run. Rejected lines go with their number
 * and reason to InError.txt in the data folder, and the run commits only when at least one line
 * was registered. The Dptmnt, Post, Memo1 and Memo2 values of registered customers are returned
 * for UpdateInputLists.
 */
#include "exchange/model/FileImportRun.h"

#include "common/app/AppError.h"
#include "common/app/Folders.h"
#include "common/database/DBInfo.h"
#include "common/database/FbError.h"
#include "common/database/FbTransaction.h"
#include "common/records/DayNumbers.h"
#include "common/records/HisInfo.h"
#include "common/records/NoNumberReason.h"
#include "common/text/Prefectures.h"
#include "common/text/StrFunc.h"
#include "common/text/WideNameText.h"
#include "dictionary/ConAdrsDicClass.h"
#include "exchange/model/ImportClock.h"
#include "exchange/model/ImportLine.h"
#include "platform/AtomicFile.h"
#include "platform/Cp932.h"
#include "platform/RegularFile.h"

#include <QFile>

namespace {

QString NotReadText(const QString &fileName)
{
    return QStringLiteral("テキストファイルを読み込めませんでした  \r\n") + fileName;
}

// Why the reader stopped before the end of the file.
QString NotReadText(const QString &fileName, const TImportLineReader &reader)
{
    QString text = NotReadText(fileName);
    if (reader.lineTooLong() > 0)
        text += QStringLiteral("\r\n") + ImportLineTooLongText(reader.lineTooLong());
    return text;
}

// Rows of the customer items.
enum CustomerRow : int {
    // Rows 2 and 3 are read as rowTel1 + 1 and rowTel1 + 2, and rows 41 to 44 as rowJointPrint1 +
    // 1 to + 4, the marks of members 2 to 5.
    rowTel1 = 1,
    rowFax = 4,
    rowPos = 5,
    rowAdrs1 = 6,
    rowAdrs2 = 7,
    rowAdrsMemo = 8,
    rowJisCode = 9,
    rowLatitude = 10,
    rowLongitude = 11,
    rowFreeAdrs1 = 12,
    rowFreeAdrs2 = 13,
    rowCustomer = 14,
    rowRank = 15,
    rowCorpKanji = 16,
    rowCorpKana = 17,
    rowDptmnt = 18,
    rowPost = 19,
    rowName = 20,
    rowNameKana = 21,
    rowBirth = 22,
    rowFamily1 = 23, // name, reading and birthday of member N start at 23 + 3 (N - 1)
    rowJointOwner = 38,
    rowJointPrint = 39,
    rowJointPrint1 = 40,
    rowEMail1 = 45,
    rowEMail2 = 46,
    rowUseCount = 47,
    rowTrouble = 48,
    rowMemo1 = 49,
    rowMemo2 = 50,
    rowNote = 51,
    rowAddDate = 52,
};

// Rows of the call items.
enum CallRow : int { rowRecvDate = 1, rowRecvTime = 2, rowTel = 3, rowNewRecv = 4 };

// Every column has a parameter of the same name, and InsertCustomer binds each one by that name.
const QString CustomerInsert = QStringLiteral(
    " INSERT INTO CsmMeibo (   RecNo, Tel1, Tel2, Tel3, Fax,   Pos, Tdfkn, Adrs1, Adrs2, AdrsMemo,   JisCode, "
    "Latitude, Longitude, FreeAdrs1, FreeAdrs2,   Customer, Rank, CorpKanji, CorpKana, Dptmnt, Post,   NameKanji, "
    "NameKana, Birth,   Family1_Kanji, Family1_Kana, Family1_Birth,   Family2_Kanji, Family2_Kana, Family2_Birth,   "
    "Family3_Kanji, Family3_Kana, Family3_Birth,   Family4_Kanji, Family4_Kana, Family4_Birth,   Family5_Kanji, "
    "Family5_Kana, Family5_Birth,   JointOwner, JointPrint,   JointPrint1, JointPrint2, JointPrint3, JointPrint4, "
    "JointPrint5,   EMail1, EMail2, UseCount, Trouble, Memo1, Memo2, Note, AddDate) VALUES (   :RecNo, :Tel1, "
    ":Tel2, :Tel3, :Fax,   :Pos, :Tdfkn, :Adrs1, :Adrs2, :AdrsMemo,   :JisCode, :Latitude, :Longitude, :FreeAdrs1, "
    ":FreeAdrs2,   :Customer, :Rank, :CorpKanji, :CorpKana, :Dptmnt, :Post,   :NameKanji, :NameKana, :Birth,   "
    ":Family1_Kanji, :Family1_Kana, :Family1_Birth,   :Family2_Kanji, :Family2_Kana, :Family2_Birth,   "
    ":Family3_Kanji, :Family3_Kana, :Family3_Birth,   :Family4_Kanji, :Family4_Kana, :Family4_Birth,   "
    ":Family5_Kanji, :Family5_Kana, :Family5_Birth,   :JointOwner, :JointPrint,   :JointPrint1, :JointPrint2, "
    ":JointPrint3, :JointPrint4, :JointPrint5,   :EMail1, :EMail2, :UseCount, :Trouble, :Memo1, :Memo2, :Note, "
    ":AddDate)");
const QString CallInsert = QStringLiteral(" INSERT INTO RecvHis (   RecNo, RecvDateTime, RecvWeek, Tel, NewRecv) "
                                          "VALUES (   :RecNo, :RecvDateTime, :RecvWeek, :Tel, :NewRecv)");

// NameKanji and Family1_Kanji .. Family5_Kanji hold the stored form of a name.
constexpr int NameColumnBytes = 75;

QString Digits(const QString &value)
{
    return FilterChars(value, FILTER_DIGITS);
}

// Trimmed and cut to the column's bytes on a character boundary.
QString Column(const QString &value, int bytes)
{
    return Cp932::Cut(TrimText(value), bytes);
}

// Exactly eight digits forming a date, read as yyyymmdd.
QDate EightDigitDate(const QString &value)
{
    const QString digits = Digits(value);
    if (digits.size() != 8)
        return {};
    return QDate(digits.left(4).toInt(), digits.mid(4, 2).toInt(), digits.mid(6, 2).toInt());
}

QString TelDigits(const QString &value, const QDate &today)
{
    QString digits = Digits(value);
    // An empty cell skips both conversions; the converted number is then cut to 11 bytes.
    if (!digits.isEmpty())
        digits = TFileImportRun::ConvertAreaCode0720(TFileImportRun::ConvertOldTelNo(digits), today);
    return Cp932::Cut(digits, 11);
}

// Milliseconds of arc: 0 for an empty, "0", overlong or too large value; a value that is not a
// whole number cannot be stored.
qint32 Coordinate(const QString &value)
{
    const QString text = TrimText(value);
    // A value longer than 10 characters is taken as 0 without parsing, as is a parsed value
    // outside the 32-bit range, so 3000000000 stores 0.
    if (text.isEmpty() || text == QStringLiteral("0") || text.size() > 10)
        return 0;
    bool ok = false;
    const qlonglong number = text.toLongLong(&ok);
    if (!ok)
        throw EAppError(QStringLiteral("緯度経度が整数ではありません: ") + text);
    return number > 2147483647LL || number < -2147483648LL ? 0 : static_cast<qint32>(number);
}

bool IsPrintMark(const QString &value)
{
    return value == QStringLiteral("印刷") || value == QStringLiteral("1");
}

QString Flag(bool value)
{
    return value ? QStringLiteral("1") : QStringLiteral("0");
}

QString MemoLinesText(const std::optional<QStringList> &lines)
{
    // The lines are joined with CR LF and the result is trimmed; no list gives empty text.
    return lines ? TrimText(lines->join(QStringLiteral("\r\n"))) : QString();
}

std::optional<QStringList> MemoList(const QString &value)
{
    // The value is trimmed and cut to 1000 bytes first, so a cell of only blanks gives no list at
    // all.
    const QString text = Cp932::Cut(TrimText(value), 1000);
    if (text.isEmpty())
        return std::nullopt;
    return QStringList{text};
}

// The list takes the text to its front; false when it was there already.
bool MoveToFront(THistoryData &list, const QString &text)
{
    // A negative index inserts the text without deleting anything; the new entry is stamped with
    // the import clock's current time.
    const int at = list.IndexOf(text);
    if (at == 0)
        return false;
    if (at > 0)
        list.Delete(at);
    list.Insert(0, text, DateTimeToDayNumber(ImportNow()));
    return true;
}

} // namespace

QString ImportRejectText(TImportReject reason)
{
    switch (reason) {
    // None gives empty text; the switch lists every reason, so the final return only covers a
    // value outside the enum.
    case TImportReject::None:
        break;
    case TImportReject::FieldCount:
        return QStringLiteral("１件目と項目数が不一致");
    case TImportReject::CustomerInsert:
        return QStringLiteral("お客様名簿の登録失敗");
    case TImportReject::CallDateTime:
        return QStringLiteral("着信日付か着信時刻の書式が正しくない");
    case TImportReject::CallInsert:
        return QStringLiteral("着信履歴の登録失敗");
    case TImportReject::Other:
        return QStringLiteral("その他のエラー");
    }
    return QString();
}

TFileImportRun::TFileImportRun(TDMQVDiner &dm, const TImportRequest &request, TContinualAdrsSearch *search)
    : dm(dm), request(request), search(search)
{}

QString TFileImportRun::ConvertOldTelNo(const QString &number)
{
    // Only numbers of 4 to 10 digits are converted: "0101234567" becomes "09011234567",
    // "0501234567" becomes "07051234567", and the nine-digit "061234567" becomes "0661234567".
    if (number.size() < 4 || number.size() > 10)
        return number;
    const QString first3 = number.left(3);
    static const QStringList mobile = {QStringLiteral("010"), QStringLiteral("020"), QStringLiteral("030"),
                                       QStringLiteral("040"), QStringLiteral("080")};
    if (mobile.contains(first3))
        return QStringLiteral("090") + number[1] + number.mid(3);
    if (first3 == QStringLiteral("050") || first3 == QStringLiteral("060"))
        return QStringLiteral("070") + number[1] + number.mid(3);
    if (number.startsWith(QStringLiteral("06")) && number.size() < 10)
        return QStringLiteral("066") + number.mid(2);
    return number;
}

QString TFileImportRun::ConvertAreaCode0720(const QString &number, const QDate &today)
{
    // Applied only from the date in the check on, and only to numbers of more than four digits:
    // "07201234" becomes "07281234".
    if (today >= QDate(2000, 1, 1) && number.size() > 4 && number.startsWith(QStringLiteral("0720")))
        return QStringLiteral("0728") + number.mid(4);
    return number;
}

int TFileImportRun::CountDataLines(const QString &fileName, bool skipRecord)
{
    QFile file;
    if (!OpenRegularFile(file, fileName))
        throw EAppError(NotReadText(fileName));
    TImportLineReader reader(file);
    QByteArray line;
    int count = 0;
    while (reader.next(line))
        ++count;
    if (reader.failed())
        throw EAppError(NotReadText(fileName, reader));
    // The first line is counted and then subtracted, so the count matches the data lines that
    // RunImport reads after skipping it.
    return skipRecord ? count - 1 : count;
}

QStringList TFileImportRun::ItemValues(const QList<QByteArray> &fields) const
{
    QStringList values;
    const TImportMapping &mapping = request.Mapping;
    for (int row = 1; row <= mapping.itemCount(); ++row) {
        QString value;
        // Item rows count from 1, and the value of row n sits at index n - 1, so an item with no
        // pieces still holds its place; a field index past the line's end adds nothing.
        for (const TImportSlot &slot : mapping.pieces(row)) {
            if (slot.Kind == TImportSlotKind::Const)
                value += slot.Text;
            else if (slot.filled() && slot.Field < fields.size())
                value += Cp932::ToUnicode(fields[slot.Field]);
        }
        values.append(value);
    }
    return values;
}

void TFileImportRun::SupplementAddress(const QString &address, QString &pos, QString &jisCode, qint32 &latitude,
                                       qint32 &longitude)
{
    // Nothing is looked up when supplementing is off, no search object was given or the record has
    // no address.
    if (request.NotAutoSupplement || !search || address.isEmpty())
        return;
    // A part counts as done when it already holds a full value: a seven-character postal code, a
    // five-digit JIS code, or two non-zero coordinates.
    const bool posDone = pos.size() == 7;
    const bool jisDone = jisCode.size() == 5 && Digits(jisCode) == jisCode;
    const bool coordinatesDone = latitude != 0 && longitude != 0;
    if (posDone && jisDone && coordinatesDone)
        return;
    try {
        // A non-zero result from Search leaves all three values as they are.
        if (search->Search(address) != 0)
            return;
        // Coordinates are asked of GetResult only when they are still missing.
        const TConAdrsRec &result = search->GetResult(!coordinatesDone);
        if (!posDone)
            pos = Digits(QString::fromLatin1(DicFieldBytes(result.PostCode)));
        if (!jisDone)
            jisCode = TrimText(QString::fromLatin1(DicFieldBytes(result.JisCode)));
        if (!coordinatesDone) {
            latitude = result.Latitude;
            longitude = result.Longitude;
        }
    } catch (const std::exception &) {
        // The record keeps its own values when the address cannot be looked up.
    }
}

TMeiboData TFileImportRun::BuildCustomer(const QStringList &v)
{
    // value(n) reads item row n, counting from 1; rows past the end of the list give empty text.
    const auto value = [&v](int row) { return v.value(row - 1); };
    TMeiboData d;
    d.Tel1 = TelDigits(value(rowTel1), today);
    d.Tel2 = TelDigits(value(rowTel1 + 1), today);
    d.Tel3 = TelDigits(value(rowTel1 + 2), today);
    d.Fax = TelDigits(value(rowFax), today);
    QString pos = Digits(value(rowPos));

    QString rest2;
    const QString adrs1 = TrimText(value(rowAdrs1));
    if (!adrs1.isEmpty()) {
        QString prefecture, rest;
        // Without a recognised prefecture, the whole line stays as the rest and Tdfkn stays empty.
        if (!SplitPrefecture(adrs1, prefecture, rest))
            rest = adrs1;
        d.Tdfkn = Cp932::Cut(prefecture, 8);
        QStringList parts{rest};
        // The rest is split so that its first piece becomes Adrs1, and the second is carried into
        // Adrs2 ahead of the file's second address line.
        SplitText(parts, 1, 0, 32, QString());
        d.Adrs1 = parts[0];
        rest2 = parts[1];
    }
    d.Adrs2 = Cp932::Cut(rest2 + value(rowAdrs2), 152);
    d.AdrsMemo = Column(value(rowAdrsMemo), 50);
    QString jisCode = TrimText(value(rowJisCode));
    d.Latitude = Coordinate(value(rowLatitude));
    d.Longitude = Coordinate(value(rowLongitude));
    // The lookup uses the address as split and cut, and runs before Pos and JisCode are cut, so
    // looked-up values are cut to their columns like the file's own.
    SupplementAddress(TrimText(d.Tdfkn) + TrimText(d.Adrs1) + TrimText(d.Adrs2), pos, jisCode, d.Latitude, d.Longitude);
    d.Pos = Cp932::Cut(pos, 7);
    d.JisCode = Cp932::Cut(jisCode, 5);
    d.FreeAdrs1 = MemoList(value(rowFreeAdrs1));
    d.FreeAdrs2 = MemoList(value(rowFreeAdrs2));

    const QString customer = value(rowCustomer);
    // The customer type is 1 for "会社", "法人" or "1", and 0 for anything else.
    d.Customer =
        customer == QStringLiteral("会社") || customer == QStringLiteral("法人") || customer == QStringLiteral("1");
    d.Rank = Column(value(rowRank), 10);
    d.CorpKanji = Column(value(rowCorpKanji), 112);
    d.CorpKana = Column(value(rowCorpKana), 80);
    d.Dptmnt = Column(value(rowDptmnt), 100);
    d.Post = Column(value(rowPost), 50);
    d.NameKanji = Column(value(rowName), 75);
    d.NameKana = Column(value(rowNameKana), 25);
    const QDate birth = EightDigitDate(value(rowBirth));
    // A birthday cell that does not reduce to eight digits forming a valid date is stored as
    // NotSetDate.
    d.HasBirth = birth.isValid();
    d.Birth = d.HasBirth ? DateToDayNumber(birth) : NotSetDate;
    for (int n = 1; n <= 5; ++n) {
        const int row = rowFamily1 + 3 * (n - 1);
        TFamilyData &member = d.Family[n];
        member.Kanji = Column(value(row), 75);
        member.Kana = Column(value(row + 1), 25);
        const QDate date = EightDigitDate(value(row + 2));
        member.HasBirth = date.isValid();
        member.Birth = member.HasBirth ? DateToDayNumber(date) : NotSetDate;
    }

    // The company rule.
    if (request.SetCorp && !value(rowCorpKanji).isEmpty() && !(request.PriorityClass && !customer.isEmpty()) &&
        (request.SetCorpType != 1 || value(rowName).isEmpty()))
        d.Customer = 1;

    // The joint-owner rule, on the values as assembled.
    const QString owner = value(rowJointOwner);
    const QString name = value(rowName);
    d.JointOwner = 0;
    // The owner is the customer when the cell equals the customer's non-empty name, "本人" or "0".
    // Otherwise it is the first named member whose name, "家族名" with the member's full-width digit,
    // or plain number equals the cell; when nothing matches, the customer remains the owner.
    if (!((!name.isEmpty() && owner == name) || owner == QStringLiteral("本人") || owner == QStringLiteral("0"))) {
        for (int n = 1; n <= 5; ++n) {
            const QString member = value(rowFamily1 + 3 * (n - 1));
            if (!member.isEmpty() && (owner == member || owner == QStringLiteral("家族名") + QChar(u'０' + n) ||
                                      owner == QString::number(n))) {
                d.JointOwner = n;
                break;
            }
        }
    }
    d.JointPrint = IsPrintMark(value(rowJointPrint));
    bool *memberPrint[5] = {&d.JointPrint1, &d.JointPrint2, &d.JointPrint3, &d.JointPrint4, &d.JointPrint5};
    // A member's print mark counts only when that member has a name.
    for (int n = 1; n <= 5; ++n)
        *memberPrint[n - 1] = !d.Family[n].Kanji.isEmpty() && IsPrintMark(value(rowJointPrint1 + n - 1));
    // The owner's own print flag is always set, whatever the file says.
    if (d.JointOwner == 0)
        d.JointPrint = true;
    else
        *memberPrint[d.JointOwner - 1] = true;

    d.EMail1 = Column(value(rowEMail1), 64);
    d.EMail2 = Column(value(rowEMail2), 64);
    // Only digits are kept, so "1,234" reads 1234; a number too large for int throws, and one
    // above 10000 is stored as 0.
    const QString useCount = Digits(value(rowUseCount));
    if (!useCount.isEmpty()) {
        bool ok = false;
        const int count = useCount.toInt(&ok);
        if (!ok)
            throw EAppError(QStringLiteral("利用回数が大きすぎます: ") + useCount);
        d.UseCount = count > 10000 ? 0 : count;
    }
    d.Trouble = MemoList(value(rowTrouble));
    d.Memo1 = Column(value(rowMemo1), 100);
    d.Memo2 = Column(value(rowMemo2), 100);
    d.Note = MemoList(value(rowNote));
    const QDate added = EightDigitDate(value(rowAddDate));
    d.AddDate = DateToDayNumber(added.isValid() ? added : today);
    return d;
}

TImportReject TFileImportRun::InsertCustomer(const QStringList &values)
{
    TMeiboData d;
    try {
        // Any std::exception while building rejects the line as Other, before any parameter is
        // bound.
        d = BuildCustomer(values);
    } catch (const std::exception &) {
        return TImportReject::Other;
    }
    // A name whose stored form exceeds its column fails as the column would refuse it.
    bool fits = Cp932::ByteLength(EncodeWideNameText(d.NameKanji)) <= NameColumnBytes;
    for (int n = 1; n <= 5; ++n)
        fits = fits && Cp932::ByteLength(EncodeWideNameText(d.Family[n].Kanji)) <= NameColumnBytes;
    if (!fits)
        return TImportReject::CustomerInsert;
    FbStatement &q = *dm.SQLWork;
    try {
        // The INSERT is prepared on the first line and reused after that; RunImport clears the
        // flag, so every run prepares it again.
        if (!insertPrepared) {
            q.setSql(CustomerInsert);
            insertPrepared = true;
        }
        const auto text = [&q](const QString &column, const QString &value) { q.param(column).setString(value); };
        const auto date = [&q](const QString &column, double day) { q.param(column).setDate(DayNumberToDate(day)); };
        // nextRecNo advances only after a successful execute, so a rejected line uses no record
        // number.
        q.param(QStringLiteral("RecNo")).setInteger(nextRecNo);
        text(QStringLiteral("Tel1"), d.Tel1);
        text(QStringLiteral("Tel2"), d.Tel2);
        text(QStringLiteral("Tel3"), d.Tel3);
        text(QStringLiteral("Fax"), d.Fax);
        text(QStringLiteral("Pos"), d.Pos);
        text(QStringLiteral("Tdfkn"), TrimText(d.Tdfkn));
        text(QStringLiteral("Adrs1"), TrimText(d.Adrs1));
        text(QStringLiteral("Adrs2"), TrimText(d.Adrs2));
        text(QStringLiteral("AdrsMemo"), d.AdrsMemo);
        text(QStringLiteral("JisCode"), TrimText(d.JisCode));
        q.param(QStringLiteral("Latitude")).setInteger(d.Latitude);
        q.param(QStringLiteral("Longitude")).setInteger(d.Longitude);
        text(QStringLiteral("FreeAdrs1"), MemoLinesText(d.FreeAdrs1));
        text(QStringLiteral("FreeAdrs2"), MemoLinesText(d.FreeAdrs2));
        text(QStringLiteral("Customer"), QString::number(d.Customer));
        text(QStringLiteral("Rank"), d.Rank);
        text(QStringLiteral("CorpKanji"), d.CorpKanji);
        text(QStringLiteral("CorpKana"), d.CorpKana);
        text(QStringLiteral("Dptmnt"), d.Dptmnt);
        text(QStringLiteral("Post"), d.Post);
        // Names are stored in their encoded wide-name form, the same form whose length was checked
        // above.
        text(QStringLiteral("NameKanji"), EncodeWideNameText(d.NameKanji));
        text(QStringLiteral("NameKana"), d.NameKana);
        date(QStringLiteral("Birth"), d.Birth);
        for (int n = 1; n <= 5; ++n) {
            const TFamilyData &member = d.Family[n];
            text(QStringLiteral("Family%1_Kanji").arg(n), EncodeWideNameText(member.Kanji));
            text(QStringLiteral("Family%1_Kana").arg(n), member.Kana);
            date(QStringLiteral("Family%1_Birth").arg(n), member.Birth);
        }
        q.param(QStringLiteral("JointOwner")).setInteger(d.JointOwner);
        text(QStringLiteral("JointPrint"), Flag(d.JointPrint));
        text(QStringLiteral("JointPrint1"), Flag(d.JointPrint1));
        text(QStringLiteral("JointPrint2"), Flag(d.JointPrint2));
        text(QStringLiteral("JointPrint3"), Flag(d.JointPrint3));
        text(QStringLiteral("JointPrint4"), Flag(d.JointPrint4));
        text(QStringLiteral("JointPrint5"), Flag(d.JointPrint5));
        text(QStringLiteral("EMail1"), d.EMail1);
        text(QStringLiteral("EMail2"), d.EMail2);
        q.param(QStringLiteral("UseCount")).setInteger(d.UseCount);
        text(QStringLiteral("Trouble"), MemoLinesText(d.Trouble));
        text(QStringLiteral("Memo1"), d.Memo1);
        text(QStringLiteral("Memo2"), d.Memo2);
        text(QStringLiteral("Note"), MemoLinesText(d.Note));
        date(QStringLiteral("AddDate"), d.AddDate);
        q.execute();
    } catch (const EAppError &) {
        return TImportReject::CustomerInsert;
    }
    ++nextRecNo;
    // These four values are in the order UpdateInputLists expects: HisDptmnt, HisPost,
    // HisCsmMemo[1], HisCsmMemo[2].
    inputListValues.append({d.Dptmnt, d.Post, d.Memo1, d.Memo2});
    return TImportReject::None;
}

bool TFileImportRun::BuildRecvHis(const QStringList &values, TImportCall &call, const QDate &today)
{
    const QString date = Digits(values.value(rowRecvDate - 1));
    const QString time = Digits(values.value(rowRecvTime - 1));
    // Both cells are reduced to digits first, so "12:34:56" counts as six digits; any other count,
    // or digits forming no valid date or time, rejects the line as CallDateTime.
    if (date.size() != 8 || time.size() != 6)
        return false;
    const QDate day(date.left(4).toInt(), date.mid(4, 2).toInt(), date.mid(6, 2).toInt());
    const QTime at(time.left(2).toInt(), time.mid(2, 2).toInt(), time.mid(4, 2).toInt());
    if (!day.isValid() || !at.isValid())
        return false;
    call.RecvDateTime = QDateTime(day, at);
    // Qt numbers Monday 1 to Sunday 7; the modulo makes Sunday 1, Monday 2 and Saturday 7.
    call.RecvWeek = day.dayOfWeek() % 7 + 1;
    const QString tel = values.value(rowTel - 1);
    call.Tel.clear();
    // A cell equal to the text of one of these letters is stored as that letter; any other cell is
    // treated as a telephone number.
    for (const QChar letter : QStringLiteral("POCS$"))
        if (tel == NoNumberReasonText(QString(letter)))
            call.Tel = letter;
    if (call.Tel.isEmpty())
        call.Tel = TelDigits(tel, today);
    const QString newRecv = TrimText(values.value(rowNewRecv - 1));
    // NewRecv is "1" for "既存" or "1", and "0" for anything else.
    call.NewRecv = Flag(newRecv == QStringLiteral("既存") || newRecv == QStringLiteral("1"));
    return true;
}

TImportReject TFileImportRun::InsertRecvHis(const QStringList &values)
{
    TImportCall call;
    try {
        if (!BuildRecvHis(values, call, today))
            return TImportReject::CallDateTime;
    } catch (const std::exception &) {
        return TImportReject::Other;
    }
    FbStatement &q = *dm.SQLWork;
    try {
        if (!insertPrepared) {
            q.setSql(CallInsert);
            insertPrepared = true;
        }
        q.param(QStringLiteral("RecNo")).setInteger(nextRecNo);
        q.param(QStringLiteral("RecvDateTime")).setDateTime(call.RecvDateTime);
        q.param(QStringLiteral("RecvWeek")).setInteger(call.RecvWeek);
        q.param(QStringLiteral("Tel")).setString(call.Tel);
        q.param(QStringLiteral("NewRecv")).setString(call.NewRecv);
        q.execute();
    } catch (const EAppError &) {
        return TImportReject::CallInsert;
    }
    ++nextRecNo;
    return TImportReject::None;
}

void TFileImportRun::WriteErrorLine(int lineNumber, TImportReject reason, const QByteArray &line)
{
    // Each error line holds the data line number, the reason text in code page 932 and the line as
    // imported, padding commas included, and ends with CR LF.
    errorLines +=
        QByteArray::number(lineNumber) + ',' + Cp932::FromUnicode(ImportRejectText(reason)) + ',' + line + "\r\n";
}

TImportReject TFileImportRun::importLine(QByteArray &line)
{
    const int count = CountImportFields(line);
    // A line with more fields than the request expects is rejected; a shorter one is padded with
    // commas, so with 5 expected and 3 found, two empty fields are added.
    if (count > request.FieldCount)
        return TImportReject::FieldCount;
    if (count < request.FieldCount)
        line.append(QByteArray(request.FieldCount - count, ','));
    bool valid = false;
    // The line is decoded once here only to check that it is valid code page 932; ItemValues
    // decodes the fields again one by one.
    Cp932::ToUnicode(line, &valid);
    if (!valid)
        return TImportReject::Other;
    const QStringList values = ItemValues(SplitImportLine(line));
    return request.Dest == ImportDestCall ? InsertRecvHis(values) : InsertCustomer(values);
}

TImportResult TFileImportRun::RunImport()
{
    TImportResult result;
    // Per-run state is reset here, so a repeated run on the same object starts clean.
    today = ImportNow().date();
    errorLines.clear();
    inputListValues.clear();
    insertPrepared = false;
    try {
        QFile file;
        if (!OpenRegularFile(file, request.FileName))
            throw EAppError(NotReadText(request.FileName));
        TImportLineReader reader(file);
        QByteArray line;
        if (request.SkipRecord)
            reader.next(line);
        FbTransaction transaction(*dm.Database);
        FbStatement &max = *dm.SQLWork3[0];
        max.setSql(request.Dest == ImportDestCall ? QStringLiteral("EXECUTE PROCEDURE GetMaxRecNo_RecvHis")
                                                  : QStringLiteral("EXECUTE PROCEDURE GetMaxRecNo_CsmMeibo"));
        max.execute();
        // The procedure's MaxRecNo is used as the first RecNo just as it is.
        nextRecNo = static_cast<qint32>(max.field(QStringLiteral("MaxRecNo")).asInteger());
        max.close();
        while (reader.next(line)) {
            // Read counts every data line, registered or not, and serves as the line number in
            // InError.txt.
            ++result.Read;
            const TImportReject reason = importLine(line);
            if (reason == TImportReject::None)
                ++result.Registered;
            else
                WriteErrorLine(result.Read, reason, line);
            if (OnProgress)
                OnProgress();
        }
        if (reader.failed())
            throw EAppError(NotReadText(request.FileName, reader));
        // InError.txt is written before the commit, so a failure to write it throws into the
        // EAppError handler and the run reports itself rolled back.
        if (!errorLines.isEmpty()) {
            const QString errorFile = DataPath + QStringLiteral("InError.txt");
            if (WriteFileAtomically(errorFile, errorLines) != AtomicWriteResult::Written)
                throw EAppError(QStringLiteral("エラー時に出力するファイルに書き込めませんでした  \r\n") + errorFile);
        }
        if (result.Registered > 0)
            transaction.commit();
    } catch (const FbError &) {
        // The engine's own text is English; the user is told what failed.
        result.RolledBack = true;
        result.Error = QStringLiteral("データベースへの登録に失敗しました  ");
    } catch (const EAppError &e) {
        result.RolledBack = true;
        result.Error = e.message();
    } catch (const std::bad_alloc &) {
        result.RolledBack = true;
        result.Error = QStringLiteral("メモリが不足しています  ");
    } catch (const std::exception &) {
        result.RolledBack = true;
        result.Error = QStringLiteral("不明なエラーが発生しました  ");
    }
    // A rolled-back run reports 0 registered and no input-list values, so no history list is
    // updated for records that were not kept.
    if (result.RolledBack)
        result.Registered = 0;
    else
        result.InputListValues = inputListValues;
    return result;
}

void TFileImportRun::UpdateInputLists(TDMQVDiner &dm, const QList<TInputListValues> &values)
{
    THistoryData *lists[4] = {dm.HisDptmnt.get(), dm.HisPost.get(), dm.HisCsmMemo[1].get(), dm.HisCsmMemo[2].get()};
    for (int n = 0; n < 4; ++n) {
        THistoryData *list = lists[n];
        // A list that is not loaded is skipped.
        if (!list)
            continue;
        bool changed = false;
        for (const TInputListValues &row : values)
            if (const QString text = TrimText(row[n]); !text.isEmpty())
                changed = MoveToFront(*list, text) || changed;
        // A list is saved only when something moved; a failed save throws before the remaining
        // lists are handled.
        if (changed && !list->Save())
            throw EHistoryDataError(list->FileName() + QStringLiteral("\r\nの書き込みに失敗しました  "));
    }
}
