/*
 * Shows a fixed 320×230 splash picture, centred on the primary screen, which closes itself a set
 * time after it is shown. The window frees itself when it closes. Both closing and destruction
 * clear SplashForm, so the global is nullptr once the picture is gone.
 */
#include "shell/Splash.h"

#include "common/app/Waits.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPixmap>
#include <QScreen>
#include <QTimer>

TSplashForm *SplashForm = nullptr;

namespace {

constexpr int SplashWidth = 320;
constexpr int SplashHeight = 230;

} // namespace

TSplashForm::TSplashForm(QWidget *owner) : QWidget(owner, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("SplashForm"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(SplashWidth, SplashHeight);
    imgSplash = new QLabel(this);
    imgSplash->setObjectName(QStringLiteral("imgSplash"));
    imgSplash->setGeometry(0, 0, SplashWidth, SplashHeight);
    imgSplash->setPixmap(QPixmap(QStringLiteral(":/shell/icons/splash.svg")).scaled(SplashWidth, SplashHeight));
    tmrView = new QTimer(this);
    tmrView->setObjectName(QStringLiteral("tmrView"));
    tmrView->setSingleShot(true);
    connect(tmrView, &QTimer::timeout, this, &TSplashForm::tmrViewTimer);
    // With no primary screen, the window keeps the position Qt gives it.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - QPoint(SplashWidth / 2, SplashHeight / 2));
    SplashForm = this;
}

TSplashForm::~TSplashForm()
{
    // Keeps a pending timeout from calling into a window that is being destroyed.
    disconnect(tmrView, nullptr, this, nullptr);
    if (SplashForm == this)
        SplashForm = nullptr;
}

void TSplashForm::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The wait counts from when the picture appears, not from construction, and each new show
    // restarts it.
    tmrView->start(WaitTimes().splashMs);
}

void TSplashForm::closeEvent(QCloseEvent *event)
{
    QWidget::closeEvent(event);
    if (SplashForm == this)
        SplashForm = nullptr;
}

void TSplashForm::tmrViewTimer()
{
    close();
}
