/*
 * Drives a designer window's drawing panel with mouse, key and wheel events sent straight to it,
 * then checks the selection, the primary object, the moved or resized rectangles, the zoom and
 * scroll state and the undo list. Every scene starts from a new postcard whose drawing order holds
 * only the texts a test gives, at 100 % zoom. Document.Selection holds indices into ZOrder, with 0
 * topmost, and Document.PrimaryIndex indexes Selection, not ZOrder, so for example Selection {2,
 * 0, 1} with PrimaryIndex 1 makes the object at z 0 primary. Tests that loop over cases call
 * closeDesigner at the end of each case before opening the next form.
 */
#include "DesignerWindowFixture.h"

#include "common/controls/LimitedScrollBox.h"
#include "common/controls/PaintPanel.h"
#include "common/ui/AppSub.h"
#include "designers/core/FrameList.h"
#include "designers/core/SurfaceGeometry.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStyle>
#include <QWheelEvent>

namespace {

class DesignSurfaceTest : public DesignerWindowTest
{
protected:
    // A new postcard at 100 % whose drawing order holds only the given free objects (topmost first),
    // each a text at its design rectangle.
    TLayoutForm &postcardWithTexts(const QList<DesignRectangle> &rects)
    {
        // The form is resized and events are processed so its layout settles before the zoom is
        // set.
        TLayoutForm &form = openNewPostcard();
        form.resize(900, 800);
        QCoreApplication::processEvents();
        // The drawing order is emptied and then refilled in the order given, so the first
        // rectangle ends up at z 0. The Words vector owns each text, and ZOrder holds only its
        // pointer.
        form.Document.ZOrder.clear();
        for (const DesignRectangle &rect : rects) {
            auto text = std::make_unique<TWordRect>();
            text->SetDesignRect(rect);
            form.Document.ZOrder.append(text.get());
            form.Document.Words.push_back(std::move(text));
        }
        // Zoom item 5 is 100 %, so design and view coordinates coincide and tests can click at
        // design positions.
        form.cbxRatioClick(5);
        return form;
    }

    // z counts from 0, the topmost object.
    TDrawRect *object(TDesignerWindow &form, int z) { return form.Document.ZOrder[z]; }

    // Mouse events straight to the panel, as the platform would send them.
    void send(TDesignerWindow &form, QEvent::Type type, QPoint point, Qt::MouseButton button, Qt::MouseButtons buttons,
              Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // The event is delivered synchronously with sendEvent, so the panel has handled it before
        // this returns. The global position is mapped from the panel.
        QMouseEvent event(type, QPointF(point), form.ui.pnlCard->mapToGlobal(QPointF(point)), button, buttons,
                          modifiers);
        QApplication::sendEvent(form.ui.pnlCard, &event);
    }
    void hover(TDesignerWindow &form, QPoint point)
    {
        send(form, QEvent::MouseMove, point, Qt::NoButton, Qt::NoButton);
    }
    void click(TDesignerWindow &form, QPoint point, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // Press and release at the same point with no move between them.
        send(form, QEvent::MouseButtonPress, point, Qt::LeftButton, Qt::LeftButton, modifiers);
        send(form, QEvent::MouseButtonRelease, point, Qt::LeftButton, Qt::NoButton, modifiers);
    }
    // Press, move through the points with the button held, release at the last.
    void drag(TDesignerWindow &form, QPoint from, const QList<QPoint> &through,
              Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // The moves carry LeftButton as held. through must not be empty, because the release goes
        // to its last point.
        send(form, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton, modifiers);
        for (const QPoint &point : through)
            send(form, QEvent::MouseMove, point, Qt::NoButton, Qt::LeftButton, modifiers);
        send(form, QEvent::MouseButtonRelease, through.last(), Qt::LeftButton, Qt::NoButton, modifiers);
    }
    void key(TDesignerWindow &form, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QKeyEvent press(QEvent::KeyPress, key, modifiers);
        QApplication::sendEvent(form.ui.pnlCard, &press);
        QKeyEvent release(QEvent::KeyRelease, key, modifiers);
        QApplication::sendEvent(form.ui.pnlCard, &release);
    }

    // Integer midpoint of the view rectangle. At 100 %, (100, 100, 150, 150) gives (125, 125).
    static QPoint centre(const TDrawRect *object)
    {
        const ViewRectangle r = object->GetViewRect();
        return {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
    }
};

TEST_F(DesignSurfaceTest, HandlesSolidForTextsHollowForQRCodes)
{
    TLayoutForm &form = postcardWithTexts({{10, 20, 51, 80}, {120, 200, 180, 260}});
    auto qrCode = std::make_unique<TQRCodeRect>();
    qrCode->SetText(QStringLiteral("QVDiner"));
    qrCode->SetDesignRect({200, 300, 260, 360});
    qrCode->SetRatio(1.0);
    qrCode->Update(true);
    form.Document.ZOrder.append(qrCode.get());
    form.Document.QRCodes.push_back(std::move(qrCode));
    // PrimaryIndex 1 picks Selection[1], which is the text at z 0, so its handles are the black
    // ones.
    form.Document.Selection = {2, 0, 1};
    form.Document.PrimaryIndex = 1;
    form.RepaintSurface();
    const QImage page = form.ui.pnlCard->grab().toImage();

    // The primary text: its handle squares at x ∈ {7, 27, 47}, y ∈ {17, 47, 76}, black; its solid
    // outline yellow over white, that is blue.
    for (const int x : {7, 27, 47})
        for (const int y : {17, 47, 76}) {
            // The middle of the nine positions is no handle, so the pixel there is the paper's
            // white.
            const QColor expected = x == 27 && y == 47 ? QColor(Qt::white) : QColor(Qt::black);
            EXPECT_EQ(page.pixelColor(x + 1, y + 1), expected) << x << "," << y;
        }
    EXPECT_EQ(page.pixelColor(10, 35), QColor(0, 0, 255));
    // The other text: grey handles.
    EXPECT_EQ(page.pixelColor(118, 198), QColor(128, 128, 128));
    // The QR code: hollow squares, black edge, white inside beyond the code.
    const ViewRectangle qr = form.Document.ZOrder[2]->GetViewRect();
    // The QR code's handle squares lie just outside its view rectangle: the edge at 3 pixels out
    // and the inside at 2.
    EXPECT_EQ(page.pixelColor(qr.Left - 3, qr.Top - 3), QColor(Qt::black));
    EXPECT_EQ(page.pixelColor(qr.Left - 2, qr.Top - 2), QColor(Qt::white));
}

TEST_F(DesignSurfaceTest, ZoomChoices)
{
    TLayoutForm &form = postcardWithTexts({});
    form.ui.sbxPreview->resize(1004, 604);
    form.cbxRatioClick(0);
    // Item 0 fits the page. 960 and 560 are the 1000 × 600 area used below, less the 20 pixels
    // that the panel keeps inside the spacer on each side.
    const double fit = std::min(560.0 / form.Document.PaperPixelHeight, 960.0 / form.Document.PaperPixelWidth);
    EXPECT_DOUBLE_EQ(form.Document.ZoomRatio, fit);
    const QSize outer = OuterSize({form.Document.PaperPixelWidth, form.Document.PaperPixelHeight}, fit);
    // The spacer is centred across as (1000 - width) / 2 - 1 and sits at y -1.
    EXPECT_EQ(form.ui.bvSpacer->geometry(), QRect(QPoint((1000 - outer.width()) / 2 - 1, -1), outer));
    EXPECT_EQ(form.ui.pnlCard->geometry(), form.ui.bvSpacer->geometry().adjusted(20, 20, -20, -20));
    EXPECT_EQ(form.ui.StatusBarPanels[1]->text(), ZoomStatusText(fit));
    EXPECT_TRUE(form.ui.mmiPaperSize->isChecked());

    // Item 6 is 75 %. Choosing it updates the status text and the second ratio box.
    form.cbxRatioClick(6);
    EXPECT_EQ(form.ui.StatusBarPanels[1]->text(), QStringLiteral("  表示： 75%"));
    EXPECT_EQ(form.ui.cbxRatio2->currentIndex(), 6);

    form.ui.sbxPreview->resize(304, 204);
    // Item 1 is 200 %. In the small 304 × 204 preview both scroll bars appear and the spacer
    // starts at the origin.
    form.cbxRatioClick(1);
    EXPECT_DOUBLE_EQ(form.Document.ZoomRatio, 2.0);
    EXPECT_TRUE(form.ui.sbxPreview->horizontalScrollBar()->isVisible());
    EXPECT_TRUE(form.ui.sbxPreview->verticalScrollBar()->isVisible());
    EXPECT_EQ(form.ui.bvSpacer->pos(), QPoint(0, 0));

    // Choosing the ticked item again changes nothing, not even the scroll position.
    form.ui.sbxPreview->verticalScrollBar()->setValue(100);
    form.cbxRatioClick(1);
    EXPECT_EQ(form.ui.sbxPreview->verticalScrollBar()->value(), 100);
    // Another item starts at the top-left again.
    form.cbxRatioClick(2);
    EXPECT_EQ(form.ui.sbxPreview->verticalScrollBar()->value(), 0);
}

TEST_F(DesignSurfaceTest, WheelScrollsTheShownBar)
{
    TLayoutForm &form = postcardWithTexts({});
    form.ui.sbxPreview->resize(304, 204);
    form.cbxRatioClick(1);
    QScrollBar *bar = form.ui.sbxPreview->verticalScrollBar();
    const int before = bar->value();
    // A wheel delta of -120 is one notch down.
    QWheelEvent wheel(QPointF(50, 50), form.ui.sbxPreview->viewport()->mapToGlobal(QPointF(50, 50)), QPoint(),
                      QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(form.ui.sbxPreview->viewport(), &wheel);
    // Each scrolled line moves the bar by 20 pixels.
    EXPECT_EQ(bar->value(), before + QApplication::wheelScrollLines() * 20);
}

TEST_F(DesignSurfaceTest, SelectingByMouse)
{
    // Three texts, z 0 topmost; (300, 400) is empty paper.
    const QList<DesignRectangle> rects = {{10, 10, 60, 60}, {100, 10, 150, 60}, {200, 10, 250, 60}};
    struct Case
    {
        const char *what;
        QList<qint32> before;
        qint32 primaryBefore;
        QPoint at;
        bool ctrl;
        QList<qint32> after;
        qint32 primaryAfter;
    } cases[] = {
        {"unselected", {0, 1}, 0, {225, 35}, false, {2}, 0},
        {"unselected with Ctrl", {0, 1}, 0, {225, 35}, true, {0, 1, 2}, 2},
        {"selected: only primary", {0, 1, 2}, 0, {125, 35}, false, {0, 1, 2}, 1},
        {"selected with Ctrl: removed", {0, 1, 2}, 2, {125, 35}, true, {0, 2}, 1},
        {"empty paper", {0, 1}, 1, {300, 400}, false, {}, -1},
        {"empty paper with Ctrl", {0, 1}, 1, {300, 400}, true, {0, 1}, 1},
    };
    for (const Case &c : cases) {
        TLayoutForm &form = postcardWithTexts(rects);
        form.Document.Selection = c.before;
        form.Document.PrimaryIndex = c.primaryBefore;
        click(form, c.at, c.ctrl ? Qt::ControlModifier : Qt::NoModifier);
        EXPECT_EQ(form.Document.Selection, c.after) << c.what;
        EXPECT_EQ(form.Document.PrimaryIndex, c.primaryAfter) << c.what;
        EXPECT_EQ(form.Document.ZOrder[1]->GetDesignRect(), rects[1]) << c.what << ": a click moves nothing";
        closeDesigner();
    }
}

TEST_F(DesignSurfaceTest, RubberBandMakesTheTopmostPrimary)
{
    TLayoutForm &form =
        postcardWithTexts({{100, 100, 150, 150}, {20, 20, 60, 60}, {70, 70, 120, 120}, {300, 300, 350, 350}});
    // The band selects z 2, 1 and 0 but not z 3. PrimaryIndex 2 points at z 0, the topmost. A band
    // adds no undo action and leaves no outlines shown.
    drag(form, {5, 5}, {{50, 50}, {200, 200}, {160, 130}});
    EXPECT_EQ(form.Document.Selection, (QList<qint32>{2, 1, 0}));
    EXPECT_EQ(form.Document.PrimaryIndex, 2);
    EXPECT_FALSE(form.Surface.OutlinesShown);
    EXPECT_EQ(form.UndoList.Count(), 0);
}

TEST_F(DesignSurfaceTest, EndOfADragKeepsObjectsOnThePaper)
{
    struct Case
    {
        const char *what;
        DesignRectangle rect;
        // An object dropped wholly outside the paper is brought back to the edge it left, while
        // one still overlapping stays. For example, 300..350 moved by 200 would be 500..550 and
        // ends at 328..378.
        QPoint to; // where the object's centre is dropped, as an offset
        DesignRectangle expected;
    } cases[] = {
        {"moved", {100, 100, 150, 150}, {30, -20}, {130, 80, 180, 130}},
        {"entirely off the right edge", {300, 100, 350, 150}, {200, 0}, {328, 100, 378, 150}},
        {"still overlapping", {300, 100, 350, 150}, {60, 0}, {360, 100, 410, 150}},
        {"entirely above", {100, 20, 150, 70}, {0, -100}, {100, 0, 150, 50}},
    };
    for (const Case &c : cases) {
        TLayoutForm &form = postcardWithTexts({c.rect});
        // A file path is set so the title shows the file's base name with the modified mark.
        form.Document.FilePath = folders.rootPath() + QStringLiteral("/年賀.gpl");
        const QPoint from = centre(object(form, 0));
        drag(form, from, {from + QPoint(1, 0), from + c.to});
        EXPECT_EQ(object(form, 0)->GetDesignRect(), c.expected) << c.what;
        ASSERT_EQ(form.UndoList.Count(), 1) << c.what;
        const TUndoDatas &action = *form.UndoList.Item(0);
        ASSERT_EQ(action.Count(), 1);
        // One move gives one action holding one rectangle entry with the rectangle before and
        // after, plus the selection before and after.
        const auto &entry = static_cast<const TRectUndoData &>(*action.Item(0));
        EXPECT_EQ(entry.GetRect(0), c.rect) << c.what;
        EXPECT_EQ(entry.GetRect(1), c.expected) << c.what;
        EXPECT_EQ(entry.ZIndex, 0);
        EXPECT_EQ(action.Selection[0], QList<qint32>{0});
        EXPECT_EQ(action.Selection[1], QList<qint32>{0});
        EXPECT_TRUE(form.Document.Modified);
        EXPECT_EQ(form.windowTitle(), QStringLiteral("宛名印刷 - 年賀 (更新)"));
        closeDesigner();
    }
}

TEST_F(DesignSurfaceTest, WiderThanThePaperGoesToTheLeftEdge)
{
    TLayoutForm &form = postcardWithTexts({{100, 100, 500, 150}});
    const QPoint from = centre(object(form, 0));
    // Moved to 500..900, wholly off the right edge. A 400-wide object is wider than the paper, so
    // it goes to left 0 instead of being aligned to the right edge.
    drag(form, from, {from + QPoint(1, 0), from + QPoint(400, 0)});
    EXPECT_EQ(object(form, 0)->GetDesignRect(), (DesignRectangle{0, 100, 400, 150}));
}

TEST_F(DesignSurfaceTest, ResizeByTheHandles)
{
    struct Case
    {
        const char *what;
        DesignRectangle rect;
        QPoint handle;
        Qt::CursorShape cursor;
        QPoint to;
        Qt::KeyboardModifiers modifiers;
        DesignRectangle expected;
    } cases[] = {
        {"narrower than 10: 10",
         {100, 100, 160, 160},
         {159, 130},
         Qt::SizeHorCursor,
         {-55, 0},
         Qt::NoModifier,
         {100, 100, 110, 160}},
        // 200 × 50 grows by 40 across; Shift brings 20 down.
        {"Shift keeps the proportions",
         {100, 100, 200, 150},
         {199, 149},
         Qt::SizeFDiagCursor,
         {40, 5},
         Qt::ShiftModifier,
         {100, 100, 240, 170}},
        {"without Shift both edges follow",
         {100, 100, 200, 150},
         {199, 149},
         Qt::SizeFDiagCursor,
         {40, 5},
         Qt::NoModifier,
         {100, 100, 240, 155}},
    };
    for (const Case &c : cases) {
        TLayoutForm &form = postcardWithTexts({c.rect});
        form.Document.Selection = {0};
        form.Document.PrimaryIndex = 0;
        hover(form, c.handle);
        // Hovering over a handle sets the cursor shape for that handle before the drag starts.
        EXPECT_EQ(form.ui.pnlCard->cursor().shape(), c.cursor) << c.what;
        drag(form, c.handle, {c.handle + QPoint(2, 2), c.handle + c.to}, c.modifiers);
        EXPECT_EQ(object(form, 0)->GetDesignRect(), c.expected) << c.what;
        closeDesigner();
    }
}

TEST_F(DesignSurfaceTest, RepeatedMovesAtThreeQuartersKeepTheSize)
{
    // At 75 % each drag converts between view and design coordinates. Ten moves must not change
    // the 47 × 68 size by rounding.
    TLayoutForm &form = postcardWithTexts({{101, 103, 148, 171}});
    form.cbxRatioClick(6);
    for (int i = 0; i < 10; ++i) {
        const QPoint from = centre(object(form, 0));
        drag(form, from, {from + QPoint(1, 1), from + QPoint(7, 5)});
        const DesignRectangle r = object(form, 0)->GetDesignRect();
        EXPECT_EQ(r.width(), 47) << i;
        EXPECT_EQ(r.height(), 68) << i;
    }
    // Ten moves fill the undo list, which stops growing at its capacity.
    EXPECT_EQ(form.UndoList.Count(), form.UndoList.capacity());
}

TEST_F(DesignSurfaceTest, EscapeEndsTheDragWithTheLastOutlines)
{
    TLayoutForm &form = postcardWithTexts({{100, 100, 150, 150}});
    const QPoint from = centre(object(form, 0));
    send(form, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    send(form, QEvent::MouseMove, from + QPoint(20, 10), Qt::NoButton, Qt::LeftButton);
    // Escape ends the drag at the outline last shown, and the window stays open.
    key(form, Qt::Key_Escape);
    EXPECT_EQ(object(form, 0)->GetDesignRect(), (DesignRectangle{120, 110, 170, 160}));
    EXPECT_TRUE(form.isVisible());
    send(form, QEvent::MouseButtonRelease, from + QPoint(40, 10), Qt::LeftButton, Qt::NoButton);
    // The later release moves nothing further and adds no second action.
    EXPECT_EQ(object(form, 0)->GetDesignRect(), (DesignRectangle{120, 110, 170, 160}));
    EXPECT_EQ(form.UndoList.Count(), 1);
}

TEST_F(DesignSurfaceTest, ArrowKeys)
{
    struct Case
    {
        const char *what;
        int key;
        Qt::KeyboardModifiers modifiers;
        bool snap;
        DesignRectangle expected; // of the primary object at (32, 47, 62, 97)
    } cases[] = {
        {"left", Qt::Key_Left, Qt::NoModifier, false, {31, 47, 61, 97}},
        {"down with Shift", Qt::Key_Down, Qt::ShiftModifier, false, {32, 57, 62, 107}},
        {"Ctrl+right widens", Qt::Key_Right, Qt::ControlModifier, false, {32, 47, 63, 97}},
        {"Ctrl+Shift+left narrows by 10",
         Qt::Key_Left,
         Qt::ControlModifier | Qt::ShiftModifier,
         false,
         {32, 47, 52, 97}},
        // 32 is 2 past the line at 30: back to 15.
        {"snapping left", Qt::Key_Left, Qt::NoModifier, true, {15, 47, 45, 97}},
        {"snapping down", Qt::Key_Down, Qt::NoModifier, true, {32, 60, 62, 110}},
    };
    for (const Case &c : cases) {
        TLayoutForm &form = postcardWithTexts({{32, 47, 62, 97}, {100, 100, 120, 120}});
        form.Document.Selection = {0, 1};
        form.Document.PrimaryIndex = 0;
        form.GridLevel = 1;
        form.ui.actAdjustGrid->setChecked(c.snap);
        key(form, c.key, c.modifiers);
        EXPECT_EQ(object(form, 0)->GetDesignRect(), c.expected) << c.what;
        ASSERT_EQ(form.UndoList.Count(), 1) << c.what;
        // Each key moves both selected objects, so the one action holds two entries.
        EXPECT_EQ(form.UndoList.Item(0)->Count(), 2) << c.what;
        closeDesigner();
    }
}

TEST_F(DesignSurfaceTest, CtrlArrowNeverBelowTenAndEveryPressOneAction)
{
    TLayoutForm &form = postcardWithTexts({{100, 100, 112, 140}});
    form.Document.Selection = {0};
    form.Document.PrimaryIndex = 0;
    // 12 wide narrows to 11 and then 10, and the last two presses keep 10. Every press still
    // records an action.
    for (int i = 0; i < 4; ++i)
        key(form, Qt::Key_Left, Qt::ControlModifier);
    EXPECT_EQ(object(form, 0)->GetDesignRect(), (DesignRectangle{100, 100, 110, 140}));
    EXPECT_EQ(form.UndoList.Count(), 4);
    // Without a primary object the keys are not the surface's.
    form.Document.PrimaryIndex = -1;
    key(form, Qt::Key_Left);
    EXPECT_EQ(form.UndoList.Count(), 4);
}

TEST_F(DesignSurfaceTest, FrameListChoosesObjects)
{
    TLayoutForm &form = openNewPostcard();
    auto text = std::make_unique<TWordRect>();
    // The zoom ratio is set by hand because this text is not added through postcardWithTexts.
    // Prepending puts it at z 0.
    text->SetRatio(form.Document.ZoomRatio);
    text->SetDesignRect({10, 10, 60, 60});
    form.Document.ZOrder.prepend(text.get());
    form.Document.Words.push_back(std::move(text));
    form.UpdateFrameList();
    const QList<TFrameListEntry> entries = FrameListEntries(form.Document);
    ASSERT_EQ(form.ui.cbxViewRect->count(), entries.size());
    EXPECT_EQ(form.ui.cbxViewRect->itemText(entries.size() - 1), QStringLiteral("文章1"));
    // The text is the last entry. Entry 0 stands for no selection and is where the list starts.
    EXPECT_EQ(form.ui.cbxViewRect->currentIndex(), 0);

    form.ui.cbxViewRect->setCurrentIndex(int(entries.size() - 1));
    form.cbxViewRectClick();
    EXPECT_EQ(form.Document.Selection, QList<qint32>{0});
    EXPECT_EQ(form.Document.PrimaryIndex, 0);
    // The shown settings action follows the primary object's kind.
    EXPECT_TRUE(form.ui.actWordSet->isVisible());
    EXPECT_FALSE(form.ui.actIllustSet->isVisible());

    form.ui.cbxViewRect->setCurrentIndex(1);
    form.cbxViewRectClick();
    EXPECT_EQ(form.Document.Selection.size(), 1);
    EXPECT_EQ(form.PrimaryObject(), entries[1].Object);
    EXPECT_FALSE(form.ui.actWordSet->isVisible());

    click(form, centre(form.Document.ZOrder[0]));
    // Clicking the text on the surface moves the list back to the text's entry.
    EXPECT_EQ(form.ui.cbxViewRect->currentIndex(), int(entries.size() - 1));
    form.ui.cbxViewRect->setCurrentIndex(0);
    form.cbxViewRectClick();
    EXPECT_TRUE(form.Document.Selection.isEmpty());
    EXPECT_EQ(form.Document.PrimaryIndex, -1);
}

TEST_F(DesignSurfaceTest, DoubleClickOpensTheSettingsOfThePrimaryObject)
{
    TLayoutForm &form = postcardWithTexts({{100, 100, 150, 150}});
    auto figure = std::make_unique<TFigureRect>();
    figure->SetDesignRect({200, 100, 250, 150});
    form.Document.ZOrder.append(figure.get());
    form.Document.Figures.push_back(std::move(figure));
    auto qrCode = std::make_unique<TQRCodeRect>();
    qrCode->SetDesignRect({100, 200, 150, 250});
    form.Document.ZOrder.append(qrCode.get());
    form.Document.QRCodes.push_back(std::move(qrCode));
    auto illust = std::make_unique<TIllustRect>();
    illust->SetDesignRect({200, 200, 250, 250});
    form.Document.ZOrder.append(illust.get());
    form.Document.Illusts.push_back(std::move(illust));
    TDrawRect *name = form.Document.frames().FindAs<TMetaRect>(false, {TFrameRole::Name});
    name->SetDesignRect({100, 300, 150, 350});
    form.Document.ZOrder.append(name);
    // Every object added here, including the name frame, gets the current zoom ratio so its view
    // rectangle matches the click positions.
    for (TDrawRect *object : form.Document.ZOrder)
        object->SetRatio(form.Document.ZoomRatio);
    struct Case
    {
        QPoint at;
        QAction *action;
    } cases[] = {{{125, 125}, form.ui.actWordSet},
                 {{225, 125}, form.ui.actFigureSet},
                 {{125, 225}, form.ui.actQRCodeSet},
                 {{225, 225}, form.ui.actIllustSet},
                 {{125, 325}, form.ui.actFont}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.action->objectName().toStdString());
        c.action->setEnabled(true);
        QSignalSpy triggered(c.action, &QAction::triggered);
        // The first click makes the object primary before the double-click.
        click(form, c.at);
        // Each action opens its dialog; Cancel leaves everything as it was.
        WhenModalShows([](QWidget *modal) { static_cast<QDialog *>(modal)->reject(); });
        send(form, QEvent::MouseButtonDblClick, c.at, Qt::LeftButton, Qt::LeftButton);
        send(form, QEvent::MouseButtonRelease, c.at, Qt::LeftButton, Qt::NoButton);
        EXPECT_EQ(triggered.count(), 1);
        // The double-click flag is cleared again after the release.
        EXPECT_FALSE(form.Surface.DoubleClicked);
    }
    EXPECT_EQ(form.UndoList.Count(), 0);
}

TEST_F(DesignSurfaceTest, ThePreviewIgnoresEditing)
{
    TLayoutForm &form = postcardWithTexts({{100, 100, 150, 150}});
    // While a preview metafile is set, clicks, arrow keys and the context menu are all ignored.
    form.PreviewMetafile = std::make_unique<TMetafileEx>();
    click(form, {125, 125});
    EXPECT_TRUE(form.Document.Selection.isEmpty());
    form.Document.Selection = {0};
    form.Document.PrimaryIndex = 0;
    key(form, Qt::Key_Right);
    EXPECT_EQ(form.UndoList.Count(), 0);
    QContextMenuEvent menu(QContextMenuEvent::Mouse, QPoint(125, 125), form.ui.pnlCard->mapToGlobal(QPoint(125, 125)));
    QApplication::sendEvent(form.ui.pnlCard, &menu);
    EXPECT_FALSE(form.ui.PopupMenu->isVisible());
    form.PreviewMetafile.reset();
}

TEST_F(DesignSurfaceTest, SmallestWindowAndZoomPanelWithoutADocument)
{
    TLayoutForm &form = postcardWithTexts({});
    EXPECT_EQ(form.minimumSize(), QSize(529, 500));
    // The zoom panel is 90 pixels scaled by ScaleDpi. Without an open document a resize makes it 0
    // wide.
    EXPECT_EQ(form.ui.StatusBarPanels[1]->width(), ScaleDpi(90));
    form.Document.DocumentOpen = false;
    form.sbxPreviewResize();
    EXPECT_EQ(form.ui.StatusBarPanels[1]->width(), 0);
}

} // namespace
