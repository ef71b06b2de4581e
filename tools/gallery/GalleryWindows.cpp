// One line per window. A window's owner is made here when it needs one; everything else (folders,
// settings, the sample database in DMQVDiner) is ready when the makers run.
#include "tools/gallery/Gallery.h"
#include "tools/gallery/GalleryDesignerDialogs.h"
#include "tools/gallery/GalleryDesigners.h"
#include "tools/gallery/GalleryDocuments.h"
#include "tools/gallery/GalleryDrawings.h"
#include "tools/gallery/GalleryMerge.h"
#include "tools/gallery/GalleryObjectDialogs.h"
#include "tools/gallery/GalleryPaperDialogs.h"

#include "common/app/Folders.h"
#include "common/controls/PaintPanel.h"
#include "common/records/DayNumbers.h"
#include "common/ui/HeaderSelect.h"
#include "dictionary/DicSch.h"
#include "dictionary/TntNMDic.h"
#include "drawing/model/FigureRect.h"
#include "exchange/ConstIn.h"
#include "exchange/FExport.h"
#include "exchange/FExportPwd.h"
#include "exchange/FImport.h"
#include "exchange/SetOrdVw.h"
#include "history/RecvHisLst.h"
#include "history/RecvHisSch.h"
#include "history/RsvHisLst.h"
#include "listprint/ListPrt.h"
#include "listprint/ListPrtPreview.h"
#include "listprint/RuleColorLists.h"
#include "maps/MapFan.h"
#include "maps/ProAtlas.h"
#include "objectdialogs/FgrSet.h"
#include "outside/Pixovar/PixovarWindow.h"
#include "platform/Cp932.h"
#include "platform/PrintSystem.h"
#include "platform/PrinterSetupDialog.h"
#include "registry/DishMenu.h"
#include "registry/InputLst.h"
#include "registry/MeiboLst.h"
#include "registry/MeiboSch.h"
#include "registry/MeiboVw.h"
#include "registry/RsvHisSch.h"
#include "shell/Env.h"
#include "shell/InputPW.h"
#include "shell/Main.h"
#include "shell/Splash.h"
#include "telephony/CallTel.h"
#include "telephony/GetHis.h"
#include "telephony/SetIPPBX.h"
#include "telephony/VerInfo.h"
#include "tests/maps/standins/StandInMapFan.h"
#include "tests/maps/standins/StandInProAtlas.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>

namespace {

// The import dialog with a sample file read and a few items mapped.
QWidget *FileImportWithFile()
{
    // The sample file is rewritten in the data folder on every call, encoded as CP932. It contains
    // a quoted field with a comma and an empty quoted field. If the file cannot be opened nothing
    // is written, and the dialog is still returned.
    const QString fileName = DataPath + QStringLiteral("GallerySample.csv");
    QFile file(fileName);
    if (file.open(QIODevice::WriteOnly))
        file.write(Cp932::FromUnicode(
            QStringLiteral("氏名,フリガナ,電話,〒,住所,\"会社,部署\",\"\"\r\n"
                           "山田太郎,ヤマダタロウ,0312345678,1000001,東京都千代田区,\"株式会社,営業\",\r\n")));
    auto *dialog = new TFileImport(nullptr);
    // Reading and mapping wait for the event loop's next turn. Because the dialog is the context
    // object, the call is dropped if the dialog is destroyed first.
    QTimer::singleShot(0, dialog, [dialog, fileName] {
        dialog->findChild<QLineEdit *>(QStringLiteral("edtFile"))->setText(fileName);
        // If the file cannot be read, the path stays in the edit box and no pieces are set.
        if (!dialog->ReadSourceFile(fileName))
            return;
        dialog->SetPiece(20, 1, 0);
        dialog->SetPiece(1, 1, 2);
        dialog->SetPiece(5, 1, 3);
        dialog->SetPiece(6, 1, 4);
        dialog->SetPiece(16, 1, 5);
        dialog->SetPiece(16, 2, 6);
    });
    return dialog;
}

// The export dialog with a column of two concatenated items and a second column.
QWidget *FileExportWithColumns()
{
    auto *dialog = new TFileExport(nullptr);
    // The clicks run after the event loop's next turn in the order a user would press them: set
    // row 18, add, then set row 0.
    QTimer::singleShot(0, dialog, [dialog] {
        dialog->ui.sgSrc->setCurrentCell(18, 0);
        dialog->bbtnSetClick();
        dialog->bbtnAddClick();
        dialog->ui.sgSrc->setCurrentCell(0, 0);
        dialog->bbtnSetClick();
    });
    return dialog;
}

QWidget *SetOrderViewSample()
{
    auto *view = new TSetOrderView(nullptr);
    view->SetItems({QStringLiteral("会社名"), QStringLiteral("項目7"), QStringLiteral("本店")});
    return view;
}

// The settings dialog opened on one of its pages.
QWidget *EnvironmentPage(int page)
{
    auto *dialog = new TEnvironment(nullptr);
    // Showing the dialog opens the page it was last left on; the wanted one follows once it is shown.
    if (auto *tabs = dialog->findChild<QTabWidget *>(QStringLiteral("pgctlEnvironment")))
        QTimer::singleShot(0, tabs, [tabs, page] { tabs->setCurrentIndex(page); });
    return dialog;
}

// The column chooser on a list's default columns.
QWidget *HeaderSelect(bool rsvHisMode)
{
    // The span picks either the reservation-history definitions or the customer-list definitions
    // without copying the table.
    const std::span<const ColumnDef> defs =
        rsvHisMode ? std::span<const ColumnDef>(RsvHisColumnDefs) : std::span<const ColumnDef>(MeiboColumnDefs);
    QList<THeaderItem> items;
    for (int i = 0; i < static_cast<int>(defs.size()); ++i)
        items.append({i, i, 80, qstrcmp(defs[static_cast<size_t>(i)][5], "1") == 0});
    auto *dialog = new THeaderSelect;
    dialog->RsvHisMode = rsvHisMode;
    // The last index goes as the second argument, so an empty table would pass -1.
    dialog->SetHeaderItems(items, static_cast<int>(items.size()) - 1);
    return dialog;
}

// The customer card showing the sample customer, on one of its pages.
QWidget *CardWithCustomer(int page)
{
    auto *card = new TMeiboView;
    // Record 1 is loaded before the page is chosen, so the page opens with its data. A missing tab
    // widget leaves the default page.
    card->InquiryMeibo(1);
    if (auto *tabs = card->findChild<QTabWidget *>(QStringLiteral("pgctlMeibo")))
        tabs->setCurrentIndex(page);
    return card;
}

// The map windows over the test stand-ins of the outside map controls, positioned on Tokyo.
QWidget *ProAtlasView()
{
    // The view takes ownership of the map object through the unique pointer. Both map views get
    // the same latitude and longitude integers, passed as they stand.
    auto *view = new TProAtlasView(nullptr, std::make_unique<StandInProAtlas>());
    TMapSearchParams params;
    params.Latitude = 128523456;
    params.Longitude = 503311111;
    view->SetParams(params);
    return view;
}

QWidget *MapFanView()
{
    auto *view = new TMapFanView(nullptr, std::make_unique<StandInMapocx>(), std::make_unique<StandInMapAdrs>());
    TMapSearchParams params;
    params.Latitude = 128523456;
    params.Longitude = 503311111;
    view->SetParams(params);
    return view;
}

// The dictionary search on one of its tabs after a search in the program folder's dictionaries.
QWidget *DicSearchTab(int kind, const QString &text, bool largeView = false)
{
    auto *dialog = new TDicSearch;
    // The telephone, postal and address masks are set before the search starts. StartSearch runs
    // with the kind and text the entry gives.
    dialog->SetOptions(TDicSearch::MaskTel | TDicSearch::MaskPos | TDicSearch::MaskAdrs, false, true);
    dialog->StartSearch(kind, text);
    // The large-view button clicked is always the postal tab's, whatever kind was searched. The
    // entries pass true only together with the postal tab.
    if (largeView)
        dialog->ui.tabs[TDicSearch::PosTab].viewLarge->click();
    return dialog;
}

// The list-print dialog on one of its pages, a few columns in the print order, on A4 of a PDF-file
// printer; the machine's printers come back when it goes.
QWidget *ListPrintPage(int page)
{
    // The printer list is replaced by a single PDF-file printer before the dialog exists. The
    // destroyed connection puts the system printers back when the dialog goes.
    PrintSystem::UsePdfPrinters({{QStringLiteral("PDF"), DataPath + QStringLiteral("GalleryList.pdf")}});
    auto *dialog = new TListPrint(nullptr);
    QObject::connect(dialog, &QObject::destroyed, [] { PrintSystem::UseSystemPrinters(); });
    // The dialog is shown first, then the source list is searched.
    dialog->show();
    // Each column name is found by exact text, and a name that is not found is skipped. The print
    // order therefore holds the found names in this order.
    for (const char *item : {"＜通番＞", "名前", "電話番号１", "住所"}) {
        const auto found = dialog->ui.lbxSrc->findItems(QString::fromUtf8(item), Qt::MatchExactly);
        if (!found.isEmpty()) {
            dialog->ui.lbxSrc->setCurrentItem(found.first());
            dialog->bbtnSetClick();
        }
    }
    // Row 0 of the print order is selected before the page handler switches to the requested page.
    dialog->ui.lbxDest->setCurrentRow(0);
    dialog->sbtnPageChangeClick(page);
    return dialog;
}

// The preview beside the list-print dialog at a zoom choice, on A4 of a PDF-file printer; the dialog
// and the machine's printers come back when it goes.
QWidget *ListPrintPreviewAt(int zoom)
{
    // The PDF printer is chosen here and again inside ListPrintPage, so it is in place before
    // either dialog is made.
    PrintSystem::UsePdfPrinters({{QStringLiteral("PDF"), DataPath + QStringLiteral("GalleryList.pdf")}});
    // ListPrintPage returns a TListPrint, so the static cast holds.
    auto *dialog = static_cast<TListPrint *>(ListPrintPage(0));
    dialog->btnPreviewClick();
    // Pressing preview leaves the window in the global ListPrintPreview. If it is not a list-print
    // preview, the dialog is deleted, the system printers return and null is returned.
    auto *preview = dynamic_cast<TListPrintPreview *>(ListPrintPreview);
    if (!preview) {
        delete dialog;
        PrintSystem::UseSystemPrinters();
        return nullptr;
    }
    // Otherwise the dialog lives until the preview is destroyed, and then both the dialog and the
    // printer list are put back.
    QObject::connect(preview, &QObject::destroyed, [dialog] {
        delete dialog;
        PrintSystem::UseSystemPrinters();
    });
    // The zoom index is set on the combo box and then the zoom handler is called directly. The
    // entries pass 0 and 5.
    preview->ui.cbxZoom->setCurrentIndex(zoom);
    preview->cbxZoomClick();
    return preview;
}

// The printer setup dialog over a PDF-file printer; the machine's printers come back when it goes.
QWidget *PrinterSetup()
{
    PrintSystem::UsePdfPrinters({{QStringLiteral("PDF"), DataPath + QStringLiteral("GalleryList.pdf")}});
    QWidget *dialog = NewPrinterSetupDialog(nullptr);
    QObject::connect(dialog, &QObject::destroyed, [] { PrintSystem::UseSystemPrinters(); });
    return dialog;
}

// The rule page with the frame and a dotted inner row, a header colour and three record colours.
QWidget *ListPrintRulePage()
{
    // This starts from page 2 of the same list-print dialog.
    auto *dialog = static_cast<TListPrint *>(ListPrintPage(2));
    // The outer button, row 3 of the line types and the horizontal-centre button are applied in
    // that order.
    dialog->ui.sbtnOuter->click();
    dialog->ui.dgLineType->setCurrentRow(3);
    dialog->ui.sbtnHorzCenter->click();
    dialog->ui.pnlHeaderColor->SetColor(QColor(0xFF, 0xE0, 0xA0));
    // The caption is cleared so the panel shows only its colour.
    dialog->ui.pnlHeaderColor->SetCaption(QString());
    for (const QColor &color : {QColor(Qt::white), QColor(0xE0, 0xF0, 0xFF), QColor(0xE8, 0xFF, 0xE0)}) {
        // Each colour becomes a row holding it under RowColorRole, and the list widget owns the
        // new item.
        auto *row = new QListWidgetItem(dialog->ui.lbxColor);
        row->setData(RowColorRole, color);
    }
    dialog->ui.lbxColor->setCurrentRow(1);
    return dialog;
}

// The dictionary search's list of customers registered under one number.
QWidget *DicSearchHits()
{
    auto *dialog = new TDicSearch;
    // The number is typed into the telephone tab, and the hits are filled by hand instead of by a
    // search.
    dialog->ui.tabs[TDicSearch::TelTab].edit->setText(QStringLiteral("03-1234-5678"));
    dialog->MeiboHits = std::make_unique<TMeiboHits>();
    dialog->MeiboHits->Infos = {{true, 0, QStringLiteral("山田 太郎"), QString()},
                                {false, 1, QStringLiteral("丸の内食堂"), QStringLiteral("山田 花子")}};
    // Two infos are given with record numbers 1 and 3 and a hit count of 2; Decide then runs with
    // this state in customer mode.
    dialog->MeiboHits->RecNos = {1, 3};
    dialog->HitCount = 2;
    dialog->SearchMode = TDicSearch::ModeMeibo;
    dialog->Decide();
    return dialog;
}

// The customer card entering a new reservation for the sample customer.
QWidget *CardWithNewReservation()
{
    auto *card = new TMeiboView;
    card->InquiryMeibo(1);
    // The new-reservation handler is called only after record 1 is loaded.
    card->bbtnNewRsvClick();
    return card;
}

// The figure dialog on a page, with a filled sample figure of the kind.
QWidget *FigureSettingPage(int page, quint8 kind)
{
    // Both corner sizes, the line width, type and colour, and a two-colour gradient at 45 degrees
    // are set, so each page has values to show. The entries pick a rounded rectangle for page 0
    // and an ellipse for page 1.
    TFigureRect figure;
    figure.SetDesignRect({0, 0, 240, 160});
    figure.SetKind(kind);
    figure.SetCornerSize(0, 1);
    figure.SetCornerSize(1, 1);
    figure.SetLineWidth(3);
    figure.SetLineType(1);
    figure.SetLineColor(0x804000);
    figure.SetFill(true);
    figure.SetGradient(true);
    figure.SetColor1(0xBFBFFF);
    figure.SetColor2(0xFFFFFF);
    figure.SetGradientAngle(45);
    auto *dialog = new TFigureSettingDialog(nullptr);
    dialog->Setup(figure);
    dialog->ui().pgcSetting->setCurrentIndex(page);
    return dialog;
}

// The image-picking tool on a folder of two pictures, the second one chosen.
QWidget *PixovarSample()
{
    const QString folder = DataPath + QStringLiteral("Pictures");
    // The folder is created if it is missing. The two pictures are then written into it, replacing
    // any files with the same names.
    QDir().mkpath(folder);
    QImage picture(320, 200, QImage::Format_RGB888);
    QPainter painter(&picture);
    painter.fillRect(picture.rect(), QColor(0xF4, 0xE3, 0xC1));
    painter.setBrush(QColor(0xC0, 0x39, 0x2B));
    painter.drawEllipse(QRect(90, 30, 140, 140));
    painter.end();
    // The drawn circle is saved as a BMP, and its horizontal mirror as a JPEG.
    picture.save(folder + QStringLiteral("/年賀.bmp"), "BMP");
    picture.mirrored(true, false).save(folder + QStringLiteral("/花.jpg"), "JPG");
    auto *window = new PixovarWindow;
    window->openFolder(folder);
    auto *list = window->findChild<QListView *>(QStringLiteral("lstFiles"));
    // The file list fills through the event loop, so events are processed until it has two rows or
    // five seconds pass. Row 1, the second file, is then selected.
    const QDeadlineTimer deadline(5000);
    while (list->model()->rowCount(list->rootIndex()) < 2 && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    list->setCurrentIndex(list->model()->index(1, 0, list->rootIndex()));
    return window;
}

} // namespace

const QList<GalleryWindow> &GalleryWindows()
{
    // The list is a function-local static, built on the first call and returned by reference
    // afterwards. The other gallery files' lists follow this file's entries in a fixed order.
    static const QList<GalleryWindow> windows =
        QList<GalleryWindow>{
            {QStringLiteral("TMainForm"),
             [] {
                 auto *f = new TMainForm;
                 // The main form reads its saved menu position before it is returned.
                 f->LoadMenuPosition();
                 return f;
             }},
            {QStringLiteral("TMainForm.pmTray"), [] { return (new TMainForm)->ui.pmTray; }},
            {QStringLiteral("TSplashForm"), [] { return new TSplashForm; }},
            {QStringLiteral("TInputPassword"), [] { return new TInputPassword(nullptr); }},
            {QStringLiteral("TEnvironment.1"), [] { return EnvironmentPage(0); }},
            {QStringLiteral("TEnvironment.2"), [] { return EnvironmentPage(1); }},
            {QStringLiteral("TEnvironment.3"), [] { return EnvironmentPage(2); }},
            {QStringLiteral("TEnvironment.4"), [] { return EnvironmentPage(3); }},
            {QStringLiteral("TEnvironment.5"), [] { return EnvironmentPage(4); }},
            {QStringLiteral("TCallsTelephone"), [] { return new TCallsTelephone(nullptr); }},
            {QStringLiteral("TGetRecvHis"), [] { return new TGetRecvHis(nullptr); }},
            {QStringLiteral("TSetIPPBXDetail"),
             [] {
                 auto *dialog = new TSetIPPBXDetail(nullptr);
                 // The detail opens on a kind page given by its caption and a number.
                 dialog->ShowKindPage(QStringLiteral("光回線ルーター"), 211);
                 return dialog;
             }},
            {QStringLiteral("TVersionInfo"), [] { return new TVersionInfo(nullptr); }},
            {QStringLiteral("TMeiboView"), [] { return new TMeiboView; }},
            {QStringLiteral("TMeiboView.Main"), [] { return CardWithCustomer(0); }},
            {QStringLiteral("TMeiboView.Sub"), [] { return CardWithCustomer(1); }},
            {QStringLiteral("TMeiboView.RsvHis"),
             [] {
                 // CardWithCustomer returns a TMeiboView, so the static cast holds. Reservation
                 // history 1 is then selected with the flag on.
                 auto *card = static_cast<TMeiboView *>(CardWithCustomer(0));
                 card->SelectRsvHis(1, true);
                 return card;
             }},
            {QStringLiteral("TMeiboView.Reserve"), [] { return CardWithNewReservation(); }},
            {QStringLiteral("TMeiboList"), [] { return new TMeiboList; }},
            {QStringLiteral("TMeiboSearch"), [] { return new TMeiboSearch; }},
            {QStringLiteral("TRsvHisSearch"),
             [] {
                 auto *dialog = new TRsvHisSearch;
                 TNarrowConditionRsvHis filter;
                 // The filter is made active with day-number bounds from DateToDayNumber, a party
                 // size of 2 to 8 and a menu text. It is loaded before the dialog is returned.
                 filter.Active = true;
                 filter.BeginRsvDate = DateToDayNumber(QDate(2024, 6, 1));
                 filter.EndRsvDate = DateToDayNumber(QDate(2024, 7, 1));
                 filter.MinPersons = 2;
                 filter.MaxPersons = 8;
                 filter.Menu = QStringLiteral("焼");
                 dialog->LoadCondition(filter);
                 return dialog;
             }},
            {QStringLiteral("THeaderSelect"), [] { return HeaderSelect(false); }},
            {QStringLiteral("THeaderSelect.RsvHis"), [] { return HeaderSelect(true); }},
            {QStringLiteral("TRecvHisList"), [] { return new TRecvHisList; }},
            {QStringLiteral("TRecvHisSearch"), [] { return new TRecvHisSearch; }},
            {QStringLiteral("TRsvHisList"), [] { return new TRsvHisList; }},
            {QStringLiteral("TRsvHisList.Picker"),
             [] {
                 auto *list = new TRsvHisList;
                 // Turning window mode off gives the picker variant of the same list.
                 list->SetWindowMode(false);
                 return list;
             }},
            {QStringLiteral("TInputList"), [] { return new TInputList(nullptr); }},
            {QStringLiteral("TSetDishMenu"), [] { return new TSetDishMenu(nullptr); }},
            {QStringLiteral("TFileExport"), FileExportWithColumns},
            {QStringLiteral("TFileExportPassword"), [] { return new TFileExportPassword(nullptr); }},
            {QStringLiteral("TFileImport"), [] { return new TFileImport(nullptr); }},
            {QStringLiteral("TFileImport.File"), FileImportWithFile},
            {QStringLiteral("TFigureSettingDialog.Figure"), [] { return FigureSettingPage(0, fkRoundRect); }},
            {QStringLiteral("TFigureSettingDialog.Color"), [] { return FigureSettingPage(1, fkEllipse); }},
            {QStringLiteral("TConstantInput"), [] { return new TConstantInput(nullptr, 10); }},
            {QStringLiteral("TSetOrderView"), SetOrderViewSample},
            {QStringLiteral("TTntNameDic"), [] { return new TTntNameDic(nullptr); }},
            {QStringLiteral("TListPrint"), [] { return ListPrintPage(0); }},
            {QStringLiteral("TListPrint.Format"), [] { return ListPrintPage(1); }},
            {QStringLiteral("TListPrint.LineColor"), ListPrintRulePage},
            {QStringLiteral("TListPrint.RangePrinter"), [] { return ListPrintPage(3); }},
            {QStringLiteral("TListPrintPreview"), [] { return ListPrintPreviewAt(0); }},
            {QStringLiteral("TListPrintPreview.100"), [] { return ListPrintPreviewAt(5); }},
            {QStringLiteral("PrinterSetupDialog"), PrinterSetup},
            {QStringLiteral("TProAtlasView"), ProAtlasView},
            {QStringLiteral("TMapFanView"), MapFanView},
            {QStringLiteral("TDicSearch.Tel"),
             [] { return DicSearchTab(TDicSearch::TelTab, QStringLiteral("0422-21-3456")); }},
            {QStringLiteral("TDicSearch.Pos"),
             [] { return DicSearchTab(TDicSearch::PosTab, QStringLiteral("100"), true); }},
            {QStringLiteral("TDicSearch.Adrs"),
             [] { return DicSearchTab(TDicSearch::AdrsTab, QStringLiteral("東京都千代田区")); }},
            {QStringLiteral("TDicSearch.List"), [] { return DicSearchHits(); }},
            {QStringLiteral("PixovarWindow"), PixovarSample},
        } +
        ObjectDialogWindows() + PaperDialogWindows() + DesignerDialogWindows() + DesignerWindows() +
        DrawnObjectPictures() + DocumentPictures() + MergePictures();
    return windows;
}
