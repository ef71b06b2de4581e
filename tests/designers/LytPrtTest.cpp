// The print wizard driven through its controls, on PDF-file printers and a fake customer list.
#include "designers/dialogs/LytPrt.h"

#include "common/app/Settings.h"
#include "common/controls/NumEdit.h"
#include "common/controls/UpDownEdit.h"
#include "platform/Cp932.h"
#include "platform/MessageBox.h"
#include "platform/PrintSystem.h"
#include "platform/PrinterSetupDialog.h"
#include "support/FakeRecordList.h"
#include "support/FileBytes.h"
#include "support/Waits.h"
#include "support/WindowTest.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>

#include <memory>
#include <optional>

namespace {

class LayoutPrintTest : public WindowTest
{
protected:
    // Printers and customers are set before any test calls open, so every wizard finds Office as
    // its current printer and five records to choose from.
    LayoutPrintTest()
    {
        // No database is opened; records come from the fake customer list.
        withDatabase = false;
        // The one printer writes a PDF file under the fixture's folders root, so prints land in
        // files rather than on a real queue.
        PrintSystem::UsePdfPrinters({{QStringLiteral("Office"), folders.rootPath() + QStringLiteral("/Office.pdf")}});
        // Five records, so the data page's range runs from 1 to 5 and the all choice yields five
        // record numbers.
        customers.recNos = {101, 102, 103, 104, 105};
    }
    // The wizard is destroyed first, while the printers it was shown with still exist. The setup
    // responder is cleared because a test's lambda may capture its locals by reference (as the
    // paper test does), and it must not outlive that test.
    ~LayoutPrintTest() override
    {
        wizard.reset();
        SetPrinterSetupResponder(nullptr);
        PrintSystem::UseSystemPrinters();
    }

    // The designer's calls before showing, then the showing.
    TLayoutPrintDialog *open(int kind, int cells = 1, bool needsData = true, bool returning = false,
                             DesignRectangle rect = {20, 20, 300, 500})
    {
        // Each call replaces the previous wizard, destroying it, so one test can show the dialog
        // several times with different settings.
        wizard = std::make_unique<TLayoutPrintDialog>(nullptr, &customers);
        wizard->SetNeedsData(needsData);
        wizard->SetPaperKind(kind);
        wizard->SetLabelCells(cells);
        wizard->SetBoundingRect(rect);
        wizard->SetReturnFromPreview(returning);
        // Only tests that fill designPaper hand the wizard a design paper; the others leave the
        // printer's own paper in place.
        if (designPaper)
            wizard->SetDesignPaper(*designPaper);
        // Showing comes last, after every setter, so the page, panels and ranges the tests check
        // reflect all of them.
        wizard->show();
        return wizard.get();
    }
    // Gives tests direct access to the wizard's widgets, by name, without going through its public
    // methods.
    TLayoutPrintDialogUi &ui() { return wizard->ui; }

    // Sends a FocusOut as a Tab would, so an edit runs its leave-time check; setText alone sends
    // no focus event.
    static void leave(QWidget *edit)
    {
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QCoreApplication::sendEvent(edit, &out);
    }
    // Sets the text and then leaves, so the corrected value, not the typed one, is what the test
    // reads back.
    static void type(QLineEdit *edit, const QString &text)
    {
        edit->setText(text);
        leave(edit);
    }
    // gtest's ASSERT inside a void helper returns only from this helper; the calling test carries
    // on after a failed write.
    void settings(const QByteArray &bytes) { ASSERT_TRUE(WriteFileBytes(SettingsFileName(), bytes)); }
    // The settings file is read as CP932 bytes and turned into Unicode, so it can be compared with
    // a QString literal.
    QString settingsText() { return Cp932::ToUnicode(ReadFileBytes(SettingsFileName())); }

    FakeRecordList customers{RecordListKind::Customers};
    // Empty means open never calls SetDesignPaper.
    std::optional<TPrinterPaperRequest> designPaper;
    std::unique_ptr<TLayoutPrintDialog> wizard;
};

// A postcard design: the paper the designer sets on every printer it prints with.
constexpr TPrinterPaperRequest Postcard{1000, 1480, 1};

// Kind 1 alone shows the envelope group. Each case that has more than one cell shows the sheet
// group and both preview buttons.
TEST_F(LayoutPrintTest, KindSetsCaptionHelpAndGroups)
{
    struct Case
    {
        int kind;
        int cells;
        const char *caption;
        int help;
        bool envelope;
        const char *labelGroup; // empty: hidden
    } cases[] = {
        {0, 1, "宛名印刷", 180, false, ""},
        {1, 1, "宛名印刷", 180, true, ""},
        {0, 10, "宛名印刷", 180, false, "面付用紙"},
        {1, 4, "宛名印刷", 180, true, "面付用紙"},
        {2, 12, "ラベル印刷", 280, false, "ラベル用紙"},
        {3, 10, "名刺印刷", 280, false, "名刺用紙"},
    };
    for (const Case &c : cases) {
        open(c.kind, c.cells);
        const bool sheet = *c.labelGroup != 0;
        EXPECT_EQ(wizard->windowTitle(), QString::fromUtf8(c.caption)) << c.kind;
        EXPECT_EQ(wizard->HelpContext(), c.help) << c.kind;
        EXPECT_EQ(!ui().gbxEnvelope->isHidden(), c.envelope) << c.kind;
        EXPECT_EQ(!ui().gbxLabel->isHidden(), sheet) << c.kind;
        EXPECT_EQ(!ui().btnPreview1->isHidden(), sheet) << c.kind;
        EXPECT_EQ(!ui().btnPreview2->isHidden(), sheet) << c.kind;
        if (sheet) {
            EXPECT_EQ(ui().gbxLabel->title(), QString::fromUtf8(c.labelGroup)) << c.kind;
            // The label start's upper bound equals the cell count; typing 99 on a 10-cell sheet
            // later shows 10.
            EXPECT_EQ(ui().udLabelStart->high(), c.cells) << c.kind;
        }
    }
}

// Without data the wizard opens straight on the print page with Back hidden. With data it opens on
// the data page, with the view-data choice, a disabled range of 1 to 5, and a list holding the
// single value -1, counted as one.
TEST_F(LayoutPrintTest, WithoutDataTheWizardStartsOnThePrintPage)
{
    open(0, 1, false);
    EXPECT_EQ(ui().pgcWizard->currentWidget(), ui().tsPrint);
    // Checks that Back is hidden.
    EXPECT_FALSE(!ui().btnBack->isHidden());
    EXPECT_EQ(ui().pnlPrinter->text(), QStringLiteral("Office"));
    EXPECT_EQ(ui().pnlOrientation->text(), QStringLiteral("縦"));
    EXPECT_EQ(ui().lblCopy->text(), QStringLiteral("1 枚"));

    open(0, 1, true);
    EXPECT_EQ(ui().pgcWizard->currentWidget(), ui().tsData);
    EXPECT_TRUE(ui().rbViewData->isChecked());
    EXPECT_EQ(ui().edStartRange->text(), QStringLiteral("1"));
    EXPECT_EQ(ui().edEndRange->text(), QStringLiteral("5"));
    EXPECT_FALSE(ui().edStartRange->isEnabled());
    EXPECT_EQ(wizard->GetDataList(), TDataList({-1}));
    EXPECT_EQ(ui().lblDataNum->text(), QStringLiteral("1 件"));
}

// The selected positions 1 and 3 are zero-based and map to 102 and 104. The typed range 2 to 3 is
// one-based and maps to 102 and 103.
TEST_F(LayoutPrintTest, RangeButtonsBuildTheDataList)
{
    customers.selected = {1, 3};
    open(0);
    EXPECT_EQ(wizard->GetDataList(), TDataList({102}));
    ui().rbSelect->click();
    EXPECT_EQ(wizard->GetDataList(), TDataList({102, 104}));
    EXPECT_EQ(ui().lblDataNum->text(), QStringLiteral("2 件"));
    ui().rbAll->click();
    EXPECT_EQ(wizard->GetDataList(), TDataList({101, 102, 103, 104, 105}));
    ui().rbRange->click();
    EXPECT_TRUE(ui().edStartRange->isEnabled());
    // The end's up-down box is enabled together with the start edit once the range choice is made.
    EXPECT_TRUE(ui().udEndRange.box->isEnabled());
    type(ui().edStartRange, QStringLiteral("2"));
    type(ui().edEndRange, QStringLiteral("3"));
    EXPECT_EQ(wizard->GetDataList(), TDataList({102, 103}));
}

// A start above the end pushes the end up to it (3 becomes 5). An end of 0 is raised to 1 and
// pulls the start down to 1. Non-numbers, negatives and empty text bring back the last value.
TEST_F(LayoutPrintTest, TypedRangeEndsFollowEachOther)
{
    open(0);
    ui().rbRange->click();
    type(ui().edEndRange, QStringLiteral("3"));
    type(ui().edStartRange, QStringLiteral("5"));
    EXPECT_EQ(ui().edEndRange->text(), QStringLiteral("5"));
    type(ui().edEndRange, QStringLiteral("0"));
    EXPECT_EQ(ui().edStartRange->text(), QStringLiteral("1"));
    EXPECT_EQ(ui().edEndRange->text(), QStringLiteral("1"));
    for (const char *bad : {"x", "-3", ""}) {
        type(ui().edEndRange, QString::fromUtf8(bad));
        EXPECT_EQ(ui().edEndRange->text(), QStringLiteral("1")) << bad;
    }
    EXPECT_EQ(wizard->GetDataList(), TDataList({101}));
}

// Arrows keep start no greater than end by moving both together. PageUp jumps the end to the list
// count, 5, and up does nothing at that count.
TEST_F(LayoutPrintTest, RangeArrowsAndKeysMoveTheEnds)
{
    open(0);
    ui().rbRange->click();
    ui().udStartRange.up->click();
    EXPECT_EQ(ui().edStartRange->text(), QStringLiteral("2"));
    type(ui().edEndRange, QStringLiteral("2"));
    // Start and end are both 2 here, so the down click takes both to 1.
    ui().udEndRange.down->click(); // end down with start = end moves both
    EXPECT_EQ(ui().edStartRange->text(), QStringLiteral("1"));
    EXPECT_EQ(ui().edEndRange->text(), QStringLiteral("1"));
    ui().udStartRange.up->click(); // start up with end = start moves both
    EXPECT_EQ(ui().edEndRange->text(), QStringLiteral("2"));
    QTest::keyClick(ui().edEndRange, Qt::Key_PageUp);
    EXPECT_EQ(ui().edEndRange->text(), QStringLiteral("5"));
    ui().udEndRange.up->click(); // at the list count nothing happens
    EXPECT_EQ(ui().edEndRange->text(), QStringLiteral("5"));
    QTest::keyClick(ui().edStartRange, Qt::Key_Down);
    EXPECT_EQ(ui().edStartRange->text(), QStringLiteral("1"));
    EXPECT_EQ(wizard->GetDataList(), TDataList({101, 102, 103, 104, 105}));
}

// Each row types one value and expects the edit to show its corrected text. Invalid or
// out-of-range entries keep or replace the earlier value, and the flap shows one decimal place.
TEST_F(LayoutPrintTest, FlapAndCountEditsKeepValidValuesOnly)
{
    open(1, 10);
    // Moving the flap's up-down first means the first row's typed 12.3 replaces a value the arrows
    // set.
    ui().udFlap->setValue(77);
    struct Case
    {
        TNumEdit *edit;
        const char *typed;
        const char *shown;
    } cases[] = {
        {ui().edFlap, "12.3", "12.3"},    {ui().edFlap, "60", "50.0"},
        {ui().edFlap, "1.2.3", "50.0"},   {ui().edFlap, "12a", "50.0"},
        {ui().edFlap, "", "50.0"},        {ui().edFlap, ".", "50.0"},
        {ui().edFlap, "0.05", "0.1"},     {ui().edLabelCount, "40000", "100"},
        {ui().edLabelCount, "-1", "100"}, {ui().edCopy, "0", "1"},
        {ui().edCopy, "7", "7"},          {ui().edCopy, "-2", "7"},
        {ui().edLabelStart, "99", "10"},
    };
    for (const Case &c : cases) {
        type(c.edit, QString::fromUtf8(c.typed));
        EXPECT_EQ(c.edit->text(), QString::fromUtf8(c.shown)) << c.edit->objectName().toStdString() << " " << c.typed;
    }
    // The flap comes back in tenths of a millimetre: the shown 0.1 gives 1, just as a typed 3.5 is
    // saved as Flap=35.
    EXPECT_EQ(wizard->GetFlap(), 1);
    EXPECT_EQ(wizard->GetLabelCount(), 100);
    EXPECT_EQ(wizard->GetLabelStart(), 10);
    // The copies edit writes straight to the current printer's copy count.
    EXPECT_EQ(PrintSystem::CurrentPrinter().copyCount(), 7);
}

// Sheets = ceiling((records × labels per record + start − 1) / cells) × copies. For example,
// ceiling((10 × 3 + 3) / 10) × 2 = 8, and the up key to 3 copies gives 12.
TEST_F(LayoutPrintTest, PaperCountFollowsEveryCount)
{
    customers.recNos = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    open(2, 10);
    ui().rbAll->click();
    type(ui().edLabelCount, QStringLiteral("3"));
    type(ui().edLabelStart, QStringLiteral("4"));
    type(ui().edCopy, QStringLiteral("2"));
    EXPECT_EQ(ui().lblCopy->text(), QStringLiteral("8 枚"));
    QTest::keyClick(ui().edCopy, Qt::Key_Up);
    EXPECT_EQ(ui().lblCopy->text(), QStringLiteral("12 枚"));

    // One cell per sheet: 10 records × 3 copies = 30 sheets.
    open(0, 1);
    ui().rbAll->click();
    type(ui().edCopy, QStringLiteral("3"));
    EXPECT_EQ(ui().lblCopy->text(), QStringLiteral("30 枚"));

    // Without data the list holds one entry: ceiling((1 × 9 + 2) / 10) = 2 sheets.
    open(2, 10, false);
    type(ui().edLabelCount, QStringLiteral("9"));
    type(ui().edLabelStart, QStringLiteral("3"));
    EXPECT_EQ(ui().lblCopy->text(), QStringLiteral("2 枚"));
}

// Scrollbars count tenths of a millimetre from the centre value: 501 is 0.1 mm down, 420 is 8.0 mm
// up, and 0 is 50.0 mm left. A design 10 pixels (about 2.6 mm) from each edge is pushed off the
// paper by 50 mm.
TEST_F(LayoutPrintTest, OffsetsShowTheirDistanceAndTheWarningWhenPushedOut)
{
    // A4 on the PDF printer: 96-dpi paper of 794 x 1123; the design fills it to 10 pixels of each edge.
    open(1, 1, false, false, {10, 10, 784, 1113});
    EXPECT_FALSE(!ui().lblRangeInfo->isHidden());
    EXPECT_EQ(ui().lblVert->text(), QStringLiteral("上：0.0 mm"));
    ui().scbHorz->setValue(0);
    EXPECT_EQ(ui().lblHorz->text(), QStringLiteral("左：50.0 mm"));
    EXPECT_TRUE(!ui().lblRangeInfo->isHidden());
    // Back at NoPrintOffset the design fits again and the warning hides.
    ui().scbHorz->setValue(NoPrintOffset);
    EXPECT_FALSE(!ui().lblRangeInfo->isHidden());
    type(ui().edFlap, QStringLiteral("5"));
    EXPECT_TRUE(!ui().lblRangeInfo->isHidden()) << "the flap pushes an envelope down";
    int x = 0, y = 0;
    ui().scbVert->setValue(501);
    // GetOffset returns the same tenths, with downward taken as positive: 501 gives y = 1.
    wizard->GetOffset(x, y);
    EXPECT_EQ(QPoint(x, y), QPoint(0, 1));
    EXPECT_EQ(ui().lblVert->text(), QStringLiteral("下：0.1 mm"));

    open(2, 1, false, false, {10, 10, 784, 1113});
    type(ui().edFlap, QStringLiteral("5"));
    EXPECT_FALSE(!ui().lblRangeInfo->isHidden()) << "only envelopes have a flap";
}

// Next and the first preview button both refuse an empty list with an information box. The wizard
// stays on the data page, so exactly one box is shown per click.
TEST_F(LayoutPrintTest, EmptyDataListIsRefusedOnNextAndPreview)
{
    customers.recNos.clear();
    open(2, 10);
    ui().rbAll->click();
    for (const char *button : {"btnNext", "btnPreview1"}) {
        click(QString::fromLatin1(button));
        ASSERT_GE(boxes.count(), 1);
        EXPECT_EQ(boxes.last().text, QStringLiteral("印刷するデータがありません  "));
        EXPECT_EQ(boxes.last().caption, QStringLiteral("飲食店向けテブロ"));
        EXPECT_EQ(boxes.last().icon, unsigned(MB_ICONINFORMATION));
        EXPECT_TRUE(wizard->isVisible());
        EXPECT_EQ(ui().pgcWizard->currentWidget(), ui().tsData);
    }
    EXPECT_EQ(boxes.count(), 2);
}

// For each kind the question names that kind's layout. No keeps the dialog open with no result and
// writes no settings; Yes accepts without a preview request.
TEST_F(LayoutPrintTest, PrintAsksAndSavesOnlyOnYes)
{
    struct Case
    {
        int kind;
        const char *name;
    } cases[] = {{0, "宛名レイアウト"}, {2, "ラベルレイアウト"}, {3, "名刺レイアウト"}};
    for (const Case &c : cases) {
        open(c.kind);
        click(QStringLiteral("btnNext"));
        EXPECT_EQ(ui().pgcWizard->currentWidget(), ui().tsPrint);
        boxes.answer(IDNO);
        click(QStringLiteral("btnPrint"));
        EXPECT_EQ(boxes.last().text, QString::fromUtf8(c.name) + QStringLiteral("を印刷します  \r\nよろしいですか？"));
        EXPECT_EQ(boxes.last().icon, unsigned(MB_ICONQUESTION));
        EXPECT_TRUE(wizard->isVisible());
        EXPECT_EQ(wizard->result(), 0);
        EXPECT_FALSE(QFile::exists(SettingsFileName()));
        boxes.answer(IDYES);
        click(QStringLiteral("btnPrint"));
        EXPECT_EQ(wizard->result(), QDialog::Accepted);
        EXPECT_FALSE(wizard->GetPreviewRequest());
        EXPECT_EQ(wizard->GetDataList(), TDataList({-1}));
        // Removing the file lets the next kind's check that No saves nothing start from no file.
        ASSERT_TRUE(QFile::remove(SettingsFileName()));
    }
}

// Preview accepts the dialog with a preview request and saves every setting. OffsetX stays 500
// because the horizontal bar was never moved, and Range=2 is what the range choice saves.
TEST_F(LayoutPrintTest, PreviewSavesAndTheReturnRestoresRangeAndCopies)
{
    open(1, 4);
    ui().rbRange->click();
    type(ui().edStartRange, QStringLiteral("2"));
    type(ui().edEndRange, QStringLiteral("4"));
    click(QStringLiteral("btnNext"));
    ui().scbVert->setValue(420);
    type(ui().edFlap, QStringLiteral("3.5"));
    ui().ckbReverse->setChecked(true);
    type(ui().edLabelStart, QStringLiteral("3"));
    type(ui().edLabelCount, QStringLiteral("2"));
    type(ui().edCopy, QStringLiteral("3"));
    click(QStringLiteral("btnPreview2"));
    EXPECT_EQ(wizard->result(), QDialog::Accepted);
    EXPECT_TRUE(wizard->GetPreviewRequest());
    EXPECT_EQ(wizard->GetDataList(), TDataList({102, 103, 104}));
    EXPECT_EQ(settingsText(),
              QStringLiteral("[LAYOUT PRINT]\r\nPage=1\r\nOffsetX=500\r\nOffsetY=420\r\nFlap=35\r\nReverse=1\r\n"
                             "LabelStart=3\r\nLabelCount=2\r\nRange=2\r\nStartRange=2\r\nEndRange=4\r\nCopy=3\r\n"));

    // Back from the preview with a shorter list: the range is fitted, the copies set the printer's count.
    customers.recNos = {101, 102, 103};
    // Resetting the printer to 1 copy proves that the return, not leftover state, sets it to 3.
    PrintSystem::CurrentPrinter().setCopyCount(1);
    // Returning from preview restores the saved range and fits it to the shorter list: end 4
    // becomes 3 for three records.
    open(1, 4, true, true);
    EXPECT_EQ(ui().pgcWizard->currentWidget(), ui().tsPrint);
    EXPECT_TRUE(ui().rbRange->isChecked());
    EXPECT_EQ(ui().edStartRange->text(), QStringLiteral("2"));
    EXPECT_EQ(ui().edEndRange->text(), QStringLiteral("3"));
    EXPECT_EQ(wizard->GetDataList(), TDataList({102, 103}));
    EXPECT_EQ(ui().edCopy->text(), QStringLiteral("3"));
    EXPECT_EQ(PrintSystem::CurrentPrinter().copyCount(), 3) << "sheets too";
    EXPECT_EQ(ui().edFlap->text(), QStringLiteral("3.5"));
    EXPECT_TRUE(ui().ckbReverse->isChecked());
    EXPECT_EQ(ui().lblVert->text(), QStringLiteral("上：8.0 mm"));
    EXPECT_EQ(ui().lblCopy->text(), QStringLiteral("6 枚")) << "ceiling((2 x 2 + 3 - 1) / 4) x 3";

    // A new print action reads the offsets but not the range, the page or the copies.
    open(1, 4);
    EXPECT_EQ(ui().pgcWizard->currentWidget(), ui().tsData);
    EXPECT_TRUE(ui().rbViewData->isChecked());
    EXPECT_EQ(ui().edCopy->text(), QStringLiteral("1"));
    EXPECT_EQ(ui().edLabelCount->text(), QStringLiteral("2"));
}

// A setup that returns false changes nothing. One that returns true marks the printer as changed
// and shows its orientation and copies; the sheet count becomes one entry × 4 copies.
TEST_F(LayoutPrintTest, PrinterSetupMarksTheChangeAndTakesItsCopies)
{
    open(0, 1, false);
    SetPrinterSetupResponder([](QPoint) { return false; });
    click(QStringLiteral("bbtnPrinters"));
    EXPECT_FALSE(wizard->GetPrinterChanged());

    SetPrinterSetupResponder([](QPoint) {
        PrintSystem::CurrentPrinter().setPageOrientation(QPageLayout::Landscape);
        PrintSystem::CurrentPrinter().setCopyCount(4);
        return true;
    });
    click(QStringLiteral("bbtnPrinters"));
    EXPECT_TRUE(wizard->GetPrinterChanged());
    EXPECT_EQ(ui().pnlOrientation->text(), QStringLiteral("横"));
    EXPECT_EQ(ui().edCopy->text(), QStringLiteral("4"));
    EXPECT_EQ(ui().lblCopy->text(), QStringLiteral("4 枚"));
}

// With no printer at all, each panel stays empty instead of showing a name.
TEST_F(LayoutPrintTest, WithoutAnyPrinterThePanelsStayEmpty)
{
    PrintSystem::UsePdfPrinters({});
    open(0, 1, false);
    EXPECT_TRUE(ui().pnlPrinter->text().isEmpty());
    EXPECT_TRUE(ui().pnlPaperSize->text().isEmpty());
    EXPECT_TRUE(ui().pnlOrientation->text().isEmpty());
}

// The chosen printer removed (as a queue is) before the wizard shows it or while it shows it: never
// empty boxes nor a print to nowhere, but the message and the default printer on the design's paper;
// with no printer left, the system's message and no print.
TEST_F(LayoutPrintTest, AChosenPrinterThatIsGoneGivesWayToTheDefaultPrinter)
{
    // whileShown removes Office after showing, so the check happens on Print; otherwise Office is
    // removed before open. othersLeft keeps Front, the printer the wizard switches to.
    struct Case
    {
        bool whileShown;
        bool othersLeft;
    };
    const Case cases[] = {{false, true}, {true, true}, {false, false}, {true, false}};
    const QString front = folders.rootPath() + QStringLiteral("/Front.pdf");
    const QString office = folders.rootPath() + QStringLiteral("/Office.pdf");
    designPaper = Postcard;
    for (const Case &c : cases) {
        SCOPED_TRACE(::testing::Message() << (c.whileShown ? "while shown" : "before showing")
                                          << (c.othersLeft ? ", another left" : ", none left"));
        // Boxes pile up across cases, so each case counts only the ones it adds.
        const int seen = boxes.count();
        if (c.othersLeft)
            PrintSystem::UsePdfPrinters({{QStringLiteral("Front"), front}, {QStringLiteral("Office"), office}});
        else
            PrintSystem::UsePdfPrinters({{QStringLiteral("Office"), office}});
        // Office is at index 1 when Front is listed first, and at 0 otherwise.
        ASSERT_TRUE(PrintSystem::SelectPrinter(c.othersLeft ? 1 : 0));
        if (!c.whileShown)
            PrintSystem::RemovePdfPrinter(QStringLiteral("Office"));
        open(0, 1, false);
        if (c.whileShown) {
            // The printer still exists when the wizard shows, so showing raises no box.
            EXPECT_EQ(boxes.count(), seen);
            PrintSystem::RemovePdfPrinter(QStringLiteral("Office"));
            click(QStringLiteral("btnPrint"));
        }

        // Exactly one new box means the missing printer stopped the print before its question was
        // asked.
        ASSERT_EQ(boxes.count(), seen + 1) << "no print question";
        EXPECT_TRUE(wizard->isVisible());
        EXPECT_NE(wizard->result(), int(QDialog::Accepted));
        if (!c.othersLeft) {
            EXPECT_EQ(boxes.last().text, QStringLiteral("プリンターがインストールされていません  "));
            EXPECT_TRUE(ui().pnlPrinter->text().isEmpty());
            continue;
        }
        EXPECT_EQ(
            boxes.last().text,
            QStringLiteral("プリンター「Office」が見つかりません  \r\n通常使うプリンター「Front」に切り替えました  "));
        EXPECT_EQ(boxes.last().icon, unsigned(MB_ICONWARNING));
        EXPECT_EQ(ui().pnlPrinter->text(), QStringLiteral("Front"));
        EXPECT_EQ(ui().pnlPaperSize->text(), QStringLiteral("Postcard"));
        EXPECT_EQ(ui().pnlOrientation->text(), QStringLiteral("縦"));
        EXPECT_TRUE(wizard->GetPrinterChanged());

        // This Yes answers the print question, which now comes because Front is there.
        boxes.answer(IDYES);
        click(QStringLiteral("btnPrint"));
        EXPECT_EQ(wizard->result(), int(QDialog::Accepted)) << "the printer that is there prints";
    }
}

// The setup's OK leaves the printer on whatever paper the setup gave it (the queue's default, here
// A4), on a listed printer and on the PDF file alike: the boxes still name the design's paper, which
// is what prints.
TEST_F(LayoutPrintTest, AfterTheSetupTheBoxesNameThePaperThatPrints)
{
    // A file path distinct from Office's output, used when the setup picks the PDF file.
    const QString chosen = folders.rootPath() + QStringLiteral("/chosen.pdf");
    designPaper = Postcard;
    for (const bool pdfFile : {false, true}) {
        SCOPED_TRACE(pdfFile ? "PDF file" : "listed printer");
        PrintSystem::UsePdfPrinters({{QStringLiteral("Office"), folders.rootPath() + QStringLiteral("/Office.pdf")}});
        open(0, 1, false);
        // Before any setup the panel shows the printer's A4, not the Postcard design paper.
        ASSERT_EQ(ui().pnlPaperSize->text(), QStringLiteral("A4")) << "the wizard shows the printer as it stands";
        SetPrinterSetupResponder([&](QPoint) {
            QPrinter &printer = PrintSystem::CurrentPrinter();
            if (pdfFile) {
                printer.setOutputFormat(QPrinter::PdfFormat);
                printer.setOutputFileName(chosen);
            }
            // The setup leaves A4 on the printer, yet the panel then names Postcard.
            printer.setPageSize(QPageSize(QPageSize::A4));
            return true;
        });
        click(QStringLiteral("bbtnPrinters"));
        // When the PDF file is picked, the printer panel shows PdfFilePrinterName rather than a
        // queue name.
        EXPECT_EQ(ui().pnlPrinter->text(), pdfFile ? PrintSystem::PdfFilePrinterName : QStringLiteral("Office"));
        EXPECT_EQ(ui().pnlPaperSize->text(), QStringLiteral("Postcard"));
        EXPECT_EQ(ui().pnlOrientation->text(), QStringLiteral("縦"));
    }
}

// Return moves focus forward but skips Preview and Setup. It also moves from the vertical bar to
// the horizontal bar to the copies edit, with the cursor at the end of its text.
TEST_F(LayoutPrintTest, EnterSkipsThePreviewAndSetupButtons)
{
    open(1, 4);
    // The window is activated as the desktop would do it, and focus is waited for rather than
    // assumed, since focus changes need an active window.
    ActivateLikeTheDesktop(*wizard);
    ui().rbAll->setChecked(true);
    ui().rbAll->setFocus();
    ASSERT_TRUE(WaitUntil([this] { return ui().rbAll->hasFocus(); }));
    QTest::keyClick(ui().rbAll, Qt::Key_Return);
    EXPECT_TRUE(ui().btnNext->hasFocus()) << "past プレビュー";

    click(QStringLiteral("btnNext"));
    ui().edLabelCount->setFocus();
    ASSERT_TRUE(WaitUntil([this] { return ui().edLabelCount->hasFocus(); }));
    QTest::keyClick(ui().edLabelCount, Qt::Key_Return);
    EXPECT_TRUE(ui().ckbLimitedPrinter->hasFocus()) << "past 設定";
    QTest::keyClick(ui().ckbLimitedPrinter, Qt::Key_Return);
    EXPECT_TRUE(ui().btnPrint->hasFocus());

    ui().scbVert->setFocus();
    ASSERT_TRUE(WaitUntil([this] { return ui().scbVert->hasFocus(); }));
    QTest::keyClick(ui().scbVert, Qt::Key_Return);
    EXPECT_TRUE(ui().scbHorz->hasFocus());
    QTest::keyClick(ui().scbHorz, Qt::Key_Return);
    EXPECT_TRUE(ui().edCopy->hasFocus());
    EXPECT_EQ(ui().edCopy->cursorPosition(), ui().edCopy->text().size());
}

} // namespace
