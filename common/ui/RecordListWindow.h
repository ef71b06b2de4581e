// The window side shared by the record lists (customers, calls, reservations): a top-level window
// of its own (own task-bar entry, freed on close) registered as the record picker of its kind,
// its window and picker modes, closing (refused in picker mode; Escape closes in window mode),
// the status bar's counts and layout, the selection event and fetch errors met while painting.
#pragma once

#include "common/controls/OwnerDataRecordList.h"

#include <QString>
#include <QWidget>

#include <functional>

struct ListStatusBar;
class QMenu;

class RecordListWindow : public QWidget, public OwnerDataRecordList
{
    Q_OBJECT

public:
    bool WindowMode() const { return windowMode; }
    int HelpContext() const { return helpContext; }
    QWidget *Window() override { return this; }
    // Tells list printing and export that the rows or the selection changed.
    void NotifySelectionChanged();

protected:
    explicit RecordListWindow(RecordListKind kind);
    ~RecordListWindow() override;

    // The list view, the status bar and the column headers' pop-up menu, once the controls are
    // made: the view gets the cell margin, headers that do not sort, the selection event and the
    // counts. forget clears the window's program-wide variable when it is this window.
    void setListParts(OwnerDataListView *view, ListStatusBar *bar, QMenu *headerMenu, std::function<void()> forget);
    // When the window may close in window mode besides (the customer list asks the card).
    virtual bool mayClose() { return true; }

    void updateCounts();
    // An error met while fetching rows for painting: shown once, after the painting.
    void reportFetchError(const QString &message);
    // The filter file of the data folder goes when no filter is active.
    static void removeFilterList(bool filterActive, const QString &fileName);
    // The focus after a search ended with 検索: the list with rows, else (window mode only) the
    // search button while filtering, else the close button.
    void focusAfterSearch(bool filterActive, QWidget *search, QWidget *closeButton);

    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

    bool windowMode = true;
    int helpContext = 0;

private:
    void forget();

    RecordListKind kind;
    ListStatusBar *statusBar = nullptr;
    std::function<void()> forgetWindow;
    bool fetchErrorPending = false;
};
