/*
 * Checks that the merge source reads customer and sender rows from the test database, which
 * columns each column set fills, and that no transaction stays open after a read or after a failed
 * one. It also checks that a record merger fed by this source fills a postcard's frames. The
 * fixture seeds two customers and two senders before each test, and every test builds its reader
 * over the fixture's connection through source(). The postcard test picks the customer with a fake
 * record list and the sender with the global sender number.
 */
#include "designers/model/MergeSource.h"

#include "common/text/WideNameText.h"
#include "designers/model/DesignDocument.h"
#include "designers/model/FrameMerge.h"
#include "designers/model/SenderTable.h"
#include "drawing/model/AdditionRect.h"
#include "drawing/model/BarRect.h"
#include "drawing/model/NameRect.h"
#include "drawing/model/PosRect.h"
#include "support/DatabaseFixture.h"
#include "support/FakeRecordList.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

class MergeSourceDb : public DatabaseFixture
{
protected:
    // Seeds customer 7 with every merged column and customer 8 with only its number, so NULL
    // columns can be checked. It also seeds sender 4 with every column and sender 2 with only a
    // title, so the list of sender numbers has two entries.
    void SetUp() override
    {
        DatabaseFixture::SetUp();
        // The customer's name is stored in its encoded form, and the read is expected to return it
        // still encoded, so the test decodes it itself. JointPrint is '0' and JointPrint1 to
        // JointPrint5 alternate '1' and '0', giving the expected array 1, 0, 1, 0, 1.
        // Family4_Kanji is NULL so the fourth family name (index 3) reads as empty.
        exec(QStringLiteral(
                 "INSERT INTO CsmMeibo (RecNo, Tel1, Tel2, Tel3, Fax, Pos, Tdfkn, Adrs1, Adrs2, Customer, CorpKanji, "
                 "Dptmnt, Post, NameKanji, Family1_Kanji, Family2_Kanji, Family3_Kanji, Family4_Kanji, "
                 "Family5_Kanji, JointOwner, JointPrint, JointPrint1, JointPrint2, JointPrint3, JointPrint4, "
                 "JointPrint5, EMail1, EMail2, Memo1, Memo2) VALUES (7, '0311112222', '0322223333', '0333334444', "
                 "'0344445555', '1000001', '東京都', '千代田区1', '2-3', '1', '山田商事', '営業部', '部長', '%1', "
                 "'花子', '次郎', '三郎', NULL, '五郎', 3, '0', '1', '0', '1', '0', '1', 'a@example.jp', "
                 "'b@example.jp', 'メモ1', 'メモ2')")
                 .arg(EncodeWideNameText(QStringLiteral("髙橋 太郎"))));
        exec(QStringLiteral("INSERT INTO CsmMeibo (RecNo) VALUES (8)"));
        // Sender 4 marks only its first and fourth additions as printed, which both the
        // sender-frame read and the postcard test rely on.
        exec(QStringLiteral(
            "INSERT INTO Sender (RecNo, Title, Corp, Dptmnt, Post, Name, Tel, Pos, Tdfkn, Adrs1, Adrs2, Head1, Head2, "
            "Head3, Head4, Addition1, Addition2, Addition3, Addition4, AdditionPrint1, AdditionPrint2, "
            "AdditionPrint3, AdditionPrint4) VALUES (4, '本店', '山田食堂', '本部', '店長', '山田 一郎', "
            "'0300000001', '1500001', '東京都', '渋谷区1', '4-5', 'TEL', 'FAX', 'URL', '携帯', '0300000001', "
            "'0300000002', 'http://example.jp/', '09000000001', '1', '0', '0', '1')"));
        exec(QStringLiteral("INSERT INTO Sender (RecNo, Title) VALUES (2, '支店')"));
    }

    TDataModuleMergeSource source() { return TDataModuleMergeSource(*dm); }
};

TEST_F(MergeSourceDb, CustomerRowsByEachStatement)
{
    TDataModuleMergeSource rows = source();
    // Both column sets share the address, name and joint-owner columns. Only the label set also
    // reads telephones, fax, mail and memos; the address set leaves those empty.
    for (const TCustomerColumns columns : {TCustomerColumns::Address, TCustomerColumns::Label}) {
        const bool label = columns == TCustomerColumns::Label;
        const TCustomerMergeRow row = rows.ReadCustomer(7, columns);
        // Each read must leave the connection outside any transaction.
        EXPECT_FALSE(db().inTransaction());
        EXPECT_EQ(row.Pos, QStringLiteral("1000001"));
        EXPECT_EQ(row.Tdfkn + row.Adrs1 + u'|' + row.Adrs2, QStringLiteral("東京都千代田区1|2-3"));
        EXPECT_EQ(row.Customer, 1);
        EXPECT_EQ(row.CorpKanji + row.Dptmnt + row.Post, QStringLiteral("山田商事営業部部長"));
        EXPECT_EQ(DecodeWideNameText(row.NameKanji), QStringLiteral("髙橋 太郎"));
        EXPECT_EQ(row.FamilyKanji[1], QStringLiteral("次郎"));
        EXPECT_TRUE(row.FamilyKanji[3].isEmpty());
        EXPECT_EQ(row.FamilyKanji[4], QStringLiteral("五郎"));
        EXPECT_EQ(row.JointOwner, 3);
        EXPECT_EQ(row.JointPrint, 0);
        EXPECT_EQ(row.JointPrintMember, (std::array<qint32, 5>{1, 0, 1, 0, 1}));
        EXPECT_EQ(row.Tel[2], label ? QStringLiteral("0333334444") : QString());
        EXPECT_EQ(row.Fax, label ? QStringLiteral("0344445555") : QString());
        EXPECT_EQ(row.EMail[1], label ? QStringLiteral("b@example.jp") : QString());
        EXPECT_EQ(row.Memo[0] + row.Memo[1], label ? QStringLiteral("メモ1メモ2") : QString());
    }
    // NULL columns and a number without a row read as empty rows.
    for (const qint32 recNo : {8, 99}) {
        // Row 8 exists with NULL columns and row 99 does not exist. Both come back with empty
        // texts, but JointPrint is 1 for the stored row and 0 for the missing one.
        const TCustomerMergeRow row = rows.ReadCustomer(recNo, TCustomerColumns::Label);
        EXPECT_TRUE(row.Pos.isEmpty() && row.NameKanji.isEmpty() && row.Tel[0].isEmpty()) << recNo;
        EXPECT_EQ(row.JointPrint, recNo == 8 ? 1 : 0) << recNo; // the column's default
    }
    EXPECT_FALSE(db().inTransaction());
}

TEST_F(MergeSourceDb, SenderRowsByEachStatement)
{
    TDataModuleMergeSource rows = source();
    // The numbers come back in no fixed order, so they are sorted before comparing.
    QList<qint32> recNos = rows.ReadSenderRecNos();
    std::sort(recNos.begin(), recNos.end());
    EXPECT_EQ(recNos, QList<qint32>({2, 4}));
    // Each case says which groups a column set fills. Contacts are the heads and addition texts,
    // flags are the four print flags, and tel is the telephone. Every set reads the name and
    // address.
    const struct
    {
        TSenderColumns columns;
        bool contacts;
        bool flags;
        bool tel;
    } cases[] = {
        {TSenderColumns::SenderFrames, true, true, false},
        {TSenderColumns::MainFrames, false, false, false},
        {TSenderColumns::Label, true, false, true},
    };
    for (const auto &c : cases) {
        const TSenderRow row = rows.ReadSender(4, c.columns);
        const int at = int(c.columns);
        EXPECT_FALSE(db().inTransaction()) << at;
        EXPECT_EQ(row.Corp + row.Dptmnt + row.Post + u'|' + row.Name, QStringLiteral("山田食堂本部店長|山田 一郎"))
            << at;
        EXPECT_EQ(row.Pos + row.Tdfkn + row.Adrs1 + row.Adrs2, QStringLiteral("1500001東京都渋谷区14-5")) << at;
        EXPECT_EQ(row.Tel, c.tel ? QStringLiteral("0300000001") : QString()) << at;
        EXPECT_EQ(row.Head[3] + row.Addition[3], c.contacts ? QStringLiteral("携帯09000000001") : QString()) << at;
        EXPECT_EQ(row.Head[2] + row.Addition[2], c.contacts ? QStringLiteral("URLhttp://example.jp/") : QString())
            << at;
        EXPECT_EQ(row.AdditionPrint,
                  c.flags ? (std::array<bool, 4>{true, false, false, true}) : (std::array<bool, 4>{}))
            << at;
    }
}

TEST_F(MergeSourceDb, ErrorsReachTheCallerWithTheTransactionRolledBack)
{
    // Dropping Head4 breaks only the statements that select it. The sender-frame read is one of
    // them, so it throws.
    exec(QStringLiteral("ALTER TABLE Sender DROP Head4"));
    TDataModuleMergeSource rows = source();
    EXPECT_THROW(rows.ReadSender(4, TSenderColumns::SenderFrames), FbError);
    EXPECT_FALSE(db().inTransaction());
    // The other statements still run on the same connection.
    EXPECT_EQ(rows.ReadSender(4, TSenderColumns::MainFrames).Corp, QStringLiteral("山田食堂"));
    EXPECT_EQ(rows.ReadCustomer(7, TCustomerColumns::Address).Pos, QStringLiteral("1000001"));
}

TEST_F(MergeSourceDb, PostcardMergedFromTheDatabase)
{
    TDesignDocument document(DesignerKind::Address);
    document.CreateFrames();
    document.Detail = TLayoutDetail::Defaults(TLayoutDetail::Paper::AddressPlain);
    document.Paper.SetNormalFrameCount(9);
    document.Paper.SetDirection(1);
    document.frames().FindAs<TBarcodeRect>(false, {TFrameRole::Barcode})->setVisible(false);
    FakeRecordList list(RecordListKind::Customers);
    // The list holds records 8 and 7 and selects position 1, so the merge reads customer 7 rather
    // than the empty row 8.
    list.recNos = {8, 7};
    list.selected = {1};
    TDataModuleMergeSource rows = source();
    TRecordMerger merger(document);
    merger.Context.Source = &rows;
    merger.Context.List = &list;
    // The sender comes from this global, not from the record list; 4 is the fully seeded sender.
    CurrentSenderRecNo = 4;

    merger.ReloadRecordData();
    EXPECT_FALSE(db().inTransaction());
    const TFrameSets &frames = document.frames();
    // The stored postcode 1000001 is expected as full-width digits with a hyphen after the third
    // digit.
    EXPECT_EQ(frames.FindAs<TPosRect>(false, {TFrameRole::PostCode})->text(), QStringLiteral("１００-０００１"));
    const auto *name = frames.FindAs<TNameRect>(false, {TFrameRole::Name});
    EXPECT_EQ(name->name(), QStringLiteral("髙橋 太郎"));
    EXPECT_EQ(name->honorific(), QStringLiteral("様"));
    EXPECT_EQ(name->company(), QStringLiteral("山田商事"));
    const auto *sender = frames.FindAs<TNameRect>(false, {TFrameRole::Name, true});
    EXPECT_EQ(sender->name(), QStringLiteral("山田 一郎"));
    // Because only the first and fourth additions are printed, the sender's addition slot 1 is
    // expected to carry the fourth head and to be visible.
    const auto *contact = frames.FindAs<TAdditionRect>(false, {TFrameRole::Addition, true, 1});
    EXPECT_EQ(contact->itemKind(), 26);
    EXPECT_TRUE(contact->visible());
    EXPECT_EQ(contact->head(), QStringLiteral("携帯"));
}

} // namespace
