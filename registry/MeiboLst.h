// The customer list "お客様名簿一覧": every customer or those matching the search condition, in
// one of ten sort orders, with the chosen columns; also the record picker of list printing, text
// export and the designers.
#pragma once

#include "common/ui/ColumnListWindow.h"
#include "registry/MeiboLstUi.h"
#include "registry/model/MeiboSchCond.h"

#include <QList>
#include <QWidget>

#include <optional>
#include <vector>

class FbStatement;

class TMeiboList : public ColumnListWindow
{
    Q_OBJECT

public:
    // A top-level window of its own (own task-bar entry); the owner is only remembered as the
    // creator. Sets MeiboList; the first fill runs once the event loop turns.
    explicit TMeiboList(QWidget *owner = nullptr);
    ~TMeiboList() override;

    // Record picker. Rows are numbered from 0.
    void SetWindowMode(bool Normal) override;
    void SelectItem(int Index, bool Select, bool ClearOthers, bool MakeVisible) override;
    void RefreshList(bool RebuildColumns, bool Requery, bool KeepTop, bool KeepSelection) override;

    const TMeiboSchCond &SchCond() const { return schCond; }
    void ClearSchCond() { schCond = TMeiboSchCond{}; }
    // The condition the search dialog wrote; the filter indicator follows it.
    void SetSchCond(const TMeiboSchCond &cond);
    // The rows statement of the shown columns: the key, then the columns, of the records whose
    // numbers are given as :K0 .. :K(keys - 1).
    QString BuildRowSelect(int keys) const;

    void FormCreate();
    void LoadSettings();
    void SaveSettings();
    void QueryRecNos(int markRecNo);
    // The rows' display texts, in one read transaction and one statement for a screen of rows;
    // nothing for a row whose record has vanished.
    std::vector<std::optional<QStringList>> lvCsmMeiboRows(const std::vector<int> &rows);

    void btnAddClick();
    void btnInquiryClick();
    void btnDeleteClick();
    // Deletes the selected customers in one transaction; false when nothing was deleted.
    bool DeleteSelected();
    void btnCloseClick();
    void btnSearchClick();
    // The memo names are column titles: the columns are rebuilt, keeping the top row and the selection.
    void memoNamesChanged();

    TMeiboListUi ui;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool mayClose() override;
    void sortChanged() override;

private:
    QStringList formatRow(const FbStatement &s, int row, const QList<int> &types) const;
    void updateFilterPanel();
    void selectionNotify();

    TMeiboSchCond schCond;
    int lastReported = -1; // the first selected row last reported to the designers
};

// The open MeiboList window, nullptr while none is open.
extern TMeiboList *MeiboList;
