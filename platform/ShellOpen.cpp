#include "platform/ShellOpen.h"

#include <QDesktopServices>
#include <QUrl>

namespace {

ShellOpenHandler &handler()
{
    static ShellOpenHandler installed;
    return installed;
}

} // namespace

int ShellOpen(const QString &target)
{
    if (handler())
        return handler()(target);
    const QUrl url(target, QUrl::StrictMode);
    if (!url.isValid() || url.scheme().isEmpty())
        return ShellOpenNoAssociation;
    return QDesktopServices::openUrl(url) ? ShellOpenSucceeded : ShellOpenNoAssociation;
}

void SetShellOpenHandler(ShellOpenHandler newHandler)
{
    handler() = std::move(newHandler);
}
