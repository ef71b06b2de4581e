// The text export of 100 thousand customers (ten items, header and quotes, postal codes hyphenated,
// telephone numbers as stored) against the raw ISC API running the same fetch statement once per
// RecNo on one prepared handle, formatting the same fields in plain code and writing through one
// buffered file, in alternating rounds. Both files must be byte-identical.
#include "bench/BenchDatabase.h"
#include "bench/BenchSupport.h"
#include "bench/RawIsc.h"
#include "common/app/Peers.h"
#include "common/database/DBInfo.h"
#include "exchange/model/ExportWriter.h"
#include "listprint/model/ListSource.h"
#include "platform/Cp932.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <cstring>

namespace {

// Times two exports of the same customer table against each other and checks their output. A table
// of Customers rows is filled first. TExportWriter, driven by the AllRows list and the Request
// settings, writes one file. RawExport fetches each RecNo on a prepared handle and formats the
// same fields itself. Compare runs both in rounds, and then the reported record count and the two
// files left by the last round are checked before the timing figures are printed.
constexpr int Customers = 100000;

// Items: 電話番号１, 郵便番号, 都道府県, 住所１, 住所２, 会社名, 名前, 名前カナ, 生年月日, 登録日.
const QList<int> Items = {0, 4, 5, 6, 7, 14, 18, 19, 20, 50};
// Both sides write this as the first line. RawExport converts it to Cp932 and ends it with CRLF,
// and Request splits it at commas to name the items, so its ten names must stay in the order of
// Items.
const QString Header =
    QStringLiteral("電話番号１,郵便番号,都道府県,住所１,住所２,会社名,名前,名前カナ,生年月日,登録日");

// Every customer in RecNo order, all of them shown.
class AllRows final : public IRecordList
{
public:
    void SetWindowMode(bool) override {}
    // Index i maps to RecNo i + 1 and IndexOfRecNo inverts it, so index 0 is RecNo 1 and index
    // 99999 is RecNo 100000. Nothing is ever selected, and the selection and view setters do
    // nothing.
    int Count() const override { return Customers; }
    int SelCount() const override { return 0; }
    bool IsSelected(int) const override { return false; }
    void SetSelected(int, bool) override {}
    int RecNoAt(int Index) const override { return Index + 1; }
    int SelectedIndex() const override { return -1; }
    int LastSelectedIndex() const override { return -1; }
    int ViewIndex() const override { return -1; }
    void SetViewIndex(int) override {}
    int IndexOfRecNo(int RecNo) const override { return RecNo - 1; }
    void SelectItem(int, bool, bool, bool) override {}
    void RefreshList(bool, bool, bool, bool) override {}
    QWidget *Window() override { return nullptr; }
};

// Gives each entry of Items its own single-item column. It also builds a 51-entry name list that
// is empty except at those item numbers, where the matching header name goes: item 4 gets the
// second name, the postal code's.
TExportRequest Request()
{
    TExportRequest request;
    request.Source = lsCsmMeibo;
    QStringList names(51);
    const QStringList headerNames = Header.split(u',');
    for (int i = 0; i < Items.size(); ++i) {
        request.Columns << QList<int>{Items[i]};
        names[Items[i]] = headerNames[i];
    }
    request.ItemNames = names;
    request.Options.OutHeader = true;
    request.Options.BindDblQuote = true;
    request.Options.EditHyphen = true;
    // Telephone and money editing are off, so Tel1 goes out as stored; the raw side matches this
    // by treating Tel1 as plain text.
    request.Options.EditTel = false;
    request.Options.EditPos = true;
    request.Options.EditDate = true;
    request.Options.EditMoney = false;
    request.DataSelect = dsAll;
    return request;
}

// Drops every byte of value 0x20 or below from both ends, so a field of only blanks becomes empty.
// Adrs2 is inserted with a trailing blank, which this removes.
QByteArray Trimmed(const QByteArray &bytes)
{
    qsizetype begin = 0, end = bytes.size();
    while (begin < end && static_cast<unsigned char>(bytes[begin]) <= 0x20)
        ++begin;
    while (end > begin && static_cast<unsigned char>(bytes[end - 1]) <= 0x20)
        --end;
    return bytes.mid(begin, end - begin);
}

// The reference: the statement once per RecNo, each field formatted in plain code, one buffered file.
void RawExport(RawIsc &raw, int query, const QString &fileName)
{
    // The order here must match Items and Header because the files are compared byte for byte;
    // kinds picks the formatting for each position.
    const char *columns[] = {"TEL1",      "POS",       "TDFKN",    "ADRS1", "ADRS2",
                             "CORPKANJI", "NAMEKANJI", "NAMEKANA", "BIRTH", "ADDDATE"};
    enum Kind { Plain, Pos, Birth, Date };
    const Kind kinds[] = {Plain, Pos, Plain, Plain, Plain, Plain, Plain, Plain, Birth, Date};
    // Column positions are looked up once by name, so the per-row loop only indexes.
    int index[10];
    for (int i = 0; i < 10; ++i)
        index[i] = raw.columnIndex(query, columns[i]);
    // Binary mode keeps the CRLF line ends exactly as written.
    std::FILE *file = std::fopen(QFile::encodeName(fileName).constData(), "wb");
    const QByteArray header = Cp932::FromUnicode(Header) + "\r\n";
    std::fwrite(header.constData(), 1, static_cast<size_t>(header.size()), file);
    // 14 August 1872, the day a date that was never entered is stored as.
    const ISC_DATE notSet = [] {
        std::tm t{};
        t.tm_year = 1872 - 1900;
        t.tm_mon = 7;
        t.tm_mday = 14;
        ISC_DATE d = 0;
        // Encoded once, outside the loop, so each birthday is compared as a plain ISC_DATE value.
        isc_encode_sql_date(&t, &d);
        return d;
    }();
    // One transaction covers all the fetches; it is rolled back at the end because nothing was
    // written.
    raw.begin();
    for (int recNo = 1; recNo <= Customers; ++recNo) {
        // Binds this RecNo, runs the statement and calls the lambda for each row it yields, so
        // each customer costs one execution of the same prepared handle.
        raw.forEachRow(
            query,
            [&] {
                char line[2048];
                size_t used = 0;
                for (int i = 0; i < 10; ++i) {
                    if (i > 0)
                        line[used++] = ',';
                    // Every field is quoted, so an empty one comes out as two quotes.
                    line[used++] = '"';
                    if (kinds[i] == Birth || kinds[i] == Date) {
                        const ISC_DATE d = raw.dateAt(query, index[i]);
                        // A null date is left empty for both kinds. A birthday equal to notSet is
                        // also left empty, which is the path every tenth customer takes, while the
                        // registration date is written whatever it holds.
                        if (!raw.isNullAt(query, index[i]) && !(kinds[i] == Birth && d == notSet)) {
                            std::tm t{};
                            isc_decode_sql_date(&d, &t);
                            // Written as zero-padded year/month/day, since tm counts years from
                            // 1900 and months from 0.
                            used += static_cast<size_t>(std::snprintf(line + used, sizeof line - used, "%04d/%02d/%02d",
                                                                      t.tm_year + 1900, t.tm_mon + 1, t.tm_mday));
                        }
                    } else {
                        const QByteArray text = Trimmed(raw.textAt(query, index[i]));
                        // Only 5- or 7-digit codes get a hyphen after the third digit: 0000001
                        // becomes 000-0001. The 6-digit codes of every seventh customer, such as
                        // 000007, are copied unchanged.
                        if (kinds[i] == Pos && (text.size() == 5 || text.size() == 7)) {
                            std::memcpy(line + used, text.constData(), 3);
                            line[used + 3] = '-';
                            std::memcpy(line + used + 4, text.constData() + 3, static_cast<size_t>(text.size() - 3));
                            // The hyphen adds one byte, so a 7-digit code takes 8.
                            used += static_cast<size_t>(text.size()) + 1;
                        } else {
                            std::memcpy(line + used, text.constData(), static_cast<size_t>(text.size()));
                            used += static_cast<size_t>(text.size());
                        }
                    }
                    line[used++] = '"';
                }
                line[used++] = '\r';
                line[used++] = '\n';
                // Each finished line, ending in CRLF, is handed to the stream whole.
                std::fwrite(line, 1, used, file);
            },
            {RawIsc::Param{recNo, {}, false}});
    }
    raw.rollback();
    std::fclose(file);
}

QByteArray FileBytes(const QString &fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir root;
    TDMQVDiner dm;
    // A database that cannot be opened ends the run with status 1 before anything is timed.
    if (!OpenBenchDatabase(dm, root))
        return 1;
    // Every tenth customer has no birthday; postal codes of 7 and (every seventh) 6 digits.
    RunBlock(QStringLiteral(
                 "EXECUTE BLOCK AS DECLARE i INTEGER = 0; BEGIN WHILE (i < %1) DO BEGIN i = i + 1; "
                 "INSERT INTO CsmMeibo (RecNo, Tel1, Pos, Tdfkn, Adrs1, Adrs2, CorpKanji, NameKanji, NameKana, Birth, "
                 "AddDate) VALUES (:i, '03' || LPAD(:i, 8, '0'), IIF(MOD(:i, 7) = 0, LPAD(:i, 6, '0'), "
                 "LPAD(MOD(:i, 9999999), 7, '0')), '東京都', '千代田区丸の内', '一丁目' || MOD(:i, 50) || '番 ', "
                 "'株式会社見本商事' || :i, '山田太郎' || :i, 'ﾔﾏﾀﾞﾀﾛｳ', IIF(MOD(:i, 10) = 0, DATE '1872-08-14', "
                 "DATEADD(DAY, MOD(:i, 20000), DATE '1940-01-01')), DATE '2024-06-01'); END END")
                 .arg(Customers));
    // Called once after the bulk insert, before any timing.
    SettleTable(QStringLiteral("CsmMeibo"));

    const QString oursFile = root.filePath(QStringLiteral("ours.csv"));
    const QString rawFile = root.filePath(QStringLiteral("raw.csv"));
    const TExportRequest request = Request();
    const AllRows rows;
    RawIsc raw(QFile::encodeName(dm.Database->databaseName()));
    // Prepared once and reused by every RawExport call; the single ? is bound to the RecNo.
    const int query = raw.prepareQuery("SELECT   * FROM CsmMeibo CSM WHERE CSM.RecNo = ?");

    int written = 0;
    BenchComparison comparison{QStringLiteral("export 100k customers"),
                               [&] {
                                   // Ours starts from ExportStartBytes and the writer appends all
                                   // records to the same array. WriteExportFile then writes it
                                   // out, all inside the timed lambda, so the file write counts in
                                   // ours' time.
                                   QByteArray bytes = ExportStartBytes(oursFile, false);
                                   TExportWriter writer(dm, request);
                                   written = writer.WriteRecords(rows, bytes).Written;
                                   WriteExportFile(oursFile, bytes);
                               },
                               [&] { RawExport(raw, query, rawFile); }, 3, 1};
    const BenchFigures figures = Compare(comparison);
    const QByteArray ours = FileBytes(oursFile);
    // Checked after the timing, on the files the last round left. The writer must report every
    // customer, and both files must be non-empty and identical.
    if (written != Customers || ours.isEmpty() || ours != FileBytes(rawFile)) {
        std::fprintf(stderr, "the files differ (%d records written)\n", written);
        return 1;
    }
    PrintComparisonHeader();
    // Time ours / raw at most 2: a throughput of at least half the raw export's.
    PrintComparison(figures, 2.0);
    // The last ratio is the raw median over ours, i.e. the throughput ratio: 2000 ms raw against
    // 4000 ms ours prints 0.50.
    std::printf("throughput: ours %.0f records/s, raw %.0f records/s, ours/raw %.2f; file %lld bytes\n",
                Customers / (figures.oursMs.median / 1000.0), Customers / (figures.referenceMs.median / 1000.0),
                figures.referenceMs.median / figures.oursMs.median, static_cast<long long>(ours.size()));
    std::printf("load: %s\n", qPrintable(MachineLoad()));
    DMQVDiner = nullptr;
    return 0;
}
