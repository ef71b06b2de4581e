// The illustration dialog: the controls follow the copied illustration, the mask list steps by keys,
// the cropping rectangle follows mouse drags on the preview, the orientation and frame controls act on
// the preview copy, and the page and zoom are kept in the settings file.
#include "objectdialogs/IlstSet.h"

#include "common/app/ColorRef.h"
#include "common/app/CustomColors.h"
#include "common/app/Settings.h"
#include "common/controls/PaintPanel.h"
#include "common/ui/AppSub.h"
#include "drawing/model/DrawColor.h"
#include "drawing/model/IllustRect.h"
#include "drawing/model/ImgUtils.h"
#include "drawing/model/MaskList.h"
#include "platform/IniFile.h"
#include "support/WindowTest.h"

#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>
#include <QWheelEvent>

#include <memory>

namespace {

// Stripe i covers columns 10i to 10i + 9, so x / 10 picks the stripe.
const QColor Stripes[4] = {QColor(200, 0, 0), QColor(0, 160, 0), QColor(0, 0, 220), QColor(240, 200, 0)};

// Four vertical stripes of 10 pixels over 20 rows; the bottom-left pixel is dark grey.
QImage StripedImage()
{
    QImage image(40, 20, QImage::Format_RGB888);
    for (int x = 0; x < 40; ++x)
        for (int y = 0; y < 20; ++y)
            image.setPixelColor(x, y, Stripes[x / 10]);
    // Pixel (0, 19) is the only dark grey. Setup is expected to propose it as the transparent
    // colour.
    image.setPixelColor(0, 19, QColor(0x30, 0x30, 0x30));
    return image;
}

class IllustSettingDialogTest : public WindowTest
{
protected:
    IllustSettingDialogTest() { withDatabase = false; }
    void SetUp() override
    {
        WindowTest::SetUp();
        // The mask files are registered for each test, and FreeMaskList runs after the base
        // TearDown.
        RegisterMaskFiles(TestProgramFolder());
    }
    void TearDown() override
    {
        WindowTest::TearDown();
        FreeMaskList();
    }

    // An illustration as the designer holds it: 200 × 100 at (30, 40), the striped image.
    static std::unique_ptr<TIllustRect> Illust()
    {
        auto illust = std::make_unique<TIllustRect>();
        illust->SetDesignRect({30, 40, 230, 140});
        TLoadedImage graphic;
        graphic.kind = 1;
        graphic.image = StripedImage();
        illust->SetGraphic(&graphic);
        return illust;
    }

    std::unique_ptr<TIllustSettingDialog> Open(const TIllustRect &illust)
    {
        auto dialog = std::make_unique<TIllustSettingDialog>(nullptr);
        dialog->Setup(illust);
        dialog->show();
        EXPECT_TRUE(WaitUntil([&] { return dialog->isVisible(); }));
        return dialog;
    }

    static void Mouse(QWidget *target, QEvent::Type type, QPoint pos, Qt::MouseButtons buttons,
                      Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // A press or release names LeftButton as the button that changed. A move names NoButton,
        // and buttons carries what is held.
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, QPointF(pos), target->mapToGlobal(QPointF(pos)), button, buttons, modifiers);
        // The event is sent straight to target, so it arrives at the coordinates given, whatever
        // the pointer is doing.
        QApplication::sendEvent(target, &event);
    }

    // Presses at from, moves to each point with the left button held and releases at the last one.
    static void Drag(QWidget *target, QPoint from, std::initializer_list<QPoint> path,
                     Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        Mouse(target, QEvent::MouseButtonPress, from, Qt::LeftButton, modifiers);
        QPoint last = from;
        for (QPoint p : path) {
            Mouse(target, QEvent::MouseMove, p, Qt::LeftButton, modifiers);
            last = p;
        }
        // The release passes NoButton as the held set, because the left button is up by then.
        Mouse(target, QEvent::MouseButtonRelease, last, Qt::NoButton, modifiers);
    }

    static int Stored(const char *key)
    {
        // -1 comes back when the DESIGN key is absent.
        return IniFile(SettingsFileName()).ReadInteger(QStringLiteral("DESIGN"), QString::fromLatin1(key), -1);
    }
};

TEST_F(IllustSettingDialogTest, SetupChoosesTheDisplayModeAndProposesColours)
{
    struct Case
    {
        const char *what;
        qint32 mask, transparent;
        bool visibleFrame, filled;
        const char *chosen;
        QColor panel;
    };
    // With no stored transparent colour the panel shows the bottom-left pixel 0x303030. 0x00A000,
    // read blue-green-red, gives QColor(0, 0xA0, 0).
    const Case cases[] = {
        {"plain", -1, NoTransparentColor, false, false, "rbAsIs", QColor(0x30, 0x30, 0x30)},
        {"transparent green", -1, 0x00A000, true, true, "rbTransparent", QColor(0, 0xA0, 0)},
        {"mask 3", 3, NoTransparentColor, false, true, "rbMask", QColor(0x30, 0x30, 0x30)},
    };
    for (const Case &c : cases) {
        auto illust = Illust();
        illust->SetMaskIndex(c.mask);
        illust->SetTransparentColor(c.transparent);
        illust->frame().SetVisible(c.visibleFrame);
        illust->frame().SetColor(0x123456);
        illust->frame().SetBackFill(c.filled);
        illust->frame().SetBackColor(0x654321);
        auto dialog = Open(*illust);
        const TIllustSettingDialogUi &ui = dialog->ui();
        EXPECT_TRUE(find<QRadioButton>(QString::fromLatin1(c.chosen), dialog.get())->isChecked()) << c.what;
        EXPECT_EQ(ui.pnlTransparent->Color(), c.panel) << c.what << ": bottom-left pixel or the stored colour";
        // With no mask, MaskChoice is 0.
        EXPECT_EQ(dialog->MaskChoice(), c.mask < 0 ? 0 : c.mask) << c.what;
        const TIllustRect &preview = dialog->PreviewObject();
        EXPECT_EQ(preview.maskIndex(), c.mask) << c.what;
        EXPECT_EQ(preview.transparentColor(), c.transparent) << c.what;
        // An invisible frame gets colour 0x0000FF and an unfilled back gets 0xBFBFFF; set colours
        // are kept.
        EXPECT_EQ(preview.frame().color(), c.visibleFrame ? 0x123456 : 0x0000FF) << c.what;
        EXPECT_EQ(preview.frame().backColor(), c.filled ? 0x654321 : 0xBFBFFF) << c.what;
        EXPECT_EQ(ui.chkBorder->isChecked(), c.visibleFrame) << c.what;
        EXPECT_EQ(ui.cmbLineKind->isEnabled(), c.visibleFrame) << c.what;
        EXPECT_EQ(ui.btnBackColor->isEnabled(), c.filled) << c.what;
        // isVisibleTo measures against the mask tab, so it holds even when that tab is not the
        // page shown.
        EXPECT_EQ(ui.sbxMask->isVisibleTo(ui.tabMask), c.mask >= 0) << c.what;
        EXPECT_EQ(ui.lblClickNote->isVisibleTo(ui.tabMask), c.transparent != NoTransparentColor) << c.what;
        const DesignRectangle design = preview.GetDesignRect();
        EXPECT_EQ(design.width(), 200) << c.what;
        EXPECT_EQ(design.height(), 100) << c.what;
        // The designer's illustration is left as it was.
        EXPECT_EQ(illust->GetDesignRect(), (DesignRectangle{30, 40, 230, 140})) << c.what;
        EXPECT_EQ(illust->frame().color(), 0x123456) << c.what;
    }
}

TEST_F(IllustSettingDialogTest, PageAndZoomAreRestoredAndWrittenWhateverTheAnswer)
{
    struct Case
    {
        int page, zoom;
        int openedPage;
        double ratio;
        bool ok;
    };
    // The fit ratio for the 200-wide design in a box of ScaleDpi(246). At ScaleDpi(246) = 246 this
    // is 0.9 × 246 / 200 = 1.107.
    const double whole = 0.9 * ScaleDpi(246) / 200;
    // Page 2 with zoom 1 opens as stored. Page 5 opens page 0 at zoom 2. Page -1 opens page 0, and
    // zoom 7 gives the whole-view ratio.
    for (const Case &c : {Case{2, 1, 2, 1.0, true}, Case{5, 2, 0, 2.0, false}, Case{-1, 7, 0, whole, true}}) {
        IniFile ini(SettingsFileName());
        ini.WriteInteger(QStringLiteral("DESIGN"), QStringLiteral("IllustSet"), c.page);
        ini.WriteInteger(QStringLiteral("DESIGN"), QStringLiteral("IllustSetRatio"), c.zoom);
        auto illust = Illust();
        auto dialog = Open(*illust);
        const TIllustSettingDialogUi &ui = dialog->ui();
        EXPECT_EQ(ui.pgcSetting->currentIndex(), c.openedPage) << c.page;
        EXPECT_DOUBLE_EQ(dialog->PreviewObject().ratio(), c.ratio) << c.zoom;
        ui.pgcSetting->setCurrentIndex(1);
        ui.btnZoom1->click();
        EXPECT_TRUE(ui.btnZoom1->isChecked());
        EXPECT_FALSE(ui.btnZoomAll->isChecked());
        // The chosen zoom button's text turns blue.
        EXPECT_EQ(ui.btnZoom1->palette().color(QPalette::ButtonText), QColor(Qt::blue));
        (c.ok ? ui.btnOK : ui.btnCancel)->click();
        dialog.reset();
        // Each pass switches to page 1 and zoom 1, and those are stored after OK and after Cancel
        // alike.
        EXPECT_EQ(Stored("IllustSet"), 1);
        EXPECT_EQ(Stored("IllustSetRatio"), 1);
    }
}

TEST_F(IllustSettingDialogTest, ZoomCentresASmallViewAndScrollsALargeOne)
{
    auto illust = Illust();
    auto dialog = Open(*illust);
    const TIllustSettingDialogUi &ui = dialog->ui();
    const int box = ScaleDpi(246);
    ui.btnZoom1->click();
    ViewRectangle view = dialog->PreviewObject().GetViewRect();
    EXPECT_EQ(view.width(), 200);
    // At zoom 1 with a 246 box: (246 - 200 - 4) / 2 = 21 left and (246 - 100 - 4) / 2 = 71 top.
    EXPECT_EQ(view.Left, std::max(0, (box - 200 - 4) / 2));
    EXPECT_EQ(view.Top, (box - 100 - 4) / 2);
    ui.btnZoom2->click();
    view = dialog->PreviewObject().GetViewRect();
    // At zoom 2 the view is 400 wide, wider than the box, so it starts at 0 and only the 200-high
    // side is centred.
    EXPECT_EQ(view.Left, 0);
    EXPECT_NEAR(view.Top, (box - 200 - 4) / 2, 1) << "placed to the nearest design unit";
    EXPECT_EQ(view.width(), 400);
    EXPECT_EQ(ui.pbPreview->width(), 400);
    // Switching back and forth three times must not make the design size drift.
    for (int i = 0; i < 3; ++i) {
        ui.btnZoomAll->click();
        ui.btnZoom2->click();
    }
    EXPECT_EQ(dialog->PreviewObject().GetDesignRect().width(), 200) << "zooming never changes the design size";
    EXPECT_EQ(dialog->PreviewObject().GetDesignRect().height(), 100);
    TRY_EXPECT_TRUE(ui.sbxPreview->horizontalScrollBar()->maximum() > 0);
}

TEST_F(IllustSettingDialogTest, MaskThumbnailsStandInTwoRowsAndStepByArrowKeys)
{
    // The test folder is expected to hold 13 masks, numbered 0 to 12.
    ASSERT_EQ(MaskList().size(), 13);
    // Stored page 1 opens the mask page.
    IniFile(SettingsFileName()).WriteInteger(QStringLiteral("DESIGN"), QStringLiteral("IllustSet"), 1);
    auto illust = Illust();
    auto dialog = Open(*illust);
    const TIllustSettingDialogUi &ui = dialog->ui();
    ui.rbMask->click();
    ASSERT_TRUE(ui.sbxMask->isVisible());
    const int w = ScaleDpi(62), s = ScaleDpi(8);
    // Thumbnail i stands in column i / 2, row i % 2. Unscaled, 12 → x = 7×8 + 6×62 = 428, y = 8; 1
    // → x = 8, y = 2×8 + 62 = 78.
    EXPECT_EQ(dialog->MaskThumb(12)->geometry(), QRect(7 * s + 6 * w, s, w, w)) << "column 6, row 0";
    EXPECT_EQ(dialog->MaskThumb(1)->geometry(), QRect(s, 2 * s + w, w, w)) << "column 0, row 1";

    ui.sbxMask->setFocus();
    ASSERT_TRUE(WaitUntil([&] { return ui.sbxMask->hasFocus(); }));
    struct Step
    {
        Qt::Key key;
        int from, to;
    };
    // Down and Up move by 1 within a column and Right and Left by 2 across columns. A step that
    // would leave 0..12, or Up from row 0, stays put, as with Down from 12, since there is no 13.
    const Step steps[] = {{Qt::Key_Down, 0, 1},   {Qt::Key_Right, 0, 2},   {Qt::Key_Up, 0, 0},
                          {Qt::Key_Left, 1, 1},   {Qt::Key_Right, 10, 12}, {Qt::Key_Right, 12, 12},
                          {Qt::Key_Down, 12, 12}, {Qt::Key_Left, 12, 10}};
    for (const Step &step : steps) {
        // A click first makes from the choice, so each key starts from a known thumbnail.
        QTest::mouseClick(dialog->MaskThumb(step.from), Qt::LeftButton);
        ASSERT_EQ(dialog->MaskChoice(), step.from);
        QTest::keyClick(ui.sbxMask, step.key);
        EXPECT_EQ(dialog->MaskChoice(), step.to) << step.from << " key " << step.key;
        EXPECT_EQ(dialog->PreviewObject().maskIndex(), step.to) << "the chosen mask is applied";
    }
    // The last step scrolled the chosen thumbnail into view with room to spare.
    const QRect shown = QRect(dialog->MaskThumb(10)->mapTo(ui.sbxMask->viewport(), QPoint(0, 0)), QSize(w, w));
    // The last step was Left from 12 to 10.
    EXPECT_TRUE(ui.sbxMask->viewport()->rect().contains(shown)) << "thumbnail 10 is in view";

    const QImage chosen = dialog->MaskThumb(10)->grab().toImage();
    const QImage other = dialog->MaskThumb(9)->grab().toImage();
    // The chosen thumbnail is framed in red at least two pixels deep. The others get a grey outer
    // pixel and no red inside it.
    EXPECT_EQ(chosen.pixelColor(1, 1), QColor(255, 0, 0)) << "red frame on the choice";
    EXPECT_EQ(chosen.pixelColor(2, w / 2), QColor(255, 0, 0));
    EXPECT_EQ(other.pixelColor(0, w / 2), QColor(0x80, 0x80, 0x80)) << "grey frame on the others";
    EXPECT_NE(other.pixelColor(2, w / 2), QColor(255, 0, 0));
}

TEST_F(IllustSettingDialogTest, DisplayModesSetTheMaskOrTheTransparentColour)
{
    IniFile(SettingsFileName()).WriteInteger(QStringLiteral("DESIGN"), QStringLiteral("IllustSet"), 1);
    auto illust = Illust();
    illust->SetMaskIndex(4);
    auto dialog = Open(*illust);
    const TIllustSettingDialogUi &ui = dialog->ui();
    TIllustRect &preview = dialog->PreviewObject();

    ui.rbTransparent->click();
    EXPECT_EQ(preview.maskIndex(), -1);
    // The grey has equal channels, so byte order does not matter here.
    EXPECT_EQ(preview.transparentColor(), 0x303030) << "the bottom-left pixel proposed by Setup";
    EXPECT_TRUE(ui.lblClickNote->isVisible());
    EXPECT_FALSE(ui.sbxMask->isVisible());

    ui.rbMask->click();
    // Mask mode restores 4, the mask the illustration came with, and drops the transparent colour.
    EXPECT_EQ(preview.maskIndex(), 4) << "MaskChoice from the illustration";
    EXPECT_EQ(preview.transparentColor(), NoTransparentColor);
    EXPECT_TRUE(ui.lblMaskNote->isVisible());
    EXPECT_FALSE(ui.pnlTransparent->isVisible());

    ui.rbAsIs->click();
    EXPECT_EQ(preview.maskIndex(), -1);
    EXPECT_EQ(preview.transparentColor(), NoTransparentColor);
    EXPECT_FALSE(ui.sbxMask->isVisible());
    EXPECT_FALSE(ui.lblTransparent->isVisible());
    EXPECT_EQ(illust->maskIndex(), 4) << "the designer's illustration keeps its mask";
}

TEST_F(IllustSettingDialogTest, AClickOnTheScaledPreviewTakesTheImagesOwnPixel)
{
    IniFile(SettingsFileName()).WriteInteger(QStringLiteral("DESIGN"), QStringLiteral("IllustSet"), 1);
    auto illust = Illust();
    // A thick double frame: the image is drawn inside it, so the click maps through the inner rectangle.
    illust->frame().SetVisible(true);
    // A visible frame at width index 2 insets the image, so the clicks below are placed through
    // the inner rectangle.
    illust->frame().SetWidthIndex(2);
    auto dialog = Open(*illust);
    const TIllustSettingDialogUi &ui = dialog->ui();
    TIllustRect &preview = dialog->PreviewObject();
    ui.rbTransparent->click();
    const ViewRectangle view = preview.GetViewRect();
    DeviceRectangle inner;
    // The inner rectangle is computed at the preview's ratio, the same way the image is placed.
    preview.frame().GetInnerRect({view.Left, view.Top, view.Right, view.Bottom}, inner, preview.ratio());
    ASSERT_GT(inner.Left, view.Left);

    struct Case
    {
        const char *what;
        QPoint at;
        qint32 expected;
    };
    // Inner.Left maps to image column 0, stripe 0. The last inner pixel maps to (39, 19), stripe
    // 3. Five eighths across maps to about column 25, and 25 / 10 = 2, the third stripe.
    const Case cases[] = {
        {"first stripe at the inner edge", {inner.Left, inner.Top + 5}, ColorRefFromColor(Stripes[0])},
        {"last stripe at the inner edge", {inner.Right - 1, inner.Bottom - 1}, ColorRefFromColor(Stripes[3])},
        {"third stripe",
         {inner.Left + inner.width() * 5 / 8, inner.Top + inner.height() / 2},
         ColorRefFromColor(Stripes[2])},
    };
    for (const Case &c : cases) {
        Mouse(ui.pbPreview, QEvent::MouseButtonPress, c.at, Qt::LeftButton);
        Mouse(ui.pbPreview, QEvent::MouseButtonRelease, c.at, Qt::NoButton);
        EXPECT_EQ(preview.transparentColor(), c.expected) << c.what;
        EXPECT_EQ(ui.pnlTransparent->Color(), ColorFromTColor(c.expected)) << c.what;
    }
    const qint32 last = preview.transparentColor();
    // One point lies on the frame and one right of the picture; both leave the last picked colour.
    for (QPoint outside : {QPoint(view.Left + 1, view.Top + 1), QPoint(view.Right + 5, view.Top + 5)}) {
        Mouse(ui.pbPreview, QEvent::MouseButtonPress, outside, Qt::LeftButton);
        Mouse(ui.pbPreview, QEvent::MouseButtonRelease, outside, Qt::NoButton);
        EXPECT_EQ(preview.transparentColor(), last) << "on the frame or beside the image: no colour";
    }
}

TEST_F(IllustSettingDialogTest, TheCroppingRectangleFollowsDragsOnThePreview)
{
    IniFile ini(SettingsFileName());
    ini.WriteInteger(QStringLiteral("DESIGN"), QStringLiteral("IllustSet"), 1);
    // At zoom 1 view pixels equal design units, which the check on cropRect().width() relies on.
    ini.WriteInteger(QStringLiteral("DESIGN"), QStringLiteral("IllustSetRatio"), 1);
    auto illust = Illust();
    illust->SetMaskIndex(0);
    auto dialog = Open(*illust);
    const TIllustSettingDialogUi &ui = dialog->ui();
    TIllustRect &preview = dialog->PreviewObject();
    const ViewRectangle image = preview.GetViewRect();
    // With mask 0 and no stored crop, the crop rectangle starts as the whole image view.
    ASSERT_EQ(preview.viewCropRect(), image) << "a new crop rectangle covers the illustration";

    // The cursor over each handle, inside and outside.
    const ViewRectangle crop = image;
    const int midX = crop.Left + (crop.Right - crop.Left) / 2, midY = crop.Top + (crop.Bottom - crop.Top) / 2;
    struct Hover
    {
        QPoint at;
        Qt::CursorShape shape;
    };
    // Points one pixel in from Right and Bottom count as on the edge. Corners give diagonal
    // cursors and edge midpoints straight ones, the inside gives the move cursor and a point right
    // of the rectangle the arrow.
    const Hover hovers[] = {
        {{crop.Left, crop.Top}, Qt::SizeFDiagCursor},
        {{crop.Right - 1, crop.Bottom - 1}, Qt::SizeFDiagCursor},
        {{crop.Right - 1, crop.Top}, Qt::SizeBDiagCursor},
        {{crop.Left, crop.Bottom - 1}, Qt::SizeBDiagCursor},
        {{midX, crop.Top}, Qt::SizeVerCursor},
        {{midX, crop.Bottom - 1}, Qt::SizeVerCursor},
        {{crop.Left, midY}, Qt::SizeHorCursor},
        {{crop.Right - 1, midY}, Qt::SizeHorCursor},
        {{crop.Left + 20, crop.Top + 20}, Qt::SizeAllCursor},
        {{crop.Right + 10, midY}, Qt::ArrowCursor},
    };
    for (const Hover &h : hovers) {
        Mouse(ui.pbPreview, QEvent::MouseMove, h.at, Qt::NoButton);
        EXPECT_EQ(ui.pbPreview->cursor().shape(), h.shape) << h.at.x() << ", " << h.at.y();
    }

    // A Shift-drag of the bottom-right handle keeps the 2:1 ratio.
    Drag(ui.pbPreview, {crop.Right - 1, crop.Bottom - 1}, {{crop.Right + 40, crop.Bottom + 3}}, Qt::ShiftModifier);
    // Width 200 + 40 = 240, so the height follows to 120 to keep 2:1. The extra 3 down is ignored.
    const ViewRectangle grown = preview.viewCropRect();
    EXPECT_EQ(grown, (ViewRectangle{crop.Left, crop.Top, crop.Right + 40, crop.Bottom + 20}));

    // Moved by its inside wholly right of the narrower image: it comes back with its left edge on the image's.
    Drag(ui.pbPreview, {grown.Left + 20, grown.Top + 20},
         {{grown.Left + 120, grown.Top + 20}, {grown.Left + 320, grown.Top + 30}});
    // Moved 300 right and 10 down, the 240-wide rectangle cannot sit right of the 200-wide image.
    // grown.Left equals image.Left, so only the 10 down remains.
    EXPECT_EQ(preview.viewCropRect(), grown.translated(image.Left - grown.Left, 10));

    // Dragging the left edge past the right one: the rectangle turns and the edge goes on as the right one.
    const ViewRectangle small{image.Left + 20, image.Top + 20, image.Left + 60, image.Top + 60};
    // A 40 × 40 crop set directly, to drag its left edge.
    preview.SetCropViewRect(small);
    const int y = small.Top + small.height() / 2;
    Drag(ui.pbPreview, {small.Left, y}, {{small.Right + 10, y}, {small.Right + 5, y}});
    // Dragged to Right + 10 and back to Right + 5, the old right edge becomes Left and the dragged
    // edge becomes Right, 5 wide.
    EXPECT_EQ(preview.viewCropRect(), (ViewRectangle{small.Right, small.Top, small.Right + 5, small.Bottom}));
    EXPECT_EQ(preview.cropRect().width(), 5) << "the design crop rectangle follows at ratio 1";

    // Without "型抜き" the preview takes no drag.
    const ViewRectangle kept = preview.viewCropRect();
    // Back to as-is display, which ends the crop mode.
    ui.rbAsIs->click();
    Drag(ui.pbPreview, {kept.Left + 5, kept.Top + 5}, {{kept.Left - 50, kept.Top + 5}});
    EXPECT_EQ(preview.viewCropRect(), kept);
}

TEST_F(IllustSettingDialogTest, OrientationButtonsMirrorAndTurnThePreview)
{
    auto illust = Illust();
    auto dialog = Open(*illust);
    const TIllustSettingDialogUi &ui = dialog->ui();
    TIllustRect &preview = dialog->PreviewObject();
    EXPECT_TRUE(ui.rbMirrorV->isChecked());
    // The vertical mirror and the left turn are checked at the start.
    EXPECT_TRUE(ui.rbRotateLeft->isChecked());

    ui.btnMirror->click();
    // Flipping top to bottom brings the grey pixel at (0, 19) to (0, 0).
    EXPECT_EQ(preview.GetBitmap().pixelColor(0, 0), QColor(0x30, 0x30, 0x30)) << "upside down";
    ui.rbMirrorH->click();
    ui.btnMirror->click();
    // Flipping the already flipped image left to right brings (39, 0), the fourth stripe, to (0,
    // 0) and moves the grey to (39, 0).
    EXPECT_EQ(preview.GetBitmap().pixelColor(0, 0), Stripes[3]) << "left to right";
    EXPECT_EQ(preview.GetBitmap().pixelColor(39, 0), QColor(0x30, 0x30, 0x30));

    const DesignRectangle before = preview.GetDesignRect();
    ui.rbRotateRight->click();
    ui.btnRotate->click();
    // A quarter turn makes the 40 × 20 bitmap 20 × 40 and swaps the design sides.
    EXPECT_EQ(preview.GetBitmap().size(), QSize(20, 40));
    DesignRectangle after = preview.GetDesignRect();
    EXPECT_EQ(after.width(), before.height());
    EXPECT_EQ(after.height(), before.width());
    const ViewRectangle view = preview.GetViewRect();
    // The turned view is centred again in the scroll box with the same -4 as for zoom.
    EXPECT_NEAR(view.Left, std::max(0, (ui.sbxPreview->width() - view.width() - 4) / 2), 1) << "placed again";

    ui.rbRotate180->click();
    ui.btnRotate->click();
    EXPECT_EQ(preview.GetDesignRect().width(), after.width()) << "a half turn keeps the sides";
    EXPECT_EQ(illust->GetBitmap().size(), QSize(40, 20)) << "the designer's picture is untouched";
}

TEST_F(IllustSettingDialogTest, FramePageSetsTheFrameAndTheColourButtonsShareCustomColours)
{
    // Stored page 2 opens the frame page.
    IniFile(SettingsFileName()).WriteInteger(QStringLiteral("DESIGN"), QStringLiteral("IllustSet"), 2);
    auto illust = Illust();
    auto dialog = Open(*illust);
    const TIllustSettingDialogUi &ui = dialog->ui();
    const TRectFrame &frame = dialog->PreviewObject().frame();

    // The frame controls stay disabled until the border is turned on.
    EXPECT_FALSE(ui.cmbLineWidth->isEnabled());
    ui.chkBorder->click();
    EXPECT_TRUE(frame.visible());
    EXPECT_TRUE(ui.cmbLineWidth->isEnabled());
    EXPECT_TRUE(ui.btnBorderColor->isEnabled());
    ui.cmbLineKind->setCurrentIndex(1);
    ui.cmbCorner->setCurrentIndex(1);
    ui.cmbLineWidth->setCurrentIndex(2);
    EXPECT_TRUE(frame.doubleLine());
    EXPECT_EQ(frame.shape(), 1);
    EXPECT_EQ(frame.widthIndex(), 2);
    ui.chkBack->click();
    EXPECT_TRUE(frame.backFill());
    EXPECT_TRUE(ui.btnBackColor->isEnabled());

    WhenModalShows([](QWidget *modal) {
        auto *colours = qobject_cast<QColorDialog *>(modal);
        ASSERT_NE(colours, nullptr);
        // The proposed 0x0000FF, read blue-green-red, shows as red.
        EXPECT_EQ(colours->currentColor(), QColor(255, 0, 0)) << "starts at the proposed red";
        colours->setCurrentColor(QColor(0, 0, 255));
        colours->accept();
    });
    ui.btnBorderColor->click();
    // The blue picked with OK becomes 0xFF0000.
    EXPECT_EQ(frame.color(), 0xFF0000);
    EXPECT_EQ(ui.pnlBorderColor->Color(), QColor(0, 0, 255));
    EXPECT_TRUE(QFile::exists(CustomColorsFileName()));

    // The file is removed so the Cancel below must write it again.
    QFile::remove(CustomColorsFileName());
    WhenModalShows([](QWidget *modal) {
        auto *colours = qobject_cast<QColorDialog *>(modal);
        ASSERT_NE(colours, nullptr);
        colours->setCurrentColor(QColor(0, 255, 0));
        colours->reject();
    });
    ui.btnBackColor->click();
    // The back colour keeps the proposed 0xBFBFFF.
    EXPECT_EQ(frame.backColor(), 0xBFBFFF) << "Cancel keeps the colour";
    EXPECT_TRUE(QFile::exists(CustomColorsFileName())) << "and still writes the custom colours";

    ui.chkBorder->click();
    EXPECT_FALSE(frame.visible());
    EXPECT_FALSE(ui.cmbCorner->isEnabled());
    EXPECT_FALSE(illust->frame().visible()) << "the designer's frame is untouched";
}

TEST_F(IllustSettingDialogTest, FocusByPageAndTheEnterPaths)
{
    struct Case
    {
        int page;
        const char *focused;
    };
    // Page 0 is expected to focus the vertical mirror, page 1 the mask button and page 2 the
    // border check. Mask 2 makes mask mode the display mode.
    for (const Case &c : {Case{0, "rbMirrorV"}, Case{1, "rbMask"}, Case{2, "chkBorder"}}) {
        IniFile(SettingsFileName()).WriteInteger(QStringLiteral("DESIGN"), QStringLiteral("IllustSet"), c.page);
        auto illust = Illust();
        illust->SetMaskIndex(2);
        auto dialog = Open(*illust);
        dialog->activateWindow();
        QWidget *expected = find<QWidget>(QString::fromLatin1(c.focused), dialog.get());
        TRY_EXPECT_TRUE(expected->hasFocus());
    }

    IniFile(SettingsFileName()).WriteInteger(QStringLiteral("DESIGN"), QStringLiteral("IllustSet"), 0);
    auto illust = Illust();
    auto dialog = Open(*illust);
    dialog->activateWindow();
    const TIllustSettingDialogUi &ui = dialog->ui();
    // The rotation group's checked button is rbRotateRight, the one the first route expects Enter
    // to reach.
    ui.rbRotateRight->setChecked(true);
    struct Route
    {
        int page;
        QWidget *from, *to;
    };
    const Route routes[] = {{0, ui.rbMirrorH, ui.rbRotateRight},
                            {0, ui.rbRotateRight, ui.btnOK},
                            {2, ui.cmbLineWidth, ui.chkBack},
                            {2, ui.chkBack, ui.btnOK}};
    // The border is turned on so cmbLineWidth is enabled and can take focus.
    ui.chkBorder->click();
    for (const Route &r : routes) {
        ui.pgcSetting->setCurrentIndex(r.page);
        r.from->setFocus();
        ASSERT_TRUE(WaitUntil([&] { return r.from->hasFocus(); })) << r.from->objectName().toStdString();
        QTest::keyClick(r.from, Qt::Key_Return);
        TRY_EXPECT_TRUE(r.to->hasFocus());
        EXPECT_TRUE(dialog->isVisible()) << "Enter moves on, it does not close";
    }
}

TEST_F(IllustSettingDialogTest, TheWheelScrollsThePreviewAndTheMaskBox)
{
    IniFile ini(SettingsFileName());
    ini.WriteInteger(QStringLiteral("DESIGN"), QStringLiteral("IllustSet"), 1);
    // At zoom 2, the 200 × 200 design needs 400 × 400, more than the box, so the preview gets a
    // vertical scroll bar. Mask 0 shows the mask box.
    ini.WriteInteger(QStringLiteral("DESIGN"), QStringLiteral("IllustSetRatio"), 2);
    auto illust = Illust();
    illust->SetDesignRect({0, 0, 200, 200});
    illust->SetMaskIndex(0);
    auto dialog = Open(*illust);
    const TIllustSettingDialogUi &ui = dialog->ui();
    // Sends one wheel event at (10, 10) with a vertical angle delta; 120 is one notch, and a
    // negative delta scrolls down.
    const auto wheel = [](QWidget *target, int delta) {
        const QPointF at(10, 10);
        QWheelEvent event(at, target->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(target, &event);
    };

    QScrollBar *vertical = ui.sbxPreview->verticalScrollBar();
    TRY_EXPECT_TRUE(vertical->isVisible());
    wheel(ui.sbxPreview->viewport(), -120);
    // One notch scrolls wheelScrollLines single steps, held at the maximum.
    EXPECT_EQ(vertical->value(),
              std::min(vertical->maximum(), QApplication::wheelScrollLines() * vertical->singleStep()));
    wheel(ui.sbxPreview->viewport(), 240);
    // Two notches back up return to the top.
    EXPECT_EQ(vertical->value(), 0);

    QScrollBar *across = ui.sbxMask->horizontalScrollBar();
    TRY_EXPECT_TRUE(across->isVisible());
    // Half of a thumbnail plus its spacing: (62 + 8) / 2 = 35 unscaled.
    EXPECT_EQ(across->singleStep(), (ScaleDpi(62) + ScaleDpi(8)) / 2);
    wheel(ui.sbxMask->viewport(), -240);
    // -240 is two notches and moves two single steps, without the wheelScrollLines factor used by
    // the preview.
    EXPECT_EQ(across->value(), 2 * across->singleStep()) << "two notches, one increment each";
    EXPECT_EQ(vertical->value(), 0) << "the preview stays";
}

} // namespace
