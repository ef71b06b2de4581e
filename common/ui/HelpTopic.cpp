#include "common/ui/HelpTopic.h"

#include "common/app/Folders.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

void ShowHelpTopic(int context)
{
    const QString page = ProgramFolder + QStringLiteral("Help/%1.html").arg(context);
    if (QFileInfo(page).isFile())
        QDesktopServices::openUrl(QUrl::fromLocalFile(page));
}
