// The main window's third tab: the import of the older product line's data.
#include "utility/Main.h"

#include "common/app/Folders.h"
#include "common/database/DBInfo.h"
#include "common/ui/Hourglass.h"
#include "common/ui/MsgBoxPos.h"
#include "platform/GroupFolder.h"
#include "utility/BarProgress.h"
#include "utility/model/ImportOlder.h"
#include "utility/model/LongWork.h"
#include "utility/model/SourceDataPaths.h"
#include "utility/model/WizardFolders.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

#include <algorithm>

namespace {

// For the import's time DataPath (with its folders) is the destination and the data module is
// open there; both return whatever happens.
class DestinationSession
{
public:
    // Saves the current DataPath before pointing it at the import's destination.
    DestinationSession(TDMQVDiner &dm, const QString &folder) : dm(dm), saved(DataPath) { SetDataPath(folder); }
    ~DestinationSession()
    {
        // The destructor undoes open in reverse order, then restores the saved DataPath.
        dm.CloseDatabase();
        dm.FreeComponents();
        SetDataPath(saved);
    }
    DestinationSession(const DestinationSession &) = delete;
    DestinationSession &operator=(const DestinationSession &) = delete;

    // Creates the components, then opens the database; false if either step fails. The destructor
    // cleans up in both cases.
    bool open() { return dm.CreateComponents() && dm.OpenDatabase(); }

private:
    TDMQVDiner &dm;
    QString saved;
};

QString CountsText(int customers, int calls)
{
    // Builds two lines of counts; the tab aligns the customer count and the call count.
    return QStringLiteral("コンバート件数  \r\nお客様名簿\t") + QString::number(customers) +
           QStringLiteral(" 件  \r\n着信履歴　\t") + QString::number(calls) + QStringLiteral(" 件  ");
}

} // namespace

void TMainForm::FindSourceDataPaths()
{
    // Calls the global function of the same name, not this member.
    const QStringList found = ::FindSourceDataPaths();
    // Versions beyond the found list get the not-found text through value's default.
    for (int index = 0; index < OlderVersionCount; ++index)
        FoundPaths[static_cast<std::size_t>(index)] = found.value(index, NotFoundText());
}

bool TMainForm::IsSourceAppRunning(int index)
{
    if (!IsSourceVersionRunning(index))
        return false;
    showBox(SourceAppRunningText(index), MB_OK | MB_ICONINFORMATION);
    return true;
}

void TMainForm::bbtnConvertClick()
{
    const QString sourceText = ui.edtSrcPath->text().trimmed();
    const QString destText = ui.edtDestPath->text().trimmed();
    if (sourceText.isEmpty()) {
        showBox(QStringLiteral("コンバート元のデータ保存フォルダーを指定してください  "), MB_OK | MB_ICONINFORMATION);
        ui.edtSrcPath->setFocus();
        return;
    }
    // A relative path would name a folder below the working folder, which the user never sees.
    if (!QDir::isAbsolutePath(sourceText) || !QFileInfo(sourceText).isDir()) {
        showBox(QStringLiteral("コンバート元のデータ保存フォルダーが見つかりません  "), MB_OK | MB_ICONINFORMATION);
        FocusAtEnd(ui.edtSrcPath);
        return;
    }
    if (!QDir::isAbsolutePath(destText)) {
        showBox(QStringLiteral("コンバート先のデータ保存フォルダーを指定してください  "), MB_OK | MB_ICONINFORMATION);
        ui.edtDestPath->setFocus();
        return;
    }
    // Both paths are cleaned and end in a separator before comparing. For example, C:/a/../b
    // becomes C:/b/, which matches C:/b.
    const QString source = WithTrailingSeparator(QDir::cleanPath(sourceText));
    const QString dest = WithTrailingSeparator(QDir::cleanPath(destText));
    if (SameFolder(source, dest)) {
        showBox(
            QStringLiteral("コンバート元とコンバート先が同じフォルダーです  \r\n違うフォルダーを指定してください  "),
            MB_OK | MB_ICONINFORMATION);
        FocusAtEnd(ui.edtSrcPath);
        return;
    }
    const int index = SourceIndex;
    // The older version is checked only when the source is the folder found for it; a copy
    // elsewhere is read without that check.
    if (SameFolder(source, FoundPaths[static_cast<std::size_t>(index)]) && IsSourceAppRunning(index))
        return;
    // The main program matters only when the import writes into its own data folder.
    if (SameFolder(dest, DataPath) && IsMainAppRunning())
        return;
    if (showBox(QStringLiteral("データのコンバートを開始します  \r\nよろしいですか？  "),
                MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
        return;
    // Creates the destination folder before the session opens a database in it.
    if (!CreateFolderPath(dest)) {
        showBox(QStringLiteral("コンバート先のフォルダーが作成できませんでした  "), MB_OK | MB_ICONERROR);
        return;
    }

    // Cleared first, so a failure to open the database leaves both counts at zero.
    CsmImportCount = 0;
    RecvImportCount = 0;
    QString failure;
    {
        // The session's scope ends before any message is shown, so the database is closed and
        // DataPath restored first.
        DestinationSession session(*::DMQVDiner, dest);
        if (!session.open()) {
            failure = QStringLiteral("データベースが開けませんでした  ");
        } else {
            const HourglassCursor hourglass;
            const LongWork work;
            TBarProgress progress(ui.pgbarConvert);
            TImportOlder import(*::DMQVDiner, &progress);
            try {
                import.Run(index, source, static_cast<LongNameRule>(std::max(NameOption, 0)));
            } catch (const std::exception &e) {
                // Each table is a transaction of its own: the customers committed before stay.
                failure = QStringLiteral("データのコンバート中にエラーが発生しました  \r\n") +
                          QString::fromUtf8(e.what()) + QStringLiteral("\r\n\r\n") +
                          CountsText(import.CsmImportCount, 0);
            }
            // Counts are copied even after an exception, so they hold what was committed before
            // the failure.
            CsmImportCount = import.CsmImportCount;
            RecvImportCount = import.RecvImportCount;
        }
    }
    if (!failure.isEmpty()) {
        showBox(failure, MB_OK | MB_ICONERROR);
    } else {
        showBox(QStringLiteral("コンバートが完了しました  \r\n\r\n") + CountsText(CsmImportCount, RecvImportCount),
                MB_OK | MB_ICONINFORMATION);
    }
    // The bar is emptied only after the message has been closed.
    ui.pgbarConvert->setValue(0);
    ui.btnExit->setFocus();
}
