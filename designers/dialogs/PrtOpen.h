// TPrintDataOpenDialog ("開く"): a document of the kind chosen from the list, with its thumbnail.
#pragma once

#include "designers/model/DesignerKinds.h"

#include <QDialog>
#include <QImage>

// Forward declarations are enough here because the header only uses pointers and references to
// these types.
class QPainter;
class QPushButton;
class QRect;
class QTreeWidgetItem;
class TPaintPanel;
class TPrintDataList;

class TPrintDataOpenDialog : public QDialog
{
    Q_OBJECT

public:
    explicit TPrintDataOpenDialog(QWidget *owner);
    ~TPrintDataOpenDialog() override;

    void SetKind(DesignerKind kind);
    void SetCurrentTitle(const QString &title);
    QString GetTitle() const;
    bool FilesChanged() const;
    int HelpContext() const { return helpContext; }
    // Null while no row is selected, or after the selected row's file was found missing.
    const QImage &PreviewImage() const { return preview; }

    // Public handlers: the list's OnSelect calls lvFileSelectItem, and the preview panel's OnPaint
    // calls pbxPreviewPaint.
    void lvFileSelectItem(QTreeWidgetItem *item);
    void pbxPreviewPaint(QPainter &painter, const QRect &rect);

    TPrintDataList *files = nullptr;
    TPaintPanel *pnlPreview = nullptr;
    TPaintPanel *pbxPreview = nullptr;
    QPushButton *btnOK = nullptr;
    QPushButton *btnCancel = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    void done(int result) override;

private:
    void setupUi();
    void placePreview();

    // Filled in lvFileSelectItem and drawn by pbxPreviewPaint.
    QImage preview;
    // The help topic used until SetKind takes the kind's own topic.
    int helpContext = 130;
};
