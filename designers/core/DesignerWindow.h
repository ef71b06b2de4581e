// TDesignerWindow: the window of the address designer and of the label designer. The twins
// (TLayoutForm, TLabelForm) derive from it and differ only by the hooks at the end; the handlers of
// each concern live in their own files of designers/core, named in the groups below.
//
// A top-level window of its own (own task-bar entry, no Qt parent), run by exec() from the menu
// window. The document, the controls and the undo list live as long as the window; FormCreate runs
// in the constructor, FormShow when first shown, WMStartup once the window is on screen, and
// closing (Exit, Escape, the close button) goes through FormCloseQuery and FormClose.
//
// Actions: the skeleton makes every action disabled; a handler is connected with ConnectAction,
// and from then on the enabling at idle moments (UpdateActions) may enable it.
#pragma once

#include "designers/core/DesignerPrintJob.h"
#include "designers/core/DesignerWindowUi.h"
#include "designers/core/SurfaceEnables.h"
#include "designers/model/DesignDocument.h"
#include "designers/model/DocumentUndo.h"
#include "designers/model/FrameMerge.h"
#include "designers/model/LayoutSettings.h"
#include "designers/model/ObjectMenus.h"
#include "designers/model/RecentFiles.h"
#include "drawing/model/MetafileEx.h"
#include "drawing/model/UndoList.h"
#include "platform/MsgTarget.h"

#include <QDialog>
#include <QMetaObject>
#include <QPixmap>
#include <QRegion>
#include <QSet>

#include <functional>
#include <memory>
#include <optional>

class QAction;
class QContextMenuEvent;
class QKeyEvent;
class QMouseEvent;
class QPainter;
class TDMQVDiner;
class TFileDD;
class WindowLink;
class TPrinterInfo;

// Posted by the window to itself once shown: the start-up (customer list, start menu, document).
inline constexpr unsigned WM_STARTUP = WM_APP + 0x450;

// What a new-paper dialog hands over for a new document.
struct TNewPaperChoice
{
    qint32 PaperIndex = 0;
    TPaperFormat Paper;
    TSheetLayout Sheet;
    bool NoBarcode = false;
    quint8 BarcodeSize = 0;
    bool Sender = false;           // the sender's data was chosen
    bool WritingDirection = false; // label designer: new frames write horizontally
};

class TDesignerWindow : public QDialog
{
    Q_OBJECT

public:
    ~TDesignerWindow() override;

    DesignerKind Kind() const { return Document.Kind; }
    const TDesignerKindInfo &KindInfo() const { return DesignerKindInfo(Document.Kind); }
    // The sheet preview's own while it is shown, else the designer's.
    int HelpContext() const { return PreviewShown() ? PreviewHelpContext : KindInfo().HelpContext; }

    // ---- Lifecycle: creation, showing, start-up, closing, keys, hints (DesignerWindow.cpp)
    void FormCreate();
    void FormShow();
    void WMStartup();
    bool FormCloseQuery();
    void FormClose();
    void FormKeyPress(int key);
    void FormActivate();
    void FormDeactivate();
    // The long part of a hint (after "|") into the status bar's first panel.
    void ShowLongHint(const QString &longHint);
    // The print preview is shown (its tool bar is).
    bool PreviewShown() const;

    // ---- Settings in QVDiner.ini and the printer choice (DesignerWindowSettings.cpp)
    void LoadSettings();
    void SaveSettings();

    // ---- Document actions, the unsaved-changes prompt, reading and writing (DesignerFile.cpp)
    // Whether the caller may replace or close the document.
    bool ConfirmSaveChanges();
    void actNewExecute();
    void actOpenExecute();
    void mmiRecentClick(QAction *item);
    void actCloseExecute();
    void actSaveExecute();
    void actSaveAsExecute();
    void actExitExecute();
    // False when the file is no document of the kind or could not be read.
    bool LoadLayoutFile(const QString &path);
    // False when writing failed (said in a box).
    bool SaveLayoutFile(const QString &path);
    // The document model's new and cleared document with the window's share.
    void InitNewLayout();
    void ClearLayout();
    // Window title from the kind and the document.
    void SetCaption();
    // Empties and hides the design panel and scrolls the surface to its origin.
    void HideDesignPanel();

    // ---- Enabling at idle moments (DesignerWindow.cpp)
    // The enabling table and the recent-file submenu; also run by tests in place of an idle moment.
    void UpdateActions();
    void UpdateRecentMenu();

    // ---- View options (DesignerWindowSettings.cpp)
    void mmiRatioClick(QAction *item);
    void mmiToolBarClick();

    // ---- Record merge into the data frames (DesignerMerge.cpp)
    // The customer list's first selected row changed or it searched: the design shows that record,
    // unless the paper shows the sender in its main frames, the layout prints only the sender or the
    // label shows senders.
    virtual void RefreshRecordData();
    // The customer row RecNo (-1: the customer list's current row) into the recipient frames (label
    // designer: all data frames). Database errors reach the caller.
    void LoadCustomerData(qint32 RecNo);
    // The sender row in use into the sender frames (label designer: all data frames).
    virtual void LoadSenderData();
    // The reload rule, run after a document or editing action changed what the frames show, and by
    // printing around its records: by the paper and print target, or by the label's data source.
    void ReloadRecordData();
    // The sender row this designer shows; 0 none chosen (the default sender).
    qint32 SenderRecNo() const { return Merger.SenderRecNo; }
    void SetSenderRecNo(qint32 RecNo) { Merger.SenderRecNo = RecNo; }

    // ---- Layout settings, sender choice, stepping through the customer list, grid
    //      (DesignerLayoutSettings.cpp)
    void actDetailExecute();
    void actDataFormExecute();
    void actSenderEditExecute();
    void actMoveExecute(TStep step);
    void actViewMeiboListExecute();
    // Level 0 (no grid) to 3; the pitch and the grid's columns and rows follow while a document is open.
    void actGridExecute(int level);

    // ---- Object actions of texts, figures, QR codes, barcode, additional information, fonts; the
    //      context menu (DesignerObjectActions.cpp)
    // Tag 0 adds, 1 edits the primary text.
    void actWordExecute(int tag);
    void actWordSetExecute();
    // Tag 0 adds, 1 changes the primary figure (QR code).
    void actFigureExecute(int tag);
    void actQRCodeExecute(int tag);
    void actFontExecute();
    // The address designer's barcode, the label designer's additional lines (and barcode).
    void actBarcodeSetExecute();
    void actAdditionSetExecute();
    // The context menu's items for the primary object.
    void PopupMenuPopup();
    // The action of a kind of settings; nullptr for none.
    QAction *SettingsAction(TSettingAction setting) const;

    // ---- Printing and the sheet preview (DesignerPrint.cpp)
    void actPrintExecute();
    void actPrintSetExecute();
    // The sheet's eight values at the resolution (a sideways sheet turned); one cell without sheet.
    TSheetGeometry GetSheetGeometry(int dpiX, int dpiY) const;
    void StartPreview();
    void RenderPreviewPage(qint64 page);
    void tbtnPriorPreviewClick();
    void tbtnNextPreviewClick();
    void tbtnPreviewCloseClick();

    // ---- Design surface: painting, zoom, selection, dragging, keys, frame list
    //      (DesignSurface.cpp, DesignSurfaceMouse.cpp, DesignSurfaceKeys.cpp, DesignSurfaceFrames.cpp,
    //      DesignSurfaceUpdate.cpp)
    // What the surface shows changed: the page picture is drawn anew at the next paint.
    void RepaintSurface();
    void pnlCardPaint(QPainter &painter);
    // Lays the surface out for the zoom: recomputes the ratio when ZoomRatio is 0 or the choice
    // differs, places the panel in the scroll box and shows it.
    void sbxPreviewResize();
    // cbxRatio, cbxRatio2 and the mmiRatio items: the zoom item of that index.
    void cbxRatioClick(int index);
    void pnlCardMouseDown(QMouseEvent *event);
    void pnlCardMouseMove(QMouseEvent *event);
    void pnlCardMouseUp(QMouseEvent *event);
    void pnlCardDblClick();
    void pnlCardContextPopup(QContextMenuEvent *event);
    // A drag step at a point of the panel: the outlines of the move or resize.
    void pnlCardDragOver(QPoint point);
    // The outlines of a drag step at a point; the part of the panel they changed.
    QRegion DragOutlines(QPoint point);
    // The outlines become the objects' rectangles, as one undo action.
    void pnlCardEndDrag();
    // True when the key was the surface's.
    bool pnlCardKeyDown(QKeyEvent *event);
    bool CardWindowProc(QEvent *event);
    bool PreviewWindowProc(QEvent *event);
    // cbxViewRect anew from the document's placed frames and free objects; "なし" shown.
    void UpdateFrameList();
    // cbxViewRect shows the primary object, then UpdateObjectActions.
    void SyncFrameList();
    void cbxViewRectClick();
    // Shows the settings actions that fit the primary object.
    void UpdateObjectActions();
    // The selection into side Which (0 before, 1 after) of an undo action.
    void StoreSelection(TUndoDatas &action, int which);
    // The primary object, or nullptr.
    TDrawRect *PrimaryObject() const;
    // The grid pitch moves and resizes snap to (view pixels); 0 when snapping is off.
    int SnapPitch() const;
    // The panel's and scroll box's event hooks and the zoom, frame-list and grid-menu signals; once
    // at creation, removed at closing.
    void InstallSurfaceHandlers();
    void RemoveSurfaceHandlers();
    // The update handlers of the editing actions, run by UpdateActions.
    void UpdateSurfaceActions();
    void actMoveUpdate(const TEnables &enables);
    void actGridUpdate();
    void GridPopupMenuPopup();
    void MainToolBarResize();
    void PreviewToolBarResize();
    void WMGetMinMaxInfo();

    // ---- Object actions: the steps they share (ObjectActionSteps.cpp)
    // Runs an object's dialog (made with the designer as owner) centred over the designer; its result.
    int RunObjectDialog(QDialog &dialog);
    // A change action with the selection stored before and the object's state before as its entry 0.
    std::unique_ptr<TUndoDatas> BeginObjectChange(const TDrawRect &object);
    // Stores the selection after, pushes the action, marks the document modified and repaints.
    void FinishObjectAction(std::unique_ptr<TUndoDatas> action);
    // Adds a new free object (its rectangles and zoom set) as the only selected and primary object,
    // recorded in the add action, with its frame-list entry shown; nullptr for no free object. The add
    // action holds no selection before, so that undoing the add leaves nothing selected.
    TDrawRect *AddNewFreeObject(std::unique_ptr<TDrawRect> object, TUndoDatas &action);
    // A new text's or figure's rectangle: the start fitted into the paper at the zoom, and with
    // snapping its edges moved outward to grid lines.
    void FitAndSnapNewObject(TDrawRect &object, const DesignRectangle &start);
    // With snapping, the object's left and top edges moved back to grid lines, its size kept.
    void SnapNewObjectTopLeft(TDrawRect &object);

    // ---- Illustrations: the image-picking tool, file drops, settings (DesignerIllust.cpp)
    void ConnectIllustActions();
    void actIllustExecute();
    // The tool's answer (WM_COPYDATA): the bytes of a file name. Always 1.
    LRESULT WMCopyData(const QByteArray &data);
    // Loads the image of fileName into a new illustration at p (design units) or into the primary
    // illustration, recording it in action; false when the file holds no image. Throws when the file
    // cannot be read.
    bool AddIllustration(const QString &fileName, QPoint p, bool isNew, TUndoDatas &action);
    void FilesDropped(const QStringList &files, QPoint screenPoint);
    void actIllustSetExecute();
    void pmiIllustDefClick();
    // Asks the tool's window, if there is one, to close (at the designer's close).
    void CloseImageTool();
    // ---- Editing: undo and redo with the undo callback, copy, paste and delete (DesignerUndo.cpp,
    //      DesignerClipboard.cpp); arranging and the sender toggle (DesignerArrange.cpp); the change
    //      of paper (DesignerPaperChange.cpp)
    // Connects the editing actions and makes ApplyUndoData the undo list's callback; once, at creation.
    void ConnectEditActions();
    // Tag 0 undo, 1 redo.
    void actUndoExecute(int tag);
    // The undo list's OnApply: one entry of an action of that kind replayed for side which.
    void ApplyUndoData(TUndoList &list, quint8 kind, TUndoData &entry, quint8 which);
    void actCopyExecute();
    void actPasteExecute();
    void actDeleteExecute();
    void actRectPositionExecute(int tag);
    void actEqualExecute(int tag);
    void actRectUniteExecute(int tag);
    void actZOrderExecute(int tag);
    void actDefaultLayoutExecute();
    void actSenderExecute();
    void actFormatExecute();
    // The end of a recorded command: the selection stored (after), the action pushed, the document
    // changed and the surface repainted.
    void FinishEdit(std::unique_ptr<TUndoDatas> action);

    // Document, controls, undo history
    TDesignDocument Document;
    TDesignerWindowUi ui;
    TUndoList UndoList;

    // Record merge: the operations on the document's frames, the rows of the data module
    TRecordMerger Merger{Document};
    std::unique_ptr<IMergeSource> MergeRows;
    const TDMQVDiner *MergeRowsModule = nullptr;

    // Printing: the wizard's last choices, the return-from-preview mark, the preview's pages and sheet
    TDesignerPrintSettings PrintSettings;
    bool ReturnFromPreview = false;
    qint64 PreviewPageCount = 0;
    qint64 PreviewPage = 0;
    TSheetGeometry PreviewSheet;
    static constexpr int PreviewHelpContext = 320;

    // Designer state: recent files, printer choice (once a printer is installed), grid level
    TRecentFiles RecentFiles;
    bool RecentFilesChanged = false;
    std::unique_ptr<TPrinterInfo> PrinterChoice;
    quint8 GridLevel = 0;

    // Design surface state: the page picture, the drag, the flags of the Part's handlers
    struct TSurfaceState
    {
        QPixmap Page; // background, paper edge, objects and grid at the current zoom
        bool PageValid = false;
        QPoint PressPoint{-1, -1};
        int DragCursor = 0;            // TCursor of the drag
        int HZone = 5, VZone = 5;      // handle zones of the press (THitZone)
        QList<ViewRectangle> Outlines; // one per selected object, or the rubber band
        bool OutlinesShown = false;
        bool DragPending = false; // pressed for a drag that begins at the first movement
        bool Dragging = false;
        bool DoubleClicked = false;
        bool ShiftHeld = false;
        bool Busy = false; // being laid out
        bool GridMenuShown = false;
        int LaidOutZoomItem = -1; // the zoom item the surface was last laid out with
        ViewRectangle PrintableView;
    } Surface;
    // The grid the surface draws: pitch in view pixels, columns and rows (set with the grid level).
    qint32 GridPitchPx = 0;
    qint32 GridColumns = 0;
    qint32 GridRows = 0;
    // The objects of cbxViewRect's entries, nullptr for "なし".
    QList<TDrawRect *> FrameListObjects;
    // The print preview's page: while it exists the surface shows it and ignores editing.
    std::unique_ptr<TMetafileEx> PreviewMetafile;
    // Set by printing while its job runs: the surface does not paint.
    bool PrintJobRunning = false;

    // Editing: what the undo callback leaves to the undo command (the reload flag)
    TUndoEffects UndoEffects;

protected:
    // kind: DesignerKind::Address or DesignerKind::Label (SetCardMode turns a label designer into a
    // card designer). The owner is only remembered as the creator.
    TDesignerWindow(DesignerKind kind, QWidget *owner);

    // Connects the action to its handler (errors shown, never thrown on) and lets the enabling
    // table enable it from now on.
    void ConnectAction(QAction *action, std::function<void()> handler);
    bool IsConnected(const QAction *action) const { return connectedActions.contains(action); }

    // Connects the actions of DesignerLayoutSettings.cpp and DesignerObjectActions.cpp.
    void ConnectLayoutSettings();
    void ConnectObjectActions();
    // The end of a barcode or additional-information action that changed something: the frame list
    // anew, then the finish of every object action.
    void FinishFrameSettings(std::unique_ptr<TUndoDatas> action);
    // The merge with the customer list, the data module's rows, the folders and the undo list of
    // now; nullptr without a data module.
    TRecordMerger *PreparedMerger();

    // ---- Hooks of the twins
    // Runs the designer's paper dialog for a new document, or in its change mode for the paper
    // change; nothing when it was cancelled.
    virtual std::optional<TNewPaperChoice> ChooseNewPaper(bool change) = 0;
    // One record of a print or preview merged into the frames: the customer row (the address
    // designer also loads its sender).
    virtual void MergePrintRecord(qint32 recordNo);
    // Besides an empty design or customer list: nothing to print (the label designer's sender
    // source without a chosen sender).
    virtual bool NoSenderToPrint() const { return false; }

    bool event(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    // Escape and every other way of cancelling go through closing.
    void reject() override;

private:
    void setEnabledIfConnected(QAction *action, bool enabled);
    // Printing: the checks before the wizard, the print loop, the printer's change taken.
    bool NoPrintData() const;
    void PrintLayout();
    void TakePrinterChange(QPoint dpiBefore);
    void TakeLatePrinter();
    TDesignerPrintHooks PrintHooks();
    // The preview page step pages on (-1 or 1), with the page buttons that lead on from it.
    void TurnPreviewPage(int step);

    // Design surface: the page picture, the marks over it, the drag's end, the settings of the
    // primary object, the caption of a changed document, the enabling state.
    void RenderSurfacePage();
    void DrawSelectionMarks(QPainter &painter);
    int TickedZoomItem() const;
    void FinishDrag();
    void OpenPrimarySettings();
    void SetModifiedCaption();
    TEnables SurfaceEnableState() const;
    // A message box centred over the designer; the button chosen.
    int Box(const QString &text, unsigned flags);

    // The settings action the context menu's "表示の設定" runs.
    QAction *viewSetAction = nullptr;
    MsgTarget messages{this};
    // The connection to the image-picking tool's window on which it answers.
    std::unique_ptr<WindowLink> imageTool;
    QSet<const QAction *> connectedActions;
    QMetaObject::Connection recordChanged;
    TFileDD *fileDrop = nullptr;
    bool shown = false;     // FormShow has run
    bool closed = false;    // FormClose has run
    bool longHints = false; // the designer is active: hints go to the status bar
    QObject *cardHook = nullptr;
    QObject *previewHook = nullptr;
    QObject *resizeHook = nullptr;
    QObject *toolBarHook = nullptr;
};
