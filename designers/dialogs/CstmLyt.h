// TCustomLayoutFormatDialog ("カスタム用紙の作成"): a custom postcard or envelope made from a standard
// paper of the new-paper dialog by changing its size; the frames are rescaled from the base paper.
#pragma once

#include "designers/dialogs/CstmLytUi.h"
#include "designers/model/PaperGeometry.h"

#include <QDialog>
#include <QImage>

#include <cstdint>

class QPainter;
class QRect;
class TNewLayoutDialog;

class TCustomLayoutFormatDialog : public QDialog
{
    Q_OBJECT

public:
    // The new-paper dialog that owns the standard and custom papers.
    explicit TCustomLayoutFormatDialog(TNewLayoutDialog &owner);
    ~TCustomLayoutFormatDialog() override;

    // Before showing: a standard paper as base, or a custom paper (its base, then its own size and
    // frames; the name stays empty).
    void SetBasePaper(int32_t paperIndex);
    void SetCustomPaper(const TCustomPaper &record);
    // After OK; the caller sets the id.
    void GetCustomPaper(TCustomPaper &record) const;

    int HelpContext() const { return helpContext; }
    const TPaperFormat &Paper() const { return paper; }

    void UpdateControls();
    void ScaleFrames();
    void UpdatePreview();
    void pnlCardPaint(QPainter &painter, const QRect &rect);
    // False keeps the dialog open.
    bool FormCloseQuery(int result);

    TCustomLayoutFormatDialogUi ui;

protected:
    void done(int result) override;

private:
    void BaseChange();
    void cbxEnvCategoryChange();
    void rbEnvCardClick();
    void SelectName(QListWidget *list, const QString &name);
    bool AtBaseSize() const;

    TNewLayoutDialog &owner;
    TPaperFormat paper; // the paper being made
    TPaperFormat base;
    int32_t baseIndex = 0;
    QImage background; // as loaded, 24-bit
    QImage working;    // at the preview's size
    TPaperPreview preview;
    bool noBarcode = false;
    bool busy = false;
    int helpContext = 141;
};
