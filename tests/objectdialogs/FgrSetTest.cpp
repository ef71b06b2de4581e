// The figure dialog: the controls follow the copied figure, every control acts on the preview copy at
// once, the designer's figure stays as it was, and the page shown is kept in the settings file.
#include "objectdialogs/FgrSet.h"
#include "tests/objectdialogs/TypeIntoUpDown.h"

#include "common/app/CustomColors.h"
#include "common/app/Settings.h"
#include "common/controls/NumEdit.h"
#include "common/controls/PaintPanel.h"
#include "common/controls/UpDownEdit.h"
#include "drawing/model/DrawColor.h"
#include "drawing/model/FigureRect.h"
#include "objectdialogs/LineTypeGrid.h"
#include "platform/IniFile.h"
#include "support/WindowTest.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

#include <memory>

namespace {

class FigureSettingDialogTest : public WindowTest
{
protected:
    FigureSettingDialogTest() { withDatabase = false; }

    // A figure as the designer holds it: 200 × 100 at (40, 30).
    static std::unique_ptr<TFigureRect> Figure(quint8 kind)
    {
        auto figure = std::make_unique<TFigureRect>();
        figure->SetDesignRect({40, 30, 240, 130});
        figure->SetKind(kind);
        return figure;
    }

    // Setup runs before show. EXPECT rather than ASSERT is used because gtest's ASSERT cannot be
    // used in a function that returns a value.
    std::unique_ptr<TFigureSettingDialog> Open(const TFigureRect &figure)
    {
        auto dialog = std::make_unique<TFigureSettingDialog>(nullptr);
        dialog->Setup(figure);
        dialog->show();
        EXPECT_TRUE(WaitUntil([&] { return dialog->isVisible(); }));
        return dialog;
    }

    static int StoredPage()
    {
        // -1 comes back when DESIGN/FigureSet is absent.
        return IniFile(SettingsFileName()).ReadInteger(QStringLiteral("DESIGN"), QStringLiteral("FigureSet"), -1);
    }
};

TEST_F(FigureSettingDialogTest, SetupProposesFillColoursOnlyWhereTheyAreUnset)
{
    struct Case
    {
        bool fill;
        qint32 color1, color2;
        qint32 shown1, shown2;
    };
    // An unfilled figure with both colours black is shown with 0xBFBFFF and white. A filled black
    // keeps black, and non-black colours are never replaced.
    const Case cases[] = {
        {false, clBlack, clBlack, 0xBFBFFF, clWhite},
        {true, clBlack, clBlack, clBlack, clWhite},      // a filled black stays black
        {false, 0x00FF00, 0x123456, 0x00FF00, 0x123456}, // chosen colours are kept
    };
    for (const Case &c : cases) {
        auto figure = Figure(fkRectangle);
        figure->SetFill(c.fill);
        figure->SetColor1(c.color1);
        figure->SetColor2(c.color2);
        auto dialog = Open(*figure);
        EXPECT_EQ(dialog->PreviewObject().color1(), c.shown1);
        EXPECT_EQ(dialog->PreviewObject().color2(), c.shown2);
        // The panels show the same colours converted to QColor.
        EXPECT_EQ(dialog->ui().pnlColor1->Color(), ColorFromTColor(c.shown1));
        EXPECT_EQ(dialog->ui().pnlColor2->Color(), ColorFromTColor(c.shown2));
        EXPECT_EQ(figure->color1(), c.color1) << "the designer's figure is untouched";
    }
}

TEST_F(FigureSettingDialogTest, SetupFitsTheFigureCentredIntoThePreview)
{
    auto figure = Figure(fkEllipse);
    auto dialog = Open(*figure);
    const TFigureRect &preview = dialog->PreviewObject();
    const QRect client = dialog->ui().pnlPreview->contentsRect();
    const ViewRectangle view = preview.GetViewRect();
    EXPECT_NEAR(view.width(), 0.9 * client.width(), 2);
    // Equal margins make Left + Right equal the client width. For example, a client 300 wide gives
    // a view about 270 wide at 15..285, and 15 + 285 = 300.
    EXPECT_NEAR(view.Left + view.Right, client.width(), 3);
    EXPECT_NEAR(view.Top + view.Bottom, client.height(), 3);
    // Fitting changes only the view; the design width stays 200.
    EXPECT_EQ(preview.GetDesignRect().width(), 200);

    // A damaged empty rectangle opens without dividing by zero.
    auto empty = std::make_unique<TFigureRect>();
    // A zero-size design rectangle is expected to give ratio 1.0.
    empty->SetDesignRect({10, 10, 10, 10});
    auto second = Open(*empty);
    EXPECT_EQ(second->PreviewObject().ratio(), 1.0);
}

TEST_F(FigureSettingDialogTest, EachKindShowsItsGroupAndALineIsAlwaysOutlined)
{
    struct Case
    {
        int kind;
        bool direction, corner, sector;
    };
    const Case cases[] = {
        {fkLine, true, false, false},     {fkRectangle, false, false, false}, {fkRoundRect, false, true, false},
        {fkEllipse, false, false, false}, {fkSector, false, false, true},     {fkDiamond, false, false, false},
    };
    auto figure = Figure(fkRectangle);
    // The figure starts as a rectangle with the outline off, so the line case shows the outline
    // being forced on.
    figure->SetOutline(false);
    auto dialog = Open(*figure);
    const TFigureSettingDialogUi &ui = dialog->ui();
    EXPECT_FALSE(ui.chkOutline->isChecked());
    for (const Case &c : cases) {
        // The combo index is set to the kind code, so the test relies on the items standing in
        // kind order.
        ui.cmbKind->setCurrentIndex(c.kind);
        EXPECT_EQ(dialog->PreviewObject().kind(), c.kind);
        EXPECT_EQ(ui.grpDirection->isVisible(), c.direction) << c.kind;
        EXPECT_EQ(ui.grpCorner->isVisible(), c.corner) << c.kind;
        EXPECT_EQ(ui.grpSector->isVisible(), c.sector) << c.kind;
        EXPECT_EQ(ui.chkOutline->isEnabled(), c.kind != fkLine) << c.kind;
        if (c.kind == fkLine) {
            EXPECT_TRUE(ui.chkOutline->isChecked());
            EXPECT_TRUE(ui.udWidth->isEnabled()) << "the outline's controls follow";
        }
    }
    // The last case is the diamond, and the outline switched on for the line is still on.
    EXPECT_TRUE(dialog->PreviewObject().outline()) << "the line's outline stays for the next kind";
}

TEST_F(FigureSettingDialogTest, ControlsSetThePreviewCopy)
{
    auto figure = Figure(fkLine);
    figure->SetLineDirections(ldHorizontal);
    auto dialog = Open(*figure);
    const TFigureSettingDialogUi &ui = dialog->ui();
    TFigureRect &preview = dialog->PreviewObject();
    EXPECT_TRUE(ui.chkDirection[0]->isChecked());
    ui.chkDirection[2]->click();
    ui.chkDirection[0]->click();
    // Starting from horizontal, turning direction 2 on and then direction 0 off leaves only
    // ldDiagonalDown.
    EXPECT_EQ(preview.lineDirections(), ldDiagonalDown);

    ui.cmbKind->setCurrentIndex(fkRoundRect);
    ui.cmbCornerV->setCurrentIndex(2);
    // The vertical corner combo sets corner size 1 and leaves size 0 at 0.
    EXPECT_EQ(preview.GetCornerSize(1), 2);
    EXPECT_EQ(preview.GetCornerSize(0), 0);

    ui.cmbKind->setCurrentIndex(fkSector);
    ui.rbSector[3]->click();
    EXPECT_EQ(preview.sectorDirection(), 3);

    ui.pgcSetting->setCurrentIndex(1);
    ui.grdLineType->setFocus();
    ASSERT_TRUE(WaitUntil([&] { return ui.grdLineType->hasFocus(); }));
    QTest::keyClick(ui.grdLineType, Qt::Key_Down);
    QTest::keyClick(ui.grdLineType, Qt::Key_Down);
    // Two Down presses in the grid reach line type 2.
    EXPECT_EQ(preview.lineType(), 2);

    ui.chkFill->click();
    EXPECT_TRUE(preview.fill());
    // The second colour stays off until a gradient is chosen.
    EXPECT_FALSE(ui.btnColor2->isEnabled());
    ui.rbGradient->click();
    EXPECT_TRUE(preview.gradient());
    EXPECT_TRUE(ui.btnColor2->isEnabled());
    EXPECT_TRUE(ui.udAngle->isEnabled());
    ui.chkFill->click();
    // Turning the fill off again also turns the gradient controls off.
    EXPECT_FALSE(ui.udAngle->isEnabled()) << "no gradient controls without a fill";
    EXPECT_EQ(figure->kind(), fkLine) << "the designer's figure is untouched";
}

TEST_F(FigureSettingDialogTest, WidthAndAngleClampTypedNumbersAndStepByPage)
{
    auto figure = Figure(fkRectangle);
    figure->SetLineWidth(5);
    figure->SetFill(true);
    figure->SetGradient(true);
    figure->SetGradientAngle(350);
    auto dialog = Open(*figure);
    const TFigureSettingDialogUi &ui = dialog->ui();
    TFigureRect &preview = dialog->PreviewObject();
    ui.pgcSetting->setCurrentIndex(1);

    Type(ui.udWidth, QStringLiteral("75"), ui.chkFill);
    // Typing 75 is held to 50.
    EXPECT_EQ(preview.lineWidth(), 50);
    Type(ui.udWidth, QStringLiteral("-3"), ui.chkFill);
    // Typing -3 is rejected: the width stays 50 and the edit shows 50 again.
    EXPECT_EQ(preview.lineWidth(), 50);
    EXPECT_EQ(ui.udWidth->edit()->text(), QStringLiteral("50"));

    ui.udAngle->edit()->setFocus();
    ASSERT_TRUE(WaitUntil([&] { return ui.udAngle->edit()->hasFocus(); }));
    QTest::keyClick(ui.udAngle->edit(), Qt::Key_PageDown);
    // PageDown moves 350 to 340, one step of 10.
    EXPECT_EQ(preview.gradientAngle(), 340);
    QTest::keyClick(ui.udAngle->edit(), Qt::Key_PageUp);
    QTest::keyClick(ui.udAngle->edit(), Qt::Key_PageUp);
    // Two PageUp presses go 340 → 350 → 360, which is held at 359.
    EXPECT_EQ(preview.gradientAngle(), 359);
}

TEST_F(FigureSettingDialogTest, AColourButtonSetsTheColourOnlyOnOk)
{
    auto figure = Figure(fkRectangle);
    figure->SetFill(true);
    figure->SetColor1(0x0000FF);
    auto dialog = Open(*figure);
    const TFigureSettingDialogUi &ui = dialog->ui();
    ui.pgcSetting->setCurrentIndex(1);

    QColor started;
    WhenModalShows([&](QWidget *modal) {
        auto *colours = qobject_cast<QColorDialog *>(modal);
        ASSERT_NE(colours, nullptr);
        started = colours->currentColor();
        colours->setCurrentColor(QColor(0, 255, 0));
        colours->reject();
    });
    ui.btnColor1->click();
    // 0x0000FF is stored blue-green-red, so the dialog opens at pure red.
    EXPECT_EQ(started, QColor(255, 0, 0)) << "the dialog starts at the panel's colour";
    EXPECT_EQ(dialog->PreviewObject().color1(), 0x0000FF);

    WhenModalShows([&](QWidget *modal) {
        auto *colours = qobject_cast<QColorDialog *>(modal);
        ASSERT_NE(colours, nullptr);
        colours->setCurrentColor(QColor(0, 0, 255));
        colours->accept();
    });
    ui.btnLineColor->click();
    // The blue picked with OK is stored as 0xFF0000.
    EXPECT_EQ(dialog->PreviewObject().lineColor(), 0xFF0000);
    EXPECT_EQ(ui.pnlLineColor->Color(), QColor(0, 0, 255));
}

TEST_F(FigureSettingDialogTest, OnlyTheOutlineColourSharesTheCustomColours)
{
    auto figure = Figure(fkRectangle);
    figure->SetFill(true);
    figure->SetGradient(true);
    auto dialog = Open(*figure);
    const TFigureSettingDialogUi &ui = dialog->ui();
    ui.pgcSetting->setCurrentIndex(1);
    // Neither fill-colour button leaves a custom-colours file behind, even though each dialog was
    // answered.
    for (QPushButton *button : {ui.btnColor1, ui.btnColor2}) {
        WhenModalShows([](QWidget *modal) { static_cast<QDialog *>(modal)->reject(); });
        button->click();
        EXPECT_FALSE(QFile::exists(CustomColorsFileName())) << button->objectName().toStdString();
    }
    WhenModalShows([](QWidget *modal) { static_cast<QDialog *>(modal)->reject(); });
    // The line colour button writes the file even on Cancel; slot 15 is checked as one written
    // entry.
    ui.btnLineColor->click();
    EXPECT_EQ(IniFile(CustomColorsFileName()).ReadString(QStringLiteral("COMMON"), QStringLiteral("15"), QString()),
              QStringLiteral("000000"));
}

TEST_F(FigureSettingDialogTest, ThePageIsRestoredAndWrittenWhateverTheAnswer)
{
    struct Case
    {
        int stored, opened;
        bool ok;
    };
    // Stored 1 opens page 1. Stored 5 is out of range and -1 is absent, so both open page 0. The
    // page is switched before closing, and the other page is expected to be stored whether the
    // answer is OK or Cancel.
    for (const Case &c : {Case{1, 1, true}, Case{5, 0, false}, Case{-1, 0, true}}) {
        IniFile(SettingsFileName()).WriteInteger(QStringLiteral("DESIGN"), QStringLiteral("FigureSet"), c.stored);
        auto figure = Figure(fkRectangle);
        auto dialog = Open(*figure);
        EXPECT_EQ(dialog->ui().pgcSetting->currentIndex(), c.opened) << c.stored;
        dialog->ui().pgcSetting->setCurrentIndex(1 - c.opened);
        (c.ok ? dialog->ui().btnOK : dialog->ui().btnCancel)->click();
        EXPECT_EQ(dialog->result(), c.ok ? QDialog::Accepted : QDialog::Rejected);
        // The stored page is read only after the dialog is destroyed.
        dialog.reset();
        EXPECT_EQ(StoredPage(), 1 - c.opened) << c.stored;
    }
}

TEST_F(FigureSettingDialogTest, FocusGoesToTheFirstControlOfThePage)
{
    // Page 1 is expected to focus the line-type grid and page 0 the kind combo.
    IniFile(SettingsFileName()).WriteInteger(QStringLiteral("DESIGN"), QStringLiteral("FigureSet"), 1);
    auto line = Figure(fkLine);
    auto dialog = Open(*line);
    dialog->activateWindow();
    TRY_EXPECT_TRUE(dialog->ui().grdLineType->hasFocus());
    dialog.reset();

    IniFile(SettingsFileName()).WriteInteger(QStringLiteral("DESIGN"), QStringLiteral("FigureSet"), 0);
    auto rectangle = Figure(fkRectangle);
    auto second = Open(*rectangle);
    second->activateWindow();
    TRY_EXPECT_TRUE(second->ui().cmbKind->hasFocus());
}

} // namespace
