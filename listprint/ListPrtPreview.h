// The list-print preview "印刷プレビュー": one page of the printout at a time, drawn as the printer
// would print it and scaled to the screen. It stands beside the list-print dialog, which redraws it
// after every change, in a window of its own with its own task-bar button.
#pragma once

#include "listprint/ListPrtPreviewUi.h"
#include "listprint/PreviewLink.h"

#include <QPicture>
#include <QWidget>

class QMouseEvent;
class QPainter;
class TListPrint;

class TListPrintPreview : public QWidget, public IListPrintPreview
{
    Q_OBJECT

public:
    // A preview of the dialog's printout; sets ListPrintPreview and frees itself when it closes.
    explicit TListPrintPreview(TListPrint &owner);
    ~TListPrintPreview() override;

    void RefreshPreview() override;
    void ClosePreview() override;

    void FormCreate();
    void FormShow();
    void FormClose();
    void FormDestroy();
    void LoadFormSettings();
    void SaveFormSettings();
    // A blank page image of the printer's sheet, and the printable rectangle on it.
    void PreparePage();
    // Draws the current page into the page image.
    void RenderPage();
    void UpdatePageButtons();

    void sbtnPageMoveClick(int tag);
    void cbxZoomClick();
    void cbxZoomKeyPress();
    void pmiZoomClick(int tag);
    void pnlImageMouseDown(QMouseEvent *event);
    void pnlImageStartDrag(QPoint imagePoint);
    void pnlImageDragOver(QPoint imagePoint);
    void pnlImagePaint(QPainter &painter);
    void pnlTopResize();
    void PreviewClick();
    // Applies the zoom when it is new or fits the page, then places the page in the scroll box.
    void sbxPreviewResize();

    int NowPage = 0; // from 1; 0 without pages
    int PageCount = 0;
    int ZoomChosen = 0;
    int ZoomApplied = -1; // -1: to be applied
    bool Ready = false;   // set once shown
    QPicture PageImage;   // the printer's whole sheet in its pixels
    QRect PrintRect;      // the printable rectangle on the sheet, printer pixels
    QSize PageSize;       // the sheet in 96-dpi units

    TListPrintPreviewUi ui;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool scrollBoxKey(QEvent *event);
    void scrollTo(int x, int y);

    TListPrint &dialog;
    bool shown = false;
    bool dragging = false;
    QPoint dragStart; // the image point under the pointer when the drag began
    QCursor handOpen;
    QCursor handCatch;
};
