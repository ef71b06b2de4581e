// The list-print dialog "一覧表の印刷": prints the customer registry, the reservation history or the
// call history as a ruled table. The list of the chosen source stands beside it as its record picker.
#pragma once

#include "listprint/ListPrtUi.h"
#include "listprint/PreviewLink.h"
#include "listprint/model/ItemTable.h"
#include "listprint/model/LayoutInfo.h"
#include "listprint/model/Templates.h"

#include "common/app/Peers.h"
#include "common/text/FontHelpers.h"

#include <QDialog>

#include <array>
#include <memory>

class TPrinterInfo;

class TListPrint : public QDialog
{
    Q_OBJECT

public:
    // Window-modal over its owner, so that the picker lists beside it stay usable. Sets ListPrint.
    explicit TListPrint(QWidget *owner = nullptr);
    ~TListPrint() override;

    // The list of the chosen source tells that its rows or its selection changed.
    void SourceListChanged();

    // The current source's picker; the results of a closed or absent list are those of no rows.
    int GetListCount() const;
    int GetListSelCount() const;
    int GetListFirstSelected() const;
    int GetListLastSelected() const;
    bool IsListRowSelected(int Row) const;
    int GetListRowRecNo(int Row) const;

    // A copy of the item table entry; item left as it is for an index outside the table.
    void GetItemFormat(int Index, TItemFormat &item) const;
    // A copy of the entry of the source's current layout; item left as it is outside the layout.
    void GetLayoutItem(int Source, int Index, TLayoutItem &item) const;
    int GetLayoutItemCount(int Source) const;

    void FormCreate();
    void FormShow();
    void LoadSettings();
    void SaveSettings();
    void LoadTemplates();
    void BuildItemTable();
    void FillSourceList();
    void FillDestList(const TLayoutItems &layout);
    void RefreshTemplateCombo();
    void SaveTemplateFile();

    void cbxSourceClick();
    void cbxTemplateNameClick();
    void bbtnSaveTemplateClick();
    void bbtnDeleteTemplateClick();
    void cbxTemplateNameKeyPress();
    void bbtnSetClick();
    void bbtnDeleteClick();
    void bbtnAllDeleteClick();
    void btnSaveClick();

    // Pages, the controls' fill and the records per page.
    void InitControls();
    void sbtnPageChangeClick(int page);
    int HelpContext() const { return helpContext; }
    void CalcRecordsPerPage();
    void UpdateItemSizeEdit();
    void UpdateMoveButtons();
    void ShowFontSample(int Charset);

    // Page 0: print order, widths, title, date and page number.
    void bbtnUpClick();
    void bbtnDownClick();
    void lbxDestClick();
    void udSizeChangingEx();
    void chkIgnoreTdfknClick();
    void edtTitleChange();
    void edtTitleEnter();
    void edtTitleExit();
    void cbxTitlePosXClick();
    void chkViewDateClick();
    void dtpViewDateChange();
    void chkViewPageClick();
    void chkViewPageKeyPress();
    void cbxPageTypeClick();
    void cbxPosClick();

    // Page 1: font, rows per record, margins.
    void lbxFontNameClick();
    void cbxFontSizeClick();
    void chkStyleClick();
    void cbxRowsClick();
    void udOffsetXChangingEx();
    void udOffsetYChangingEx();

    // Page 2: rules and colours.
    void sbtnLineClick(int tag);
    void udIntervalChangingEx();
    void bbtnSetColorClick(int tag); // 0 the header's colour, 1 the records' colours
    void bbtnDeleteColorClick(int tag);

    // Takes the printout settings from the controls into Layout.
    void CollectLayout();
    TLayoutInfo LayoutOfControls() const;

    // Prints the current source's rows by the layout on the current printer. An error ends the job:
    // it throws, with the transaction rolled back, the windows enabled and no PDF file written.
    void PrintList();

    // Page 3: records, copies, printer; the buttons.
    void UpdateDataCount();
    void ClampRangeBegin();
    void ClampRangeEnd();
    void rbDataSelectClick(int tag);
    void udRangeBeginChangingEx();
    void udRangeEndChangingEx();
    void udCopiesChangingEx();
    void bbtnPrinterClick();
    void btnPrintClick();
    // Opens the preview beside the dialog, or closes the open one.
    void btnPreviewClick();

    int Source = -1;
    int TemplateIndex = -1;
    int DataCount = 0;
    int PageIndex = -1;
    int DataSelectIndex = -1; // the record choice in force: 0 the list's selection, 1 the range, 2 all
    int RecordsPerPage = 1;   // at least 1 once counted
    int PageCount = 0;
    // The rules: on or off and their types (top, horizontal inner, bottom, left, vertical inner, right).
    std::array<bool, RuleCount> RuleOn{};
    std::array<qint32, RuleCount> RuleType{};
    // The font of the sample panel: the printout's font as chosen on page 1.
    DrawFont SampleFont;
    // The numeric range of records and its bounds (rows of the picker, from 1).
    int RangeBegin = 0;
    int RangeEnd = 0;
    int RangeBeginMin = 0;
    int RangeBeginMax = 0;
    int RangeEndMin = 0;
    int RangeEndMax = 0;
    TLayoutInfo Layout;
    TItemTable ItemTable;
    TSourceLayouts Layouts;
    std::array<TTemplateList, ListSourceCount> Templates;
    std::array<bool, ListSourceCount> HasLastLayout{};
    std::unique_ptr<TPrinterInfo> PrinterInfo;

    TListPrintUi ui;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    IRecordList *picker() const;
    int customTemplateCount() const;
    bool isLastLayoutChosen() const;
    void enableLayoutButtons();
    void selectDestRow(int row);
    void focusTemplateText();
    void wireContentPage();
    void wireFormatPage();
    void wireEnterKeys();
    void wireRangePage();
    void wireRulePage();
    void initRuleControls();
    void showRuleButtons();
    QList<QColor> recordColors() const;
    void addColorRow(int row, const QColor &color);
    bool colorListEvent(QEvent *event);
    void initRangeControls();
    void showPrinter();
    void enableRange(bool on);
    void showRange();
    void updatePaperCount();
    void fillFontList();
    // Nothing without a preview; with one, write the setting into Layout and redraw it.
    template <class Write>
    void live(Write write);
    void refreshPreview();
    void closePreview();
    bool dragOverDest(QEvent *event);
    int box(const QString &text, unsigned flags);

    bool shown = false;
    int helpContext = 410;
    bool titleWasEmpty = true; // when the title edit got the focus
    int colorDragRow = -1;     // the colour list's row where a drag started
};

// The open list-print dialog, nullptr while none exists.
extern TListPrint *ListPrint;

template <class Write>
void TListPrint::live(Write write)
{
    if (!ListPrintPreview)
        return;
    write();
    ListPrintPreview->RefreshPreview();
}
