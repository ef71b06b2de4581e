#include "registry/MeiboLst.h"

#include "common/app/Folders.h"
#include "common/app/HandlerGuard.h"
#include "common/app/Peers.h"
#include "common/app/ProductInfo.h"
#include "common/app/ProgramEvents.h"
#include "common/app/ProgramState.h"
#include "common/app/Settings.h"
#include "common/controls/OwnerDataList.h"
#include "common/database/DBInfo.h"
#include "common/database/FbError.h"
#include "common/database/FbTransaction.h"
#include "common/records/DayNumbers.h"
#include "common/text/StrFunc.h"
#include "common/text/WideNameText.h"
#include "common/ui/AppSub.h"
#include "common/ui/ButtonGlyphs.h"
#include "common/ui/HeaderSelect.h"
#include "common/ui/Hourglass.h"
#include "common/ui/ModalRaise.h"
#include "common/ui/MsgBoxPos.h"
#include "dictionary/Dlhyp.h"
#include "platform/IniFile.h"
#include "registry/MeiboSch.h"
#include "registry/MeiboVw.h"
#include "registry/model/MeiboRecord.h"

#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QCloseEvent>
#include <QComboBox>
#include <QFile>
#include <QHash>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>

#include <memory>

TMeiboList *MeiboList = nullptr;

namespace {

const QString Section = QStringLiteral("MEIBO LIST");
constexpr int ColumnCount = static_cast<int>(MeiboColumnDefs.size());
constexpr int AddressType = 6;
// The rows kept around the screen: a long pass through the list holds no more than these.
constexpr int CachedRows = 1000;
// Within the engine's bound on the markers of one IN list.
constexpr size_t RowsPerStatement = 256;

QString DateText(const FbField &field)
{
    if (field.isNull())
        return {};
    const QDate date = field.asDate();
    if (!date.isValid() || date == DayNumberToDate(NotSetDate))
        return {};
    return date.toString(QStringLiteral("yyyy/MM/dd"));
}

bool IsNameType(int type)
{
    return type >= 16 && type <= 31 && (type - 16) % 3 == 0;
}

bool IsBirthType(int type)
{
    return type >= 18 && type <= 33 && (type - 18) % 3 == 0;
}

// Closes the card as the user would; false when it stays open.
bool CloseCustomerCard()
{
    if (ICustomerCard *card = Peers::CustomerCard())
        card->Window()->close();
    return Peers::CustomerCard() == nullptr;
}

} // namespace

TMeiboList::TMeiboList(QWidget *owner) : QWidget(nullptr, Qt::Window)
{
    Q_UNUSED(owner);
    setAttribute(Qt::WA_DeleteOnClose);
    ui.setupUi(this);
    rowsView = ui.lvCsmMeibo;
    MeiboList = this;
    Peers::Register(RecordListKind::Customers, this);
    RaiseModalOnActivation(this);
    FormCreate();
}

TMeiboList::~TMeiboList()
{
    ui.lvCsmMeibo->OnSelectionNotify = nullptr;
    ui.lvCsmMeibo->OnColumnWidthChange = nullptr;
    ui.lvCsmMeibo->OnDividerDblClick = nullptr;
    ui.lvCsmMeibo->OnSelectionCountChanged = nullptr;
    ui.lvCsmMeibo->rowModel()->OnFetchRows = nullptr;
    SaveSettings();
    if (!schCond.Active) {
        const QString list = DataPath + QStringLiteral("SchCsmMeibo.lst");
        if (QFile::exists(list))
            QFile::remove(list);
    }
    if (MeiboList == this)
        MeiboList = nullptr;
    Peers::Unregister(RecordListKind::Customers, this);
}

void TMeiboList::FormCreate()
{
    LoadSettings();
    ClearSchCond();
    for (int i = 0; i < MeiboSortTypeCount; ++i) {
        QString caption = QString::fromUtf8(MeiboSortTypes[i].Caption);
        if (i == 8 || i == 9)
            caption = CsmMemoName[i - 7] + QStringLiteral("順");
        ui.cbxSort->addItem(caption);
    }
    ui.cbxSort->setCurrentIndex(sortType);
    SetWindowMode(true);
    ui.lvCsmMeibo->setCellMargin(ScaleDpi(6));
    ui.lvCsmMeibo->header()->setSectionsClickable(false);
    ui.lvCsmMeibo->SetSortDirs({sdNone});
    ui.lvCsmMeibo->rowModel()->OnFetchRows = [this](const std::vector<int> &rows) { return lvCsmMeiboRows(rows); };
    ui.lvCsmMeibo->rowModel()->setCacheLimit(CachedRows);
    ui.lvCsmMeibo->OnSelectionNotify = [this] { selectionNotify(); };
    ui.lvCsmMeibo->OnSelectionCountChanged = [this] { updateCounts(); };
    ui.lvCsmMeibo->installEventFilter(this);
    ui.cbxSort->installEventFilter(this);
    updateSortDirButton();
    ui.bbtnViewColumn->setIcon(ButtonGlyph(u"LIST"));
    setMinimumSize(ScaleDpi(480), ScaleDpi(180));

    connect(&ProgramEvents::instance(), &ProgramEvents::memoNamesChanged, this,
            Guarded(this, &TMeiboList::memoNamesChanged));
    connect(ui.cbxSort, &QComboBox::activated, this, [this] { cbxSortChange(); });
    connect(ui.bbtnSortDir, &QPushButton::clicked, this, [this] { bbtnSortDirClick(); });
    connect(ui.btnAdd, &QPushButton::clicked, this, [this] { btnAddClick(); });
    connect(ui.btnInquiry, &QPushButton::clicked, this, [this] { btnInquiryClick(); });
    connect(ui.btnDelete, &QPushButton::clicked, this, [this] { btnDeleteClick(); });
    connect(ui.btnClose, &QPushButton::clicked, this, [this] { btnCloseClick(); });
    connect(ui.btnSearch, &QPushButton::clicked, this, [this] { btnSearchClick(); });
    connect(ui.pmiInitColumn, &QAction::triggered, this, [this] { pmiInitColumnClick(); });
    connect(ui.bbtnViewColumn, &QPushButton::clicked, this, Guarded(this, &TMeiboList::bbtnViewColumnClick));
    connect(ui.pmiViewColumn, &QAction::triggered, this, Guarded(this, &TMeiboList::bbtnViewColumnClick));
    QHeaderView *header = ui.lvCsmMeibo->header();
    header->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(header, &QHeaderView::customContextMenuRequested, this,
            [this, header](const QPoint &at) { ui.pmColumn->popup(header->mapToGlobal(at)); });
    // A divider drag keeps the new width in the column's item; a double click fits the column.
    ui.lvCsmMeibo->OnColumnWidthChange = [this](TTntCustomSortListView *, int column, int width) {
        if (column >= 0 && column < shownItems.size())
            headerItems[shownItems[column]].Width = width;
        ui.lvCsmMeibo->viewport()->update();
    };
    ui.lvCsmMeibo->OnDividerDblClick = [this](TTntCustomSortListView *, int column) {
        ui.lvCsmMeibo->setColumnWidth(column, ui.lvCsmMeibo->fitWidth(column));
    };
    connect(ui.lvCsmMeibo, &QAbstractItemView::doubleClicked, this, [this] {
        if (ui.btnInquiry->isVisibleTo(this))
            btnInquiryClick();
    });
    updateFilterPanel();
    updateCounts();
    // The first fill once the window is up.
    QMetaObject::invokeMethod(this, &TMeiboList::firstFill, Qt::QueuedConnection);
}

void TMeiboList::firstFill()
{
    RefreshList(true, true, false, false);
    SelectItem(0, true, false, false);
}

// ---- settings ---------------------------------------------------------------------------------

void TMeiboList::LoadSettings()
{
    const IniFile ini(SettingsFileName());
    const QScreen *screen = QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->geometry() : QRect(0, 0, 1024, 768);
    const int width = ini.ReadInteger(Section, QStringLiteral("Width"), 808);
    const int height = ini.ReadInteger(Section, QStringLiteral("Height"), 400);
    const int left = ini.ReadInteger(Section, QStringLiteral("Left"), (ScaleDpi(area.width(), false) - width) / 2);
    const int top = ini.ReadInteger(Section, QStringLiteral("Top"), (ScaleDpi(area.height(), false) - height) / 2);
    setGeometry(ScaleDpi(left), ScaleDpi(top), ScaleDpi(width), ScaleDpi(height));

    const HeaderItemTexts texts{ini.ReadString(Section, QStringLiteral("HeaderIndex"), QString()),
                                ini.ReadString(Section, QStringLiteral("HeaderWidth"), QString()),
                                ini.ReadString(Section, QStringLiteral("HeaderView"), QString())};
    headerItems = HeaderItemsFromTexts(MeiboColumnDefs, texts, [](int width) { return ScaleDpi(width); });

    sortType = ini.ReadInteger(Section, QStringLiteral("SortType"), 0);
    if (sortType < 0 || sortType >= MeiboSortTypeCount)
        sortType = 0;
    sortDir = ini.ReadBool(Section, QStringLiteral("SortDir"), true);
}

void TMeiboList::SaveSettings()
{
    IniFile ini(SettingsFileName(), IniFile::WriteMode::Deferred);
    QRect bounds = isMinimized() || isMaximized() ? normalGeometry() : geometry();
    if (!bounds.isValid())
        bounds = geometry();
    ini.WriteInteger(Section, QStringLiteral("Left"), ScaleDpi(bounds.x(), false));
    ini.WriteInteger(Section, QStringLiteral("Top"), ScaleDpi(bounds.y(), false));
    ini.WriteInteger(Section, QStringLiteral("Width"), ScaleDpi(bounds.width(), false));
    ini.WriteInteger(Section, QStringLiteral("Height"), ScaleDpi(bounds.height(), false));
    const HeaderItemTexts texts = HeaderItemsToTexts(headerItems, [](int width) { return ScaleDpi(width, false); });
    ini.WriteString(Section, QStringLiteral("HeaderIndex"), texts.HeaderIndex);
    ini.WriteString(Section, QStringLiteral("HeaderWidth"), texts.HeaderWidth);
    ini.WriteString(Section, QStringLiteral("HeaderView"), texts.HeaderView);
    ini.WriteInteger(Section, QStringLiteral("SortType"), sortType);
    ini.WriteBool(Section, QStringLiteral("SortDir"), sortDir);
    ini.UpdateFile();
}

// ---- columns and rows -------------------------------------------------------------------------

void TMeiboList::BuildColumns()
{
    QList<OwnerDataListView::Column> columns;
    shownItems.clear();
    for (int i = 0; i < headerItems.size(); ++i) {
        const THeaderItem &item = headerItems[i];
        if (!item.Visible)
            continue;
        const ColumnDef &def = MeiboColumnDefs[static_cast<size_t>(item.Index)];
        QString caption = QString::fromUtf8(def[1]);
        if (item.Index == 38 || item.Index == 39)
            caption = CsmMemoName[item.Index - 37];
        const int alignment = QString::fromLatin1(def[3]).toInt();
        columns.append({caption, item.Width,
                        alignment == 1   ? Qt::AlignRight
                        : alignment == 2 ? Qt::AlignHCenter
                                         : Qt::AlignLeft});
        shownItems.append(i);
    }
    ui.lvCsmMeibo->setColumns(columns);
}

QString TMeiboList::BuildRowSelect(int keys) const
{
    QString fields;
    for (const int i : shownItems)
        fields += u' ' + QString::fromLatin1(MeiboColumnDefs[static_cast<size_t>(headerItems[i].Index)][2]) + u',';
    fields.chop(1);
    QStringList markers;
    for (int k = 0; k < keys; ++k)
        markers << QStringLiteral(":K%1").arg(k);
    // The key comes first: the engine gives the rows in any order.
    return QStringLiteral(" SELECT RecNo AS RowKey,") + fields + QStringLiteral(" FROM CsmMeibo WHERE RecNo IN (") +
           markers.join(QStringLiteral(", ")) + u')';
}

void TMeiboList::QueryRecNos(int markRecNo)
{
    viewRow = -1;
    recNos = MeiboQuery::SelectRecNos(*DMQVDiner->SQLCsmMeibo, schCond, sortType, sortDir);
    if (markRecNo >= 0)
        viewRow = static_cast<int>(recNos.indexOf(markRecNo));
}

// A row's texts from the statement's current row, whose first field is the key.
QStringList TMeiboList::formatRow(const FbStatement &s, int row) const
{
    QStringList texts;
    int field = 1;
    for (const int i : shownItems) {
        const int type = headerItems[i].Type;
        if (type == AddressType) {
            texts << TrimText(s.field(field).asString()) + TrimText(s.field(field + 1).asString()) +
                         TrimText(s.field(field + 2).asString());
            field += 3;
            continue;
        }
        const FbField value = s.field(field++);
        if (type == 0)
            texts << QString::number(row + 1);
        else if (type >= 1 && type <= 4)
            texts << FormatTelNo(TrimText(value.asString()));
        else if (type == 5)
            texts << PosDisplayText(TrimText(value.asString()));
        else if (type == 10)
            texts << CustomerTypeText(TrimText(value.asString()));
        else if (IsNameType(type))
            texts << TrimText(DecodeWideNameText(value.asString()));
        else if (IsBirthType(type) || type == 41)
            texts << DateText(value);
        else if (type == 36)
            texts << QString::number(value.asInteger());
        else
            texts << TrimText(value.asString());
    }
    return texts;
}

std::vector<std::optional<QStringList>> TMeiboList::lvCsmMeiboRows(const std::vector<int> &rows)
{
    std::vector<std::optional<QStringList>> texts(rows.size());
    if (shownItems.isEmpty() || !DMQVDiner)
        return texts;
    std::vector<size_t> asked; // indexes into rows of the rows with a record number
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i] >= 0 && rows[i] < recNos.size())
            asked.push_back(i);
    try {
        FbStatement &s = *DMQVDiner->SQLCsmMeibo;
        FbTransaction transaction(*s.connection());
        for (size_t from = 0; from < asked.size(); from += RowsPerStatement) {
            const size_t count = std::min(asked.size() - from, RowsPerStatement);
            // Key counts rounded up to a power of two keep the prepared texts few; the spare
            // markers repeat the last key.
            int keys = 1;
            while (static_cast<size_t>(keys) < count)
                keys *= 2;
            s.setSql(BuildRowSelect(keys));
            QHash<qint32, QList<size_t>> wanted;
            for (int k = 0; k < keys; ++k) {
                const size_t i = asked[from + std::min(static_cast<size_t>(k), count - 1)];
                const qint32 recNo = recNos[rows[i]];
                s.param(QStringLiteral("K%1").arg(k)).setInteger(recNo);
                if (static_cast<size_t>(k) < count)
                    wanted[recNo].append(i);
            }
            for (s.execute(); !s.atEnd(); s.next())
                for (const size_t i : wanted.value(static_cast<qint32>(s.field(0).asInteger())))
                    texts[i] = formatRow(s, rows[i]);
            s.close();
        }
    } catch (const FbError &) {
        // Rows whose statement fails stay empty, like vanished ones.
        return std::vector<std::optional<QStringList>>(rows.size());
    }
    return texts;
}

// ---- record picker ----------------------------------------------------------------------------

void TMeiboList::SetWindowMode(bool Normal)
{
    windowMode = Normal;
    helpContext = Normal ? 10 : 41;
    if (!Normal) {
        ui.btnAdd->hide();
        ui.btnInquiry->hide();
        ui.btnDelete->hide();
        ui.btnClose->hide();
        // 検索条件 takes the place of the hidden 閉じる.
        auto *row = static_cast<QBoxLayout *>(ui.btnSearch->parentWidget()->layout());
        row->removeWidget(ui.btnSearch);
        row->addWidget(ui.btnSearch);
    }
}

void TMeiboList::SelectItem(int Index, bool Select, bool ClearOthers, bool MakeVisible)
{
    // Without rows the next selection is reported to the designers again.
    if (recNos.isEmpty())
        lastReported = -1;
    OwnerDataRecordList::SelectItem(Index, Select, ClearOthers, MakeVisible);
}

void TMeiboList::SetSchCond(const TMeiboSchCond &cond)
{
    schCond = cond;
    updateFilterPanel();
}

void TMeiboList::NotifySelectionChanged()
{
    emit ProgramEvents::instance().sourceListChanged(RecordListKind::Customers);
}

void TMeiboList::selectionNotify()
{
    NotifySelectionChanged();
    const int selected = SelectedIndex();
    if (selected != lastReported) {
        lastReported = selected;
        emit ProgramEvents::instance().currentRecordChanged(RecordListKind::Customers);
    }
}

void TMeiboList::RefreshList(bool RebuildColumns, bool Requery, bool KeepTop, bool KeepSelection)
{
    OwnerDataListView *lv = ui.lvCsmMeibo;
    int keptTop = -1;
    QList<qint32> keptRecNos;
    if (KeepTop && Count() > 0)
        keptTop = lv->topRow();
    if (KeepSelection && Count() > 0)
        for (int row = 0; row < Count(); ++row)
            if (lv->isSelected(row))
                keptRecNos << recNos[row];

    std::optional<HourglassCursor> hourglass(std::in_place);
    lv->setUpdatesEnabled(false);
    if (RebuildColumns)
        BuildColumns();
    int mark = -1;
    if (viewRow >= 0 && viewRow < Count())
        mark = recNos[viewRow];
    else if (const ICustomerCard *card = Peers::CustomerCard())
        mark = card->MeiboRecNo();
    bool failed = false;
    int shownViewRow = viewRow;
    if (Requery) {
        recNos.clear();
        lv->resetRows(0);
        try {
            QueryRecNos(mark);
        } catch (const FbError &) {
            recNos.clear();
            viewRow = -1;
            failed = true;
        }
        shownViewRow = viewRow;
    }
    lv->resetRows(static_cast<int>(recNos.size()));
    lv->setViewRow(shownViewRow);
    viewRow = lv->viewRow();
    lv->setUpdatesEnabled(true);
    lv->viewport()->update();
    updateCounts();

    if (Count() > 0) {
        if (keptTop >= 0)
            lv->scrollRowToTop(std::min(keptTop, Count() - 1));
        if (!keptRecNos.isEmpty()) {
            QHash<qint32, int> rowOf;
            for (int row = Count() - 1; row >= 0; --row)
                rowOf.insert(recNos[row], row);
            QItemSelection selection;
            for (const qint32 recNo : keptRecNos) {
                const auto found = rowOf.constFind(recNo);
                if (found != rowOf.constEnd())
                    selection.select(lv->rowModel()->index(*found, 0),
                                     lv->rowModel()->index(*found, lv->rowModel()->columnCount() - 1));
            }
            lv->selectionModel()->select(selection, QItemSelectionModel::Select);
        }
        if (SelectedIndex() >= 0)
            lv->selectionModel()->setCurrentIndex(lv->rowModel()->index(SelectedIndex(), 0),
                                                  QItemSelectionModel::NoUpdate);
    }
    ui.btnInquiry->setEnabled(Count() > 0);
    ui.btnDelete->setEnabled(Count() > 0);
    if (Count() == 0)
        NotifySelectionChanged();
    hourglass.reset();
    if (failed)
        MessageBoxPos(this, QStringLiteral("お客様名簿を読み込めませんでした  "), ProductTitle(), MB_OK | MB_ICONERROR,
                      MBP_CENTER_OWNER);
}

// ---- sorting ----------------------------------------------------------------------------------

void TMeiboList::updateSortDirButton()
{
    ui.bbtnSortDir->setIcon(ButtonGlyph(sortDir ? u"UP" : u"DOWN"));
    ui.bbtnSortDir->setText(sortDir ? QStringLiteral("昇順") : QStringLiteral("降順"));
}

void TMeiboList::sortChanged()
{
    updateSortDirButton();
    RefreshList(false, true, false, true);
    SelectItem(viewRow, false, false, true);
    ui.lvCsmMeibo->setFocus();
}

void TMeiboList::cbxSortChange()
{
    const int chosen = ui.cbxSort->currentIndex();
    if (chosen == sortType || chosen < 0)
        return;
    sortType = chosen;
    sortDir = true;
    sortChanged();
}

void TMeiboList::bbtnSortDirClick()
{
    sortDir = !sortDir;
    sortChanged();
}

// ---- commands ---------------------------------------------------------------------------------

void TMeiboList::btnAddClick()
{
    const HourglassCursor hourglass;
    ICustomerCard *card = Peers::CustomerCard();
    if (card) {
        if (card->IsBusy() || card->ConfirmSave(0, true) == csCancelled)
            return;
    } else {
        card = new TMeiboView;
    }
    card->SetRecvInfo(nullptr);
    card->NewMeibo();
    ShowInFront(card->Window());
}

void TMeiboList::btnInquiryClick()
{
    if (Count() == 0 || SelCount() == 0)
        return;
    const HourglassCursor hourglass;
    OwnerDataListView *lv = ui.lvCsmMeibo;
    lv->keepOneSelected();
    const int recNo = RecNoAt(SelectedIndex());
    TMeiboView *created = nullptr;
    bool refresh = false;
    ICustomerCard *card = Peers::CustomerCard();
    if (!card) {
        card = created = new TMeiboView;
    } else {
        if (card->IsBusy())
            return;
        if (recNo == card->MeiboRecNo()) {
            ShowInFront(card->Window());
            return;
        }
        const int saved = card->ConfirmSave(0, false);
        if (saved == csCancelled)
            return;
        refresh = saved == csSaved;
    }
    card->SetRecvInfo(nullptr);
    if (card->InquiryMeibo(recNo))
        ShowInFront(card->Window());
    else
        delete created;
    if (refresh) {
        RefreshList(true, true, true, true);
        SelectItem(viewRow, false, false, true);
        RefreshCallHistoryList();
    }
}

void TMeiboList::btnDeleteClick()
{
    if (SelCount() == 0)
        return;
    PopupEnabled = false;
    if (MessageBoxPos(this, DeleteRowsQuestion(SelCount()), ProductTitle(), MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2,
                      MBP_CENTER_OWNER) != IDYES) {
        PopupEnabled = true;
        return;
    }
    DeleteSelected();
    if (Count() == 0)
        ui.btnClose->setFocus();
    else
        ui.lvCsmMeibo->setFocus();
    PopupEnabled = true;
}

bool TMeiboList::DeleteSelected()
{
    std::optional<HourglassCursor> hourglass(std::in_place);
    const int firstSelected = SelectedIndex();
    int deleted = 0;
    bool viewRowDeleted = false;
    try {
        FbStatement &s = *DMQVDiner->SQLCsmMeibo;
        FbTransaction transaction(*s.connection());
        for (int row = 0; row < Count(); ++row) {
            if (!IsSelected(row))
                continue;
            try {
                s.setSql(QStringLiteral("DELETE FROM CsmMeibo WHERE RecNo = :RecNo"));
                s.param(QStringLiteral("RecNo")).setInteger(recNos[row]);
                s.execute();
                ++deleted;
                viewRowDeleted = viewRowDeleted || row == viewRow;
            } catch (const FbError &) {
                // A customer that cannot be deleted is skipped; the others go together.
            }
        }
        transaction.commit();
    } catch (const FbError &) {
        hourglass.reset();
        MessageBoxPos(this, QStringLiteral("このデータを削除できませんでした  "), ProductTitle(), MB_OK | MB_ICONERROR,
                      MBP_CENTER_OWNER);
        return false;
    }
    if (viewRowDeleted) {
        viewRow = -1;
        ui.lvCsmMeibo->setViewRow(-1);
        if (ICustomerCard *card = Peers::CustomerCard())
            card->CloseWithoutQuestion();
    }
    if (deleted == 0)
        return false;
    RefreshList(true, true, true, false);
    SelectItem(firstSelected, true, false, true);
    RefreshCallHistoryList();
    return true;
}

void TMeiboList::btnCloseClick()
{
    close();
}

void TMeiboList::btnSearchClick()
{
    PopupEnabled = false;
    const auto popupsBack = qScopeGuard([] { PopupEnabled = true; });
    std::unique_ptr<TMeiboSearch> dialog;
    {
        const HourglassCursor hourglass;
        dialog = std::make_unique<TMeiboSearch>(this);
        CenterForm(dialog.get(), this);
        dialog->HelpContext = windowMode ? 14 : 42;
        dialog->SetCondition(schCond);
    }
    if (dialog->exec() != QDialog::Accepted)
        return;
    {
        const HourglassCursor hourglass;
        TMeiboSchCond cond = schCond;
        dialog->GetCondition(cond);
        SetSchCond(cond);
        dialog.reset();
        RefreshList(true, true, false, false);
        SelectItem(viewRow, true, false, true);
        emit ProgramEvents::instance().currentRecordChanged(RecordListKind::Customers);
    }
    if (Count() > 0)
        ui.lvCsmMeibo->setFocus();
    else if (windowMode)
        (schCond.Active ? ui.btnSearch : ui.btnClose)->setFocus();
    ui.stbarInfo.bar->update();
}

void TMeiboList::memoNamesChanged()
{
    RefreshList(true, false, true, true);
}

void TMeiboList::TakeHeaderItems(const QList<THeaderItem> &items)
{
    headerItems = items;
    RefreshList(true, false, true, true);
    ui.lvCsmMeibo->setFocus();
}

void TMeiboList::bbtnViewColumnClick()
{
    std::unique_ptr<THeaderSelect> dialog;
    {
        const HourglassCursor hourglass;
        dialog = std::make_unique<THeaderSelect>(this);
        CenterForm(dialog.get(), this);
        dialog->RsvHisMode = false;
        dialog->SetHeaderItems(headerItems, static_cast<int>(headerItems.size()) - 1);
    }
    if (dialog->exec() == QDialog::Accepted) {
        QList<THeaderItem> items = headerItems;
        dialog->GetHeaderItems(items);
        dialog.reset();
        TakeHeaderItems(items);
    }
    ui.lvCsmMeibo->setFocus();
}

void TMeiboList::pmiInitColumnClick()
{
    for (int column = 0; column < shownItems.size(); ++column) {
        THeaderItem &item = headerItems[shownItems[column]];
        const int width = ScaleDpi(QString::fromLatin1(MeiboColumnDefs[static_cast<size_t>(item.Index)][4]).toInt());
        ui.lvCsmMeibo->setColumnWidth(column, width);
        item.Width = width;
    }
}

// ---- window -----------------------------------------------------------------------------------

bool TMeiboList::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        if (watched == ui.cbxSort && enter) {
            ui.lvCsmMeibo->setFocus();
            return true;
        }
        if (watched == ui.lvCsmMeibo) {
            if (enter) {
                if (windowMode)
                    (Count() > 0 ? ui.btnInquiry : ui.btnClose)->setFocus();
                return true;
            }
            if (key->key() == Qt::Key_Delete && key->modifiers() == Qt::NoModifier) {
                if (ui.btnDelete->isVisibleTo(this))
                    btnDeleteClick();
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TMeiboList::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        if (windowMode)
            btnCloseClick();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TMeiboList::closeEvent(QCloseEvent *event)
{
    if (!windowMode || !CloseCustomerCard()) {
        event->ignore();
        return;
    }
    event->accept();
    // Freed by the event loop; from now on the list no longer counts as open.
    if (MeiboList == this)
        MeiboList = nullptr;
    Peers::Unregister(RecordListKind::Customers, this);
}

void TMeiboList::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutStatusPanels();
}

void TMeiboList::layoutStatusPanels()
{
    ui.stbarInfo.layoutPanels();
}

void TMeiboList::updateCounts()
{
    ui.stbarInfo.showCounts(Count(), SelCount());
}

void TMeiboList::updateFilterPanel()
{
    ui.stbarInfo.showFilter(schCond.Active);
}
