// The designers' print action and sheet preview driven through the window: the checks before the
// wizard, a print job into the PDF-file printer, the preview's pages and its closing, and the
// printer setup of the menu.
#include "common/controls/NumEdit.h"
#include "common/database/DBInfo.h"
#include "common/database/FbTransaction.h"
#include "designers/dialogs/LytPrt.h"
#include "designers/model/PaperGeometry.h"
#include "drawing/model/NameRect.h"
#include "platform/PrinterSetupDialog.h"
#include "registry/MeiboLst.h"
#include "support/FakeRecordList.h"
#include "support/PdfPages.h"
#include "tests/designers/DesignerWindowFixture.h"

#include <QFocusEvent>
#include <QMenuBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace {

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
