// The list pattern shared by the record lists (customers, calls, reservations) and the lists of
// in-memory rows: a model that knows only the row count and fetches a row's texts the first time
// the row is drawn, and a view that draws every row itself, mirrors the selection in one bit per
// row and extends the selection by dragging.
#pragma once

#include "common/controls/TntSortListView.h"

#include <QAbstractTableModel>
#include <QBitArray>
#include <QStringList>

#include <algorithm>
#include <functional>
#include <optional>
#include <unordered_map>
#include <vector>

// Rows numbered from 0; a row's texts, one per column, come from OnFetchRow (or, where set,
// OnFetchRows for all rows a screen lacks at once) the first time the row is asked for and stay
// cached until the rows or the texts are dropped, or, past the cache limit, until the rows drawn
// have moved far away from them. A fetch that gives nothing (the record has vanished) leaves the
// row empty; it is asked for again next time.
class OwnerDataModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    struct Column
    {
        QString caption;
        Qt::Alignment alignment = Qt::AlignLeft;
        Qt::Alignment headerAlignment = {}; // none: as the cells
    };
    using FetchRow = std::function<std::optional<QStringList>(int row)>;
    // The texts of the rows asked for, in their order; an empty result fetched nothing.
    using FetchRows = std::function<std::vector<std::optional<QStringList>>(const std::vector<int> &rows)>;

    explicit OwnerDataModel(QObject *parent = nullptr);

    FetchRow OnFetchRow;
    FetchRows OnFetchRows;

    // New columns, no rows: the view's selection and the cache go with them.
    void setColumns(const QList<Column> &columns);
    const QList<Column> &columns() const { return cols; }
    // A new row count with an empty cache. No row is fetched while the old rows are dropped.
    void resetRows(int rowCount);
    // Empties the cache and repaints; rows and selection stay.
    void dropTexts();

    // The row's texts, fetched when the row is not cached; empty texts for a vanished row.
    const QStringList &rowTexts(int row);
    // Fetches the rows among first .. first + count - 1 that are not cached: through one call of
    // OnFetchRows where set, else row by row.
    void fetchRows(int first, int count);
    bool isCached(int row) const;
    int cachedCount() const { return static_cast<int>(cache.size()); }
    // At most about this many rows stay cached (0, the default: no bound). Past it, only the rows
    // within half the limit of the rows just fetched are kept.
    void setCacheLimit(int rows) { cacheLimit = std::max(0, rows); }
    // How many fetches (calls of OnFetchRow or OnFetchRows) ran since the model was made.
    qint64 fetchCount() const { return fetches; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    void store(int row, QStringList texts);
    void evictAround(int first, int last);

    QList<Column> cols;
    int rows = 0;
    // Only the fetched rows, so that new rows cost nothing however many there are. References to
    // a row's texts stay valid until that row is dropped.
    std::unordered_map<int, QStringList> cache;
    int cacheLimit = 0;
    bool suppressed = false;
    qint64 fetches = 0;
};

// One bit per row for the selection, kept in step with the view's selection model.
class SelectionMirror
{
public:
    void reset(int rowCount);
    bool test(int row) const { return row >= 0 && row < bits.size() && bits.testBit(row); }
    void set(int row, bool value);
    int count() const { return selected; }
    int size() const { return static_cast<int>(bits.size()); }
    // The highest row whose bit is set, -1 when none.
    int last() const;

private:
    QBitArray bits;
    int selected = 0;
};

// The list view of the pattern. Owner-data rows from its OwnerDataModel, drawn by the view: the
// highlight for selected rows and for the rows of a running drag, the view row in blue (yellow
// when highlighted), a cell margin, one line vertically centred with an ellipsis, the columns'
// alignments and a focus rectangle around the focused row. Each column keeps its fit width: the
// widest text drawn in it (caption included) plus twice the margin.
class OwnerDataListView : public TTntCustomSortListView
{
    Q_OBJECT

public:
    struct Column
    {
        QString caption;
        int width = 0;
        Qt::Alignment alignment = Qt::AlignLeft;
        Qt::Alignment headerAlignment = {}; // none: as the cells
    };

    explicit OwnerDataListView(QWidget *parent = nullptr);
    ~OwnerDataListView() override;

    OwnerDataModel *rowModel() const { return model_; }

    // The mirror changed: the selected count may differ.
    std::function<void()> OnSelectionCountChanged;
    // A change that leaves rows selected, once per change: a click, a program's selection, or a
    // whole dragged range (never per row while a range is applied).
    std::function<void()> OnSelectionNotify;

    int cellMargin() const { return margin; }
    void setCellMargin(int pixels);

    // Rebuilds the columns; every fit width starts from the caption.
    void setColumns(const QList<Column> &columns);
    int fitWidth(int column) const;
    // The column width that shows text whole in this view: its advance in the list's font and the
    // cell margins.
    int widthShowing(const QString &text) const;

    // The rows become rowCount empty rows; mirror cleared silently; no view row; a running drag ends.
    void resetRows(int rowCount);
    int count() const { return model_->rowCount(); }

    // The row drawn in the view-row colours, -1 for none. Any other value is ignored.
    int viewRow() const { return viewRow_; }
    void setViewRow(int row);

    int selCount() const { return mirror.count(); }
    bool isSelected(int row) const { return mirror.test(row); }
    // Select: the row gets the focus and is selected; otherwise it is deselected. Rows outside
    // the list are ignored.
    void setSelected(int row, bool select);
    // The first selected row as the selection model holds it, -1 when none.
    int selectedIndex() const;
    // The highest row of the mirror, -1 when none.
    int lastSelectedIndex() const { return mirror.last(); }
    // Adds rows first..last (either order) to the selection and notifies once.
    void selectRange(int first, int last);
    // Several rows selected: from the last row up, deselects every selected row but the focused one
    // until one row is left selected.
    void keepOneSelected();

    // The top visible row, -1 without rows.
    int topRow() const;
    // How many rows fit in the rows area, at least 1.
    int visibleRowCount() const;
    // Scrolls so that the row is the top one (or as near as the list allows).
    void scrollRowToTop(int row);

    // The rows of a running drag, -1 when none runs.
    int dragAnchor() const { return anchor; }
    int dragCurrent() const { return current; }

protected:
    // With OnFetchRows, fetches the rows on screen together before any is drawn.
    void paintEvent(QPaintEvent *event) override;
    void drawRow(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void mirrorSelection(const QItemSelection &selected, const QItemSelection &deselected);
    bool inDrag(int row) const;
    int rowAtY(int viewportY) const;
    int rowPixels() const;
    void scrollRows(int pixels);
    void finishDrag(bool applyRange);

    OwnerDataModel *model_;
    SelectionMirror mirror;
    // Grows as cells are drawn.
    mutable std::vector<int> fit;
    int margin = 6;
    int viewRow_ = -1;
    int anchor = -1;
    int current = -1;
    int headerBottom = 0; // global y of the header's bottom edge during a drag
    int clientBottom = 0; // global y of the rows area's bottom edge during a drag
    bool applyingRange = false;
};

// Status texts of the list windows.
QString ShownCountText(int count);
QString SelectedCountText(int count);
// The question before rows are deleted.
QString DeleteRowsQuestion(int count);
