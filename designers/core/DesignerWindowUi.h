// The controls of the designer window that both twins share: the actions, the main menu, the tool
// bars, the design surface in its scroll box, the status bar, the popup menus and the print preview
// tool bar.
//
// Every action is made here, disabled (except New, Open, Exit and the view items, which the start-up
// needs); the code that handles an action connects and enables it. Actions that shared handlers tell
// apart carry their Tag in the property "tag" (ActionTag). The twins differ here only by kind: the
// address designer's actSender, actBarcodeSet, pmiSender, pmiBarcode and tbtnBarcode and the label
// designer's actAdditionSet, pmiAddition and tbtnAddition exist in both, hidden in the other kind;
// setKindTexts gives the texts that name the kind's documents (the label designer calls it again
// for the card mode).
//
// Checkable actions tick and untick themselves when triggered, before their handler runs (actSender,
// actAdjustGrid, actPrintRange, mmiToolBar, mmiShowMenu, the grid actions and the mmiRatio items,
// the last two radio groups). So a triggered mmiRatio item is already ticked when its handler runs:
// whether the zoom choice changed must be judged by the zoom in use, not by the item's tick. The
// grid tool button only drops down GridPopupMenu; actGrid's tick is the handlers' to set. The popup items pmi* and the
// GridPopupMenu items are own actions that carry an action (MirrorAction): they follow its enabled and checked state
// and can be hidden on their own.
#pragma once

#include "designers/model/DesignerKinds.h"

#include <array>

class QAction;
class QActionGroup;
class QComboBox;
class QDialog;
class QFrame;
class QLabel;
class QMenu;
class QMenuBar;
class QToolButton;
class QWidget;
class TLimitedScrollBox;
class TPaintPanel;

// The zoom choices of cbxRatio, cbxRatio2 and mmiRatio, in their order (the Tag of each mmiRatio
// item is its index).
inline constexpr int DesignerZoomCount = 8;

struct TDesignerWindowUi
{
    // File
    QAction *actNew = nullptr;
    QAction *actOpen = nullptr;
    QAction *actRecent = nullptr; // the menu action of mmiRecent
    QAction *actClose = nullptr;
    QAction *actSave = nullptr;
    QAction *actSaveAs = nullptr;
    QAction *actPrintSet = nullptr;
    QAction *actPrint = nullptr;
    QAction *actExit = nullptr;

    // Editing: undo (Tag 0) and redo (Tag 1), clipboard, delete
    QAction *actUndo = nullptr;
    QAction *actRedo = nullptr;
    QAction *actCopy = nullptr;
    QAction *actPaste = nullptr;
    QAction *actDelete = nullptr;
    // actRectPos's submenu: centring (Tags 0-2) and equal spacing (Tags 0-3)
    QAction *actRectPos = nullptr;
    QAction *actPaperCenterV = nullptr;
    QAction *actPaperCenterH = nullptr;
    QAction *actPaperCenter = nullptr;
    QAction *actEqualPaperH = nullptr;
    QAction *actEqualPaperV = nullptr;
    QAction *actEqualEndsH = nullptr;
    QAction *actEqualEndsV = nullptr;
    // actRectUnite's submenu: alignment and size (Tags 0-9)
    QAction *actRectUnite = nullptr;
    QAction *actRectTop = nullptr;
    QAction *actRectBottom = nullptr;
    QAction *actRectRight = nullptr;
    QAction *actRectLeft = nullptr;
    QAction *actRectCenterV = nullptr;
    QAction *actRectCenterH = nullptr;
    QAction *actRectCenter = nullptr;
    QAction *actRectWidth = nullptr;
    QAction *actRectHeight = nullptr;
    QAction *actRectSize = nullptr;
    // actZOrder's submenu (Tags 0-3)
    QAction *actZOrder = nullptr;
    QAction *actTop = nullptr;
    QAction *actUp = nullptr;
    QAction *actDown = nullptr;
    QAction *actBottom = nullptr;
    QAction *actDefaultLayout = nullptr;

    // Objects: adding (Tag 0) and their settings (Tag 1 where one handler does both)
    QAction *actIllust = nullptr;
    QAction *actIllustSet = nullptr;
    QAction *actWord = nullptr;
    QAction *actWordEdit = nullptr;
    QAction *actWordSet = nullptr;
    QAction *actFigure = nullptr;
    QAction *actFigureSet = nullptr;
    QAction *actQRCode = nullptr;
    QAction *actQRCodeSet = nullptr;
    QAction *actBarcodeSet = nullptr;  // address designer
    QAction *actAdditionSet = nullptr; // label designer
    QAction *actFont = nullptr;

    // Layout-wide settings, sender
    QAction *actFormat = nullptr;
    QAction *actDetail = nullptr;
    QAction *actDataForm = nullptr;
    QAction *actSender = nullptr; // address designer, checkable
    QAction *actSenderEdit = nullptr;

    // Customer data: stepping (Tags 0-3, in mmiMove), the list, the record editor (never visible)
    QMenu *mmiMove = nullptr;
    QAction *actFirst = nullptr;
    QAction *actPrior = nullptr;
    QAction *actNext = nullptr;
    QAction *actLast = nullptr;
    QAction *actViewMeiboList = nullptr;
    QAction *actEditData = nullptr;

    // View: zoom items (mmiPaperSize is the first), grid (actGrid's submenu, Tags 0-3), snap, printable
    // area, tool bar panel, start menu
    QMenu *mmiRatio = nullptr;
    QAction *mmiPaperSize = nullptr;
    std::array<QAction *, DesignerZoomCount> mmiRatioItems{};
    QActionGroup *mmiRatioGroup = nullptr;
    QAction *actGrid = nullptr;
    QAction *actGridNone = nullptr;
    QAction *actGridSmall = nullptr;
    QAction *actGridNomal = nullptr;
    QAction *actGridBig = nullptr;
    QActionGroup *gridGroup = nullptr;
    QAction *actAdjustGrid = nullptr;
    QAction *actPrintRange = nullptr;
    QAction *mmiToolBar = nullptr;
    QAction *mmiShowMenu = nullptr;

    // Main menu
    QMenuBar *MainMenu = nullptr;
    QMenu *mmiFile = nullptr;
    QMenu *mmiRecent = nullptr; // its items are made from the recent-file list
    QMenu *mmiEdit = nullptr;
    QMenu *mmiInsert = nullptr;
    QMenu *mmiLayout = nullptr;
    QMenu *mmiData = nullptr;
    QMenu *mmiView = nullptr;

    // Tool bars: the panel holds the main tool bar (documents, printing, undo; the view tool bar
    // right-aligned in pnlSpacer, tbtnExit at the right end), the command tool bar (objects, layout
    // settings) and the data tool bar (customer data, the frame choice with its label in pnlViewRect)
    QWidget *pnlToolBar = nullptr;
    QFrame *MainToolBar = nullptr;
    QToolButton *tbtnNew = nullptr;
    QToolButton *tbtnOpen = nullptr;
    QToolButton *tbtnSave = nullptr;
    QToolButton *tbtnPrint = nullptr;
    QToolButton *tbtnUndo = nullptr;
    QToolButton *tbtnRedo = nullptr;
    QToolButton *tbtnIllust = nullptr;
    QToolButton *tbtnWord = nullptr;
    QToolButton *tbtnFigure = nullptr;
    QToolButton *tbtnQRCode = nullptr;
    QToolButton *tbtnFormat = nullptr;
    QToolButton *tbtnCustomLayout = nullptr; // carries actDetail (address designer: with its own hint)
    QToolButton *tbtnDataForm = nullptr;     // carries actDataForm (address designer: with its own hint)
    QToolButton *tbtnBarcode = nullptr;      // address designer
    QToolButton *tbtnAddition = nullptr;     // label designer
    QToolButton *tbtnSenderEdit = nullptr;
    QWidget *pnlSpacer = nullptr;
    QFrame *ViewToolBar = nullptr;
    QComboBox *cbxRatio = nullptr;
    QToolButton *tbtnPrintRange = nullptr;
    QToolButton *tbtnGrid = nullptr; // actGrid, dropping down GridPopupMenu
    QToolButton *tbtnAdjustGrid = nullptr;
    QToolButton *tbtnExit = nullptr;
    QFrame *CommandToolBar = nullptr;
    QFrame *DataToolBar = nullptr;
    QToolButton *tbtnFirst = nullptr;
    QToolButton *tbtnPrior = nullptr;
    QToolButton *tbtnNext = nullptr;
    QToolButton *tbtnLast = nullptr;
    QToolButton *tbtnViewMeiboList = nullptr;
    QWidget *pnlViewRect = nullptr;
    QLabel *lblViewRect = nullptr;
    QComboBox *cbxViewRect = nullptr;

    // Print preview tool bar, hidden until a preview starts
    QFrame *PreviewToolBar = nullptr;
    QToolButton *tbtnPriorPreview = nullptr;
    QToolButton *tbtnNextPreview = nullptr;
    QWidget *pnlSpacer2 = nullptr;
    QFrame *ViewToolBar2 = nullptr;
    QComboBox *cbxRatio2 = nullptr;
    QToolButton *tbtnPreviewClose = nullptr;

    // Design surface: the spacer sets the scrolled size, the card panel is the paper
    TLimitedScrollBox *sbxPreview = nullptr;
    QWidget *sbxContent = nullptr;
    QWidget *bvSpacer = nullptr;
    TPaintPanel *pnlCard = nullptr;

    // Status bar: 0 the long hint, 1 the zoom, 2 empty
    QFrame *StatusBar = nullptr;
    std::array<QLabel *, 3> StatusBarPanels{};

    // The surface's popup menu. pmiViewSet stands for the primary object's settings action (its
    // caption, hint and target are set when the menu pops up); the others carry the action named.
    QMenu *PopupMenu = nullptr;
    QAction *pmiViewSet = nullptr;
    QAction *pmiWordEdit = nullptr;   // actWordEdit
    QAction *pmiIllust = nullptr;     // actIllust
    QAction *pmiIllustDef = nullptr;  // its own item: back to the illustration's natural size
    QAction *pmiFont = nullptr;       // actFont
    QAction *pmiDetail = nullptr;     // actDetail
    QAction *pmiDataForm = nullptr;   // actDataForm
    QAction *pmiBorder1 = nullptr;    // separator
    QAction *pmiEditData = nullptr;   // actEditData
    QAction *pmiSenderEdit = nullptr; // actSenderEdit
    QAction *pmiSender = nullptr;     // actSender, address designer
    QAction *pmiBarcode = nullptr;    // actBarcodeSet, address designer
    QAction *pmiAddition = nullptr;   // actAdditionSet, label designer
    QAction *pmiBorder2 = nullptr;    // separator
    QAction *pmiCopy = nullptr;
    QAction *pmiPaste = nullptr;
    QAction *pmiDelete = nullptr;

    // The grid tool button's drop-down: the grid levels 0-3 under their short captions
    QMenu *GridPopupMenu = nullptr;
    std::array<QAction *, 4> GridPopupItems{};

    // Builds everything on form for the designer of kind (DesignerKind::Label for both label modes).
    void setupUi(QDialog *form, DesignerKind kind);
    // The texts that name the kind's documents: the file actions' and actPrint's hints, actExit's,
    // actPaste's hint and actDataForm's caption.
    void setKindTexts(DesignerKind kind);
};
