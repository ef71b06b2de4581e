/*
 * Lists the documents of one designer kind in a TPrintDataList and shows a thumbnail of the
 * selected one. The list's OnSelect callback drives lvFileSelectItem. If the selected file still
 * exists, its thumbnail bytes are read and decoded into preview; if it is gone, the user is told
 * and the row is removed. placePreview then sizes the inner paint panel inside the bevelled one,
 * and pbxPreviewPaint draws the image there. Callers set the kind and current title before showing
 * the dialog, and done() refuses OK while no title is selected.
 */
#include "designers/dialogs/PrtOpen.h"

#include "common/app/HandlerGuard.h"
#include "common/app/ProductInfo.h"
#include "common/controls/DialogConventions.h"
#include "common/controls/PaintPanel.h"
#include "common/ui/AppSub.h"
#include "common/ui/ControlMakers.h"
#include "common/ui/MsgBoxPos.h"
#include "designers/dialogs/PrintDataList.h"
#include "designers/model/DocumentFile.h"
#include "designers/model/DocumentList.h"
#include "drawing/model/ImgUtils.h"
#include "objectdialogs/ObjectDialogParts.h"

#include <QFile>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>

using namespace ControlMakers;
using namespace ObjectDialogParts;

TPrintDataOpenDialog::TPrintDataOpenDialog(QWidget *owner) : QDialog(owner)
{
    setupUi();
    DialogConventions::install(this);
    HelpKey(this, &helpContext);
    // Every selection change in the list is routed here, so the preview follows the list's current
    // item.
    files->OnSelect = [this](QTreeWidgetItem *item) { lvFileSelectItem(item); };
    // Double-click is turned into a click on OK, so it passes through done() and its check for a
    // selected title.
    connect(files->lvFile, &QTreeWidget::itemDoubleClicked, this, Guarded([this] { btnOK->click(); }));
    // Enter in the list only moves the focus to OK instead of accepting at once.
    DialogConventions::setEnterRoute(files->lvFile, [this] {
        btnOK->setFocus();
        return true;
    });
    // The inner panel's painting is handed to pbxPreviewPaint, which ignores the rect it is given.
    pbxPreview->OnPaint = [this](TPaintPanel *, QPainter &painter, const QRect &rect) {
        RunGuarded([&] { pbxPreviewPaint(painter, rect); });
    };
}

TPrintDataOpenDialog::~TPrintDataOpenDialog()
{
    // The callbacks and the list connection capture this; they are cleared before the members go
    // away so none of them can run on a half-destroyed dialog.
    pbxPreview->OnPaint = nullptr;
    files->OnSelect = nullptr;
    files->lvFile->disconnect(this);
}

void TPrintDataOpenDialog::setupUi()
{
    setObjectName(QStringLiteral("PrtOpen"));
    setWindowTitle(QStringLiteral("開く"));
    files = new TPrintDataList(this, 12, 8, 372, 212);
    Label(this, "lblPreview", QStringLiteral("プレビュー"), 396, 8, 194);
    pnlPreview = MakeControl<TPaintPanel>(this, "pnlPreview", 396, 26, 194, 194);
    pnlPreview->SetBevelOuter(bvLowered);
    // The image panel starts hidden with an empty geometry; placePreview gives it a size and shows
    // it once there is an image.
    pbxPreview = Named(new TPaintPanel(pnlPreview), "pbxPreview");
    pbxPreview->SetBevelOuter(bvNone);
    pbxPreview->setGeometry(0, 0, 0, 0);
    pbxPreview->hide();
    OkCancel(this, btnOK, btnCancel, 602 - 12 - 158, 270);
    // With neither default nor auto-default set, QDialog does not turn an Enter pressed elsewhere
    // into a click on OK.
    btnOK->setDefault(false);
    btnOK->setAutoDefault(false);
    setFixedSize(ScaleDpi(602), ScaleDpi(307));
    TabOrder({files->lvFile, files->sbtnDelete, files->sbtnRename, btnOK, btnCancel});
}

void TPrintDataOpenDialog::SetKind(DesignerKind kind)
{
    // HelpKey was given the field's address in the constructor, not its value, and this replaces
    // the default topic with the kind's open-dialog topic.
    helpContext = DesignerKindInfo(kind).OpenHelp;
    files->SetKind(kind);
}

void TPrintDataOpenDialog::SetCurrentTitle(const QString &title)
{
    files->SetCurrentTitle(title);
}

QString TPrintDataOpenDialog::GetTitle() const
{
    return files->SelectedTitle();
}

bool TPrintDataOpenDialog::FilesChanged() const
{
    return files->FilesChanged();
}

void TPrintDataOpenDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    QTreeWidget *list = files->lvFile;
    // Only when the list has rows but none is selected: the first row becomes current and
    // selected, and the list takes the focus. An empty list is left as it is.
    if (list->selectedItems().isEmpty() && list->topLevelItemCount() > 0) {
        list->setCurrentItem(list->topLevelItem(0));
        list->topLevelItem(0)->setSelected(true);
        list->setFocus();
    }
}

void TPrintDataOpenDialog::lvFileSelectItem(QTreeWidgetItem *item)
{
    // The old image is dropped first, so with a null item the box computed by placePreview comes
    // out empty and the image panel is hidden.
    preview = QImage();
    if (item) {
        // The file path is looked up through the list from the row's first-column text.
        const QString path = files->PathOf(item->text(0));
        if (!QFile::exists(path)) {
            MessageBoxPos(this, QStringLiteral("ファイルが見つかりません  "), ProductTitle(),
                          MB_OK | MB_ICONINFORMATION, MBP_CENTER_OWNER);
            // A listed document whose file is gone is taken out of the list, and the preview is
            // not reloaded.
            files->removeItem(item);
            return;
        }
        // The list's kind decides how the thumbnail bytes are read from the file.
        preview = DecodeJpeg(ReadThumbnailBytes(files->Kind(), path));
    }
    placePreview();
}

void TPrintDataOpenDialog::placePreview()
{
    // The box is computed in the panel's content coordinates and then shifted by the content
    // rect's top-left, so it sits inside the bevel.
    const QRect box = PreviewBox(preview.size(), pnlPreview->contentsRect().size());
    pbxPreview->setGeometry(box.translated(pnlPreview->contentsRect().topLeft()));
    pbxPreview->setVisible(!box.isEmpty());
    pbxPreview->update();
}

void TPrintDataOpenDialog::pbxPreviewPaint(QPainter &painter, const QRect &)
{
    if (preview.isNull())
        return;
    // The image is stretched over the whole panel, whose shape placePreview already matched to the
    // image through PreviewBox.
    const QRect all(QPoint(0, 0), pbxPreview->size());
    painter.drawImage(all, preview);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QColor(128, 128, 128));
    // Shrinking by one pixel keeps the right and bottom edges of the one-pixel border inside the
    // widget.
    painter.drawRect(all.adjusted(0, 0, -1, -1));
}

void TPrintDataOpenDialog::done(int result)
{
    // OK needs a chosen document; without one the dialog stays as it is.
    if (result == QDialog::Accepted && files->SelectedTitle().isEmpty())
        return;
    // Cancel and any other result close without a check.
    QDialog::done(result);
}
