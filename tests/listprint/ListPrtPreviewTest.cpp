// The list-print preview beside the dialog, on customers in the database and a 600-dpi PDF-file
// printer: its pages and buttons, the zoom and the page's place, scrolling, the dialog's changes and
// button, and the page compared with the printout.
#include "listprint/ListPrtPreview.h"

#include "common/app/Settings.h"
#include "common/controls/PaintPanel.h"
#include "common/database/DBInfo.h"
#include "common/database/FbTransaction.h"
#include "common/ui/PrtInfo.h"
#include "listprint/ListPrt.h"
#include "platform/IniFile.h"
#include "platform/PrintSystem.h"
#include "support/FakeRecordList.h"
#include "support/FileBytes.h"
#include "support/PdfPages.h"
#include "support/WindowTest.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

namespace {

// The printer and the word extraction share this resolution, so printed and previewed positions
// compare in the same pixels.
constexpr int PreviewDpi = 600;

class ListPrintPreviewTest : public WindowTest
{
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        // A PDF printer named "PDF" that writes to printout, installed after the base set-up.
        PrintSystem::UsePdfPrinters({{QStringLiteral("PDF"), printout}});
    }
    void TearDown() override
    {
        // The dialog, and with it the preview, goes before the printers are restored and the base
        // is torn down.
        dialog.reset();
        PrintSystem::UseSystemPrinters();
        WindowTest::TearDown();
    }

    // Customers 1 to count named "客<n>", one row each in the picker.
    void addCustomers(int count)
    {
        FbTransaction transaction(*dm->Database);
        for (int n = 1; n <= count; ++n) {
            // The phone is '03' followed by n padded to 8 digits: for n = 7, '0300000007'.
            dm->SQLWork->setSql(
                QStringLiteral("INSERT INTO CsmMeibo (RecNo, Tel1, NameKanji) VALUES (%1, '03%2', '客%1')")
                    .arg(n)
                    .arg(n, 8, 10, QChar(u'0')));
            dm->SQLWork->execute();
            customers.recNos.append(n);
        }
        transaction.commit();
    }

    // The dialog on the customers with the layout ＜通番＞, 名前, the record choice, the title, the
    // date and "Page. n / m" on the 600-dpi PDF printer; its controls show that layout.
    void openDialog(int recordsPerPage, int dataCount, int dataSelect = 2)
    {
        dialog = std::make_unique<TListPrint>();
        dialog->show();
        // The resolution is set before SelectCurrentPrinter, so PrinterInfo reads 600 dpi.
        PrintSystem::CurrentPrinter().setResolution(PreviewDpi);
        dialog->PrinterInfo->SelectCurrentPrinter();
        // The print order is item 1 at width 4, then item 18 at width 14.
        dialog->Layouts[lsCsmMeibo] = {{1, 4}, {18, 14}};
        TLayoutInfo &layout = dialog->Layout;
        layout.FontName = QStringLiteral("IPAGothic");
        layout.FontSize = 7;
        layout.OffsetX = layout.OffsetY = 100;
        layout.DataSelect = dataSelect;
        layout.Copies = 1;
        layout.Title = QStringLiteral("顧客一覧");
        layout.ViewDate = layout.ViewPage = true;
        layout.DatePosY = layout.PagePosY = 0;
        layout.DatePosX = 0;
        layout.PagePosX = 2;
        layout.PageType = 3;
        // Pushes the layout into the controls; the preview takes the layout from the controls, so
        // without this it would draw whatever the dialog loaded.
        dialog->InitControls();
        {
            // Blocks the date edit's signals, so setting the date does not run the change
            // handlers.
            const QSignalBlocker blocker(dialog->ui.dtpViewDate);
            dialog->ui.dtpViewDate->setDate(QDate(2026, 12, 24));
        }
        // Set directly so that page counts are fixed: for example, 7 records at 2 per page give 4
        // pages.
        dialog->RecordsPerPage = recordsPerPage;
        dialog->DataCount = dataCount;
    }

    TListPrintPreview *openPreview()
    {
        dialog->ui.btnPreview->click();
        EXPECT_TRUE(ListPrintPreview);
        // Null if the global holds another kind of preview; callers ASSERT on the result.
        auto *opened = dynamic_cast<TListPrintPreview *>(ListPrintPreview);
        if (opened) {
            EXPECT_TRUE(QTest::qWaitForWindowExposed(opened));
        }
        return opened;
    }

    // The preview's page played back unscaled onto a PDF page of the printer's paper.
    QList<PdfWord> previewWords(const TListPrintPreview &preview)
    {
        QPdfWriter writer(sheet);
        // The writer's margins are zero, so the picture's origin is the paper's corner.
        writer.setResolution(PreviewDpi);
        writer.setPageSize(PrintSystem::CurrentPrinter().pageLayout().pageSize());
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        {
            QPainter painter(&writer);
            // Scales by the picture's dpi over the writer's, so each picture unit lands at the
            // same physical place as on paper.
            painter.scale(qreal(preview.PageImage.logicalDpiX()) / writer.logicalDpiX(),
                          qreal(preview.PageImage.logicalDpiY()) / writer.logicalDpiY());
            painter.drawPicture(0, 0, preview.PageImage);
        }
        const QList<QList<PdfWord>> pages = PdfWords(sheet, PreviewDpi);
        // An empty list if the PDF has no page.
        return pages.isEmpty() ? QList<PdfWord>() : pages.first();
    }

    // First, previous, next and last enabled; the page and count labels.
    static QString pageButtons(const TListPrintPreview &preview)
    {
        const TListPrintPreviewUi &ui = preview.ui;
        QString state;
        for (const QToolButton *button : {ui.sbtnFirst, ui.sbtnPrior, ui.sbtnNext, ui.sbtnLast})
            state += button->isEnabled() ? u'+' : u'-';
        // For example, "--++ 1/4": first and previous disabled on page 1 of 4.
        return state + u' ' + ui.lblNowPage->text() + u'/' + ui.lblTotalPage->text();
    }

    static void chooseZoom(TListPrintPreview &preview, int choice)
    {
        preview.ui.cbxZoom->setCurrentIndex(choice);
        // Emitted by hand, since setCurrentIndex does not emit activated.
        emit preview.ui.cbxZoom->activated(choice);
    }

    // Separate files, so the printout and the replayed preview do not overwrite each other.
    QString printout = folders.file(QStringLiteral("list.pdf"));
    QString sheet = folders.file(QStringLiteral("preview.pdf"));
    FakeRecordList customers{RecordListKind::Customers};
    std::unique_ptr<TListPrint> dialog;
};

TEST_F(ListPrintPreviewTest, WithoutRecordsThereIsNoPageButTheHeaderIsShown)
{
    openDialog(10, 0);
    TListPrintPreview *preview = openPreview();
    ASSERT_TRUE(preview);
    EXPECT_EQ(preview->NowPage, 0);
    EXPECT_EQ(preview->PageCount, 0);
    EXPECT_EQ(pageButtons(*preview), QStringLiteral("---- 0/0"));
    QStringList texts = WordTexts(previewWords(*preview));
    texts.sort();
    // Both lists are sorted, because only which words appear is checked, not their order.
    QStringList expected{"顧客一覧", "2026/12/24", "Page.", "0", "/", "0", "No.", "名前"};
    expected.sort();
    EXPECT_EQ(texts, expected);
}

TEST_F(ListPrintPreviewTest, PageButtonsStepThroughThePagesAndStopAtTheEnds)
{
    addCustomers(7);
    // 7 records at 2 per page give 4 pages; the last page holds 客7 alone.
    openDialog(2, 7);
    TListPrintPreview *preview = openPreview();
    ASSERT_TRUE(preview);
    EXPECT_EQ(pageButtons(*preview), QStringLiteral("--++ 1/4"));
    struct Step
    {
        const char *button;
        const char *state;
        QStringList names;
    } steps[] = {
        {"sbtnNext", "++++ 2/4", {"客3", "客4"}},
        {"sbtnLast", "++-- 4/4", {"客7"}},
        {"sbtnPrior", "++++ 3/4", {"客5", "客6"}},
        {"sbtnFirst", "--++ 1/4", {"客1", "客2"}},
    };
    for (const Step &step : steps) {
        click(QString::fromLatin1(step.button), preview);
        EXPECT_EQ(pageButtons(*preview), QString::fromLatin1(step.state)) << step.button;
        const QStringList texts = WordTexts(previewWords(*preview));
        EXPECT_EQ(Starting(texts, QStringLiteral("客")), step.names) << step.button;
    }
}

TEST_F(ListPrintPreviewTest, TheListChoiceNumbersOnlyTheSelectedRows)
{
    addCustomers(20);
    // The picker's selected indices are 0-based.
    customers.selected = {1, 4, 8}; // rows 2, 5 and 9
    // DataSelect 0 prints only the selected rows: 3 records at 2 per page give 2 pages.
    openDialog(2, 3, 0);
    TListPrintPreview *preview = openPreview();
    ASSERT_TRUE(preview);
    EXPECT_EQ(pageButtons(*preview), QStringLiteral("--++ 1/2"));
    click(QStringLiteral("sbtnNext"), preview);
    const QStringList texts = WordTexts(previewWords(*preview));
    EXPECT_EQ(Starting(texts, QStringLiteral("客")), QStringList{"客9"});
    // ＜通番＞ counts the printed records, so 客9 is numbered 3, not 9.
    EXPECT_EQ(texts.mid(texts.indexOf(QStringLiteral("名前")) + 1, 2), (QStringList{"3", "客9"}));
}

TEST_F(ListPrintPreviewTest, AChangeInTheDialogReturnsToPageOneAndTheButtonFollowsThePreview)
{
    addCustomers(7);
    openDialog(2, 7);
    EXPECT_EQ(dialog->ui.btnPreview->text(), QStringLiteral("プレビューを開く"));
    TListPrintPreview *preview = openPreview();
    ASSERT_TRUE(preview);
    EXPECT_EQ(dialog->ui.btnPreview->text(), QStringLiteral("プレビューを閉じる"));
    click(QStringLiteral("sbtnNext"), preview);
    click(QStringLiteral("sbtnNext"), preview);
    ASSERT_EQ(preview->NowPage, 3);

    QComboBox *pageType = dialog->ui.cbxPageType;
    // Changing the page type sends the preview back to page 1.
    pageType->setCurrentIndex(1);
    emit pageType->activated(1);
    EXPECT_EQ(pageButtons(*preview), QStringLiteral("--++ 1/4"));
    const QStringList texts = WordTexts(previewWords(*preview));
    // Page type 1 draws the page number as "- 1 -".
    EXPECT_EQ(texts.mid(texts.indexOf(QStringLiteral("-")), 3), (QStringList{"-", "1", "-"}));

    // Closed by the dialog's button, by its own 閉じる, and with the dialog.
    dialog->ui.btnPreview->click();
    EXPECT_FALSE(ListPrintPreview);
    EXPECT_EQ(dialog->ui.btnPreview->text(), QStringLiteral("プレビューを開く"));
    preview = openPreview();
    ASSERT_TRUE(preview);
    // QPointer becomes null once the window is deleted.
    QPointer<TListPrintPreview> watched(preview);
    click(QStringLiteral("btnClose"), preview);
    EXPECT_FALSE(ListPrintPreview);
    EXPECT_EQ(dialog->ui.btnPreview->text(), QStringLiteral("プレビューを開く"));
    // Polled, because the window may be deleted later than the click.
    TRY_EXPECT_TRUE(watched.isNull());
    watched = openPreview();
    dialog.reset();
    // Destroying the dialog clears the global and deletes the preview straight away, with no
    // polling.
    EXPECT_FALSE(ListPrintPreview);
    EXPECT_TRUE(watched.isNull());
}

TEST_F(ListPrintPreviewTest, TheStoredZoomOpensAndTheAppliedZoomIsWrittenBack)
{
    struct Case
    {
        const char *stored;
        int opens;
        int chosen;
    } cases[] = {{"8", 0, 5}, {"-1", 0, 3}, {"abc", 0, 7}, {"6", 6, 0}};
    for (const Case &c : cases) {
        ASSERT_TRUE(
            WriteFileBytes(SettingsFileName(), QByteArray("[LIST PRINT PREVIEW]\r\nZoom=") + c.stored + "\r\n"));
        openDialog(10, 0);
        TListPrintPreview *preview = openPreview();
        ASSERT_TRUE(preview);
        EXPECT_EQ(preview->ui.cbxZoom->currentIndex(), c.opens) << c.stored;
        EXPECT_EQ(preview->ZoomApplied, c.opens) << c.stored;
        chooseZoom(*preview, c.chosen);
        dialog.reset();
        // The default of -9 tells a missing key apart from any index that could be written.
        EXPECT_EQ(
            IniFile(SettingsFileName()).ReadInteger(QStringLiteral("LIST PRINT PREVIEW"), QStringLiteral("Zoom"), -9),
            c.chosen)
            << c.stored;
    }
}

TEST_F(ListPrintPreviewTest, TheWholePageFollowsTheWindowAndAPercentageOnlyMovesToTheMiddle)
{
    openDialog(10, 0);
    TListPrintPreview *preview = openPreview();
    ASSERT_TRUE(preview);
    const TListPrintPreviewUi &ui = preview->ui;
    // The expected sizes below are derived from this page size.
    const QSize page = dialog->PrinterInfo->GetPageSize(); // 96-dpi units; the offscreen screen has 96 dpi
    struct Case
    {
        int zoom;
        QSize window;
    } cases[] = {{0, {800, 572}},   {0, {1400, 1000}}, {0, {520, 260}},  {5, {800, 572}},
                 {5, {1600, 1300}}, {5, {520, 260}},   {7, {1400, 1000}}};
    for (const Case &c : cases) {
        chooseZoom(*preview, c.zoom);
        preview->resize(c.window);
        // Waits until the resize has been laid out and the scroll box fills the window between the
        // top panel and the status bar.
        TRY_EXPECT_EQ(ui.sbxPreview->size().height(),
                      c.window.height() - ui.pnlTop->height() - ui.stbPreview->height());
        const QSize image = ui.pnlImage->size();
        const QSize box = ui.sbxPreview->size();
        const QString what =
            QStringLiteral("zoom %1 window %2x%3").arg(c.zoom).arg(c.window.width()).arg(c.window.height());
        // Zoom 0 fits the whole page: the factor is the smaller of the two ratios of the scroll
        // box, less 44, to the page.
        if (c.zoom == 0) {
            const double factor = std::min((box.width() - 44.0) / page.width(), (box.height() - 44.0) / page.height());
            EXPECT_NEAR(image.width(), page.width() * factor, 1) << what.toStdString();
            EXPECT_NEAR(image.height(), page.height() * factor, 1) << what.toStdString();
            EXPECT_EQ(ui.stbPanels[1]->text(), QStringLiteral("  表示： %1%").arg(qRound(factor * 100)));
        } else {
            // Choice 5 is 100% and choice 7 is 50%.
            const int percent = c.zoom == 5 ? 100 : 50;
            EXPECT_NEAR(image.width(), page.width() * percent / 100.0, 1) << what.toStdString();
            EXPECT_EQ(ui.stbPanels[1]->text(), QStringLiteral("  表示： %1%").arg(percent));
        }
        // Centred in what the scroll box shows, never nearer than 20 pixels to its left and top.
        const QSize client = ui.sbxPreview->viewport()->size();
        const QPoint place = ui.pnlImage->pos();
        EXPECT_EQ(place.x(), std::max(20, (client.width() - image.width()) / 2)) << what.toStdString();
        EXPECT_EQ(place.y(), std::max(20, (client.height() - image.height()) / 2)) << what.toStdString();
        // The content reaches 20 pixels past the image on the right and at the bottom.
        EXPECT_EQ(ui.sbxContent->size(), QSize(place.x() + image.width() + 20, place.y() + image.height() + 20))
            << what.toStdString();
    }
}

TEST_F(ListPrintPreviewTest, PageKeysAndTheWheelScrollOnlyWithAVerticalBarAndADragKeepsThePointUnderThePointer)
{
    openDialog(10, 0);
    TListPrintPreview *preview = openPreview();
    ASSERT_TRUE(preview);
    const TListPrintPreviewUi &ui = preview->ui;
    QScrollBar *vertical = ui.sbxPreview->verticalScrollBar();
    QScrollBar *horizontal = ui.sbxPreview->horizontalScrollBar();
    preview->activateWindow();
    ui.sbxPreview->setFocus();
    TRY_EXPECT_TRUE(ui.sbxPreview->hasFocus());

    // The whole page: nothing to scroll.
    QTest::keyClick(ui.sbxPreview, Qt::Key_PageDown);
    // The whole page fits, so there is no bar and PageDown does nothing.
    EXPECT_FALSE(vertical->isVisible());
    EXPECT_EQ(vertical->value(), 0);

    chooseZoom(*preview, 1); // 200%
    TRY_EXPECT_TRUE(vertical->isVisible());
    const int client = ui.sbxPreview->viewport()->height();
    QTest::keyClick(ui.sbxPreview, Qt::Key_PageDown);
    // PageDown scrolls by one viewport height.
    EXPECT_EQ(vertical->value(), client);
    QTest::keyClick(ui.sbxPreview, Qt::Key_Up);
    EXPECT_EQ(vertical->value(), client - vertical->singleStep());
    QTest::keyClick(ui.sbxPreview, Qt::Key_PageUp);
    EXPECT_EQ(vertical->value(), 0);
    // A delta of -240 is two notches of 120 toward the bottom.
    QWheelEvent back(QPointF(50, 50), ui.sbxPreview->viewport()->mapToGlobal(QPointF(50, 50)), QPoint(),
                     QPoint(0, -240), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(ui.sbxPreview->viewport(), &back);
    // Each notch scrolls wheelScrollLines steps.
    EXPECT_EQ(vertical->value(), 2 * QApplication::wheelScrollLines() * vertical->singleStep());

    // A drag: the grabbed point follows the pointer, within the scroll range.
    vertical->setValue(100);
    horizontal->setValue(100);
    QTest::mousePress(ui.pnlImage, Qt::LeftButton, Qt::NoModifier, QPoint(300, 300));
    QTest::mouseMove(ui.pnlImage, QPoint(260, 270));
    // The pointer moved by (-40, -30), so the view scrolls by (+40, +30): from 100 to 140 and from
    // 100 to 130.
    EXPECT_EQ(horizontal->value(), 140);
    EXPECT_EQ(vertical->value(), 130);
    QTest::mouseMove(ui.pnlImage, QPoint(ui.pnlImage->width() - 5, ui.pnlImage->height() - 5));
    // Reaching the far corner would need a negative scroll, so both values stop at 0.
    EXPECT_EQ(horizontal->value(), 0);
    EXPECT_EQ(vertical->value(), 0);
    QTest::mouseMove(ui.pnlImage, QPoint(-3000, -4000));
    // A point far off the other way stops both values at their maximum.
    EXPECT_EQ(horizontal->value(), horizontal->maximum());
    EXPECT_EQ(vertical->value(), vertical->maximum());
    QTest::mouseRelease(ui.pnlImage, Qt::LeftButton, Qt::NoModifier, QPoint(-3000, -4000));
}

TEST_F(ListPrintPreviewTest, APreviewPageHoldsThePrintedPagesTextsAtTheirPlacesAndFramesThePrintableArea)
{
    addCustomers(7);
    openDialog(3, 7);
    // Margins of 6 by 5 mm give the printer non-zero offsets; 6 mm at 600 dpi is about 142 pixels,
    // above 100.
    PrintSystem::CurrentPrinter().setPageMargins(QMarginsF(6, 5, 6, 5), QPageLayout::Millimeter);
    dialog->PrinterInfo->SelectCurrentPrinter();
    ASSERT_GT(dialog->PrinterInfo->OffsetX, 100);
    // The preview takes the layout from the controls; the printout then prints that layout.
    TListPrintPreview *preview = openPreview();
    ASSERT_TRUE(preview);
    // Prints directly, with the same layout the preview took.
    dialog->PrintList();
    const QList<QList<PdfWord>> printed = PdfWords(printout, PreviewDpi);
    // 7 records at 3 per page give 3 pages.
    ASSERT_EQ(printed.size(), 3);
    // Preview page 2 is compared with printed[1], which holds records 4 to 6.
    click(QStringLiteral("sbtnNext"), preview);
    const QList<PdfWord> shown = previewWords(*preview);
    ASSERT_EQ(WordTexts(shown), WordTexts(printed[1]));
    EXPECT_TRUE(WordTexts(shown).contains(QStringLiteral("客6")));
    // Words are paired by index, which the word-list check above keeps in order; each position
    // must agree to within one pixel at 600 dpi.
    for (int n = 0; n < shown.size(); ++n) {
        EXPECT_NEAR(shown[n].box.left(), printed[1][n].box.left(), 1) << shown[n].text.toStdString();
        EXPECT_NEAR(shown[n].box.top(), printed[1][n].box.top(), 1) << shown[n].text.toStdString();
    }

    // The dotted silver frame: on the printer's offsets, none outside.
    const QImage image = PdfPageImage(sheet, 1, PreviewDpi);
    ASSERT_FALSE(image.isNull());
    const int left = dialog->PrinterInfo->OffsetX;
    const int top = dialog->PrinterInfo->OffsetY;
    // Counts pixels of a middle grey, between 150 and 230, in a column band, staying 50 pixels
    // clear of the top and bottom offsets.
    auto silverColumn = [&](int x0, int x1) {
        int silver = 0;
        for (int y = top + 50; y < image.height() - top - 50; ++y)
            for (int x = x0; x <= x1; ++x)
                silver += qGray(image.pixel(x, y)) > 150 && qGray(image.pixel(x, y)) < 230;
        return silver;
    };
    // Many grey pixels lie within two pixels of the left offset, and none to its left.
    EXPECT_GT(silverColumn(left - 2, left + 2), 1000);
    EXPECT_EQ(silverColumn(0, left - 3), 0);
    int silverRow = 0;
    // The same count for a row band around the top offset.
    for (int x = left + 50; x < image.width() - left - 50; ++x)
        for (int y = top - 2; y <= top + 2; ++y)
            silverRow += qGray(image.pixel(x, y)) > 150 && qGray(image.pixel(x, y)) < 230;
    EXPECT_GT(silverRow, 1000);
}

} // namespace
