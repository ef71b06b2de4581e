// TNewLabelDialog ("新規作成" or "用紙の変更"): the paper of a new label or card layout, or of a paper
// change: label or card sheets from Lyt.fmt and the user's custom papers of that kind, the direction,
// the data side, a preview, and the registration and deletion of custom papers with their sheets,
// written to CstmL.fmt when the dialog closes.
#pragma once

#include "designers/dialogs/LblFmtUi.h"
#include "designers/model/LabelPaper.h"

#include <QDialog>

#include <cstdint>

class QComboBox;
class QListWidget;
class QPainter;
class QPushButton;
class QRadioButton;
class QRect;

class TNewLabelDialog : public QDialog
{
    Q_OBJECT

public:
    explicit TNewLabelDialog(QWidget *owner);
    ~TNewLabelDialog() override;

    // 2 label sheets, 3 card sheets: the page, its lists and the first paper.
    void SetPaperKind(uint8_t kind);
    void SetChangeMode(bool change);
    // Preselects the paper and remembers it as the open layout's.
    void SelectPaper(int32_t paperIndex);
    void SetSenderData(bool sender);
    bool GetSenderData() const;
    // New frames write horizontally.
    bool GetWritingDirection() const;

    // After OK.
    int32_t PaperIndex() const { return paperIndex; }
    const TPaperFormat &Paper() const { return paper; }
    const TSheetLayout &Sheet() const { return sheet; }
    bool NoBarcode() const { return barcodeFit.NoBarcode; }
    quint8 BarcodeSize() const { return barcodeFit.Size; }
    // A paper is chosen: only while the page shows it selected.
    bool HasPaper() const { return chosen; }

    // For the custom-paper dialog.
    int PaperCount() const { return static_cast<int>(standard.Papers.size()); }
    const TPaperFormat &GetPaperRecord(int n) const;
    // Sheet n (0-based) of Lyt.fmt's sheet table; all zero outside it.
    TSheetLayout GetSheetRecord(int n) const;
    void FillPaperList(int first, QListWidget *list) const;
    bool CustomPaperNameExists(const QString &name, uint8_t kind) const;

    int HelpContext() const { return helpContext; }

    void LoadStandardPapers();
    void LoadCustomPapers();
    void SaveCustomPapers();
    void SelectFormat();
    void UpdatePaperInfo();
    void pnlCardPaint(QPainter &painter, const QRect &rect);
    void bbtnAddClick();
    void bbtnDeleteClick();
    // False keeps the dialog open.
    bool FormCloseQuery(int result);

    TNewLabelDialogUi ui;

protected:
    void done(int result) override;

private:
    bool IsCard() const { return kind == PaperCardSheet; }
    QComboBox *CategoryCombo() const;
    QListWidget *PaperList() const;
    QPushButton *DeleteButton() const;
    bool IsCustomCategory() const;
    bool HasCustom() const { return customs.HasKind(kind); }
    int FirstRecord() const { return IsCard() ? firstCard : firstLabel; }
    TLabelDirectionChoice ChosenDirection() const;
    void CategoryChange();
    void FillCategoryPapers();
    void SetDirectionButtons(int32_t direction, bool custom);
    void rbCrdClick();
    void UpdateButtons();
    // The paper of the page's selected entry; false when it shows none.
    bool ChooseShownPaper();
    void ChooseNothing();

    uint8_t kind = PaperLabelSheet;
    TStandardPapers standard;
    TCustomPapers customs;
    int firstLabel = -1;
    int firstCard = -1;
    int32_t paperIndex = 0;
    int32_t openPaperIndex = 0; // the open layout's paper, for the in-use checks
    bool chosen = false;
    TPaperFormat paper;
    TSheetLayout sheet;
    TPaperPreview preview;
    TBarcodeFit barcodeFit;
    bool busy = false;
    int helpContext = 240;
};
