/*
 * A window-modal export dialog. It picks a record list source, builds an ordered list of output
 * columns from that source's item names, and chooses which records and which formatting options
 * are exported. Settings are loaded when the dialog is created, every control edit writes straight
 * into Settings, Save writes them out, and destruction writes the window bounds. sgSrc lists item
 * names and sgDest shows the chosen columns plus one empty row for appending. Set, add, delete,
 * move and drags from sgSrc all edit items() and then refill sgDest and restore the selection.
 */
#include "exchange/FExport.h"

#include "common/app/AppError.h"
#include "common/app/Folders.h"
#include "common/app/HandlerGuard.h"
#include "common/app/ProductInfo.h"
#include "common/app/ProgramEvents.h"
#include "common/app/Settings.h"
#include "common/controls/DialogConventions.h"
#include "common/controls/NumEdit.h"
#include "common/controls/UpDownEdit.h"
#include "common/ui/HelpTopic.h"
#include "common/ui/Hourglass.h"
#include "common/ui/ModalRaise.h"
#include "common/ui/MsgBoxPos.h"
#include "common/ui/WindowSettings.h"
#include "listprint/SourcePicker.h"
#include "listprint/model/ListSource.h"
#include "platform/IniFile.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDropEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTableWidget>

// Points at the live dialog. The destructor clears it only if it still points at that dialog.
TFileExport *FileExport = nullptr;

namespace {

// The settings file section that holds the window bounds.
const QString Section = QStringLiteral("FILE EXPORT");

QTableWidgetItem *Cell(const QString &text)
{
    return new QTableWidgetItem(text);
}

} // namespace

TFileExport::TFileExport(QWidget *owner) : QDialog(owner)
{
    ui.setupUi(this);
    // Window-modal: the menu window waits, the picker list beside the dialog stays usable.
    setWindowModality(Qt::WindowModal);
    FileExport = this;
    RaiseModalOnActivation(this);
    FormCreate();

    // activated fires only on a user choice, not on setCurrentIndex, so filling the combo in
    // FormCreate switches no source.
    connect(ui.cbxSource, &QComboBox::activated, this, Guarded(this, &TFileExport::cbxSourceClick));
    connect(ui.bbtnSet, &QPushButton::clicked, this, Guarded(this, &TFileExport::bbtnSetClick));
    connect(ui.bbtnAdd, &QPushButton::clicked, this, Guarded(this, &TFileExport::bbtnAddClick));
    connect(ui.bbtnAllSet, &QPushButton::clicked, this, Guarded(this, &TFileExport::bbtnAllSetClick));
    connect(ui.bbtnDelete, &QPushButton::clicked, this, Guarded(this, &TFileExport::bbtnDeleteClick));
    connect(ui.bbtnAllDelete, &QPushButton::clicked, this, Guarded(this, &TFileExport::bbtnAllDeleteClick));
    connect(ui.bbtnUp, &QPushButton::clicked, this, Guarded(this, &TFileExport::bbtnUpClick));
    connect(ui.bbtnDown, &QPushButton::clicked, this, Guarded(this, &TFileExport::bbtnDownClick));
    connect(ui.btnSave, &QPushButton::clicked, this, Guarded(this, &TFileExport::btnSaveClick));
    connect(ui.btnExport, &QPushButton::clicked, this, Guarded(this, &TFileExport::btnExportClick));
    connect(ui.btnClose, &QPushButton::clicked, this, &QDialog::reject);
    // The flag tells eventFilter that the next press follows a double click.
    connect(ui.sgSrc, &QTableWidget::cellDoubleClicked, this, Guarded([this] {
                srcDoubleClicked = true;
                bbtnSetClick();
            }));
    // Double-clicking a column row deletes it. The trailing empty row, where row equals the item
    // count, is ignored.
    connect(ui.sgDest, &QTableWidget::cellDoubleClicked, this, Guarded([this](int row) {
                if (ui.bbtnDelete->isEnabled() && row < Items().size())
                    bbtnDeleteClick();
            }));
    connect(ui.sgDest, &QTableWidget::currentCellChanged, this, Guarded([this] { updateMoveButtons(); }));
    // toggled fires for the button turning off as well as the one turning on. Only the checked one
    // is handled, so each choice runs once.
    for (QRadioButton *radio : {ui.rbList, ui.rbRange, ui.rbAll})
        connect(radio, &QRadioButton::toggled, this, Guarded([this, radio](bool checked) {
                    if (checked)
                        rbDataSelectClick(radio);
                }));
    for (QRadioButton *radio : {ui.rbEncrypt, ui.rbNormal})
        connect(radio, &QRadioButton::toggled, this, Guarded([this, radio](bool checked) {
                    if (checked)
                        rbTypeClick(radio);
                }));
    for (QCheckBox *box : {ui.chkOutHeader, ui.chkBindDblQuote, ui.chkEditHyphen, ui.chkEditTel, ui.chkEditPos,
                           ui.chkEditDate, ui.chkEditTime, ui.chkEditMoney})
        connect(box, &QCheckBox::toggled, this, Guarded([this, box] { optionToggled(box); }));
    ui.udRangeBegin->OnChange = [this](TUpDownEdit *) { RunGuarded([this] { rangeChanged(true); }); };
    ui.udRangeEnd->OnChange = [this](TUpDownEdit *) { RunGuarded([this] { rangeChanged(false); }); };
    // Only a change to the list kind behind the current source refreshes the range and count.
    connect(&ProgramEvents::instance(), &ProgramEvents::sourceListChanged, this, Guarded([this](RecordListKind kind) {
        if (IsListSource(Source) && ListSourceAt(Source).Picker == kind)
            SourceListChanged();
    }));

    // Key presses arrive at the grid itself, while mouse presses and drags arrive at its viewport,
    // so both are watched.
    ui.sgSrc->installEventFilter(this);
    ui.sgSrc->viewport()->installEventFilter(this);
    ui.sgDest->installEventFilter(this);
    ui.sgDest->viewport()->installEventFilter(this);
    DialogConventions::install(this);
    DialogConventions::setEnterRoute(ui.sgDest, [this] {
        ui.sgSrc->setFocus();
        return true;
    });
    DialogConventions::setEnterRoute(ui.rbList, [this] {
        (ui.rbEncrypt->isEnabled() ? ui.rbEncrypt : ui.rbNormal)->setFocus();
        return true;
    });
    DialogConventions::setEnterRoute(ui.chkEditMoney, [this] {
        (ui.btnExport->isEnabled() ? ui.btnExport : ui.btnClose)->setFocus();
        return true;
    });
}

TFileExport::~TFileExport()
{
    // Every signal into this dialog is disconnected, including the application-wide ProgramEvents,
    // and the range callbacks are cleared. This happens before FormDestroy, so no handler runs
    // during teardown.
    for (QObject *control :
         std::initializer_list<QObject *>{ui.cbxSource,    ui.bbtnSet,         ui.bbtnAdd,
                                          ui.bbtnAllSet,   ui.bbtnDelete,      ui.bbtnAllDelete,
                                          ui.bbtnUp,       ui.bbtnDown,        ui.btnSave,
                                          ui.btnClose,     ui.btnExport,       ui.sgSrc,
                                          ui.sgDest,       ui.rbList,          ui.rbRange,
                                          ui.rbAll,        ui.rbEncrypt,       ui.rbNormal,
                                          ui.chkOutHeader, ui.chkBindDblQuote, ui.chkEditHyphen,
                                          ui.chkEditTel,   ui.chkEditPos,      ui.chkEditDate,
                                          ui.chkEditTime,  ui.chkEditMoney,    &ProgramEvents::instance()})
        disconnect(control, nullptr, this, nullptr);
    ui.udRangeBegin->OnChange = nullptr;
    ui.udRangeEnd->OnChange = nullptr;
    for (QWidget *watched :
         std::initializer_list<QWidget *>{ui.sgSrc, ui.sgSrc->viewport(), ui.sgDest, ui.sgDest->viewport()})
        watched->removeEventFilter(this);
    FormDestroy();
    if (FileExport == this)
        FileExport = nullptr;
}

void TFileExport::FormCreate()
{
    const IniFile ini(SettingsFileName());
    LoadWindowBounds(this, ini, Section);
    Settings = LoadFileExportSettings(ini);
    Source = Settings.OutSource;
    CreateSourcePicker(Source, this);

    // Both grids use one row height: the dialog's font height plus 4.
    const int rowHeight = fontMetrics().height() + 4;
    for (QTableWidget *grid : {ui.sgSrc, ui.sgDest}) {
        grid->verticalHeader()->setMinimumSectionSize(rowHeight);
        grid->verticalHeader()->setDefaultSectionSize(rowHeight);
    }
    // sgDest starts with only its empty append row.
    ui.sgDest->setRowCount(1);
    {
        const QSignalBlocker blocker(ui.cbxSource);
        for (int source = 0; source < ListSourceCount; ++source)
            ui.cbxSource->addItem(ListSourceAt(source).Text);
        ui.cbxSource->setCurrentIndex(Source);
    }
    // The range must be set before the first data count is taken.
    resetRange();
    for (QWidget *control : {static_cast<QWidget *>(ui.udRangeBegin), static_cast<QWidget *>(ui.udRangeEnd),
                             static_cast<QWidget *>(ui.lblRangeBegin), static_cast<QWidget *>(ui.lblRangeEnd)})
        control->setEnabled(Settings.DataSelect == dsRange);

    // The money rule holds in what was loaded, so the check boxes may be set in any order.
    const TFileExportSettings loaded = Settings;
    ui.chkOutHeader->setChecked(loaded.OutHeader);
    ui.chkBindDblQuote->setChecked(loaded.BindDblQuote);
    ui.chkEditHyphen->setChecked(loaded.EditHyphen);
    ui.chkEditTel->setChecked(loaded.EditTel);
    ui.chkEditPos->setChecked(loaded.EditPos);
    ui.chkEditDate->setChecked(loaded.EditDate);
    ui.chkEditTime->setChecked(loaded.EditTime);
    ui.chkEditMoney->setChecked(loaded.EditMoney);
    // Passing nullptr applies the money rule, enables or disables the phone and postcode boxes,
    // and copies every box into Settings.
    optionToggled(nullptr);

    QRadioButton *dataRadio[] = {ui.rbList, ui.rbRange, ui.rbAll};
    dataRadio[Settings.DataSelect]->setChecked(true);
    // Called directly because setChecked on a button that is already checked emits no toggled.
    rbDataSelectClick(dataRadio[Settings.DataSelect]);
    (Settings.Type == etNormal ? ui.rbNormal : ui.rbEncrypt)->setChecked(true);
    updateButtons();
}

void TFileExport::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // FormShow runs only on the first show, not when the window is shown again.
    if (!shown) {
        shown = true;
        RunGuarded([this] { FormShow(); });
    }
}

void TFileExport::FormShow()
{
    // Resetting Source makes cbxSourceClick treat the combo's index as a change. It then opens the
    // picker and fills both grids.
    Source = -1;
    cbxSourceClick();
    // The picker shown beside keeps the dialog in front of the user.
    activateWindow();
    ui.sgSrc->setFocus();
}

void TFileExport::FormDestroy()
{
    // The pickers of every source are closed, not only the current one.
    for (int source = 0; source < ListSourceCount; ++source)
        CloseSourcePicker(source);
    RunGuarded([this] {
        IniFile ini(SettingsFileName(), IniFile::WriteMode::Deferred);
        WriteWindowBounds(ini, Section, NormalWindowBounds(this), false);
        ini.UpdateFile();
    });
}

void TFileExport::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F1) {
        ShowHelpTopic(HelpContext);
        return;
    }
    QDialog::keyPressEvent(event);
}

// ---- record picker ----------------------------------------------------------------------------

IRecordList *TFileExport::picker() const
{
    return SourcePicker(Source);
}

int TFileExport::GetListCount() const
{
    return PickerRows::Count(picker());
}

int TFileExport::GetListSelCount() const
{
    return PickerRows::SelCount(picker());
}

int TFileExport::GetListFirstSelected() const
{
    return PickerRows::FirstSelected(picker());
}

int TFileExport::GetListLastSelected() const
{
    return PickerRows::LastSelected(picker());
}

bool TFileExport::IsListRowSelected(int Row) const
{
    return PickerRows::IsSelected(picker(), Row);
}

int TFileExport::GetListRowRecNo(int Row) const
{
    return PickerRows::RecNoAt(picker(), Row);
}

void TFileExport::SourceListChanged()
{
    // The range is reset only when the record count changed; otherwise the chosen range is kept.
    // udRangeEnd's upper bound holds the last count.
    if (GetListCount() != ui.udRangeEnd->high())
        resetRange();
    updateDataCount();
}

// ---- range and data count ---------------------------------------------------------------------

int TFileExport::RangeBegin() const
{
    return ui.udRangeBegin->value();
}

int TFileExport::RangeEnd() const
{
    return ui.udRangeEnd->value();
}

void TFileExport::resetRange()
{
    const int count = GetListCount();
    // An empty list gives the range 0-0; otherwise the range is 1 to count, set to the whole list.
    const int low = count > 0 ? 1 : 0;
    for (TUpDownEdit *range : {ui.udRangeBegin, ui.udRangeEnd})
        range->setRange(low, count);
    ui.udRangeBegin->setValue(low);
    ui.udRangeEnd->setValue(count);
}

void TFileExport::rangeChanged(bool begin)
{
    // Moving one end past the other drags the other along, so begin never exceeds end. Raising
    // begin to 7 while end is 5 sets end to 7.
    if (begin && RangeBegin() > RangeEnd())
        ui.udRangeEnd->setValue(RangeBegin());
    else if (!begin && RangeEnd() < RangeBegin())
        ui.udRangeBegin->setValue(RangeEnd());
    if (Settings.DataSelect == dsRange)
        updateDataCount();
}

void TFileExport::updateDataCount()
{
    switch (Settings.DataSelect) {
    case dsList:
        DataCount = GetListSelCount();
        break;
    case dsRange:
        // Begin is 0 only for an empty list, which counts 0. Otherwise range 3-7 counts 5.
        DataCount = RangeBegin() == 0 ? 0 : RangeEnd() - RangeBegin() + 1;
        break;
    default:
        DataCount = GetListCount();
        break;
    }
    ui.lblDataCount->setText(QString::number(DataCount) + QStringLiteral(" 件"));
    updateButtons();
}

void TFileExport::rbDataSelectClick(QAbstractButton *Sender)
{
    // Each radio button's tag property holds its data select value.
    const int value = Sender->property("tag").toInt();
    const bool range = value == dsRange;
    for (QWidget *control : {static_cast<QWidget *>(ui.udRangeBegin), static_cast<QWidget *>(ui.udRangeEnd),
                             static_cast<QWidget *>(ui.lblRangeBegin), static_cast<QWidget *>(ui.lblRangeEnd)})
        control->setEnabled(range);
    Settings.DataSelect = value;
    updateDataCount();
}

void TFileExport::rbTypeClick(QAbstractButton *Sender)
{
    Settings.Type = Sender->property("tag").toInt();
}

void TFileExport::optionToggled(const QCheckBox *changed)
{
    // Money is written with thousands separators, which only quoting keeps inside one field.
    if (ui.chkEditMoney->isChecked() && !ui.chkBindDblQuote->isChecked()) {
        // Turning quoting off while money is on clears money. Any other change that breaks the
        // rule turns quoting on.
        if (changed == ui.chkBindDblQuote)
            ui.chkEditMoney->setChecked(false);
        else
            ui.chkBindDblQuote->setChecked(true);
        return; // the toggle just made runs this again
    }
    // The phone and postcode options apply only when the hyphen option is on.
    ui.chkEditTel->setEnabled(ui.chkEditHyphen->isChecked());
    ui.chkEditPos->setEnabled(ui.chkEditHyphen->isChecked());
    Settings.OutHeader = ui.chkOutHeader->isChecked();
    Settings.BindDblQuote = ui.chkBindDblQuote->isChecked();
    Settings.EditHyphen = ui.chkEditHyphen->isChecked();
    Settings.EditTel = ui.chkEditTel->isChecked();
    Settings.EditPos = ui.chkEditPos->isChecked();
    Settings.EditDate = ui.chkEditDate->isChecked();
    Settings.EditTime = ui.chkEditTime->isChecked();
    Settings.EditMoney = ui.chkEditMoney->isChecked();
}

// ---- source and grids -------------------------------------------------------------------------

const TExportItemList &TFileExport::Items() const
{
    // Without a source an empty list is returned, so read-only callers work before a source is
    // chosen. items() needs a valid Source.
    static const TExportItemList none;
    return IsListSource(Source) ? Settings.Sources[Source].Items : none;
}

TExportItemList &TFileExport::items()
{
    return Settings.Sources[Source].Items;
}

void TFileExport::cbxSourceClick()
{
    const int chosen = ui.cbxSource->currentIndex();
    // Choosing the current source again changes nothing.
    if (chosen == Source || !IsListSource(chosen))
        return;
    if (IsListSource(Source))
        CloseSourcePicker(Source);
    Source = chosen;
    Settings.OutSource = chosen;
    ShowSourcePicker(Source, this);
    fillSource();
    fillDest();
    selectDest(0);
    SourceListChanged();
}

void TFileExport::fillSource()
{
    // Item numbers in the column list index ItemNames.
    ItemNames = ExportItemNames(Source, CsmMemoName, RsvMemoName);
    ui.sgSrc->clearContents();
    ui.sgSrc->setRowCount(static_cast<int>(ItemNames.size()));
    for (int row = 0; row < ItemNames.size(); ++row)
        ui.sgSrc->setItem(row, 0, Cell(ItemNames[row]));
    ui.sgSrc->setCurrentCell(0, 0);
}

void TFileExport::fillDest()
{
    const TExportItemList &list = Items();
    const QSignalBlocker blocker(ui.sgDest);
    ui.sgDest->clearContents();
    // One row more than the item count leaves the empty row for appending at the end.
    ui.sgDest->setRowCount(list.size() + 1);
    for (int row = 0; row < list.size(); ++row) {
        const TExportItem &entry = list.items()[row];
        ui.sgDest->setItem(
            row, 0, Cell(entry.ColNo != 0 ? QString::asprintf("%3d", static_cast<int>(entry.ColNo)) : QString()));
        ui.sgDest->setItem(row, 1, Cell(ItemNames.value(entry.ItemNo)));
    }
}

int TFileExport::destRow() const
{
    // The row is clamped to 0..item count, where the count is the empty append row. No current row
    // (-1) maps to 0.
    return qBound(0, ui.sgDest->currentRow(), Items().size());
}

void TFileExport::selectDest(int row)
{
    {
        const QSignalBlocker blocker(ui.sgDest);
        // Signals are blocked so currentCellChanged does not update the buttons a second time;
        // they are updated once just after.
        ui.sgDest->setCurrentCell(qBound(0, row, Items().size()), 1);
    }
    updateMoveButtons();
}

void TFileExport::updateButtons()
{
    const bool entries = !Items().isEmpty();
    ui.bbtnAdd->setEnabled(entries);
    ui.bbtnDelete->setEnabled(entries);
    ui.bbtnAllDelete->setEnabled(entries);
    // Export needs at least one column and at least one record.
    ui.btnExport->setEnabled(entries && DataCount > 0);
    updateMoveButtons();
}

void TFileExport::updateMoveButtons()
{
    const int row = destRow();
    ui.bbtnUp->setEnabled(Items().canUp(row));
    ui.bbtnDown->setEnabled(Items().canDown(row));
}

// ---- editing the output columns ---------------------------------------------------------------

namespace {

void ShowLimit(QWidget *dialog)
{
    MessageBoxPos(dialog,
                  QStringLiteral("セットできる最大項目数は") + QString::number(TExportItemList::MaxItems) +
                      QStringLiteral("項目です  "),
                  ProductTitle(), MB_OK | MB_ICONINFORMATION, MBP_CENTER_OWNER);
}

} // namespace

int TFileExport::itemToInsert()
{
    // Returns the sgSrc row to insert, or -1 when there is no source, no row or a full column
    // list. A full list also shows the limit message.
    const int s = ui.sgSrc->currentRow();
    if (!IsListSource(Source) || s < 0)
        return -1;
    if (Items().isFull()) {
        ShowLimit(this);
        return -1;
    }
    return s;
}

void TFileExport::bbtnSetClick()
{
    const int s = itemToInsert();
    if (s < 0)
        return;
    const int r = destRow();
    items().set(r, s);
    fillDest();
    // Both grids advance after a set, so repeated presses fill consecutive columns with
    // consecutive items.
    selectDest(r + 1);
    updateButtons();
    if (s < ui.sgSrc->rowCount() - 1)
        ui.sgSrc->setCurrentCell(s + 1, 0);
}

void TFileExport::bbtnAddClick()
{
    const int s = itemToInsert();
    if (s < 0)
        return;
    const int r = destRow();
    items().add(r, s);
    fillDest();
    selectDest(r + 1);
    updateButtons();
}

void TFileExport::bbtnAllSetClick()
{
    if (!IsListSource(Source))
        return;
    items().setAll(static_cast<int>(ItemNames.size()));
    fillDest();
    selectDest(0);
    updateButtons();
}

void TFileExport::bbtnDeleteClick()
{
    if (Items().isEmpty())
        return;
    const int r = destRow();
    items().remove(r);
    fillDest();
    selectDest(r);
    updateButtons();
}

void TFileExport::bbtnAllDeleteClick()
{
    if (!IsListSource(Source))
        return;
    items().clear();
    fillDest();
    selectDest(0);
    updateButtons();
}

void TFileExport::bbtnUpClick()
{
    const int r = destRow();
    // Row 0 cannot move up. On the append row, Up only moves the selection to the last item.
    if (r == 0)
        return;
    if (r == Items().size()) {
        selectDest(r - 1);
        return;
    }
    if (items().up(r)) {
        fillDest();
        selectDest(r - 1);
    }
}

void TFileExport::bbtnDownClick()
{
    const int r = destRow();
    if (r == Items().size())
        return;
    if (items().down(r))
        fillDest();
    // The selection moves down one row even when down() moves nothing.
    selectDest(r + 1);
}

// ---- keys and drag and drop -------------------------------------------------------------------

bool TFileExport::destDragEvent(QEvent *event)
{
    // A drag is accepted only from sgSrc onto a real cell, and the selection follows the cursor.
    // Every drag event is consumed by returning true.
    auto *drag = static_cast<QDropEvent *>(event);
    const QModelIndex index = ui.sgDest->indexAt(drag->position().toPoint());
    if (drag->source() != ui.sgSrc || !index.isValid()) {
        drag->ignore();
        return true;
    }
    selectDest(index.row());
    drag->setDropAction(Qt::CopyAction);
    drag->accept();
    if (event->type() == QEvent::Drop)
        RunGuarded([this] {
            // After bbtnSetClick advances both grids, the drop puts the selection back on the row
            // just set and on the dragged item.
            const int srcRow = ui.sgSrc->currentRow();
            bbtnSetClick();
            selectDest(destRow() - 1);
            ui.sgSrc->setCurrentCell(srcRow, 0);
        });
    return true;
}

bool TFileExport::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (watched == ui.sgDest->viewport() &&
        (type == QEvent::DragEnter || type == QEvent::DragMove || type == QEvent::Drop))
        return destDragEvent(event);
    if (watched == ui.sgSrc->viewport() && type == QEvent::MouseButtonPress) {
        // The press that follows a double click starts no drag.
        ui.sgSrc->setDragEnabled(!srcDoubleClicked);
        srcDoubleClicked = false;
    }
    if (type == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        // Delete on sgDest and Insert on sgSrc act as keyboard shortcuts for Delete and Set,
        // without modifiers only.
        if (watched == ui.sgDest && key->key() == Qt::Key_Delete && key->modifiers() == Qt::NoModifier) {
            RunGuarded([this] { bbtnDeleteClick(); });
            return true;
        }
        if (watched == ui.sgSrc && key->key() == Qt::Key_Insert && key->modifiers() == Qt::NoModifier) {
            RunGuarded([this] { bbtnSetClick(); });
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// ---- settings ---------------------------------------------------------------------------------

void TFileExport::btnSaveClick()
{
    HourglassCursor hourglass;
    SaveSettings();
}

void TFileExport::SaveSettings()
{
    IniFile ini(SettingsFileName(), IniFile::WriteMode::Deferred);
    SaveFileExportSettings(ini, Settings);
    // A write failure throws EAppError naming the settings file.
    if (!ini.UpdateFile())
        throw EAppError(SettingsFileName() + QStringLiteral("\r\nファイルに書き込めませんでした"));
}
