// The hidden launchers of the map programs that run in windows of their own: a form that is never
// seen, shown modally so the card waits, which posts itself WM_MAPSTART when shown; the handler
// shows the map and closes the form with OK.
#pragma once

#include "maps/MapTypes.h"
#include "platform/DynLib.h"
#include "platform/MsgTarget.h"

#include <QDialog>

#include <functional>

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
    // The same with another icon (MB_ICONERROR, MB_ICONWARNING).
    void Report(const QString &text, unsigned icon);
    QWidget *OwnerWindow() const { return ownerWindow; }
    // The form's window handle, for the map programs that send it messages.
    WindowHandle Handle() const { return target.handle(); }
    MsgTarget &Target() { return target; }
    // Loads <folder>/<baseName> with its entries. A library file that is not there gives false
    // without a word; one that does not load or lacks an entry is reported as "<baseName>.dll".
    bool LoadMapLibrary(DynLib &library, const QString &folder, const QString &baseName,
                        std::initializer_list<const char *> entries);
    // Calls tick every poll interval (WaitTimes().mapPollMs) while it gives true; the program
    // keeps handling its messages meanwhile.
    void PollWhile(const std::function<bool()> &tick);

    void showEvent(QShowEvent *event) override;

private:
    void WMMapStart(WindowMessage &message);

    QWidget *ownerWindow = nullptr;
    MsgTarget target{this};
};
