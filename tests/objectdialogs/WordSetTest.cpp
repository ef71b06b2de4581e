// The text settings dialog: the controls follow the copied text, every control acts on the preview
// copy at once, the designer's text stays as it was, and the page shown is kept in the settings file.
#include "objectdialogs/WordSet.h"
#include "tests/objectdialogs/TypeIntoUpDown.h"

#include "common/app/CustomColors.h"
#include "common/app/Settings.h"
#include "common/controls/NumEdit.h"
#include "common/controls/PaintPanel.h"
#include "common/controls/UpDownEdit.h"
#include "common/text/FontHelpers.h"
#include "drawing/model/WordRect.h"
#include "platform/FontSubstitutes.h"
#include "platform/IniFile.h"
#include "support/WindowTest.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

#include <memory>

namespace {

// Runs each test as a window test with no database and with the program's font substitutes
// installed, and gives the tests a standard text, a way to open the dialog on it, and access to
// the page number the dialog keeps in the settings file.
class WordSettingDialogTest : public WindowTest
{
protected:
    WordSettingDialogTest()
    {
        withDatabase = false;
        // Without the substitutes, QFont::substitutes for the Japanese face would be empty, and
        // the font-list test would stop at its assertion.
        InstallFontSubstitutes(); // as the program does at start-up
    }

    // A text as the designer holds it: 100 × 40 at (50, 70), horizontal, one line.
    static std::unique_ptr<TWordRect> Word()
    {
        auto word = std::make_unique<TWordRect>();
        // The rectangle is left, top, right, bottom: 150 − 50 gives the width of 100 and 110 − 70
        // the height of 40 that the direction test turns into 40 × 100.
        word->SetDesignRect({50, 70, 150, 110});
        word->SetLineCount(1);
        word->SetLine(0, QStringLiteral("本日休業"));
        return word;
    }

    // Setup runs before show, so the controls already match the text when the dialog first
    // appears. The wait uses EXPECT, so the dialog is returned and the test goes on even if it
    // never becomes visible.
    std::unique_ptr<TWordSettingDialog> Open(const TWordRect &word)
    {
        auto dialog = std::make_unique<TWordSettingDialog>(nullptr);
        dialog->Setup(word);
        dialog->show();
        EXPECT_TRUE(WaitUntil([&] { return dialog->isVisible(); }));
        return dialog;
    }

    // Writes DESIGN/WordSet, the key the dialog reads to pick its opening page and writes when it
    // closes.
    static void StorePage(int page)
    {
        IniFile(SettingsFileName()).WriteInteger(QStringLiteral("DESIGN"), QStringLiteral("WordSet"), page);
    }
    static int StoredPage()
    {
        // The default of −9 matches no page a test stores or expects, so a missing key can't pass
        // for a written one.
        return IniFile(SettingsFileName()).ReadInteger(QStringLiteral("DESIGN"), QStringLiteral("WordSet"), -9);
    }

    // The row of the first face of the given character set, or -1.
    static int RowOfCharset(const QListWidget *list, int charset)
    {
        // The rows are scanned in list order and the charset is read from each item's
        // Qt::UserRole, so the first face of that charset wins.
        for (int row = 0; row < list->count(); ++row)
            if (list->item(row)->data(Qt::UserRole).toInt() == charset)
                return row;
        return -1;
    }
};

TEST_F(WordSettingDialogTest, ThePageIsRestoredWithinRangeAndWrittenOnClose)
{
    struct Case
    {
        int stored, opened;
        bool ok;
    };
    // Stored page 2 opens on page 2, while 7 is out of range and −1 is not accepted, so both open
    // on page 0. The cases alternate OK and Cancel to show that the page is written either way.
    for (const Case &c : {Case{2, 2, true}, Case{7, 0, false}, Case{-1, 0, true}}) {
        StorePage(c.stored);
        auto word = Word();
        auto dialog = Open(*word);
        EXPECT_EQ(dialog->ui().pgcSetting->currentIndex(), c.opened) << c.stored;
        // Page 1 differs from every stored value, so reading 1 back can only come from the
        // dialog's own write.
        dialog->ui().pgcSetting->setCurrentIndex(1);
        (c.ok ? dialog->ui().btnOK : dialog->ui().btnCancel)->click();
        // The dialog is destroyed before the file is read, so anything it writes while closing has
        // already been written.
        dialog.reset();
        EXPECT_EQ(StoredPage(), 1) << c.stored;
    }
}

TEST_F(WordSettingDialogTest, SetupCentresTheTextAndShowsItsSettings)
{
    auto word = Word();
    word->SetAlignment(5); // centre vertically, left
    word->SetLineSpacing(4);
    word->SetWordWrap(true);
    // Font size index 27 must show as "72" in the size box.
    word->SetFontSizeIndex(27);
    word->SetAspectRatio(150);
    word->SetHorizontal(false);
    auto dialog = Open(*word);
    const TWordSettingDialogUi &ui = dialog->ui();
    const TWordRect &preview = dialog->PreviewObject();
    const QRect client = ui.pnlPreview->contentsRect();
    const ViewRectangle view = preview.GetViewRect();
    // The view takes about 90 % of the panel width: a 200-pixel panel gives a view about 180 wide.
    EXPECT_NEAR(view.width(), 0.9 * client.width(), 2);
    // A centred view has Left + Right equal to the panel width. For example, a view from 10 to 190
    // on a 200-wide panel sums to 200. The same holds for Top + Bottom against the height.
    EXPECT_NEAR(view.Left + view.Right, client.width(), 3);
    EXPECT_NEAR(view.Top + view.Bottom, client.height(), 3);

    EXPECT_TRUE(ui.rbVertCenter->isChecked());
    EXPECT_TRUE(ui.rbLeft->isChecked());
    EXPECT_TRUE(ui.ckbLineSpace->isChecked());
    EXPECT_EQ(ui.cbxLineSpace->currentText(), QStringLiteral("やや広い"));
    EXPECT_TRUE(ui.ckbWrap->isChecked());
    EXPECT_EQ(ui.cbxFSize->currentText(), QStringLiteral("72"));
    EXPECT_EQ(ui.udVHRatio->edit()->text(), QStringLiteral("150"));
    EXPECT_TRUE(ui.rbVertical->isChecked());
    // Nothing was applied while the controls were set.
    EXPECT_EQ(preview.alignment(), 5);
    EXPECT_EQ(preview.lineSpacing(), 4);
    EXPECT_FALSE(preview.horizontal());
    EXPECT_EQ(preview.GetDesignRect().width(), 100);

    // Opened on a text with no line spacing, the line-spacing box is unchecked, its list is
    // disabled, and the size box shows "自動".
    auto plain = Word();
    auto second = Open(*plain);
    EXPECT_FALSE(second->ui().ckbLineSpace->isChecked());
    EXPECT_FALSE(second->ui().cbxLineSpace->isEnabled());
    EXPECT_EQ(second->ui().cbxFSize->currentText(), QStringLiteral("自動"));

    // A damaged empty rectangle opens without dividing by zero.
    auto empty = Word();
    // Left and right are both 10, so the width is 0 against a height of 20. The preview falls back
    // to a ratio of exactly 1.0.
    empty->SetDesignRect({10, 10, 10, 30});
    auto third = Open(*empty);
    EXPECT_EQ(third->PreviewObject().ratio(), 1.0);
}

TEST_F(WordSettingDialogTest, ControlsSetThePreviewCopyOnly)
{
    auto word = Word();
    word->SetAlignment(4);
    auto dialog = Open(*word);
    const TWordSettingDialogUi &ui = dialog->ui();
    const TWordRect &preview = dialog->PreviewObject();

    // Page 1 holds the alignment, line-spacing and wrap controls.
    ui.pgcSetting->setCurrentIndex(1);
    struct Align
    {
        QRadioButton *button;
        int alignment;
    };
    // Horizontal buttons keep the vertical part, vertical buttons the horizontal part.
    for (const Align &a : {Align{ui.rbRight, 3}, Align{ui.rbLeft, 5}, Align{ui.rbBottom, 8}, Align{ui.rbTop, 2},
                           Align{ui.rbHorzCenter, 1}, Align{ui.rbVertCenter, 4}}) {
        // Each click starts from the previous result. From 4, Right gives 3 and Left gives 5.
        // Bottom then keeps the left part and gives 8, and Top gives 2. Horizontal centre keeps
        // the top part and gives 1, and vertical centre returns to 4.
        a.button->click();
        EXPECT_EQ(preview.alignment(), a.alignment) << a.button->objectName().toStdString();
    }

    // Turning line spacing on sets spacing 1 and enables the list. List index 4 then gives spacing
    // 5, and turning the box off sets 0 again and disables the list.
    ui.ckbLineSpace->click();
    EXPECT_TRUE(ui.cbxLineSpace->isEnabled());
    EXPECT_EQ(preview.lineSpacing(), 1);
    ui.cbxLineSpace->setCurrentIndex(4);
    EXPECT_EQ(preview.lineSpacing(), 5);
    ui.ckbLineSpace->click();
    EXPECT_EQ(preview.lineSpacing(), 0);
    EXPECT_FALSE(ui.cbxLineSpace->isEnabled());
    ui.ckbWrap->click();
    EXPECT_TRUE(preview.wordWrap());

    ui.pgcSetting->setCurrentIndex(0);
    ui.cbxFSize->setCurrentIndex(3);
    EXPECT_EQ(preview.fontSizeIndex(), 3);
    // Italic and bold are flags: after both clicks the style is FONT_BOLD | FONT_ITALIC.
    ui.ckbItalic->click();
    EXPECT_EQ(preview.font().Style, FONT_ITALIC);
    ui.ckbBold->click();
    EXPECT_EQ(preview.font().Style, FONT_BOLD | FONT_ITALIC);

    ui.pgcSetting->setCurrentIndex(2);
    ui.ckbFrame->click();
    ui.cbxLineCount->setCurrentIndex(1);
    ui.cbxCorner->setCurrentIndex(1);
    ui.cbxLineWidth->setCurrentIndex(2);
    // The frame is read only after all four page-2 controls have been set, so each of them must
    // have reached the preview copy.
    TRectFrame &frame = dialog->PreviewObject().frame();
    EXPECT_TRUE(frame.visible());
    EXPECT_TRUE(frame.doubleLine());
    EXPECT_EQ(frame.shape(), 1);
    EXPECT_EQ(frame.widthIndex(), 2);

    // The designer's text is untouched.
    EXPECT_EQ(word->alignment(), 4);
    EXPECT_EQ(word->lineSpacing(), 0);
    EXPECT_EQ(word->font().Style, 0);
    EXPECT_FALSE(word->frame().visible());
}

TEST_F(WordSettingDialogTest, BorderAndBackgroundProposeVisibleColoursWhenOff)
{
    struct Case
    {
        bool visible, backFill;
        qint32 color, backColor;
        qint32 shownColor, shownBack;
    };
    // When the border and background are off, the dialog proposes its own colours instead of the
    // text's hidden ones.
    const Case cases[] = {
        {false, false, 0x123456, 0x654321, 0x0000FF, 0xBFBFFF}, // off: red border, pale red background
        {true, true, 0x123456, 0x654321, 0x123456, 0x654321},   // on: the text's own colours
    };
    for (const Case &c : cases) {
        auto word = Word();
        word->frame().SetVisible(c.visible);
        word->frame().SetBackFill(c.backFill);
        word->frame().SetColor(c.color);
        word->frame().SetBackColor(c.backColor);
        auto dialog = Open(*word);
        const TWordSettingDialogUi &ui = dialog->ui();
        // Before anything is clicked, the line width and background colour controls are enabled
        // only when the text has a border or a background fill.
        EXPECT_EQ(ui.cbxLineWidth->isEnabled(), c.visible);
        EXPECT_EQ(ui.bbtnBackColor->isEnabled(), c.backFill);
        ui.pgcSetting->setCurrentIndex(2);
        // Only the border is turned on, yet the background colour is expected to read 0xBFBFFF as
        // well.
        if (!c.visible)
            ui.ckbFrame->click();
        const TRectFrame &frame = dialog->PreviewObject().frame();
        EXPECT_TRUE(frame.visible());
        EXPECT_TRUE(ui.cbxLineWidth->isEnabled());
        EXPECT_EQ(frame.color(), c.shownColor);
        EXPECT_EQ(frame.backColor(), c.shownBack);
        // The designer's frame keeps its own colour whichever colour the preview shows.
        EXPECT_EQ(word->frame().color(), c.color);
    }
}

TEST_F(WordSettingDialogTest, AspectRatioClampsTypedNumbersAndRestoresOthers)
{
    auto word = Word();
    auto dialog = Open(*word);
    const TWordSettingDialogUi &ui = dialog->ui();
    const TWordRect &preview = dialog->PreviewObject();
    struct Case
    {
        const char *typed;
        int ratio;
    };
    // The edit takes digits only, so a decimal point or a sign cannot be typed at all.
    for (const Case &c : {Case{"500", 300}, Case{"abc", 300}, Case{"", 300}, Case{"10", 20}, Case{"120", 120}}) {
        // "500" is clamped to 300. "abc" and the empty text are not numbers, so the previous 300
        // comes back. "10" is raised to 20, and "120" is taken as typed. Each time the edit shows
        // the value that was applied.
        Type(ui.udVHRatio, QString::fromLatin1(c.typed), ui.cbxFSize);
        EXPECT_EQ(preview.aspectRatio(), c.ratio) << c.typed;
        EXPECT_EQ(ui.udVHRatio->edit()->text(), QString::number(c.ratio)) << c.typed;
    }
    ui.udVHRatio->edit()->setFocus();
    ASSERT_TRUE(WaitUntil([&] { return ui.udVHRatio->edit()->hasFocus(); }));
    // From 120, PageUp gives 130 and Down then gives 129, which are steps of 10 and 1.
    QTest::keyClick(ui.udVHRatio->edit(), Qt::Key_PageUp);
    EXPECT_EQ(preview.aspectRatio(), 130);
    QTest::keyClick(ui.udVHRatio->edit(), Qt::Key_Down);
    EXPECT_EQ(preview.aspectRatio(), 129);
}

TEST_F(WordSettingDialogTest, TurningTheDirectionMirrorsTheFrameAcrossTheDiagonal)
{
    auto word = Word();
    auto dialog = Open(*word);
    const TWordRect &preview = dialog->PreviewObject();
    const QRect client = dialog->ui().pnlPreview->contentsRect();
    // The test needs a square preview panel and stops if it isn't one.
    ASSERT_EQ(client.width(), client.height());
    const DesignRectangle before = preview.GetDesignRect();

    dialog->ui().rbVertical->click();
    EXPECT_FALSE(preview.horizontal());
    const DesignRectangle after = preview.GetDesignRect();
    // Turning mirrors across the diagonal: 100 × 40 at (50, 70) becomes 40 × 100 at (70, 50), and
    // the view stays centred.
    EXPECT_EQ(after.width(), 40);
    EXPECT_EQ(after.height(), 100);
    EXPECT_EQ(after.Left, before.Top);
    EXPECT_EQ(after.Top, before.Left);
    const ViewRectangle view = preview.GetViewRect();
    EXPECT_NEAR(view.Left + view.Right, client.width(), 3);
    EXPECT_NEAR(view.Top + view.Bottom, client.height(), 3);

    // Clicking the chosen direction again turns nothing.
    dialog->ui().rbVertical->click();
    EXPECT_EQ(preview.GetDesignRect(), after);
    dialog->ui().rbHorizontal->click();
    EXPECT_TRUE(preview.horizontal());
    // Turning back restores exactly the first rectangle.
    EXPECT_EQ(preview.GetDesignRect(), before);
}

TEST_F(WordSettingDialogTest, TheFontListShowsTheCharsetAndFindsMappedFaces)
{
    auto word = Word();
    TFont font = word->font();
    // The stored name starts with "@". The list must still select the substitute of the name
    // without it, compared in lower case.
    font.Name = QStringLiteral("@ＭＳ 明朝");
    word->SetFont(font);
    auto dialog = Open(*word);
    const TWordSettingDialogUi &ui = dialog->ui();
    ASSERT_FALSE(QFont::substitutes(QStringLiteral("ＭＳ 明朝")).isEmpty());
    EXPECT_EQ(ui.lbFonts->currentItem()->text().toLower(), QFont::substitutes(QStringLiteral("ＭＳ 明朝")).first());
    EXPECT_EQ(ui.lblCharSet->text(), QStringLiteral("日本語"));
    // Setup only selects a row: the preview keeps the name with its "@".
    EXPECT_EQ(dialog->PreviewObject().font().Name, QStringLiteral("@ＭＳ 明朝")) << "selecting applies nothing";

    const int western = RowOfCharset(ui.lbFonts, ANSI_CHARSET);
    // The rest needs a face with ANSI_CHARSET; without one the test is skipped, not failed.
    if (western < 0)
        GTEST_SKIP() << "no Western face installed";
    // Choosing a row by hand applies both the face name and its charset to the preview.
    ui.lbFonts->setCurrentRow(western);
    EXPECT_EQ(ui.lblCharSet->text(), QStringLiteral("欧文"));
    EXPECT_EQ(dialog->PreviewObject().font().Name, ui.lbFonts->item(western)->text());
    EXPECT_EQ(dialog->PreviewObject().font().Charset, ANSI_CHARSET);
}

TEST_F(WordSettingDialogTest, ThePreviewMarksAFrameWithoutBorderOrBackground)
{
    auto word = Word();
    word->SetLineCount(0);
    auto dialog = Open(*word);
    const QRect view = dialog->PreviewObject().GetViewRect().toQRect();
    // Grabs the panel and scans the top edge of the view for exact grey 0x808080. The loop stops
    // before view.right(), so the last column is not checked.
    const auto greyOnTopEdge = [&] {
        const QImage image = dialog->ui().pnlPreview->grab().toImage();
        for (int x = view.left(); x < view.right(); ++x)
            if (image.pixelColor(x, view.top()) == QColor(0x80, 0x80, 0x80))
                return true;
        return false;
    };
    EXPECT_TRUE(greyOnTopEdge());
    dialog->ui().pgcSetting->setCurrentIndex(2);
    // With a background fill on, the grey mark is no longer drawn.
    dialog->ui().ckbBack->click();
    EXPECT_FALSE(greyOnTopEdge());
}

TEST_F(WordSettingDialogTest, AColourButtonSetsTheColourOnlyOnOk)
{
    auto word = Word();
    auto dialog = Open(*word);
    const TWordSettingDialogUi &ui = dialog->ui();
    ui.pgcSetting->setCurrentIndex(2);
    ui.ckbBack->click();
    // The handler is set before the click that opens the colour dialog. Rejecting must leave the
    // proposed 0xBFBFFF unchanged.
    WhenModalShows([&](QWidget *modal) {
        auto *colours = qobject_cast<QColorDialog *>(modal);
        ASSERT_NE(colours, nullptr);
        colours->setCurrentColor(QColor(0, 0, 255));
        colours->reject();
    });
    ui.bbtnBackColor->click();
    EXPECT_EQ(dialog->PreviewObject().frame().backColor(), 0xBFBFFF);
    WhenModalShows([&](QWidget *modal) {
        auto *colours = qobject_cast<QColorDialog *>(modal);
        ASSERT_NE(colours, nullptr);
        colours->setCurrentColor(QColor(0, 0, 255));
        colours->accept();
    });
    ui.bbtnBackColor->click();
    // Accepting QColor(0, 0, 255) stores 0xFF0000, with blue in the high byte, while the panel
    // shows the colour as QColor.
    EXPECT_EQ(dialog->PreviewObject().frame().backColor(), 0xFF0000);
    EXPECT_EQ(ui.pnlBackColor->Color(), QColor(0, 0, 255));
}

TEST_F(WordSettingDialogTest, OnlyTheFontColourSharesTheCustomColours)
{
    auto word = Word();
    word->frame().SetVisible(true);
    word->frame().SetBackFill(true);
    auto dialog = Open(*word);
    const TWordSettingDialogUi &ui = dialog->ui();
    ui.pgcSetting->setCurrentIndex(2);
    // Even when cancelled, the border and background colour dialogs must not create the custom
    // colours file.
    for (QPushButton *button : {ui.bbtnFrameColor, ui.bbtnBackColor}) {
        WhenModalShows([](QWidget *modal) { static_cast<QDialog *>(modal)->reject(); });
        button->click();
        EXPECT_FALSE(QFile::exists(CustomColorsFileName())) << button->objectName().toStdString();
    }

    // Cancel keeps the edited custom colours but not the chosen colour.
    ui.pgcSetting->setCurrentIndex(0);
    WhenModalShows([](QWidget *modal) {
        auto *colours = qobject_cast<QColorDialog *>(modal);
        ASSERT_NE(colours, nullptr);
        QColorDialog::setCustomColor(3, QColor(255, 0, 0));
        colours->setCurrentColor(QColor(0, 0, 255));
        colours->reject();
    });
    ui.bbtnFontColor->click();
    // Custom slot 3 was set to red, and red is written as "0000FF", the same layout as the stored
    // colour values.
    EXPECT_EQ(IniFile(CustomColorsFileName()).ReadString(QStringLiteral("COMMON"), QStringLiteral("3"), QString()),
              QStringLiteral("0000FF"));
    EXPECT_EQ(dialog->PreviewObject().font().Color, 0);

    WhenModalShows([](QWidget *modal) {
        auto *colours = qobject_cast<QColorDialog *>(modal);
        ASSERT_NE(colours, nullptr);
        // The second dialog has custom slot 3 loaded again from the file.
        EXPECT_EQ(QColorDialog::customColor(3), QColor(255, 0, 0)) << "loaded from the file";
        colours->setCurrentColor(QColor(0, 0, 255));
        colours->accept();
    });
    ui.bbtnFontColor->click();
    EXPECT_EQ(dialog->PreviewObject().font().Color, 0xFF0000);
    EXPECT_EQ(ui.pnlFontColor->Color(), QColor(0, 0, 255));
    // The accepted colour reaches only the preview copy; the designer's font colour stays 0.
    EXPECT_EQ(word->font().Color, 0);
}

TEST_F(WordSettingDialogTest, EnterMovesOnAndFocusStartsOnThePage)
{
    struct Case
    {
        int page;
        const char *focused;
    };
    // Each stored page decides which control gets focus when the dialog opens.
    for (const Case &c : {Case{0, "lbFonts"}, Case{1, "rbHorzCenter"}, Case{2, "ckbFrame"}}) {
        StorePage(c.page);
        auto word = Word();
        word->SetAlignment(1);
        // Vertical makes rbVertical the checked direction button, and that is where Enter from
        // ckbItalic is expected to land.
        word->SetHorizontal(false);
        auto dialog = Open(*word);
        dialog->activateWindow();
        // Focus settles after activation, so the check retries. An empty name stands for no
        // focused widget.
        TRY_EXPECT_EQ(QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString()
                                                  : std::string(),
                      std::string(c.focused));
        // Enter is only checked from page 0.
        if (c.page != 0)
            continue;
        const TWordSettingDialogUi &ui = dialog->ui();
        ui.ckbItalic->setFocus();
        ASSERT_TRUE(WaitUntil([&] { return ui.ckbItalic->hasFocus(); }));
        // Return on a check box moves focus on instead of pressing the dialog's default button.
        QTest::keyClick(ui.ckbItalic, Qt::Key_Return);
        TRY_EXPECT_TRUE(ui.rbVertical->hasFocus());
        EXPECT_TRUE(dialog->isVisible()) << "Enter does not close the dialog";
    }
}

} // namespace
