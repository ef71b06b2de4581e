// The designers' print action and sheet preview driven through the window: the checks before the
// wizard, a print job into the PDF-file printer, the preview's pages and its closing, and the
// printer setup of the menu.
#include "common/controls/NumEdit.h"
#include "common/database/DBInfo.h"
#include "common/database/FbTransaction.h"
#include "designers/dialogs/LytFmt.h"
#include "designers/dialogs/LytPrt.h"
#include "designers/model/PaperGeometry.h"
#include "drawing/model/NameRect.h"
#include "drawing/model/PrinterMetrics.h"
#include "platform/PrinterSetupDialog.h"
#include "registry/MeiboLst.h"
#include "support/FakeRecordList.h"
#include "support/PdfPages.h"
#include "tests/designers/DesignerWindowFixture.h"
#include "tools/shipped/PostalBoxes.h"
#include "tools/shipped/ShippedBackgrounds.h"

#include <QFocusEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPrinter>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <cstdlib>

namespace {

// A page rasterised at 254 dpi (a pixel per 0.1 mm) has a postcard's size, give or take the PDF's
// whole points.
bool IsPostcardPage(QSize page)
{
    return std::abs(page.width() - 1000) <= 3 && std::abs(page.height() - 1480) <= 3;
}

class DesignerPrintTest : public DesignerWindowTest
{
protected:
    void TearDown() override
    {
        SetPrinterSetupResponder(nullptr);
        DesignerWindowTest::TearDown();
    }

    void exec(const QString &sql)
    {
        FbTransaction transaction(*dm->Database);
        dm->SQLWork->setSql(sql);
        dm->SQLWork->execute();
        transaction.commit();
    }
    // Customers 1 to count with postal code 100000n and the name "客n", shown by the customer list.
    void addCustomers(int count)
    {
        for (int n = 1; n <= count; ++n)
            exec(QStringLiteral("INSERT INTO CsmMeibo (RecNo, Tel1, Pos, Tdfkn, Adrs1, NameKanji) VALUES (%1, '03%2', "
                                "'%3', '東京都', '千代田区%1', '客%1')")
                     .arg(n)
                     .arg(n, 8, 10, QChar(u'0'))
                     .arg(1000000 + n));
        if (MeiboList)
            MeiboList->RefreshList(false, true, false, false);
    }

    // Runs the print action with the wizard answered by act (which closes it); true when it opened.
    bool printWith(TDesignerWindow &form, std::function<void(TLayoutPrintDialog &)> act)
    {
        bool opened = false;
        QTimer watch;
        watch.setInterval(20);
        QObject::connect(&watch, &QTimer::timeout, [&] {
            auto *wizard = qobject_cast<TLayoutPrintDialog *>(QApplication::activeModalWidget());
            if (!wizard || !wizard->isVisible() || opened)
                return;
            opened = true;
            act(*wizard);
        });
        watch.start();
        form.actPrintExecute();
        watch.stop();
        return opened;
    }
    static void cancel(TLayoutPrintDialog &wizard) { wizard.reject(); }
};

TEST_F(DesignerPrintTest, NothingToPrintOrNoPrinterStopsBeforeTheWizard)
{
    const QString noData = QStringLiteral("印刷するデータがありません  ");
    const QString noPrinter = QStringLiteral("プリンターがインストールされていません  ");
    struct Case
    {
        const char *name;
        bool label;
        int customers;
        bool emptyDesign;
        bool printers;
        QString message;
    } cases[] = {
        {"an empty customer list", false, 0, false, true, noData},
        {"a design without objects", false, 2, true, true, noData},
        {"no printer installed", false, 2, false, false, noPrinter},
        {"business cards without a chosen sender", true, 0, false, true, noData},
    };
    for (const Case &c : cases) {
        if (c.customers > 0)
            exec(QStringLiteral("DELETE FROM CsmMeibo"));
        addCustomers(c.customers);
        if (c.label) {
            answerStartMenu(0, [this] { answerNewPaper(true); });
            showLabel(true);
        } else {
            openNewPostcard();
        }
        if (c.emptyDesign)
            designer->Document.ZOrder.clear();
        if (!c.printers)
            PrintSystem::UsePdfPrinters({});
        const int before = boxes.count();
        EXPECT_FALSE(printWith(*designer, cancel)) << c.name;
        ASSERT_EQ(boxes.count(), before + 1) << c.name;
        EXPECT_EQ(boxes.last().text, c.message) << c.name;
        EXPECT_EQ(boxes.last().icon, unsigned(MB_ICONINFORMATION)) << c.name;
        closeDesigner();
        PrintSystem::UsePdfPrinters({{QStringLiteral("Office"), folders.rootPath() + QStringLiteral("/Office.pdf")}});
    }
}

// Whether there is anything to print is asked of the customer list the layout steps through and
// merges from, which the wizard then offers.
TEST_F(DesignerPrintTest, TheCustomerListTheLayoutFollowsDecidesWhetherThereIsDataToPrint)
{
    TLayoutForm &form = openNewPostcard();
    FakeRecordList list(RecordListKind::Customers);
    list.recNos = {1, 2};
    list.selected = {0};
    const int before = boxes.count();
    EXPECT_TRUE(printWith(form, cancel));
    EXPECT_EQ(boxes.count(), before);

    list.recNos.clear();
    list.selected.clear();
    EXPECT_FALSE(printWith(form, cancel));
    ASSERT_EQ(boxes.count(), before + 1);
    EXPECT_EQ(boxes.last().text, QStringLiteral("印刷するデータがありません  "));
}

TEST_F(DesignerPrintTest, PrinterSetupWithoutPrintersGivesTheWholePaper)
{
    TLayoutForm &form = openNewPostcard();
    PrintSystem::UsePdfPrinters({});
    bool asked = false;
    SetPrinterSetupResponder([&](QPoint) { return asked = true; });
    form.Document.PrintableRect = {10, 10, 20, 20};
    form.actPrintSetExecute();
    EXPECT_FALSE(asked);
    EXPECT_EQ(form.Document.PrintableRect,
              (DesignRectangle{0, 0, form.Document.PaperPixelWidth, form.Document.PaperPixelHeight}));
}

TEST_F(DesignerPrintTest, APostcardPrintsEachCustomerOnItsPageAndTheSetTwice)
{
    addCustomers(3);
    TLayoutForm &form = openNewPostcard();
    const QString pdf = folders.rootPath() + QStringLiteral("/Office.pdf");
    EXPECT_TRUE(printWith(form, [this](TLayoutPrintDialog &wizard) {
        wizard.ui.rbAll->click();
        wizard.ui.btnNext->click();
        wizard.ui.edCopy->setText(QStringLiteral("2"));
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QCoreApplication::sendEvent(wizard.ui.edCopy, &out);
        boxes.answer(IDYES);
        wizard.ui.btnPrint->click();
    }));
    const QList<QList<PdfWord>> pages = PdfWords(pdf, 300);
    ASSERT_EQ(pages.size(), 6) << "three customers, two sets";
    for (int page = 0; page < 6; ++page) {
        const QString text = WordTexts(pages[page]).join(QString());
        EXPECT_TRUE(text.contains(QStringLiteral("千代田区%1").arg(page % 3 + 1))) << page << " " << text.toStdString();
    }
    EXPECT_TRUE(form.isEnabled());
}

// The postcard carries its boxes already: the background that shows them on the surface never reaches
// the printed page, which has no pixel of their red.
TEST_F(DesignerPrintTest, APrintedPostcardLeavesOutTheBackgroundOfItsBoxes)
{
    constexpr int Dpi = 200;
    // Near the boxes' red, for a background scaled into the page.
    const auto boxRedPixels = [](const QImage &image) {
        const QColor red = PostalBoxRed;
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor pixel = image.pixelColor(x, y);
                count += std::abs(pixel.red() - red.red()) < 40 && std::abs(pixel.green() - red.green()) < 40 &&
                         std::abs(pixel.blue() - red.blue()) < 40;
            }
        return count;
    };
    addCustomers(1);
    TLayoutForm &form = openNewPostcard();
    ASSERT_GT(boxRedPixels(form.Document.BackgroundBitmap), 0) << "the postcard shows its boxes";
    const QString pdf = folders.rootPath() + QStringLiteral("/Office.pdf");
    EXPECT_TRUE(printWith(form, [this](TLayoutPrintDialog &wizard) {
        wizard.ui.rbAll->click();
        wizard.ui.btnNext->click();
        boxes.answer(IDYES);
        wizard.ui.btnPrint->click();
    }));
    const QImage page = PdfPageImage(pdf, 1, Dpi);
    ASSERT_FALSE(page.isNull());
    EXPECT_TRUE(WordTexts(PdfWords(pdf, Dpi).value(0)).join(QString()).contains(QStringLiteral("千代田区1")));
    EXPECT_EQ(boxRedPixels(page), 0);
}

// A printer installed while the designer is open (none when it opened): the wizard shows the
// postcard's paper on it, and the postcard prints on a page of its size with every word where it
// stands when the printer was there from the start.
TEST_F(DesignerPrintTest, APrinterInstalledAfterTheDesignerOpenedPrintsThePostcardAtItsSize)
{
    constexpr int Dpi = 254; // a pixel per 0.1 mm
    addCustomers(1);
    const QString pdf = folders.rootPath() + QStringLiteral("/Office.pdf");
    struct Printed
    {
        QString paper;
        QSize page;
        QList<PdfWord> words;
    };
    const auto print = [&](bool late) {
        if (late) {
            // As a start without a printer: the objects know the screen's resolution only.
            PrintSystem::UsePdfPrinters({});
            SetCurrentPrinter(PrinterMetrics{});
        }
        TLayoutForm &form = openNewPostcard();
        if (late)
            PrintSystem::UsePdfPrinters({{QStringLiteral("Office"), pdf}});
        QFile::remove(pdf);
        Printed printed;
        EXPECT_TRUE(printWith(form, [&](TLayoutPrintDialog &wizard) {
            wizard.ui.rbAll->click();
            wizard.ui.btnNext->click();
            printed.paper = wizard.ui.pnlPaperSize->text();
            boxes.answer(IDYES);
            wizard.ui.btnPrint->click();
        }));
        closeDesigner();
        printed.page = PdfPageImage(pdf, 1, Dpi).size();
        printed.words = PdfWords(pdf, Dpi).value(0);
        return printed;
    };
    const Printed late = print(true);
    const Printed early = print(false);
    ASSERT_TRUE(IsPostcardPage(early.page)) << early.page.width() << " x " << early.page.height();
    ASSERT_FALSE(early.words.isEmpty());
    EXPECT_EQ(late.paper, early.paper);
    EXPECT_EQ(late.page, early.page) << late.page.width() << " x " << late.page.height();
    ASSERT_EQ(WordTexts(late.words), WordTexts(early.words));
    for (qsizetype i = 0; i < early.words.size(); ++i) {
        EXPECT_NEAR(late.words[i].box.left(), early.words[i].box.left(), 2) << early.words[i].text.toStdString();
        EXPECT_NEAR(late.words[i].box.bottom(), early.words[i].box.bottom(), 2) << early.words[i].text.toStdString();
    }
}

// After a printer installed while the designer was open, the PDF file chosen in the wizard's printer
// setup receives the postcard, and the printer nothing.
TEST_F(DesignerPrintTest, ThePdfFileChosenOnALatePrinterReceivesThePrint)
{
    addCustomers(1);
    PrintSystem::UsePdfPrinters({});
    TLayoutForm &form = openNewPostcard();
    const QString office = folders.rootPath() + QStringLiteral("/Office.pdf");
    const QString chosen = folders.rootPath() + QStringLiteral("/chosen.pdf");
    PrintSystem::UsePdfPrinters({{QStringLiteral("Office"), office}});
    SetPrinterSetupResponder([&](QPoint) {
        // As choosing the setup dialog's own PDF printer with a file of the user's.
        QPrinter &printer = PrintSystem::CurrentPrinter();
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(chosen);
        return true;
    });
    QString shown;
    EXPECT_TRUE(printWith(form, [&](TLayoutPrintDialog &wizard) {
        wizard.ui.rbAll->click();
        wizard.ui.btnNext->click();
        wizard.ui.bbtnPrinters->click();
        shown = wizard.ui.pnlPrinter->text();
        boxes.answer(IDYES);
        wizard.ui.btnPrint->click();
    }));
    EXPECT_EQ(shown, PrintSystem::PdfFilePrinterName);
    EXPECT_TRUE(IsPostcardPage(PdfPageImage(chosen, 1, 254).size()));
    EXPECT_FALSE(QFile::exists(office));
}

// Every shipped paper with the printed boxes: a new layout on it puts a customer's postal code
// 9800021, printed at 600 dpi, one digit centred in each box of the rule, without hyphen or "〒".
TEST_F(DesignerPrintTest, APostalCodeStandsInThePrintedBoxesOfEveryPaperThatHasThem)
{
    constexpr int Dpi = 600;
    exec(QStringLiteral("INSERT INTO CsmMeibo (RecNo, Tel1, Pos, Tdfkn, Adrs1, NameKanji) VALUES (1, '0300000001', "
                        "'9800021', '宮城県', '仙台市青葉区中央一丁目', '客一')"));
    const QString pdf = folders.rootPath() + QStringLiteral("/Office.pdf");
    const TStandardPapers shipped = ShippedStandardPapers();
    int papers = 0;
    for (int i = 0; i < shipped.Papers.size(); ++i) {
        const TPaperFormat &paper = shipped.Papers[i];
        if (!CarriesPostalBoxes(paper))
            continue;
        ++papers;
        const std::string name = std::to_string(i) + " " + paper.Name().toStdString();
        answerStartMenu(0, [this, i] {
            answerNewPaper(true, [i](QWidget *modal) { qobject_cast<TNewLayoutDialog *>(modal)->SelectPaper(i); });
        });
        TLayoutForm &form = showLayout();
        ASSERT_EQ(form.Document.PaperIndex, i) << name;
        EXPECT_EQ(form.Document.Detail.PostalMark(), 0) << name;
        EXPECT_EQ(form.Document.Detail.SenderPostalMark(), 0) << name;
        // The printer setup's choice of 600 dpi.
        SetPrinterSetupResponder([](QPoint) {
            PageSettings settings = PrintSystem::CurrentSettings();
            settings.Resolution = Dpi;
            PrintSystem::ApplySettings(settings);
            return true;
        });
        form.actPrintSetExecute();
        QFile::remove(pdf);
        EXPECT_TRUE(printWith(form, [this](TLayoutPrintDialog &wizard) {
            wizard.ui.rbAll->click();
            wizard.ui.btnNext->click();
            boxes.answer(IDYES);
            wizard.ui.btnPrint->click();
        })) << name;
        EXPECT_EQ(PrintSystem::CurrentPrinter().resolution(), Dpi) << name;

        const QList<QList<PdfWord>> pages = PdfWords(pdf, Dpi);
        ASSERT_EQ(pages.size(), 1) << name;
        const QString text = WordTexts(pages[0]).join(QString());
        EXPECT_TRUE(text.contains(QStringLiteral("仙台市青葉区"))) << name << " " << text.toStdString();
        for (const QString &mark : {QStringLiteral("〒"), QStringLiteral("-"), QStringLiteral("－")})
            EXPECT_FALSE(text.contains(mark)) << name << " " << text.toStdString();

        // The boxes of the first paper of the sheet (a single paper is its own sheet), in 0.1 mm.
        const QPoint cell = paper.SheetIndex() == 0 ? QPoint()
                                                    : QPoint(shipped.Sheet(paper.SheetIndex())->LeftMargin.value(),
                                                             shipped.Sheet(paper.SheetIndex())->TopMargin.value());
        const QList<QRect> rule = PostalBoxes(RecipientBoxRow(paper.Width().value()).translated(cell));
        const auto pixels = [](double tenths) { return tenths / 254.0 * Dpi; };
        // The glyphs whose boxes stand in the row of boxes, widened by 2.5 mm on either side for a
        // mark or a character too many.
        const QRectF band(pixels(rule.first().left() - 25), pixels(rule.first().top()),
                          pixels(rule.last().left() + rule.last().width() - rule.first().left() + 50),
                          pixels(PostalBoxHeight));
        QList<PdfWord> digits;
        for (const PdfWord &word : pages[0])
            if (band.contains(word.box.center()))
                digits.append(word);
        ASSERT_EQ(WordTexts(digits).join(u' '), QStringLiteral("９ ８ ０ ０ ０ ２ １")) << name;
        const double halfMm = pixels(5);
        for (int d = 0; d < 7; ++d) {
            const QRectF box(pixels(rule[d].left()), pixels(rule[d].top()), pixels(rule[d].width()),
                             pixels(rule[d].height()));
            EXPECT_NEAR(digits[d].box.center().x(), box.center().x(), halfMm) << name << " digit " << d;
            EXPECT_NEAR(digits[d].box.center().y(), box.center().y(), halfMm) << name << " digit " << d;
        }
        closeDesigner();
    }
    EXPECT_EQ(papers, 8);
}

TEST_F(DesignerPrintTest, ThePreviewPagesThroughTheSheetAndClosingReopensTheWizard)
{
    addCustomers(8);
    answerStartMenu(0, [this] { answerNewPaper(true); });
    TLabelForm &form = showLabel(false);
    ASSERT_NE(form.Document.Paper.SheetIndex(), 0);
    const int cells = form.Document.Sheet.Columns * form.Document.Sheet.Rows;
    ASSERT_GT(cells, 1);
    const QSize paper(form.Document.PaperPixelWidth, form.Document.PaperPixelHeight);
    const DesignRectangle printable = form.Document.PrintableRect;
    EXPECT_TRUE(printWith(form, [](TLayoutPrintDialog &wizard) {
        wizard.ui.rbAll->click();
        wizard.ui.btnNext->click();
        wizard.ui.edLabelCount->setText(QStringLiteral("3"));
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QCoreApplication::sendEvent(wizard.ui.edLabelCount, &out);
        wizard.ui.btnPreview2->click();
    }));
    ASSERT_TRUE(form.PreviewShown());
    const qint64 pages = (8 * 3 + cells - 1) / cells;
    EXPECT_EQ(form.PreviewPageCount, pages);
    EXPECT_TRUE(form.ui.MainMenu->isHidden());
    EXPECT_EQ(form.HelpContext(), 320);
    EXPECT_EQ(form.Document.PaperPixelWidth, PaperPixels(form.Document.Sheet.SheetWidth));
    EXPECT_EQ(form.ui.tbtnNextPreview->isEnabled(), pages > 1);
    EXPECT_FALSE(form.ui.tbtnPriorPreview->isEnabled());

    form.ui.tbtnNextPreview->click();
    EXPECT_EQ(form.PreviewPage, 1);
    // Page 1 ends with the last label it holds: the record of label min(2 × cells, 24) - 1.
    const qint32 lastRecNo = form.PrintSettings.DataList.value(int(std::min(2 * cells, 24) - 1) / 3);
    const auto *name = form.Document.frames().FindAs<TNameRect>(false, {TFrameRole::Name, false});
    ASSERT_NE(name, nullptr);
    const QString merged = name->name().trimmed();
    EXPECT_TRUE(merged == QStringLiteral("客%1").arg(lastRecNo) ||
                merged == QStringLiteral("客") + QChar(0xFF10 + lastRecNo))
        << merged.toStdString() << " for customer " << lastRecNo;
    EXPECT_TRUE(form.ui.tbtnPriorPreview->isEnabled());
    EXPECT_EQ(form.ui.tbtnNextPreview->isEnabled(), pages > 2);
    form.ui.tbtnPriorPreview->click();
    EXPECT_EQ(form.PreviewPage, 0);
    EXPECT_FALSE(form.ui.tbtnPriorPreview->isEnabled());

    // Escape closes the preview alone, and the wizard comes back on its print page with all rows.
    bool reopened = false;
    WhenModalShows([&](QWidget *modal) {
        auto *wizard = qobject_cast<TLayoutPrintDialog *>(modal);
        ASSERT_NE(wizard, nullptr);
        reopened = true;
        EXPECT_EQ(wizard->ui.pgcWizard->currentWidget(), wizard->ui.tsPrint);
        EXPECT_TRUE(wizard->ui.rbAll->isChecked());
        wizard->reject();
    });
    QTest::keyClick(&form, Qt::Key_Escape);
    EXPECT_TRUE(reopened);
    EXPECT_TRUE(form.isVisible()) << "the designer stays open";
    EXPECT_FALSE(form.PreviewShown());
    EXPECT_FALSE(form.ui.MainMenu->isHidden());
    EXPECT_EQ(QSize(form.Document.PaperPixelWidth, form.Document.PaperPixelHeight), paper);
    EXPECT_EQ(form.Document.PrintableRect, printable);
    EXPECT_EQ(form.HelpContext(), 210);
}

} // namespace
