// The list-print dialog's range and printer page: the record choice, the numeric range, copies and
// sheets, the printer setup, and the checks of 印刷.
#include "listprint/ListPrtFixture.h"

#include "common/controls/UpDownEdit.h"
#include "common/ui/PrtInfo.h"
#include "platform/IniFile.h"
#include "platform/PrinterSetupDialog.h"
#include "support/Waits.h"

#include <QButtonGroup>
#include <QLabel>
#include <QLineEdit>
#include <QPageSize>
#include <QPrinter>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

namespace {

using namespace ListPrintTesting;

class ListPrintRange : public ListPrintTest
{
protected:
    // Clears the printer-setup responder so that a later test never runs a lambda capturing this
    // test's locals.
    ~ListPrintRange() override { SetPrinterSetupResponder(nullptr); }

    // Focus moves to rbAll after the text is set, so the edit's value is applied when focus leaves
    // it, as it would be for a user.
    void typeAndLeave(QLineEdit *edit, const QString &text)
    {
        focus(edit);
        edit->setText(text);
        focus(ui().rbAll);
    }
    // range gives the stored values and rangeTexts the displayed ones; the tests compare both.
    QList<int> range() { return {dialog->RangeBegin, dialog->RangeEnd}; }
    QList<QString> rangeTexts() { return {ui().edtRangeBegin->text(), ui().edtRangeEnd->text()}; }
};

TEST_F(ListPrintRange, RangeModeWithAnEmptyListCountsNothing)
{
    // Range mode with no rows gives a range of 0 to 0, a count of 0 and a disabled 印刷, while the
    // range controls stay enabled.
    settings("[LIST PRINT]\r\nDataSelect=1\r\n[LIST PRINT CSMMEIBO]\r\nItemNo=2\r\nItemSize=13\r\n");
    open();
    EXPECT_TRUE(ui().rbRange->isChecked());
    EXPECT_EQ(dialog->DataSelectIndex, 1);
    EXPECT_EQ(range(), (QList<int>{0, 0}));
    EXPECT_EQ(rangeTexts(), (QList<QString>{QStringLiteral("0"), QStringLiteral("0")}));
    EXPECT_EQ(ui().lblDataCount->text(), QStringLiteral("0 件"));
    EXPECT_EQ(ui().lblPaperCount->text(), QStringLiteral("0 枚"));
    EXPECT_FALSE(ui().btnPrint->isEnabled());
    EXPECT_TRUE(ui().udRangeBegin->isEnabled() && ui().lblRangeEnd->isEnabled());
}

TEST_F(ListPrintRange, TheRangeStaysOrderedAndCounts)
{
    settings("[LIST PRINT CSMMEIBO]\r\nItemNo=2\r\nItemSize=13\r\n");
    // List mode is the default here and nothing is selected, so the count is 0 until the mode
    // changes.
    customers.recNos = {11, 12, 13, 14, 15};
    open();
    activate();
    EXPECT_TRUE(ui().rbList->isChecked());
    EXPECT_FALSE(ui().udRangeBegin->isEnabled() || ui().udRangeEnd->isEnabled() || ui().lblRangeBegin->isEnabled());
    EXPECT_EQ(ui().lblDataCount->text(), QStringLiteral("0 件")); // nothing selected in the list
    EXPECT_FALSE(ui().btnPrint->isEnabled());

    ui().rbRange->click();
    EXPECT_TRUE(ui().udRangeBegin->isEnabled() && ui().udRangeEnd->isEnabled());
    // Switching to range mode sets the range to the whole list, 1 to 5.
    EXPECT_EQ(range(), (QList<int>{1, 5}));
    EXPECT_EQ(ui().lblDataCount->text(), QStringLiteral("5 件"));
    EXPECT_TRUE(ui().btnPrint->isEnabled());

    focus(ui().edtRangeBegin);
    QTest::keyClick(ui().edtRangeBegin, Qt::Key_PageUp); // by 10, stopping at the last row
    // The begin goes from 1 to 11, which is held at 5. The end stays 5, so one row is counted.
    // PageDown then takes the begin from 5 back down to 1.
    EXPECT_EQ(range(), (QList<int>{5, 5}));
    EXPECT_EQ(ui().lblDataCount->text(), QStringLiteral("1 件"));
    QTest::keyClick(ui().edtRangeBegin, Qt::Key_PageDown);
    EXPECT_EQ(range(), (QList<int>{1, 5}));

    struct Case
    {
        QLineEdit *edit;
        const char *typed;
        QList<int> range;
    } cases[] = {
        {ui().edtRangeBegin, "4", {4, 5}}, {ui().edtRangeEnd, "2", {2, 2}}, // below the begin: the begin follows
        {ui().edtRangeEnd, "6", {2, 2}},                                    // beyond the rows
        {ui().edtRangeEnd, "x", {2, 2}},   {ui().edtRangeEnd, "", {2, 2}},
        {ui().edtRangeBegin, "0", {2, 2}}, {ui().edtRangeEnd, "3", {2, 3}},
    };
    // Traced in order: 4 gives {4,5}, and an end of 2 pulls the begin down to {2,2}. Then 6, "x",
    // "", and a begin of 0 are refused, keeping {2,2} with the texts restored. Finally 3 gives
    // {2,3}.
    for (const Case &c : cases) {
        typeAndLeave(c.edit, QString::fromLatin1(c.typed));
        EXPECT_EQ(range(), c.range) << c.typed;
        EXPECT_EQ(rangeTexts(), (QList<QString>{QString::number(c.range[0]), QString::number(c.range[1])})) << c.typed;
    }
    EXPECT_EQ(ui().lblDataCount->text(), QStringLiteral("2 件"));

    // All rows counts all five and disables the range controls.
    ui().rbAll->click();
    EXPECT_EQ(ui().lblDataCount->text(), QStringLiteral("5 件"));
    EXPECT_FALSE(ui().udRangeBegin->isEnabled());

    // A list that changes its rows resets the range and recounts.
    customers.recNos = {11, 12, 13, 14, 15, 16, 17};
    // After the picker reports a change, the range becomes the whole new list, 1 to 7.
    dialog->SourceListChanged();
    EXPECT_EQ(range(), (QList<int>{1, 7}));
    EXPECT_EQ(ui().lblDataCount->text(), QStringLiteral("7 件"));
}

TEST_F(ListPrintRange, CopiesMultiplyTheSheetsNotThePages)
{
    settings("[LIST PRINT]\r\nDataSelect=2\r\n[LIST PRINT CSMMEIBO]\r\nItemNo=2\r\nItemSize=13\r\n");
    customers.recNos = {1, 2, 3, 4, 5};
    open();
    activate();
    // With 3 rows per page, 5 rows give (5 + 2) / 3 = 2 pages. Three copies show 6 sheets while
    // PageCount stays 2.
    dialog->RecordsPerPage = 3;
    dialog->UpdateDataCount();
    EXPECT_EQ(dialog->PageCount, 2);
    EXPECT_EQ(ui().lblPaperCount->text(), QStringLiteral("2 枚"));
    typeAndLeave(ui().edtCopies, QStringLiteral("3"));
    EXPECT_EQ(ui().lblPaperCount->text(), QStringLiteral("6 枚"));
    EXPECT_EQ(dialog->PageCount, 2);
    // 101 copies is refused, and the edit shows the previous 3 again.
    typeAndLeave(ui().edtCopies, QStringLiteral("101"));
    EXPECT_EQ(ui().edtCopies->text(), QStringLiteral("3"));
}

TEST_F(ListPrintRange, PrintChecksTheLayoutAndAsksFirst)
{
    // The reservation list is the source, and no items are set yet, so 印刷 stops at the information
    // box and focus goes back to src().
    settings("[LIST PRINT]\r\nPrintSource=1\r\n");
    FakeRecordList reservations(RecordListKind::Reservations);
    open();
    dialog->btnPrintClick();
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().text, QStringLiteral("印刷する項目をセットしてください  "));
    EXPECT_EQ(boxes.last().icon, unsigned(MB_ICONINFORMATION));
    EXPECT_EQ(dialog->focusWidget(), src());

    setItem(QStringLiteral("予約日付"));
    // The settings file is read before answering No, to prove that declining writes nothing to it
    // and creates no LstPrint.pi.
    const QByteArray ini = ReadFileBytes(SettingsFileName());
    boxes.answer(IDNO);
    dialog->btnPrintClick();
    ASSERT_EQ(boxes.count(), 2);
    EXPECT_EQ(boxes.last().text, QStringLiteral("予約履歴の一覧表を印刷します  \r\nよろしいですか？  "));
    EXPECT_EQ(boxes.last().buttons, unsigned(MB_YESNO));
    EXPECT_EQ(boxes.last().icon, unsigned(MB_ICONQUESTION));
    EXPECT_EQ(boxes.last().defaultButton, 1);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(ReadFileBytes(SettingsFileName()), ini);
    EXPECT_FALSE(QFile::exists(SettingsFolder + QStringLiteral("LstPrint.pi")));
}

TEST_F(ListPrintRange, ThePrinterSetupRefillsThePanelsAndRecounts)
{
    settings("[LIST PRINT]\r\nCopies=2\r\n");
    open();
    EXPECT_EQ(ui().pnlPrinterName->text(), QStringLiteral("Office"));
    EXPECT_EQ(ui().pnlOrientation->text(), QStringLiteral("縦"));
    const QString perPageBefore = ui().lblLineCount->text();
    int copiesOffered = 0;
    QPoint placed;
    // The responder sees the copies the dialog offered, places the setup at the point given, and
    // changes the paper, the orientation and the copies.
    SetPrinterSetupResponder([&](QPoint topLeft) {
        placed = topLeft;
        QPrinter &printer = PrintSystem::CurrentPrinter();
        copiesOffered = printer.copyCount();
        printer.setPageSize(QPageSize(QPageSize::A5));
        printer.setPageOrientation(QPageLayout::Landscape);
        printer.setCopyCount(150);
        return true;
    });
    ui().bbtnPrinter->click();
    EXPECT_EQ(copiesOffered, 2);
    // The setup is placed at the dialog's (15, 15) in screen coordinates.
    EXPECT_EQ(placed, dialog->mapToGlobal(QPoint(15, 15)));
    EXPECT_EQ(ui().pnlOrientation->text(), QStringLiteral("横"));
    EXPECT_EQ(ui().pnlPaperSize->text(), QPageSize(QPageSize::A5).name());
    EXPECT_EQ(ui().edtCopies->text(), QStringLiteral("2")); // 150 is refused
    EXPECT_NE(ui().lblLineCount->text(), perPageBefore);    // a landscape A5 page holds fewer rows

    // A cancelled setup leaves the panels as they were and shows no message.
    SetPrinterSetupResponder([](QPoint) { return false; });
    ui().bbtnPrinter->click();
    EXPECT_EQ(ui().pnlOrientation->text(), QStringLiteral("横"));
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(ListPrintRange, WithoutPrinterThePaperErrorIsShownAndTheDialogGoesOn)
{
    // With no printers at all, opening the dialog shows one paper error box, and the dialog stays
    // open.
    PrintSystem::UsePdfPrinters({});
    open();
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().text, QStringLiteral("用紙の種類数が取得できませんでした  "));
    EXPECT_EQ(boxes.last().icon, unsigned(MB_ICONERROR));
    EXPECT_TRUE(dialog->isVisible());
}

TEST_F(ListPrintRange, TheSetupDialogsPdfFilePrinterHasEveryStandardPaper)
{
    open();
    const QString chosenFile = folders.rootPath() + QStringLiteral("/chosen.pdf");
    // The responder switches the current printer to PDF output with a file chosen by the user, and
    // the panels then show the dialog's own PDF printer with B5 paper.
    SetPrinterSetupResponder([&](QPoint) {
        // As choosing the dialog's own PDF printer with a file of the user's.
        QPrinter &printer = PrintSystem::CurrentPrinter();
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(chosenFile);
        printer.setPageSize(QPageSize(QPageSize::B5));
        return true;
    });
    ui().bbtnPrinter->click();
    EXPECT_EQ(boxes.count(), 0) << (boxes.count() == 0 ? std::string() : boxes.last().text.toStdString());
    EXPECT_EQ(ui().pnlPrinterName->text(), QStringLiteral("PDFファイルに出力"));
    EXPECT_EQ(ui().pnlPaperSize->text(), QPageSize(QPageSize::B5).name());
    EXPECT_EQ(dialog->PrinterInfo->DriverName, QStringLiteral("PDF"));
}

TEST_F(ListPrintRange, ThePrinterSetupDialogSetsUpAndDoesNotPrint)
{
    open();
    QString caption;
    QStringList buttons;
    // The real setup dialog is shown. Its title and visible buttons are recorded, then it is
    // rejected, and no button may offer to print.
    WhenModalShows([&](QWidget *modal) {
        caption = modal->windowTitle();
        for (const QPushButton *button : modal->findChildren<QPushButton *>())
            if (button->isVisible())
                buttons << button->text();
        static_cast<QDialog *>(modal)->reject();
    });
    ui().bbtnPrinter->click();
    EXPECT_EQ(caption, QStringLiteral("プリンターの設定"));
    EXPECT_TRUE(buttons.contains(QStringLiteral("OK"))) << buttons.join(u' ').toStdString();
    for (const QString &text : buttons)
        EXPECT_FALSE(text.contains(QStringLiteral("Print")) || text.contains(QStringLiteral("印刷")))
            << text.toStdString();
}

TEST_F(ListPrintRange, EnterOnTheRecordChoiceAndTheCopies)
{
    open();
    activate();
    ui().sbtnRangePrinter->click();
    focus(ui().rbList);
    QTest::keyClick(ui().rbList, Qt::Key_Return);
    TRY_EXPECT_TRUE(ui().edtCopies->hasFocus());
    // In list mode with nothing selected the count is 0, which is why 印刷 is disabled here.
    QTest::keyClick(ui().edtCopies, Qt::Key_Return); // 印刷 is disabled: on to 閉じる
    TRY_EXPECT_TRUE(ui().btnClose->hasFocus());
}

} // namespace
