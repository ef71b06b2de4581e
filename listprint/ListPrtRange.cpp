// Page 3 of the list-print dialog: which records are printed, how many copies, on which printer;
// the record and sheet counts; and the buttons under the pages.
#include "listprint/ListPrt.h"

#include "common/app/HandlerGuard.h"
#include "common/controls/UpDownEdit.h"
#include "common/ui/Hourglass.h"
#include "common/ui/MsgBoxPos.h"
#include "common/ui/PrtInfo.h"
#include "listprint/model/RecordsPerPage.h"
#include "platform/PrintSystem.h"
#include "platform/PrinterSetupDialog.h"

#include <QButtonGroup>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>

namespace {

// Index of the range choice in the dataSelect group, the only choice with enabled range edits. 0
// counts the selected list items and 2 the whole list.
constexpr int ChoiceRange = 1;

// Code 1 and code 2 each have their own message, and any other code gets the paper-size message.
QString PaperErrorText(int error)
{
    switch (error) {
    case 1:
        return QStringLiteral("用紙の種類数が取得できませんでした  ");
    case 2:
        return QStringLiteral("用紙名が取得できませんでした  ");
    default:
        return QStringLiteral("用紙サイズが取得できませんでした  ");
    }
}

} // namespace

void TListPrint::wireRangePage()
{
    connect(ui.dataSelect, &QButtonGroup::idClicked, this, Guarded(this, &TListPrint::rbDataSelectClick));
    // The up-down edits report through OnChange callbacks, each run guarded.
    ui.udRangeBegin->OnChange = [this](TUpDownEdit *) { RunGuarded([this] { udRangeBeginChangingEx(); }); };
    ui.udRangeEnd->OnChange = [this](TUpDownEdit *) { RunGuarded([this] { udRangeEndChangingEx(); }); };
    ui.udCopies->OnChange = [this](TUpDownEdit *) { RunGuarded([this] { udCopiesChangingEx(); }); };
    connect(ui.bbtnPrinter, &QPushButton::clicked, this, Guarded(this, &TListPrint::bbtnPrinterClick));
    connect(ui.btnPrint, &QPushButton::clicked, this, Guarded(this, &TListPrint::btnPrintClick));
}

void TListPrint::initRangeControls()
{
    DataCount = 0;
    const int count = GetListCount();
    // An empty list gives a range of 0 to 0. Otherwise the range runs from 1 to the count and
    // starts as the whole list, so 25 items give 1 to 25.
    RangeBeginMin = RangeEndMin = count > 0 ? 1 : 0;
    RangeBeginMax = RangeEndMax = count;
    RangeBegin = RangeBeginMin;
    RangeEnd = RangeEndMax;
    ClampRangeBegin();
    ClampRangeEnd();
    enableRange(false);
    // -1 makes the next rbDataSelectClick take effect even for the saved choice, so the enabling
    // and the count get set up.
    DataSelectIndex = -1;
    // The saved choice is clamped to the three buttons 0 to 2.
    QAbstractButton *choice = ui.dataSelect->button(std::clamp(Layout.DataSelect, 0, 2));
    choice->setChecked(true);
    rbDataSelectClick(ui.dataSelect->id(choice));

    ui.udCopies->setRange(1, 100);
    ui.udCopies->setValue(std::clamp(Layout.Copies, 1, 100));
    updatePaperCount();
    showPrinter();
}

void TListPrint::showPrinter()
{
    ui.pnlPrinterName->setText(PrinterInfo->DeviceName);
    int error = 0;
    QString paper;
    PrinterInfo->GetPaperName(error, paper);
    ui.pnlPaperSize->setText(paper);
    ui.pnlOrientation->setText(PrinterInfo->GetOrientation() == 2 ? QStringLiteral("横") : QStringLiteral("縦"));
    if (error != 0)
        box(PaperErrorText(error), MB_OK | MB_ICONERROR);
}

void TListPrint::enableRange(bool on)
{
    for (QWidget *control :
         std::initializer_list<QWidget *>{ui.udRangeBegin, ui.udRangeEnd, ui.lblRangeBegin, ui.lblRangeEnd})
        control->setEnabled(on);
}

void TListPrint::showRange()
{
    ui.udRangeBegin->setRange(RangeBeginMin, RangeBeginMax);
    ui.udRangeBegin->setValue(RangeBegin);
    ui.udRangeEnd->setRange(RangeEndMin, RangeEndMax);
    ui.udRangeEnd->setValue(RangeEnd);
}

// Leaving the range choice disables its edits, and entering it enables them. The choice is stored
// in the layout through live, and then the count is redone.
void TListPrint::rbDataSelectClick(int tag)
{
    if (tag == DataSelectIndex)
        return;
    if (DataSelectIndex == ChoiceRange)
        enableRange(false);
    if (tag == ChoiceRange)
        enableRange(true);
    DataSelectIndex = tag;
    live([this] { Layout.DataSelect = DataSelectIndex; });
    UpdateDataCount();
}

void TListPrint::ClampRangeBegin()
{
    // Raising the begin past the end pulls the end up with it, and ClampRangeEnd does the reverse:
    // begin 10 over end 7 gives 10 to 10.
    if (RangeEnd < RangeBegin)
        RangeEnd = RangeBegin;
    showRange();
    // The count depends on the range only while the range choice is active.
    if (DataSelectIndex == ChoiceRange)
        UpdateDataCount();
}

void TListPrint::ClampRangeEnd()
{
    if (RangeBegin > RangeEnd)
        RangeBegin = RangeEnd;
    showRange();
    if (DataSelectIndex == ChoiceRange)
        UpdateDataCount();
}

void TListPrint::udRangeBeginChangingEx()
{
    RangeBegin = ui.udRangeBegin->value();
    ClampRangeBegin();
}

void TListPrint::udRangeEndChangingEx()
{
    RangeEnd = ui.udRangeEnd->value();
    ClampRangeEnd();
}

void TListPrint::udCopiesChangingEx()
{
    updatePaperCount();
}

void TListPrint::updatePaperCount()
{
    ui.lblPaperCount->setText(QString::number(ui.udCopies->value() * PageCount) + QStringLiteral(" 枚"));
}

void TListPrint::UpdateDataCount()
{
    // Recounts for the current choice, then updates the pages, sheets, preview and print button.
    // The sheet count and preview both read the new PageCount.
    switch (DataSelectIndex) {
    case 0:
        DataCount = GetListSelCount();
        break;
    case ChoiceRange:
        // Begin 0 occurs with an empty list and counts nothing; 3 to 7 counts 5.
        DataCount = RangeBegin == 0 ? 0 : RangeEnd - RangeBegin + 1;
        break;
    case 2:
        DataCount = GetListCount();
        break;
    default:
        DataCount = 0;
        break;
    }
    PageCount = PageCountOf(DataCount, RecordsPerPage);
    ui.lblDataCount->setText(QString::number(DataCount) + QStringLiteral(" 件"));
    updatePaperCount();
    refreshPreview();
    // Printing needs a record, a list source and a non-empty layout for it.
    ui.btnPrint->setEnabled(DataCount > 0 && IsListSource(Source) && !Layouts[Source].isEmpty());
}

void TListPrint::bbtnPrinterClick()
{
    // The dialog's copies go into the printer settings before the setup opens.
    if (PrinterInfo->GetCopies() != ui.udCopies->value())
        PrinterInfo->SetCopies(ui.udCopies->value());
    // The setup starts from the dialog's printer choice, copies included.
    PrintSystem::ApplySettings(PrinterInfo->DevMode);
    if (!ShowPrinterSetupDialog(this, mapToGlobal(QPoint(15, 15))))
        return;
    HourglassCursor hourglass;
    // The chosen printer is read back, and the copies, paper, records per page and preview follow
    // it.
    PrinterInfo->SelectCurrentPrinter();
    ui.udCopies->setValue(PrinterInfo->GetCopies()); // refused outside 1 to 100
    updatePaperCount();
    showPrinter();
    CalcRecordsPerPage();
    refreshPreview();
}

void TListPrint::btnPrintClick()
{
    // An empty layout is refused, and the focus goes to the source list.
    if (Layouts[Source].isEmpty()) {
        box(QStringLiteral("印刷する項目をセットしてください  "), MB_OK | MB_ICONINFORMATION);
        ui.lbxSrc->setFocus();
        return;
    }
    const QString question = ListSourceAt(Source).Text + QStringLiteral("の一覧表を印刷します  \r\nよろしいですか？  ");
    if (box(question, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON1) != IDYES)
        return;
    HourglassCursor hourglass;
    // The dialog is drawn before printing blocks the event loop.
    repaint();
    CollectLayout();
    // A failed job throws past the settings and the completion.
    PrintList();
    SaveSettings();
    box(QStringLiteral("一覧表の印刷が完了しました  "), MB_OK | MB_ICONINFORMATION);
    accept();
}
