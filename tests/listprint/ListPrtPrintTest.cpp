// The list-print dialog's print job on a PDF-file printer at 600 dpi: rows from the picker and the
// customer table, the document, copies, and a job that fails half-way.
#include "listprint/ListPrt.h"

#include "common/database/DBInfo.h"
#include "common/database/FbTransaction.h"
#include "common/ui/PrtInfo.h"
#include "platform/PrintSystem.h"
#include "support/FileBytes.h"
#include "support/PdfPages.h"
#include "support/WindowTest.h"

#include <QDir>
#include <QLabel>
#include <QPrinter>
#include <QProcess>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// One value serves both as the printer resolution set in open and as the scale PdfWords reads the
// pages back with, so word boxes come out in printer dots and can be compared with PrinterInfo
// sizes.
constexpr int Dpi = 600;

// The customer list as the print job's picker: rows, a selection, and a hook on every row read.
class PickerList final : public IRecordList
{
public:
    // The picker is registered under the customer kind for its whole life, and the destructor
    // removes it. Copying is deleted because the registration holds this object's address.
    PickerList() { Peers::Register(RecordListKind::Customers, this); }
    ~PickerList() { Peers::Unregister(RecordListKind::Customers, this); }
    PickerList(const PickerList &) = delete;
    PickerList &operator=(const PickerList &) = delete;

    QList<int> recNos;
    // SelectedIndex and LastSelectedIndex take the first and last entries, so this list must stay
    // in ascending order for them to be the lowest and highest selected rows.
    QList<int> selected; // ascending
    // When set, this hook runs before every row read, including out-of-range ones. The failing-job
    // test uses it to act in the middle of a print job.
    std::function<void(int)> onRecNoAt;

    // These calls are accepted and ignored, so nothing the dialog does through them changes the
    // rows or the selection a test has set.
    void SetWindowMode(bool) override {}
    int Count() const override { return static_cast<int>(recNos.size()); }
    int SelCount() const override { return static_cast<int>(selected.size()); }
    bool IsSelected(int Index) const override { return selected.contains(Index); }
    void SetSelected(int, bool) override {}
    int RecNoAt(int Index) const override
    {
        if (onRecNoAt)
            onRecNoAt(Index);
        // An index outside the rows gives -1 rather than failing, after the hook has already seen
        // it.
        return Index >= 0 && Index < Count() ? recNos[Index] : -1;
    }
    int SelectedIndex() const override { return selected.isEmpty() ? -1 : selected.first(); }
    int LastSelectedIndex() const override { return selected.isEmpty() ? -1 : selected.last(); }
    int ViewIndex() const override { return -1; }
    void SetViewIndex(int) override {}
    // QList::indexOf gives -1 for a record number that is not in the picker.
    int IndexOfRecNo(int RecNo) const override { return static_cast<int>(recNos.indexOf(RecNo)); }
    void SelectItem(int, bool, bool, bool) override {}
    void RefreshList(bool, bool, bool, bool) override {}
    QWidget *Window() override { return &window; }

private:
    QWidget window;
};

class ListPrintJob : public WindowTest
{
protected:
    // Every test in this fixture sees a single printer, "PDF", that writes to the fixture's pdf
    // file.
    void SetUp() override
    {
        WindowTest::SetUp();
        PrintSystem::UsePdfPrinters({{QStringLiteral("PDF"), pdf}});
    }
    void TearDown() override
    {
        // The dialog is destroyed first, while the PDF printer is still installed, and only then
        // are the system printers put back.
        dialog.reset();
        PrintSystem::UseSystemPrinters();
        WindowTest::TearDown();
    }

    // Each statement runs and commits in its own transaction, so the rows are already in the
    // database before the dialog reads them.
    void exec(const QString &sql)
    {
        FbTransaction transaction(*dm->Database);
        dm->SQLWork->setSql(sql);
        dm->SQLWork->execute();
        transaction.commit();
    }
    // Customers 1 to count named "客<n>", one row each in the picker.
    void addCustomers(int count)
    {
        for (int n = 1; n <= count; ++n) {
            // Tel1 is "03" followed by n zero-padded to eight digits: n = 7 gives "0300000007" and
            // the name 客7. Because of the "03" prefix, the second test can tell phone numbers from
            // serials.
            exec(QStringLiteral("INSERT INTO CsmMeibo (RecNo, Tel1, NameKanji) VALUES (%1, '03%2', '客%1')")
                     .arg(n)
                     .arg(n, 8, 10, QChar(u'0')));
            // Row index n - 1 of the picker holds RecNo n, so the selection and range indexes
            // below map straight to customer numbers.
            customers.recNos.append(n);
        }
    }

    // The dialog on the customers with the layout ＜通番＞, 名前 and the 600-dpi PDF printer.
    TListPrint *open(int recordsPerPage, int dataCount)
    {
        dialog = std::make_unique<TListPrint>();
        dialog->show();
        // The resolution is set before SelectCurrentPrinter so that PrinterInfo picks up 600 dpi;
        // the EXPECT below confirms it.
        PrintSystem::CurrentPrinter().setResolution(Dpi);
        dialog->PrinterInfo->SelectCurrentPrinter();
        EXPECT_EQ(dialog->PrinterInfo->DpiY, Dpi);
        dialog->Layouts[lsCsmMeibo] = {{1, 4}, {18, 14}};
        dialog->Layout.FontName = QStringLiteral("IPAGothic");
        dialog->Layout.FontSize = 7;
        dialog->Layout.OffsetX = dialog->Layout.OffsetY = 100;
        // In these tests 2 prints every row, 0 prints the picker's selection and 1 prints
        // RangeBegin to RangeEnd.
        dialog->Layout.DataSelect = 2;
        dialog->Layout.Copies = 1;
        // Only the table, so that every number on a page is a serial.
        dialog->Layout.Title.clear();
        dialog->Layout.ViewDate = dialog->Layout.ViewPage = false;
        // Both values are set directly, so the page breaks come from the test rather than from the
        // page height.
        dialog->RecordsPerPage = recordsPerPage;
        dialog->DataCount = dataCount;
        return dialog.get();
    }

    // Gives one list of word texts per PDF page, in the order PdfWords returns them.
    QList<QStringList> pages()
    {
        QList<QStringList> texts;
        for (const QList<PdfWord> &page : PdfWords(pdf, Dpi))
            texts << WordTexts(page);
        return texts;
    }

    QString pdf = folders.file(QStringLiteral("list.pdf"));
    PickerList customers;
    std::unique_ptr<TListPrint> dialog;
};

TEST_F(ListPrintJob, AllRowsFillTheirPagesAndADeletedCustomerIsSkipped)
{
    addCustomers(100);
    open(57, 100);
    // The row is deleted after the dialog is opened, so the picker still lists RecNo 30 while the
    // database no longer has it.
    exec(QStringLiteral("DELETE FROM CsmMeibo WHERE RecNo = 30"));
    dialog->PrintList();

    const QList<QStringList> texts = pages();
    ASSERT_EQ(texts.size(), 2);
    // With 57 rows per page, the skipped customer 30 takes no serial, so page one holds 客1 to 客58
    // without 客30 under serials 1 to 57. Page two holds 客59 to 客100 under serials 58 to 99: 99
    // rows in all.
    QStringList first = Sequence(1, 58, QStringLiteral("客"));
    first.removeOne(QStringLiteral("客30"));
    EXPECT_EQ(Starting(texts[0], QStringLiteral("客")), first);
    EXPECT_EQ(Numbers(texts[0]), Sequence(1, 57));
    EXPECT_EQ(Starting(texts[1], QStringLiteral("客")), Sequence(59, 100, QStringLiteral("客")));
    EXPECT_EQ(Numbers(texts[1]), Sequence(58, 99));
    // The second page begins with the column headings again.
    EXPECT_EQ(texts[1].mid(0, 2), (QStringList{"No.", "名前"}));

    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {pdf});
    ASSERT_TRUE(info.waitForFinished(60000));
    // pdfinfo prints the document's metadata, which must contain the list's name.
    EXPECT_TRUE(QString::fromUtf8(info.readAllStandardOutput()).contains(QStringLiteral("一覧表データ")));
    // The job's transaction has ended once PrintList returns.
    EXPECT_FALSE(dm->Database->inTransaction());
    EXPECT_EQ(PrintSystem::CurrentPrinterName(), QStringLiteral("PDF"));
    // Nothing but the document is left in its folder.
    EXPECT_EQ(QDir(QFileInfo(pdf).path()).entryList({QStringLiteral("*.pdf")}, QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("list.pdf")});
}

TEST_F(ListPrintJob, EveryCustomerPrintsOnceAboveTheBottomTextsOnThePagesTheFormatPagePromises)
{
    addCustomers(130);
    // Font size 3 with the date and page texts switched on, read from the settings file rather
    // than set on the dialog.
    ASSERT_TRUE(WriteFileBytes(SettingsFileName(),
                               "[LIST PRINT]\r\nFontName=IPAGothic\r\nFontSize=3\r\nViewDate=1\r\nDatePosX=0\r\n"
                               "DatePosY=1\r\nViewPage=1\r\nPagePosX=2\r\nPagePosY=1\r\nPageType=5\r\n"
                               "DataSelect=2\r\nOffsetX=100\r\nOffsetY=100\r\n"
                               "[LIST PRINT CSMMEIBO]\r\nItemNo=1,2,7\r\nItemSize=4,13,50\r\n"));
    dialog = std::make_unique<TListPrint>();
    dialog->show();
    PrintSystem::CurrentPrinter().setResolution(Dpi);
    dialog->PrinterInfo->SelectCurrentPrinter();
    // The per-page count and PageCount are computed from the settings. For example, 50 rows per
    // page gives (130 + 49) / 50 = 3 pages.
    dialog->CalcRecordsPerPage();
    dialog->UpdateDataCount();
    const int perPage = dialog->RecordsPerPage;
    EXPECT_EQ(dialog->ui.lblLineCount->text(), QStringLiteral("%1 件").arg(perPage));
    ASSERT_EQ(dialog->PageCount, (130 + perPage - 1) / perPage);
    // Needs at least three pages, so a page with both a page before it and a page after it is
    // checked too.
    ASSERT_GE(dialog->PageCount, 3);
    dialog->CollectLayout();
    dialog->PrintList();

    const QList<QList<PdfWord>> pages = PdfWords(pdf, Dpi);
    ASSERT_EQ(pages.size(), dialog->PageCount);
    QStringList serials;
    QStringList numbers;
    for (const QList<PdfWord> &page : pages) {
        // The top of the highest "ページ" word or word containing '/' marks the date and page texts.
        // Starting at the physical height means a page without them keeps every word.
        double bottomTexts = dialog->PrinterInfo->PhysicalHeight;
        for (const PdfWord &word : page)
            if (word.text == QStringLiteral("ページ") || word.text.contains(u'/'))
                bottomTexts = std::min(bottomTexts, word.box.top());
        for (const PdfWord &word : page) {
            if (word.box.top() >= bottomTexts)
                continue;
            // Phone numbers start with "03" and names with 客. Any other word that Numbers accepts
            // is counted as a serial.
            if (word.text.startsWith(QStringLiteral("03")))
                numbers << word.text;
            else if (!Numbers({word.text}).isEmpty())
                serials << word.text;
        }
    }
    // Serials 1 to 130 in order across all pages: no row repeats, none is dropped at a page break,
    // and none lies below the bottom texts.
    EXPECT_EQ(serials, Sequence(1, 130));
    EXPECT_EQ(numbers.size(), 130);
    // Still 130 after removing duplicates, so each customer's phone number appears exactly once.
    numbers.removeDuplicates();
    EXPECT_EQ(numbers.size(), 130);
}

TEST_F(ListPrintJob, TheListSelectionPrintsOnlyItsSelectedRows)
{
    addCustomers(5);
    // Rows 1 and 3 are RecNos 2 and 4, so the page holds 客2 and 客4 under serials 1 and 2.
    customers.selected = {1, 3};
    open(10, 2)->Layout.DataSelect = 0;
    dialog->PrintList();
    const QList<QStringList> texts = pages();
    ASSERT_EQ(texts.size(), 1);
    EXPECT_EQ(Starting(texts[0], QStringLiteral("客")), (QStringList{"客2", "客4"}));
    EXPECT_EQ(Numbers(texts[0]), (QStringList{"1", "2"}));
}

TEST_F(ListPrintJob, TheRangePrintsItsRowsAndAPdfFileGetsEveryCopyAsPages)
{
    addCustomers(6);
    // Rows 2 to 4 are three customers. At two per page that is two pages per copy, and two copies
    // make four pages.
    open(2, 3);
    dialog->Layout.DataSelect = 1;
    dialog->RangeBegin = 2;
    dialog->RangeEnd = 4;
    dialog->Layout.Copies = 2;
    dialog->PrintList();
    const QList<QStringList> texts = pages();
    ASSERT_EQ(texts.size(), 4);
    // Each copy is a complete set in order: page 2·copy holds 客2 and 客3, and the next page holds
    // 客4 with serial 3.
    for (int copy = 0; copy < 2; ++copy) {
        EXPECT_EQ(Starting(texts[2 * copy], QStringLiteral("客")), (QStringList{"客2", "客3"})) << copy;
        EXPECT_EQ(Starting(texts[2 * copy + 1], QStringLiteral("客")), QStringList{"客4"}) << copy;
        EXPECT_EQ(Numbers(texts[2 * copy + 1]), QStringList{"3"}) << copy;
    }
}

TEST_F(ListPrintJob, ADatabaseErrorEndsTheJobWithoutAFileAndWithTheWindowsEnabled)
{
    addCustomers(20);
    // An earlier file at the output path must survive a failed job unchanged.
    ASSERT_TRUE(WriteFileBytes(pdf, "the last list"));
    open(10, 20);
    QList<bool> enabledDuringJob;
    // Reading row 5 happens during the job. This records whether the dialog and the picker's
    // window were disabled at that point, then ends the job's transaction.
    customers.onRecNoAt = [&](int row) {
        if (row != 5)
            return;
        enabledDuringJob = {dialog->isEnabled(), customers.Window()->isEnabled()};
        // The job's transaction ends under it: every later read fails, and so does the job's rollback.
        dm->Database->rollback();
    };
    // The failure reaches the caller as an exception, yet both windows must be enabled again and
    // no new PDF file left behind.
    EXPECT_ANY_THROW(dialog->PrintList());
    EXPECT_EQ(enabledDuringJob, (QList<bool>{false, false}));
    EXPECT_TRUE(dialog->isEnabled());
    EXPECT_TRUE(customers.Window()->isEnabled());
    EXPECT_EQ(ReadFileBytes(pdf), QByteArray("the last list"));
    EXPECT_EQ(QDir(QFileInfo(pdf).path()).entryList({QStringLiteral("*.pdf")}, QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("list.pdf")});
    EXPECT_EQ(PrintSystem::CurrentPrinterName(), QStringLiteral("PDF"));
}

} // namespace
