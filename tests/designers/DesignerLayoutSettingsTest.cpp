/*
 * Drives a freshly opened postcard layout designer through its settings actions and checks what
 * they do to the document. A fake customer list stands in for the record list that the stepping
 * actions query and are enabled by. The layout-detail and data-format dialogs open modally, so a
 * script answering them is queued before each action is triggered. Results are read back from the
 * document's normal and split frame sets, its raw detail bytes, the undo list, the Modified flag
 * and the window title. The grid test reads the form's grid fields.
 */
#include "DesignerWindowFixture.h"
#include "common/controls/PaintPanel.h"
#include "designers/core/SurfaceGeometry.h"
#include "drawing/model/AdditionRect.h"
#include "drawing/model/AddressRect.h"
#include "drawing/model/NameRect.h"
#include "objectdialogs/DataFrm.h"
#include "objectdialogs/ExTrackBar.h"
#include "objectdialogs/LytDtl.h"
#include "support/FakeRecordList.h"
#include "support/Waits.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QToolButton>

namespace {

// Adds nothing to the designer window fixture; it only gives these tests their own suite.
class DesignerLayoutSettingsTest : public DesignerWindowTest
{};

TEST_F(DesignerLayoutSettingsTest, StepsAskTheCustomerListForTheirRows)
{
    TLayoutForm &form = openNewPostcard();
    FakeRecordList list(RecordListKind::Customers);
    // Record numbers 100 to 111 give twelve rows, indexed 0 to 11.
    for (int row = 0; row < 12; ++row)
        list.recNos.append(100 + row);
    // Each step makes one SelectItem call with the row to reach. Last goes to 11 and First to 0.
    // Prior goes from selected row 5 to 4, and Next from the first selected row 5 to 6 even though
    // row 9 is also selected.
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
        // Cleared for each case so the expectation sees only the call made by this step.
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

// The stepping actions follow the customer list the designer steps through: its rows and its first
// selected row.
TEST_F(DesignerLayoutSettingsTest, SteppingIsAvailableByTheListsRowsAndCurrentRow)
{
    TLayoutForm &form = openNewPostcard();
    FakeRecordList list(RecordListKind::Customers);
    QAction *const steps[] = {form.ui.actFirst, form.ui.actPrior, form.ui.actNext, form.ui.actLast};
    // The enabled flags are in the order of steps. On row 11 of 12 only the backward moves are on,
    // and on row 0 only the forward ones. With rows 5 and 11 selected, row 5 decides, so all four
    // are on.
    struct Case
    {
        const char *what;
        int rows;
        QList<int> selected;
        QList<bool> enabled; // first, prior, next, last
    } const cases[] = {
        {"on the last of 12 rows", 12, {11}, {true, true, false, false}},
        {"on the first row", 12, {0}, {false, false, true, true}},
        {"the first selected row counts", 12, {5, 11}, {true, true, true, true}},
        // Without a selected row the next and the last rows are still ahead.
        {"no row selected", 12, {}, {false, false, true, true}},
        {"a single row", 1, {0}, {false, false, false, false}},
        {"an empty list", 0, {}, {false, false, false, false}},
    };
    for (const Case &c : cases) {
        list.recNos.clear();
        for (int row = 0; row < c.rows; ++row)
            list.recNos.append(100 + row);
        list.selected = c.selected;
        // Called before the flags are read so the designer re-evaluates its actions for the list
        // just changed; otherwise they would still show the previous case.
        idle();
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(steps[i]->isEnabled(), c.enabled[i]) << c.what << " " << steps[i]->objectName().toStdString();
    }

    // Only the sender printed: the layout takes no customer.
    list.recNos = {100, 101, 102};
    list.selected = {1};
    // PrintTarget 2 disables every step even with three rows and the middle one selected.
    form.Document.PrintTarget = 2;
    idle();
    for (QAction *step : steps)
        EXPECT_FALSE(step->isEnabled()) << step->objectName().toStdString();
}

TEST_F(DesignerLayoutSettingsTest, TheCustomerListIsShownAndRestoredFromTheTaskBar)
{
    TLayoutForm &form = openNewPostcard();
    FakeRecordList list(RecordListKind::Customers);
    QWidget *window = list.Window();
    // The same action shows a hidden list and restores a minimized one. The third trigger covers a
    // list that is open but behind the designer.
    ASSERT_TRUE(form.ui.actViewMeiboList->isEnabled());
    form.ui.actViewMeiboList->trigger();
    EXPECT_TRUE(window->isVisible());
    window->setWindowState(Qt::WindowMinimized);
    form.ui.actViewMeiboList->trigger();
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(window->isMinimized());
    // Already open behind the designer: it comes to the front.
    ActivateLikeTheDesktop(form);
    ASSERT_EQ(QApplication::activeWindow(), static_cast<QWidget *>(&form));
    form.ui.actViewMeiboList->trigger();
    // Activation can arrive after trigger returns, so it is waited for rather than checked once.
    TRY_EXPECT_EQ(QApplication::activeWindow(), window);
    // Hidden so the list window does not stay shown into later tests.
    window->hide();
}

// Answers the next layout-detail dialog: script changes it, then OK.
void AnswerDetail(std::function<void(TLayoutDetailDialog &)> script)
{
    // Registered before the action is triggered because the dialog runs modally and the triggering
    // call returns only after it closes. The cast fails the test if some other modal appears.
    WhenModalShows([script](QWidget *modal) {
        auto *dialog = qobject_cast<TLayoutDetailDialog *>(modal);
        ASSERT_NE(dialog, nullptr);
        script(*dialog);
        dialog->ui.btnOK->click();
    });
}

// Every byte of the data-format part and the reserved ones given a value of its own.
void MarkUntouchedBytes(TLayoutDetail &detail)
{
    // Offset o gets 3*o+1 cut to eight bits: 0 gets 1, 1 gets 4, and 85 gets 0 because 256 wraps.
    // Neighbouring bytes differ, so a shifted or cleared byte shows up.
    for (int offset = 0; offset < TLayoutDetail::DataFormatEnd; ++offset)
        detail.SetByteAt(offset, uint8_t(3 * offset + 1));
    // Each listed reserved offset holds its own offset as value, so byte 101 holds 101.
    for (const int offset : {int(TLayoutDetail::Reserved98At), int(TLayoutDetail::Reserved99At), 101, 107})
        detail.SetByteAt(offset, uint8_t(offset));
}

void ExpectUntouchedBytes(const TLayoutDetail &detail)
{
    // The expected bytes come from marking a fresh detail the same way, so the two helpers cannot
    // drift apart.
    TLayoutDetail marked;
    MarkUntouchedBytes(marked);
    for (int offset = 0; offset < TLayoutDetail::DataFormatEnd; ++offset)
        EXPECT_EQ(detail.ByteAt(offset), marked.ByteAt(offset)) << "byte " << offset;
    for (const int offset : {int(TLayoutDetail::Reserved98At), int(TLayoutDetail::Reserved99At), 101, 107})
        EXPECT_EQ(detail.ByteAt(offset), marked.ByteAt(offset)) << "byte " << offset;
}

TEST_F(DesignerLayoutSettingsTest, DetailLevelsOnlyKeepTheHistorySwitchingTheSetEmptiesIt)
{
    TLayoutForm &form = openNewPostcard();
    TDesignDocument &document = form.Document;
    // Marked before any dialog so ExpectUntouchedBytes can show that neither a level change nor a
    // split switch writes outside the size-level fields.
    MarkUntouchedBytes(document.Detail);
    document.Modified = false;
    idle();
    struct Case
    {
        const char *name;
        std::function<void(TLayoutDetailDialog &)> script;
        bool split;
        int undoSteps;
    } const cases[] = {
        {"levels only", [](TLayoutDetailDialog &d) { d.ui.tbrAddress->setValue(5); }, false, 1},
        {"split set", [](TLayoutDetailDialog &d) { d.ui.ckbAuto->click(); }, true, 0},
        {"levels only on the split set", [](TLayoutDetailDialog &d) { d.ui.tbrAddress->setValue(2); }, true, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A dummy undo entry is pushed each round, so a kept history (count unchanged) can be told
        // from an emptied one (count 0).
        form.UndoList.Push(std::make_unique<TUndoDatas>(2));
        const int undoBefore = form.UndoList.Count();
        // A selection is set each round so the split switch can be seen clearing it to nothing
        // with PrimaryIndex -1.
        document.Selection = {0};
        document.PrimaryIndex = 0;
        // The script sets the address level to 5 or 2. When only the set is switched, the level is
        // whatever the detail already holds, since the switch leaves it unchanged.
        const qint32 level =
            c.undoSteps ? (c.split ? 2 : 5) : document.Detail.Int32At(TLayoutDetail::AddressSizeLevelAt);
        AnswerDetail(c.script);
        form.ui.actDetail->trigger();

        EXPECT_EQ(document.SplitLayout, c.split);
        EXPECT_EQ(document.frames().currentIsSplit(), c.split);
        // A level change leaves the count at undoBefore, adding no step of its own, while
        // switching the split set empties the undo list.
        EXPECT_EQ(form.UndoList.Count(), c.undoSteps ? undoBefore : 0);
        if (!c.undoSteps) {
            EXPECT_TRUE(document.Selection.isEmpty());
            EXPECT_EQ(document.PrimaryIndex, -1);
            // The frame list shows the split set's lines.
            EXPECT_GT(form.ui.cbxViewRect->count(), 4);
        }
        // The normal set's address frame and the split set's third address line both carry the
        // level, so a change reaches both sets.
        EXPECT_EQ(document.frames().FindAs<TAddressRect>(false, {TFrameRole::Address})->sizeLevel(), level);
        EXPECT_EQ(document.frames().FindAs<TAddressRect>(true, {TFrameRole::Address, false, 2})->sizeLevel(), level);
        ExpectUntouchedBytes(document.Detail);
        // All three cases set Modified, including the split switch that clears the undo history.
        EXPECT_TRUE(document.Modified);
    }
}

TEST_F(DesignerLayoutSettingsTest, HiddenSplitFramesLeaveTheLayoutShownOnesComeOnTop)
{
    TLayoutForm &form = openNewPostcard();
    TDesignDocument &document = form.Document;
    idle();
    // Switches to the split set first so its department frame is in the drawing order and can be
    // selected.
    AnswerDetail([](TLayoutDetailDialog &d) { d.ui.ckbAuto->click(); });
    form.ui.actDetail->trigger();
    ASSERT_TRUE(document.SplitLayout);
    TDrawRect *department = document.frames().Find(true, {TFrameRole::Department});
    ASSERT_GE(document.ZIndexOf(department), 0);
    document.Selection = {document.ZIndexOf(department)};
    document.PrimaryIndex = 0;

    // Unchecking the department removes its frame from the drawing order and clears the selection
    // that pointed at it.
    AnswerDetail([](TLayoutDetailDialog &d) { d.ui.ckbDptmnt->setChecked(false); });
    form.ui.actDetail->trigger();
    EXPECT_LT(document.ZIndexOf(department), 0);
    EXPECT_TRUE(document.Selection.isEmpty());
    EXPECT_EQ(document.PrimaryIndex, -1);
    // The dialog reports the third address line as hidden, so it leaves the layout too.
    EXPECT_FALSE(document.frames().Find(true, {TFrameRole::Address, false, 2})->visible());

    AnswerDetail([](TLayoutDetailDialog &d) { d.ui.ckbDptmnt->setChecked(true); });
    form.ui.actDetail->trigger();
    // Rechecking puts the frame back at z-index 0, the front of the order.
    EXPECT_EQ(document.ZIndexOf(department), 0);
}

TEST_F(DesignerLayoutSettingsTest, TheLabelDetailKeepsItsSenderLevelsAndGivesTheLinesTheirLevel)
{
    // Start menu choice 0 with the new-paper answer is queued before showLabel(false) so the label
    // designer opens with a document.
    answerStartMenu(0, [this] { answerNewPaper(true); });
    TLabelForm &form = showLabel(false);
    TDesignDocument &document = form.Document;
    ASSERT_TRUE(document.DocumentOpen);
    // Sender level 4 is planted so the test can show the dialog's sender slider, set to 1, is not
    // written back into this detail.
    document.Detail.SetInt32At(TLayoutDetail::SenderAddressSizeLevelAt, 4);
    idle();
    int source = -1;
    AnswerDetail([&source](TLayoutDetailDialog &d) {
        source = d.DataSource;
        d.ui.tbrSendAddress->setValue(1);
        d.ui.tbrAddition->setValue(5);
        d.ui.cbxCorpRatio->setCurrentIndex(3);
    });
    form.ui.actDetail->trigger();
    // The label designer hands the dialog DataSource 1.
    EXPECT_EQ(source, 1);
    EXPECT_EQ(document.Detail.Int32At(TLayoutDetail::SenderAddressSizeLevelAt), 4);
    // Every addition frame in both the normal and the split set gets level 5.
    for (const bool split : {false, true})
        for (const TFrame &frame : document.frames().Set(split))
            if (frame.Slot.Role == TFrameRole::Addition) {
                EXPECT_EQ(static_cast<TAdditionRect *>(frame.Object)->sizeLevel(), 5);
            }
    // Index 3 of the company ratio list arrives on the name frame as 0.7.
    EXPECT_DOUBLE_EQ(document.frames().FindAs<TNameRect>(false, {TFrameRole::Name})->companyRatio(), 0.7);
}

TEST_F(DesignerLayoutSettingsTest, DataFormatReachesEveryAddressFrameWithoutUndo)
{
    TLayoutForm &form = openNewPostcard();
    TDesignDocument &document = form.Document;
    // A non-default name level makes the byte comparison below cover a field the data-format
    // dialog must leave alone.
    document.Detail.SetInt32At(TLayoutDetail::NameSizeLevelAt, 4);
    const TLayoutDetail before = document.Detail;
    idle();
    WhenModalShows([](QWidget *modal) {
        auto *dialog = qobject_cast<TDataFormDialog *>(modal);
        ASSERT_NE(dialog, nullptr);
        dialog->ui.ckbVertNumeral->setChecked(true);
        dialog->ui.btnOK->click();
    });
    form.ui.actDataForm->trigger();
    int addressFrames = 0;
    for (const bool split : {false, true})
        for (const TFrame &frame : document.frames().Set(split))
            if (auto *address = dynamic_cast<TAddressRect *>(frame.Object)) {
                ++addressFrames;
                EXPECT_TRUE(address->verticalNumerals());
            }
    // Eight address frames across the normal and split sets all get the vertical numerals flag.
    EXPECT_EQ(addressFrames, 8);
    EXPECT_TRUE(document.Detail.VerticalNumerals());
    // Only bytes from DataFormatEnd on are compared, so the data-format dialog may change the
    // bytes before it and none after.
    for (int offset = TLayoutDetail::DataFormatEnd; offset < TLayoutDetail::Size; ++offset)
        EXPECT_EQ(document.Detail.ByteAt(offset), before.ByteAt(offset)) << "byte " << offset;
    // No undo step is recorded, yet the document is marked modified.
    EXPECT_EQ(form.UndoList.Count(), 0);
    EXPECT_TRUE(document.Modified);
}

TEST_F(DesignerLayoutSettingsTest, DetailAndDataFormatMarkASavedLayoutAsChanged)
{
    TLayoutForm &form = openNewPostcard();
    // With a file path the caption shows the base name 年賀状 instead of 新規.
    form.Document.FilePath = QStringLiteral("/layouts/年賀状.gpl");
    idle();
    struct Case
    {
        const char *name;
        QAction *action;
        std::function<void()> answer;
    } const cases[] = {
        {"detail", form.ui.actDetail, [] { AnswerDetail([](TLayoutDetailDialog &) {}); }},
        {"data format", form.ui.actDataForm,
         [] {
             WhenModalShows([](QWidget *modal) {
                 auto *dialog = qobject_cast<TDataFormDialog *>(modal);
                 ASSERT_NE(dialog, nullptr);
                 dialog->ui.btnOK->click();
             });
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        form.Document.Modified = false;
        // Called after Modified is cleared so the starting title has no (更新) suffix.
        form.SetCaption();
        ASSERT_EQ(form.windowTitle(), QStringLiteral("宛名印刷 - 年賀状"));
        c.answer();
        c.action->trigger();
        EXPECT_TRUE(form.Document.Modified);
        // Both dialogs, even accepted with no edits, mark the document modified and add (更新) to
        // the title.
        EXPECT_EQ(form.windowTitle(), QStringLiteral("宛名印刷 - 年賀状 (更新)"));
    }
}

TEST_F(DesignerLayoutSettingsTest, ClosingTheSenderFormKeepsTheSenderAndTheModifiedFlag)
{
    TLayoutForm &form = openNewPostcard();
    form.SetSenderRecNo(7);
    form.Document.Modified = false;
    idle();
    // Rejecting the sender form must neither replace sender 7 nor set Modified.
    WhenModalShows([](QWidget *modal) { static_cast<QDialog *>(modal)->reject(); });
    form.ui.actSenderEdit->trigger();
    EXPECT_EQ(form.SenderRecNo(), 7);
    EXPECT_FALSE(form.Document.Modified);
}

TEST_F(DesignerLayoutSettingsTest, GridLevelsTickOnceAndSetThePitchWithADocument)
{
    TLayoutForm &form = openNewPostcard();
    QAction *levels[] = {form.ui.actGridNone, form.ui.actGridSmall, form.ui.actGridNomal, form.ui.actGridBig};
    // Renders the four levels' check states as a string, X for checked, so only the big grid
    // ticked reads "---X".
    const auto ticked = [&levels] {
        QString ticks;
        for (QAction *level : levels)
            ticks += level->isChecked() ? u'X' : u'-';
        return ticks;
    };
    // The levels are reached through actGrid's submenu and the grid tool button.
    form.UpdateActions();
    EXPECT_TRUE(form.ui.actGrid->isEnabled());
    EXPECT_TRUE(form.ui.tbtnGrid->isEnabled());
    // Level 3 gives a 35 px pitch, and the column and row counts come from GridCount on the card
    // panel's size.
    form.ui.actGridBig->trigger();
    EXPECT_EQ(ticked(), QStringLiteral("---X"));
    EXPECT_TRUE(form.ui.actGrid->isChecked());
    EXPECT_EQ(form.GridLevel, 3);
    EXPECT_EQ(form.GridPitchPx, 35);
    const QSize count = GridCount(form.ui.pnlCard->size(), 35);
    EXPECT_EQ(form.GridColumns, count.width());
    EXPECT_EQ(form.GridRows, count.height());
    EXPECT_GT(form.GridColumns, 0);

    // Choosing no grid unchecks actGrid and records level 0.
    form.ui.actGridNone->trigger();
    EXPECT_EQ(ticked(), QStringLiteral("X---"));
    EXPECT_FALSE(form.ui.actGrid->isChecked());
    EXPECT_EQ(form.GridLevel, 0);

    // Without a document only the level is recorded.
    form.Document.DocumentOpen = false;
    form.ui.actGridSmall->trigger();
    EXPECT_EQ(ticked(), QStringLiteral("-X--"));
    EXPECT_EQ(form.GridLevel, 1);
    // The pitch stays at the big grid's 35 although the small level is now ticked, because no
    // document is open.
    EXPECT_EQ(form.GridPitchPx, 35);
}

} // namespace
