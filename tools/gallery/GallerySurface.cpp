#include "tools/gallery/GallerySurface.h"

#include "common/app/AppError.h"
#include "common/controls/LimitedScrollBox.h"
#include "designers/label/LabelLyt.h"
#include "designers/layout/Layout.h"
#include "designers/model/PaperBinding.h"
#include "drawing/model/AddressRect.h"
#include "drawing/model/NameRect.h"
#include "drawing/model/PosRect.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QTimer>

namespace {

// Shipped papers: the vertical postcard and the 12-up label sheet.
constexpr int PostcardPaper = 0;
constexpr int LabelPaper = 13;

// The designer's start-up asks what to do; the gallery shows the document it prepared instead.
void CancelStartMenu(TDesignerWindow *form)
{
    auto *answer = new QTimer(form);
    QObject::connect(answer, &QTimer::timeout, form, [form] {
        auto *modal = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (modal && modal != form)
            modal->reject();
    });
    answer->start(10);
    form->show();
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 300)
        QApplication::processEvents();
    answer->stop();
}

// The recipient's frames filled with a sample address.
void FillRecipient(TDesignDocument &document)
{
    const TFrameSets &sets = document.frames();
    if (auto *code = sets.FindAs<TPosRect>(false, {TFrameRole::PostCode}))
        code->SetText(QStringLiteral("１０００００１"));
    if (auto *address = sets.FindAs<TAddressRect>(false, {TFrameRole::Address})) {
        address->SetLine(0, QStringLiteral("東京都千代田区千代田一"));
        address->SetLine(1, QStringLiteral("一番館　三〇一号"));
    }
    if (auto *name = sets.FindAs<TNameRect>(false, {TFrameRole::Name})) {
        name->SetCustomerKind(1);
        name->SetName(QStringLiteral("山田 太郎"));
        name->SetHonorific(QStringLiteral("様"));
    }
}

// A new document on the shipped paper, shown fitted to the window with the small grid, the printable
// area and the first placed objects selected (the last of them primary); nothing without the paper.
QWidget *Surface(TDesignerWindow *form, int paperIndex, int selected)
{
    form->resize(800, 700);
    CancelStartMenu(form);
    TDesignDocument &document = form->Document;
    try {
        if (BindPaper(document, paperIndex) != TPaperBinding::Found)
            return form;
    } catch (const EAppError &) {
        return form; // no Lyt.fmt in the program folder
    }
    UpdateBarcodeFit(document);
    form->InitNewLayout();
    FillRecipient(document);
    form->GridLevel = 1;
    form->ui.actGrid->setChecked(true);
    form->ui.actPrintRange->setChecked(true);
    form->cbxRatioClick(0);
    for (int z = 0; z < selected && z < document.ZOrder.size(); ++z)
        document.Selection.append(z);
    document.PrimaryIndex = qint32(document.Selection.size()) - 1;
    form->sbxPreviewResize();
    form->UpdateFrameList();
    form->SyncFrameList();
    return form;
}

QWidget *LabelSurface()
{
    auto *form = new TLabelForm;
    form->SetCardMode(false);
    return Surface(form, LabelPaper, 2);
}

} // namespace

QList<GalleryWindow> DesignSurfaceWindows()
{
    return {
        {QStringLiteral("TLayoutForm.Surface"), [] { return Surface(new TLayoutForm, PostcardPaper, 3); }},
        {QStringLiteral("TLabelForm.Surface"), LabelSurface},
    };
}
