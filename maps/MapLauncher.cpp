/*
 * Runs a map program from a hidden modal dialog. Showing the dialog posts WM_MAPSTART to its own
 * message target, whose handler calls the launcher's ShowMap and then accepts, which ends the
 * modal wait. Launchers report through message boxes over the owner window, and can poll or load a
 * library before driving the program.
 */
#include "maps/MapLauncher.h"

#include "common/app/ProductInfo.h"
#include "common/app/Waits.h"
#include "common/ui/MsgBoxPos.h"

#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QTimer>

TMapLauncher::TMapLauncher(QWidget *owner) : QDialog(owner, Qt::FramelessWindowHint | Qt::Tool)
{
    // Nothing of the form is ever seen; it only makes the card wait.
    setAttribute(Qt::WA_DontShowOnScreen);
    resize(0, 0);
    // Registered here, before any show, so the message posted from showEvent always finds its
    // handler.
    target.setHandler(WM_MAPSTART, [this](WindowMessage &message) { WMMapStart(message); });
}

TMapLauncher::~TMapLauncher() = default;

void TMapLauncher::Inform(const QString &text)
{
    Report(text, MB_ICONINFORMATION);
}

void TMapLauncher::Report(const QString &text, unsigned icon)
{
    MessageBoxPos(ownerWindow, text, ProductTitle(), MB_OK | icon, MBP_CENTER_OWNER);
}

void TMapLauncher::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Posted rather than called, so ShowMap runs once the modal loop is already handling messages.
    PostMessage(target.handle(), WM_MAPSTART, 0, 0);
}

void TMapLauncher::WMMapStart(WindowMessage &)
{
    ShowMap();
    // Accepting ends the modal wait, so the card's wait lasts exactly as long as ShowMap.
    accept();
}

void TMapLauncher::PollWhile(const std::function<bool()> &tick)
{
    QEventLoop loop;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, &loop, [&] {
        if (!tick()) {
            timer.stop();
            loop.quit();
        }
    });
    // The first tick comes one interval after the start, not at once.
    timer.start(WaitTimes().mapPollMs);
    loop.exec();
}

bool TMapLauncher::LoadMapLibrary(DynLib &library, const QString &folder, const QString &baseName,
                                  std::initializer_list<const char *> entries)
{
    // A missing file returns before any load is tried, so nothing is reported.
    if (!QFileInfo::exists(QDir(folder).filePath(baseName + QStringLiteral(".so"))))
        return false;
    const QString systemName = baseName + QStringLiteral(".dll");
    switch (library.load(folder, baseName, entries)) {
    case DynLib::Status::Loaded:
        return true;
    case DynLib::Status::NotLoaded:
        Report(LoadLibraryErrorText(systemName, QString()), MB_ICONERROR);
        return false;
    case DynLib::Status::EntryMissing:
        Report(GetProcAddressErrorText(library.missingEntry(), systemName, QString()), MB_ICONERROR);
        return false;
    }
    return false;
}
