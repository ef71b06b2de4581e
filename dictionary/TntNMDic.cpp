/*
 * Implements a popup without focus that lists the kanji candidates for a name reading.
 * NameDicConvertNeed creates the single global TntNameDic on demand, gets a count from the library
 * and lets ShowCandidates fetch the candidates and lay them out in rows. Keys of the edit reach
 * HandleConvertKey through NameDicConvertKeyDown. A pick posts WM_NAMEDICSELECT so that
 * NameDicSelect can insert the name and close the popup. Event filters installed by Initialize
 * swallow the grid's and the radio buttons' own mouse, wheel and input-method handling. A timer
 * closes the popup once neither it nor its owner's window is active, and closing clears the global
 * pointer before WA_DeleteOnClose frees the object.
 */
#include "dictionary/TntNMDic.h"

#include "common/app/Folders.h"
#include "common/app/HandlerGuard.h"
#include "common/ui/AppSub.h"
#include "common/ui/Hourglass.h"
#include "dictionary/DlName99aInterface.h"
#include "platform/Cp932.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHeaderView>
#include <QInputMethod>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <cstring>
#include <vector>

// Set in NameDicConvertNeed and cleared by closeEvent or the destructor, so that it does not point
// at a popup that WA_DeleteOnClose has freed.
TTntNameDic *TntNameDic = nullptr;

namespace {

// A row holds the reading in column 0 and at most this many names after it.
constexpr int MaxNameColumn = 5;
constexpr int ActiveCheckMs = 100;

// Each value is the index of its entry name in the list that LoadDll passes, so the two must keep
// the same order.
enum Entry { SeiCount, MeiCount, SeiList, MeiList };

TTntNameDic::ActiveWindowSource &InstalledWindowSource()
{
    // As a function-local static, the default lambda holds until SetActiveWindowSource replaces
    // it.
    static TTntNameDic::ActiveWindowSource source = [] { return QApplication::activeWindow(); };
    return source;
}

// A Shift-JIS field of a candidate record: up to its zero byte or its last byte.
QString FieldText(const char *field, std::size_t size)
{
    // strnlen stops at size when the field has no zero byte, so a full field is read only up to
    // its last byte.
    const auto length = static_cast<qsizetype>(strnlen(field, size));
    return Cp932::ToUnicode(field, length);
}

// The grid's texts, with a light grey line along every cell's right and bottom edges unless the
// popup has no candidates for its kind.
class NameListDelegate : public QStyledItemDelegate
{
public:
    NameListDelegate(const TTntNameDic *popup, QObject *parent) : QStyledItemDelegate(parent), popup(popup) {}

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const QRect cell = option.rect;
        // Column 0 holds readings. It gets the button background and is never drawn as selected.
        if (index.column() == 0)
            painter->fillRect(cell, option.palette.button());
        else if (option.state & QStyle::State_Selected)
            painter->fillRect(cell, option.palette.highlight());
        painter->setPen(option.state & QStyle::State_Selected && index.column() > 0
                            ? option.palette.highlightedText().color()
                            : option.palette.text().color());
        painter->drawText(cell.adjusted(2, 0, -2, 0), Qt::AlignLeft | Qt::AlignVCenter, index.data().toString());
        // After a kind with no candidates, IsEmpty is true and the lines are left out.
        if (!popup->IsEmpty()) {
            painter->setPen(QColor(192, 192, 192));
            painter->drawLine(cell.topRight(), cell.bottomRight());
            painter->drawLine(cell.bottomLeft(), cell.bottomRight());
        }
    }

private:
    const TTntNameDic *popup;
};

} // namespace

void TTntNameDic::SetActiveWindowSource(ActiveWindowSource source)
{
    // An empty function puts the default back, so the timer never calls an empty std::function.
    InstalledWindowSource() = source ? std::move(source) : [] { return QApplication::activeWindow(); };
}

TTntNameDic::TTntNameDic(QWidget *owner)
    : QWidget(owner, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus), owner(owner)
{
    setObjectName(QStringLiteral("TntNameDic"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    // Every close deletes the popup later. This is why closeEvent clears the global pointer.
    setAttribute(Qt::WA_DeleteOnClose);
    setFocusPolicy(Qt::NoFocus);
    setFont(QFont(QStringLiteral("ＭＳ Ｐゴシック"), 9));
    resize(ScaleDpi(421), ScaleDpi(191));

    sgNameList = new QTableWidget(this);
    sgNameList->setObjectName(QStringLiteral("sgNameList"));
    sgNameList->setGeometry(0, 0, ScaleDpi(421), ScaleDpi(164));
    sgNameList->horizontalHeader()->hide();
    sgNameList->verticalHeader()->hide();
    sgNameList->setShowGrid(false);
    sgNameList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    sgNameList->setSelectionMode(QAbstractItemView::SingleSelection);
    sgNameList->setSelectionBehavior(QAbstractItemView::SelectItems);
    sgNameList->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    sgNameList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    sgNameList->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    sgNameList->setFocusPolicy(Qt::NoFocus);
    sgNameList->setAutoScroll(false); // the keys scroll it themselves
    sgNameList->setItemDelegate(new NameListDelegate(this, sgNameList));
    // Page clicks on the scroll bar go through scrollBarAction, which changes the page amount.
    connect(sgNameList->verticalScrollBar(), &QScrollBar::actionTriggered, this,
            Guarded(this, &TTntNameDic::scrollBarAction));

    lblKind = new QLabel(QStringLiteral("姓名辞書の種類："), this);
    lblKind->setObjectName(QStringLiteral("lblKind"));
    lblKind->setGeometry(ScaleDpi(8), ScaleDpi(170), ScaleDpi(96), ScaleDpi(16));

    rbLineage = new QRadioButton(QStringLiteral("姓"), this);
    rbLineage->setObjectName(QStringLiteral("rbLineage"));
    rbLineage->setGeometry(ScaleDpi(108), ScaleDpi(169), ScaleDpi(40), ScaleDpi(18));
    rbFirst = new QRadioButton(QStringLiteral("名"), this);
    rbFirst->setObjectName(QStringLiteral("rbFirst"));
    rbFirst->setProperty("Tag", 1);
    rbFirst->setGeometry(ScaleDpi(156), ScaleDpi(169), ScaleDpi(40), ScaleDpi(18));
    for (QRadioButton *button : {rbLineage, rbFirst})
        button->setFocusPolicy(Qt::NoFocus);

    sbtnClose = new QToolButton(this);
    sbtnClose->setObjectName(QStringLiteral("sbtnClose"));
    sbtnClose->setText(QStringLiteral("×"));
    sbtnClose->setAutoRaise(true);
    sbtnClose->setFocusPolicy(Qt::NoFocus);
    sbtnClose->setGeometry(ScaleDpi(397), ScaleDpi(167), ScaleDpi(22), ScaleDpi(22));
    connect(sbtnClose, &QToolButton::clicked, this, Guarded(this, &TTntNameDic::sbtnCloseClick));

    // The default highlight is the radio button's own text color. NameDicConvertNeed sets blue
    // before Initialize paints the captions.
    highlightColor = rbLineage->palette().color(QPalette::WindowText);
    libraryFolder = WithTrailingSeparator(ProgramFolder);
    dicFolder = libraryFolder;

    tmrActive = new QTimer(this);
    tmrActive->setObjectName(QStringLiteral("tmrActive"));
    tmrActive->setInterval(ActiveCheckMs);
    connect(tmrActive, &QTimer::timeout, this, Guarded(this, &TTntNameDic::tmrActiveTimer));
    // The timer runs from construction on, even before the popup is shown.
    tmrActive->start();
}

TTntNameDic::~TTntNameDic()
{
    // Cuts off signals from children that stay alive until QWidget's destructor runs, so no
    // handler runs on this half-destroyed object.
    disconnect(sbtnClose, nullptr, this, nullptr);
    disconnect(sgNameList->verticalScrollBar(), nullptr, this, nullptr);
    restoreProcedures();
    library.unload();
    // A popup destroyed without being closed also clears the global pointer.
    if (TntNameDic == this)
        TntNameDic = nullptr;
}

void TTntNameDic::SetDicFolders(const QString &libraryFolder, const QString &dicFolder)
{
    this->libraryFolder = libraryFolder;
    this->dicFolder = dicFolder;
}

// Must follow SetDicFolders, since LoadDll reads libraryFolder. A failed load is not an error
// here: every later library call checks isLoaded.
void TTntNameDic::Initialize()
{
    LoadDll();
    for (QObject *target :
         std::initializer_list<QObject *>{this, sgNameList->viewport(), sgNameList, rbLineage, rbFirst})
        target->installEventFilter(this);
    // Tells restoreProcedures that the filters are in place, so they are removed only once.
    proceduresReplaced = true;
    // For example, a 12-pixel font gives rows of 16 pixels, and visibleRows divides the viewport
    // height by that.
    const int rowHeight = QFontInfo(sgNameList->font()).pixelSize() + 4;
    sgNameList->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    sgNameList->verticalHeader()->setDefaultSectionSize(rowHeight);
    sgNameList->verticalHeader()->setMinimumSectionSize(1);
    sgNameList->horizontalHeader()->setDefaultSectionSize(ScaleDpi(64));
    clearSelection();
    kind = nkLineage;
    // checkKind is called directly because SetKind returns early when kind already equals
    // nkLineage, and the captions still need painting.
    checkKind(nkLineage);
    rememberedColumn = 1;
}

bool TTntNameDic::LoadDll()
{
    return library.load(libraryFolder, QStringLiteral("DlName99a"),
                        {"DLNMSeiCount", "DLNMMeiCount", "DLNMSeiList", "DLNMMeiList"}) == DynLib::Status::Loaded;
}

int TTntNameDic::CountCandidates(const QString &reading, TNameDicKind kind)
{
    std::int32_t count = 0;
    // The return code is ignored. A failing call leaves count at 0, because countCall zeroes it
    // first.
    countCall(reading, kind, count);
    return count;
}

std::int32_t TTntNameDic::countCall(const QString &reading, TNameDicKind kind, std::int32_t &count)
{
    // Zeroed first: a failing library leaves no garbage behind.
    count = 0;
    if (!library.isLoaded())
        return -1;
    const QByteArray bytes = Cp932::FromUnicode(reading);
    const QByteArray folder = Cp932::FromUnicode(dicFolder);
    // The kind selects the surname or the given-name count entry. The reading and the folder are
    // passed as zero-terminated code page 932 bytes.
    return library.entry<TDLNMCount>(kind == nkLineage ? SeiCount : MeiCount)(bytes.constData(), 0, &count,
                                                                              folder.constData());
}

void TTntNameDic::SetKind(TNameDicKind value)
{
    // The same kind returns early, so the captions are repainted only on a change.
    if (value == kind)
        return;
    kind = value;
    checkKind(value);
}

void TTntNameDic::checkKind(TNameDicKind value)
{
    QRadioButton *checked = value == nkLineage ? rbLineage : rbFirst;
    QRadioButton *other = value == nkLineage ? rbFirst : rbLineage;
    checked->setChecked(true);
    paintCaption(checked, highlightColor);
    paintCaption(other, QApplication::palette().color(QPalette::WindowText));
}

void TTntNameDic::paintCaption(QRadioButton *button, const QColor &color)
{
    QPalette palette = button->palette();
    palette.setColor(QPalette::WindowText, color);
    palette.setColor(QPalette::ButtonText, color);
    button->setPalette(palette);
}

void TTntNameDic::ShowCandidates(int count)
{
    // A count of zero or less gives an empty buffer and leaves result at -1, so the popup closes.
    std::vector<TNameCandidate> records(static_cast<std::size_t>(std::max(count, 0)));
    std::int32_t result = -1;
    if (library.isLoaded() && count > 0) {
        const QByteArray bytes = Cp932::FromUnicode(reading);
        const QByteArray folder = Cp932::FromUnicode(dicFolder);
        result = library.entry<TDLNMList>(kind == nkLineage ? SeiList : MeiList)(bytes.constData(), 0, records.data(),
                                                                                 count, folder.constData());
    }
    // Any nonzero result closes the popup, including the case where the library was not called.
    if (result != 0) {
        close();
        return;
    }

    // Consecutive records with the same reading share a row. For example, readings A, A, B with
    // names x, y, z give rows {A, x, y} and {B, z}. Seven names for reading A give {A, n1…n5} and
    // then {"", n6, n7}.
    std::vector<std::vector<QString>> rows;
    QString previousReading;
    int maxColumn = 1;
    for (const TNameCandidate &record : records) {
        const QString name = FieldText(record.Name, sizeof record.Name);
        // A record with an empty name is skipped and leaves previousReading unchanged.
        if (name.isEmpty())
            continue;
        const QString candidateReading = FieldText(record.Reading, sizeof record.Reading);
        if (rows.empty() || candidateReading != previousReading) {
            rows.push_back({candidateReading, name});
        } else if (rows.back().size() <= MaxNameColumn) {
            rows.back().push_back(name);
        } else {
            rows.push_back({QString(), name});
        }
        previousReading = candidateReading;
        // maxColumn ends as the largest number of names in any row. The grid gets one more column
        // than that, for the readings.
        maxColumn = std::max(maxColumn, int(rows.back().size()) - 1);
    }

    sgNameList->clearContents();
    sgNameList->setRowCount(int(rows.size()));
    sgNameList->setColumnCount(maxColumn + 1);
    for (int r = 0; r < int(rows.size()); ++r)
        for (int c = 0; c < int(rows[r].size()); ++c)
            sgNameList->setItem(r, c, new QTableWidgetItem(rows[r][c]));
    for (int c = 0; c <= maxColumn; ++c)
        sgNameList->setColumnWidth(c, ScaleDpi(64));
    // A new list starts scrolled to the top with no selection. Setting empty to false turns the
    // cell lines back on.
    clearSelection();
    sgNameList->verticalScrollBar()->setValue(0);
    empty = false;
    sgNameList->viewport()->update();
}

QString TTntNameDic::cellText(int row, int column) const
{
    const QTableWidgetItem *item = sgNameList->item(row, column);
    return item ? item->text() : QString();
}

bool TTntNameDic::hasSelection() const
{
    return !sgNameList->selectedItems().isEmpty();
}

void TTntNameDic::selectCell(int row, int column)
{
    sgNameList->setCurrentCell(row, column, QItemSelectionModel::ClearAndSelect);
}

void TTntNameDic::clearSelection()
{
    sgNameList->selectionModel()->clear();
}

int TTntNameDic::columnIn(int row) const
{
    // The column is first clamped to the grid, then walked left to the nearest non-empty cell,
    // never below 1. For example, remembered column 4 in a row with names only in 1 and 2 gives 2.
    int column = std::min(rememberedColumn, sgNameList->columnCount() - 1);
    while (column > 1 && cellText(row, column).isEmpty())
        --column;
    return column;
}

int TTntNameDic::visibleRows() const
{
    const int rowHeight = std::max(1, sgNameList->verticalHeader()->defaultSectionSize());
    // Never less than 1, so a page move always moves at least one row.
    return std::max(1, sgNameList->viewport()->height() / rowHeight);
}

void TTntNameDic::scrollIntoView(int row)
{
    QScrollBar *bar = sgNameList->verticalScrollBar();
    const int top = bar->value();
    // A row above the top becomes the top row, and a row below the last visible one becomes the
    // bottom row. For example, with top 0, 8 visible rows and row 10, the value becomes 3.
    if (row < top)
        bar->setValue(row);
    else if (row >= top + visibleRows())
        bar->setValue(row - visibleRows() + 1);
}

bool TTntNameDic::HandleConvertKey(quint32 key)
{
    // Without a selection, only Down and PageDown are used, and they select the first name of the
    // first row. Other keys return false, so the edit handles them.
    if (!hasSelection()) {
        if ((key == Qt::Key_Down || key == Qt::Key_PageDown) && sgNameList->rowCount() > 0) {
            selectCell(0, 1);
            rememberedColumn = 1;
            scrollIntoView(0);
            sgNameList->viewport()->update();
            return true;
        }
        return false;
    }
    const int row = sgNameList->currentRow();
    const int column = sgNameList->currentColumn();
    const int lastRow = sgNameList->rowCount() - 1;
    const auto moveTo = [this](int newRow) {
        selectCell(newRow, columnIn(newRow));
        scrollIntoView(newRow);
    };
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter on an empty cell does nothing, but the key is still consumed.
        if (!cellText(row, column).isEmpty())
            pick(row, column);
        break;
    case Qt::Key_Up:
    case Qt::Key_PageUp:
        // Up or PageUp from the first row drops the selection. After that, only Down and PageDown
        // reach the popup, as handled above.
        if (row == 0) {
            clearSelection();
            rememberedColumn = 1;
        } else {
            moveTo(key == Qt::Key_Up ? row - 1 : std::max(0, row - visibleRows()));
        }
        break;
    case Qt::Key_Down:
    case Qt::Key_PageDown:
        if (row < lastRow)
            moveTo(key == Qt::Key_Down ? row + 1 : std::min(lastRow, row + visibleRows()));
        break;
    case Qt::Key_Left:
        if (column > 1) {
            rememberedColumn = column - 1;
            selectCell(row, rememberedColumn);
        }
        break;
    case Qt::Key_Right:
        // Moves right only into a non-empty cell, so the selection never rests on a blank cell.
        if (column + 1 < sgNameList->columnCount() && !cellText(row, column + 1).isEmpty()) {
            rememberedColumn = column + 1;
            selectCell(row, rememberedColumn);
        }
        break;
    default:
        break;
    }
    sgNameList->viewport()->update();
    // Every key is consumed while a cell is selected, including keys that have no case here.
    return true;
}

void TTntNameDic::pick(int row, int column)
{
    pickedName = cellText(row, column);
    // Continuation rows have an empty column 0, so the reading comes from the nearest row above
    // that has one.
    for (int r = row; r >= 0; --r) {
        if (const QString text = cellText(r, 0); !text.isEmpty()) {
            reading = text;
            break;
        }
    }
    // Posting rather than sending means the owner handles the pick after this call returns.
    PostMessage(MsgTarget::handleOf(owner), WM_NAMEDICSELECT, 0, 0);
}

void TTntNameDic::rbKindMouseDown(TNameDicKind newKind)
{
    if (newKind == kind)
        return;
    std::int32_t count = 0;
    std::int32_t result = 0;
    {
        // The captions switch to the new kind before the count is known. The hourglass covers only
        // the library call.
        const HourglassCursor hourglass;
        SetKind(newKind);
        result = countCall(reading, kind, count);
    }
    // Found shows the list. None leaves an empty grid with IsEmpty true. Any other code, including
    // -1 when the library is missing, closes the popup.
    if (result == NameDicFound) {
        ShowCandidates(count);
    } else if (result == NameDicNone) {
        empty = true;
        sgNameList->clearContents();
        sgNameList->setRowCount(0);
        sgNameList->setColumnCount(0);
        clearSelection();
        sgNameList->viewport()->update();
    } else {
        close();
    }
}

// The grid takes only left presses and double clicks on names, and nothing that scrolls it or
// composes in it.
bool TTntNameDic::sgNameListMouse(QEvent *event)
{
    auto *mouse = static_cast<QMouseEvent *>(event);
    // Moves carry no button and are swallowed here, as are right and middle clicks.
    if (mouse->button() != Qt::LeftButton)
        return true;
    const QPoint at = mouse->position().toPoint();
    const int row = sgNameList->rowAt(at.y());
    const int column = sgNameList->columnAt(at.x());
    const bool onName = row >= 0 && column >= 1 && !cellText(row, column).isEmpty();
    if (!onName)
        return true;
    // A press selects the name and remembers its column, and a double click picks it. A release
    // does nothing but is still swallowed.
    if (event->type() == QEvent::MouseButtonPress) {
        selectCell(row, column);
        rememberedColumn = column;
        sgNameList->viewport()->update();
    } else if (event->type() == QEvent::MouseButtonDblClick) {
        pick(row, column);
    }
    return true;
}

bool TTntNameDic::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (watched == sgNameList->viewport() || watched == sgNameList) {
        switch (type) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
            // Mouse events on the table widget itself, as opposed to its viewport, are swallowed
            // whole.
            return watched == sgNameList->viewport() ? sgNameListMouse(event) : true;
        case QEvent::Wheel:
        case QEvent::InputMethod:
        case QEvent::InputMethodQuery:
            return true;
        case QEvent::FocusIn:
            // The grid must never compose: whatever composition followed the focus is dropped.
            QGuiApplication::inputMethod()->reset();
            // After the reset, FocusIn passes on to the grid.
            return false;
        default:
            return false;
        }
    }
    if (watched == rbLineage || watched == rbFirst) {
        switch (type) {
        case QEvent::MouseButtonPress:
            // The kind is switched on the press, and the event is swallowed, so the button never
            // toggles itself. checkKind sets its checked state.
            if (static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
                rbKindMouseDown(watched == rbLineage ? nkLineage : nkFirst);
            return true;
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::Wheel:
            return true;
        default:
            return false;
        }
    }
    if (watched == this)
        return type == QEvent::InputMethod;
    return QWidget::eventFilter(watched, event);
}

void TTntNameDic::scrollBarAction(int action)
{
    QScrollBar *bar = sgNameList->verticalScrollBar();
    // The page step is one row less than the visible rows, so one row stays in view. For example,
    // 8 visible rows give a step of 7. Other actions keep the scroll bar's own behaviour.
    const int step = std::max(1, visibleRows() - 1);
    if (action == QAbstractSlider::SliderPageStepAdd)
        bar->setSliderPosition(std::min(bar->maximum(), bar->value() + step));
    else if (action == QAbstractSlider::SliderPageStepSub)
        bar->setSliderPosition(std::max(bar->minimum(), bar->value() - step));
}

void TTntNameDic::sbtnCloseClick()
{
    close();
}

void TTntNameDic::tmrActiveTimer()
{
    QWidget *active = InstalledWindowSource()();
    const QWidget *ownerWindow = owner ? owner->window() : nullptr;
    // The popup stays open while the owner's top-level window or the popup itself is active. It
    // closes when another window, or none, is active.
    if (!active || (active != ownerWindow && active != this))
        close();
}

void TTntNameDic::restoreProcedures()
{
    if (!proceduresReplaced)
        return;
    for (QObject *target :
         std::initializer_list<QObject *>{this, sgNameList->viewport(), sgNameList, rbLineage, rbFirst})
        target->removeEventFilter(this);
    proceduresReplaced = false;
}

void TTntNameDic::closeEvent(QCloseEvent *event)
{
    // Stops the timer and removes the filters before the deferred deletion. The global is cleared
    // so that no caller reaches the closing popup.
    tmrActive->stop();
    restoreProcedures();
    if (TntNameDic == this)
        TntNameDic = nullptr;
    QWidget::closeEvent(event);
}

void NameDicConvertNeed(QWidget *owner, TTntNMDEdit *edit, int tag, TNameDicKind kind, bool show,
                        const QString &reading)
{
    // Passing false closes any open popup.
    if (!show) {
        if (TntNameDic)
            TntNameDic->close();
        return;
    }
    if (!TntNameDic) {
        TntNameDic = new TTntNameDic(owner);
        TntNameDic->SetHighlightColor(Qt::blue);
        TntNameDic->SetDicFolders(ProgramFolder, ProgramFolder + QStringLiteral("Dic/"));
        TntNameDic->Initialize();
    }
    TTntNameDic *popup = TntNameDic;
    // While the popup is visible, the count uses the kind the user chose in it, not the edit's
    // kind. A hidden popup takes the edit's kind and tag.
    const TNameDicKind countKind = popup->isVisible() ? popup->Kind() : kind;
    const int count = popup->CountCandidates(reading, countKind);
    // No candidates closes the popup, which with WA_DeleteOnClose also frees a popup that was only
    // just created.
    if (count <= 0) {
        popup->close();
        return;
    }
    if (!popup->isVisible()) {
        // The popup is placed under the edit only when it is first shown, so further typing does
        // not move it.
        popup->move(edit->mapToGlobal(QPoint(0, edit->height())));
        popup->SetKind(kind);
        popup->SetTag(tag);
    }
    popup->SetReading(reading);
    popup->ShowCandidates(count);
    // ShowCandidates closes the popup on a failed list call, and closing clears the global
    // pointer. In that case the popup is not shown.
    if (TntNameDic == popup)
        popup->show();
}

void NameDicConvertKeyDown(quint32 key, bool &result)
{
    // result is left untouched when no popup exists.
    if (TntNameDic)
        result = TntNameDic->HandleConvertKey(key);
}

void NameDicSelect(const std::function<TTntNMDEdit *(int tag)> &editOfTag)
{
    if (!TntNameDic)
        return;
    // Putting the name in ends the edit's composition, which may already close the popup.
    const QPointer<TTntNameDic> popup = TntNameDic;
    TTntNMDEdit *edit = editOfTag(popup->Tag());
    if (edit)
        InsertConvertedName(edit, popup->PickedName(), popup->Reading(), popup->Kind());
    // The QPointer becomes null if the popup was deleted. It is closed only if it is still the
    // current popup.
    if (popup && TntNameDic == popup)
        popup->close();
    // Focus goes back to the edit after the popup is closed.
    if (edit)
        edit->setFocus();
}
