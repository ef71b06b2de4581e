#include "maps/MapLauncher.h"

#include "common/app/ProductInfo.h"
#include "common/ui/MsgBoxPos.h"

TMapLauncher::TMapLauncher(QWidget *owner) : QDialog(owner, Qt::FramelessWindowHint | Qt::Tool)
{
    // Nothing of the form is ever seen; it only makes the card wait.
    setAttribute(Qt::WA_DontShowOnScreen);
    resize(0, 0);
    target.setHandler(WM_MAPSTART, [this](WindowMessage &message) { WMMapStart(message); });
}

TMapLauncher::~TMapLauncher() = default;

void TMapLauncher::Inform(const QString &text)
{
    MessageBoxPos(ownerWindow, text, ProductTitle(), MB_OK | MB_ICONINFORMATION, MBP_CENTER_OWNER);
}

void TMapLauncher::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    PostMessage(target.handle(), WM_MAPSTART, 0, 0);
}

void TMapLauncher::WMMapStart(WindowMessage &)
{
    ShowMap();
    accept();
}
