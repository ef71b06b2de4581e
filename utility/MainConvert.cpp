// The main window's second tab: the bulk conversions of area codes and of addresses.
#include "utility/Main.h"

#include "common/app/Folders.h"
#include "common/ui/Hourglass.h"
#include "common/ui/MsgBoxPos.h"
#include "utility/BarProgress.h"
#include "utility/model/ConvertAdrsPos.h"
#include "utility/model/ConvertKykbn.h"
#include "utility/model/LongWork.h"
#include "utility/model/UtilSettings.h"

#include <QProgressBar>
#include <QPushButton>

#include <optional>

void TMainForm::bbtnConvertKykbnClick()
{
    TConvertKykbn job;
    runConversion(
        job, ui.pgbarConvertKykbn,
        QStringLiteral("登録したデータの局番変換をおこないます  \r\n処理前のファイルは「backup.kyk/」という  \r\n"
                       "フォルダーの下にバックアップされます  \r\nよろしいですか？  "),
        QStringLiteral("backup.kyk/"), QStringLiteral("局番変換が終わりました  "));
}

void TMainForm::bbtnConvertAdrsPosClick()
{
    TConvertAdrsPos job;
    runConversion(
        job, ui.pgbarConvertAdrsPos,
        QStringLiteral("お客様名簿に登録したデータの住所・郵便番号変換をおこないます  \r\n"
                       "処理前のファイルは「backup.cap/」という  \r\nフォルダーの下にバックアップされます  \r\n"
                       "よろしいですか？  "),
        QStringLiteral("backup.cap/"), QStringLiteral("住所・郵便番号変換が終わりました  "));
}

void TMainForm::runConversion(TConvertJob &job, QProgressBar *bar, const QString &question, const QString &subfolder,
                              const QString &doneText)
{
    if (IsMainAppRunning())
        return;
    // MB_DEFBUTTON2 makes No the default button, so a hasty Enter does not start the conversion.
    if (showBox(question, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
        return;
    // Settings must be read before the database copy and the job run.
    if (!ReadSettingsForWork())
        return;
    // Held as an optional so the hourglass can be dropped before each message box while staying up
    // through the copy and the job.
    std::optional<HourglassCursor> hourglass(std::in_place);
    switch (BackupDatabase(subfolder)) {
    // The copy found the database in use, which is treated as the main program running.
    case SilentCopyResult::InUse:
        hourglass.reset();
        showBox(MainAppRunningText(), MB_OK | MB_ICONINFORMATION);
        return;
    case SilentCopyResult::Failed:
        // Without the copy the conversion could not be undone.
        hourglass.reset();
        showBox(QStringLiteral("処理前のファイルをバックアップできませんでした  \r\n変換を中止しました  "),
                MB_OK | MB_ICONERROR);
        return;
    case SilentCopyResult::Copied:
    // A missing database needs no copy; the job still runs and reports its own result.
    case SilentCopyResult::NoDatabase:
        break;
    }
    TBarProgress progress(bar);
    // progress lives until the function returns, so the job's pointer to it stays valid through
    // Execute.
    job.SetProgressBar(&progress);
    int result;
    {
        // closeEvent refuses to close the window while this LongWork exists, and it ends before
        // any message is shown.
        const LongWork work;
        result = job.Execute();
    }
    hourglass.reset();
    switch (result) {
    // This case returns before the bar reset and focus move at the end.
    case TConvertJob::NoDatabase:
        showBox(QStringLiteral("データベースが開けませんでした  "), MB_OK | MB_ICONERROR);
        return;
    case TConvertJob::RolledBack:
        showBox(ConvertRolledBackText(job), MB_OK | MB_ICONERROR);
        break;
    default:
        showBox(ConvertDoneText(doneText, job), MB_OK | MB_ICONINFORMATION);
        break;
    }
    // The bar goes back to empty only after the user has closed the message.
    bar->setValue(0);
    ui.btnExit->setFocus();
}
