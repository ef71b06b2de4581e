// The customer list's current record reaches the open designer.
#include "DesignerWindowFixture.h"

#include "common/app/AppError.h"
#include "common/app/ProgramEvents.h"

namespace {

// Counts the refreshes; throws while told to.
class CountingLayoutForm : public TLayoutForm
{
public:
    void RefreshRecordData() override
    {
        ++refreshes;
        if (fails)
            throw EAppError(QStringLiteral("顧客データを読み込めません"));
        TLayoutForm::RefreshRecordData();
    }

    int refreshes = 0;
    bool fails = false;
};

TEST_F(DesignerWindowTest, OnlyTheCustomerListsCurrentRecordReachesTheOpenDesigner)
{
    answerStartMenu(-1);
    CountingLayoutForm &form = show(std::make_unique<CountingLayoutForm>());
    form.refreshes = 0;
    for (const RecordListKind source : {RecordListKind::CallHistory, RecordListKind::Reservations})
        emit ProgramEvents::instance().currentRecordChanged(source);
    EXPECT_EQ(form.refreshes, 0);
    emit ProgramEvents::instance().currentRecordChanged(RecordListKind::Customers);
    EXPECT_EQ(form.refreshes, 1);

    // An error is the designer's to show; the emitter goes on.
    form.fails = true;
    const int before = boxes.count();
    emit ProgramEvents::instance().currentRecordChanged(RecordListKind::Customers);
    EXPECT_EQ(form.refreshes, 2);
    ASSERT_EQ(boxes.count(), before + 1);
    EXPECT_EQ(boxes.last().text, QStringLiteral("顧客データを読み込めません"));
    form.fails = false;

    // Closed: nothing more reaches it.
    form.close();
    emit ProgramEvents::instance().currentRecordChanged(RecordListKind::Customers);
    EXPECT_EQ(form.refreshes, 2);
}

} // namespace
