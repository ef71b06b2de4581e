// The thumbnails that documents store, as the open dialog shows them: a postcard and an envelope with
// their boxes and a label sheet, each a new document on a shipped paper with its frames
// filled as a merge would fill them; the start menu and the open and save dialogs over such documents.
#include "tools/gallery/GalleryDocuments.h"

#include "common/app/AppError.h"
#include "common/app/Folders.h"
#include "designers/core/DesignerPrintJob.h"
#include "designers/dialogs/PrintDataList.h"
#include "designers/dialogs/PrtMenu.h"
#include "designers/dialogs/PrtOpen.h"
#include "designers/dialogs/PrtSave.h"
#include "designers/model/DesignDocument.h"
#include "designers/model/DocumentFile.h"
#include "designers/model/PaperBinding.h"
#include "designers/model/Thumbnail.h"
#include "drawing/model/AddressRect.h"
#include "drawing/model/ImgUtils.h"
#include "drawing/model/NameRect.h"
#include "drawing/model/PosRect.h"
#include "drawing/model/PrinterMetrics.h"
#include "platform/PrintSystem.h"
#include "support/PdfPages.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QTreeWidget>

namespace {

// Shipped papers: the vertical postcard, the upright long envelope No. 3, the 12-up label sheet.
constexpr int PostcardPaper = 0;
constexpr int EnvelopePaper = 4;
constexpr int LabelPaper = 13;

void Fill(TDesignDocument &document, bool sender)
{
    const TFrameSets &sets = document.frames();
    if (auto *code = sets.FindAs<TPosRect>(false, {TFrameRole::PostCode, sender}))
        code->SetText(sender ? QStringLiteral("１８００００４") : QStringLiteral("１０００００１"));
    if (auto *address = sets.FindAs<TAddressRect>(false, {TFrameRole::Address, sender})) {
        address->SetLine(0, sender ? QStringLiteral("東京都武蔵野市本町一丁目")
                                   : QStringLiteral("東京都千代田区千代田一"));
        address->SetLine(1, sender ? QStringLiteral("食堂ビル二階") : QStringLiteral("一番館　三〇一号"));
    }
    if (auto *name = sets.FindAs<TNameRect>(false, {TFrameRole::Name, sender})) {
        name->SetCustomerKind(1);
        name->SetName(sender ? QStringLiteral("吉祥 亭") : QStringLiteral("山田 太郎"));
        name->SetHonorific(sender ? QString() : QStringLiteral("様"));
    }
}

// A new document on the shipped paper, its frames filled; false without the paper.
bool SampleDocument(TDesignDocument &document, int paperIndex)
{
    document.CreateFrames();
    document.PrintTarget = 0;
    try {
        if (BindPaper(document, paperIndex) != TPaperBinding::Found)
            return false;
    } catch (const EAppError &) {
        return false; // no Lyt.fmt in the program folder
    }
    UpdateBarcodeFit(document);
    InitNewLayout(document);
    Fill(document, false);
    Fill(document, true);
    return true;
}

QImage StoredThumbnail(DesignerKind kind, int paperIndex)
{
    TDesignDocument document(kind);
    if (!SampleDocument(document, paperIndex))
        return {};
    return DecodeJpeg(EncodeJpeg(RenderThumbnail(document)));
}

// Saved address documents of the sample data folder, listed by the open and save dialogs.
void SaveSampleDocuments()
{
    const struct
    {
        const char *title;
        int paper;
    } samples[] = {{"年賀状２０２７", PostcardPaper}, {"お品書き送付", EnvelopePaper}, {"暑中見舞い", PostcardPaper}};
    for (const auto &sample : samples) {
        TDesignDocument document(DesignerKind::Address);
        if (SampleDocument(document, sample.paper))
            SaveDocumentFile(document, DocumentPath(DesignerKind::Address, QString::fromUtf8(sample.title)));
    }
}

QWidget *OpenDialog()
{
    SaveSampleDocuments();
    auto *dialog = new TPrintDataOpenDialog(nullptr);
    dialog->SetKind(DesignerKind::Address);
    dialog->SetCurrentTitle(QStringLiteral("年賀状２０２７"));
    return dialog;
}

// The save dialog while a title is changed in place.
QWidget *SaveDialog()
{
    SaveSampleDocuments();
    auto *dialog = new TPrintDataSaveDialog(nullptr);
    dialog->SetKind(DesignerKind::Address);
    dialog->SetCurrentTitle(QStringLiteral("年賀状２０２７"));
    dialog->show();
    QTreeWidget *list = dialog->files->lvFile;
    if (QTreeWidgetItem *first = list->topLevelItem(0)) {
        list->setCurrentItem(first);
        first->setSelected(true);
        dialog->files->pmiRenameClick();
    }
    QCoreApplication::processEvents();
    return dialog;
}

QWidget *StartMenu()
{
    auto *menu = new TPrintMenuDialog(nullptr);
    menu->Setup(DesignerKind::Address);
    menu->SetChoice(2);
    return menu;
}

QWidget *Thumbnails()
{
    const QImage pictures[] = {StoredThumbnail(DesignerKind::Address, PostcardPaper),
                               StoredThumbnail(DesignerKind::Address, EnvelopePaper),
                               StoredThumbnail(DesignerKind::Label, LabelPaper)};
    QImage sheet(3 * (ThumbnailSide + 20) + 20, ThumbnailSide + 40, QImage::Format_RGB888);
    sheet.fill(QColor(160, 160, 160));
    QPainter painter(&sheet);
    int x = 20;
    for (const QImage &picture : pictures) {
        painter.drawImage(x, 20, picture);
        x += ThumbnailSide + 20;
    }
    painter.end();
    auto *label = new QLabel;
    label->setPixmap(QPixmap::fromImage(sheet));
    label->setFixedSize(sheet.size());
    return label;
}

// The label sheet printed by the designers' print job at 600 dpi: five customers, two labels each,
// from the second cell, read back from the PDF file.
QWidget *PrintedLabelSheet()
{
    constexpr int Dpi = 600;
    const QString pdf = DataPath + QStringLiteral("GalleryLabels.pdf");
    PrintSystem::UsePdfPrinters({{QStringLiteral("PDF"), pdf}});
    PrintSystem::SelectPrinter(0);
    const PrinterMetrics saved = CurrentPrinter();
    SetCurrentPrinter(PrinterMetrics{true, Dpi, Dpi, 0, 0});
    QImage page;
    TDesignDocument document(DesignerKind::Label);
    if (SampleDocument(document, LabelPaper)) {
        QPrinter &printer = PrintSystem::CurrentPrinter();
        printer.setResolution(Dpi);
        printer.setPageSize(
            QPageSize(QSizeF(document.Sheet.SheetWidth.value() / 10.0, document.Sheet.SheetHeight.value() / 10.0),
                      QPageSize::Millimeter));
        for (TDrawRect *object : document.ZOrder)
            object->Update(true);
        const QStringList names{QStringLiteral("山田 太郎"), QStringLiteral("佐藤 花子"), QStringLiteral("鈴木 一郎"),
                                QStringLiteral("高橋 美咲"), QStringLiteral("田中 健二")};
        TDesignerPrintSettings settings;
        settings.DataList = {0, 1, 2, 3, 4};
        settings.LabelStart = 2;
        settings.LabelCount = 2;
        TDesignerPrintHooks hooks;
        hooks.MergeRecord = [&](qint32 record) {
            if (auto *name = document.frames().FindAs<TNameRect>(false, {TFrameRole::Name, false}))
                name->SetName(names.value(record, names.first()));
        };
        PrintDesign(document, settings, QStringLiteral("ラベル印刷"), hooks);
        page = PdfPageImage(pdf, 1, Dpi);
    }
    SetCurrentPrinter(saved);
    PrintSystem::UseSystemPrinters();
    auto *label = new QLabel;
    label->setPixmap(QPixmap::fromImage(page));
    label->setFixedSize(page.size());
    return label;
}

} // namespace

const QList<GalleryWindow> &DocumentPictures()
{
    static const QList<GalleryWindow> pictures = {
        {QStringLiteral("Drawing-Thumbnails"), Thumbnails},
        {QStringLiteral("Drawing-LabelSheet-600dpi"), PrintedLabelSheet},
        {QStringLiteral("TPrintMenuDialog"), StartMenu},
        {QStringLiteral("TPrintDataOpenDialog"), OpenDialog},
        {QStringLiteral("TPrintDataSaveDialog"), SaveDialog},
    };
    return pictures;
}
