// The list-print dialog's 設定保存 and 印刷: both take the settings from the controls; printing goes
// to the fixture's PDF-file printer, then saves, reports and closes, unless the job failed.
#include "listprint/ListPrtFixture.h"

#include "common/controls/PaintPanel.h"
#include "common/controls/UpDownEdit.h"
#include "common/database/DBInfo.h"
#include "common/database/FbTransaction.h"
#include "listprint/model/RuleStyle.h"
#include "platform/IniFile.h"
#include "support/PdfPages.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>

namespace {

using namespace ListPrintTesting;

// Runs with a database so that 印刷 has customer rows to print, and reads the layout back from the
// settings file to check what each button stored.
class ListPrintButtons : public ListPrintTest
{
protected:
    // The base constructor has already set withDatabase to false; this body runs after it and
    // turns the database on, which addCustomers needs for dm.
    ListPrintButtons() { withDatabase = true; }

    // Customers 1 to count named "客<n>", one row each in the list.
    void addCustomers(int count)
    {
        // Every insert shares one transaction, which is committed only after the last row.
        FbTransaction transaction(*dm->Database);
        for (int n = 1; n <= count; ++n) {
            // For n = 3 this inserts RecNo 3, Tel1 '03000003' and NameKanji '客3'.
            dm->SQLWork->setSql(QStringLiteral("INSERT INTO CsmMeibo (RecNo, Tel1, NameKanji) VALUES (%1, '0300000%1', "
                                               "'客%1')")
                                    .arg(n));
            dm->SQLWork->execute();
            // The fake picker lists the same record numbers, so the dialog's rows match the
            // inserted customers.
            customers.recNos.append(n);
        }
        transaction.commit();
    }
    // Reads the settings file fresh on each call, so the result is what is on disk, not the
    // dialog's in-memory layout.
    TLayoutInfo savedLayout() { return LoadListPrintSettings(IniFile(SettingsFileName())).Layout; }
    // The file that the base fixture's "Office" PDF printer writes to.
    QString pdf() const { return folders.rootPath() + QStringLiteral("/Office.pdf"); }

    // ＜通番＞ and 名前 over all rows, without date and page number.
    const QByteArray allRows = "[LIST PRINT]\r\nDataSelect=2\r\nViewDate=0\r\nViewPage=0\r\n"
                               "[LIST PRINT CSMMEIBO]\r\nItemNo=1,18\r\nItemSize=4,14\r\n";
};

// The settings start with a header colour and two data colours, so clearing and deleting a colour
// have something to remove.
TEST_F(ListPrintButtons, SaveTakesWhatTheControlsShow)
{
    settings("[LIST PRINT]\r\nHeaderColor=255\r\nHeaderColorExists=1\r\nColorCount=2\r\nColor1=255\r\n"
             "Color2=65280\r\nDataSelect=0\r\nCopies=1\r\n"
             "[LIST PRINT CSMMEIBO]\r\nItemNo=18\r\nItemSize=14\r\n");
    open();
    ui().chkIgnoreTdfkn->click();
    // The surrounding spaces are typed on purpose; the saved title has them trimmed.
    ui().edtTitle->setText(QStringLiteral("  お得意様一覧 "));
    ui().cbxTitlePosX->setCurrentIndex(2);
    // Index 5 is saved as FontSize 12: the size the combo shows, not its index.
    ui().cbxFontSize->setCurrentIndex(5);
    ui().chkBold->click();
    // Index 2 is saved as RowCount 3.
    ui().cbxRows->setCurrentIndex(2);
    ui().udOffsetX->setValue(123);
    ui().udOffsetY->setValue(45);
    // Line type 3 together with the outer-rule button gives type 3 on the four switches that are
    // on and type 0 on the two that are off.
    ui().dgLineType->setCurrentRow(3);
    ui().sbtnOuter->click();
    ui().udInterval->setValue(4);
    // Clears HeaderColorExists. Deleting row 0 (Color1=255) then leaves only Color2=65280, which
    // reads back as QColor(0, 255, 0).
    ui().bbtnClearHeaderColor->click();
    ui().lbxColor->setCurrentRow(0);
    ui().bbtnDeleteDataColor->click();
    // rbAll is stored as DataSelect 2.
    ui().rbAll->click();
    ui().udCopies->setValue(3);
    ui().btnSave->click();

    const TLayoutInfo saved = savedLayout();
    EXPECT_TRUE(saved.IgnoreTdfkn);
    EXPECT_EQ(saved.Title, QStringLiteral("お得意様一覧"));
    EXPECT_EQ(saved.TitlePosX, 2);
    EXPECT_EQ(saved.FontSize, 12);
    EXPECT_EQ(saved.FontStyle, int(FONT_BOLD));
    EXPECT_EQ(saved.RowCount, 3);
    EXPECT_EQ(saved.OffsetX, 123);
    EXPECT_EQ(saved.OffsetY, 45);
    EXPECT_EQ(saved.Line, (RuleSwitches{true, false, true, true, false, true}));
    EXPECT_EQ(saved.LineType, (RuleTypes{3, 0, 3, 3, 0, 3}));
    EXPECT_EQ(saved.HorzInterval, 4);
    EXPECT_FALSE(saved.HeaderColorExists);
    EXPECT_EQ(saved.Colors, QList<QColor>{QColor(0, 255, 0)});
    EXPECT_EQ(saved.DataSelect, 2);
    EXPECT_EQ(saved.Copies, 3);
    EXPECT_EQ(dialog->Layout, saved) << "the dialog's layout is what was saved";
    // Saving shows no message box at all.
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(ListPrintButtons, PrintTakesTheControlsPrintsSavesReportsAndCloses)
{
    // Three customers fit on one page, so each copy is one page of the PDF.
    addCustomers(3);
    // The date and page number are off, so the only text above the table header is the title.
    settings(allRows);
    open();
    ui().edtTitle->setText(QStringLiteral("お得意様一覧"));
    ui().udCopies->setValue(2);
    // A click on a disabled button does nothing, so the rest of the test would fail without saying
    // why.
    ASSERT_TRUE(ui().btnPrint->isEnabled());
    ui().btnPrint->click();

    // Exactly two boxes, the confirmation first and the completion report last, with no error box
    // between them.
    ASSERT_EQ(boxes.count(), 2);
    EXPECT_EQ(boxes.shown()[0].text, QStringLiteral("お客様名簿の一覧表を印刷します  \r\nよろしいですか？  "));
    EXPECT_EQ(boxes.last().text, QStringLiteral("一覧表の印刷が完了しました  "));
    EXPECT_EQ(boxes.last().icon, unsigned(MB_ICONINFORMATION));
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), int(QDialog::Accepted));

    // A PDF file takes every copy as pages of its own.
    const QList<QList<PdfWord>> pages = PdfWords(pdf(), 300);
    // Two copies of a one-page list make two pages.
    ASSERT_EQ(pages.size(), 2);
    for (const QList<PdfWord> &page : pages) {
        const QStringList words = WordTexts(page);
        // The title, which may come back in pieces, stands above the table.
        const PdfWord *header = FindWord(page, QStringLiteral("No."));
        ASSERT_TRUE(header) << words.join(u' ').toStdString();
        QString title;
        for (const PdfWord &word : page)
            if (word.box.bottom() < header->box.top())
                title += word.text;
        EXPECT_EQ(title, QStringLiteral("お得意様一覧")) << words.join(u' ').toStdString();
        EXPECT_EQ(Starting(words, QStringLiteral("客")), (QStringList{"客1", "客2", "客3"}));
    }
    // The layout from the controls is saved only after the job has succeeded.
    EXPECT_EQ(savedLayout().Title, QStringLiteral("お得意様一覧"));
    EXPECT_EQ(savedLayout().Copies, 2);
    // A completed print leaves LstPrint.pi in the settings folder; the failure test expects it to
    // be absent.
    EXPECT_TRUE(QFile::exists(SettingsFolder + QStringLiteral("LstPrint.pi")));
}

TEST_F(ListPrintButtons, AFailedJobIsReportedAndNeitherSavesNorCompletes)
{
    addCustomers(2);
    settings(allRows);
    // A destination whose folder does not exist: the job cannot even begin its file.
    PrintSystem::UsePdfPrinters({{QStringLiteral("Office"), folders.rootPath() + QStringLiteral("/gone/Office.pdf")}});
    open();
    ui().edtTitle->setText(QStringLiteral("お得意様一覧"));
    // The bytes are captured before the click, so the check below proves the file is unchanged
    // byte for byte.
    const QByteArray before = ReadFileBytes(SettingsFileName());
    ui().btnPrint->click();

    // The number of boxes is not fixed here, only that the error comes last.
    ASSERT_GE(boxes.count(), 2);
    // The error names the file the job could not create.
    EXPECT_TRUE(boxes.last().text.contains(QStringLiteral("Office.pdf"))) << boxes.last().text.toStdString();
    EXPECT_EQ(boxes.last().icon, unsigned(MB_ICONERROR));
    for (const auto &shown : boxes.shown())
        EXPECT_NE(shown.text, QStringLiteral("一覧表の印刷が完了しました  "));
    // The dialog does not close after a failed job.
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(ReadFileBytes(SettingsFileName()), before);
    EXPECT_FALSE(QFile::exists(SettingsFolder + QStringLiteral("LstPrint.pi")));
    // The dialog must still accept input after the failure.
    EXPECT_TRUE(dialog->isEnabled());
}

// The printer shown when the dialog opened is removed (as a queue is) before 印刷: the job is
// reported as not printed, nothing is written, and the dialog neither completes nor closes.
TEST_F(ListPrintButtons, APrinterRemovedAfterTheDialogTookItIsReportedAndNothingIsPrinted)
{
    addCustomers(2);
    settings(allRows);
    open();
    // Confirms that the dialog took "Office" before the printer is removed behind its back.
    ASSERT_EQ(ui().pnlPrinterName->text(), QStringLiteral("Office"));
    // The printer is removed after open(), so the dialog still holds its name when 印刷 is clicked.
    PrintSystem::RemovePdfPrinter(QStringLiteral("Office"));
    ui().btnPrint->click();

    ASSERT_GE(boxes.count(), 2);
    EXPECT_EQ(boxes.last().text, QStringLiteral("プリンター「Office」が見つかりません。\n印刷されませんでした。"));
    EXPECT_EQ(boxes.last().icon, unsigned(MB_ICONERROR));
    for (const auto &shown : boxes.shown())
        EXPECT_NE(shown.text, QStringLiteral("一覧表の印刷が完了しました  "));
    EXPECT_TRUE(dialog->isVisible());
    // No PDF is written where the removed printer would have put it.
    EXPECT_FALSE(QFile::exists(pdf()));
}

} // namespace
