/*
 * Builds the menu window's controls in code: fifteen actions, a main menu bar, a tool bar of five
 * text-under-icon buttons, a tray menu and a tray icon. The menu bar and the tray menu hold the
 * same QAction objects, so enabling or checking one action shows in both. The tool buttons are not
 * bound to their actions and only forward clicks to them. setupUi must run before the pointer
 * members or setRecvHisButton are used, since every pointer stays nullptr until then. imglstMain
 * and trayIcon read their images from the program's resources and need no set-up.
 */
#include "shell/MainUi.h"

#include "common/ui/AppSub.h"

#include <QAction>
#include <QIcon>
#include <QMenu>
#include <QMenuBar>
#include <QSystemTrayIcon>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidget>

namespace {

// Tool-button size before ScaleDpi adjusts it. ImageSize is the side of every tool-bar image and
// of the tray picture.
constexpr int ButtonWidth = 73;
constexpr int ButtonHeight = 35;
constexpr int ImageSize = 16;

// Creates an action owned by form and adds it to form, so its shortcut answers while the form's
// window is active. An empty shortcut or hint is left unset, and a hint becomes both the tool tip
// and the status tip.
QAction *MakeAction(QWidget *form, const char *name, const QString &caption, const QKeySequence &shortcut = {},
                    const QString &hint = {})
{
    auto *action = new QAction(caption, form);
    action->setObjectName(QString::fromLatin1(name));
    if (!shortcut.isEmpty())
        action->setShortcut(shortcut);
    if (!hint.isEmpty()) {
        action->setToolTip(hint);
        action->setStatusTip(hint);
    }
    form->addAction(action);
    return action;
}

QMenu *MakeMenu(QWidget *parent, const char *name, const QString &caption)
{
    auto *menu = new QMenu(caption, parent);
    menu->setObjectName(QString::fromLatin1(name));
    // Lets the hints set by MakeAction show over menu items.
    menu->setToolTipsVisible(true);
    return menu;
}

} // namespace

// Loads the images afresh on each call, in the order of MainImage, so index ImgRinging is the
// sixth file.
QList<QIcon> TMainUi::imglstMain() const
{
    static const char *const files[] = {"csmmeibo", "recvhis", "dishmenu", "environment", "exit", "ringing"};
    QList<QIcon> icons;
    for (const char *file : files)
        icons.append(QIcon(QStringLiteral(":/shell/icons/%1.svg").arg(QLatin1String(file))));
    return icons;
}

QIcon TMainUi::trayIcon(int state)
{
    // State 0 gives the standing icon and every other state gives the call icon.
    const QIcon icon(state == 0 ? QStringLiteral(":/shell/icons/tray_stand.svg")
                                : QStringLiteral(":/shell/icons/tray_call.svg"));
    // Rendering to a 16×16 pixmap gives the tray one fixed-size image instead of the scalable
    // source.
    return QIcon(icon.pixmap(ImageSize, ImageSize));
}

void TMainUi::setRecvHisButton(int image, const QString &caption)
{
    // Kept so callers can tell which image the button shows. The icon list is built again here,
    // and an index outside 0–5 makes value() return an empty icon, leaving the button without an
    // image.
    recvHisImage = image;
    tbtnRecvHis->setIcon(imglstMain().value(image));
    tbtnRecvHis->setText(caption);
}

void TMainUi::setupUi(QWidget *form)
{
    actCsmMeibo =
        MakeAction(form, "actCsmMeibo", QStringLiteral("お客様名簿(&M)"), QKeySequence(QStringLiteral("Ctrl+M")),
                   QStringLiteral("お客様名簿の編集・管理を行います"));
    actRecvHis = MakeAction(form, "actRecvHis", QStringLiteral("着信履歴(&R)"), QKeySequence(QStringLiteral("Ctrl+R")),
                            QStringLiteral("着信履歴の編集・管理を行います"));
    actDishMenu = MakeAction(form, "actDishMenu", QStringLiteral("料理メニュー(&D)"),
                             QKeySequence(QStringLiteral("Ctrl+D")), QStringLiteral("料理メニューを設定します"));
    actExit = MakeAction(form, "actExit", QStringLiteral("終了(&X)"));
    actFileImport = MakeAction(form, "actFileImport", QStringLiteral("テキストファイル取り込み(&I)"));
    actFileExport = MakeAction(form, "actFileExport", QStringLiteral("テキストファイル出力(&O)"));
    actGetHistory = MakeAction(form, "actGetHistory", QStringLiteral("着信履歴取り込み(&G)"));
    actLayoutPrint = MakeAction(form, "actLayoutPrint", QStringLiteral("宛名印刷(&A)"));
    actLabelPrint = MakeAction(form, "actLabelPrint", QStringLiteral("ラベル印刷(&B)"));
    actListPrint = MakeAction(form, "actListPrint", QStringLiteral("一覧表印刷(&L)"));
    actEnvironment = MakeAction(form, "actEnvironment", QStringLiteral("環境設定(&E)"),
                                QKeySequence(QStringLiteral("Ctrl+E")), QStringLiteral("実行環境を設定します"));
    actVisibleMenu = MakeAction(form, "actVisibleMenu", QStringLiteral("メニューを表示する(&V)"));
    // Checkable, so its tick shows both in the Option menu and in the tray's Option submenu, which
    // hold this one action.
    actVisibleMenu->setCheckable(true);
    actUtility =
        MakeAction(form, "actUtility", QStringLiteral("ユーティリティ(&U)"), QKeySequence(QStringLiteral("Ctrl+U")));
    actTopic = MakeAction(form, "actTopic", QStringLiteral("ヘルプ(&H)"));
    actVersion = MakeAction(form, "actVersion", QStringLiteral("バージョン情報(&A)"));

    mmMain = new QMenuBar(form);
    mmMain->setObjectName(QStringLiteral("mmMain"));
    mmiEdit = MakeMenu(mmMain, "mmiEdit", QStringLiteral("編集(&E)"));
    mmiEdit->addActions({actCsmMeibo, actRecvHis, actDishMenu});
    mmiEdit->addSeparator();
    mmiEdit->addAction(actExit);
    mmiFunction = MakeMenu(mmMain, "mmiFunction", QStringLiteral("機能(&F)"));
    mmiFunction->addActions({actFileImport, actFileExport, actGetHistory});
    mmiFunction->addSeparator();
    mmiFunction->addActions({actLayoutPrint, actLabelPrint, actListPrint});
    mmiOption = MakeMenu(mmMain, "mmiOption", QStringLiteral("オプション(&O)"));
    mmiOption->addAction(actEnvironment);
    mmiOption->addSeparator();
    mmiOption->addAction(actVisibleMenu);
    mmiOption->addSeparator();
    mmiOption->addAction(actUtility);
    mmiHelp = MakeMenu(mmMain, "mmiHelp", QStringLiteral("ヘルプ(&H)"));
    mmiHelp->addActions({actTopic, actVersion});
    for (QMenu *menu : {mmiEdit, mmiFunction, mmiOption, mmiHelp})
        mmMain->addMenu(menu);

    tbarMenu = new QToolBar(form);
    tbarMenu->setObjectName(QStringLiteral("tbarMenu"));
    tbarMenu->setIconSize(QSize(ImageSize, ImageSize));
    tbarMenu->setMovable(false);
    tbarMenu->setFloatable(false);
    const QList<QIcon> images = imglstMain();
    // Each button forwards its click to the action rather than being bound to it. It copies the
    // action's tool tip once, at creation, and does not follow later changes to the action's hint
    // or enabled state.
    const auto addButton = [&](const char *name, QAction *action, const QString &caption, int image) {
        auto *button = new QToolButton(tbarMenu);
        button->setObjectName(QString::fromLatin1(name));
        button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        button->setFixedSize(ScaleDpi(ButtonWidth), ScaleDpi(ButtonHeight));
        button->setText(caption);
        button->setIcon(images.value(image));
        button->setToolTip(action->toolTip());
        button->setAutoRaise(true);
        QObject::connect(button, &QToolButton::clicked, action, &QAction::trigger);
        // addWidget adds an action to the tool bar, so this list is empty only before the first
        // button: five buttons get four separators between them.
        if (!tbarMenu->actions().isEmpty())
            tbarMenu->addSeparator();
        tbarMenu->addWidget(button);
        return button;
    };
    tbtnCsmMeibo = addButton("tbtnCsmMeibo", actCsmMeibo, QStringLiteral("お客様名簿"), ImgCsmMeibo);
    tbtnRecvHis = addButton("tbtnRecvHis", actRecvHis, QStringLiteral("着信履歴"), ImgRecvHis);
    tbtnDishMenu = addButton("tbtnDishMenu", actDishMenu, QStringLiteral("料理メニュー"), ImgDishMenu);
    tbtnEnvironment = addButton("tbtnEnvironment", actEnvironment, QStringLiteral("環境設定"), ImgEnvironment);
    tbtnExit = addButton("tbtnExit", actExit, QStringLiteral("終了"), ImgExit);

    // The layout puts the menu bar above the tool bar with no margin or gap, so the window holds
    // just these two.
    auto *layout = new QVBoxLayout(form);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setMenuBar(mmMain);
    layout->addWidget(tbarMenu);

    // The tray menu has no caption and reuses the menu-bar actions, grouping printing, options and
    // help as submenus.
    pmTray = MakeMenu(form, "pmTray", QString());
    pmTray->addActions({actCsmMeibo, actRecvHis, actDishMenu});
    pmTray->addSeparator();
    pmTray->addActions({actFileImport, actFileExport, actGetHistory});
    pmTray->addSeparator();
    pmiPrint = MakeMenu(pmTray, "pmiPrint", QStringLiteral("印刷(&P)"));
    pmiPrint->addActions({actLayoutPrint, actLabelPrint, actListPrint});
    pmTray->addMenu(pmiPrint);
    pmTray->addSeparator();
    pmTray->addAction(actEnvironment);
    pmiOption = MakeMenu(pmTray, "pmiOption", QStringLiteral("オプション(&O)"));
    pmiOption->addAction(actVisibleMenu);
    pmTray->addMenu(pmiOption);
    pmiHelp = MakeMenu(pmTray, "pmiHelp", QStringLiteral("ヘルプ(&H)"));
    pmiHelp->addActions({actTopic, actVersion});
    pmTray->addMenu(pmiHelp);
    pmTray->addSeparator();
    pmTray->addAction(actUtility);
    pmTray->addSeparator();
    pmTray->addAction(actExit);

    // Made here with no icon, no menu and no visibility of its own.
    tiMain = new QSystemTrayIcon(form);
    tiMain->setObjectName(QStringLiteral("tiMain"));
}
