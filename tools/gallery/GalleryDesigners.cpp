#include "tools/gallery/GalleryDesigners.h"

#include "common/app/AppError.h"
#include "common/app/Folders.h"
#include "common/controls/LimitedScrollBox.h"
#include "common/controls/PaintPanel.h"
#include "designers/dialogs/LblFmt.h"
#include "designers/dialogs/LytFmt.h"
#include "designers/dialogs/PrtMenu.h"
#include "designers/label/LabelLyt.h"
#include "designers/layout/Layout.h"
#include "designers/model/ObjectClipboard.h"
#include "designers/model/PaperBinding.h"
#include "drawing/model/FigureRect.h"
#include "drawing/model/WordRect.h"
#include "objectdialogs/AddInfo.h"
#include "objectdialogs/FgrSet.h"
#include "objectdialogs/LytDtl.h"
#include "objectdialogs/QRCodeSet.h"
#include "objectdialogs/WordEdit.h"
#include "platform/MessageBox.h"
#include "platform/PrintSystem.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QDir>
#include <QImage>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTimer>

namespace {

// Answers the designer's start-up as a new user does: New in the start menu, then OK in the
// new-paper dialog with the paper it offers first. Gives up after five seconds.
void AnswerStartup()
{
    auto *timer = new QTimer(qApp);
    const QDeadlineTimer deadline(5000);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, deadline] {
        QWidget *modal = QApplication::activeModalWidget();
        if (auto *menu = qobject_cast<TPrintMenuDialog *>(modal)) {
            menu->rbNew->click();
            menu->btnOK->click();
            return;
        }
        if (qobject_cast<TNewLayoutDialog *>(modal) || qobject_cast<TNewLabelDialog *>(modal)) {
            timer->stop();
            timer->deleteLater();
            // Without papers (no Lyt.fmt) OK stays off: the designer then shows no document.
            QPushButton *ok = modal->findChild<QPushButton *>(QStringLiteral("btnOK"));
            (ok->isEnabled() ? ok : modal->findChild<QPushButton *>(QStringLiteral("btnCancel")))->click();
            return;
        }
        if (deadline.hasExpired()) {
            timer->stop();
            timer->deleteLater();
        }
    });
    timer->start(5);
}

// Answers the next modal dialog the designer opens: answer gets each modal window until it says it
// has answered (clicked a button), then the watch ends.
void AnswerModal(QObject *owner, std::function<bool(QWidget *)> answer)
{
    auto *timer = new QTimer(owner);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, answer] {
        if (QWidget *modal = QApplication::activeModalWidget(); modal && answer(modal)) {
            timer->stop();
            timer->deleteLater();
        }
    });
    timer->start(5);
}

// A designer shown, with the new document its start-up made; its printer is a PDF file (the
// machine's printers come back when it goes).
QWidget *NewDesigner(TDesignerWindow *form)
{
    QObject::connect(form, &QObject::destroyed, [] { PrintSystem::UseSystemPrinters(); });
    AnswerStartup();
    form->show();
    const QDeadlineTimer deadline(10000);
    while (!form->Document.DocumentOpen && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    // The enabling of the next idle moment, which the picture is taken before.
    form->UpdateActions();
    return form;
}

QWidget *Layout()
{
    PrintSystem::UsePdfPrinters({{QStringLiteral("PDF"), QStringLiteral("/dev/null")}});
    return NewDesigner(new TLayoutForm);
}

QWidget *Label(bool card)
{
    PrintSystem::UsePdfPrinters({{QStringLiteral("PDF"), QStringLiteral("/dev/null")}});
    auto *form = new TLabelForm;
    form->SetCardMode(card);
    return NewDesigner(form);
}

// A designer's new document fitted to the window with the small grid, the printable area and the
// first placed objects selected (the last of them primary).
QWidget *Surface(QWidget *window, int selected)
{
    auto *form = static_cast<TDesignerWindow *>(window);
    TDesignDocument &document = form->Document;
    if (!document.DocumentOpen)
        return form;
    form->GridLevel = 1;
    form->ui.actGrid->setChecked(true);
    form->ui.actPrintRange->setChecked(true);
    form->cbxRatioClick(0);
    for (qint32 z = 0; z < selected && z < document.ZOrder.size(); ++z)
        document.Selection.append(z);
    document.PrimaryIndex = qint32(document.Selection.size()) - 1;
    form->sbxPreviewResize();
    form->SyncFrameList();
    return form;
}

// The postcard with two pictures dropped onto it as files, the second one selected.
QWidget *Illustrations()
{
    auto *form = static_cast<TDesignerWindow *>(Layout());
    if (!form->Document.DocumentOpen)
        return form;
    form->cbxRatioClick(0);
    form->sbxPreviewResize();
    const QString folder = DataPath + QStringLiteral("Illustrations");
    QDir().mkpath(folder);
    QImage sun(240, 160, QImage::Format_RGB888);
    sun.fill(QColor(0xFF, 0xF4, 0xD6));
    QPainter painter(&sun);
    painter.setBrush(QColor(0xE0, 0x4B, 0x2A));
    painter.drawEllipse(QRect(70, 30, 100, 100));
    painter.end();
    sun.save(folder + QStringLiteral("/sun.bmp"), "BMP");
    QImage leaf = sun.mirrored(true, false);
    leaf.fill(QColor(0xD8, 0xF0, 0xD0));
    QPainter leafPainter(&leaf);
    leafPainter.setBrush(QColor(0x3A, 0x8F, 0x3E));
    leafPainter.drawEllipse(QRect(40, 50, 160, 60));
    leafPainter.end();
    leaf.save(folder + QStringLiteral("/leaf.jpg"), "JPG");
    form->FilesDropped({folder + QStringLiteral("/sun.bmp"), folder + QStringLiteral("/leaf.jpg")},
                       form->ui.pnlCard->mapToGlobal(QPoint(40, 300)));
    return form;
}

// A text of one line at a design rectangle.
std::unique_ptr<TWordRect> GalleryText(const QString &line, const DesignRectangle &rect)
{
    auto text = std::make_unique<TWordRect>();
    text->SetLineCount(1);
    text->SetLine(0, line);
    text->SetDesignRect(rect);
    return text;
}

// The address designer after a paste: two texts and a figure copied, then pasted at the paper's
// top-left, the pasted group selected with its first object primary.
QWidget *AfterPaste(QWidget *window)
{
    auto *form = static_cast<TDesignerWindow *>(window);
    if (!form->Document.DocumentOpen)
        return form;
    const auto greeting = GalleryText(QStringLiteral("謹賀新年"), {120, 80, 260, 120});
    const auto date = GalleryText(QStringLiteral("令和九年元旦"), {150, 200, 290, 230});
    TFigureRect figure;
    figure.SetDesignRect({110, 70, 300, 240});
    const TObjectClipboard kept = ProgramClipboard();
    ProgramClipboard().Copy({greeting.get(), date.get(), &figure});
    form->actPasteExecute();
    ProgramClipboard() = kept;
    form->UpdateActions();
    return form;
}

// The designer after its paper change, the change dialog answered by choose before OK; the free
// text placed before follows the new paper (the question answered Yes).
QWidget *AfterPaperChange(QWidget *window, std::function<void(QWidget *)> choose)
{
    auto *form = static_cast<TDesignerWindow *>(window);
    if (!form->Document.DocumentOpen)
        return form;
    auto text = GalleryText(QStringLiteral("暑中お見舞い申し上げます"), {40, 300, 300, 340});
    text->SetRatio(form->Document.ZoomRatio);
    form->Document.ZOrder.prepend(text.get());
    form->Document.Words.push_back(std::move(text));
    AnswerModal(form, [choose](QWidget *modal) {
        if (!qobject_cast<TNewLayoutDialog *>(modal) && !qobject_cast<TNewLabelDialog *>(modal))
            return false;
        choose(modal);
        modal->findChild<QPushButton *>(QStringLiteral("btnOK"))->click();
        return true;
    });
    // The gallery answers every box with Cancel; here the question gets Yes.
    SetMessageBoxResponder([](const MessageBoxRequest &) { return static_cast<int>(IDYES); });
    form->actFormatExecute();
    SetMessageBoxResponder([](const MessageBoxRequest &) { return static_cast<int>(IDCANCEL); });
    form->UpdateActions();
    return form;
}

// The address designer's sheet preview: the four-up postcard sheet with the sample customers from
// the second cell on, the first and the last cell outlined empty.
QWidget *SheetPreview()
{
    auto *form = static_cast<TDesignerWindow *>(Layout());
    TDesignDocument &document = form->Document;
    try {
        if (!document.DocumentOpen || BindPaper(document, 2) != TPaperBinding::Found)
            return form;
    } catch (const EAppError &) {
        return form;
    }
    UpdateBarcodeFit(document);
    form->InitNewLayout();
    form->PrintSettings.DataList = {1, 2};
    form->PrintSettings.LabelStart = 2;
    form->PrintSettings.LabelCount = 1;
    form->StartPreview();
    return form;
}

// The address designer's postcard fitted to the window with the large grid chosen from its menu.
QWidget *LargeGrid()
{
    auto *form = static_cast<TDesignerWindow *>(Layout());
    if (!form->Document.DocumentOpen)
        return form;
    form->cbxRatioClick(0);
    form->ui.actGridBig->trigger();
    form->UpdateActions();
    return form;
}

// The label designer after its detail dialog switched the label to the split frame set.
QWidget *LabelSplitSet()
{
    auto *form = static_cast<TDesignerWindow *>(Label(false));
    if (!form->Document.DocumentOpen)
        return form;
    form->cbxRatioClick(0);
    AnswerModal(form, [](QWidget *modal) {
        auto *dialog = qobject_cast<TLayoutDetailDialog *>(modal);
        if (!dialog)
            return false;
        dialog->ui.ckbAuto->click();
        dialog->ui.btnOK->click();
        return true;
    });
    form->actDetailExecute();
    form->UpdateActions();
    return form;
}

// The address designer after a text, a figure and a QR code were added through their dialogs, the
// three selected (the text primary) and the context menu open over the text.
QWidget *LayoutObjects()
{
    auto *form = static_cast<TDesignerWindow *>(Layout());
    if (!form->Document.DocumentOpen)
        return form;
    form->cbxRatioClick(0);
    AnswerModal(form, [](QWidget *modal) {
        auto *dialog = qobject_cast<TWordEditDialog *>(modal);
        if (!dialog)
            return false;
        dialog->SetLines({QStringLiteral("本日のおすすめ"), QStringLiteral("季節の天ぷら御膳")});
        dialog->ui().btnOK->click();
        return true;
    });
    form->actWordExecute(0);
    AnswerModal(form, [](QWidget *modal) {
        if (!qobject_cast<TFigureSettingDialog *>(modal))
            return false;
        modal->findChild<QPushButton *>(QStringLiteral("btnOK"))->click();
        return true;
    });
    form->actFigureExecute(0);
    AnswerModal(form, [](QWidget *modal) {
        auto *dialog = qobject_cast<TQRCodeSettingDialog *>(modal);
        if (!dialog)
            return false;
        dialog->ui().memText->setPlainText(QStringLiteral("https://example.jp/yoyaku"));
        dialog->ui().btnOK->click();
        return true;
    });
    form->actQRCodeExecute(0);
    TDesignDocument &document = form->Document;
    // Moved apart as the user would drag them: the figure below the text, the code beside it.
    document.ZOrder[1]->SetDesignRect({60, 250, 200, 390});
    const DesignRectangle code = document.ZOrder[0]->GetDesignRect();
    document.ZOrder[0]->SetDesignRect(code.translated(230 - code.Left, 260 - code.Top));
    for (TDrawRect *object : {document.ZOrder[0], document.ZOrder[1]})
        object->SetRatio(document.ZoomRatio);
    document.Selection = {0, 1, 2};
    document.PrimaryIndex = 2;
    form->SyncFrameList();
    form->UpdateActions();
    const ViewRectangle text = document.ZOrder[2]->GetViewRect();
    const QPoint at = form->ui.pnlCard->mapTo(form, QPoint(text.Left + 20, text.Top + 20));
    form->setProperty(GalleryMenuProperty, QVariant::fromValue<QObject *>(form->ui.PopupMenu));
    form->setProperty(GalleryMenuAtProperty, at);
    return form;
}

// The label designer with two additional-information lines shown through their dialog: a fixed
// text and the customer's telephone number.
QWidget *LabelAdditions()
{
    auto *form = static_cast<TDesignerWindow *>(Label(false));
    if (!form->Document.DocumentOpen)
        return form;
    form->cbxRatioClick(0);
    AnswerModal(form, [](QWidget *modal) {
        auto *dialog = qobject_cast<TAdditionInfoDialog *>(modal);
        if (!dialog)
            return false;
        dialog->SetItemChecked(0, true);
        dialog->SetItemKind(0, 0);
        dialog->SetItemText(0, QStringLiteral("いつもありがとうございます"));
        dialog->SetItemChecked(1, true);
        dialog->SetItemKind(1, 5);
        dialog->ui.btnOK->click();
        return true;
    });
    form->actAdditionSetExecute();
    form->UpdateActions();
    return form;
}

// A new postcard at full size, scrolled to its top right: the recipient's postal code in the boxes of
// its background.
QWidget *PostalBoxes()
{
    auto *form = static_cast<TDesignerWindow *>(Layout());
    if (!form->Document.DocumentOpen)
        return form;
    form->ui.actGrid->setChecked(false);
    form->cbxRatioClick(5);
    form->ui.sbxPreview->horizontalScrollBar()->setValue(form->ui.sbxPreview->horizontalScrollBar()->maximum());
    return form;
}

} // namespace

QList<GalleryWindow> DesignerWindows()
{
    return {
        {QStringLiteral("TLayoutForm"), Layout},
        {QStringLiteral("TLabelForm"), [] { return Label(false); }},
        {QStringLiteral("TLabelForm.Card"), [] { return Label(true); }},
        {QStringLiteral("TLayoutForm.Surface"), [] { return Surface(Layout(), 3); }},
        {QStringLiteral("TLabelForm.Surface"), [] { return Surface(Label(false), 2); }},
        {QStringLiteral("TLayoutForm.Illustrations"), Illustrations},
        {QStringLiteral("TLayoutForm.PostalBoxes"), PostalBoxes},
        {QStringLiteral("TLayoutForm.Paste"), [] { return AfterPaste(Surface(Layout(), 0)); }},
        // An envelope with the sender's data.
        {QStringLiteral("TLayoutForm.PaperChange"),
         [] {
             return AfterPaperChange(Layout(), [](QWidget *dialog) {
                 dialog->findChild<QComboBox *>(QStringLiteral("cbxPaperKind"))->setCurrentIndex(1);
                 dialog->findChild<QRadioButton *>(QStringLiteral("rbEnvSender"))->setChecked(true);
             });
         }},
        // The next label sheet of the list.
        {QStringLiteral("TLabelForm.PaperChange"),
         [] {
             return AfterPaperChange(Label(false), [](QWidget *dialog) {
                 auto *list = dialog->findChild<QListWidget *>(QStringLiteral("lbLabel"));
                 if (list)
                     list->setCurrentRow(list->currentRow() + 1);
             });
         }},
        {QStringLiteral("TLayoutForm.SheetPreview"), SheetPreview},
        {QStringLiteral("TLayoutForm.LargeGrid"), LargeGrid},
        {QStringLiteral("TLabelForm.SplitSet"), LabelSplitSet},
        {QStringLiteral("TLayoutForm.Objects"), LayoutObjects},
        {QStringLiteral("TLabelForm.Additions"), LabelAdditions},
    };
}
