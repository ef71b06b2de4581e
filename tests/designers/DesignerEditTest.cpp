/*
 * Drives the designer windows' editing commands (copy, paste, delete, key moves, arranging, sender
 * hiding and paper changes) and checks their results together with their undo and redo.
 * WindowRecord writes an object as its kind byte followed by its saved stream. TakeWindowSnapshot
 * collects these records in z-order along with the selection and primary index, so one == compares
 * the whole visible state before an operation, after it, and after its undo. Tests put objects
 * straight into the document with place and set the selection with select. They then act by
 * clicking actions, sending keys or calling the Execute handlers directly. The program clipboard
 * is emptied in SetUp and TearDown, so each test begins with nothing copied.
 */
#include "DesignerWindowFixture.h"

#include "common/controls/PaintPanel.h"
#include "designers/model/Arrange.h"
#include "designers/model/DocumentObjects.h"
#include "designers/model/ObjectClipboard.h"
#include "drawing/model/BarRect.h"
#include "drawing/model/ObjectStream.h"

#include <QAction>
#include <QComboBox>
#include <QKeyEvent>
#include <QRadioButton>
#include <QTest>
#include <QToolBar>

namespace {

// The leading kind byte keeps objects of different kinds apart even when their streams match. It
// also makes the record usable to compare a pasted object with its source across designers.
QByteArray WindowRecord(const TDrawRect &object)
{
    ObjectWriter writer;
    object.SaveToStream(writer);
    return QByteArray(1, char(object.GetKind())) + writer.bytes();
}

// The placed objects' records in z-order, the selection and the primary index.
struct WindowSnapshot
{
    // One record per object, with index i holding the object at z index i, so a reorder shows up
    // as a changed list.
    QList<QByteArray> Placed;
    QList<qint32> Selection;
    qint32 Primary = -1;

    // Defaulted comparison: geometry, properties, order, selection and primary index must all
    // match for two snapshots to be equal.
    bool operator==(const WindowSnapshot &) const = default;
};

WindowSnapshot TakeWindowSnapshot(const TDesignerWindow &form)
{
    WindowSnapshot snapshot;
    for (const TDrawRect *object : form.Document.ZOrder)
        snapshot.Placed.append(WindowRecord(*object));
    // Selection holds z indexes, so it is only meaningful together with Placed.
    snapshot.Selection = form.Document.Selection;
    snapshot.Primary = form.Document.PrimaryIndex;
    return snapshot;
}

class DesignerEditTest : public DesignerWindowTest
{
public:
    void SetUp() override
    {
        // The clipboard is reset after the base setup, so a copy left by an earlier test cannot
        // enable Paste here.
        DesignerWindowTest::SetUp();
        // Each test starts as a program that has not copied yet.
        ProgramClipboard() = TObjectClipboard();
    }
    void TearDown() override
    {
        // Reset again before the base teardown, so nothing copied here outlives the test.
        ProgramClipboard() = TObjectClipboard();
        DesignerWindowTest::TearDown();
    }

    // Puts a free object on top of the drawing order.
    template <class T>
    T *place(TDesignerWindow &form, std::unique_ptr<T> object, const DesignRectangle &rect)
    {
        // The raw pointer is taken before the unique_ptr is moved into the document, because
        // object no longer holds it afterwards.
        T *placed = object.get();
        object->SetDesignRect(rect);
        // Setting the zoom ratio makes the view rectangle follow the current zoom; the paste test
        // checks a view width of qRound(40 * ZoomRatio).
        object->SetRatio(form.Document.ZoomRatio);
        InsertFreeObject(form.Document, std::move(object), -1);
        // Inserting at z index 0 puts the new object on top, so every earlier object moves down
        // one place.
        InsertIntoZOrder(form.Document, 0, placed);
        return placed;
    }
    // Two texts and an illustration, placed so that the illustration is on top.
    void placeThree(TDesignerWindow &form)
    {
        // Rectangles are left, top, right, bottom: this text is 40 by 20, and it ends at z index 2
        // after the two later placements push it down.
        place(form, std::make_unique<TWordRect>(), {120, 80, 160, 100});
        place(form, std::make_unique<TWordRect>(), {150, 200, 190, 230});
        place(form, std::make_unique<TIllustRect>(), {300, 90, 340, 110});
    }
    // zIndexes may come in any order, and primary is a position in that list rather than a z
    // index: select(f, {1, 4}, 1) makes z index 4 primary. An empty list gives PrimaryIndex -1.
    // idle lets the window refresh its action states before the caller reads them.
    void select(TDesignerWindow &form, const QList<qint32> &zIndexes, qint32 primary = 0)
    {
        form.Document.Selection = zIndexes;
        form.Document.PrimaryIndex = zIndexes.isEmpty() ? -1 : primary;
        idle();
    }
    void key(TDesignerWindow &form, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // Sent straight to the drawing panel with sendEvent, so the panel's key handling runs
        // synchronously without the panel needing focus.
        QKeyEvent press(QEvent::KeyPress, key, modifiers);
        QApplication::sendEvent(form.ui.pnlCard, &press);
    }
};

// Copying a group and pasting it twice: each paste adds three objects as one undo step and puts
// them at the same place, not offset from the previous paste.
TEST_F(DesignerEditTest, CopyAndPasteTheGroupAtTheOriginAsOneStep)
{
    TLayoutForm &form = openNewPostcard();
    placeThree(form);
    select(form, {2, 1, 0}); // the texts, then the illustration
    const qsizetype placed = form.Document.ZOrder.size();
    // Copy is on because the primary object (z 2, a text) is a free object; Paste is off because
    // SetUp emptied the clipboard.
    ASSERT_TRUE(form.ui.actCopy->isEnabled());
    EXPECT_FALSE(form.ui.actPaste->isEnabled());
    click(QStringLiteral("actCopy"), &form);
    idle();

    for (int round = 1; round <= 2; ++round) {
        click(QStringLiteral("actPaste"), &form);
        // Each round adds one copy of each of the three objects: placed + 3 after the first paste,
        // placed + 6 after the second.
        EXPECT_EQ(form.Document.ZOrder.size(), placed + 3 * round);
        // The pasted objects take z 0 to 2 and are selected in the same order as the copied
        // selection, primary first.
        EXPECT_EQ(form.Document.Selection, (QList<qint32>{2, 1, 0}));
        EXPECT_EQ(form.Document.PrimaryIndex, 0);
        const QList<TDrawRect *> pasted = SelectedObjects(form.Document);
        // The group's top-left is (120, 80), the smallest left and top of the three, and it moves
        // to the origin. So (120, 80) becomes (0, 0), (150, 200) becomes (30, 120) and (300, 90)
        // becomes (180, 10).
        EXPECT_EQ(pasted[0]->GetDesignRect(), (DesignRectangle{0, 0, 40, 20}));
        EXPECT_EQ(pasted[1]->GetDesignRect(), (DesignRectangle{30, 120, 70, 150}));
        EXPECT_EQ(pasted[2]->GetDesignRect(), (DesignRectangle{180, 10, 220, 30}));
        EXPECT_EQ(pasted[0]->GetViewRect().width(), qRound(40 * form.Document.ZoomRatio));
        // One undo step per paste, so the count equals the round.
        EXPECT_EQ(form.UndoList.Count(), round);
        EXPECT_TRUE(form.Document.Modified);
        // The frame list shows the primary object.
        EXPECT_EQ(form.FrameListObjects.value(form.ui.cbxViewRect->currentIndex()), pasted[0]);
        idle();
    }
}

TEST_F(DesignerEditTest, OnlyDataFramesCopiedPasteNothing)
{
    TLayoutForm &form = openNewPostcard();
    select(form, {0}); // a recipient frame
    EXPECT_FALSE(form.ui.actCopy->isEnabled());
    // Copy is not offered for a data frame, yet calling its handler directly still enables Paste.
    form.actCopyExecute();
    idle();
    ASSERT_TRUE(form.ui.actPaste->isEnabled());
    const qsizetype placed = form.Document.ZOrder.size();
    // Cleared so the test can see that the empty paste does not mark the document changed.
    form.Document.Modified = false;
    click(QStringLiteral("actPaste"), &form);
    // Data frames are not copied, so the paste adds nothing and records no undo step.
    EXPECT_EQ(form.Document.ZOrder.size(), placed);
    EXPECT_EQ(form.UndoList.Count(), 0);
    EXPECT_FALSE(form.Document.Modified);
}

TEST_F(DesignerEditTest, CopiedInTheAddressDesignerPastedInTheLabelDesigner)
{
    TLayoutForm &layout = openNewPostcard();
    auto text = std::make_unique<TWordRect>();
    text->SetLineCount(1);
    text->SetLine(0, QStringLiteral("謹賀新年"));
    TWordRect *copied = place(layout, std::move(text), {10, 10, 110, 40});
    select(layout, {0});
    click(QStringLiteral("actCopy"), &layout);
    // Taken right after the copy, while the text still sits at the rectangle it was copied from.
    const QByteArray record = WindowRecord(*copied);
    // Cleared so that closing the window raises no unsaved-changes box.
    layout.Document.Modified = false;
    closeDesigner();

    // Queued before showLabel: pick the start menu's first item, then accept the new-paper dialog.
    answerStartMenu(0, [this] { answerNewPaper(true); });
    TLabelForm &label = showLabel(false);
    ASSERT_TRUE(label.Document.DocumentOpen);
    idle();
    click(QStringLiteral("actPaste"), &label);
    // The paste becomes a text of the label designer and is placed on top.
    ASSERT_EQ(label.Document.Words.size(), 1u);
    TWordRect &pasted = *label.Document.Words.front();
    EXPECT_EQ(label.Document.ZOrder.first(), &pasted);
    // The paste moves the text, so its rectangle is put back before comparing; every other saved
    // property must then match byte for byte.
    pasted.SetDesignRect({10, 10, 110, 40}); // back where it was copied from
    EXPECT_EQ(WindowRecord(pasted), record);
}

// Each operation must record exactly one step. Ctrl+Z must undo it to the exact prior snapshot,
// and Ctrl+Shift+Z must redo it to the exact following one.
TEST_F(DesignerEditTest, UndoAndRedoByTheKeysRestoreEachOperation)
{
    struct Case
    {
        const char *name;
        QList<qint32> selection; // of z: illustration 0, texts 1 and 2, then the frames
        std::function<void(TLayoutForm &, DesignerEditTest &)> operation;
    };
    const Case cases[] = {
        {"paste",
         {1, 0},
         [](TLayoutForm &form, DesignerEditTest &) {
             form.actCopyExecute();
             form.actPasteExecute();
         }},
        {"delete", {2, 0, 3}, [](TLayoutForm &form, DesignerEditTest &t) { t.key(form, Qt::Key_Delete); }},
        {"key move", {1, 2}, [](TLayoutForm &form, DesignerEditTest &t) { t.key(form, Qt::Key_Right); }},
        {"centring", {1, 3}, [](TLayoutForm &form, DesignerEditTest &) { form.ui.actPaperCenter->trigger(); }},
        {"alignment", {1, 2, 0}, [](TLayoutForm &form, DesignerEditTest &) { form.ui.actRectSize->trigger(); }},
        {"equal spacing", {1, 2, 0}, [](TLayoutForm &form, DesignerEditTest &) { form.ui.actEqualPaperH->trigger(); }},
        {"to the bottom", {0, 2}, [](TLayoutForm &form, DesignerEditTest &) { form.ui.actBottom->trigger(); }},
        {"default placement", {}, [](TLayoutForm &form, DesignerEditTest &) { form.ui.actDefaultLayout->trigger(); }},
    };
    TLayoutForm &form = openNewPostcard();
    // Keyboard shortcuts need an active window, so the test waits for activation before sending
    // Ctrl+Z.
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The form is reused across cases, so the history is cleared; a count of 1 then means this
        // operation alone recorded a step.
        form.UndoList.Clear();
        // Objects placed for an earlier case stay, and the three are placed again only when no
        // text remains.
        if (form.Document.Words.empty())
            placeThree(form);
        // All current frames move by (3, 4) each round, so they are never at their default
        // rectangles and the default placement case always has something to restore.
        for (const TFrame &frame : form.Document.frames().Current())
            frame.Object->SetDesignRect(frame.Object->GetDesignRect().translated(3, 4));
        select(form, c.selection);
        const WindowSnapshot before = TakeWindowSnapshot(form);
        c.operation(form, *this);
        ASSERT_EQ(form.UndoList.Count(), 1);
        const WindowSnapshot after = TakeWindowSnapshot(form);
        // An operation that changed nothing would let the undo comparison pass without proving
        // anything.
        EXPECT_FALSE(after == before);
        idle();
        ASSERT_TRUE(form.ui.actUndo->isEnabled());
        // A new step leaves nothing to redo.
        EXPECT_FALSE(form.ui.actRedo->isEnabled());

        QTest::keyClick(&form, Qt::Key_Z, Qt::ControlModifier);
        WindowSnapshot undone = TakeWindowSnapshot(form);
        if (QString::fromLatin1(c.name) == QStringLiteral("paste")) {
            // A paste stores no selection before: the undone paste leaves none.
            EXPECT_TRUE(undone.Selection.isEmpty());
            undone.Selection = before.Selection;
            undone.Primary = before.Primary;
        }
        // Undo must restore every object record, the selection and the primary index.
        EXPECT_TRUE(undone == before);
        idle();
        // Only one step existed, so after its undo Undo is off and Redo is on.
        EXPECT_FALSE(form.ui.actUndo->isEnabled());
        ASSERT_TRUE(form.ui.actRedo->isEnabled());
        QTest::keyClick(&form, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        // Redo must reproduce the state after the operation exactly, selection included.
        EXPECT_TRUE(TakeWindowSnapshot(form) == after);
        idle();
    }
}

TEST_F(DesignerEditTest, DeletingTheBarcodeHidesItAndUndoShowsItAtItsPlace)
{
    TLayoutForm &form = openNewPostcard();
    // Frame 3 of the current set is shown and put at z 1 so it can be selected and deleted like a
    // free object.
    TDrawRect *barcode = form.Document.frames().Current()[3].Object;
    barcode->setVisible(true);
    InsertIntoZOrder(form.Document, 1, barcode);
    // Rebuilds the frame list so it includes the newly shown barcode.
    form.UpdateFrameList();
    select(form, {1});
    ASSERT_TRUE(form.ui.actDelete->isEnabled());
    click(QStringLiteral("actDelete"), &form);
    // Deleting the frame hides it and takes it out of the z-order and the frame list. The object
    // itself remains, so barcode is still used below.
    EXPECT_FALSE(barcode->visible());
    EXPECT_LT(form.Document.ZIndexOf(barcode), 0);
    EXPECT_FALSE(form.FrameListObjects.contains(barcode));

    form.actUndoExecute(0);
    EXPECT_TRUE(barcode->visible());
    // Undo puts it back at its old z index 1 and selects it again.
    EXPECT_EQ(form.Document.ZIndexOf(barcode), 1);
    EXPECT_EQ(form.Document.Selection, (QList<qint32>{1}));
    EXPECT_TRUE(form.FrameListObjects.contains(barcode));
}

TEST_F(DesignerEditTest, AnUndoneSenderHideTicksTheSenderAgain)
{
    TLayoutForm &form = openNewPostcard();
    const QList<TFrame> &set = form.Document.frames().Current();
    // Frames 4 to 6 are made visible and, when absent, put on top of the z-order, so hiding the
    // sender has something to remove.
    for (int i = 4; i < 7; ++i) {
        set[i].Object->setVisible(true);
        if (form.Document.ZIndexOf(set[i].Object) < 0)
            InsertIntoZOrder(form.Document, 0, set[i].Object);
    }
    // PrintTarget starts at 0 so that the switch to 1 can be seen.
    form.Document.PrintTarget = 0;
    const qint32 nameAt = form.Document.ZIndexOf(set[6].Object);
    form.ui.actSender->setChecked(false); // as its own trigger unticks it before the handler
    form.actSenderExecute();
    // Hiding the sender switches PrintTarget to 1 and removes frame 4 from the z-order.
    EXPECT_EQ(form.Document.PrintTarget, 1);
    EXPECT_LT(form.Document.ZIndexOf(set[4].Object), 0);

    // The undo restores the action's tick as well as the document state, and leaves nothing
    // selected.
    form.actUndoExecute(0);
    EXPECT_TRUE(form.ui.actSender->isChecked());
    EXPECT_EQ(form.Document.PrintTarget, 0);
    EXPECT_EQ(form.Document.ZIndexOf(set[6].Object), nameAt);
    EXPECT_TRUE(form.Document.Selection.isEmpty());
    // With argument 1 the step is applied again, unticking the action and setting PrintTarget back
    // to 1.
    form.actUndoExecute(1);
    EXPECT_FALSE(form.ui.actSender->isChecked());
    EXPECT_EQ(form.Document.PrintTarget, 1);
}

// Each case builds a fresh window with three placed objects, no selection and an empty clipboard,
// and puts it in some state. It then compares the enabled flags of the five editing actions with
// the expected ones.
TEST_F(DesignerEditTest, AvailabilityOfTheEditingActions)
{
    struct Case
    {
        const char *name;
        std::function<void(TLayoutForm &, DesignerEditTest &)> state;
        bool undo, redo, copy, paste, del;
    };
    const Case cases[] = {
        {"nothing selected", [](TLayoutForm &, DesignerEditTest &) {}, false, false, false, false, false},
        {"a text primary",
         [](TLayoutForm &f, DesignerEditTest &t) {
             // Position 0 of the selection is z 1, a text, so Copy and Delete are on.
             t.select(f, {1, 4}, 0);
         },
         false, false, true, false, true},
        {"a recipient frame primary",
         [](TLayoutForm &f, DesignerEditTest &t) {
             // Same selection, but with z 4, a recipient frame, as primary. Copy and Delete follow
             // the primary object and are off, even though a text is selected.
             t.select(f, {1, 4}, 1);
         },
         false, false, false, false, false},
        {"after a copy",
         [](TLayoutForm &f, DesignerEditTest &t) {
             t.select(f, {1});
             // Filling the clipboard enables Paste.
             f.actCopyExecute();
         },
         false, false, true, true, true},
        {"after a recorded move",
         [](TLayoutForm &f, DesignerEditTest &t) {
             t.select(f, {1});
             // Moves z 1 and records one undo step.
             f.actRectPositionExecute(2);
         },
         true, false, true, false, true},
        {"after its undo",
         [](TLayoutForm &f, DesignerEditTest &t) {
             t.select(f, {1});
             f.actRectPositionExecute(2);
             // After the undo the step can only be redone.
             f.actUndoExecute(0);
         },
         false, true, true, false, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TLayoutForm &form = openNewPostcard();
        placeThree(form);
        select(form, {});
        // Emptied for each case, so a copy from an earlier case cannot enable Paste.
        ProgramClipboard() = TObjectClipboard();
        c.state(form, *this);
        idle();
        EXPECT_EQ(form.ui.actUndo->isEnabled(), c.undo);
        EXPECT_EQ(form.ui.actRedo->isEnabled(), c.redo);
        EXPECT_EQ(form.ui.actCopy->isEnabled(), c.copy);
        EXPECT_EQ(form.ui.actPaste->isEnabled(), c.paste);
        EXPECT_EQ(form.ui.actDelete->isEnabled(), c.del);
        // Closed for each case, so the next one opens a new postcard.
        closeDesigner();
    }
}

// While the preview toolbar is shown, copy, paste and undo all do nothing.
TEST_F(DesignerEditTest, NothingWhileThePreviewIsShown)
{
    TLayoutForm &form = openNewPostcard();
    placeThree(form);
    select(form, {0});
    // A recorded move gives Undo a step that it must then refuse to take.
    form.actRectPositionExecute(2);
    form.ui.PreviewToolBar->show();
    ASSERT_TRUE(form.PreviewShown());
    const WindowSnapshot before = TakeWindowSnapshot(form);
    form.actCopyExecute();
    EXPECT_FALSE(ProgramClipboard().exists());
    // The clipboard is filled directly, so Paste is refused because of the preview and not for
    // lack of data.
    ProgramClipboard().Copy({form.Document.Words.front().get()});
    form.actPasteExecute();
    form.actUndoExecute(0);
    // No paste and no undo happened, so the snapshot is unchanged.
    EXPECT_TRUE(TakeWindowSnapshot(form) == before);
    EXPECT_EQ(form.UndoList.position(), -1);
    form.ui.PreviewToolBar->hide();
}

} // namespace

namespace {

// An envelope chosen in the paper dialog's change mode, the sender's data too when sender.
std::function<void(QWidget *)> ChooseEnvelope(bool sender)
{
    // Runs inside the paper dialog when it shows, first checking by its title that the dialog is
    // in change mode.
    return [sender](QWidget *modal) {
        EXPECT_EQ(modal->windowTitle(), QStringLiteral("用紙の変更"));
        // Item 1 of the paper kinds is the one the paper-change test then expects to be
        // PaperEnvelope.
        modal->findChild<QComboBox *>(QStringLiteral("cbxPaperKind"))->setCurrentIndex(1);
        // Chooses the sender side or the address side of the envelope.
        modal->findChild<QRadioButton *>(sender ? QStringLiteral("rbEnvSender") : QStringLiteral("rbEnvAdrs"))
            ->setChecked(true);
    };
}

TEST_F(DesignerEditTest, APaperChangeAsksAndScalesOrMovesBackTheFreeObjects)
{
    // Runs once with each answer to the scaling question.
    for (const int answer : {IDYES, IDNO}) {
        SCOPED_TRACE(answer);
        TLayoutForm &form = openNewPostcard();
        const TPaperFormat old = form.Document.Paper;
        TWordRect *inside = place(form, std::make_unique<TWordRect>(), {100, 120, 200, 170});
        TWordRect *beyond = place(form, std::make_unique<TWordRect>(), {300, 500, 360, 550});
        select(form, {0});
        // A recorded step, so the test can show that the paper change empties the history.
        form.actRectPositionExecute(2);
        ASSERT_EQ(form.UndoList.Count(), 1);
        const DesignRectangle insideBefore = inside->GetDesignRect();
        const DesignRectangle beyondBefore = beyond->GetDesignRect();

        const int boxesBefore = boxes.count();
        // Queued answer for the scaling question box.
        boxes.answer(answer);
        answerNewPaper(true, ChooseEnvelope(true));
        form.actFormatExecute();
        waitForAnswers();
        // Exactly one box appears, the scaling question, with Yes and No buttons.
        ASSERT_EQ(boxes.count(), boxesBefore + 1);
        EXPECT_EQ(boxes.last().text, QStringLiteral("配置されている枠を、新しい用紙にあわせて拡大/縮小しますか？　"));
        EXPECT_EQ(boxes.last().buttons, unsigned(MB_YESNO));
        EXPECT_EQ(boxes.last().icon, unsigned(MB_ICONQUESTION));

        const TPaperFormat &paper = form.Document.Paper;
        ASSERT_EQ(paper.Kind(), PaperEnvelope);
        // Choosing the sender side sets PrintTarget to 2 and ticks the sender action.
        EXPECT_EQ(form.Document.PrintTarget, 2);
        EXPECT_TRUE(form.ui.actSender->isChecked());
        if (answer == IDYES) {
            // Yes scales the rectangle by the ratio of the new paper's width and height to the old
            // ones.
            EXPECT_EQ(inside->GetDesignRect(),
                      ScaledToPaper(insideBefore, old.Width(), old.Height(), paper.Width(), paper.Height()));
        } else {
            EXPECT_EQ(inside->GetDesignRect(), insideBefore);
            // No leaves the fitting rectangle alone and moves the other back within the paper's
            // pixel area.
            EXPECT_EQ(beyond->GetDesignRect(),
                      MovedOntoPaper(beyondBefore, form.Document.PaperPixelWidth, form.Document.PaperPixelHeight));
        }
        // The sender's frames on top, at the new paper's default rectangles; history and selection empty.
        const QList<TFrame> &set = form.Document.frames().Current();
        EXPECT_EQ(form.Document.ZOrder.first(), set[6].Object);
        EXPECT_EQ(set[4].Object->GetDesignRect(), paper.NormalFrame(4));
        EXPECT_FALSE(form.Document.frames().currentIsSplit());
        EXPECT_EQ(form.UndoList.Count(), 0);
        EXPECT_TRUE(form.Document.Selection.isEmpty());
        EXPECT_TRUE(form.Document.Modified);
        EXPECT_GT(form.Document.ZoomRatio, 0);
        closeDesigner();
    }
}

// Changing to the same paper shows no box and keeps both the history and the whole snapshot.
TEST_F(DesignerEditTest, TheSamePaperAgainChangesNothingMore)
{
    TLayoutForm &form = openNewPostcard();
    place(form, std::make_unique<TWordRect>(), {100, 120, 200, 170});
    select(form, {0});
    form.actRectPositionExecute(2);
    const WindowSnapshot before = TakeWindowSnapshot(form);
    answerNewPaper(true);
    form.actFormatExecute();
    waitForAnswers();
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_EQ(form.UndoList.Count(), 1);
    EXPECT_TRUE(TakeWindowSnapshot(form) == before);

    // Cancelled: nothing at all.
    answerNewPaper(false, ChooseEnvelope(true));
    form.actFormatExecute();
    waitForAnswers();
    EXPECT_EQ(form.Document.Paper.Kind(), PaperPostcard);
    EXPECT_TRUE(TakeWindowSnapshot(form) == before);
}

// Each arranging action, clicked with a given selection, must record one undo step, have the
// checked effect, and undo to the exact prior snapshot.
TEST_F(DesignerEditTest, ArrangingCommandsAreOneUndoStepEach)
{
    struct Case
    {
        const char *action;
        QList<qint32> selection;
        std::function<void(TDesignerWindow &)> check;
    };
    const Case cases[] = {
        {"actPaperCenterH",
         {1},
         [](TDesignerWindow &f) {
             const DesignRectangle r = f.Document.ZOrder[1]->GetDesignRect();
             // Horizontal centring on the paper: for the 40-wide text, Left = (PaperPixelWidth -
             // 40) / 2 with integer division.
             EXPECT_EQ(r.Left, (f.Document.PaperPixelWidth - r.width()) / 2);
         }},
        {"actRectRight",
         {0, 2},
         [](TDesignerWindow &f) {
             // Right edges align to the primary, z 0 (the illustration, right edge 340), so the
             // text at z 2 also ends at 340.
             EXPECT_EQ(f.Document.ZOrder[2]->GetDesignRect().Right, f.Document.ZOrder[0]->GetDesignRect().Right);
         }},
        {"actEqualEndsV",
         {0, 1, 2},
         [](TDesignerWindow &f) {
             // Tops 80, 90, 200 (heights 20, 20, 30): g = (230 - 80 - 70) div 2 = 40.
             EXPECT_EQ(f.Document.ZOrder[0]->GetDesignRect().Top, 140);
         }},
        {"actTop", {2}, [](TDesignerWindow &f) { EXPECT_EQ(f.Document.Selection, (QList<qint32>{0})); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.action);
        TLayoutForm &form = openNewPostcard();
        placeThree(form); // z: illustration (300, 90), text (150, 200), text (120, 80)
        select(form, c.selection);
        const WindowSnapshot before = TakeWindowSnapshot(form);
        // Lets the window enable the actions for the new selection before the click.
        idle();
        click(QString::fromLatin1(c.action), &form);
        ASSERT_EQ(form.UndoList.Count(), 1);
        c.check(form);
        form.actUndoExecute(0);
        EXPECT_TRUE(TakeWindowSnapshot(form) == before);
        closeDesigner();
    }
}

} // namespace
