// TNewLayoutDialog ("新規作成" or "用紙の変更"): the paper of a new address layout or of a paper
// change: postcards and envelopes from Lyt.fmt and the user's custom papers, the writing direction,
// the envelope's data side, a preview, and the registration and deletion of custom papers, which
// are written to CstmL.fmt when the dialog is destroyed.
#pragma once

#include "designers/dialogs/LytFmtUi.h"
#include "designers/model/PaperFiles.h"
#include "designers/model/PaperGeometry.h"
#include "designers/model/PaperLists.h"

#include <QDialog>
#include <QImage>

#include <cstdint>

class QListWidget;
class QPainter;
class QRect;

class TNewLayoutDialog : public QDialog
{
    Q_OBJECT

public:
    explicit TNewLayoutDialog(QWidget *owner);
    ~TNewLayoutDialog() override;

    void SetChangeMode(bool change);
    // Preselects the paper and remembers it as the open layout's.
    void SelectPaper(int32_t paperIndex);
    // The envelope's data side: the sender (true) or the recipient.
    void SetSenderData(bool sender);
    bool GetSenderData() const;

    // After OK.
    int32_t PaperIndex() const { return paperIndex; }
    const TPaperFormat &Paper() const { return paper; }
    const TSheetLayout &Sheet() const { return sheet; }
    bool NoBarcode() const { return barcodeFit.NoBarcode; }
    quint8 BarcodeSize() const { return barcodeFit.Size; }

    // For the custom-paper dialog.
    int PaperCount() const { return static_cast<int>(standard.Papers.size()); }
    const TPaperFormat &GetPaperRecord(int n) const;
    void FillPaperList(int first, QListWidget *list) const;
    bool CustomPaperNameExists(const QString &name, uint8_t kind) const;

    int HelpContext() const { return helpContext; }

    void FormCreate();
    void LoadStandardPapers();
    void LoadCustomPapers();
    void SaveCustomPapers();
    void SelectFormat();
    void UpdatePaperInfo();
    void pnlCardPaint(QPainter &painter, const QRect &rect);
    void bbtnCustomClick();
    void bbtnCustomDeleteClick();
    // False keeps the dialog open.
    bool FormCloseQuery(int result);

    TNewLayoutDialogUi ui;

protected:
    void done(int result) override;

private:
    uint8_t PageKind() const;
    QComboBox *CategoryCombo(uint8_t kind) const;
    QListWidget *PaperListOf(uint8_t kind) const;
    QPushButton *DeleteButton(uint8_t kind) const;
    bool IsCustomCategory(uint8_t kind) const;
    bool &HasCustom(uint8_t kind);
    void cbxPaperKindChange();
    void CategoryChange(uint8_t kind);
    // The list of the chosen category, its first entry selected.
    void FillCategoryPapers(uint8_t kind);
    void FillCustomPaperList(uint8_t kind, QListWidget *list) const;
    void SetDirectionButtons(uint8_t kind, int32_t direction, bool custom);
    void rbEnvCardClick();
    void UpdateDeleteButton(uint8_t kind);
    void UpdateChoiceButtons();
    // The paper of the page's selected entry; false when it shows none.
    bool ChooseShownPaper();
    void ChooseNothing();

    TStandardPapers standard;
    TCustomPapers customs;
    bool customPostcards = false;
    bool customEnvelopes = false;
    int32_t paperIndex = 0;
    int32_t openPaperIndex = 0; // the open layout's paper, for the in-use checks
    bool chosen = false;        // a paper is chosen: only while the page shows it selected
    TPaperFormat paper;
    TSheetLayout sheet;
    QImage background;       // as loaded
    QImage scaledBackground; // at the cell or preview size
    TPaperPreview preview;
    TBarcodeFit barcodeFit;
    bool busy = false;
    int helpContext = 140;
};
