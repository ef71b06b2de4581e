// Page 0 of the list-print dialog beyond the item lists: moving and sizing the print order's
// columns, dragging items into it, and the title, date and page-number settings.
#include "listprint/ListPrt.h"

#include "common/app/HandlerGuard.h"
#include "common/controls/UpDownEdit.h"
#include "common/text/StrFunc.h"
#include "platform/Cp932.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>

// Connects page 0's controls to their handlers, each wrapped by Guarded or RunGuarded; the width
// edit reports through its OnChange callback rather than through a signal.
void TListPrint::wireContentPage()
{
    connect(ui.bbtnUp, &QPushButton::clicked, this, Guarded(this, &TListPrint::bbtnUpClick));
    connect(ui.bbtnDown, &QPushButton::clicked, this, Guarded(this, &TListPrint::bbtnDownClick));
    connect(ui.lbxDest, &QListWidget::currentRowChanged, this, Guarded([this](int) { lbxDestClick(); }));
    ui.udSize->OnChange = [this](TUpDownEdit *) { RunGuarded([this] { udSizeChangingEx(); }); };
    connect(ui.chkIgnoreTdfkn, &QCheckBox::clicked, this, Guarded(this, &TListPrint::chkIgnoreTdfknClick));
    connect(ui.edtTitle, &QLineEdit::textChanged, this, Guarded([this](const QString &) { edtTitleChange(); }));
    connect(ui.cbxTitlePosX, &QComboBox::activated, this, Guarded([this](int) { cbxTitlePosXClick(); }));
    connect(ui.chkViewDate, &QCheckBox::clicked, this, Guarded(this, &TListPrint::chkViewDateClick));
    connect(ui.dtpViewDate, &QDateEdit::dateChanged, this, Guarded([this](QDate) { dtpViewDateChange(); }));
    connect(ui.chkViewPage, &QCheckBox::clicked, this, Guarded(this, &TListPrint::chkViewPageClick));
    connect(ui.cbxPageType, &QComboBox::activated, this, Guarded([this](int) { cbxPageTypeClick(); }));
    for (QComboBox *position : {ui.cbxDatePosX, ui.cbxDatePosY, ui.cbxPagePosX, ui.cbxPagePosY})
        connect(position, &QComboBox::activated, this, Guarded([this](int) { cbxPosClick(); }));
    // Sends the title edit's events, and those of the print order's viewport, to eventFilter. A
    // list view takes its drags and drops on the viewport.
    ui.edtTitle->installEventFilter(this);
    ui.lbxDest->viewport()->installEventFilter(this);
}

// Redraws an open preview without writing Layout. It is used after edits to Layouts[Source] rather
// than to Layout.
void TListPrint::refreshPreview()
{
    if (ListPrintPreview)
        ListPrintPreview->RefreshPreview();
}

// ---- print order ------------------------------------------------------------------------------

void TListPrint::UpdateMoveButtons()
{
    const int row = ui.lbxDest->currentRow();
    // The buttons act only on a row that holds a layout entry.
    const bool entry = IsListSource(Source) && !Layouts[Source].isEmpty() && row >= 0 && row < Layouts[Source].size();
    ui.bbtnUp->setEnabled(entry && row > 0);
    // When the list ends with the empty row, count - 2 is the last column, and that column cannot
    // move down. For example, three columns give 4 rows, and only rows 0 and 1 enable Down.
    ui.bbtnDown->setEnabled(entry && row < ui.lbxDest->count() - 2);
}

void TListPrint::UpdateItemSizeEdit()
{
    const int row = ui.lbxDest->currentRow();
    TUpDownEdit *size = ui.udSize;
    // A column's row shows its stored width within the allowed range. The edit's text is selected
    // so that typing replaces it.
    if (IsListSource(Source) && row >= 0 && row < Layouts[Source].size()) {
        size->setRange(MinItemSize, MaxItemSize);
        size->setValue(Layouts[Source][row].ItemSize);
        size->setEnabled(true);
        ui.edtSize->selectAll();
        return;
    }
    // The empty row stands for no column: nothing to size.
    size->setRange(0, MaxItemSize);
    // The range is widened to 0 first so that the value 0 fits it.
    size->setValue(0);
    size->setEnabled(false);
}

void TListPrint::lbxDestClick()
{
    UpdateItemSizeEdit();
    UpdateMoveButtons();
}

void TListPrint::udSizeChangingEx()
{
    const int row = ui.lbxDest->currentRow();
    // Only a row that holds a layout entry has a width to write; the empty row is ignored.
    if (!IsListSource(Source) || row < 0 || row >= Layouts[Source].size())
        return;
    Layouts[Source][row].ItemSize = ui.udSize->value();
    // refreshPreview rather than live, as the width is kept in Layouts[Source], not in Layout.
    refreshPreview();
}

void TListPrint::bbtnUpClick()
{
    const int row = ui.lbxDest->currentRow();
    // Row 0 has nothing above it, and the empty row has no entry to move.
    if (row <= 0 || row >= Layouts[Source].size())
        return;
    // The layout and the list are swapped in step so that list row i keeps showing layout entry i.
    // The current row then follows the moved item.
    Layouts[Source].swapItemsAt(row, row - 1);
    ui.lbxDest->insertItem(row - 1, ui.lbxDest->takeItem(row));
    ui.lbxDest->setCurrentRow(row - 1);
    UpdateMoveButtons();
    refreshPreview();
}

void TListPrint::bbtnDownClick()
{
    const int row = ui.lbxDest->currentRow();
    // The last column stays where it is, so it never swaps with the empty row. With three columns,
    // only rows 0 and 1 move down.
    if (row < 0 || row >= Layouts[Source].size() - 1)
        return;
    Layouts[Source].swapItemsAt(row, row + 1);
    ui.lbxDest->insertItem(row + 1, ui.lbxDest->takeItem(row));
    ui.lbxDest->setCurrentRow(row + 1);
    UpdateMoveButtons();
    refreshPreview();
}

// An item dragged from a list box onto the print order: the row under the pointer is where it
// goes, and the drop sets it there.
bool TListPrint::dragOverDest(QEvent *event)
{
    // DragMove and Drop both arrive here, and QDragMoveEvent derives from QDropEvent, so one cast
    // serves both. Returning true keeps the viewport from handling them itself.
    auto *drag = static_cast<QDropEvent *>(event);
    // What a drag from any list box carries.
    if (!drag->mimeData()->hasFormat(QStringLiteral("application/x-qabstractitemmodeldatalist"))) {
        // A drag that carries no list-box rows is refused.
        event->ignore();
        return true;
    }
    const QModelIndex under = ui.lbxDest->indexAt(drag->position().toPoint());
    // Over empty space the current row stays as it was.
    if (under.isValid())
        ui.lbxDest->setCurrentRow(under.row());
    // A copy, so the list the row was dragged from keeps its row.
    drag->setDropAction(Qt::CopyAction);
    drag->accept();
    if (event->type() == QEvent::Drop)
        RunGuarded([this] { bbtnSetClick(); });
    return true;
}

// ---- title, date and page number --------------------------------------------------------------

void TListPrint::chkIgnoreTdfknClick()
{
    // Without a preview, Layout is not touched here; CollectLayout reads the checkbox later.
    live([this] { Layout.IgnoreTdfkn = ui.chkIgnoreTdfkn->isChecked(); });
}

void TListPrint::edtTitleChange()
{
    // The title is kept in at most 200 bytes of the code page.
    const QString text = ui.edtTitle->text();
    // Over the limit, the text is cut and the caret is kept where the shorter text allows. A caret
    // at the end of a text cut to 100 characters lands at 100.
    if (Cp932::ByteLength(text) > MaxTitleBytes) {
        const int caret = ui.edtTitle->cursorPosition();
        ui.edtTitle->setText(Cp932::Cut(text, MaxTitleBytes));
        ui.edtTitle->setCursorPosition(std::min(caret, static_cast<int>(ui.edtTitle->text().size())));
        return; // the cut text comes back through this handler
    }
    live([this] { Layout.Title = TrimText(ui.edtTitle->text()); });
}

void TListPrint::edtTitleEnter()
{
    // Remembers whether the title was blank, since a title takes a line of the page.
    titleWasEmpty = TrimText(ui.edtTitle->text()).isEmpty();
}

void TListPrint::edtTitleExit()
{
    // Recounts records per page only when the title changes from blank to set, or back, rather
    // than on each keystroke.
    if (TrimText(ui.edtTitle->text()).isEmpty() != titleWasEmpty)
        CalcRecordsPerPage();
}

void TListPrint::cbxTitlePosXClick()
{
    live([this] { Layout.TitlePosX = ui.cbxTitlePosX->currentIndex(); });
}

void TListPrint::chkViewDateClick()
{
    const bool on = ui.chkViewDate->isChecked();
    // The date's controls follow the box. The date line changes the space left for records, hence
    // the recount.
    ui.dtpViewDate->setEnabled(on);
    ui.cbxDatePosX->setEnabled(on);
    ui.cbxDatePosY->setEnabled(on);
    CalcRecordsPerPage();
    live([this, on] { Layout.ViewDate = on; });
}

void TListPrint::dtpViewDateChange()
{
    // Stored as local midnight of the chosen day.
    live([this] { Layout.DateValue = ui.dtpViewDate->date().startOfDay(); });
}

void TListPrint::chkViewPageClick()
{
    const bool on = ui.chkViewPage->isChecked();
    for (QComboBox *combo : {ui.cbxPageType, ui.cbxPagePosX, ui.cbxPagePosY})
        combo->setEnabled(on);
    CalcRecordsPerPage();
    live([this, on] { Layout.ViewPage = on; });
}

void TListPrint::cbxPageTypeClick()
{
    live([this] { Layout.PageType = ui.cbxPageType->currentIndex(); });
}

void TListPrint::cbxPosClick()
{
    // One handler serves all four position combos. It recounts, since the positions take part in
    // the count, and then writes all four at once.
    CalcRecordsPerPage();
    live([this] {
        Layout.DatePosX = ui.cbxDatePosX->currentIndex();
        Layout.DatePosY = ui.cbxDatePosY->currentIndex();
        Layout.PagePosX = ui.cbxPagePosX->currentIndex();
        Layout.PagePosY = ui.cbxPagePosY->currentIndex();
    });
}
