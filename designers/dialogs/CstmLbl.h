// TCustomLabelDialog ("カスタム用紙の作成"): a custom label or card sheet made from a standard one of
// the new-paper dialog by changing the sheet and label sizes, the counts, the margins and the gaps;
// a sideways paper is edited as it is shown and stored unturned.
#pragma once

#include "designers/dialogs/CstmLblUi.h"
#include "designers/model/LabelPaper.h"

#include <QDialog>

#include <cstdint>

class QPainter;
class QRect;
class TNewLabelDialog;

class TCustomLabelDialog : public QDialog
{
    Q_OBJECT

public:
    explicit TCustomLabelDialog(TNewLabelDialog &owner);
    ~TCustomLabelDialog() override;

    // Before showing: a standard paper as base, or a custom paper (its base first) whose own sheet the
    // caller then puts in with SetSheet. Showing shows the values within their limits.
    void SetBasePaper(int32_t paperIndex);
    void SetCustomPaper(const TCustomPaper &record);
    void SetSheet(const TSheetLayout &stored);
    // After OK; the caller appends the sheet and sets the id.
    void GetCustomPaper(TCustomPaper &record, TSheetLayout &stored) const;

    int HelpContext() const { return helpContext; }
    const TPaperFormat &Paper() const { return paper; }
    const TSheetLayout &Sheet() const { return sheet; }

    void UpdateControls();
    void ApplyLimits();
    void UpdatePreview();
    void pnlCardPaint(QPainter &painter, const QRect &rect);
    // False keeps the dialog open.
    bool FormCloseQuery(int result);

    TCustomLabelDialogUi ui;

protected:
    void done(int result) override;
    void showEvent(QShowEvent *event) override;

private:
    bool IsCard() const { return base.Kind() == PaperCardSheet; }
    bool Sideways() const { return IsSidewaysSheet(base); }
    // The values as shown from the paper being made and its sheet.
    void ShowPaper();
    void BaseChange();
    void CategoryChange();
    void rbCrdClick();
    void ValueChange(int tag);

    TNewLabelDialog &owner;
    TPaperFormat paper; // the paper being made
    TSheetLayout sheet; // its sheet as stored
    TPaperFormat base;
    int32_t baseIndex = 0;
    std::array<qint32, LabelValueCount> values{};
    TPaperPreview preview;
    bool noBarcode = false;
    bool busy = false;
    int helpContext = 241;
};
