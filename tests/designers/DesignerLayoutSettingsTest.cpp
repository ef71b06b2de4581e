#include "DesignerWindowFixture.h"
#include "support/FakeRecordList.h"

#include <QAction>

namespace {

class DesignerLayoutSettingsTest : public DesignerWindowTest
{};

TEST_F(DesignerLayoutSettingsTest, StepsAskTheCustomerListForTheirRows)
{
    TLayoutForm &form = openNewPostcard();
    FakeRecordList list(RecordListKind::Customers);
    for (int row = 0; row < 12; ++row)
        list.recNos.append(100 + row);
    struct Case
    {
        TStep step;
        QList<int> selected;
        const char *call;
    } const cases[] = {
        {TStep::Last, {3}, "SelectItem(11,1,1,1)"},
        {TStep::First, {7}, "SelectItem(0,1,1,1)"},
        {TStep::Prior, {5}, "SelectItem(4,1,1,1)"},
        {TStep::Next, {5, 9}, "SelectItem(6,1,1,1)"},
    };
    for (const Case &c : cases) {
        list.selected = c.selected;
        list.calls.clear();
        form.actMoveExecute(c.step);
        EXPECT_EQ(list.calls, QStringList{QString::fromLatin1(c.call)}) << int(c.step);
    }

    // An empty list is left alone.
    list.recNos.clear();
    list.selected.clear();
    list.calls.clear();
    for (const TStep step : {TStep::First, TStep::Prior, TStep::Next, TStep::Last})
        form.actMoveExecute(step);
    EXPECT_TRUE(list.calls.isEmpty());
}

TEST_F(DesignerLayoutSettingsTest, TheCustomerListIsShownAndRestoredFromTheTaskBar)
{
    TLayoutForm &form = openNewPostcard();
    FakeRecordList list(RecordListKind::Customers);
    QWidget *window = list.Window();
    ASSERT_TRUE(form.ui.actViewMeiboList->isEnabled());
    form.ui.actViewMeiboList->trigger();
    EXPECT_TRUE(window->isVisible());
    window->setWindowState(Qt::WindowMinimized);
    form.ui.actViewMeiboList->trigger();
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(window->isMinimized());
    window->hide();
}

} // namespace
