// The list-print dialog's pages: switching them, the print order's widths and moves, the title,
// date and page-number settings, the font and margins, records per page, where Enter leads and the
// live preview.
#include "listprint/ListPrtFixture.h"

#include "common/controls/UpDownEdit.h"
#include "common/ui/PrtInfo.h"
#include "platform/FontSubstitutes.h"
#include "support/Waits.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDateEdit>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>

namespace {

using namespace ListPrintTesting;

// Adds the helpers these page tests need: typing into a number edit and then leaving it, choosing
// from a combo as a user would, and a printer with fixed metrics.
class ListPrintPages : public ListPrintTest
{
protected:
    // Typed into a number edit, then the edit is left for the next control.
    void typeAndLeave(QLineEdit *edit, const QString &text)
    {
        // The focus moves into the edit and then out to cbxRows, so the edit's leave handling runs
        // on the typed text.
        focus(edit);
        edit->setText(text);
        focus(ui().cbxRows);
    }
    void choose(QComboBox *combo, int index)
    {
        combo->setCurrentIndex(index);
        // The signal is emitted by hand because setCurrentIndex alone does not emit activated.
        emit combo->activated(index);
    }
    // The page shown, its pressed button and help context must agree.
    int page()
    {
        const int shown = ui().pcPages->currentIndex();
        EXPECT_EQ(ui().pageButtons->checkedId(), shown);
        // Each page has its own help context; page 2, for example, expects 430.
        EXPECT_EQ(dialog->HelpContext(), 410 + 10 * shown);
        return shown;
    }
    // The printer of the records-per-page rule: 300 dpi, a printable page 3300 pixels high.
    void printerAt300Dpi(int printableHeight)
    {
        TPrinterInfo &printer = *dialog->PrinterInfo;
        // At 300 dpi the scale from 96-dpi units is 300 / 96 = 3.125.
        printer.DpiX = printer.DpiY = 300;
        printer.ScaleX = printer.ScaleY = 300 / 96.0;
        printer.PhysicalHeight = printableHeight;
        // With no top offset and no bottom margin, the whole given height is usable.
        printer.OffsetY = printer.MarginBottom = 0;
    }
    QString perPage() { return ui().lblLineCount->text(); }
};

TEST_F(ListPrintPages, TheSpeedButtonsSwitchPagesAndTheFocusArrivesOnTheirFirstControl)
{
    open();
    activate();
    EXPECT_EQ(page(), 0);
    EXPECT_TRUE(ui().sbtnContent->isChecked());
    EXPECT_EQ(dialog->PageIndex, 0);
    // No tab bar exists, so the speed buttons are the only way to switch pages.
    EXPECT_FALSE(ui().pcPages->findChild<QTabBar *>());

    ui().sbtnFormat->click();
    EXPECT_EQ(page(), 1);
    // TRY_ retries, because the focus arrives through the event loop.
    TRY_EXPECT_TRUE(ui().lbxFontName->hasFocus());
    ui().cbxRows->setFocus();
    // A click on the button of the page already shown neither unpresses it nor moves the focus.
    ui().sbtnFormat->click(); // the page shown: it stays pressed, the focus stays
    EXPECT_TRUE(ui().sbtnFormat->isChecked());
    EXPECT_EQ(page(), 1);
    TRY_EXPECT_TRUE(ui().cbxRows->hasFocus());

    ui().sbtnRangePrinter->click();
    EXPECT_EQ(page(), 3);
    EXPECT_FALSE(ui().sbtnFormat->isChecked());
    ui().sbtnLineColor->click();
    EXPECT_EQ(page(), 2);
    ui().sbtnContent->click();
    EXPECT_EQ(page(), 0);
    TRY_EXPECT_TRUE(ui().lbxSrc->hasFocus());
    // The speed buttons never take the focus, so clicking one leaves the focus on the page's
    // controls.
    for (QToolButton *button : {ui().sbtnContent, ui().sbtnFormat, ui().sbtnLineColor, ui().sbtnRangePrinter})
        EXPECT_EQ(button->focusPolicy(), Qt::NoFocus);
}

TEST_F(ListPrintPages, TheWidthEditAndTheMoveButtonsFollowTheSelectedRow)
{
    // Three entries in the print order, with widths 14, 13 and 50.
    settings("[LIST PRINT CSMMEIBO]\r\nItemNo=18,2,7\r\nItemSize=14,13,50\r\n");
    open();
    struct Case
    {
        int row;
        QString width;
        bool sizeEnabled, up, down;
    } cases[] = {
        {0, QStringLiteral("14"), true, false, true},
        {1, QStringLiteral("13"), true, true, true},
        {2, QStringLiteral("50"), true, true, false},
        {3, QStringLiteral("0"), false, false, false}, // the empty row
    };
    // Row 3 is the blank row after the entries: it shows width 0 and allows neither editing nor
    // moving.
    for (const Case &c : cases) {
        dest()->setCurrentRow(c.row);
        EXPECT_EQ(ui().edtSize->text(), c.width) << c.row;
        EXPECT_EQ(ui().udSize->isEnabled(), c.sizeEnabled) << c.row;
        EXPECT_EQ(ui().bbtnUp->isEnabled(), c.up) << c.row;
        EXPECT_EQ(ui().bbtnDown->isEnabled(), c.down) << c.row;
    }

    dest()->setCurrentRow(1);
    // The list rows and Layouts change together, and the selection follows the moved entry to row
    // 0.
    ui().bbtnUp->click();
    EXPECT_EQ(Rows(dest()),
              (QStringList{QStringLiteral("電話番号１"), QStringLiteral("名前"), QStringLiteral("住所"), QString()}));
    EXPECT_EQ(dialog->Layouts[lsCsmMeibo], (TLayoutItems{{2, 13}, {18, 14}, {7, 50}}));
    EXPECT_EQ(dest()->currentRow(), 0);
    EXPECT_FALSE(ui().bbtnUp->isEnabled());
    // After the move up the order is 2, 18, 7 with row 0 selected; two moves down carry entry 2 to
    // the bottom.
    ui().bbtnDown->click();
    ui().bbtnDown->click();
    EXPECT_EQ(dialog->Layouts[lsCsmMeibo], (TLayoutItems{{18, 14}, {7, 50}, {2, 13}}));
    EXPECT_EQ(dest()->currentRow(), 2);
    EXPECT_FALSE(ui().bbtnDown->isEnabled());
    EXPECT_EQ(ui().edtSize->text(), QStringLiteral("13"));

    // After deleting everything, only the blank row is left, so the width and move controls go
    // off.
    dialog->ui.bbtnAllDelete->click();
    EXPECT_EQ(ui().edtSize->text(), QStringLiteral("0"));
    EXPECT_FALSE(ui().udSize->isEnabled());
    EXPECT_FALSE(ui().bbtnUp->isEnabled() || ui().bbtnDown->isEnabled());
}

TEST_F(ListPrintPages, ATypedWidthGoesIntoTheSelectedEntryAndZeroIsRefused)
{
    settings("[LIST PRINT CSMMEIBO]\r\nItemNo=18,2\r\nItemSize=14,13\r\n");
    open();
    activate();
    dest()->setCurrentRow(1);
    // Each case starts from the width the case before left. "0" is refused and keeps 13; "25" is
    // taken; "-5" and "x" are refused and keep 25.
    for (const auto &[typed, width] : {std::pair{"0", 13}, {"25", 25}, {"-5", 25}, {"x", 25}}) {
        typeAndLeave(ui().edtSize, QString::fromLatin1(typed));
        EXPECT_EQ(dialog->Layouts[lsCsmMeibo][1].ItemSize, width) << typed;
        EXPECT_EQ(ui().edtSize->text(), QString::number(width)) << typed;
    }
    focus(ui().edtSize);
    // The Up key steps the selected entry's width by one, from 25 to 26, and leaves row 0
    // untouched.
    QTest::keyClick(ui().edtSize, Qt::Key_Up);
    EXPECT_EQ(dialog->Layouts[lsCsmMeibo][1].ItemSize, 26);
    EXPECT_EQ(dialog->Layouts[lsCsmMeibo][0].ItemSize, 14);
}

TEST_F(ListPrintPages, MarginTextsAreTakenInTenthsOrTheHeldValueComesBack)
{
    settings("[LIST PRINT]\r\nOffsetX=70\r\n");
    open();
    activate();
    // A stored value of 70 shows as 7.0.
    EXPECT_EQ(ui().edtOffsetX->text(), QStringLiteral("7.0"));
    EXPECT_EQ(ui().edtOffsetY->text(), QStringLiteral("0.0"));
    struct Case
    {
        const char *typed;
        int value;
        const char *shown;
    } cases[] = {
        {"9.9", 99, "9.9"},     {"50.", 500, "50.0"}, {"50.1", 500, "50.0"}, {"12", 120, "12.0"},
        {"1.2.3", 120, "12.0"}, {".5", 5, "0.5"},     {"1.25", 5, "0.5"},    {"123", 5, "0.5"},
    };
    for (const Case &c : cases) {
        typeAndLeave(ui().edtOffsetX, QString::fromLatin1(c.typed));
        EXPECT_EQ(ui().udOffsetX->value(), c.value) << c.typed;
        EXPECT_EQ(ui().edtOffsetX->text(), QString::fromLatin1(c.shown)) << c.typed;
    }
    ui().udOffsetX->setValue(495);
    focus(ui().edtOffsetX);
    // From 495, PageUp stops at the maximum of 500.
    QTest::keyClick(ui().edtOffsetX, Qt::Key_PageUp);
    EXPECT_EQ(ui().udOffsetX->value(), 500);
    // At 500, neither PageUp nor Up goes any further.
    QTest::keyClick(ui().edtOffsetX, Qt::Key_PageUp);
    QTest::keyClick(ui().edtOffsetX, Qt::Key_Up);
    EXPECT_EQ(ui().udOffsetX->value(), 500);
    EXPECT_EQ(ui().edtOffsetX->text(), QStringLiteral("50.0"));
}

TEST_F(ListPrintPages, RecordsPerPageFollowTheTitleDateFontRowsAndTopMargin)
{
    settings("[LIST PRINT]\r\nFontSize=5\r\niRowCount=1\r\nOffsetY=100\r\nViewDate=1\r\nDatePosX=2\r\nDatePosY=0\r\n"
             "ViewPage=1\r\nPagePosX=0\r\nPagePosY=0\r\nTitle=Reservations\r\n");
    open();
    activate();
    // The rows as the page draws them in IPAGothic (the default face's font) bind here, below the
    // estimate; this page height leaves them little room to spare, so every input shows.
    printerAt300Dpi(3380);
    // Called by hand because the printer was changed behind the dialog's back.
    dialog->CalcRecordsPerPage();
    EXPECT_EQ(perPage(), QStringLiteral("22 件"));
    dialog->DataCount = 50;
    dialog->CalcRecordsPerPage();
    // 50 records at 22 per page give 3 pages: 22 + 22 + 6.
    EXPECT_EQ(dialog->PageCount, 3);

    // Every input of the rule recounts: here each one undone again brings back 22.
    const auto back = [this] {
        dialog->CalcRecordsPerPage();
        EXPECT_EQ(perPage(), QStringLiteral("22 件"));
    };
    choose(ui().cbxRows, 0);
    // Index 0 fits 36 records instead of 22.
    EXPECT_EQ(perPage(), QStringLiteral("36 件"));
    choose(ui().cbxRows, 1);
    back();
    choose(ui().cbxFontSize, ui().cbxFontSize->findText(QStringLiteral("24")));
    // At 24 points only 9 records fit.
    EXPECT_EQ(perPage(), QStringLiteral("9 件"));
    choose(ui().cbxFontSize, ui().cbxFontSize->findText(QStringLiteral("12")));
    back();
    choose(ui().cbxDatePosY, 1); // the date below: a line there, the page number a row of its own
    EXPECT_EQ(perPage(), QStringLiteral("21 件"));
    choose(ui().cbxDatePosY, 0);
    back();
    choose(ui().cbxPagePosX, 2); // at the date's place: a line of its own
    EXPECT_EQ(perPage(), QStringLiteral("21 件"));
    choose(ui().cbxPagePosX, 0);
    back();
    ui().chkViewDate->click(); // the page number alone takes the date's room
    EXPECT_EQ(perPage(), QStringLiteral("22 件"));
    // The field and the label agree.
    EXPECT_EQ(dialog->RecordsPerPage, 22);
    ui().chkViewDate->click();

    // The title counts when the edit is left empty or filled, not at each key.
    focus(ui().edtTitle);
    // While the edit keeps the focus, clearing the title does not recount yet.
    ui().edtTitle->setText(QString());
    EXPECT_EQ(perPage(), QStringLiteral("22 件"));
    focus(ui().cbxTitlePosX);
    // Leaving the empty edit frees the title's line: 22 becomes 23.
    EXPECT_EQ(perPage(), QStringLiteral("23 件"));

    // The top margin recounts once the change has settled.
    typeAndLeave(ui().edtOffsetY, QStringLiteral("50"));
    // TRY_ waits for the recount, which happens after the edit has been left; typing "50" moves
    // the top margin from 100 to 500 tenths and leaves room for 19.
    TRY_EXPECT_EQ(perPage(), QStringLiteral("19 件"));
}

TEST_F(ListPrintPages, APageTooSmallForOneRecordStillHoldsOne)
{
    settings("[LIST PRINT]\r\nFontSize=23\r\niRowCount=2\r\nOffsetY=500\r\nTitle=Reservations\r\n");
    open();
    // Large font, three rows per record and a 50.0 margin on this height leave no room for a
    // single record.
    printerAt300Dpi(1748); // A6
    dialog->DataCount = 3;
    dialog->CalcRecordsPerPage();
    EXPECT_EQ(perPage(), QStringLiteral("1 件"));
    // With one record per page, 3 records give 3 pages.
    EXPECT_EQ(dialog->PageCount, 3);
}

TEST_F(ListPrintPages, TheControlsStartFromTheSettings)
{
    // The substitutes map the default face to the installed Japanese font that the font list then
    // shows.
    InstallFontSubstitutes();
    // Encoded in CP932 because the title holds Japanese.
    settings(Cp932::FromUnicode(
        QStringLiteral("[LIST PRINT]\r\nIgnoreTdfkn=1\r\nTitle=  御予約一覧  \r\nTitlePosX=2\r\nViewDate=0\r\n"
                       "DatePosX=0\r\nDatePosY=1\r\nPageType=4\r\nPagePosX=2\r\nFontSize=3\r\nFontStyle=3\r\n"
                       "iRowCount=2\r\nOffsetX=125\r\nOffsetY=5\r\n")));
    open();
    EXPECT_TRUE(ui().chkIgnoreTdfkn->isChecked());
    // The stored title is shown trimmed.
    EXPECT_EQ(ui().edtTitle->text(), QStringLiteral("御予約一覧"));
    EXPECT_EQ(ui().cbxTitlePosX->currentText(), QStringLiteral("右"));
    EXPECT_FALSE(ui().chkViewDate->isChecked());
    // With ViewDate off, the date controls are disabled but keep the current date.
    EXPECT_FALSE(ui().dtpViewDate->isEnabled() || ui().cbxDatePosX->isEnabled() || ui().cbxDatePosY->isEnabled());
    EXPECT_EQ(ui().dtpViewDate->date(), QDate::currentDate());
    EXPECT_EQ(ui().cbxDatePosY->currentText(), QStringLiteral("下"));
    EXPECT_TRUE(ui().chkViewPage->isChecked() && ui().cbxPageType->isEnabled());
    EXPECT_EQ(ui().cbxPageType->currentText(), QStringLiteral("- *** / [total] -"));
    EXPECT_EQ(ui().cbxPagePosX->currentIndex(), 2);
    EXPECT_EQ(ui().cbxPagePosY->currentText(), QStringLiteral("下"));
    // The default Windows face stands for the Japanese font it is mapped to.
    ASSERT_NE(ui().lbxFontName->currentItem(), nullptr);
    EXPECT_EQ(ui().lbxFontName->currentItem()->text().toLower(), QStringLiteral("ipagothic"));
    EXPECT_EQ(ui().pnlSample->text(), QStringLiteral("飲食店向けテブロ"));
    EXPECT_EQ(ui().pnlCharset->text(), QStringLiteral("日本語"));
    // The charset stored is 128, the one shown as 日本語.
    EXPECT_EQ(dialog->Layout.FontCharset, 128);
    EXPECT_EQ(ui().cbxFontSize->currentText(), QStringLiteral("10"));
    // FontStyle 3 checks both bold and italic; bold alone is stored as 1, as the preview test
    // shows.
    EXPECT_TRUE(ui().chkBold->isChecked() && ui().chkItalic->isChecked());
    EXPECT_EQ(ui().pnlSample->font().pointSize(), 10);
    EXPECT_EQ(ui().cbxRows->currentText(), QStringLiteral("3行"));
    // The stored margins are tenths: 125 shows as 12.5 and 5 as 0.5.
    EXPECT_EQ(ui().edtOffsetX->text(), QStringLiteral("12.5"));
    EXPECT_EQ(ui().edtOffsetY->text(), QStringLiteral("0.5"));
    // No entry is in the print order, so the width edit shows 0 and is disabled.
    EXPECT_EQ(ui().edtSize->text(), QStringLiteral("0"));
    EXPECT_FALSE(ui().udSize->isEnabled());
}

TEST_F(ListPrintPages, AWesternFontShowsItsOwnSample)
{
    open();
    QListWidget *fonts = ui().lbxFontName;
    int western = -1;
    // The item data holds each font's charset; 0 marks a font without Japanese.
    for (int row = 0; row < fonts->count() && western < 0; ++row)
        if (fonts->item(row)->data(Qt::UserRole).toInt() == 0)
            western = row;
    if (western < 0)
        GTEST_SKIP() << "no font without Japanese installed";
    fonts->setCurrentRow(western);
    EXPECT_EQ(ui().pnlSample->text(), QStringLiteral("Kelvo Corp."));
    EXPECT_EQ(ui().pnlCharset->text(), QStringLiteral("欧文"));
    EXPECT_EQ(ui().pnlSample->font().family(), fonts->item(western)->text());
}

TEST_F(ListPrintPages, EnterLeadsAlongTheDialog)
{
    settings("[LIST PRINT]\r\nViewPage=0\r\n");
    open();
    activate();
    focus(ui().chkViewPage);
    // With the page number off, its options are skipped and Enter goes on to the format page.
    QTest::keyClick(ui().chkViewPage, Qt::Key_Return); // off: on to the format page
    EXPECT_EQ(page(), 1);
    TRY_EXPECT_TRUE(ui().lbxFontName->hasFocus());

    ui().sbtnContent->click();
    // With the page number on, Enter goes to its page type instead.
    ui().chkViewPage->click();
    focus(ui().chkViewPage);
    QTest::keyClick(ui().chkViewPage, Qt::Key_Return);
    EXPECT_EQ(page(), 0);
    TRY_EXPECT_TRUE(ui().cbxPageType->hasFocus());

    focus(ui().cbxPagePosY);
    // Enter on the content page's last control goes on to the format page.
    QTest::keyClick(ui().cbxPagePosY, Qt::Key_Return);
    EXPECT_EQ(page(), 1);

    // The top margin: a changed value stays for a look, an unchanged one goes on to the rules.
    focus(ui().edtOffsetY);
    // "10" is 100 in tenths, a change from the stored value.
    ui().edtOffsetY->setText(QStringLiteral("10"));
    QTest::keyClick(ui().edtOffsetY, Qt::Key_Return);
    EXPECT_EQ(page(), 1);
    EXPECT_EQ(ui().udOffsetY->value(), 100);
    EXPECT_TRUE(ui().edtOffsetY->hasFocus());
    // The value is now unchanged, so a second Enter goes on to the next page.
    QTest::keyClick(ui().edtOffsetY, Qt::Key_Return);
    EXPECT_EQ(page(), 2);

    // The left margin unchanged: the next control.
    ui().sbtnFormat->click();
    focus(ui().edtOffsetX);
    QTest::keyClick(ui().edtOffsetX, Qt::Key_Return);
    TRY_EXPECT_TRUE(ui().edtOffsetY->hasFocus());
}

TEST_F(ListPrintPages, ADropOnThePrintOrderSetsTheItemAtTheRowUnderThePointer)
{
    settings("[LIST PRINT CSMMEIBO]\r\nItemNo=18,2\r\nItemSize=14,13\r\n");
    open();
    // 住所 is the selected source item; the drop takes the selection, not what the event carries.
    src()->setCurrentRow(src()->row(src()->findItems(QStringLiteral("住所"), Qt::MatchExactly).first()));
    QWidget *viewport = dest()->viewport();
    // The drop target is the centre of the second row, where 電話番号１ stands.
    const QPoint overSecond = dest()->visualItemRect(dest()->item(1)).center();
    // What a drag from a list box carries; anything else is not taken.
    QMimeData text;
    text.setText(QStringLiteral("住所"));
    QMimeData items;
    // QListWidget drags carry this format; the payload is empty, so only the format is what gets
    // checked.
    items.setData(QStringLiteral("application/x-qabstractitemmodeldatalist"), QByteArray());
    QDragEnterEvent refused(overSecond, Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(viewport, &refused);
    EXPECT_FALSE(refused.isAccepted());
    // A refused drag does not move the selection.
    EXPECT_EQ(dest()->currentRow(), 0);

    QDragEnterEvent enter(overSecond, Qt::CopyAction, &items, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(viewport, &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDragMoveEvent move(overSecond, Qt::CopyAction, &items, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(viewport, &move);
    EXPECT_TRUE(move.isAccepted());
    // Moving over a row selects it, and the drop inserts at that row.
    EXPECT_EQ(dest()->currentRow(), 1);
    QDropEvent drop(overSecond, Qt::CopyAction, &items, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(viewport, &drop);
    // 住所 is inserted at row 1, and 電話番号１ moves down.
    EXPECT_EQ(Rows(dest()),
              (QStringList{QStringLiteral("名前"), QStringLiteral("住所"), QStringLiteral("電話番号１"), QString()}));
    // The item set in the print order leaves the source list.
    EXPECT_TRUE(src()->findItems(QStringLiteral("住所"), Qt::MatchExactly).isEmpty());
}

TEST_F(ListPrintPages, WithAPreviewOpenEveryControlWritesItsSettingAndRedrawsOnce)
{
    settings("[LIST PRINT CSMMEIBO]\r\nItemNo=18,2\r\nItemSize=14,13\r\n");
    open();
    activate();
    // A snapshot of the layout taken before any control changes.
    const TLayoutInfo collected = dialog->Layout;

    // Without a preview the controls alone hold the settings.
    ui().chkIgnoreTdfkn->click();
    choose(ui().cbxTitlePosX, 0);
    ui().edtTitle->setText(QStringLiteral("一覧"));
    EXPECT_EQ(dialog->Layout, collected);

    // From here on the dialog writes each change into Layout and redraws the preview.
    RecordingPreview preview;
    struct Case
    {
        const char *what;
        std::function<void()> act;
        std::function<bool(const TLayoutInfo &)> written;
    } cases[] = {
        {"prefecture", [&] { ui().chkIgnoreTdfkn->click(); }, [](const TLayoutInfo &l) { return !l.IgnoreTdfkn; }},
        {"title", [&] { ui().edtTitle->setText(QStringLiteral(" 夏 ")); },
         [](const TLayoutInfo &l) { return l.Title == QStringLiteral("夏"); }},
        {"title place", [&] { choose(ui().cbxTitlePosX, 2); }, [](const TLayoutInfo &l) { return l.TitlePosX == 2; }},
        {"date", [&] { ui().chkViewDate->click(); }, [](const TLayoutInfo &l) { return !l.ViewDate; }},
        {"date value", [&] { ui().dtpViewDate->setDate(QDate(2026, 8, 1)); },
         [](const TLayoutInfo &l) { return l.DateValue.date() == QDate(2026, 8, 1); }},
        {"page number", [&] { ui().chkViewPage->click(); }, [](const TLayoutInfo &l) { return !l.ViewPage; }},
        {"page type", [&] { choose(ui().cbxPageType, 5); }, [](const TLayoutInfo &l) { return l.PageType == 5; }},
        {"positions", [&] { choose(ui().cbxPagePosY, 0); },
         [](const TLayoutInfo &l) { return l.PagePosY == 0 && l.DatePosX == 2 && l.PagePosX == 1; }},
        {"font size", [&] { choose(ui().cbxFontSize, 3); }, [](const TLayoutInfo &l) { return l.FontSize == 10; }},
        {"bold", [&] { ui().chkBold->click(); }, [](const TLayoutInfo &l) { return l.FontStyle == 1; }},
        {"rows", [&] { choose(ui().cbxRows, 2); }, [](const TLayoutInfo &l) { return l.RowCount == 3; }},
        {"left margin", [&] { typeAndLeave(ui().edtOffsetX, QStringLiteral("2.5")); },
         [](const TLayoutInfo &l) { return l.OffsetX == 25; }},
        {"top margin", [&] { typeAndLeave(ui().edtOffsetY, QStringLiteral("3")); },
         [](const TLayoutInfo &l) { return l.OffsetY == 30; }},
        {"width", [&] { typeAndLeave(ui().edtSize, QStringLiteral("20")); },
         [this](const TLayoutInfo &) { return dialog->Layouts[lsCsmMeibo][0].ItemSize == 20; }},
        {"move", [&] { ui().bbtnDown->click(); },
         [this](const TLayoutInfo &) { return dialog->Layouts[lsCsmMeibo][1].ItemNo == 18; }},
        {"set", [&] { ui().bbtnSet->click(); },
         [this](const TLayoutInfo &) { return dialog->Layouts[lsCsmMeibo].size() == 3; }},
        {"delete", [&] { ui().bbtnDelete->click(); },
         [this](const TLayoutInfo &) { return dialog->Layouts[lsCsmMeibo].size() == 2; }},
    };
    // Row 0 is selected, so width, move and delete act on the first entry, 名前.
    dest()->setCurrentRow(0);
    for (const Case &c : cases) {
        const int before = preview.refreshes;
        c.act();
        EXPECT_TRUE(c.written(dialog->Layout)) << c.what;
        // Each action gives exactly one redraw, neither none nor a repeat.
        EXPECT_EQ(preview.refreshes, before + 1) << c.what;
    }
    const int before = preview.refreshes;
    QListWidget *fonts = ui().lbxFontName;
    // Picks a row other than the current one, so the selection really changes.
    fonts->setCurrentRow(fonts->currentRow() == 0 ? 1 : 0);
    EXPECT_EQ(dialog->Layout.FontName, fonts->currentItem()->text());
    EXPECT_EQ(dialog->Layout.FontCharset, fonts->currentItem()->data(Qt::UserRole).toInt());
    EXPECT_EQ(preview.refreshes, before + 1);
}

} // namespace
