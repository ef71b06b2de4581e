// Page 1 of the list-print dialog: the font with its sample, rows per record and the margins, and
// how many records a page holds with them.
#include "listprint/ListPrt.h"

#include "common/app/HandlerGuard.h"
#include "common/controls/UpDownEdit.h"
#include "common/text/StrFunc.h"
#include "common/ui/PrtInfo.h"
#include "listprint/ListPageSource.h"
#include "listprint/model/RecordsPerPage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

namespace {

// The item data role under which each font row keeps its charset. ListPrtPages.cpp fills the rows
// under the same value.
constexpr int CharsetRole = Qt::UserRole;

} // namespace

void TListPrint::wireFormatPage()
{
    // Both style boxes share one handler, and the margins report through OnChange.
    connect(ui.lbxFontName, &QListWidget::currentRowChanged, this, Guarded([this](int) { lbxFontNameClick(); }));
    connect(ui.cbxFontSize, &QComboBox::activated, this, Guarded([this](int) { cbxFontSizeClick(); }));
    connect(ui.chkBold, &QCheckBox::clicked, this, Guarded([this](bool) { chkStyleClick(); }));
    connect(ui.chkItalic, &QCheckBox::clicked, this, Guarded([this](bool) { chkStyleClick(); }));
    connect(ui.cbxRows, &QComboBox::activated, this, Guarded([this](int) { cbxRowsClick(); }));
    ui.udOffsetX->OnChange = [this](TUpDownEdit *) { RunGuarded([this] { udOffsetXChangingEx(); }); };
    ui.udOffsetY->OnChange = [this](TUpDownEdit *) { RunGuarded([this] { udOffsetYChangingEx(); }); };
}

void TListPrint::ShowFontSample(int Charset)
{
    // ANSI gets a Latin sample and Shift-JIS a Japanese one, each with the charset's name. Any
    // other charset leaves both texts as they were.
    if (Charset == ANSI_CHARSET) {
        ui.pnlSample->setText(QStringLiteral("Kelvo Corp."));
        ui.pnlCharset->setText(QStringLiteral("欧文"));
    } else if (Charset == SHIFTJIS_CHARSET) {
        ui.pnlSample->setText(QStringLiteral("飲食店向けテブロ"));
        ui.pnlCharset->setText(QStringLiteral("日本語"));
    }
}

void TListPrint::lbxFontNameClick()
{
    const QListWidgetItem *item = ui.lbxFontName->currentItem();
    if (!item)
        return;
    // The sample takes the row's charset and family. The recount follows, because
    // CalcRecordsPerPage reads the chosen font through LayoutOfControls.
    SampleFont.charset = item->data(CharsetRole).toInt();
    SampleFont.font.setFamily(item->text());
    ShowFontSample(SampleFont.charset);
    ui.pnlSample->setFont(SampleFont.font);
    CalcRecordsPerPage();
    // live runs the write before it returns, while item is still the current row.
    live([this, item] {
        Layout.FontName = item->text();
        Layout.FontCharset = item->data(CharsetRole).toInt();
    });
}

void TListPrint::cbxFontSizeClick()
{
    // A size text that is not a number gives 0 points.
    SampleFont.font.setPointSize(ui.cbxFontSize->currentText().toInt());
    ui.pnlSample->setFont(SampleFont.font);
    CalcRecordsPerPage();
    live([this] { Layout.FontSize = SampleFont.font.pointSize(); });
}

void TListPrint::chkStyleClick()
{
    SampleFont.font.setBold(ui.chkBold->isChecked());
    SampleFont.font.setItalic(ui.chkItalic->isChecked());
    ui.pnlSample->setFont(SampleFont.font);
    CalcRecordsPerPage();
    live([this] { Layout.FontStyle = GetFontStyleBits(SampleFont.font); });
}

void TListPrint::cbxRowsClick()
{
    // Combo index 0 to 2 stands for 1 to 3 rows per record.
    CalcRecordsPerPage();
    live([this] { Layout.RowCount = ui.cbxRows->currentIndex() + 1; });
}

void TListPrint::udOffsetXChangingEx()
{
    live([this] { Layout.OffsetX = ui.udOffsetX->value(); });
}

void TListPrint::udOffsetYChangingEx()
{
    live([this] { Layout.OffsetY = ui.udOffsetY->value(); });
    // Counted once the change has settled, as the posted recount did.
    QMetaObject::invokeMethod(
        this, [this] { RunGuarded([this] { CalcRecordsPerPage(); }); }, Qt::QueuedConnection);
}

void TListPrint::CalcRecordsPerPage()
{
    // PrinterInfo must be set before any recount. Heights are in printer pixels: the physical page
    // less the top offset and bottom margin, then less the top margin converted from millimetres.
    const TPrinterInfo &printer = *PrinterInfo;
    const int size = SampleFont.font.pointSize();
    const int printableHeight = printer.PhysicalHeight - printer.OffsetY - printer.MarginBottom;
    TPageSpace space;
    space.Height = printableHeight - printer.MMToPixel({ui.udOffsetX->value(), ui.udOffsetY->value()}).y();
    space.Line = printer.PointToPixel(size);
    // The title line is one and a half lines, with the halving done first in integers: 10 pt and
    // 11 pt both give 15 pt.
    space.TitleLine = printer.PointToPixel(size / 2 * 3);
    space.Title = !TrimText(ui.edtTitle->text()).isEmpty();
    space.ViewDate = ui.chkViewDate->isChecked();
    space.DatePosX = ui.cbxDatePosX->currentIndex();
    space.DatePosY = ui.cbxDatePosY->currentIndex();
    space.ViewPage = ui.chkViewPage->isChecked();
    space.PagePosX = ui.cbxPagePosX->currentIndex();
    space.PagePosY = ui.cbxPagePosY->currentIndex();
    // Of the six rules, only the top and bottom ones enter the space, each with its thickness and
    // only when it is on.
    space.TopRule = RuleOn[0] ? RuleThickness(RuleType[0], printer.ScaleY) : 0;
    space.BottomRule = RuleOn[2] ? RuleThickness(RuleType[2], printer.ScaleY) : 0;
    space.RowCount = ui.cbxRows->currentIndex() + 1;
    // The estimate, unless the rows as the page draws them fit fewer above the bottom texts.
    const TLayoutInfo shown = LayoutOfControls();
    // Taking the smaller of the two keeps the figure from promising more records than a page
    // actually draws.
    RecordsPerPage =
        std::min(::RecordsPerPage(space), TListPrintEngine::RecordsThatFit(shown, ListPageMetrics(printer, shown)));
    // The page count, the label and the paper count all follow from the new figure.
    PageCount = PageCountOf(DataCount, RecordsPerPage);
    ui.lblLineCount->setText(QString::asprintf("%d", RecordsPerPage) + QStringLiteral(" 件"));
    updatePaperCount();
}
