/*
 * Finds the help file in the program folder and opens it at a numbered anchor, telling the user
 * when the file is missing or cannot be opened.
 */
#include "common/ui/HelpTopic.h"

#include "common/app/Folders.h"
#include "common/app/PlainMessage.h"
#include "platform/ShellOpen.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

QString HelpFilePath()
{
    return ProgramFolder + QStringLiteral("QVDiner.html");
}

void ShowHelpTopic(int context)
{
    const QString path = HelpFilePath();
    if (!QFileInfo(path).isFile()) {
        ShowPlainError(QStringLiteral("ヘルプファイルが見つかりません  \r\n") + QDir::toNativeSeparators(path) +
                       QStringLiteral("  "));
        return;
    }
    QUrl url = QUrl::fromLocalFile(path);
    // Context 13 gives a URL ending in "#13".
    url.setFragment(QString::number(context));
    // A result of 32 or less counts as a failed open.
    if (ShellOpen(url.toString(QUrl::FullyEncoded)) <= 32)
        ShowPlainError(QStringLiteral("ヘルプファイルを開けませんでした  \r\n") + QDir::toNativeSeparators(path) +
                       QStringLiteral("  "));
}
