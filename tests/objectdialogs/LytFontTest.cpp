// The layout font dialog: the stored face finds its list row, a chosen face shows its sample, style
// and colour reach the returned font, and "all frames" starts ticked.
#include "objectdialogs/LytFont.h"

#include "common/app/CustomColors.h"
#include "common/controls/PaintPanel.h"
#include "common/text/FontHelpers.h"
#include "platform/FontSubstitutes.h"
#include "platform/IniFile.h"
#include "support/WindowTest.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <memory>

namespace {

// Fixture for the layout font dialog: it runs without a database, and the constructor installs the
// font substitutes so that face names can be mapped before any dialog is opened.
class LayoutFontDialogTest : public WindowTest
{
protected:
    LayoutFontDialogTest()
    {
        withDatabase = false;
        InstallFontSubstitutes(); // as the program does at start-up
    }

    // Hands the font to the dialog before showing it, then waits until it is visible. The caller
    // owns the parentless dialog, and it is destroyed when the pointer goes out of scope.
    std::unique_ptr<TLayoutFontDialog> Open(const TFont &font)
    {
        auto dialog = std::make_unique<TLayoutFontDialog>(nullptr);
        dialog->SetFont(font);
        dialog->show();
        EXPECT_TRUE(WaitUntil([&] { return dialog->isVisible(); }));
        return dialog;
    }

    // Only the face, the charset (SHIFTJIS_CHARSET unless one is given) and size 9 are set. Style
    // and Color keep TFont's defaults, which is why the colour test can expect Color 0 before any
    // choice is made.
    static TFont Font(const QString &name, int charset = SHIFTJIS_CHARSET)
    {
        TFont font;
        font.Name = name;
        font.Charset = charset;
        font.Size = 9;
        return font;
    }

    // Qt::MatchFixedString matches the whole text, ignoring case. The first matching row is
    // returned, or -1 when no row holds the name.
    static int RowOf(const QListWidget *list, const QString &name)
    {
        const auto items = list->findItems(name, Qt::MatchFixedString);
        return items.isEmpty() ? -1 : list->row(items.first());
    }
};

TEST_F(LayoutFontDialogTest, TheStoredFaceSelectsItsRowWithoutJumping)
{
    // The list shows the face that this name is substituted by. If start-up mapped nothing, no
    // case below can be checked.
    const QString mincho = QFont::substitutes(QStringLiteral("ＭＳ 明朝")).value(0);
    ASSERT_FALSE(mincho.isEmpty()) << "the Windows faces are mapped at start-up";
    struct Case
    {
        QString stored;
        QString selected; // compared case-insensitively
    };
    // The "@" vertical name and its plain form must both select the substitute's row. A face
    // listed under its own name selects its own row directly.
    const Case cases[] = {
        {QStringLiteral("@ＭＳ 明朝"), mincho},
        {QStringLiteral("ＭＳ 明朝"), mincho},
        {QStringLiteral("IPAGothic"), QStringLiteral("IPAGothic")},
    };
    for (const Case &c : cases) {
        auto dialog = Open(Font(c.stored));
        const QListWidgetItem *item = dialog->ui().lbFonts->currentItem();
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->text().toLower(), c.selected.toLower()) << c.stored.toStdString();
        // The font comes back in its horizontal form at the sample size, its face unchanged otherwise.
        EXPECT_EQ(dialog->GetFont().Name, c.stored.mid(c.stored.startsWith(u'@') ? 1 : 0));
        EXPECT_EQ(dialog->GetFont().Size, 15);
    }
    // A face the list does not hold still leaves a current row: the first one.
    auto unknown = Open(Font(QStringLiteral("存在しない書体")));
    EXPECT_EQ(unknown->ui().lbFonts->currentRow(), 0);
}

TEST_F(LayoutFontDialogTest, TheChosenFaceShowsItsSampleAndCharset)
{
    auto dialog = Open(Font(QStringLiteral("ＭＳ 明朝")));
    const TLayoutFontDialogUi &ui = dialog->ui();
    EXPECT_EQ(ui.pnlSample->text(), QStringLiteral("飲食店向けテブロ"));
    EXPECT_EQ(ui.lblCharSet->text(), QStringLiteral("日本語"));

    // Selecting a row changes the returned font at once, without OK. The face keeps
    // SHIFTJIS_CHARSET, and the sample panel takes the new family.
    const int gothic = RowOf(ui.lbFonts, QStringLiteral("IPAGothic"));
    ASSERT_GE(gothic, 0);
    ui.lbFonts->setCurrentRow(gothic);
    EXPECT_EQ(dialog->GetFont().Name, QStringLiteral("IPAGothic"));
    EXPECT_EQ(dialog->GetFont().Charset, SHIFTJIS_CHARSET);
    EXPECT_EQ(ui.pnlSample->font().family(), QStringLiteral("IPAGothic"));

    int western = -1;
    // Each row carries its charset in Qt::UserRole. The loop stops at the first row holding
    // ANSI_CHARSET.
    for (int row = 0; row < ui.lbFonts->count() && western < 0; ++row)
        if (ui.lbFonts->item(row)->data(Qt::UserRole).toInt() == ANSI_CHARSET)
            western = row;
    // Whether such a face exists depends on the machine, so its absence skips the rest instead of
    // failing.
    if (western < 0)
        GTEST_SKIP() << "no Western face installed";
    ui.lbFonts->setCurrentRow(western);
    EXPECT_EQ(ui.pnlSample->text(), QStringLiteral("Kelvo Corp."));
    EXPECT_EQ(ui.lblCharSet->text(), QStringLiteral("欧文"));
    EXPECT_EQ(dialog->GetFont().Charset, ANSI_CHARSET);
}

TEST_F(LayoutFontDialogTest, StyleBoxesSetBoldAndItalicKeepingOtherBits)
{
    // FONT_UNDERLINE is set only to prove that toggling bold and italic leaves the other Style
    // bits alone.
    TFont font = Font(QStringLiteral("IPAMincho"));
    font.Style = FONT_BOLD | FONT_UNDERLINE;
    auto dialog = Open(font);
    const TLayoutFontDialogUi &ui = dialog->ui();
    EXPECT_TRUE(ui.ckbBold->isChecked());
    EXPECT_FALSE(ui.ckbItalic->isChecked());
    // The first click clears FONT_BOLD and the second sets FONT_ITALIC, so Style goes from
    // FONT_BOLD | FONT_UNDERLINE to FONT_ITALIC | FONT_UNDERLINE. The sample panel follows both
    // changes.
    ui.ckbBold->click();
    ui.ckbItalic->click();
    EXPECT_EQ(dialog->GetFont().Style, FONT_ITALIC | FONT_UNDERLINE);
    EXPECT_TRUE(ui.pnlSample->font().italic());
    EXPECT_FALSE(ui.pnlSample->font().bold());
}

TEST_F(LayoutFontDialogTest, AllFramesStartsTickedAndTheColourAppliesOnlyOnOk)
{
    auto dialog = Open(Font(QStringLiteral("IPAMincho")));
    const TLayoutFontDialogUi &ui = dialog->ui();
    // GetApplyToAll reads the box as it is now, so one click turns it off.
    EXPECT_TRUE(dialog->GetApplyToAll());
    ui.ckbAll->click();
    EXPECT_FALSE(dialog->GetApplyToAll());

    // The handler runs once the colour dialog is shown modally. It stores green in custom slot 0,
    // picks blue, and then cancels.
    WhenModalShows([&](QWidget *modal) {
        auto *colours = qobject_cast<QColorDialog *>(modal);
        ASSERT_NE(colours, nullptr);
        QColorDialog::setCustomColor(0, QColor(0, 255, 0));
        colours->setCurrentColor(QColor(0, 0, 255));
        colours->reject();
    });
    ui.bbtnFontColor->click();
    // After Cancel, Color is still 0. Slot 0 has nonetheless been written as "00FF00" under COMMON
    // in the custom colours file.
    EXPECT_EQ(dialog->GetFont().Color, 0);
    EXPECT_EQ(IniFile(CustomColorsFileName()).ReadString(QStringLiteral("COMMON"), QStringLiteral("0"), QString()),
              QStringLiteral("00FF00"))
        << "the custom colours are kept after Cancel too";
    WhenModalShows([&](QWidget *modal) {
        auto *colours = qobject_cast<QColorDialog *>(modal);
        ASSERT_NE(colours, nullptr);
        colours->setCurrentColor(QColor(0, 0, 255));
        colours->accept();
    });
    ui.bbtnFontColor->click();
    // Accepting QColor(0, 0, 255) yields 0xFF0000, so the stored value holds red in its lowest
    // byte and blue in its highest. The sample's WindowText colour becomes blue as well.
    EXPECT_EQ(dialog->GetFont().Color, 0xFF0000);
    EXPECT_EQ(ui.pnlSample->palette().color(QPalette::WindowText), QColor(0, 0, 255));
}

} // namespace
