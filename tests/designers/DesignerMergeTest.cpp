// The designers show the customer list's current record and the sender in their data frames.
#include "DesignerWindowFixture.h"

#include "common/app/ProgramEvents.h"
#include "common/database/DBInfo.h"
#include "common/database/FbTransaction.h"
#include "common/text/WideNameText.h"
#include "designers/model/SenderTable.h"
#include "drawing/model/NameRect.h"
#include "registry/MeiboLst.h"

#include <QAction>
#include <QMap>

namespace {

class DesignerMergeTest : public DesignerWindowTest
{
protected:
    void SetUp() override
    {
        DesignerWindowTest::SetUp();
        run(QStringLiteral("INSERT INTO CsmMeibo (RecNo, Tel1, Pos, Tdfkn, Adrs1, NameKanji, Family1_Kanji, "
                           "JointPrint, JointPrint1) VALUES (1, '0311112222', '1000001', '東京都', '千代田区1', "
                           "'山田 太郎', '花子', '1', '1')"));
        run(QStringLiteral("INSERT INTO CsmMeibo (RecNo, Tel1, Customer, Dptmnt) VALUES (2, '0322223333', '1', "
                           "'営業部')"));
        ASSERT_TRUE(InsertSender(*dm->SQLSender, 1, QStringLiteral("本店")));
        TSenderRow row;
        row.Title = QStringLiteral("本店");
        row.Corp = QStringLiteral("山田食堂");
        row.Name = EncodeWideNameText(QStringLiteral("山田 一郎"));
        ASSERT_EQ(UpdateSender(*dm->SQLSender, 1, row), TSenderWrite::Done);
    }

    void run(const QString &sql)
    {
        FbTransaction transaction(*dm->Database);
        dm->SQLWork->setSql(sql);
        dm->SQLWork->execute();
        transaction.commit();
    }

    // The customer list's row of the record, selected as a click would.
    void selectCustomer(int recNo)
    {
        ASSERT_NE(MeiboList, nullptr);
        ASSERT_TRUE(WaitUntil([recNo] { return MeiboList->IndexOfRecNo(recNo) >= 0; }));
        MeiboList->SelectItem(MeiboList->IndexOfRecNo(recNo), true, true, true);
        QCoreApplication::processEvents();
    }

    TNameRect &nameFrame(const TDesignerWindow &form, bool sender = false)
    {
        return *form.Document.frames().FindAs<TNameRect>(form.Document.SplitLayout, {TFrameRole::Name, sender});
    }
};

TEST_F(DesignerMergeTest, SteppingTheListShowsEachCustomerWithTheDefaultSender)
{
    TLayoutForm &form = openNewPostcard();
    ASSERT_EQ(form.Document.PrintTarget, 0);
    selectCustomer(1);
    EXPECT_EQ(nameFrame(form).name(), QStringLiteral("山田 太郎"));
    EXPECT_EQ(nameFrame(form).honorific(), QStringLiteral("様"));
    ASSERT_EQ(nameFrame(form).JointNameCount(), 1);
    EXPECT_EQ(nameFrame(form, true).name(), QStringLiteral("山田 一郎"));
    EXPECT_EQ(CurrentSenderRecNo, 1);

    // A sender chosen meanwhile gives way to the default one at the next customer.
    form.SetSenderRecNo(7);
    selectCustomer(2);
    EXPECT_EQ(nameFrame(form).name(), QStringLiteral("営業部"));
    EXPECT_EQ(nameFrame(form).honorific(), QStringLiteral("御中"));
    EXPECT_EQ(form.SenderRecNo(), 1);
    EXPECT_FALSE(dm->Database->inTransaction());
}

TEST_F(DesignerMergeTest, TheListIsNotFollowedWhereTheSenderIsShownAlone)
{
    TLayoutForm &form = openNewPostcard();
    selectCustomer(1);
    ASSERT_FALSE(nameFrame(form).name().isEmpty());

    // Only the sender printed: the list's row changes nothing.
    form.Document.PrintTarget = 2;
    nameFrame(form).ClearData();
    selectCustomer(2);
    EXPECT_TRUE(nameFrame(form).name().isEmpty());

    // A paper of four normal frames shows the sender as the addressee, with the sender's honorific.
    form.Document.PrintTarget = 1;
    form.Document.Paper.SetNormalFrameCount(4);
    emit ProgramEvents::instance().currentRecordChanged(RecordListKind::Customers);
    EXPECT_TRUE(nameFrame(form).name().isEmpty());
    form.ReloadRecordData();
    EXPECT_EQ(nameFrame(form).name(), QStringLiteral("山田 一郎"));
    EXPECT_EQ(nameFrame(form).honorific(), QStringLiteral("行"));
}

// The stepping actions move the customer list's current row, which brings the record of that row
// into the layout.
TEST_F(DesignerMergeTest, SteppingShowsTheRecordOfTheRowReached)
{
    run(QStringLiteral("INSERT INTO CsmMeibo (RecNo, Tel1, NameKanji, JointPrint) VALUES (3, '0333334444', "
                       "'鈴木 花子', '1')"));
    const QMap<int, QString> names{
        {1, QStringLiteral("山田 太郎")}, {2, QStringLiteral("営業部")}, {3, QStringLiteral("鈴木 花子")}};
    TLayoutForm &form = openNewPostcard();
    selectCustomer(3);
    ASSERT_EQ(MeiboList->Count(), 3);
    selectCustomer(MeiboList->RecNoAt(0));
    struct Case
    {
        QAction *action;
        int row;
    } const cases[] = {
        {form.ui.actNext, 1}, {form.ui.actLast, 2}, {form.ui.actPrior, 1}, {form.ui.actFirst, 0}, {form.ui.actLast, 2},
    };
    for (const Case &c : cases) {
        idle();
        ASSERT_TRUE(c.action->isEnabled()) << c.action->objectName().toStdString();
        c.action->trigger();
        QCoreApplication::processEvents();
        EXPECT_EQ(MeiboList->SelectedIndex(), c.row) << c.action->objectName().toStdString();
        EXPECT_EQ(nameFrame(form).name(), names.value(MeiboList->RecNoAt(c.row)))
            << c.action->objectName().toStdString();
    }
    // On the last row the list cannot be stepped further on.
    idle();
    EXPECT_FALSE(form.ui.actNext->isEnabled());
    EXPECT_FALSE(form.ui.actLast->isEnabled());
}

TEST_F(DesignerMergeTest, BusinessCardsShowTheSenderWithoutHonorific)
{
    answerStartMenu(0, [this] { answerNewPaper(true); });
    TLabelForm &form = showLabel(true);
    ASSERT_TRUE(form.Document.DocumentOpen);
    ASSERT_EQ(form.Document.DataSource, 2);
    EXPECT_EQ(nameFrame(form).name(), QStringLiteral("山田 一郎"));
    EXPECT_TRUE(nameFrame(form).honorific().isEmpty());
    EXPECT_EQ(form.SenderRecNo(), 1);

    // The customer list does not reach a designer of senders.
    nameFrame(form).ClearData();
    selectCustomer(1);
    EXPECT_TRUE(nameFrame(form).name().isEmpty());
}

} // namespace
