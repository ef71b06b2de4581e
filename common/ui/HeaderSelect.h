// The column chooser "表示項目の設定" of the customer list and the reservation list: which columns
// the list shows and in which order. It works on its own copy of the list's items; the caller
// takes them back after OK.
#pragma once

#include "common/ui/HeaderArray.h"
#include "common/ui/HeaderSelectUi.h"

#include <QDialog>

class THeaderSelect : public QDialog
{
    Q_OBJECT

public:
    explicit THeaderSelect(QWidget *owner = nullptr);
    ~THeaderSelect() override;

    int HelpContext = 13;
    // Set before SetHeaderItems: the reservation table (21 columns) instead of the customer one (42).
    bool RsvHisMode = false;

    // Copies items 0 to LastIndex and shows one checked or unchecked row per item.
    void SetHeaderItems(const QList<THeaderItem> &Items, int LastIndex);
    // The rows' checks into the items, then the whole array over the caller's.
    void GetHeaderItems(QList<THeaderItem> &Items);

    void btnTopClick();
    void btnUpClick();
    void btnDownClick();
    void btnBottomClick();
    void btnAllViewClick();
    void btnReViewClick();
    void btnReSortClick();
    void btnOKClick();

    THeaderSelectUi ui;

private:
    std::span<const ColumnDef> columnDefs() const;
    QString captionOf(const THeaderItem &item) const;
    // The rows' check states into the array.
    void takeChecks();
    void fillList(int current);
    void moveCurrent(int (THeaderArray::*move)(int));

    THeaderArray array;
};
