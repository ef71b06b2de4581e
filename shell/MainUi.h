// The menu window's controls: its actions, main menu, tool bar, images and tray icon with menu.
#pragma once

#include <QList>
#include <QString>

class QAction;
class QIcon;
class QMenu;
class QMenuBar;
class QSystemTrayIcon;
class QToolBar;
class QToolButton;
class QWidget;

// The six tool-bar and menu images, in their order.
enum MainImage { ImgCsmMeibo = 0, ImgRecvHis = 1, ImgDishMenu = 2, ImgEnvironment = 3, ImgExit = 4, ImgRinging = 5 };

struct TMainUi
{
    void setupUi(QWidget *form);

    QList<QIcon> imglstMain() const;
    // The tray icons "TRAY_STAND" (state 0) and "TRAY_CALL" (state 1).
    static QIcon trayIcon(int state);

    QAction *actCsmMeibo = nullptr;
    QAction *actRecvHis = nullptr;
    QAction *actDishMenu = nullptr;
    QAction *actExit = nullptr;
    QAction *actFileImport = nullptr;
    QAction *actFileExport = nullptr;
    QAction *actGetHistory = nullptr;
    QAction *actLayoutPrint = nullptr;
    QAction *actLabelPrint = nullptr;
    QAction *actListPrint = nullptr;
    QAction *actEnvironment = nullptr;
    QAction *actVisibleMenu = nullptr;
    QAction *actUtility = nullptr;
    QAction *actTopic = nullptr;
    QAction *actVersion = nullptr;

    QMenuBar *mmMain = nullptr;
    QMenu *mmiEdit = nullptr;
    QMenu *mmiFunction = nullptr;
    QMenu *mmiOption = nullptr;
    QMenu *mmiHelp = nullptr;

    QToolBar *tbarMenu = nullptr;
    QToolButton *tbtnCsmMeibo = nullptr;
    QToolButton *tbtnRecvHis = nullptr;
    QToolButton *tbtnDishMenu = nullptr;
    QToolButton *tbtnEnvironment = nullptr;
    QToolButton *tbtnExit = nullptr;

    QMenu *pmTray = nullptr;
    QMenu *pmiPrint = nullptr;
    QMenu *pmiOption = nullptr;
    QMenu *pmiHelp = nullptr;
    QSystemTrayIcon *tiMain = nullptr;

    // The image index tbtnRecvHis shows (ImgRecvHis or ImgRinging).
    int recvHisImage = ImgRecvHis;
    void setRecvHisButton(int image, const QString &caption);
};
