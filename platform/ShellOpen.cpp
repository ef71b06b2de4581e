/*
 * Sends each target to the installed test handler if one is set, otherwise to the desktop, and
 * returns the shell's success or no-association code.
 */
#include "platform/ShellOpen.h"

#include <QDesktopServices>
#include <QUrl>

namespace {

ShellOpenHandler &InstalledHandler()
{
    static ShellOpenHandler installed;
    return installed;
}

} // namespace

int ShellOpen(const QString &target)
{
    if (InstalledHandler())
        return InstalledHandler()(target);
    const QUrl url(target, QUrl::StrictMode);
    // Text without a scheme is refused here.
    if (!url.isValid() || url.scheme().isEmpty())
        return ShellOpenNoAssociation;
    return QDesktopServices::openUrl(url) ? ShellOpenSucceeded : ShellOpenNoAssociation;
}

void SetShellOpenHandler(ShellOpenHandler newHandler)
{
    InstalledHandler() = std::move(newHandler);
}
