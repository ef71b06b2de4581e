/*
 * The list-print dialog. The user picks a source; each source has its own record picker window
 * shown beside the dialog. The user then builds a print order from the source's item table, keeps
 * named templates per source, formats the page, saves the settings and opens a preview. Settings
 * and templates are loaded on construction. The first show resets Source so that cbxSourceClick
 * runs in full: it shows the picker, builds ItemTable, refreshes the template combo and fills both
 * lists from Layouts[Source]. Layouts, Templates and HasLastLayout are indexed by source.
 * TemplateIndex is the last template loaded into the print order, and -1 forces the next
 * cbxTemplateNameClick to reload.
 */
#include "listprint/ListPrt.h"

#include "common/app/AppError.h"
#include "common/app/Folders.h"
#include "common/app/HandlerGuard.h"
#include "common/app/ProductInfo.h"
#include "common/app/ProgramEvents.h"
#include "common/app/Settings.h"
#include "common/controls/DialogConventions.h"
#include "common/controls/PaintPanel.h"
#include "common/controls/UpDownEdit.h"
#include "common/text/StrFunc.h"
#include "common/ui/Hourglass.h"
#include "common/ui/ModalRaise.h"
#include "common/ui/MsgBoxPos.h"
#include "common/ui/PrtInfo.h"
#include "common/ui/WindowSettings.h"
#include "listprint/ListPrtPreview.h"
#include "listprint/SourcePicker.h"
#include "platform/IniFile.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStackedWidget>

#include <algorithm>

// Points at the live dialog. It is set in the constructor and cleared only by that same dialog's
// destructor.
TListPrint *ListPrint = nullptr;

namespace {

const QString Section = QStringLiteral("LIST PRINT");
constexpr int ItemRole = Qt::UserRole;
// The print order always ends with this blank row. Inserting while it is current appends after the
// last item.
constexpr int EmptyRow = -1; // the item of the print order's last row: the place after the last column

// The item number stored on an entry. In lbxSrc it is also the entry's ItemTable index, as set by
// FillSourceList.
int ItemOf(const QListWidgetItem *item)
{
    return item->data(ItemRole).toInt();
}

QListWidgetItem *ListItem(const QString &text, int itemNo)
{
    auto *item = new QListWidgetItem(text);
    item->setData(ItemRole, itemNo);
    return item;
}

} // namespace

TListPrint::TListPrint(QWidget *owner) : QDialog(owner)
{
    ui.setupUi(this);
    // Window-modal: the menu window waits, the picker list beside the dialog stays usable.
    setWindowModality(Qt::WindowModal);
    ListPrint = this;
    RaiseModalOnActivation(this);
    FormCreate();
}

// Every connection, callback and event filter into this dialog is cut first, so nothing reaches it
// while its children and pickers are torn down.
TListPrint::~TListPrint()
{
    for (QObject *control : std::initializer_list<QObject *>{ui.pageButtons,
                                                             ui.cbxSource,
                                                             ui.cbxTemplateName,
                                                             ui.bbtnSaveTemplate,
                                                             ui.bbtnDeleteTemplate,
                                                             ui.lbxSrc,
                                                             ui.bbtnSet,
                                                             ui.bbtnDelete,
                                                             ui.bbtnAllDelete,
                                                             ui.lbxDest,
                                                             ui.bbtnUp,
                                                             ui.bbtnDown,
                                                             ui.chkIgnoreTdfkn,
                                                             ui.edtTitle,
                                                             ui.cbxTitlePosX,
                                                             ui.chkViewDate,
                                                             ui.dtpViewDate,
                                                             ui.chkViewPage,
                                                             ui.cbxPageType,
                                                             ui.cbxDatePosX,
                                                             ui.cbxDatePosY,
                                                             ui.cbxPagePosX,
                                                             ui.cbxPagePosY,
                                                             ui.lbxFontName,
                                                             ui.cbxFontSize,
                                                             ui.chkBold,
                                                             ui.chkItalic,
                                                             ui.cbxRows,
                                                             ui.lineButtons,
                                                             ui.bbtnHeaderColor,
                                                             ui.bbtnClearHeaderColor,
                                                             ui.bbtnDataColor,
                                                             ui.bbtnDeleteDataColor,
                                                             ui.dataSelect,
                                                             ui.bbtnPrinter,
                                                             ui.btnPrint,
                                                             ui.btnSave,
                                                             ui.btnClose,
                                                             ui.btnPreview,
                                                             &ProgramEvents::instance()})
        disconnect(control, nullptr, this, nullptr);
    disconnect(this, &QDialog::finished, this, nullptr);
    // Any open preview is closed before the dialog goes.
    closePreview();
    for (TUpDownEdit *number :
         {ui.udSize, ui.udOffsetX, ui.udOffsetY, ui.udInterval, ui.udRangeBegin, ui.udRangeEnd, ui.udCopies})
        number->OnChange = nullptr;
    ui.pnlLinePreview->OnPaint = nullptr;
    for (QObject *watched : std::initializer_list<QObject *>{ui.lbxSrc, ui.lbxDest, ui.lbxDest->viewport(), ui.edtTitle,
                                                             ui.lbxColor->viewport()})
        watched->removeEventFilter(this);
    for (int source = 0; source < ListSourceCount; ++source)
        CloseSourcePicker(source);
    // Only the window bounds are written here; the layout is saved only by btnSaveClick.
    RunGuarded([this] {
        IniFile ini(SettingsFileName(), IniFile::WriteMode::Deferred);
        WriteWindowBounds(ini, Section, NormalWindowBounds(this), false);
        ini.UpdateFile();
    });
    if (ListPrint == this)
        ListPrint = nullptr;
}

void TListPrint::FormCreate()
{
    // Settings must be loaded before the picker is created, since CreateSourcePicker takes the
    // loaded Source.
    LoadWindowBounds(this, IniFile(SettingsFileName()), Section);
    LoadSettings();
    CreateSourcePicker(Source, this);
    InitControls();
    LoadTemplates();
    enableLayoutButtons();
    ui.btnPreview->setText(QStringLiteral("プレビューを開く"));

    connect(ui.cbxSource, &QComboBox::activated, this, Guarded(this, &TListPrint::cbxSourceClick));
    connect(ui.cbxTemplateName, &QComboBox::activated, this, Guarded(this, &TListPrint::cbxTemplateNameClick));
    connect(ui.bbtnSaveTemplate, &QPushButton::clicked, this, Guarded(this, &TListPrint::bbtnSaveTemplateClick));
    connect(ui.bbtnDeleteTemplate, &QPushButton::clicked, this, Guarded(this, &TListPrint::bbtnDeleteTemplateClick));
    connect(ui.bbtnSet, &QPushButton::clicked, this, Guarded(this, &TListPrint::bbtnSetClick));
    connect(ui.bbtnDelete, &QPushButton::clicked, this, Guarded(this, &TListPrint::bbtnDeleteClick));
    connect(ui.bbtnAllDelete, &QPushButton::clicked, this, Guarded(this, &TListPrint::bbtnAllDeleteClick));
    connect(ui.lbxSrc, &QListWidget::itemDoubleClicked, this, Guarded(this, &TListPrint::bbtnSetClick));
    connect(ui.lbxDest, &QListWidget::itemDoubleClicked, this, Guarded(this, &TListPrint::bbtnDeleteClick));
    connect(ui.btnSave, &QPushButton::clicked, this, Guarded(this, &TListPrint::btnSaveClick));
    connect(ui.btnClose, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui.btnPreview, &QPushButton::clicked, this, Guarded(this, &TListPrint::btnPreviewClick));
    // The preview goes with the dialog.
    connect(this, &QDialog::finished, this, Guarded([this] { closePreview(); }));
    // A list change matters only when its kind is the current source's picker.
    connect(&ProgramEvents::instance(), &ProgramEvents::sourceListChanged, this, Guarded([this](RecordListKind kind) {
        if (IsListSource(Source) && ListSourceAt(Source).Picker == kind)
            SourceListChanged();
    }));
    ui.lbxSrc->installEventFilter(this);
    ui.lbxDest->installEventFilter(this);
    wireContentPage();
    wireFormatPage();
    wireRulePage();
    wireRangePage();
    DialogConventions::install(this);
    wireEnterKeys();
}

void TListPrint::LoadSettings()
{
    ListPrintSettings settings = LoadListPrintSettings(IniFile(SettingsFileName()));
    Source = settings.Source;
    Layout = std::move(settings.Layout);
    Layouts = std::move(settings.Layouts);
    PrinterInfo = std::make_unique<TPrinterInfo>(SettingsFolder + QStringLiteral("LstPrint.pi"));
}

void TListPrint::SaveSettings()
{
    IniFile ini(SettingsFileName(), IniFile::WriteMode::Deferred);
    SaveListPrintSettings(ini, {Source, Layout, Layouts});
    if (!ini.UpdateFile())
        throw EAppError(SettingsFileName() + QStringLiteral("\r\nファイルに書き込めませんでした"));
    // The copy count lives in the printer file, so it is copied in from the layout before that
    // file is saved.
    PrinterInfo->SetCopies(Layout.Copies);
    if (!PrinterInfo->Save())
        throw EAppError(PrinterInfo->FileName + QStringLiteral("\r\nファイルに書き込めませんでした"));
}

// CollectLayout moves the controls' values into Layout first, or the save would write stale
// values.
void TListPrint::btnSaveClick()
{
    HourglassCursor hourglass;
    CollectLayout();
    SaveSettings();
}

void TListPrint::LoadTemplates()
{
    // All template files are read before any last-layout entry is added. HasLastLayout records per
    // source whether one was added.
    for (int source = 0; source < ListSourceCount; ++source)
        Templates[source] =
            LoadTemplateFile(DataPath + ListSourceAt(source).TemplateFile, ListSourceAt(source).ItemCount);
    for (int source = 0; source < ListSourceCount; ++source)
        HasLastLayout[source] = AddLastLayoutTemplate(Templates[source], Layouts[source]);
}

void TListPrint::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The flag runs FormShow on the first show only; later shows keep the current state.
    if (!shown) {
        shown = true;
        RunGuarded([this] { FormShow(); });
    }
}

void TListPrint::FormShow()
{
    // Source set to -1 makes cbxSourceClick treat the loaded source as a change. With -1, no
    // picker is closed.
    Source = -1;
    cbxSourceClick();
    sbtnPageChangeClick(0);
}

// ---- record picker ----------------------------------------------------------------------------

IRecordList *TListPrint::picker() const
{
    return SourcePicker(Source);
}

int TListPrint::GetListCount() const
{
    return PickerRows::Count(picker());
}

int TListPrint::GetListSelCount() const
{
    return PickerRows::SelCount(picker());
}

int TListPrint::GetListFirstSelected() const
{
    return PickerRows::FirstSelected(picker());
}

int TListPrint::GetListLastSelected() const
{
    return PickerRows::LastSelected(picker());
}

bool TListPrint::IsListRowSelected(int Row) const
{
    return PickerRows::IsSelected(picker(), Row);
}

int TListPrint::GetListRowRecNo(int Row) const
{
    return PickerRows::RecNoAt(picker(), Row);
}

void TListPrint::SourceListChanged()
{
    const int count = GetListCount();
    // The user's range is kept while the count stays the same. Otherwise it resets to all rows;
    // for example, a count of 25 gives 1 to 25, and a count of 0 gives 0 to 0.
    if (count != RangeEndMax) {
        RangeBeginMin = RangeEndMin = count > 0 ? 1 : 0;
        RangeBeginMax = RangeEndMax = count;
        RangeBegin = RangeBeginMin;
        RangeEnd = count;
        showRange();
    }
    UpdateDataCount();
}

// ---- model ------------------------------------------------------------------------------------

void TListPrint::GetItemFormat(int Index, TItemFormat &item) const
{
    // An index out of range leaves item as the caller had it.
    if (Index >= 0 && Index < ItemTable.size())
        item = ItemTable[Index];
}

void TListPrint::GetLayoutItem(int Source, int Index, TLayoutItem &item) const
{
    if (IsListSource(Source) && Index >= 0 && Index < Layouts[Source].size())
        item = Layouts[Source][Index];
}

int TListPrint::GetLayoutItemCount(int Source) const
{
    return IsListSource(Source) ? static_cast<int>(Layouts[Source].size()) : 0;
}

void TListPrint::BuildItemTable()
{
    ItemTable = ::BuildItemTable(Source, CsmMemoName, RsvMemoName);
}

void TListPrint::FillSourceList()
{
    ui.lbxSrc->clear();
    for (int index = 0; index < ItemTable.size(); ++index)
        ui.lbxSrc->addItem(ListItem(ItemTable[index].Name, index));
    ui.lbxSrc->setCurrentRow(0);
}

void TListPrint::FillDestList(const TLayoutItems &layout)
{
    // The source list is rebuilt in full so that moved items can be taken out of it again.
    FillSourceList();
    ui.lbxDest->clear();
    for (const TLayoutItem &entry : layout) {
        // A layout entry whose item is no longer in the source list is skipped. A non-blank item
        // listed twice therefore shows once.
        for (int row = 0; row < ui.lbxSrc->count(); ++row) {
            if (ItemOf(ui.lbxSrc->item(row)) != entry.ItemNo)
                continue;
            ui.lbxDest->addItem(ListItem(ui.lbxSrc->item(row)->text(), entry.ItemNo));
            // The blank item stays in the source list, so it can be placed any number of times.
            if (entry.ItemNo != BlankItemNo)
                delete ui.lbxSrc->takeItem(row);
            break;
        }
    }
    // The trailing blank row, added after the layout entries.
    ui.lbxDest->addItem(ListItem(QString(), EmptyRow));
    ui.lbxSrc->setCurrentRow(0);
    selectDestRow(0);
    UpdateItemSizeEdit();
}

// ---- templates --------------------------------------------------------------------------------

int TListPrint::customTemplateCount() const
{
    // The last-layout entry does not count against MaxCustomTemplates.
    return static_cast<int>(Templates[Source].size()) - (HasLastLayout[Source] ? 1 : 0);
}

bool TListPrint::isLastLayoutChosen() const
{
    // The last-layout entry is taken to be at index 0 whenever it exists.
    return TemplateIndex == 0 && HasLastLayout[Source];
}

void TListPrint::enableLayoutButtons()
{
    const bool entries = IsListSource(Source) && !Layouts[Source].isEmpty();
    ui.bbtnSaveTemplate->setEnabled(entries && customTemplateCount() < MaxCustomTemplates);
    ui.bbtnDelete->setEnabled(entries);
    ui.bbtnAllDelete->setEnabled(entries);
    ui.btnSave->setEnabled(entries);
    ui.btnPrint->setEnabled(entries && DataCount > 0);
}

void TListPrint::cbxSourceClick()
{
    const int chosen = ui.cbxSource->currentIndex();
    // Re-choosing the current source does nothing, so its layout and picker stay as they are.
    if (chosen == Source || !IsListSource(chosen))
        return;
    if (IsListSource(Source))
        CloseSourcePicker(Source);
    Source = chosen;
    ShowSourcePicker(Source, this);
    // The picker just shown beside keeps the dialog in front of the user.
    raise();
    activateWindow();
    BuildItemTable();
    ui.cbxTemplateName->setEditText(QString());
    RefreshTemplateCombo();
    // With no templates, the combo's index is -1, so cbxTemplateNameClick loads nothing; the lists
    // are filled from the layout directly.
    if (Templates[Source].isEmpty())
        FillDestList(Layouts[Source]);
    enableLayoutButtons();
    UpdateMoveButtons();
    SourceListChanged();
}

void TListPrint::RefreshTemplateCombo()
{
    QComboBox *combo = ui.cbxTemplateName;
    // The typed or chosen name is re-found after rebuilding. A missing name falls back to the
    // first entry.
    const QString remembered = combo->currentText();
    {
        const QSignalBlocker blocker(combo);
        combo->clear();
        for (const TTemplate &entry : Templates[Source])
            combo->addItem(entry.Name);
        const int exact = combo->findText(remembered, Qt::MatchExactly | Qt::MatchCaseSensitive);
        combo->setCurrentIndex(exact >= 0 ? exact : (combo->count() > 0 ? 0 : -1));
        if (combo->count() == 0)
            combo->setEditText(QString());
    }
    ui.bbtnDeleteTemplate->setEnabled(customTemplateCount() > 0);
    // Reset so the following call reloads even when the index is unchanged.
    TemplateIndex = -1;
    cbxTemplateNameClick();
}

void TListPrint::cbxTemplateNameClick()
{
    const int index = ui.cbxTemplateName->currentIndex();
    if (index == TemplateIndex)
        return;
    TemplateIndex = index;
    if (index < 0 || index >= Templates[Source].size())
        return;
    // Choosing a template replaces the current print order of this source with a copy of its
    // items.
    Layouts[Source] = Templates[Source][index].Items;
    FillDestList(Layouts[Source]);
    enableLayoutButtons();
    // The last-layout entry cannot be deleted, so its delete button is disabled.
    ui.bbtnDeleteTemplate->setEnabled(!isLastLayoutChosen());
    UpdateMoveButtons();
    refreshPreview();
}

void TListPrint::cbxTemplateNameKeyPress()
{
    // A name typed in full chooses its template, as picking it from the list would.
    const int exact = ui.cbxTemplateName->findText(TrimText(ui.cbxTemplateName->currentText()),
                                                   Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (exact >= 0) {
        const QSignalBlocker blocker(ui.cbxTemplateName);
        ui.cbxTemplateName->setCurrentIndex(exact);
    }
    // Also reloads when no exact match was found, so the current entry's layout is restored.
    TemplateIndex = -1;
    cbxTemplateNameClick();
    ui.lbxSrc->setFocus();
}

int TListPrint::box(const QString &text, unsigned flags)
{
    return MessageBoxPos(this, text, ProductTitle(), flags, MBP_CENTER_OWNER);
}

// Leaves the cursor at the end of the name with nothing selected.
void TListPrint::focusTemplateText()
{
    ui.cbxTemplateName->setFocus();
    ui.cbxTemplateName->lineEdit()->deselect();
    ui.cbxTemplateName->lineEdit()->end(false);
}

void TListPrint::bbtnSaveTemplateClick()
{
    const QString name = TrimText(ui.cbxTemplateName->currentText());
    if (name.isEmpty()) {
        box(QStringLiteral("保存するにはテンプレート名をつけてください  "), MB_OK | MB_ICONINFORMATION);
        ui.cbxTemplateName->setFocus();
        return;
    }
    if (name == LastLayoutName()) {
        box(QStringLiteral("そのテンプレート名はアプリケーションで使われています  \r\n別の名称で保存してください  "),
            MB_OK | MB_ICONINFORMATION);
        focusTemplateText();
        return;
    }
    // A name the template file cannot keep as it is would come back changed or not at all.
    if (!TemplateNameStorable(name)) {
        box(QStringLiteral("そのテンプレート名は使用できません  \r\n別の名称で保存してください  "),
            MB_OK | MB_ICONINFORMATION);
        focusTemplateText();
        return;
    }
    TTemplateList &templates = Templates[Source];
    const int existing = IndexOfTemplate(templates, name);
    // A name already used by another template is refused. The same name as the loaded template
    // overwrites that template.
    if (existing >= 0 && existing != TemplateIndex) {
        box(QStringLiteral("同じ名称のカスタムテンプレートが保存されています  \r\n別の名称で保存してください  "),
            MB_OK | MB_ICONINFORMATION);
        focusTemplateText();
        return;
    }
    if (existing >= 0) {
        templates[existing].Items = Layouts[Source];
    } else {
        // At the limit, a new name is dropped without a message; the save button is normally
        // disabled by then.
        if (customTemplateCount() >= MaxCustomTemplates)
            return;
        templates.append({name, Layouts[Source]});
    }
    // Set before RefreshTemplateCombo, which re-finds this text and so selects the saved entry.
    ui.cbxTemplateName->setEditText(name);
    SaveTemplateFile();
    ui.bbtnSaveTemplate->setEnabled(customTemplateCount() < MaxCustomTemplates);
    RefreshTemplateCombo();
    ui.cbxTemplateName->setFocus();
}

void TListPrint::bbtnDeleteTemplateClick()
{
    const QString name = TrimText(ui.cbxTemplateName->currentText());
    if (name == LastLayoutName()) {
        box(QStringLiteral("そのテンプレート名はアプリケーションで使われているため  \r\n削除できません  "),
            MB_OK | MB_ICONINFORMATION);
        return;
    }
    TTemplateList &templates = Templates[Source];
    const int index = IndexOfTemplate(templates, name);
    if (index < 0) {
        box(QStringLiteral("指定したテンプレート名が見つかりません  "), MB_OK | MB_ICONINFORMATION);
        return;
    }
    const QString question =
        QStringLiteral("「") + name + QStringLiteral("」  \r\n\r\nこのテンプレートを削除してもよろしいですか？  ");
    if (box(question, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON1) != IDYES)
        return;
    templates.removeAt(index);
    SaveTemplateFile();
    // The deleted name is no longer found, so the combo falls to entry 0, and that entry's layout
    // replaces the print order.
    RefreshTemplateCombo();
    if (!ui.bbtnDeleteTemplate->isEnabled())
        ui.lbxSrc->setFocus();
}

void TListPrint::SaveTemplateFile()
{
    ::SaveTemplateFile(DataPath + ListSourceAt(Source).TemplateFile, Templates[Source], HasLastLayout[Source]);
}

// ---- print order ------------------------------------------------------------------------------

void TListPrint::selectDestRow(int row)
{
    // For example, with 3 rows, row 5 becomes 2; the row above the blank row is never passed over.
    ui.lbxDest->setCurrentRow(std::clamp(row, 0, ui.lbxDest->count() - 1));
}

void TListPrint::bbtnSetClick()
{
    TLayoutItems &layout = Layouts[Source];
    if (layout.size() >= MaxLayoutItems) {
        box(QStringLiteral("設定できる項目数は%1項目です  \r\nこれ以上追加できません  ").arg(MaxLayoutItems),
            MB_OK | MB_ICONINFORMATION);
        return;
    }
    const int srcRow = ui.lbxSrc->currentRow();
    if (srcRow < 0)
        return;
    HourglassCursor hourglass;
    const int itemNo = ItemOf(ui.lbxSrc->item(srcRow));
    int destRow = ui.lbxDest->currentRow();
    // The blank row's index equals layout.size(), so its insertion appends.
    if (destRow < 0 || destRow > layout.size())
        destRow = static_cast<int>(layout.size());
    // The new entry takes the item's default width from ItemTable.
    layout.insert(destRow, {itemNo, ItemTable[itemNo].Width});
    ui.lbxDest->insertItem(destRow, ListItem(ItemTable[itemNo].Name, itemNo));
    // The selection moves past the new entry, so repeated inserts follow each other in order.
    selectDestRow(destRow + 1);
    if (itemNo != BlankItemNo) {
        delete ui.lbxSrc->takeItem(srcRow);
        ui.lbxSrc->setCurrentRow(std::min(srcRow, ui.lbxSrc->count() - 1));
    }
    UpdateItemSizeEdit();
    enableLayoutButtons();
    UpdateMoveButtons();
    refreshPreview();
}

void TListPrint::bbtnDeleteClick()
{
    TLayoutItems &layout = Layouts[Source];
    if (layout.isEmpty())
        return;
    int row = ui.lbxDest->currentRow();
    if (row < 0 || row >= layout.size())
        row = static_cast<int>(layout.size()) - 1;
    const TLayoutItem removed = layout.takeAt(row);
    delete ui.lbxDest->takeItem(row);
    if (removed.ItemNo != BlankItemNo) {
        int place = 0;
        // The item goes back at its place in ascending item order; for example, with 1, 4, 7
        // listed, 5 goes in at position 2.
        while (place < ui.lbxSrc->count() && ItemOf(ui.lbxSrc->item(place)) < removed.ItemNo)
            ++place;
        ui.lbxSrc->insertItem(place, ListItem(ItemTable[removed.ItemNo].Name, removed.ItemNo));
        ui.lbxSrc->setCurrentRow(place);
    }
    selectDestRow(row);
    enableLayoutButtons();
    if (layout.isEmpty())
        ui.lbxSrc->setFocus();
    UpdateItemSizeEdit();
    UpdateMoveButtons();
    refreshPreview();
}

void TListPrint::bbtnAllDeleteClick()
{
    Layouts[Source].clear();
    FillDestList(Layouts[Source]);
    enableLayoutButtons();
    UpdateMoveButtons();
    ui.lbxSrc->setFocus();
    refreshPreview();
}

bool TListPrint::eventFilter(QObject *watched, QEvent *event)
{
    // Drags over the print order are handled entirely by dragOverDest.
    if (watched == ui.lbxDest->viewport() &&
        (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove || event->type() == QEvent::Drop))
        return dragOverDest(event);
    if (watched == ui.lbxColor->viewport())
        return colorListEvent(event) || QDialog::eventFilter(watched, event);
    if (watched == ui.edtTitle && event->type() == QEvent::FocusIn)
        edtTitleEnter();
    if (watched == ui.edtTitle && event->type() == QEvent::FocusOut)
        RunGuarded([this] { edtTitleExit(); });
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // Insert on the source list adds, like the add button, and Delete on the print order
        // removes; both keys are consumed.
        if (watched == ui.lbxSrc && key->key() == Qt::Key_Insert) {
            RunGuarded([this] { bbtnSetClick(); });
            return true;
        }
        if (watched == ui.lbxDest && key->key() == Qt::Key_Delete) {
            RunGuarded([this] { bbtnDeleteClick(); });
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// ---- preview ----------------------------------------------------------------------------------

void TListPrint::btnPreviewClick()
{
    HourglassCursor hourglass;
    // The button toggles: with a preview open, it closes that preview instead.
    if (ListPrintPreview) {
        ListPrintPreview->ClosePreview();
        return;
    }
    // The preview reads the dialog's layout, so the controls' values are collected first.
    CollectLayout();
    (new TListPrintPreview(*this))->show();
}

void TListPrint::closePreview()
{
    if (ListPrintPreview)
        ListPrintPreview->ClosePreview();
}
