/*
 * Builds the gallery's windows for the designers' dialogs: the print wizard in four states and the
 * sender editor, each made by a factory that DesignerDialogWindows pairs with its name.
 * PrintWizard swaps the printer list for a single PDF printer and restores the machine's printers
 * when that wizard is destroyed, so a wizard that is never destroyed leaves the PDF printer in
 * place. Every wizard reads the same static SampleCustomers list, whose setters do nothing, so its
 * selection never changes. SenderForm seeds the sender table only when it finds no sender records,
 * so later calls reuse the rows the first call wrote.
 */
#include "tools/gallery/GalleryDesignerDialogs.h"

#include "common/app/Folders.h"
#include "common/app/Peers.h"
#include "common/database/DBInfo.h"
#include "designers/dialogs/LytPrt.h"
#include "designers/dialogs/SenderFrm.h"
#include "designers/model/SenderTable.h"
#include "platform/PrintSystem.h"

#include <QStackedWidget>

namespace {

// A customer list of 25 rows with rows 3 to 5 selected, as the designer hands it to the wizard.
class SampleCustomers final : public IRecordList
{
public:
    // The setters are empty, so the selection stays at indexes 2 to 4, which agrees with SelCount
    // 3, SelectedIndex 2 and LastSelectedIndex 4.
    void SetWindowMode(bool) override {}
    int Count() const override { return 25; }
    int SelCount() const override { return 3; }
    bool IsSelected(int Index) const override { return Index >= 2 && Index <= 4; }
    void SetSelected(int, bool) override {}
    // Index i maps to record number 1000 + i, so index 3 gives 1003 and index 25 or -1 gives -1;
    // IndexOfRecNo is the inverse, with 1003 giving 3 and 1025 giving -1.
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
    // A static lives until the program ends, so the address handed to each wizard stays valid
    // however long the wizard is open.
    static SampleCustomers customers;
    PrintSystem::UsePdfPrinters({{QStringLiteral("PDF"), DataPath + QStringLiteral("GalleryWizard.pdf")}});
    auto *wizard = new TLayoutPrintDialog(nullptr, &customers);
    // The lambda captures nothing, so it can run after the wizard and this function are gone.
    QObject::connect(wizard, &QObject::destroyed, [] { PrintSystem::UseSystemPrinters(); });
    wizard->SetNeedsData(true);
    wizard->SetPaperKind(kind);
    wizard->SetLabelCells(cells);
    wizard->SetBoundingRect(rect);
    // Without the data page the wizard opens directly on its print page.
    if (!dataPage)
        wizard->ui.pgcWizard->setCurrentWidget(wizard->ui.tsPrint);
    return wizard;
}

// The sender editor on a restaurant's record with four contact lines, two of them printed.
QWidget *SenderForm()
{
    // The && chain seeds the table only when DMQVDiner is set, the table has no sender records and
    // inserting record 1 succeeds; a second call finds the records and leaves them untouched.
    if (DMQVDiner && ReadSenderRecNos(*DMQVDiner->SQLSender).isEmpty() &&
        InsertSender(*DMQVDiner->SQLSender, 1, QStringLiteral("本店"))) {
        TSenderRow row;
        row.Title = QStringLiteral("本店");
        row.Corp = QStringLiteral("御食事処 山田屋");
        row.Dptmnt = QStringLiteral("営業部");
        row.Post = QStringLiteral("店長");
        row.Name = QStringLiteral("山田　太郎");
        row.Tel = QStringLiteral("0312345678");
        row.Fax = QStringLiteral("0312345679");
        row.Pos = QStringLiteral("1000005");
        row.Tdfkn = QStringLiteral("東京都");
        row.Adrs1 = QStringLiteral("千代田区");
        row.Adrs2 = QStringLiteral("丸の内１－１－１");
        row.Head = {QStringLiteral("TEL"), QStringLiteral("FAX"), QStringLiteral("URL"), QStringLiteral("E-Mail")};
        row.Addition = {QStringLiteral("0312345678"), QStringLiteral("0312345679"),
                        QStringLiteral("http://yamadaya.example.jp/"), QStringLiteral("info@yamadaya.example.jp")};
        // The flags pair with Head and Addition by index, so only the TEL and URL lines are
        // printed.
        row.AdditionPrint = {true, false, true, false};
        UpdateSender(*DMQVDiner->SQLSender, 1, SenderValuesToStore(row));
        // Record 2 gets only its title, which gives the editor a second entry in its list.
        InsertSender(*DMQVDiner->SQLSender, 2, QStringLiteral("支店"));
    }
    auto *form = new TSenderForm(nullptr);
    form->SelectRecNo(1);
    return form;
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
             // A rectangle 810 wide, against 300 for the default, is the wider-than-A4 design that
             // brings up the wizard's warning.
             return PrintWizard(1, 1, false, {10, 10, 820, 500});
         }},
        {QStringLiteral("TSenderForm"), SenderForm},
    };
}
