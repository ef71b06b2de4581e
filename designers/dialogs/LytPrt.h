// TLayoutPrintDialog ("宛名印刷", "ラベル印刷", "名刺印刷"): the print wizard of the designers. The data
// page picks the customer records, the print page the offsets, envelope flap and reverse printing,
// first cell and copies per record, the number of sets and the printer; it closes with OK for a
// print or a preview. Its choices are kept per paper kind in QVDiner.ini.
#pragma once

#include "designers/dialogs/LytPrtUi.h"
#include "designers/model/PaperBinding.h"
#include "designers/model/PrintWizard.h"

#include <QDialog>

#include <cstdint>
#include <optional>

class IRecordList;
class QLineEdit;
class QRadioButton;

class TLayoutPrintDialog : public QDialog
{
    Q_OBJECT

public:
    // list: the designer's customer list, read for the records to print (may be null: no rows).
    TLayoutPrintDialog(QWidget *owner, IRecordList *list);
    ~TLayoutPrintDialog() override;

    // Before showing, in this order.
    void SetNeedsData(bool needsData);
    void SetPaperKind(int kind); // 0 postcard, 1 envelope, 2 label sheet, 3 card sheet
    void SetLabelCells(int cells);
    void SetBoundingRect(const DesignRectangle &rect); // 96-dpi pixels of the paper
    void SetReturnFromPreview(bool returning) { ReturnFromPreview = returning; }
    // The paper the designer sets on any printer it prints with.
    void SetDesignPaper(const TPrinterPaperRequest &paper) { DesignPaper = paper; }

    // After OK.
    const TDataList &GetDataList() const { return DataList; }
    void GetOffset(int &x, int &y) const; // 0.1 mm
    int GetFlap() const;                  // 0.1 mm
    bool GetReverse() const;
    int GetLabelStart() const;
    int GetLabelCount() const;
    bool GetLimitedPrinter() const;
    bool GetPreviewRequest() const { return PreviewRequest; }
    // Whatever the result: the user confirmed the printer setup inside the wizard.
    bool GetPrinterChanged() const { return PrinterChanged; }

    int HelpContext() const { return helpContext; }

    void FormShow();
    void LoadPrintOptions();
    void LoadRangeOptions();
    void SaveOptions();
    void UpdateDataCount();
    void UpdatePaperCount();
    void CheckPrintableArea();

    // Data page.
    void rbClick(QRadioButton *Sender);
    void udEndRangeChangingEx(bool start, bool up);
    void edRangeExit(QLineEdit *Sender);
    void btnNextClick();
    void btnBackClick();
    void btnPreviewClick();

    // Print page.
    void scbChange();
    void udFlapChange();
    void udCountChange(TUpDownEdit *Sender);
    void bbtnPrintersClick();
    void btnPrintClick();

    TLayoutPrintDialogUi ui;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void selectRadio(QRadioButton *button);
    void enableRange(bool enable);
    void showRange();
    void setRange(TPositionRange range);
    void rangeKeyDown(QLineEdit *edit, int delta);
    void showPrinter();
    void takePrinter();
    bool replaceGonePrinter();
    void setPrinterCopies(int copies);
    bool moveOn(QWidget *from);
    void showEmptyMessage();
    int listCount() const;

    IRecordList *List;
    uint8_t PaperKind = 0;
    TDataList DataList;
    DesignRectangle BoundingRect;
    std::optional<TPrinterPaperRequest> DesignPaper;
    int DataRange = drNone;
    bool PrinterChanged = false;
    int StartRange = 1;
    int EndRange = 1;
    bool NeedsData = false;
    bool PreviewRequest = false;
    bool MultiCell = false;
    bool ReturnFromPreview = false;
    bool shown = false;
    int helpContext = 180;
};
