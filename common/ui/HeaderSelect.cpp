/*
 * Runs the column chooser. SetHeaderItems copies the caller's items into a THeaderArray and fills
 * the list widget, the side buttons move or reset items in the array and refill the list, and
 * GetHeaderItems hands the array back. The list's check boxes hold the live visibility; takeChecks
 * copies them into the array before any step that rebuilds the list or reads the array, or checks
 * changed since the last fill would be lost.
 */
#include "common/ui/HeaderSelect.h"

#include "common/app/ProductInfo.h"
#include "common/app/Settings.h"
#include "common/controls/DialogConventions.h"
#include "common/ui/Hourglass.h"
#include "common/ui/MsgBoxPos.h"

#include <QListWidget>
#include <QPushButton>

// The array starts on the customer table; SetHeaderItems rebuilds it on the table that RsvHisMode
// picks.
THeaderSelect::THeaderSelect(QWidget *owner) : QDialog(owner), array(MeiboColumnDefs)
{
    ui.setupUi(this);
    connect(ui.btnTop, &QPushButton::clicked, this, [this] { btnTopClick(); });
    connect(ui.btnUp, &QPushButton::clicked, this, [this] { btnUpClick(); });
    connect(ui.btnDown, &QPushButton::clicked, this, [this] { btnDownClick(); });
    connect(ui.btnBottom, &QPushButton::clicked, this, [this] { btnBottomClick(); });
    connect(ui.btnAllView, &QPushButton::clicked, this, [this] { btnAllViewClick(); });
    connect(ui.btnReView, &QPushButton::clicked, this, [this] { btnReViewClick(); });
    connect(ui.btnReSort, &QPushButton::clicked, this, [this] { btnReSortClick(); });
    connect(ui.btnOK, &QPushButton::clicked, this, [this] { btnOKClick(); });
    connect(ui.btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    // A double click toggles the row's check wherever it lands on the row.
    connect(ui.lvHeader, &QListWidget::itemDoubleClicked, this, [](QListWidgetItem *item) {
        item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    });
    // Keeps the current row in view after a move or a refill.
    connect(ui.lvHeader, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0)
            ui.lvHeader->scrollToItem(ui.lvHeader->item(row));
    });
    DialogConventions::install(this);
    // The list's Enter route puts the focus on OK.
    DialogConventions::setEnterRoute(ui.lvHeader, [this] {
        ui.btnOK->setFocus(Qt::TabFocusReason);
        return true;
    });
}

THeaderSelect::~THeaderSelect()
{
    // The list's signals are cut first, so none of the lambdas above, which use ui, runs while the
    // dialog is torn down.
    disconnect(ui.lvHeader, nullptr, this, nullptr);
}

std::span<const ColumnDef> THeaderSelect::columnDefs() const
{
    return RsvHisMode ? std::span<const ColumnDef>(RsvHisColumnDefs) : std::span<const ColumnDef>(MeiboColumnDefs);
}

QString THeaderSelect::captionOf(const THeaderItem &item) const
{
    // Memo columns take their caption from the memo name tables: types 16 and 17 read RsvMemoName
    // at 1 and 2, types 38 and 39 read CsmMemoName at 1 and 2.
    if (RsvHisMode && (item.Type == 16 || item.Type == 17))
        return RsvMemoName[item.Type - 15];
    if (!RsvHisMode && (item.Type == 38 || item.Type == 39))
        return CsmMemoName[item.Type - 37];
    const std::span<const ColumnDef> defs = columnDefs();
    // An Index outside the table gives an empty caption.
    if (item.Index < 0 || static_cast<size_t>(item.Index) >= defs.size())
        return {};
    return QString::fromUtf8(defs[static_cast<size_t>(item.Index)][1]);
}

void THeaderSelect::SetHeaderItems(const QList<THeaderItem> &Items, int LastIndex)
{
    array = THeaderArray(columnDefs());
    // LastIndex 4 copies items 0 to 4; a negative LastIndex copies none, and one past the end is
    // cut to the list's size.
    array.setItems(Items.mid(0, std::clamp<qsizetype>(LastIndex + 1, 0, Items.size())));
    fillList(0);
}

void THeaderSelect::GetHeaderItems(QList<THeaderItem> &Items)
{
    takeChecks();
    Items = array.items();
}

void THeaderSelect::takeChecks()
{
    // Stops at the shorter of list and array, so items without a row keep their visibility.
    for (int row = 0; row < ui.lvHeader->count() && row < array.count(); ++row)
        array.setVisible(row, ui.lvHeader->item(row)->checkState() == Qt::Checked);
}

void THeaderSelect::fillList(int current)
{
    QListWidget *list = ui.lvHeader;
    list->clear();
    for (const THeaderItem &item : array.items()) {
        auto *row = new QListWidgetItem(captionOf(item), list);
        row->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        row->setCheckState(item.Visible ? Qt::Checked : Qt::Unchecked);
    }
    if (list->count() > 0) {
        // The wanted row is clamped into range and selected; with no items there is no row, and
        // the focus stays where it was.
        list->setCurrentRow(std::clamp(current, 0, list->count() - 1), QItemSelectionModel::ClearAndSelect);
        list->setFocus();
    }
}

// The check states travel with the rows, so they are taken before the array moves.
void THeaderSelect::moveCurrent(int (THeaderArray::*move)(int))
{
    const int row = ui.lvHeader->currentRow();
    if (row < 0)
        return;
    takeChecks();
    // The move comes in as a member function pointer; when it changes nothing, to equals row and
    // the list is not rebuilt.
    const int to = (array.*move)(row);
    if (to != row)
        fillList(to);
}

void THeaderSelect::btnTopClick()
{
    moveCurrent(&THeaderArray::moveTop);
}

void THeaderSelect::btnUpClick()
{
    moveCurrent(&THeaderArray::moveUp);
}

void THeaderSelect::btnDownClick()
{
    moveCurrent(&THeaderArray::moveDown);
}

void THeaderSelect::btnBottomClick()
{
    moveCurrent(&THeaderArray::moveBottom);
}

void THeaderSelect::btnAllViewClick()
{
    // Only the check boxes change; the array learns of them at the next takeChecks.
    for (int row = 0; row < ui.lvHeader->count(); ++row)
        ui.lvHeader->item(row)->setCheckState(Qt::Checked);
}

void THeaderSelect::btnReViewClick()
{
    // Resetting visibility moves no item, so the rows still match the array one to one and only
    // their checks are rewritten, without a refill.
    array.resetVisibility();
    for (int row = 0; row < ui.lvHeader->count() && row < array.count(); ++row)
        ui.lvHeader->item(row)->setCheckState(array.at(row).Visible ? Qt::Checked : Qt::Unchecked);
}

void THeaderSelect::btnReSortClick()
{
    const HourglassCursor hourglass;
    // Checks are taken first because resetOrder carries each item's visibility along as it
    // reorders.
    takeChecks();
    array.resetOrder();
    fillList(0);
}

void THeaderSelect::btnOKClick()
{
    takeChecks();
    // OK closes only when at least one column stays visible; otherwise a message, and the focus
    // goes back to the list.
    if (array.anyVisible()) {
        accept();
        return;
    }
    MessageBoxPos(this, QStringLiteral("表示する項目は１つ以上選択してください  "), ProductTitle(),
                  MB_OK | MB_ICONINFORMATION, MBP_CENTER_OWNER);
    ui.lvHeader->setFocus();
}
