#include "tools/gallery/GalleryDesignerDialogs.h"

#include "common/app/Folders.h"
#include "common/app/Peers.h"
#include "designers/dialogs/LytPrt.h"
#include "platform/PrintSystem.h"

#include <QStackedWidget>

namespace {

// A customer list of 25 rows with rows 3 to 5 selected, as the designer hands it to the wizard.
class SampleCustomers final : public IRecordList
{
public:
    void SetWindowMode(bool) override {}
    int Count() const override { return 25; }
    int SelCount() const override { return 3; }
    bool IsSelected(int Index) const override { return Index >= 2 && Index <= 4; }
    void SetSelected(int, bool) override {}
    int RecNoAt(int Index) const override { return Index >= 0 && Index < Count() ? 1000 + Index : -1; }
    int SelectedIndex() const override { return 2; }
    int LastSelectedIndex() const override { return 4; }
    int ViewIndex() const override { return 2; }
    void SetViewIndex(int) override {}
    int IndexOfRecNo(int RecNo) const override { return RecNo >= 1000 && RecNo < 1025 ? RecNo - 1000 : -1; }
    void SelectItem(int, bool, bool, bool) override {}
    void RefreshList(bool, bool, bool, bool) override {}
    QWidget *Window() override { return nullptr; }
};

// The print wizard on a PDF-file printer (the machine's printers come back when it goes), as the
// designer shows it; rect is the design's bounding rectangle (wider than A4 for the warning).
QWidget *PrintWizard(int kind, int cells, bool dataPage, DesignRectangle rect = {40, 40, 340, 520})
{
    static SampleCustomers customers;
    PrintSystem::UsePdfPrinters({{QStringLiteral("PDF"), DataPath + QStringLiteral("GalleryWizard.pdf")}});
    auto *wizard = new TLayoutPrintDialog(nullptr, &customers);
    QObject::connect(wizard, &QObject::destroyed, [] { PrintSystem::UseSystemPrinters(); });
    wizard->SetNeedsData(true);
    wizard->SetPaperKind(kind);
    wizard->SetLabelCells(cells);
    wizard->SetBoundingRect(rect);
    if (!dataPage)
        wizard->ui.pgcWizard->setCurrentWidget(wizard->ui.tsPrint);
    return wizard;
}

} // namespace

QList<GalleryWindow> DesignerDialogWindows()
{
    return {
        {QStringLiteral("TLayoutPrintDialog.Data"), [] { return PrintWizard(0, 1, true); }},
        {QStringLiteral("TLayoutPrintDialog.Envelope"), [] { return PrintWizard(1, 1, false); }},
        {QStringLiteral("TLayoutPrintDialog.LabelSheet"), [] { return PrintWizard(2, 12, false); }},
        {QStringLiteral("TLayoutPrintDialog.Warning"),
         [] {
             return PrintWizard(1, 1, false, {10, 10, 820, 500});
         }},
    };
}
