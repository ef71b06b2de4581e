/*
 * Reads the first record of a chosen text file into samples shown one field per row in sgSrc, lets
 * the user build, per destination item (a row of sgDest), a mapping of fields and constants, and
 * then hands the result to TFileImportRun with a progress bar. The shared state is fileRead,
 * readFile, samples, dest and mapping; reading a file, failing to read one, or changing the
 * destination always clears the mapping through bbtnAllClearClick. Mapping rows are 1-based while
 * grid rows are 0-based, so row r of the mapping is grid row r - 1. The constructor runs
 * FormCreate, and the first show runs FormShow, which builds the destination rows. Option settings
 * are saved only after a committed import, while window bounds are saved on every close.
 */
#include "exchange/FImport.h"

#include "common/app/AppError.h"
#include "common/app/Folders.h"
#include "common/app/HandlerGuard.h"
#include "common/app/IniKeys.h"
#include "common/app/ProductInfo.h"
#include "common/app/Settings.h"
#include "common/controls/DialogConventions.h"
#include "common/database/DBInfo.h"
#include "common/ui/AppSub.h"
#include "common/ui/HelpTopic.h"
#include "common/ui/Hourglass.h"
#include "common/ui/MsgBoxPos.h"
#include "common/ui/WindowSettings.h"
#include "dictionary/ConAdrsDicClass.h"
#include "exchange/ConstIn.h"
#include "exchange/SetOrdVw.h"
#include "exchange/model/FileImportRun.h"
#include "exchange/model/ImportSource.h"
#include "platform/Cp932.h"
#include "platform/FileDialog.h"
#include "platform/IniFile.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QDragMoveEvent>
#include <QFileInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTableWidget>

#include <optional>

// Set at the end of the constructor; being a QPointer, it reads as null once the dialog is
// destroyed.
QPointer<TFileImport> FileImport;

namespace {

// One INI section holds both the option settings and the window bounds.
const QString Section = QStringLiteral("FILE IMPORT");
// Number of placeholder rows the source grid shows while no file is read.
constexpr int EmptySourceRows = 20;
// Each destination cell stores its TImportSlotKind under this role; refreshRow writes it and
// TSlotDelegate reads it.
constexpr int KindRole = Qt::UserRole;

// Fixed texts in blue, fields whose sample was empty in red; selected cells in lighter colours.
class TSlotDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    // The base class fills in the option first, so only the text colours change, and only for the
    // Const and EmptyField kinds; any other kind keeps the grid's palette.
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        const auto kind = static_cast<TImportSlotKind>(index.data(KindRole).toInt());
        if (kind == TImportSlotKind::Const) {
            option->palette.setColor(QPalette::Text, Qt::blue);
            option->palette.setColor(QPalette::HighlightedText, Qt::cyan);
        } else if (kind == TImportSlotKind::EmptyField) {
            option->palette.setColor(QPalette::Text, Qt::red);
            option->palette.setColor(QPalette::HighlightedText, Qt::yellow);
        }
    }
};

} // namespace

TFileImport::TFileImport(QWidget *owner) : QDialog(owner)
{
    // Parented to sgDest, so the delegate is deleted along with the grid.
    ui.setupUi(this);
    ui.sgDest->setItemDelegate(new TSlotDelegate(ui.sgDest));
    // Runs before any connection is made, so the check and combo changes it makes call no handler;
    // FormShow brings the options and rows up to date later.
    FormCreate();

    connect(ui.cbxDB, &QComboBox::currentIndexChanged, this, Guarded(this, &TFileImport::cbxDBClick));
    connect(ui.bbtnBrowseFile, &QPushButton::clicked, this, Guarded(this, &TFileImport::bbtnBrowseFileClick));
    connect(ui.bbtnSet, &QPushButton::clicked, this, Guarded(this, &TFileImport::bbtnSetClick));
    connect(ui.bbtnAdd, &QPushButton::clicked, this, Guarded(this, &TFileImport::bbtnAddClick));
    connect(ui.bbtnConst, &QPushButton::clicked, this, Guarded(this, &TFileImport::bbtnConstClick));
    connect(ui.bbtnDelete, &QPushButton::clicked, this, Guarded(this, &TFileImport::bbtnDeleteClick));
    connect(ui.bbtnRowClear, &QPushButton::clicked, this, Guarded(this, &TFileImport::bbtnRowClearClick));
    connect(ui.bbtnAllClear, &QPushButton::clicked, this, Guarded(this, &TFileImport::bbtnAllClearClick));
    connect(ui.bbtnUp, &QPushButton::clicked, this, Guarded(this, &TFileImport::bbtnUpClick));
    connect(ui.bbtnDown, &QPushButton::clicked, this, Guarded(this, &TFileImport::bbtnDownClick));
    connect(ui.bbtnAllSet, &QPushButton::clicked, this, Guarded(this, &TFileImport::bbtnAllSetClick));
    connect(ui.pmiSetOrderView, &QAction::triggered, this, Guarded(this, &TFileImport::pmiSetOrderViewClick));
    // The popup menu items reuse the button handlers, which act on destRow.
    connect(ui.pmiRowClear, &QAction::triggered, this, Guarded(this, &TFileImport::bbtnRowClearClick));
    connect(ui.pmiAllClear, &QAction::triggered, this, Guarded(this, &TFileImport::bbtnAllClearClick));
    connect(ui.btnImport, &QPushButton::clicked, this, Guarded(this, &TFileImport::btnImportClick));
    connect(ui.btnClose, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui.chkSetCorp, &QCheckBox::toggled, this, Guarded([this] { updateOptions(); }));
    connect(ui.sgDest, &QTableWidget::currentCellChanged, this, Guarded([this] { updateButtons(); }));
    // Grid rows are 0-based and mapping rows 1-based; rows with nothing set show no order view.
    connect(ui.sgDest, &QTableWidget::cellDoubleClicked, this, Guarded([this](int row) {
                if (mapping.isSet(row + 1))
                    showSetOrder(row + 1);
            }));
    // Double-clicking a source field acts like dropping it on the current destination cell.
    connect(ui.sgSrc, &QTableWidget::cellDoubleClicked, this, Guarded([this] { dropOnDest(); }));
    // The clicked cell becomes current first, so the menu's enabled states and the handlers it
    // triggers all refer to the row under the pointer.
    connect(ui.sgDest, &QWidget::customContextMenuRequested, this, Guarded([this](const QPoint &pos) {
                const QModelIndex index = ui.sgDest->indexAt(pos);
                if (index.isValid())
                    selectDest(index.row() + 1, index.column());
                const int r = destRow();
                ui.pmiSetOrderView->setEnabled(r > 0 && mapping.isSet(r));
                ui.pmiRowClear->setEnabled(r > 0 && mapping.isSet(r));
                ui.pmiAllClear->setEnabled(mapping.anySet());
                ui.pmDest->popup(ui.sgDest->viewport()->mapToGlobal(pos));
            }));

    // The filters give sgDest its key handling, its viewport the drag and drop, its header the
    // scroll while dragging, and sgSrc the Insert key.
    ui.sgDest->installEventFilter(this);
    ui.sgDest->viewport()->installEventFilter(this);
    ui.sgDest->horizontalHeader()->installEventFilter(this);
    ui.sgSrc->installEventFilter(this);

    DialogConventions::install(this);
    // Enter in the file edit reads the typed file, not the dialog's default button.
    DialogConventions::setEnterRoute(ui.edtFile, [this] {
        RunGuarded([this] { edtFileEnter(); });
        return true;
    });
    DialogConventions::setEnterRoute(ui.sgDest, [this] {
        ui.sgSrc->setFocus();
        return true;
    });
    // Enter on either corporate radio moves on to the priority check box.
    for (QRadioButton *radio : {ui.rbAll, ui.rbNoName})
        DialogConventions::setEnterRoute(radio, [this] {
            ui.chkPriorityClass->setFocus();
            return true;
        });
    FileImport = this;
}

TFileImport::~TFileImport()
{
    // The ui widgets are children that are deleted only after this destructor has run, so their
    // signals and event filters are cut here to keep them away from a dialog already partly
    // destroyed.
    for (QObject *control : std::initializer_list<QObject *>{
             ui.cbxDB, ui.bbtnBrowseFile, ui.bbtnSet, ui.bbtnAdd, ui.bbtnConst, ui.bbtnDelete, ui.bbtnRowClear,
             ui.bbtnAllClear, ui.bbtnUp, ui.bbtnDown, ui.bbtnAllSet, ui.pmiSetOrderView, ui.pmiRowClear, ui.pmiAllClear,
             ui.btnImport, ui.btnClose, ui.chkSetCorp, ui.sgDest, ui.sgSrc})
        control->disconnect(this);
    ui.sgDest->removeEventFilter(this);
    ui.sgDest->viewport()->removeEventFilter(this);
    ui.sgDest->horizontalHeader()->removeEventFilter(this);
    ui.sgSrc->removeEventFilter(this);
}

// Values are read into members that FormCreate later applies to the controls; an ImportDest
// outside 0..1 falls back to 0, and any SetCorpType other than 1 ends up as rbAll.
void TFileImport::loadSettings()
{
    const IniFile ini(SettingsFileName());
    LoadWindowBounds(this, ini, Section);
    ImportDest = ini.ReadInteger(Section, QStringLiteral("ImportDest"), 0);
    if (ImportDest < 0 || ImportDest > 1)
        ImportDest = 0;
    File = ini.ReadString(Section, QStringLiteral("File"), QString());
    SkipRecord = ini.ReadBool(Section, QStringLiteral("SkipRecord"), false);
    NotAutoSupplement = ini.ReadBool(Section, QStringLiteral("NotAutoSupplement"), false);
    SetCorp = ini.ReadBool(Section, QStringLiteral("SetCorp"), false);
    SetCorpType = ini.ReadInteger(Section, QStringLiteral("SetCorpType"), 0);
    PriorityClass = ini.ReadBool(Section, QStringLiteral("PriorityClass"), true);
}

void TFileImport::FormCreate()
{
    loadSettings();
    ui.cbxDB->addItems(ImportDestNames());
    {
        // Blocked so that setting the stored index does not call cbxDBClick before the grids are
        // configured.
        const QSignalBlocker block(ui.cbxDB);
        ui.cbxDB->setCurrentIndex(ImportDest);
    }
    ui.chkSkipRecord->setChecked(SkipRecord);
    ui.chkNotAutoSupplement->setChecked(NotAutoSupplement);
    ui.chkSetCorp->setChecked(SetCorp);
    (SetCorpType == 1 ? ui.rbNoName : ui.rbAll)->setChecked(true);
    ui.chkPriorityClass->setChecked(PriorityClass);
    // A remembered file is only displayed, not read; fileRead stays false until Enter or Browse
    // reads it.
    if (!File.isEmpty() && QFileInfo(File).isFile()) {
        ui.edtFile->setText(File);
        // Moves the cursor to the end so the tail of a long path stays visible.
        ui.edtFile->end(false);
    }

    // Both grids get rows four pixels taller than the font, and a disabled grid's base takes the
    // button colour so it looks inactive.
    const int rowHeight = fontMetrics().height() + 4;
    for (QTableWidget *grid : {ui.sgSrc, ui.sgDest}) {
        grid->verticalHeader()->setMinimumSectionSize(rowHeight);
        grid->verticalHeader()->setDefaultSectionSize(rowHeight);
        QPalette palette = grid->palette();
        palette.setColor(QPalette::Disabled, QPalette::Base, palette.color(QPalette::Button));
        grid->setPalette(palette);
    }
    // With per-item scrolling, one horizontal scroll-bar step is one slot column, which the Left
    // and Right key handling in eventFilter relies on.
    ui.sgDest->setHorizontalScrollMode(QAbstractItemView::ScrollPerItem);
    // Starts with placeholder rows and both grids disabled.
    showEmptySource();
    ui.bbtnSet->show();
    ui.bbtnAdd->hide();
    // Every mapping button starts disabled until updateButtons runs after the destination rows are
    // built.
    for (QWidget *w : {static_cast<QWidget *>(ui.bbtnConst), static_cast<QWidget *>(ui.bbtnDelete),
                       static_cast<QWidget *>(ui.bbtnRowClear), static_cast<QWidget *>(ui.bbtnAllClear),
                       static_cast<QWidget *>(ui.bbtnUp), static_cast<QWidget *>(ui.bbtnDown),
                       static_cast<QWidget *>(ui.bbtnAllSet), static_cast<QWidget *>(ui.btnImport)})
        w->setEnabled(false);
    ui.bbtnSet->setEnabled(false);
    ui.bbtnAdd->setEnabled(false);
}

void TFileImport::FormShow()
{
    // The header over the item names sits in the grid's corner, sized like the headers.
    const int frame = ui.sgDest->frameWidth();
    // Runs after the dialog is shown, when the header sizes are available to size the corner
    // label.
    ui.lblDestHeader->setGeometry(frame, frame, ui.sgDest->verticalHeader()->width(),
                                  ui.sgDest->horizontalHeader()->height());
    ui.lblDestHeader->raise();
    // Without -1, an index equal to the earlier dest would make cbxDBClick return at once and the
    // rows would never be built.
    dest = -1;
    cbxDBClick();
}

void TFileImport::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Only the first show builds the rows, so showing the dialog again keeps the user's mapping.
    if (!shownOnce) {
        shownOnce = true;
        RunGuarded([this] { FormShow(); });
    }
}

void TFileImport::done(int result)
{
    // Window bounds are saved on every close, whether accepted or rejected.
    IniFile ini(SettingsFileName());
    SaveWindowBounds(this, ini, Section, false);
    QDialog::done(result);
}

void TFileImport::keyPressEvent(QKeyEvent *event)
{
    // F1 opens the dialog's help topic; every other key keeps the standard dialog handling.
    if (event->key() == Qt::Key_F1) {
        ShowHelpTopic(HelpContext);
        return;
    }
    QDialog::keyPressEvent(event);
}

void TFileImport::updateOptions()
{
    // The options apply only to the customer destination, and the corporate sub-options also need
    // chkSetCorp; for any other destination all five stay disabled whatever their checked state.
    const bool customers = ui.cbxDB->currentIndex() == ImportDestCustomer;
    ui.chkNotAutoSupplement->setEnabled(customers);
    ui.chkSetCorp->setEnabled(customers);
    const bool corp = customers && ui.chkSetCorp->isChecked();
    ui.rbAll->setEnabled(corp);
    ui.rbNoName->setEnabled(corp);
    ui.chkPriorityClass->setEnabled(corp);
}

void TFileImport::cbxDBClick()
{
    // An empty combo reports -1, which is treated as index 0; choosing the index already shown
    // keeps the mapping.
    const int index = qMax(0, ui.cbxDB->currentIndex());
    if (index == dest)
        return;
    dest = index;
    updateOptions();
    items = ImportItems(dest, CsmMemoName[1], CsmMemoName[2]);
    // The mapping gets one row per item of the new destination.
    mapping.reset(static_cast<int>(items.size()));
    ui.sgDest->setRowCount(static_cast<int>(items.size()));
    QStringList names;
    for (const TImportItem &item : items)
        names.append(item.Name);
    ui.sgDest->setVerticalHeaderLabels(names);
    // Cells are created only where missing; refreshRow dereferences every cell of a row without
    // checking, so each must exist.
    for (int row = 0; row < ui.sgDest->rowCount(); ++row)
        for (int column = 0; column < ImportSlotCount; ++column)
            if (!ui.sgDest->item(row, column))
                ui.sgDest->setItem(row, column, new QTableWidgetItem);
    // Any earlier mapping referred to the previous destination's items, so it is cleared.
    bbtnAllClearClick();
}

void TFileImport::setGridsActive(bool active)
{
    ui.sgSrc->setEnabled(active);
    ui.sgDest->setEnabled(active);
}

void TFileImport::showEmptySource()
{
    // Clearing samples leaves source rows without text; no piece can be set from them because
    // every setter checks fileRead first.
    samples.clear();
    ui.sgSrc->clearContents();
    ui.sgSrc->setRowCount(EmptySourceRows);
    for (int row = 0; row < EmptySourceRows; ++row) {
        // Row numbers are right-aligned in three columns; row 0 shows as "  1".
        ui.sgSrc->setItem(row, 0, new QTableWidgetItem(QString::asprintf("%3d", row + 1)));
        ui.sgSrc->setItem(row, 1, new QTableWidgetItem);
    }
    setGridsActive(false);
}

void TFileImport::info(const QString &text)
{
    MessageBoxPos(this, text, ProductTitle(), MB_OK | MB_ICONINFORMATION, MBP_CENTER_OWNER);
}

bool TFileImport::ReadSourceFile(const QString &fileName)
{
    // Read is given the error output path, so a source file equal to it comes back as ErrorFile.
    const TImportSource source = TImportSource::Read(fileName, DataPath + QStringLiteral("InError.txt"));
    QString refusal;
    switch (source.outcome) {
    case TImportSource::Outcome::Read:
        break;
    case TImportSource::Outcome::ErrorFile:
        refusal = QStringLiteral("指定したテキストファイルは  \r\nエラー時に出力するファイルと同じため  \r\n"
                                 "入力ファイルとして指定できません  ");
        break;
    case TImportSource::Outcome::Empty:
        refusal = QStringLiteral("指定したテキストファイルには内容がありませんでした  ");
        break;
    case TImportSource::Outcome::Unreadable:
        refusal = QStringLiteral("指定したテキストファイルを読み込めませんでした  \r\n") + source.error;
        break;
    }
    // Any outcome other than Read yields a non-empty refusal, since each message is fixed text.
    if (!refusal.isEmpty()) {
        info(refusal);
        // Nothing of an earlier file stays usable: the mapping named its fields.
        fileRead = false;
        readFile.clear();
        showEmptySource();
        bbtnAllClearClick();
        return false;
    }
    // Source row n holds field n of the first record; srcField returns that row index as the field
    // number.
    samples = source.samples;
    ui.sgSrc->clearContents();
    ui.sgSrc->setRowCount(static_cast<int>(samples.size()));
    for (int row = 0; row < samples.size(); ++row) {
        ui.sgSrc->setItem(row, 0, new QTableWidgetItem(QString::asprintf("%3d", row + 1)));
        ui.sgSrc->setItem(row, 1, new QTableWidgetItem(samples[row]));
    }
    // Selects the first field so Set works without first clicking the source grid.
    ui.sgSrc->setCurrentCell(0, 1);
    setGridsActive(true);
    readFile = fileName;
    fileRead = true;
    // Even re-reading the same file clears the mapping, because the field list may have changed.
    bbtnAllClearClick();
    return true;
}

void TFileImport::edtFileEnter()
{
    // An empty name sends focus to Browse; a name that is not a file is reported. Pressing Enter
    // on the file already read does not read it again, so the mapping survives.
    const QString text = ui.edtFile->text().trimmed();
    if (text.isEmpty()) {
        ui.bbtnBrowseFile->setFocus();
        return;
    }
    if (!QFileInfo(text).isFile()) {
        info(QStringLiteral("指定したテキストファイルが見つかりません  "));
        ui.edtFile->setFocus();
        return;
    }
    if ((fileRead && text == readFile.trimmed()) || ReadSourceFile(text)) {
        if (ui.sgSrc->isEnabled())
            ui.sgSrc->setFocus();
    }
}

void TFileImport::bbtnBrowseFileClick()
{
    FileDialogRequest request;
    request.kind = FileDialogKind::Open;
    request.filter =
        QStringLiteral("テキストファイル (*.txt)|*.txt|ＣＳＶファイル (*.csv)|*.csv|すべてのファイル (*.*)|*.*");
    request.options = OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST;
    request.owner = this;
    const QString typed = ui.edtFile->text().trimmed();
    const QFileInfo typedInfo(typed);
    // Starts in the typed path's folder when that folder exists, preselecting the file when it
    // exists as well; otherwise it starts in SettingsFolder.
    if (!typed.isEmpty() && typedInfo.absoluteDir().exists()) {
        request.initialFolder = typedInfo.absolutePath();
        if (typedInfo.isFile())
            request.fileName = typedInfo.absoluteFilePath();
    } else {
        request.initialFolder = SettingsFolder;
    }
    request.place = OffsetPlacement(this, QPoint(15, 15));
    const FileDialogAnswer answer = ShowFileDialog(request);
    if (answer.accepted) {
        ui.edtFile->setText(answer.fileName);
        // The result is not needed: a failed read has already been reported and the state reset.
        ReadSourceFile(answer.fileName);
    }
    ui.edtFile->end(false);
    ui.edtFile->setFocus();
}

int TFileImport::destRow() const
{
    const int row = ui.sgDest->currentRow();
    // Result is a 1-based mapping row, with 0 meaning no row; when no cell is current it falls
    // back to row 1 if any item exists.
    return row < 0 ? (mapping.itemCount() > 0 ? 1 : 0) : row + 1;
}

int TFileImport::srcField() const
{
    const int row = ui.sgSrc->currentRow();
    // The current source row doubles as the field index, or 0 when no row is current.
    return row < 0 ? 0 : row;
}

void TFileImport::selectDest(int r, int column)
{
    // Clamps the column into the slot range, so callers may pass any column.
    ui.sgDest->setCurrentCell(r - 1, qBound(0, column, ImportSlotCount - 1));
}

void TFileImport::refreshRow(int r)
{
    // Writes every slot's text and kind into the row, so both the cell texts and the delegate's
    // colours follow the mapping.
    const TImportSlots &pieces = mapping.pieces(r);
    for (int n = 0; n < ImportSlotCount; ++n) {
        QTableWidgetItem *cell = ui.sgDest->item(r - 1, n);
        cell->setText(pieces[n].Text);
        cell->setData(KindRole, static_cast<int>(pieces[n].Kind));
    }
}

void TFileImport::refreshAll()
{
    for (int r = 1; r <= mapping.itemCount(); ++r)
        refreshRow(r);
}

void TFileImport::updateButtons()
{
    const int r = destRow();
    const bool set = r > 0 && mapping.isSet(r);
    const bool full = r > 0 && mapping.isFull(r);
    // Set shows for an empty row and Add for a row that holds pieces. Add and Const are disabled
    // once a row is full, and the move buttons keep the row in range; with ten items, a set row 10
    // disables Down.
    ui.bbtnSet->setVisible(!set);
    ui.bbtnAdd->setVisible(set);
    ui.bbtnSet->setEnabled(fileRead);
    ui.bbtnAdd->setEnabled(fileRead && !full);
    ui.bbtnConst->setEnabled(fileRead && !full);
    ui.bbtnDelete->setEnabled(set);
    ui.bbtnRowClear->setEnabled(set);
    ui.bbtnUp->setEnabled(set && r > 1);
    ui.bbtnDown->setEnabled(set && r < mapping.itemCount());
    ui.bbtnAllClear->setEnabled(mapping.anySet());
    ui.bbtnAllSet->setEnabled(fileRead);
    ui.btnImport->setEnabled(fileRead);
}

void TFileImport::SetPiece(int r, int slot, int s)
{
    // Slot 1 (from Set) goes to setField and any other slot (Add passes 0) to addField, each along
    // with the sample text; QList::value returns an empty string for an index out of range.
    const QString sample = samples.value(s);
    if (slot == 1)
        mapping.setField(r, s, sample);
    else
        mapping.addField(r, s, sample);
    refreshRow(r);
    ui.sgDest->setFocus();
    updateButtons();
}

void TFileImport::bbtnSetClick()
{
    if (!fileRead || destRow() == 0)
        return;
    SetPiece(destRow(), 1, srcField());
}

void TFileImport::bbtnAddClick()
{
    const int r = destRow();
    if (!fileRead || r == 0 || mapping.isFull(r))
        return;
    SetPiece(r, 0, srcField());
}

void TFileImport::bbtnConstClick()
{
    const int r = destRow();
    if (!fileRead || r == 0 || mapping.isFull(r))
        return;
    // The constant dialog is limited by the current item's ConstLimit.
    TConstantInput input(this, items[r - 1].ConstLimit);
    if (input.exec() != QDialog::Accepted)
        return;
    // The row is repainted only when addConst reports something added; the buttons are updated in
    // either case.
    if (mapping.addConst(r, input.GetValue()) > 0)
        refreshRow(r);
    updateButtons();
}

void TFileImport::bbtnDeleteClick()
{
    const int r = destRow();
    // A result of 0 means nothing was removed, so nothing is redrawn.
    if (r == 0 || mapping.deleteLast(r) == 0)
        return;
    refreshRow(r);
    updateButtons();
}

void TFileImport::bbtnRowClearClick()
{
    const int r = destRow();
    if (r == 0)
        return;
    mapping.clearRow(r);
    refreshRow(r);
    updateButtons();
}

void TFileImport::bbtnAllClearClick()
{
    mapping.clearAll();
    refreshAll();
    // Selecting row 1 makes destRow and the button states refer to a real row.
    if (mapping.itemCount() > 0)
        selectDest(1, 0);
    updateButtons();
}

void TFileImport::moveRow(int delta)
{
    const int r = destRow();
    const int target = r + delta;
    // Only a set row moves, and never past either end. With r = 3 and delta -1, rows 3 and 2 are
    // swapped and grid row 1 becomes current, keeping the column.
    if (r == 0 || !mapping.isSet(r) || target < 1 || target > mapping.itemCount())
        return;
    mapping.swapRows(r, target);
    refreshRow(r);
    refreshRow(target);
    selectDest(target, ui.sgDest->currentColumn());
    updateButtons();
}

void TFileImport::bbtnUpClick()
{
    moveRow(-1);
}

void TFileImport::bbtnDownClick()
{
    moveRow(1);
}

void TFileImport::bbtnAllSetClick()
{
    if (!fileRead)
        return;
    // Any answer other than Yes leaves the mapping as it was.
    if (MessageBoxPos(this,
                      QStringLiteral("ファイルの１件目の項目情報を元に  \r\n入力する項目へまとめてセットします  \r\n"
                                     "よろしいですか？  \r\n\r\n※認識する項目名については  \r\n"
                                     "  マニュアル及びオンラインヘルプを参照してください  "),
                      ProductTitle(), MB_YESNO | MB_ICONQUESTION, MBP_CENTER_OWNER) != IDYES)
        return;
    // The old mapping is cleared and chkSkipRecord is forced on before the samples are matched
    // against the item names.
    bbtnAllClearClick();
    ui.chkSkipRecord->setChecked(true);
    mapping.assignByNames(items, samples);
    refreshAll();
    updateButtons();
}

void TFileImport::showSetOrder(int r)
{
    QStringList texts;
    // The order view lists the row's slot texts in slot order.
    for (const TImportSlot &slot : mapping.pieces(r))
        texts.append(slot.Text);
    TSetOrderView view(this);
    view.SetItems(texts);
    view.exec();
}

void TFileImport::pmiSetOrderViewClick()
{
    const int r = destRow();
    if (r > 0 && mapping.isSet(r))
        showSetOrder(r);
}

void TFileImport::dropOnDest()
{
    if (!fileRead)
        return;
    // Set is used when the row is empty, otherwise Add; both recheck that a file is read, and Add
    // also checks that the row is not full.
    if (ui.bbtnSet->isVisible() || !mapping.isSet(destRow()))
        bbtnSetClick();
    else
        bbtnAddClick();
}

bool TFileImport::destDragEvent(QEvent *event)
{
    auto *drag = static_cast<QDropEvent *>(event);
    // Every drag event over the viewport is consumed, so the grid's own drop handling never runs;
    // only drags from sgSrc with a file read are accepted.
    if (drag->source() != ui.sgSrc || !fileRead) {
        drag->ignore();
        return true;
    }
    const QModelIndex index = ui.sgDest->indexAt(drag->position().toPoint());
    if (!index.isValid()) {
        drag->ignore();
        return true;
    }
    // While dragging, the current cell follows the pointer, so the drop lands on the cell under
    // it.
    selectDest(index.row() + 1, index.column());
    drag->setDropAction(Qt::CopyAction);
    drag->accept();
    if (event->type() == QEvent::Drop)
        RunGuarded([this] { dropOnDest(); });
    return true;
}

bool TFileImport::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (watched == ui.sgDest->viewport() &&
        (type == QEvent::DragEnter || type == QEvent::DragMove || type == QEvent::Drop))
        return destDragEvent(event);
    if (watched == ui.sgDest->horizontalHeader() && (type == QEvent::DragEnter || type == QEvent::DragMove)) {
        // Over the header row nothing is dropped; the rows scroll down towards the first.
        static_cast<QDropEvent *>(event)->ignore();
        QScrollBar *bar = ui.sgDest->verticalScrollBar();
        // Each drag-enter or drag-move over the header scrolls one step towards the top and stops
        // at the minimum.
        if (bar->value() > bar->minimum())
            bar->setValue(bar->value() - 1);
        return true;
    }
    if (type == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        // Delete removes the row's last piece; Left and Right scroll one column instead of moving
        // the current cell.
        if (watched == ui.sgDest && key->modifiers() == Qt::NoModifier) {
            if (key->key() == Qt::Key_Delete) {
                RunGuarded([this] { bbtnDeleteClick(); });
                return true;
            }
            if (key->key() == Qt::Key_Left || key->key() == Qt::Key_Right) {
                QScrollBar *bar = ui.sgDest->horizontalScrollBar();
                bar->setValue(bar->value() + (key->key() == Qt::Key_Left ? -1 : 1));
                return true;
            }
        }
        // Insert in the source grid works like dropping the current field.
        if (watched == ui.sgSrc && key->key() == Qt::Key_Insert && key->modifiers() == Qt::NoModifier) {
            RunGuarded([this] { dropOnDest(); });
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

TImportRequest TFileImport::ImportRequest() const
{
    TImportRequest request;
    // Dest is clamped as in saveSettings; FieldCount is the number of fields in the first record,
    // and SetCorpType uses the same 1-or-0 encoding as the settings.
    request.Dest = qMax(0, dest);
    request.FileName = readFile;
    request.FieldCount = static_cast<int>(samples.size());
    request.Mapping = mapping;
    request.SkipRecord = ui.chkSkipRecord->isChecked();
    request.NotAutoSupplement = ui.chkNotAutoSupplement->isChecked();
    request.SetCorp = ui.chkSetCorp->isChecked();
    request.SetCorpType = ui.rbNoName->isChecked() ? 1 : 0;
    request.PriorityClass = ui.chkPriorityClass->isChecked();
    return request;
}

void TFileImport::btnImportClick()
{
    if (!fileRead) {
        info(QStringLiteral("テキストファイルが読み込まれていません  "));
        ui.edtFile->setFocus();
        return;
    }
    if (!mapping.anySet()) {
        info(QStringLiteral("入力する項目がセットされていません  "));
        return;
    }
    // The call destination requires mapping rows 1 and 2.
    if (dest == ImportDestCall) {
        if (!mapping.isSet(1)) {
            info(QStringLiteral("着信日付は必須項目です  \r\nセットしてください  "));
            ui.sgDest->setFocus();
            return;
        }
        if (!mapping.isSet(2)) {
            info(QStringLiteral("着信時刻は必須項目です  \r\nセットしてください  "));
            ui.sgDest->setFocus();
            return;
        }
    }
    int lines = 0;
    {
        const HourglassCursor hourglass;
        // The hourglass lasts only while lines are counted; a count of zero or less stops the
        // import before any question is asked.
        lines = TFileImportRun::CountDataLines(readFile, ui.chkSkipRecord->isChecked());
    }
    if (lines <= 0) {
        info(QStringLiteral("指定したテキストファイルには  \r\n内容が１件しかありませんでした  "));
        return;
    }
    // MB_DEFBUTTON2 makes No the default answer.
    if (MessageBoxPos(this, QStringLiteral("テキストファイルの取り込みを開始します  \r\nよろしいですか？  "),
                      ProductTitle(), MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2, MBP_CENTER_OWNER) != IDYES)
        return;
    // Repaints the dialog before the long run begins.
    repaint();
    // Held in an optional so the hourglass can end before a message box appears.
    std::optional<HourglassCursor> hourglass(std::in_place);
    const TImportResult result = RunImport(lines);
    // After a rollback the dialog stays open and no settings are saved.
    if (result.RolledBack) {
        hourglass.reset();
        MessageBoxPos(this,
                      QStringLiteral("テキストファイルの取り込みを中止しました  \r\n登録はすべて取り消されました  "
                                     "\r\n\r\n読込件数 : %1 件  \r\n登録件数 : 0 件  \r\n\r\n")
                              .arg(result.Read) +
                          result.Error,
                      ProductTitle(), MB_OK | MB_ICONERROR, MBP_CENTER_OWNER);
        return;
    }
    // The lists follow only what was committed; a list that cannot be written is reported on its own.
    RunGuarded([&] { TFileImportRun::UpdateInputLists(*DMQVDiner, result.InputListValues); });
    hourglass.reset();
    info(QStringLiteral("テキストファイルの取り込みが完了しました  \r\n\r\n読込件数 : %1 件  \r\n登録件数 : %2 件  ")
             .arg(result.Read)
             .arg(result.Registered));
    // Reached only after a committed import; if saveSettings throws, accept is skipped and the
    // dialog stays open.
    saveSettings();
    accept();
}

TImportResult TFileImport::RunImport(int lines)
{
    // Created whatever the options say: a missing address library stops the import before it starts.
    TContinualAdrsSearch search(ProgramFolder, ProgramFolder + QStringLiteral("Dic/"));
    TFileImportRun run(*DMQVDiner, ImportRequest(), &search);
    const QList<QGroupBox *> boxes = {ui.gbxFile, ui.gbxItems, ui.gbxOption};
    for (QGroupBox *box : boxes)
        box->setEnabled(false);
    // One progress callback per line counted; each adds one to the bar and processes only
    // non-input events, so the bar repaints while clicks and keys are held back.
    ui.pgbarImport->setRange(0, lines);
    ui.pgbarImport->setValue(0);
    run.OnProgress = [this] {
        ui.pgbarImport->setValue(ui.pgbarImport->value() + 1);
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
    const TImportResult result = run.RunImport();
    for (QGroupBox *box : boxes)
        box->setEnabled(true);
    return result;
}

void TFileImport::saveSettings()
{
    // Deferred mode collects the writes, and UpdateFile writes them all at once; a failure is
    // raised as EAppError naming the settings file.
    IniFile ini(SettingsFileName(), IniFile::WriteMode::Deferred);
    // Stored clamped, matching how loadSettings reads it back.
    ini.WriteInteger(Section, QStringLiteral("ImportDest"), qMax(0, dest));
    // A path without a code-page-932 form would come back as another path.
    bool encodable = false;
    Cp932::FromUnicode(readFile, &encodable);
    // When the path cannot be encoded, the File key keeps its earlier value.
    if (encodable)
        ini.WriteString(Section, QStringLiteral("File"), readFile);
    ini.WriteBool(Section, QStringLiteral("SkipRecord"), ui.chkSkipRecord->isChecked());
    ini.WriteBool(Section, QStringLiteral("NotAutoSupplement"), ui.chkNotAutoSupplement->isChecked());
    ini.WriteBool(Section, QStringLiteral("SetCorp"), ui.chkSetCorp->isChecked());
    ini.WriteInteger(Section, QStringLiteral("SetCorpType"), ui.rbNoName->isChecked() ? 1 : 0);
    ini.WriteBool(Section, QStringLiteral("PriorityClass"), ui.chkPriorityClass->isChecked());
    if (!ini.UpdateFile())
        throw EAppError(SettingsFileName() + QStringLiteral("\r\nの書き込みに失敗しました  "));
}
