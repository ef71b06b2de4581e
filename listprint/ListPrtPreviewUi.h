// The controls of the list-print preview: the page buttons and the zoom above, the page in a scroll
// box, the zoom shown in the status bar below, and the zoom menu of the page.
#pragma once

#include <array>

class QAction;
class QActionGroup;
class QComboBox;
class QFrame;
class QLabel;
class QMenu;
class QPushButton;
class QScrollArea;
class QToolButton;
class QWidget;
class TPaintPanel;

// The zoom choices in their order in the combo and the menu; 0 fits the whole page.
inline constexpr int ZoomChoiceCount = 8;
inline constexpr std::array<int, ZoomChoiceCount> ZoomPercents = {0, 200, 175, 150, 125, 100, 75, 50};

struct TListPrintPreviewUi
{
    QFrame *pnlTop = nullptr;
    QToolButton *sbtnFirst = nullptr;
    QToolButton *sbtnPrior = nullptr;
    QLabel *lblNowPage = nullptr;
    QLabel *lblSlash = nullptr;
    QLabel *lblTotalPage = nullptr;
    QToolButton *sbtnNext = nullptr;
    QToolButton *sbtnLast = nullptr;
    QLabel *lblZoom = nullptr;
    QComboBox *cbxZoom = nullptr;
    QPushButton *btnClose = nullptr;

    QScrollArea *sbxPreview = nullptr;
    QWidget *sbxContent = nullptr; // what the scroll box scrolls: the page and the spacer
    TPaintPanel *pnlImage = nullptr;
    QWidget *pnlSpacer = nullptr;

    QFrame *stbPreview = nullptr;
    std::array<QLabel *, 3> stbPanels{}; // spacer, zoom, spacer

    QMenu *pmZoom = nullptr;
    QMenu *pmiZoom = nullptr; // 倍率
    QActionGroup *zoomItems = nullptr;
    std::array<QAction *, ZoomChoiceCount> pmiZoomItems{};

    void setupUi(QWidget *form);
};
