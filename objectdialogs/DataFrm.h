// TDataFormDialog ("書式の設定"): how merged addresses, names and postal codes are written,
// bytes 0 to 59 of the layout-detail block.
#pragma once

#include "objectdialogs/DataFrmUi.h"

#include <QDialog>

class TLayoutDetail;

class TDataFormDialog : public QDialog
{
    Q_OBJECT

public:
    explicit TDataFormDialog(QWidget *owner);

    void SetDataFormat(const TLayoutDetail &detail);
    // Writes bytes 0 to 59 of the block and leaves the others as they are.
    void GetDataFormat(TLayoutDetail &detail) const;
    // Label (2) and card (3) papers have no sender postal mark; cards no honorifics either.
    void SetPaperKind(int kind);

    int HelpContext() const { return helpContext; }

    TDataFormDialogUi ui;

private:
    int helpContext = 160;
};
