// The hidden launchers of the map programs that run in windows of their own: a form that is never
// seen, shown modally so the card waits, which posts itself WM_MAPSTART when shown; the handler
// shows the map and closes the form with OK.
#pragma once

#include "maps/MapTypes.h"
#include "platform/MsgTarget.h"

#include <QDialog>

constexpr unsigned WM_MAPSTART = WM_APP + 0x101;

class TMapLauncher : public QDialog
{
public:
    explicit TMapLauncher(QWidget *owner);
    ~TMapLauncher() override;

    // The window over which message boxes are shown (none: the application's).
    void SetOwnerWindow(QWidget *window) { ownerWindow = window; }

protected:
    // Shows the map; run from WM_MAPSTART.
    virtual void ShowMap() = 0;
    // An information box with the product title over the owner window.
    void Inform(const QString &text);

    void showEvent(QShowEvent *event) override;

private:
    void WMMapStart(WindowMessage &message);

    QWidget *ownerWindow = nullptr;
    MsgTarget target{this};
};
