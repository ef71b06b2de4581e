// The customer list "お客様名簿一覧": every customer or those matching the search condition, in
// one of ten sort orders, with the chosen columns; also the record picker of list printing, text
// export and the designers.
#pragma once

#include "common/controls/OwnerDataRecordList.h"
#include "common/records/HeaderItem.h"
#include "registry/MeiboLstUi.h"
#include "registry/model/MeiboSchCond.h"

#include <QList>
#include <QWidget>

#include <optional>
#include <vector>

class FbStatement;

class TMeiboList : public QWidget, public OwnerDataRecordList
{
    Q_OBJECT

public:
    // A top-level window of its own (own task-bar entry); the owner is only remembered as the
    // creator. Sets MeiboList; the first fill runs once the event loop turns.
    explicit TMeiboList(QWidget *owner = nullptr);
    ~TMeiboList() override;

    // Record picker. Rows are numbered from 0.
    void SetWindowMode(bool Normal) override;
    bool WindowMode() const { return windowMode; }
    int HelpContext() const { return helpContext; }
    void SelectItem(int Index, bool Select, bool ClearOthers, bool MakeVisible) override;
    void RefreshList(bool RebuildColumns, bool Requery, bool KeepTop, bool KeepSelection) override;
    QWidget *Window() override { return this; }
    // Tells list printing and export that the rows or the selection changed.
    void NotifySelectionChanged();

    const TMeiboSchCond &SchCond() const { return schCond; }
    void ClearSchCond() { schCond = TMeiboSchCond{}; }
    // The condition the search dialog wrote; the filter indicator follows it.
    void SetSchCond(const TMeiboSchCond &cond);
    int SortType() const { return sortType; }
    bool SortDir() const { return sortDir; }
    const QList<THeaderItem> &HeaderItems() const { return headerItems; }
    // The rows statement of the shown columns: the key, then the columns, of the records whose
    // numbers are given as :K0 .. :K(keys - 1).
    QString BuildRowSelect(int keys) const;

    void FormCreate();
    void LoadSettings();
    void SaveSettings();
    void BuildColumns();
    void QueryRecNos(int markRecNo);
    // The rows' display texts, in one read transaction and one statement for a screen of rows;
    // nothing for a row whose record has vanished.
    std::vector<std::optional<QStringList>> lvCsmMeiboRows(const std::vector<int> &rows);

    void cbxSortChange();
    void bbtnSortDirClick();
    void btnAddClick();
    void btnInquiryClick();
    void btnDeleteClick();
    // Deletes the selected customers in one transaction; false when nothing was deleted.
    bool DeleteSelected();
    void btnCloseClick();
    void btnSearchClick();
    // What the column chooser's OK writes back: the items in their order and visibility; the columns
    // are rebuilt, keeping the top row and the selection.
    void TakeHeaderItems(const QList<THeaderItem> &items);
    // The column chooser over the list; its OK goes through TakeHeaderItems.
    void bbtnViewColumnClick();
    // The memo names are column titles: the columns are rebuilt, keeping the top row and the selection.
    void memoNamesChanged();
    void pmiInitColumnClick();

    TMeiboListUi ui;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QStringList formatRow(const FbStatement &s, int row) const;
    void firstFill();
    void sortChanged();
    void updateSortDirButton();
    void updateCounts();
    void updateFilterPanel();
    void layoutStatusPanels();
    void selectionNotify();

    QList<int> shownItems; // the column map: headerItems index per shown column
    QList<THeaderItem> headerItems;
    TMeiboSchCond schCond;
    int sortType = 0;
    bool sortDir = true;
    bool windowMode = true;
    int helpContext = 10;
    int lastReported = -1; // the first selected row last reported to the designers
};

// The open MeiboList window, nullptr while none is open.
extern TMeiboList *MeiboList;
