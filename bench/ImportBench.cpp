// The text import of 100 thousand customer lines (name, reading, two telephones, postal code,
// address, company, department, memo; no address completion), input lists included, against raw
// ISC prepared inserts of the same rows in one transaction, in alternating rounds.
#include "bench/BenchDatabase.h"
#include "bench/BenchSupport.h"
#include "bench/RawIsc.h"
#include "common/database/DBInfo.h"
#include "common/text/WideNameText.h"
#include "exchange/model/FileImportRun.h"
#include "platform/Cp932.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>

namespace {

// Times TFileImportRun importing a generated CSV file against raw inserts of the rows that run is
// expected to store. The file and the raw rows are both built from LineText before any timing.
// Ours imports the file and updates the input lists; the raw side inserts rawRows after the
// table's current highest RecNo. Afterwards the count that ours registered is checked.
constexpr int Lines = 100000;

QString LineText(int n)
{
    // Nine fields per line; for n = 7 the telephones are 03-1234-0007 and 090-00000007, and the
    // department and memo end in 7.
    return QStringLiteral(
               "山田太郎%1,ﾔﾏﾀﾞﾀﾛｳ,03-1234-%2,090-%3,100-0005,東京都千代田区丸の内一丁目%1番,株式会社見本商事,"
               "営業部%4,メモ%5")
        .arg(n)
        .arg(n % 10000, 4, 10, QChar(u'0'))
        .arg(n, 8, 10, QChar(u'0'))
        .arg(n % 50)
        .arg(n % 20);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir root;
    TDMQVDiner dm;
    if (!OpenBenchDatabase(dm, root))
        return 1;

    const QString fileName = root.filePath(QStringLiteral("customers.csv"));
    QByteArray bytes;
    std::vector<std::vector<QByteArray>> rawRows;
    for (int n = 1; n <= Lines; ++n) {
        const QString line = LineText(n);
        // The file is Cp932 with CRLF line ends.
        bytes += Cp932::FromUnicode(line) + "\r\n";
        const QStringList f = line.split(u',');
        // What the run stores: digits, the prefecture apart, the name in its wide form.
        const auto digits = [](const QString &s) { return s.toLatin1().replace('-', QByteArray()); };
        // Ten values per row, in the insert's column order after RecNo. The address loses its
        // first three characters, the prefecture, which is stored separately, and 03-1234-0007
        // becomes 0312340007.
        rawRows.push_back({Cp932::FromUnicode(EncodeWideNameText(f[0])), Cp932::FromUnicode(f[1]), digits(f[2]),
                           digits(f[3]), digits(f[4]), Cp932::FromUnicode(QStringLiteral("東京都")),
                           Cp932::FromUnicode(f[5].mid(3)), Cp932::FromUnicode(f[6]), Cp932::FromUnicode(f[7]),
                           Cp932::FromUnicode(f[8])});
    }
    QFile file(fileName);
    // A failed open or a short write ends the run with status 1 before any timing.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return 1;
    file.close();

    TImportRequest request;
    request.FileName = fileName;
    request.FieldCount = 9;
    request.Mapping.reset(52);
    // Mapping rows for the nine file fields, in file order.
    const int rows[] = {20, 21, 1, 2, 5, 6, 16, 18, 49};
    for (int field = 0; field < 9; ++field)
        request.Mapping.setField(rows[field], field, QStringLiteral("x"));
    request.NotAutoSupplement = true;

    RawIsc raw(QFile::encodeName(dm.Database->databaseName()));
    const int maxRecNo = raw.prepareQuery("SELECT COALESCE(MAX(RecNo), 0) FROM CsmMeibo");
    const int insert = raw.prepareQuery(
        " INSERT INTO CsmMeibo (RecNo, NameKanji, NameKana, Tel1, Tel2, Pos, Tdfkn, Adrs1, CorpKanji, Dptmnt, Memo1) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");

    int registered = 0;
    BenchComparison comparison{QStringLiteral("import 100k customer lines"),
                               [&] {
                                   TFileImportRun run(dm, request, nullptr);
                                   const TImportResult result = run.RunImport();
                                   TFileImportRun::UpdateInputLists(dm, result.InputListValues);
                                   registered = result.Registered;
                               },
                               [&] {
                                   // Keys continue from the highest RecNo already in the table, so
                                   // each raw round appends after whatever earlier rounds stored.
                                   qint32 recNo = raw.selectFirstColumn(maxRecNo, {}).at(0);
                                   raw.begin();
                                   for (const auto &row : rawRows) {
                                       // RecNo comes first, then each text as a text parameter:
                                       // eleven values for the eleven placeholders.
                                       std::vector<RawIsc::Param> p{RawIsc::Param{++recNo, {}, false}};
                                       for (const QByteArray &text : row)
                                           p.push_back(RawIsc::Param{0, text, true});
                                       raw.execute(insert, p);
                                   }
                                   // One commit covers every row.
                                   raw.commit();
                               },
                               3, 1};
    const BenchFigures figures = Compare(comparison);
    // Only ours' last round is checked, through the count it reported.
    if (registered != Lines) {
        std::fprintf(stderr, "the import registered %d of %d lines\n", registered, Lines);
        return 1;
    }
    PrintComparisonHeader();
    // Time ours / raw at most 2: a throughput of at least half the raw inserts'.
    PrintComparison(figures, 2.0);
    // ours/raw is the raw median over ours, so 0.50 means half the raw throughput.
    std::printf("throughput: ours %.0f lines/s, raw %.0f rows/s, ours/raw %.2f\n",
                Lines / (figures.oursMs.median / 1000.0), Lines / (figures.referenceMs.median / 1000.0),
                figures.referenceMs.median / figures.oursMs.median);
    std::printf("load: %s\n", qPrintable(MachineLoad()));
    DMQVDiner = nullptr;
    return 0;
}
