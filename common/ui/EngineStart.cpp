/*
 * Prepares the embedded database engine for the program folder and, when that fails, shows the
 * reason Prepare gives in a system-positioned error box.
 */
#include "common/ui/EngineStart.h"

#include "common/ui/MsgBoxPos.h"
#include "platform/EmbeddedFirebird.h"

bool PrepareEngineOrSay(const QString &programFolder, const QString &title)
{
    QString why;
    if (EmbeddedFirebird::Prepare(programFolder, &why))
        return true;
    MessageBoxPos(nullptr,
                  QStringLiteral("データベースのロックに使うフォルダが使えません  \r\n") + why +
                      QStringLiteral("  \r\nプログラムを終了します  "),
                  title, MB_OK | MB_ICONERROR, MBP_SYSTEM);
    return false;
}
