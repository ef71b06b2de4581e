/*
 * Turns rows of an older version's customer and call tables into insert rows and writes them into
 * the open database. Run sizes the progress bar from both tables' record counts, then imports the
 * customers and after them the calls. For each table, importTable walks the source rows and asks a
 * mapping function for each insert row: MapCustomer or MapCall, chosen by the version's layout
 * group. It numbers each row from the table's GetMaxRecNo procedure and executes an insert built
 * by ImportInsertText. RowBuilder is the mappings' shared tool: it reads fields of the source's
 * current row and appends named values in call order, and that order becomes the insert's column
 * order.
 */
#include "utility/model/ImportOlder.h"

#include "common/database/DBInfo.h"
#include "common/database/FbTransaction.h"
#include "common/records/DayNumbers.h"
#include "common/text/Prefectures.h"
#include "common/text/StrFunc.h"
#include "common/text/WideNameText.h"
#include "platform/Cp932.h"
#include "platform/MessageBox.h"
#include "utility/model/DMQVTesh.h"
#include "utility/model/JobProgress.h"
#include "utility/model/ParadoxTable.h"
#include "utility/model/UtilGlobals.h"
#include "utility/model/VersionPasswords.h"

#include <QMap>

namespace {

// Byte widths of the destination's text columns: every text is cut to its column at a character
// boundary rather than failing the whole table.
int ColumnBytes(const QString &column)
{
    // Widths are CP932 byte counts, since put cuts through Cp932::Cut; a column name missing from
    // the map gets 1000. Only text passes through here: integers and dates are stored whole.
    static const QMap<QString, int> widths = {
        {QStringLiteral("Tel1"), 11},       {QStringLiteral("Tel2"), 11},     {QStringLiteral("Pos"), 7},
        {QStringLiteral("Tdfkn"), 8},       {QStringLiteral("Adrs1"), 32},    {QStringLiteral("Adrs2"), 152},
        {QStringLiteral("JisCode"), 5},     {QStringLiteral("Customer"), 1},  {QStringLiteral("Rank"), 10},
        {QStringLiteral("CorpKanji"), 112}, {QStringLiteral("CorpKana"), 80}, {QStringLiteral("NameKanji"), 75},
        {QStringLiteral("NameKana"), 25},   {QStringLiteral("EMail1"), 64},   {QStringLiteral("Memo1"), 100},
        {QStringLiteral("Memo2"), 100},     {QStringLiteral("Note"), 1000},   {QStringLiteral("Tel"), 11},
        {QStringLiteral("NewRecv"), 1},
    };
    return widths.value(column, 1000);
}

// Reads fields of the source's current row, so each value must be taken before the table moves on;
// the source is held by reference and must outlive the builder.
class RowBuilder
{
public:
    explicit RowBuilder(const ParadoxTable &source) : source(source) {}

    QString text(const char *field) const { return source.asString(QString::fromLatin1(field)); }
    QString trimmed(const char *field) const { return text(field).trimmed(); }
    // Keeps the digits only, so a telephone number written with hyphens or spaces becomes one
    // digit string.
    QString digits(const char *field) const { return FilterChars(text(field), FILTER_DIGITS); }

    // Text is cut to the column's byte width before it joins the row; the integer and date
    // overloads append without any cut.
    void put(const char *column, const QString &value)
    {
        const QString name = QString::fromLatin1(column);
        row << qMakePair(name, ImportValue(Cp932::Cut(value, ColumnBytes(name))));
    }
    void put(const char *column, qint64 value) { row << qMakePair(QString::fromLatin1(column), ImportValue(value)); }
    void put(const char *column, const QDate &value)
    {
        row << qMakePair(QString::fromLatin1(column), ImportValue(value));
    }
    // asInteger gives 0 for an empty field or for text that is no whole number, so such a source
    // value is stored as 0.
    void putInteger(const char *column, const char *field)
    {
        put(column, source.asInteger(QString::fromLatin1(field)));
    }

    const ParadoxTable &source;
    ImportRow row;
};

// The first 15 UTF-16 units of a name in the stored wide form.
QString WideName(const QString &name)
{
    return EncodeWideNameText(name.left(15));
}

QString CustomerFlag(const QString &privCorp)
{
    // Any value but exactly "1", including an empty or padded one, gives "0".
    return privCorp == QStringLiteral("1") ? QStringLiteral("1") : QStringLiteral("0");
}

// Groups D to F: one name pair, a company's or a person's.
void PutNames(RowBuilder &b, const QString &privCorp, const QString &kanji, const QString &kana, LongNameRule rule)
{
    QString corpKanji, corpKana, nameKanji, nameKana;
    if (privCorp == QStringLiteral("1")) {
        corpKanji = kanji;
        corpKana = kana;
    } else {
        // Byte lengths are CP932 bytes. A personal name longer than either limit goes only to the
        // company columns under Company, only to the personal ones under PersonalOnly, and to both
        // under PersonalAndCompany. A name within both limits goes to the personal columns alone
        // whatever the rule.
        const bool tooLong = Cp932::ByteLength(kanji) > 22 || Cp932::ByteLength(kana) > 25;
        const bool asCompany = tooLong && rule != LongNameRule::PersonalOnly;
        const bool asPerson = !tooLong || rule != LongNameRule::Company;
        if (asCompany) {
            corpKanji = kanji;
            corpKana = kana;
        }
        if (asPerson) {
            nameKanji = WideName(kanji);
            nameKana = kana;
        }
    }
    // All four columns are always put, the unused ones empty, so every row of a group has the same
    // column list.
    b.put("CorpKanji", corpKanji);
    b.put("CorpKana", corpKana);
    b.put("NameKanji", nameKanji);
    b.put("NameKana", nameKana);
}

void PutNoBirthDates(RowBuilder &b)
{
    // No source field is read: each birth column gets the date that DayNumberToDate makes of
    // NotSetDate.
    const QDate none = DayNumberToDate(NotSetDate);
    b.put("Birth", none);
    for (const char *column : {"Family1_Birth", "Family2_Birth", "Family3_Birth", "Family4_Birth", "Family5_Birth"})
        b.put(column, none);
}

void PutSplitAddress(RowBuilder &b)
{
    QString prefecture, rest;
    // The prefecture is split off the trimmed ADRS_JIS text; Adrs2 takes ADRS_REST untrimmed.
    SplitPrefecture(b.trimmed("ADRS_JIS"), prefecture, rest);
    b.put("Tdfkn", prefecture);
    b.put("Adrs1", rest);
    b.put("Adrs2", b.text("ADRS_REST"));
}

// Reason letters of a call without a number stay as they are; numbers keep their digits only.
QString CallTel(const QString &stored)
{
    const QString tel = stored.trimmed();
    // A stored "P" or "$…" keeps its whole trimmed text, while " 012-345 " becomes "012345"; an
    // empty value takes the digit path.
    if (!tel.isEmpty() && QStringLiteral("$COPS").contains(tel[0]))
        return tel;
    return FilterChars(tel, FILTER_DIGITS);
}

} // namespace

// Groups A to C share one layout with small differences: A joins Adrs2 and Adrs3 trimmed, trims
// the names and adds AddDate from AddDateTime. C's Note is Memo3 alone, while A and B append Note
// after a CRLF. Columns a group does not put are left out of its insert altogether.
ImportRow MapCustomer(VersionGroup group, const ParadoxTable &meibo, LongNameRule rule)
{
    RowBuilder b(meibo);
    switch (group) {
    case VersionGroup::A:
    case VersionGroup::B:
    case VersionGroup::C: {
        const bool a = group == VersionGroup::A;
        b.put("Tel1", b.digits("Tel1"));
        b.put("Tel2", b.digits("Tel2"));
        b.put("Pos", b.text("Pos"));
        b.put("Tdfkn", b.text("Tdfkn"));
        b.put("Adrs1", b.text("Adrs1"));
        b.put("Adrs2", a ? b.trimmed("Adrs2") + b.trimmed("Adrs3") : b.text("Adrs2"));
        b.put("JisCode", b.text("JisCode"));
        b.putInteger("Latitude", "Latitude");
        b.putInteger("Longitude", "Longitude");
        b.put("Customer", CustomerFlag(b.text("PrivCorp")));
        b.put("Rank", b.text("Rank"));
        b.put("CorpKanji", a ? b.trimmed("CorpKanji") : b.text("CorpKanji"));
        b.put("CorpKana", b.text("CorpKana"));
        b.put("NameKanji", WideName(a ? b.trimmed("NameKanji") : b.text("NameKanji")));
        b.put("NameKana", b.text("NameKana"));
        PutNoBirthDates(b);
        b.put("EMail1", b.text("EMail"));
        b.put("Memo1", b.text("Memo1"));
        b.put("Memo2", b.text("Memo2"));
        b.put("Note",
              group == VersionGroup::C ? b.text("Memo3") : b.text("Memo3") + QStringLiteral("\r\n") + b.text("Note"));
        if (a)
            b.put("AddDate", meibo.asDateTime(QStringLiteral("AddDateTime")).date());
        break;
    }
    case VersionGroup::D:
    case VersionGroup::E: {
        // E reads Tel and PostCode and has no Tel2 or EMail column; D and E, like F to H, put no
        // Note.
        const bool d = group == VersionGroup::D;
        b.put("Tel1", b.digits(d ? "Tel1" : "Tel"));
        if (d)
            b.put("Tel2", b.digits("Tel2"));
        b.put("Pos", b.text(d ? "Pos" : "PostCode"));
        b.put("Tdfkn", b.text("Tdfkn"));
        b.put("Adrs1", b.text("Adrs1"));
        b.put("Adrs2", b.text("Adrs2"));
        b.put("JisCode", b.text("JisCode"));
        b.putInteger("Latitude", "Latitude");
        b.putInteger("Longitude", "Longitude");
        b.put("Customer", CustomerFlag(b.text("PrivCorp")));
        b.put("Rank", b.text("Rank"));
        PutNames(b, b.text("PrivCorp"), b.text("NameKanji"), b.text("NameKana"), rule);
        PutNoBirthDates(b);
        if (d)
            b.put("EMail1", b.text("EMail"));
        b.put("Memo1", b.text("Memo1"));
        b.put("Memo2", b.text("Memo2"));
        break;
    }
    // F keeps its address in one field, split by PutSplitAddress; its names go through PutNames as
    // in D and E.
    case VersionGroup::F:
        b.put("Tel1", b.digits("TEL2"));
        b.put("Pos", b.text("POS"));
        PutSplitAddress(b);
        b.put("JisCode", b.text("JISCD"));
        b.putInteger("Latitude", "LAT");
        b.putInteger("Longitude", "LON");
        b.put("Customer", CustomerFlag(b.text("PRIVCORP")));
        b.put("Rank", b.text("RANK"));
        PutNames(b, b.text("PRIVCORP"), b.text("KANJI"), b.text("KANA"), rule);
        PutNoBirthDates(b);
        b.put("Memo1", b.text("MEMO"));
        break;
    // G and H put no Pos, coordinates or personal names: every row becomes a company customer, and
    // only G has a JisCode.
    case VersionGroup::G:
    case VersionGroup::H:
        b.put("Tel1", b.digits("TEL2"));
        PutSplitAddress(b);
        if (group == VersionGroup::G)
            b.put("JisCode", b.text("JISCD"));
        b.put("Customer", QStringLiteral("1"));
        b.put("Rank", b.text("RANK"));
        b.put("CorpKanji", b.text("KANJI"));
        b.put("CorpKana", b.text("KANA"));
        PutNoBirthDates(b);
        b.put("Memo1", b.text("MEMO"));
        break;
    }
    return b.row;
}

std::optional<ImportRow> MapCall(VersionGroup group, const ParadoxTable &recvHis)
{
    RowBuilder b(recvHis);
    // F to H store the date and the time as two text fields; the other groups keep one
    // RecvDateTime field.
    const bool typed = group == VersionGroup::F || group == VersionGroup::G || group == VersionGroup::H;
    QDateTime when;
    if (typed) {
        // Eight digits of date and six of time must make exactly 14. Any other count, or digits
        // that form no real date or time, leave when invalid, and the call is skipped.
        const QString digits = b.digits("DATE") + b.digits("TIME");
        if (digits.size() == 14)
            when = QDateTime::fromString(digits, QStringLiteral("yyyyMMddHHmmss"));
    } else {
        when = recvHis.asDateTime(QStringLiteral("RecvDateTime"));
    }
    if (!when.isValid())
        return std::nullopt;
    // Appended directly because put has no QDateTime overload.
    b.row << qMakePair(QStringLiteral("RecvDateTime"), ImportValue(when));
    // dayOfWeek runs from 1 for Monday to 7 for Sunday; % 7 + 1 turns Sunday into 1, Monday into 2
    // and Saturday into 7.
    b.put("RecvWeek", qint64(when.date().dayOfWeek() % 7 + 1));
    b.put("Tel", CallTel(b.text(typed ? "TEL" : "Tel")));
    // NewRecv is "1" only when the division is exactly "1", through CustomerFlag.
    b.put("NewRecv", CustomerFlag(b.text(typed ? "DIVISION" : "Division")));
    return b.row;
}

QString ImportInsertText(const QString &table, const ImportRow &row)
{
    // RecNo leads, and importTable binds its value. For a row of Tel and Pos into RecvHis this
    // gives " INSERT INTO RecvHis (RecNo, Tel, Pos) VALUES (:RecNo, :Tel, :Pos)".
    QStringList columns{QStringLiteral("RecNo")};
    for (const auto &column : row)
        columns << column.first;
    return QStringLiteral(" INSERT INTO ") + table + QStringLiteral(" (") + columns.join(QStringLiteral(", ")) +
           QStringLiteral(") VALUES (:") + columns.join(QStringLiteral(", :")) + u')';
}

QString DamagedMemoText(int count)
{
    // The count stands between two fixed lines joined by CRLF.
    return QStringLiteral("メモファイルが壊れているため  \r\n") + QString::number(count) +
           QStringLiteral(" 件のメモを空のまま取り込みました  ");
}

TImportOlder::TImportOlder(TDMQVDiner &dm, IJobProgress *progress) : dm(dm), progress(progress) {}

// Both tables are opened once just to count their rows, so the progress bar knows the total before
// any insert. With no row in either table, the import counts keep their earlier values and nothing
// is shown. A table that fails to open on the second pass is skipped without a message.
void TImportOlder::Run(int versionIndex, const QString &sourceFolder, LongNameRule rule)
{
    const VersionGroup group = VersionGroupOf(versionIndex);
    TDMQVTesh module(versionIndex);
    int total = 0;
    if (module.OpenRecvHis(sourceFolder))
        total += module.RecvHis()->recordCount();
    module.CloseRecvHis();
    if (module.OpenMeibo(sourceFolder))
        total += module.Meibo()->recordCount();
    module.CloseMeibo();
    if (total == 0)
        return;
    if (progress)
        progress->start(total);

    if (module.OpenMeibo(sourceFolder)) {
        ParadoxTable &meibo = *module.Meibo();
        CsmImportCount = importTable(meibo, QStringLiteral("CsmMeibo"),
                                     [&] { return std::optional<ImportRow>(MapCustomer(group, meibo, rule)); });
        // The damaged count is read before CloseMeibo, which clears it; the box takes the
        // version's display name as its caption.
        if (meibo.damagedMemoCount() > 0)
            ShowMessageBox(MessageBoxRequest(VersionNames.value(versionIndex),
                                             DamagedMemoText(meibo.damagedMemoCount()), MB_OK | MB_ICONWARNING));
        module.CloseMeibo();
    }
    if (module.OpenRecvHis(sourceFolder)) {
        ParadoxTable &recvHis = *module.RecvHis();
        RecvImportCount = importTable(recvHis, QStringLiteral("RecvHis"), [&] { return MapCall(group, recvHis); });
        module.CloseRecvHis();
    }
}

int TImportOlder::importTable(ParadoxTable &table, const QString &target,
                              const std::function<std::optional<ImportRow>()> &map)
{
    table.first();
    // An empty table returns 0 before any transaction or statement is touched.
    if (table.eof())
        return 0;
    FbTransaction transaction(*dm.Database);
    FbStatement &number = *dm.SQLWork3[0];
    // The procedure named after the target gives the starting key. The first imported row takes
    // MaxRecNo as returned, each later row one more, all inside the transaction the inserts use.
    number.setSql(QStringLiteral("EXECUTE PROCEDURE GetMaxRecNo_") + target);
    number.execute();
    qint64 recNo = number.field(QStringLiteral("MaxRecNo")).asInteger();
    // Any target other than CsmMeibo writes through SQLRecvHis.
    FbStatement &insert = target == QStringLiteral("CsmMeibo") ? *dm.SQLCsmMeibo : *dm.SQLRecvHis;
    int count = 0;
    for (; !table.eof(); table.next()) {
        const std::optional<ImportRow> row = map();
        if (!row)
            continue; // an invalid call takes no key and no step
        // The SQL is set anew for every row because its column list comes from that row;
        // parameters are then bound by name.
        insert.setSql(ImportInsertText(target, *row));
        insert.param(QStringLiteral("RecNo")).setInteger(recNo);
        for (const auto &[column, value] : *row) {
            FbParam &param = insert.param(column);
            // Each variant alternative goes to its typed setter; after the first three only
            // QDateTime is left, so std::get cannot fail.
            if (const auto *text = std::get_if<QString>(&value))
                param.setString(*text);
            else if (const auto *integer = std::get_if<qint64>(&value))
                param.setInteger(*integer);
            else if (const auto *date = std::get_if<QDate>(&value))
                param.setDate(*date);
            else
                param.setDateTime(std::get<QDateTime>(value));
        }
        insert.execute();
        // recNo and count advance only after execute returns; an exception from execute leaves the
        // loop with nothing committed.
        ++recNo;
        ++count;
        if (progress)
            progress->step();
    }
    // A table whose rows were all skipped commits nothing.
    if (count >= 1)
        transaction.commit();
    return count;
}
