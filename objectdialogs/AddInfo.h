// TAdditionInfoDialog ("追加情報の設定"; "バーコードの設定" on address layouts): the four
// additional-information lines of label documents and the customer barcode with its size.
#pragma once

#include "objectdialogs/AddInfoUi.h"

#include <QDialog>
#include <QString>

#include <cstdint>

class TAdditionInfoDialog : public QDialog
{
    Q_OBJECT

public:
    explicit TAdditionInfoDialog(QWidget *owner);

    // 2 label, 3 card; 0 and 1 (address layouts) leave the barcode alone in the dialog.
    void SetPaperKind(int kind);
    // The item kinds of source 1 (customers) or 2 (sender) in all four lists; any other source
    // leaves them empty.
    void FillItemKinds(int source);

    uint8_t DataSource = 0;
    uint8_t MaxBarcodeSize = 3; // the largest size index that fits the paper
    uint8_t PaperKind = 0;

    // Index 0 to 3; any other index acts on the fourth line.
    bool GetItemChecked(int index) const;
    void SetItemChecked(int index, bool value);
    // The code of the chosen entry; 0 when the text matches no entry (free text).
    int GetItemKind(int index) const;
    // Chooses the entry with the code; none when no entry has it.
    void SetItemKind(int index, int code);
    // The free text, trimmed; empty when an entry is chosen.
    QString GetItemText(int index) const;
    void SetItemText(int index, const QString &text);

    bool GetBarcode() const;
    void SetBarcode(bool value);
    // The chosen size index ("8" "9" "10" "11" points), 0 when the list is empty.
    int GetBarcodeSize() const;
    // The size index, at most MaxBarcodeSize.
    void SetBarcodeSize(int index);
    // When set: no barcode, and no size to choose.
    void DisableBarcode(bool flag);
    // Drops the sizes above the index (taken into 0 to 3) and lowers a larger choice to it.
    void SetMaxBarcodeSize(int index);

    int HelpContext() const { return helpContext; }

    TAdditionInfoDialogUi ui;

private:
    void asBarcodeDialog();

    int helpContext = 270;
};
