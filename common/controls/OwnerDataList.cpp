/*
 * Shows rows whose texts come from callbacks only when needed. OwnerDataModel knows a row count
 * and columns, fetches uncached rows through OnFetchRows in one batch or OnFetchRow per row, and
 * trims its cache around the latest fetch once it outgrows cacheLimit. OwnerDataListView paints
 * each row itself, mirrors the selection in a bit array so counts and highlight tests need no
 * range scan, and runs its own drag selection: press sets anchor and current, moves extend current
 * and scroll at the edges, release applies the range with one notification. Before painting, the
 * visible rows are fetched in one batch.
 */
#include "common/controls/OwnerDataList.h"

#include <QApplication>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOptionFocusRect>
#include <QStyledItemDelegate>

#include <algorithm>

namespace {

// The view draws every row on one line in its font, so a row's height needs none of its texts:
// laying the rows out then fetches nothing (a row fetched for its height comes alone, in a
// statement of its own). The sample line holds a kana for the Japanese fonts' height.
class OneLineRows : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // The index is ignored: the height is the style's size for the sample line in the option's
    // font.
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &) const override
    {
        QStyleOptionViewItem line = option;
        line.features |= QStyleOptionViewItem::HasDisplay;
        line.text = QStringLiteral("0あ");
        // A delegate used without a widget falls back to the application style.
        const QStyle *style = option.widget ? option.widget->style() : QApplication::style();
        return style->sizeFromContents(QStyle::CT_ItemViewItem, &line, QSize(), option.widget);
    }
};

} // namespace

// ---- OwnerDataModel ---------------------------------------------------------------------------

OwnerDataModel::OwnerDataModel(QObject *parent) : QAbstractTableModel(parent) {}

void OwnerDataModel::setColumns(const QList<Column> &columns)
{
    beginResetModel();
    // While suppressed, fetchRows does nothing, so whatever the views ask during the reset fetches
    // no rows; the cache is emptied because its texts belong to the old columns.
    suppressed = true;
    cols = columns;
    cache.clear();
    endResetModel();
    suppressed = false;
}

void OwnerDataModel::resetRows(int rowCount)
{
    beginResetModel();
    suppressed = true;
    // A negative count becomes zero.
    rows = std::max(0, rowCount);
    cache.clear();
    endResetModel();
    suppressed = false;
}

// Forgets every fetched text and reports the whole table changed, so the views redraw and fetch
// again; with no rows or no columns there is no range to report.
void OwnerDataModel::dropTexts()
{
    cache.clear();
    if (rows > 0 && !cols.isEmpty())
        emit dataChanged(index(0, 0), index(rows - 1, static_cast<int>(cols.size()) - 1));
}

bool OwnerDataModel::isCached(int row) const
{
    return cache.find(row) != cache.end();
}

// Returns a reference into the cache or to a static empty list; an out-of-range row, a suppressed
// model, no callback or a row the callback declined all give the empty list. A later fetch can
// replace or evict the entry, so callers use the reference at once.
const QStringList &OwnerDataModel::rowTexts(int row)
{
    static const QStringList none;
    if (row < 0 || row >= rows)
        return none;
    fetchRows(row, 1);
    const auto found = cache.find(row);
    return found != cache.end() ? found->second : none;
}

// Fetches only the uncached rows of first..first+count-1 that lie in 0..rows-1, in one batch call
// when OnFetchRows is set, else one OnFetchRow call per row; fetches counts the callback calls.
// Example: rows 100, first 95, count 10: end = min(100, 105) = 100, so rows 95..99 are checked.
void OwnerDataModel::fetchRows(int first, int count)
{
    if (suppressed || (!OnFetchRows && !OnFetchRow))
        return;
    const int begin = std::max(0, first);
    const int end = std::min(rows, first + std::max(0, count));
    std::vector<int> missing;
    for (int row = begin; row < end; ++row)
        if (!isCached(row))
            missing.push_back(row);
    if (missing.empty())
        return;
    if (OnFetchRows) {
        ++fetches;
        // Answers pair with missing by position; an empty optional, or a missing answer when fewer
        // come back, leaves its row uncached, so it is asked for again later; extra answers are
        // ignored.
        std::vector<std::optional<QStringList>> texts = OnFetchRows(missing);
        for (size_t i = 0; i < std::min(texts.size(), missing.size()); ++i)
            if (texts[i])
                store(missing[i], std::move(*texts[i]));
    } else {
        for (const int row : missing) {
            ++fetches;
            if (std::optional<QStringList> texts = OnFetchRow(row))
                store(row, std::move(*texts));
        }
    }
    // Eviction runs only after a fetch has pushed the cache over its limit; a limit of 0 or less
    // keeps every row.
    if (cacheLimit > 0 && cachedCount() > cacheLimit)
        evictAround(missing.front(), missing.back());
}

void OwnerDataModel::store(int row, QStringList texts)
{
    cache.insert_or_assign(row, std::move(texts));
}

// Keeps the rows within half the limit of first..last; the next eviction is due only after about
// half the limit of new rows, so the scan over the cached rows stays rare.
void OwnerDataModel::evictAround(int first, int last)
{
    // Example: cacheLimit 400, fetched rows 1000..1030: rows 900..1130 are kept and every other
    // row is dropped.
    const int keepFrom = first - cacheLimit / 4;
    const int keepTo = last + cacheLimit / 4;
    std::erase_if(cache, [&](const auto &entry) { return entry.first < keepFrom || entry.first > keepTo; });
}

int OwnerDataModel::rowCount(const QModelIndex &parent) const
{
    // A flat table: only the invalid root has rows.
    return parent.isValid() ? 0 : rows;
}

int OwnerDataModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(cols.size());
}

QVariant OwnerDataModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.column() >= cols.size())
        return {};
    // Alignment comes from the column alone and needs no fetch.
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(cols[index.column()].alignment | Qt::AlignVCenter);
    if (role != Qt::DisplayRole)
        return {};
    // Fetching fills the cache; the model's rows and columns stay as they are.
    const QStringList &texts = const_cast<OwnerDataModel *>(this)->rowTexts(index.row());
    // A row with fewer texts than columns shows blanks in the rest.
    return index.column() < texts.size() ? texts[index.column()] : QString();
}

QVariant OwnerDataModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= cols.size())
        return {};
    if (role == Qt::DisplayRole)
        return cols[section].caption;
    if (role == Qt::TextAlignmentRole) {
        // A zero headerAlignment means the header follows the column's own alignment.
        const Qt::Alignment alignment =
            cols[section].headerAlignment ? cols[section].headerAlignment : cols[section].alignment;
        return QVariant::fromValue(alignment | Qt::AlignVCenter);
    }
    return {};
}

// ---- SelectionMirror --------------------------------------------------------------------------

void SelectionMirror::reset(int rowCount)
{
    // Every bit starts cleared, and the counter with them, so selected always equals the number of
    // set bits.
    bits = QBitArray(std::max(0, rowCount));
    selected = 0;
}

void SelectionMirror::set(int row, bool value)
{
    // Out-of-range rows and rows already at the value are ignored, which keeps the counter equal
    // to the set bits.
    if (row < 0 || row >= bits.size() || bits.testBit(row) == value)
        return;
    bits.setBit(row, value);
    selected += value ? 1 : -1;
}

int SelectionMirror::last() const
{
    // Nothing selected answers -1 at once, without the scan from the end.
    if (selected == 0)
        return -1;
    for (qsizetype row = bits.size() - 1; row >= 0; --row)
        if (bits.testBit(row))
            return static_cast<int>(row);
    return -1;
}

// ---- OwnerDataListView ------------------------------------------------------------------------

OwnerDataListView::OwnerDataListView(QWidget *parent) : TTntCustomSortListView(parent), model_(new OwnerDataModel(this))
{
    setModel(model_);
    // One-line rows: laying out the rows fetches no texts.
    setItemDelegate(new OneLineRows(this));
    setSelectionMode(ExtendedSelection);
    setEditTriggers(NoEditTriggers);
    setDragEnabled(false);
    header()->setSectionsMovable(false);
    // Only the drawn rows are asked for their texts.
    header()->setSectionResizeMode(QHeaderView::Interactive);
    // Every selection change passes through mirrorSelection, which keeps the mirror and the
    // notifications in step.
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, &OwnerDataListView::mirrorSelection);
}

OwnerDataListView::~OwnerDataListView()
{
    // The callbacks are cleared first, so selection changes raised while the view is torn down
    // reach no handler.
    OnSelectionCountChanged = nullptr;
    OnSelectionNotify = nullptr;
}

void OwnerDataListView::setCellMargin(int pixels)
{
    margin = std::max(0, pixels);
}

void OwnerDataListView::setColumns(const QList<Column> &columns)
{
    QList<OwnerDataModel::Column> modelColumns;
    // fit starts at each caption's width plus both margins and later grows as drawRow measures
    // wider texts.
    fit.clear();
    for (const Column &column : columns) {
        modelColumns.append({column.caption, column.alignment, column.headerAlignment});
        fit.push_back(widthShowing(column.caption));
    }
    model_->setColumns(modelColumns);
    // Widths are set after the model reset, which gives the header its sections; the mirror is
    // then sized to the row count.
    for (int i = 0; i < columns.size(); ++i)
        header()->resizeSection(i, columns[i].width);
    mirror.reset(model_->rowCount());
}

int OwnerDataListView::fitWidth(int column) const
{
    // The widest width seen for the column, caption or drawn text with both margins; 0 for a
    // column out of range.
    return column >= 0 && column < static_cast<int>(fit.size()) ? fit[static_cast<size_t>(column)] : 0;
}

int OwnerDataListView::widthShowing(const QString &text) const
{
    return fontMetrics().horizontalAdvance(text) + 2 * margin;
}

void OwnerDataListView::resetRows(int rowCount)
{
    // Ends any drag and forgets the view row, since row numbers from before the reset may not
    // exist in the new count.
    anchor = current = -1;
    viewRow_ = -1;
    model_->resetRows(rowCount);
    mirror.reset(model_->rowCount());
}

void OwnerDataListView::setViewRow(int row)
{
    // -1 clears the view row; any other out-of-range row leaves it as it was.
    if (row < -1 || row >= count())
        return;
    viewRow_ = row;
    viewport()->update();
}

void OwnerDataListView::setSelected(int row, bool select)
{
    if (row < 0 || row >= count())
        return;
    const QModelIndex index = model_->index(row, 0);
    if (select) {
        // The current index moves to the row without touching the selection, then the whole row is
        // added.
        selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
        selectionModel()->select(index, QItemSelectionModel::Select | QItemSelectionModel::Rows);
    } else {
        selectionModel()->select(index, QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
    }
}

int OwnerDataListView::selectedIndex() const
{
    // The topmost selected row, taken from the selection model's ranges rather than the mirror; -1
    // when nothing is selected.
    int first = -1;
    for (const QItemSelectionRange &range : selectionModel()->selection())
        if (range.isValid() && (first == -1 || range.top() < first))
            first = range.top();
    return first;
}

void OwnerDataListView::selectRange(int first, int last)
{
    // An empty list or one without columns has nothing to select.
    if (count() == 0 || model_->columnCount() == 0)
        return;
    // Both ends are clamped into the list, in either order. Example: 50 rows, selectRange(60, 45)
    // selects rows 45..49.
    const int low = std::clamp(std::min(first, last), 0, count() - 1);
    const int high = std::clamp(std::max(first, last), 0, count() - 1);
    // applyingRange keeps mirrorSelection from notifying during the select; one OnSelectionNotify
    // follows if anything is selected.
    applyingRange = true;
    selectionModel()->select(QItemSelection(model_->index(low, 0), model_->index(high, model_->columnCount() - 1)),
                             QItemSelectionModel::Select);
    applyingRange = false;
    if (OnSelectionNotify && mirror.count() > 0)
        OnSelectionNotify();
}

void OwnerDataListView::keepOneSelected()
{
    // Fewer than two selected rows need no change.
    if (mirror.count() < 2)
        return;
    const int focused = currentIndex().row();
    int left = mirror.count();
    QItemSelection drop;
    // Walks from the bottom and drops selected rows other than the focused one until one is left,
    // so the focused row survives when selected, else the topmost selected row; all drops go in
    // one deselect call.
    for (int row = count() - 1; row >= 0 && left > 1; --row)
        if (row != focused && mirror.test(row)) {
            drop.select(model_->index(row, 0), model_->index(row, model_->columnCount() - 1));
            --left;
        }
    selectionModel()->select(drop, QItemSelectionModel::Deselect);
}

int OwnerDataListView::topRow() const
{
    if (count() == 0)
        return -1;
    // The row under the viewport's top-left corner; 0 when no item lies at that point, -1 for an
    // empty list.
    const QModelIndex index = indexAt(QPoint(1, 1));
    return index.isValid() ? index.row() : 0;
}

void OwnerDataListView::scrollRowToTop(int row)
{
    if (count() == 0)
        return;
    // The row is clamped into the list before scrolling.
    scrollTo(model_->index(std::clamp(row, 0, count() - 1), 0), PositionAtTop);
}

void OwnerDataListView::mirrorSelection(const QItemSelection &selected, const QItemSelection &deselected)
{
    for (const QItemSelectionRange &range : deselected)
        for (int row = range.top(); row <= range.bottom(); ++row)
            mirror.set(row, false);
    for (const QItemSelectionRange &range : selected)
        for (int row = range.top(); row <= range.bottom(); ++row)
            mirror.set(row, true);
    // OnSelectionCountChanged runs on every change; OnSelectionNotify only while something stays
    // selected and no selectRange is running.
    if (OnSelectionCountChanged)
        OnSelectionCountChanged();
    if (!applyingRange && mirror.count() > 0 && OnSelectionNotify)
        OnSelectionNotify();
}

bool OwnerDataListView::inDrag(int row) const
{
    // While a drag runs, the rows between anchor and current in either order are drawn highlighted
    // before they join the selection.
    return anchor >= 0 && current >= 0 && row >= std::min(anchor, current) && row <= std::max(anchor, current);
}

void OwnerDataListView::paintEvent(QPaintEvent *event)
{
    // Only with a batch callback: the visible rows plus one partly shown row are fetched in one
    // call, so drawRow then finds them cached instead of fetching row by row.
    if (count() > 0 && model_->OnFetchRows)
        model_->fetchRows(topRow(), visibleRowCount() + 1);
    TTntCustomSortListView::paintEvent(event);
}

// Paints the row itself rather than through the delegate: a background over the span of the
// visible sections, each column's text elided to its cell, then the focus frame.
void OwnerDataListView::drawRow(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const int row = index.row();
    const QStringList &texts = model_->rowTexts(row);
    const bool highlighted = mirror.test(row) || inDrag(row);
    const QHeaderView *head = header();

    // left and right span the visible sections in viewport coordinates; with every section hidden
    // nothing is drawn.
    int left = -1;
    int right = -1;
    for (int visual = 0; visual < head->count(); ++visual) {
        const int column = head->logicalIndex(visual);
        if (head->isSectionHidden(column))
            continue;
        const int x = head->sectionViewportPosition(column);
        left = left == -1 ? x : std::min(left, x);
        right = std::max(right, x + head->sectionSize(column));
    }
    if (left == -1)
        return;
    const QRect rowRect(left, option.rect.top(), right - left, option.rect.height());
    painter->fillRect(rowRect, palette().brush(highlighted ? QPalette::Highlight : QPalette::Base));

    QColor textColour;
    // The view row is drawn in yellow on the highlight or in blue on the base colour; other rows
    // take the palette's text colours.
    if (row == viewRow_)
        textColour = highlighted ? QColor(255, 255, 0) : QColor(0, 0, 255);
    else
        textColour = palette().color(highlighted ? QPalette::HighlightedText : QPalette::Text);
    painter->save();
    painter->setPen(textColour);
    painter->setFont(font());
    const QFontMetrics metrics(font());
    // Columns go by logical index and each is placed at its own section position, so the order of
    // drawing does not matter.
    for (int column = 0; column < head->count(); ++column) {
        if (head->isSectionHidden(column) || column >= texts.size() || texts[column].isEmpty())
            continue;
        const QString &text = texts[column];
        // Texts are measured where they are drawn, once: a row fetched but never shown costs no
        // measuring, and a text narrower than its cell needs no eliding.
        const int advance = metrics.horizontalAdvance(text);
        // fit only grows; fitWidth reports the widest text drawn so far in each column.
        if (column < static_cast<int>(fit.size()))
            fit[static_cast<size_t>(column)] = std::max(fit[static_cast<size_t>(column)], advance + 2 * margin);
        // Example: a section at x 40 and 100 pixels wide with margin 3 gives a cell from x 43, 94
        // pixels wide.
        const QRect cell(head->sectionViewportPosition(column) + margin, rowRect.top(),
                         head->sectionSize(column) - 2 * margin, rowRect.height());
        // A section no wider than both margins shows no text.
        if (cell.width() <= 0)
            continue;
        // value() gives a default column when the model has fewer columns than the header.
        const Qt::Alignment alignment = model_->columns().value(column).alignment;
        // The advance is rounded: a text within a pixel of the cell's width is left to the eliding.
        painter->drawText(cell, static_cast<int>(alignment | Qt::AlignVCenter | Qt::TextSingleLine),
                          advance < cell.width() ? text : metrics.elidedText(text, Qt::ElideRight, cell.width()));
    }
    painter->restore();

    // The focus frame goes round the current row only while the view has the focus, on the same
    // background as the row.
    if (hasFocus() && currentIndex().row() == row) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = rowRect;
        focus.backgroundColor = palette().color(highlighted ? QPalette::Highlight : QPalette::Base);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, this);
    }
}

int OwnerDataListView::rowAtY(int viewportY) const
{
    // Probes a point 8 pixels in from the viewport's left edge; -1 where no row lies.
    const QModelIndex index = indexAt(QPoint(8, viewportY));
    return index.isValid() ? index.row() : -1;
}

int OwnerDataListView::rowPixels() const
{
    // The top row's height, or the font's line height when the list is empty; never below 1, so
    // callers can divide by it.
    if (count() > 0)
        return std::max(1, rowHeight(model_->index(std::max(0, topRow()), 0)));
    return std::max(1, fontMetrics().height());
}

int OwnerDataListView::visibleRowCount() const
{
    // Whole rows only, and at least 1. Example: a viewport 205 pixels high with rows of 20 gives
    // 10.
    return std::max(1, viewport()->height() / rowPixels());
}

// Scrolls by a distance in pixels, at least one row in its direction.
void OwnerDataListView::scrollRows(int pixels)
{
    const int height = rowPixels();
    // Example: pixels -45 with rows 20 high: rows = (45 + 19) / 20 = 3, so the bar moves up 3
    // steps in per-item mode or 60 pixels in per-pixel mode.
    int rows = (std::abs(pixels) + height - 1) / height;
    rows = std::max(rows, 1);
    QScrollBar *bar = verticalScrollBar();
    const int step = verticalScrollMode() == ScrollPerItem ? rows : rows * height;
    bar->setValue(bar->value() + (pixels < 0 ? -step : step));
}

void OwnerDataListView::mousePressEvent(QMouseEvent *event)
{
    // A current row with nothing selected is selected before the click is handled.
    if (count() > 0 && mirror.count() == 0 && currentIndex().isValid())
        setSelected(currentIndex().row(), true);
    TTntCustomSortListView::mousePressEvent(event);
    // Only a list that may select several rows extends its selection by dragging.
    if (event->button() != Qt::LeftButton || selectionMode() == SingleSelection)
        return;
    const int row = rowAtY(event->position().toPoint().y());
    if (row < 0)
        return;
    // The drag starts at the pressed row; the header's and viewport's bottoms are kept in screen
    // coordinates, where the moves are compared with them even outside the view.
    anchor = current = row;
    headerBottom = header()->mapToGlobal(QPoint(0, header()->height())).y();
    clientBottom = viewport()->mapToGlobal(QPoint(0, viewport()->height())).y();
}

void OwnerDataListView::mouseMoveEvent(QMouseEvent *event)
{
    // No drag running: the base class handles the move.
    if (anchor < 0) {
        TTntCustomSortListView::mouseMoveEvent(event);
        return;
    }
    // A move without the left button held ends the drag and applies its range.
    if (!(event->buttons() & Qt::LeftButton)) {
        finishDrag(true);
        return;
    }
    const int y = event->globalPosition().toPoint().y();
    // Above the header's bottom the list scrolls up by the distance, at least one row, and current
    // becomes the top row; below the viewport it scrolls down and current becomes the last fully
    // visible row, capped at the last row.
    if (y < headerBottom) {
        scrollRows(y - headerBottom);
        current = topRow();
    } else if (y > clientBottom) {
        scrollRows(y - clientBottom);
        current = std::min(topRow() + visibleRowCount() - 1, count() - 1);
    } else {
        const int row = rowAtY(event->position().toPoint().y());
        if (row >= 0)
            current = row;
    }
    // The current index follows the drag without selecting; the update redraws the dragged range's
    // highlight.
    selectionModel()->setCurrentIndex(model_->index(current, 0), QItemSelectionModel::NoUpdate);
    viewport()->update();
}

void OwnerDataListView::mouseReleaseEvent(QMouseEvent *event)
{
    TTntCustomSortListView::mouseReleaseEvent(event);
    // The base class handles the release first; only a running drag ended by the left button goes
    // on.
    if (anchor < 0 || event->button() != Qt::LeftButton)
        return;
    const int row = rowAtY(event->position().toPoint().y());
    const int y = event->globalPosition().toPoint().y();
    if (y < headerBottom)
        current = topRow();
    else if (y > clientBottom)
        current = std::min(topRow() + visibleRowCount() - 1, count() - 1);
    else if (row >= 0)
        current = row;
    // A click without movement leaves anchor equal to current and applies no range, so the base
    // class's click decides the selection.
    finishDrag(anchor != current);
}

// Ends the drag; the dragged range joins the selection with one notification.
void OwnerDataListView::finishDrag(bool applyRange)
{
    // The current index stays on the row where the drag ended.
    if (current >= 0)
        selectionModel()->setCurrentIndex(model_->index(current, 0), QItemSelectionModel::NoUpdate);
    const int first = anchor;
    const int last = current;
    // The drag state is cleared before selecting, so inDrag no longer highlights while the range
    // joins the selection.
    anchor = current = -1;
    if (applyRange && first >= 0 && last >= 0)
        selectRange(first, last);
    viewport()->update();
}

QString ShownCountText(int count)
{
    // The shown-count label text followed by the number, e.g. ending in 12 for 12 rows.
    return QStringLiteral("表示件数： ") + QString::number(count);
}

QString SelectedCountText(int count)
{
    return QStringLiteral("選択件数： ") + QString::number(count);
}

QString DeleteRowsQuestion(int count)
{
    // A two-line question: the count leads the first line, and CR LF separates the lines.
    return QString::number(count) + QStringLiteral("件のデータを削除します  ") + QStringLiteral("\r\n") +
           QStringLiteral("よろしいですか？  ");
}
