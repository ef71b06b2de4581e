/*
 * Loads the main program's data folder from its settings file and decides whether work may go on.
 * CheckInstalled and ReadSettingsForWork both call ReadSettings and then DataFolderUsable.
 * DataFolderUsable refuses an empty folder or a restore it could not repair, each time after a
 * message box.
 */
#include "utility/model/UtilSettings.h"

#include "common/app/Folders.h"
#include "common/app/PlainMessage.h"
#include "common/app/RestoreJournal.h"
#include "common/app/Settings.h"
#include "platform/IniFile.h"

#include <QFileInfo>

void ReadSettings()
{
    const IniFile ini(SettingsFileName());
    const QString folder = ini.ReadString(QStringLiteral("COMMON"), QStringLiteral("DataPath"), QString()).trimmed();
    // A missing, blank or non-folder entry sets DataPath empty instead of keeping an earlier
    // value, so DataFolderUsable then refuses it.
    SetDataPath(!folder.isEmpty() && QFileInfo(folder).isDir() ? folder : QString());
    ReadMemoNameSettings(ini);
}

namespace {

void ShowNoDataFolder()
{
    ShowPlainInformation(QStringLiteral("「飲食店向けテブロ」のデータ保存フォルダーが見つかりません  \r\n"
                                        "先に「飲食店向けテブロ」を起動して環境設定を行ってください  "));
}

bool DataFolderUsable()
{
    if (DataPath.isEmpty()) {
        ShowNoDataFolder();
        return false;
    }
    // A restore that ended half-way is repaired before anything opens the database.
    if (RecoverUnfinishedRestore(DataPath) == RestoreRecovery::Unrepaired) {
        ShowPlainError(UnrepairedRestoreText(DataPath));
        return false;
    }
    return true;
}

} // namespace

bool CheckInstalled()
{
    // The two programs ship together: the main program's executable lies beside the utility.
    if (!QFileInfo(ProgramFolder + QStringLiteral("QVDiner")).isFile()) {
        ShowPlainInformation(QStringLiteral("「飲食店向けテブロ」がインストールされていません  \r\n"
                                            "「飲食店向けテブロ」をインストール後、実行してください  "));
        return false;
    }
    // Runs only after the executable check, so a missing installation shows its own box and reads
    // no settings.
    ReadSettings();
    return DataFolderUsable();
}

bool ReadSettingsForWork()
{
    ReadSettings();
    return DataFolderUsable();
}

QString RunningAppText(const QString &name)
{
    // The name appears in both lines of the two-line message.
    return QStringLiteral("「") + name + QStringLiteral("」が動作中です  \r\n「") + name +
           QStringLiteral("」を終了してから実行してください  ");
}

QString MainAppRunningText()
{
    return RunningAppText(QStringLiteral("飲食店向けテブロ"));
}
