// The record merge of the address designer (customer, then sender, into the split set's frames) for
// 1,000 customers one after another, against the raw ISC API fetching the same columns for the same
// record numbers with one prepared statement. Persons with joint names and companies, full
// addresses; the barcode frame hidden, and shown in a round of its own.
#include "bench/BenchDatabase.h"
#include "bench/BenchSupport.h"
#include "bench/RawIsc.h"
#include "common/app/Folders.h"
#include "common/app/Peers.h"
#include "common/database/DBInfo.h"
#include "designers/model/DesignDocument.h"
#include "designers/model/FrameMerge.h"
#include "designers/model/MergeSource.h"
#include "drawing/model/BarRect.h"
#include "drawing/model/NameRect.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace {

// Sizes the fill, the list's rows, the raw keys and the check on the raw fetch's result alike.
constexpr int Customers = 1000;

// The customer list of the merge: its rows, the current one chosen by the benchmark.
class BenchList final : public IRecordList
{
public:
    void SetWindowMode(bool) override {}
    // The count is fixed, not read from the database; it matches the rows fill inserts.
    int Count() const override { return Customers; }
    int SelCount() const override { return 1; }
    // Exactly one row is selected, the one Selected names; SetSelected changes nothing.
    bool IsSelected(int Index) const override { return Index == Selected; }
    void SetSelected(int, bool) override {}
    // Maps index i to record number i + 1, matching fill's record numbers 1 to Customers: index 0
    // gives 1, index 999 gives 1000, index 1000 gives -1.
    int RecNoAt(int Index) const override { return Index >= 0 && Index < Customers ? Index + 1 : -1; }
    int SelectedIndex() const override { return Selected; }
    int LastSelectedIndex() const override { return Selected; }
    int ViewIndex() const override { return Selected; }
    void SetViewIndex(int) override {}
    // The inverse of RecNoAt, with no range check.
    int IndexOfRecNo(int RecNo) const override { return RecNo - 1; }
    // Only moves Selected; the flags are ignored.
    void SelectItem(int Index, bool, bool, bool) override { Selected = Index; }
    void RefreshList(bool, bool, bool, bool) override {}
    QWidget *Window() override { return nullptr; }

    // Set by run before each customer's merge.
    int Selected = 0;
};

// Every third customer a company with department and post, the others persons with two family
// members printed jointly.
void fill()
{
    // Companies are the rows where MOD(r, 3) = 0: 333 of the 1,000 (3, 6, …, 999).
    RunBlock(
        QStringLiteral(
            "EXECUTE BLOCK AS DECLARE r INTEGER = 0; BEGIN WHILE (r < %1) DO BEGIN r = r + 1; "
            "INSERT INTO CsmMeibo (RecNo, Tel1, Pos, Tdfkn, Adrs1, Adrs2, Customer, CorpKanji, Dptmnt, Post, "
            "NameKanji, Family1_Kanji, Family2_Kanji, JointOwner, JointPrint, JointPrint1, JointPrint2) VALUES (:r, "
            "'03' || LPAD(:r, 8, '0'), '1000001', '東京都', '千代田区千代田' || MOD(:r, 9) || '-' || MOD(:r, "
            "7), "
            "'丸の内ビル' || :r || '号室', IIF(MOD(:r, 3) = 0, '1', '0'), IIF(MOD(:r, 3) = 0, '株式会社山田商事', "
            "NULL), "
            "IIF(MOD(:r, 3) = 0, '第2営業部', NULL), IIF(MOD(:r, 3) = 0, '部長', NULL), '山田 太郎' || :r, '花子', "
            "'佐藤 次郎', 0, '1', '1', '1'); END END")
            .arg(Customers));
    // A single sender row, record number 1, which every sender merge reads.
    RunBlock(QStringLiteral(
        "INSERT INTO Sender (RecNo, Title, Corp, Name, Pos, Tdfkn, Adrs1, Adrs2, Head1, Head2, Addition1, "
        "Addition2, AdditionPrint1, AdditionPrint2) VALUES (1, '本店', '山田食堂', '山田 一郎', '1500001', "
        "'東京都', '渋谷区神宮前1-2-3', '山田ビル1階', '営業時間', 'URL', '11-22', 'http://example.jp/', '1', '1')"));
    SettleTable(QStringLiteral("CsmMeibo"));
}

bool failed = false;

// Only the first failure is printed; main returns 1 if any check failed.
void fail(const char *what)
{
    if (!failed)
        std::printf("FAILED: %s\n", what);
    failed = true;
}

struct Ours
{
    // Members are built in declaration order, so document and rows exist before merger is built
    // from document.
    Ours() : document(DesignerKind::Address), rows(*DMQVDiner), merger(document)
    {
        document.CreateFrames();
        document.Detail = TLayoutDetail::Defaults(TLayoutDetail::Paper::AddressPlain);
        document.Paper.SetNormalFrameCount(9);
        document.Paper.SetDirection(0);
        document.DocumentOpen = true;
        document.frames().SetCurrent(true);
        document.SplitLayout = true;
        barcode = document.frames().FindAs<TBarcodeRect>(true, {TFrameRole::Barcode});
        // The context points at this object's own members rows and list.
        merger.Context.Source = &rows;
        merger.Context.List = &list;
        merger.Context.ProgramFolder = ProgramFolder;
        merger.Context.SettingsFolder = SettingsFolder;
    }

    // Every customer, and with sender the sender after each.
    void run(bool withBarcode, bool withSender = true)
    {
        barcode->setVisible(withBarcode);
        const auto *name = document.frames().FindAs<TNameRect>(true, {TFrameRole::Name});
        // The lookup with true added to the role is the one whose name is checked as the sender's.
        const auto *sender = document.frames().FindAs<TNameRect>(true, {TFrameRole::Name, true});
        for (int i = 0; i < Customers; ++i) {
            list.Selected = i;
            // The merge reads the customer of list.Selected, set on the line before.
            merger.LoadCustomerData(-1);
            if (withSender)
                merger.LoadSenderData();
            // The sender's name is checked only in rounds that load the sender.
            if (name->name().isEmpty() || (withSender && sender->name().isEmpty()))
                fail("a merge left its name frame empty");
        }
        // Checked once after the loop; the picture left by the last customer's merge must not be
        // null.
        if (withBarcode && barcode->picture().isNull())
            fail("no barcode was made");
    }

    TDesignDocument document;
    TDataModuleMergeSource rows;
    BenchList list;
    TRecordMerger merger;
    TBarcodeRect *barcode = nullptr;
};

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir root;
    TDMQVDiner dm;
    if (!OpenBenchDatabase(dm, root))
        return 1;
    std::printf("filling %d customers ...\n", Customers);
    std::fflush(stdout);
    fill();

    RawIsc raw(QFile::encodeName(dm.Database->databaseName()));
    // One prepared statement for the raw side, run once per key with the same columns the merge
    // reads.
    const int query = raw.prepareQuery(
        "SELECT Pos, Tdfkn, Adrs1, Adrs2, Customer, CorpKanji, Dptmnt, Post, NameKanji, Family1_Kanji, "
        "Family2_Kanji, Family3_Kanji, Family4_Kanji, Family5_Kanji, JointOwner, JointPrint, JointPrint1, "
        "JointPrint2, JointPrint3, JointPrint4, JointPrint5 FROM CsmMeibo WHERE RecNo = ?");
    std::vector<qint32> keys;
    // Keys 1 to Customers, the same record numbers BenchList::RecNoAt gives the merge.
    for (int r = 1; r <= Customers; ++r)
        keys.push_back(r);
    const auto fetchRaw = [&] {
        // A result other than Customers counts as a failure.
        if (raw.fetchEach(query, keys) != Customers)
            fail("the raw fetch missed rows");
    };

    Ours ours;
    PrintComparisonHeader();
    BenchComparison merge{QStringLiteral("merge of 1,000 customers and the sender, split set"),
                          [&] { ours.run(false); }, fetchRaw};
    merge.rounds = 9;
    merge.batch = 1;
    PrintComparison(Compare(merge), 2.0);
    // Where the time goes: the customer's own merge (one read, as the raw side) without the sender's
    // two reads.
    BenchComparison customerOnly{QStringLiteral("the customer merge alone"), [&] { ours.run(false, false); }, fetchRaw};
    customerOnly.rounds = 9;
    customerOnly.batch = 1;
    // Measured against the same raw fetch of every customer, though no sender is read on this
    // side.
    PrintComparison(Compare(customerOnly), 0);
    BenchComparison withBarcode{QStringLiteral("the same with the customer barcode shown"), [&] { ours.run(true); },
                                fetchRaw};
    withBarcode.rounds = 5;
    withBarcode.batch = 1;
    PrintComparison(Compare(withBarcode), 0);
    std::printf("machine load: %s\n", qPrintable(MachineLoad()));
    DMQVDiner = nullptr;
    // A nonzero exit code when any merge or raw fetch failed its check.
    return failed ? 1 : 0;
}
