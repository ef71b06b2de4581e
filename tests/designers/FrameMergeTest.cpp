/*
 * Drives the record merger that fills a design document's frames from customer and sender rows.
 * FakeMergeSource supplies the rows, and a fake record list supplies the listed and selected
 * customers. The fixture opens a sample document and points the merger's context at the fake
 * source, the list, a fixed date and an undo list. Each test then calls LoadCustomerData,
 * LoadSenderData, RefreshRecordData or ReloadRecordData. It checks the frame contents, the calls
 * recorded on the source, the merger's SenderRecNo and the global CurrentSenderRecNo. Open must
 * run before any frame helper, since they read the document it creates.
 */
#include "designers/model/FrameMerge.h"

#include "DocumentSamples.h"
#include "FakeMergeSource.h"
#include "designers/model/SenderTable.h"
#include "drawing/model/AdditionRect.h"
#include "drawing/model/AddressRect.h"
#include "drawing/model/BarRect.h"
#include "drawing/model/CorpRect.h"
#include "drawing/model/NameRect.h"
#include "drawing/model/PosRect.h"
#include "drawing/model/UndoList.h"
#include "support/FakeRecordList.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Record 10: a private customer with one joint-print family member and only the first phone and
// memo filled. The first test expects its address digits turned full width, e.g. 1-1 into １－１.
TCustomerMergeRow JointFamily()
{
    TCustomerMergeRow row;
    row.Pos = QStringLiteral("1000001");
    row.Tdfkn = QStringLiteral("東京都");
    row.Adrs1 = QStringLiteral("千代田区千代田1-1");
    row.Adrs2 = QStringLiteral("2-3号");
    row.NameKanji = QStringLiteral("山田 太郎");
    row.FamilyKanji[0] = QStringLiteral("花子");
    row.JointPrint = 1;
    row.JointPrintMember = {1, 0, 0, 0, 0};
    row.Tel = {QStringLiteral("0312345678"), QString(), QString()};
    row.Memo = {QStringLiteral("辛口"), QString()};
    return row;
}

// Record 20: a company row with only a department. Its digits are turned full width in the address
// line, like record 10's.
TCustomerMergeRow DepartmentOnly()
{
    TCustomerMergeRow row;
    row.Customer = 1;
    row.Dptmnt = QStringLiteral("営業部");
    row.Pos = QStringLiteral("5300001");
    row.Tdfkn = QStringLiteral("大阪府");
    row.Adrs1 = QStringLiteral("大阪市北区梅田1");
    return row;
}

// Sender rows differ only in name. Head and Addition hold four header/value pairs that the contact
// lines take by position.
TSenderRow Shop(const char *name)
{
    TSenderRow row;
    row.Name = QString::fromUtf8(name);
    row.Corp = QStringLiteral("山田食堂");
    row.Pos = QStringLiteral("1500001");
    row.Tdfkn = QStringLiteral("東京都");
    row.Adrs1 = QStringLiteral("渋谷区神宮前1");
    row.Tel = QStringLiteral("0300000001");
    row.Head = {QStringLiteral("営業時間"), QStringLiteral("定休日"), QStringLiteral("URL"), QStringLiteral("メモ")};
    row.Addition = {QStringLiteral("11-22"), QStringLiteral("月曜"), QStringLiteral("http://example.jp/"),
                    QStringLiteral("予約制")};
    return row;
}

class FrameMergeTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // CurrentSenderRecNo is global. It is saved here and restored in TearDown so that one
        // test's choice cannot leak into another.
        savedSender = CurrentSenderRecNo;
        CurrentSenderRecNo = 0;
        list.recNos = {10, 20};
        list.selected = {0};
        source.customers.insert(10, JointFamily());
        source.customers.insert(20, DepartmentOnly());
        source.senders.insert(3, Shop("山田 一郎"));
        // QMap keys are sorted, so ReadSenderRecNos yields 3 then 5, and 3 is the fallback sender
        // throughout.
        source.senders.insert(5, Shop("支店"));
    }
    void TearDown() override { CurrentSenderRecNo = savedSender; }

    // An open document of the kind with its recipient frames placed; the paper writes horizontally.
    void Open(DesignerKind kind, bool split = false, int normalFrames = 9)
    {
        // Replaces any earlier document and merger, so a test may call Open again partway through;
        // the fake source, list and undo list persist across calls.
        document = SampleDocument(kind, split);
        document->Paper.SetNormalFrameCount(normalFrames);
        document->Paper.SetDirection(1);
        document->WritingDirection = true;
        document->DocumentOpen = true;
        // The barcode library is no part of these tests.
        for (const bool set : {false, true})
            if (auto *barcode = document->frames().FindAs<TBarcodeRect>(set, {TFrameRole::Barcode}))
                barcode->setVisible(false);
        merger = std::make_unique<TRecordMerger>(*document);
        merger->Context.Source = &source;
        merger->Context.List = &list;
        // A fixed date, so a date item on a label line yields 20261224.
        merger->Context.Today = [] { return QDate(2026, 12, 24); };
        merger->Context.UndoList = &undo;
    }

    template <class T>
    T *Frame(TFrameRole role, bool sender = false, int line = 0) const
    {
        // Searches the set that is current, which differs between a normal and a split document.
        return document->frames().FindAs<T>(document->frames().currentIsSplit(), {role, sender, line});
    }
    TNameRect *Name(bool sender = false) const { return Frame<TNameRect>(TFrameRole::Name, sender); }
    TPosRect *PostCode(bool sender = false) const { return Frame<TPosRect>(TFrameRole::PostCode, sender); }
    TAdditionRect *Line(int line, bool sender = false) const
    {
        return Frame<TAdditionRect>(TFrameRole::Addition, sender, line);
    }

    qint32 savedSender = 0;
    FakeMergeSource source;
    FakeRecordList list{RecordListKind::Customers};
    TUndoList undo;
    std::unique_ptr<TDesignDocument> document;
    std::unique_ptr<TRecordMerger> merger;
};

// LoadCustomerData(-1) merges the selected row (index 0, record 10) with address columns and
// resets SenderRecNo to 0. The post code is expected with full-width digits and a dash after the
// third digit.
TEST_F(FrameMergeTest, CustomerFillsTheRecipientFramesAndResetsTheSender)
{
    Open(DesignerKind::Address);
    merger->SenderRecNo = 5;
    merger->LoadCustomerData(-1);
    EXPECT_EQ(source.calls, QStringList({QStringLiteral("customer 10 address")}));
    EXPECT_EQ(PostCode()->text(), QStringLiteral("１００-０００１")); // the new postcard's mark 2
    auto *address = Frame<TAddressRect>(TFrameRole::Address);
    EXPECT_EQ(address->GetLine(0), QStringLiteral("東京都千代田区千代田１－１"));
    EXPECT_EQ(address->GetLine(1), QStringLiteral("２－３号"));
    EXPECT_EQ(Name()->customerKind(), 1);
    EXPECT_EQ(Name()->name(), QStringLiteral("山田 太郎"));
    EXPECT_EQ(Name()->honorific(), QStringLiteral("様"));
    ASSERT_EQ(Name()->JointNameCount(), 1);
    EXPECT_EQ(Name()->GetJointName(0).trimmed(), QStringLiteral("花子"));
    EXPECT_EQ(merger->SenderRecNo, 0);

    // A number whose row has gone merges as an empty row: the frames stay cleared.
    merger->LoadCustomerData(99);
    EXPECT_TRUE(PostCode()->text().isEmpty());
    EXPECT_TRUE(Name()->name().isEmpty());
    EXPECT_EQ(Name()->JointNameCount(), 0);
    EXPECT_TRUE(address->GetLine(0).isEmpty());
}

// Each case ends with the frames cleared, nothing read, and SenderRecNo still 4. The cases are
// print target 2 or 3, an empty list, -1 with no selection, and a negative number other than -1.
TEST_F(FrameMergeTest, CustomerMergeStopsWithFramesCleared)
{
    const struct
    {
        const char *name;
        quint8 printTarget;
        QList<int> rows;
        QList<int> selected;
        qint32 recNo;
    } cases[] = {
        {"sender only", 2, {10}, {0}, -1},    {"print target 3 as 2", 3, {10}, {0}, 10}, {"empty list", 0, {}, {}, 10},
        {"no row selected", 0, {10}, {}, -1}, {"negative number", 0, {10}, {0}, -5},
    };
    for (const auto &c : cases) {
        Open(DesignerKind::Address);
        list.recNos = {10};
        list.selected = {0};
        // Merged first so that the clearing afterwards is visible.
        merger->LoadCustomerData(10);
        ASSERT_FALSE(Name()->name().isEmpty());
        source.calls.clear();
        document->PrintTarget = c.printTarget;
        list.recNos = c.rows;
        list.selected = c.selected;
        // Nonzero beforehand, so a reset to 0 would show up.
        merger->SenderRecNo = 4;
        merger->LoadCustomerData(c.recNo);
        EXPECT_TRUE(source.calls.isEmpty()) << c.name;
        EXPECT_TRUE(Name()->name().isEmpty()) << c.name;
        EXPECT_TRUE(PostCode()->text().isEmpty()) << c.name;
        EXPECT_EQ(merger->SenderRecNo, 4) << c.name;
    }
}

// In the normal set, the department becomes the name with 御中 and nameIsCompany set. In the split
// set, the department frame takes the text and the honorific, and the name frame has none.
TEST_F(FrameMergeTest, CompanyWithOnlyADepartmentInBothSets)
{
    Open(DesignerKind::Address);
    merger->LoadCustomerData(20);
    EXPECT_EQ(Name()->customerKind(), 2);
    EXPECT_EQ(Name()->name(), QStringLiteral("営業部"));
    EXPECT_EQ(Name()->honorific(), QStringLiteral("御中"));
    EXPECT_TRUE(Name()->nameIsCompany());
    EXPECT_TRUE(Name()->GetSubLine(0).isEmpty());

    Open(DesignerKind::Address, true);
    auto *department = Frame<TCorpRect>(TFrameRole::Department);
    merger->LoadCustomerData(20);
    EXPECT_EQ(department->text(), QStringLiteral("営業部"));
    EXPECT_EQ(department->honorific(), QStringLiteral("御中"));
    EXPECT_TRUE(Name()->honorific().isEmpty());
    EXPECT_TRUE(Frame<TAddressRect>(TFrameRole::Address, false, 2)->GetLine(0).isEmpty());
    EXPECT_EQ(Frame<TAddressRect>(TFrameRole::Address, false, 0)->GetLine(0), QStringLiteral("大阪府大阪市北区梅田１"));

    // Hidden, the department frame passes the honorific to the company line, which has no text.
    department->setVisible(false);
    merger->LoadCustomerData(20);
    EXPECT_TRUE(department->honorific().isEmpty());
    EXPECT_TRUE(Frame<TCorpRect>(TFrameRole::Company)->honorific().isEmpty());
}

// With print target 0 and SenderRecNo 0, CurrentSenderRecNo picks the sender if it is listed;
// otherwise the first key (3) is read and stored. A nonzero SenderRecNo is read directly and
// leaves CurrentSenderRecNo alone. Print target 2 with SenderRecNo 0 reads the first key without
// consulting CurrentSenderRecNo. An empty customer list reads nothing at print target 0.
TEST_F(FrameMergeTest, SenderChoiceFallsBackToListedRows)
{
    const struct
    {
        const char *name;
        quint8 printTarget;
        QList<int> rows;
        qint32 senderRecNo;
        qint32 current;
        qint32 read; // 0: nothing read
        qint32 currentAfter;
    } cases[] = {
        {"default sender not listed becomes the first", 0, {10}, 0, 9, 3, 3},
        {"default sender listed", 0, {10}, 0, 5, 5, 5},
        {"chosen sender listed", 1, {10}, 5, 3, 5, 3},
        {"empty customer list shows no sender", 0, {}, 5, 5, 0, 5},
        {"empty customer list with sender only", 2, {}, 0, 5, 3, 5},
        {"sender only keeps a listed choice", 2, {}, 5, 3, 5, 3},
    };
    for (const auto &c : cases) {
        Open(DesignerKind::Address);
        document->PrintTarget = c.printTarget;
        list.recNos = c.rows;
        merger->SenderRecNo = c.senderRecNo;
        CurrentSenderRecNo = c.current;
        source.calls.clear();
        merger->LoadSenderData();
        // LoadSenderData passes column value 0, printed by the fake as an int.
        const QString read = c.read ? QStringLiteral("sender %1 0").arg(c.read) : QString();
        // The first recorded call is the "senders" listing, so only a longer log can hold a read,
        // and the read is its last entry.
        EXPECT_EQ(source.calls.size() > 1 ? source.calls.last() : QString(), read) << c.name;
        EXPECT_EQ(CurrentSenderRecNo, c.currentAfter) << c.name;
        // The sender name is empty exactly when no sender was read.
        EXPECT_EQ(Name(true)->name().isEmpty(), c.read == 0) << c.name;
    }
}

// AdditionPrint marks positions 1 and 3, so the two sender contact frames take the second and
// fourth pairs. They are appended to ZOrder after the existing objects, and the undo list is
// emptied. With no sender name, the company becomes the name, with kind 2 and no honorific.
TEST_F(FrameMergeTest, SenderFramesTakeTheCompanyAndTheMarkedContacts)
{
    Open(DesignerKind::Address);
    source.senders[3].AdditionPrint = {false, true, false, true};
    source.senders[3].Name.clear();
    auto *word = new TWordRect; // the document owns it below
    // The document's unique_ptr takes ownership of the word rectangle.
    document->Words.emplace_back(word);
    document->ZOrder.prepend(word);
    document->Selection = {0, 2};
    document->PrimaryIndex = 1;
    // The count before merging; the contact frames are expected at this index and the next.
    const qsizetype placed = document->ZOrder.size();
    // An entry is pushed so that an emptied undo list shows a change of placement.
    undo.Push(std::make_unique<TUndoDatas>(quint8(0)));
    CurrentSenderRecNo = 3;

    merger->LoadSenderData();
    EXPECT_EQ(PostCode(true)->text(), QStringLiteral("〒１５０-０００１"));
    EXPECT_EQ(Name(true)->name(), QStringLiteral("山田食堂"));
    EXPECT_TRUE(Name(true)->honorific().isEmpty());
    EXPECT_EQ(Name(true)->customerKind(), 2);
    EXPECT_EQ(Line(0, true)->itemKind(), 24);
    EXPECT_EQ(Line(1, true)->itemKind(), 26);
    EXPECT_TRUE(Line(0, true)->visible());
    EXPECT_TRUE(Line(1, true)->visible());
    EXPECT_EQ(Line(0, true)->head(), QStringLiteral("定休日"));
    EXPECT_EQ(Line(1, true)->value(), QStringLiteral("予約制"));
    ASSERT_EQ(document->ZOrder.size(), placed + 2);
    EXPECT_EQ(document->ZOrder.at(placed), Line(0, true));
    EXPECT_EQ(document->ZOrder.at(placed + 1), Line(1, true));
    EXPECT_EQ(undo.Count(), 0);

    // Both contacts selected, the second primary: without marks both go, and the selection with them.
    document->Selection = {0, qint32(placed), qint32(placed + 1)};
    document->PrimaryIndex = 2;
    undo.Push(std::make_unique<TUndoDatas>(quint8(0)));
    source.senders[3].AdditionPrint = {};
    merger->LoadSenderData();
    EXPECT_FALSE(Line(0, true)->visible());
    EXPECT_FALSE(Line(1, true)->visible());
    EXPECT_EQ(document->ZOrder.size(), placed);
    // The removed frames' indices leave the selection, and PrimaryIndex falls back to 0.
    EXPECT_EQ(document->Selection, QList<qint32>({0}));
    EXPECT_EQ(document->PrimaryIndex, 0);
    EXPECT_EQ(undo.Count(), 0);

    // Unchanged placement keeps the history.
    undo.Push(std::make_unique<TUndoDatas>(quint8(0)));
    merger->LoadSenderData();
    EXPECT_EQ(undo.Count(), 1);
}

TEST_F(FrameMergeTest, SplitSenderContactsKeepTheirFixedCodes)
{
    Open(DesignerKind::Address, true);
    document->Paper.SetDirection(0); // vertical writing
    CurrentSenderRecNo = 3;
    merger->LoadSenderData();
    EXPECT_EQ(Line(0, true)->head(), QStringLiteral("営業時間"));
    EXPECT_EQ(Line(0, true)->value(), QStringLiteral("１１ー２２"));
    EXPECT_EQ(Line(2, true)->value(), QStringLiteral("http://example.jp/"));
    EXPECT_EQ(Frame<TCorpRect>(TFrameRole::Company, true)->text(), QStringLiteral("山田食堂"));
    EXPECT_EQ(Name(true)->name(), QStringLiteral("山田 一郎"));
    EXPECT_TRUE(document->ZIndexOf(Line(0, true)) < 0); // the split set's lines are placed by the document
}

// RefreshRecordData returns whether it merged, and it reads the source only when it does. That
// happens for an address layout with 9 normal frames and print target 0 or 1, or a label layout
// with data source 1. It does not happen with 4 normal frames, print target 2 or data source 2.
TEST_F(FrameMergeTest, RefreshFollowsTheListOnlyWhereItShowsCustomers)
{
    const struct
    {
        const char *name;
        DesignerKind kind;
        int normalFrames;
        quint8 printTarget;
        quint8 dataSource;
        bool refreshes;
    } cases[] = {
        {"postcard", DesignerKind::Address, 9, 0, 1, true},
        {"recipient only", DesignerKind::Address, 9, 1, 1, true},
        {"four normal frames", DesignerKind::Address, 4, 0, 1, false},
        {"sender only", DesignerKind::Address, 9, 2, 1, false},
        {"label of customers", DesignerKind::Label, 8, 0, 1, true},
        {"label of senders", DesignerKind::Label, 8, 0, 2, false},
    };
    for (const auto &c : cases) {
        Open(c.kind, false, c.normalFrames);
        document->PrintTarget = c.printTarget;
        document->DataSource = c.dataSource;
        source.calls.clear();
        EXPECT_EQ(merger->RefreshRecordData(), c.refreshes) << c.name;
        EXPECT_EQ(!source.calls.isEmpty(), c.refreshes) << c.name;
    }
}

// With four normal frames, the sender fills the recipient frames and the sender frames stay empty.
// SenderRecNo 7 is not listed once 3 is removed, so the first remaining key, 5, is read with
// column value 1 and stored. The name gets 行 as its honorific.
TEST_F(FrameMergeTest, FourNormalFramesShowTheSenderAsAddressee)
{
    Open(DesignerKind::Address, false, 4);
    source.senders.remove(3);
    merger->SenderRecNo = 7;
    merger->ReloadRecordData();
    EXPECT_EQ(source.calls, QStringList({QStringLiteral("senders"), QStringLiteral("sender 5 1")}));
    EXPECT_EQ(merger->SenderRecNo, 5);
    EXPECT_EQ(PostCode()->text(), QStringLiteral("１５０-０００１"));
    EXPECT_EQ(Name()->name(), QStringLiteral(" 支店")); // the setter's separator for a named sender
    EXPECT_EQ(Name()->honorific(), QStringLiteral("行"));
    EXPECT_TRUE(Name(true)->name().isEmpty());
}

// The customer is merged before the sender, so a failing sender read leaves the recipient frames
// filled. The sender frames are cleared, and the FbError propagates out of ReloadRecordData.
TEST_F(FrameMergeTest, SenderReadErrorKeepsTheCustomerAndReachesTheCaller)
{
    Open(DesignerKind::Address);
    // Loaded once, so that the clearing after the failure is visible.
    merger->LoadSenderData();
    ASSERT_FALSE(Name(true)->name().isEmpty());
    source.failSenderRead = true;
    EXPECT_THROW(merger->ReloadRecordData(), FbError);
    EXPECT_EQ(Name()->name(), QStringLiteral("山田 太郎"));
    EXPECT_TRUE(Name(true)->name().isEmpty());
    EXPECT_TRUE(PostCode(true)->text().isEmpty());
}

// Item kinds 4 and 15 take the fixed date and the first memo, and kind 0 keeps the value typed
// into the line. With data source 2 the lines follow sender 3, where kind 23 takes the first
// head/value pair. On cards, the sender name gets no honorific even when the layout detail sets
// one.
TEST_F(FrameMergeTest, LabelLinesTakeTheirItemsFromCustomerOrSender)
{
    Open(DesignerKind::Label);
    const quint8 codes[] = {1, 4, 15, 0};
    for (int i = 0; i < 4; ++i)
        Line(i)->SetItemKind(codes[i]);
    Line(3)->SetValue(QStringLiteral("いつもありがとう"));
    // -1 merges the selected record 10 with label columns.
    merger->LoadCustomerData(-1);
    EXPECT_EQ(source.calls, QStringList({QStringLiteral("customer 10 label")}));
    EXPECT_EQ(Line(0)->value(), QStringLiteral("8765432130"));
    EXPECT_EQ(Line(1)->value(), QStringLiteral("20261224"));
    EXPECT_EQ(Line(2)->value(), QStringLiteral("辛口"));
    EXPECT_EQ(Line(3)->value(), QStringLiteral("いつもありがとう"));

    // CurrentSenderRecNo is 0 here, so ReloadRecordData falls back to the first listed sender, 3.
    document->DataSource = 2;
    Line(2)->SetItemKind(23);
    merger->ReloadRecordData();
    EXPECT_EQ(merger->SenderRecNo, 3);
    EXPECT_EQ(Line(0)->value(), QStringLiteral("1000000030"));
    EXPECT_EQ(Line(2)->head(), QStringLiteral("営業時間"));
    EXPECT_EQ(Line(2)->value(), QStringLiteral("１１－２２"));
    EXPECT_EQ(Line(3)->value(), QStringLiteral("いつもありがとう"));
    EXPECT_EQ(Name()->name(), QStringLiteral("山田 一郎"));
    EXPECT_EQ(Name()->honorific(), QStringLiteral("行"));

    // Business cards: the sender without honorific.
    Open(DesignerKind::Card);
    document->Paper.SetKind(PaperCardSheet);
    document->Detail.SetStringAt(TLayoutDetail::SenderHonorificAt, QStringLiteral("行"));
    document->DataSource = 2;
    merger->ReloadRecordData();
    EXPECT_EQ(Name()->name(), QStringLiteral("山田 一郎"));
    EXPECT_TRUE(Name()->honorific().isEmpty());
}

} // namespace
