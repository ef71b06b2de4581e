// Sort arrows in the header, the sort-direction cycle and the divider-drag notifications.
#include "common/controls/TntSortListView.h"

#include <QDrag>
#include <QHeaderView>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionHeader>

namespace {

constexpr int ArrowSize = 11;

// 11 by 11 artwork; '.' is the silver background that stays transparent.
QImage ArrowImage(bool descending)
{
    static const char *const rows[ArrowSize] = {
        "...........", "...........", "...........", ".....#.....", "....###....", "...#####...",
        "..#######..", "...........", "...........", "...........", "...........",
    };
    QImage image(ArrowSize, ArrowSize, QImage::Format_ARGB32);
    // The descending image writes row y to row ArrowSize-1-y, so the triangle is flipped. For
    // example, apex row 3 lands on row 7. Each '#' pixel is opaque grey and every other pixel has
    // alpha 0.
    for (int y = 0; y < ArrowSize; ++y)
        for (int x = 0; x < ArrowSize; ++x)
            image.setPixel(x, descending ? ArrowSize - 1 - y : y,
                           rows[y][x] == '#' ? qRgb(0x60, 0x60, 0x60) : qRgba(0xC0, 0xC0, 0xC0, 0));
    return image;
}

// Image 0 for ascending, 1 for descending; made once and shared by every list view.
const QImage &SortArrow(TSortDir dir)
{
    // Function-local statics are built on the first call, so both images exist from the first
    // sorted header paint on.
    static const QImage images[2] = {ArrowImage(false), ArrowImage(true)};
    // Every direction but sdDesc, sdNone included, gets the ascending image; paintSection asks
    // only when the direction is not sdNone.
    return images[dir == sdDesc ? 1 : 0];
}

} // namespace

// The list view's header: draws the sort arrow on the right of the sorted column and turns mouse
// work on a divider into begin, tracking, end and double-click notifications.
class SortHeader : public QHeaderView
{
public:
    explicit SortHeader(TTntCustomSortListView *view) : QHeaderView(Qt::Horizontal, view), view(view) {}

protected:
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    int dividerAt(const QMouseEvent *event) const;

    TTntCustomSortListView *view;
    int dragColumn = -1;
};

void SortHeader::paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const
{
    // Unsorted columns, and every column while the view is unsorted, paint the header's own way.
    if (logicalIndex != view->SortIndex() || view->SortDir() == sdNone) {
        QHeaderView::paintSection(painter, rect, logicalIndex);
        return;
    }
    // Builds the option the header itself would use, so the style draws the section background.
    // The label is then drawn on its own so it can be narrowed to leave room for the arrow.
    QStyleOptionHeader option;
    initStyleOption(&option);
    initStyleOptionForIndex(&option, logicalIndex);
    option.rect = rect;
    painter->save();
    painter->setClipRect(rect);
    style()->drawControl(QStyle::CE_HeaderSection, &option, painter, this);
    const int margin = style()->pixelMetric(QStyle::PM_HeaderMargin, &option, this);
    // The arrow sits margin pixels in from the right edge and is centred vertically. For example,
    // right 99, margin 4 and height 20 give x = 100-4-11 = 85 and y = top+4.
    const QPoint arrowAt(rect.right() + 1 - margin - ArrowSize, rect.top() + (rect.height() - ArrowSize) / 2);
    QStyleOptionHeader label = option;
    label.rect = style()->subElementRect(QStyle::SE_HeaderLabel, &option, this);
    // The label ends a margin left of the arrow. In a section too narrow for that, the rect
    // becomes invalid and only the arrow is drawn.
    label.rect.setRight(qMin(label.rect.right(), arrowAt.x() - margin));
    if (label.rect.isValid())
        style()->drawControl(QStyle::CE_HeaderLabel, &label, painter, this);
    painter->drawImage(arrowAt, SortArrow(view->SortDir()));
    painter->restore();
}

// The column whose right divider is under the pointer, as the header itself decides it, or -1.
int SortHeader::dividerAt(const QMouseEvent *event) const
{
    const int pos = event->position().toPoint().x();
    int visual = visualIndexAt(pos);
    if (visual == -1)
        return -1;
    const int column = logicalIndex(visual);
    const int start = sectionViewportPosition(column);
    const int grip = style()->pixelMetric(QStyle::PM_HeaderGripMargin, nullptr, this);
    // Within grip pixels of a section's start, the pointer is on the divider of the section
    // before; within grip of its end, on this section's own. Right-to-left layouts swap the two
    // sides.
    bool atLeft = pos < start + grip;
    bool atRight = pos > start + sectionSize(column) - grip;
    if (isRightToLeft())
        std::swap(atLeft, atRight);
    if (atLeft) {
        // Hidden sections have no divider, so the search walks left to the nearest visible one.
        // Before the first visible section there is none, giving -1.
        while (--visual >= 0)
            if (!isSectionHidden(logicalIndex(visual)))
                return logicalIndex(visual);
        return -1;
    }
    if (!atRight)
        return -1;
    return column;
}

void SortHeader::mousePressEvent(QMouseEvent *event)
{
    // One drag at a time: dragColumn stays set until the left button is released. Sections that
    // are not Interactive are not user-resizable and start no drag.
    if (event->button() == Qt::LeftButton && dragColumn == -1) {
        const int column = dividerAt(event);
        if (column >= 0 && sectionResizeMode(column) == Interactive) {
            dragColumn = column;
            // Runs before the base handler, so TrackWidth holds the width from before any
            // resizing, and sectionResized stays silent for the whole drag.
            view->dividerDragStarted(column);
        }
    }
    QHeaderView::mousePressEvent(event);
}

void SortHeader::mouseMoveEvent(QMouseEvent *event)
{
    // The base handler runs first, so the width has already changed when the handler hears of it.
    // This is reported on every move with the left button held, changed width or not.
    QHeaderView::mouseMoveEvent(event);
    if (dragColumn >= 0 && (event->buttons() & Qt::LeftButton) && view->OnDividerMouseDown)
        view->OnDividerMouseDown(view, dragColumn);
}

void SortHeader::mouseReleaseEvent(QMouseEvent *event)
{
    // The base handler finishes the resize first, so dividerDragEnded reads the final width.
    QHeaderView::mouseReleaseEvent(event);
    if (dragColumn >= 0 && event->button() == Qt::LeftButton) {
        const int column = dragColumn;
        dragColumn = -1;
        view->dividerDragEnded(column);
    }
}

void SortHeader::mouseDoubleClickEvent(QMouseEvent *event)
{
    // Double-clicks away from a resizable divider keep the header's behaviour; on one, the base
    // handler is skipped.
    const int column = event->button() == Qt::LeftButton ? dividerAt(event) : -1;
    if (column < 0 || sectionResizeMode(column) != Interactive) {
        QHeaderView::mouseDoubleClickEvent(event);
        return;
    }
    // In place of the header's own fit-to-contents.
    if (view->OnDividerDblClick)
        view->OnDividerDblClick(view, column);
}

TTntCustomSortListView::TTntCustomSortListView(QWidget *parent) : QTreeView(parent)
{
    // The custom header is installed before the connections below, which bind to header().
    setHeader(new SortHeader(this));
    header()->setSectionsClickable(true);
    header()->setStretchLastSection(false);
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionBehavior(SelectRows);
    connect(header(), &QHeaderView::sectionClicked, this, &TTntCustomSortListView::ColumnClick);
    // Every width change reaches sectionResized, which ignores those made during a divider drag.
    connect(header(), &QHeaderView::sectionResized, this, &TTntCustomSortListView::sectionResized);
}

void TTntCustomSortListView::SetSortIndex(int value)
{
    // With 3 columns, SetSortIndex(5) selects column 0.
    if (value >= header()->count())
        value = 0;
    // Choosing the current column again changes nothing, not even the direction.
    if (value != sortIndex)
        changeSortColumn(value);
}

void TTntCustomSortListView::SetSortDir(TSortDir value)
{
    if (value == sortDir || !sortDirs.contains(value))
        return;
    sortDir = value;
    // Both indexes are the current column, telling the handler that only the direction changed.
    if (OnSortChange)
        OnSortChange(this, sortIndex, sortIndex);
    redrawColumns();
}

void TTntCustomSortListView::SetSortDirs(TSortDirs value)
{
    if (value.isEmpty() || value == sortDirs)
        return;
    sortDirs = value;
    // SetSortDir checks against the new set, so the fallback to the first allowed direction goes
    // through.
    if (!sortDirs.contains(sortDir))
        SetSortDir(firstAllowedDir());
}

// Runs before any handler a window connects to the header's clicks.
void TTntCustomSortListView::ColumnClick(int column)
{
    if (column != sortIndex) {
        changeSortColumn(column);
        return;
    }
    // The directions form a ring in enum order: Asc, Desc, None. From sdAsc with {sdAsc, sdNone},
    // step 1 gives sdDesc (not allowed) and step 2 gives sdNone. When only the current direction
    // is allowed, nothing changes.
    for (int step = 1; step <= 2; ++step) {
        const auto next = static_cast<TSortDir>((sortDir + step) % 3);
        if (sortDirs.contains(next)) {
            SetSortDir(next);
            return;
        }
    }
}

void TTntCustomSortListView::changeSortColumn(int column)
{
    const int oldIndex = sortIndex;
    sortIndex = column;
    // A new column starts at the first allowed direction. Setting the field directly raises
    // OnSortChange once, not twice.
    sortDir = firstAllowedDir();
    if (OnSortChange)
        OnSortChange(this, oldIndex, column);
    redrawColumns();
}

TSortDir TTntCustomSortListView::firstAllowedDir() const
{
    // Preference order: ascending, then descending, then none.
    if (sortDirs.contains(sdAsc))
        return sdAsc;
    return sortDirs.contains(sdDesc) ? sdDesc : sdNone;
}

void TTntCustomSortListView::redrawColumns()
{
    // Only the header repaints to move the arrow; nothing here reorders rows.
    header()->viewport()->update();
}

// Width changes made outside a divider drag (by the program or a fit-to-contents).
void TTntCustomSortListView::sectionResized(int column, int oldWidth, int newWidth)
{
    if (TrackWidth != -1 || oldWidth == newWidth)
        return;
    if (OnColumnWidthChanging) {
        bool allowChange = true;
        OnColumnWidthChanging(this, column, newWidth, allowChange);
    }
    // Reports the width read back from the view, not newWidth.
    if (OnColumnWidthChange)
        OnColumnWidthChange(this, column, columnWidth(column));
}

void TTntCustomSortListView::dividerDragStarted(int column)
{
    // Any stored width other than -1 also marks the drag as in progress for sectionResized.
    TrackWidth = columnWidth(column);
}

void TTntCustomSortListView::dividerDragEnded(int column)
{
    const int width = columnWidth(column);
    const bool changed = width != TrackWidth;
    // Always ends the drag: a drag that came back to its start width must not silence later
    // width changes.
    TrackWidth = -1;
    if (changed && OnColumnWidthChange)
        OnColumnWidthChange(this, column, width);
    if (OnDividerMouseUp)
        OnDividerMouseUp(this, column);
}

void TTntCustomSortListView::startDrag(Qt::DropActions supportedActions)
{
    // The base drag renders a pixmap of the dragged items; the path below carries the same kind of
    // mime data with no pixmap.
    if (showDragImage) {
        QTreeView::startDrag(supportedActions);
        return;
    }
    QModelIndexList draggable;
    // Only selected indexes whose model flags allow dragging are packed. With none, or with no
    // mime data from the model, no drag starts.
    for (const QModelIndex &index : selectionModel()->selectedIndexes())
        if (model()->flags(index) & Qt::ItemIsDragEnabled)
            draggable.append(index);
    QMimeData *data = draggable.isEmpty() ? nullptr : model()->mimeData(draggable);
    if (!data)
        return;
    auto *drag = new QDrag(this);
    drag->setMimeData(data);
    // exec runs the drag until it is dropped or cancelled; the QDrag is parented to the view.
    drag->exec(supportedActions, defaultDropAction());
}
