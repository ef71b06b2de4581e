// TTntCustomSortListView: a report-style list view that shows a sort arrow in the sorted column's
// header, cycles the sort direction on header clicks and reports divider drags and width changes.
#pragma once

#include <QTreeView>

#include <functional>
#include <initializer_list>

enum TSortDir { sdAsc, sdDesc, sdNone };

// A set of sort directions.
class TSortDirs
{
public:
    constexpr TSortDirs() = default;
    constexpr TSortDirs(std::initializer_list<TSortDir> dirs)
    {
        for (TSortDir dir : dirs)
            bits |= bit(dir);
    }

    constexpr bool contains(TSortDir dir) const { return (bits & bit(dir)) != 0; }
    constexpr bool isEmpty() const { return bits == 0; }
    friend constexpr bool operator==(TSortDirs, TSortDirs) = default;

private:
    static constexpr unsigned bit(TSortDir dir) { return 1u << dir; }
    unsigned bits = 0;
};

class TTntCustomSortListView;

using TSortChangeEvent = std::function<void(TTntCustomSortListView *Sender, int OldIndex, int NewIndex)>;
using TColumnWidthChangeEvent = std::function<void(TTntCustomSortListView *Sender, int Column, int NewWidth)>;
// The answer in AllowChange has no effect: the width has already changed when this is raised.
using TColumnWidthChangingEvent =
    std::function<void(TTntCustomSortListView *Sender, int Column, int NewWidth, bool &AllowChange)>;
using TDividerDblClickEvent = std::function<void(TTntCustomSortListView *Sender, int Column)>;
using TDividerMouseDown = std::function<void(TTntCustomSortListView *Sender, int Column)>;
using TDividerMouseUp = std::function<void(TTntCustomSortListView *Sender, int Column)>;

class TTntCustomSortListView : public QTreeView
{
    Q_OBJECT

public:
    explicit TTntCustomSortListView(QWidget *parent = nullptr);

    bool ShowDragImage() const { return showDragImage; }
    void SetShowDragImage(bool value) { showDragImage = value; }

    // The sorted column; a value not below the column count selects column 0.
    int SortIndex() const { return sortIndex; }
    void SetSortIndex(int value);

    // Ignored when unchanged or not among SortDirs.
    TSortDir SortDir() const { return sortDir; }
    void SetSortDir(TSortDir value);

    // The directions a click on the sorted column cycles through; an empty set is ignored.
    TSortDirs SortDirs() const { return sortDirs; }
    void SetSortDirs(TSortDirs value);

    TSortChangeEvent OnSortChange;
    TColumnWidthChangeEvent OnColumnWidthChange;
    TColumnWidthChangingEvent OnColumnWidthChanging;
    TDividerDblClickEvent OnDividerDblClick;
    TDividerMouseDown OnDividerMouseDown; // every tracking step of a divider drag
    TDividerMouseUp OnDividerMouseUp;     // end of a divider drag

protected:
    void startDrag(Qt::DropActions supportedActions) override;

private:
    friend class SortHeader;

    void ColumnClick(int column);
    void changeSortColumn(int column);
    TSortDir firstAllowedDir() const;
    void redrawColumns();
    void sectionResized(int column, int oldWidth, int newWidth);
    void dividerDragStarted(int column);
    void dividerDragEnded(int column);

    bool showDragImage = false;
    int sortIndex = 0;
    TSortDir sortDir = sdAsc;
    TSortDirs sortDirs{sdAsc, sdDesc};
    int TrackWidth = -1; // width of the column being dragged; -1 while no drag is in progress
};

using TTntSortListView = TTntCustomSortListView;
