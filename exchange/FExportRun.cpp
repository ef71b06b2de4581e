// The export run behind 出力: the question, the destination, the writing and the completion.
#include "exchange/FExport.h"

#include "common/app/AppError.h"
#include "common/app/Folders.h"
#include "common/app/ProductInfo.h"
#include "common/database/DBInfo.h"
#include "common/ui/AppSub.h"
#include "common/ui/Hourglass.h"
#include "common/ui/MsgBoxPos.h"
#include "exchange/model/ExportWriter.h"
#include "listprint/model/ListSource.h"
#include "platform/Cp932.h"
#include "platform/FileDialog.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProgressBar>
#include <QScopeGuard>
#include <QTableWidget>

#include <optional>

namespace {

int Ask(QWidget *owner, const QString &text, unsigned flags)
{
    return MessageBoxPos(owner, text, ProductTitle(), flags | MB_ICONQUESTION, MBP_CENTER_OWNER);
}

} // namespace

void TFileExport::btnExportClick()
{
    if (Items().isEmpty()) {
        MessageBoxPos(this, QStringLiteral("出力する項目をセットしてください  "), ProductTitle(),
                      MB_OK | MB_ICONINFORMATION, MBP_CENTER_OWNER);
        ui.sgSrc->setFocus();
        return;
    }
    if (Ask(this, ListSourceAt(Source).Text + QStringLiteral("のデータをファイルに出力します  \r\nよろしいですか？  "),
            MB_YESNO) != IDYES)
        return;
    // The archive output (暗号化出力) with its password dialog is not built yet: nothing is written.
    if (Settings.Type != etNormal)
        return;
    QString fileName;
    const int choice = ChooseTextFile(fileName);
    if (choice == 9)
        return;

    std::optional<HourglassCursor> hourglass(std::in_place);
    ui.pgbarExport->setRange(0, DataCount);
    ui.pgbarExport->setValue(0);
    repaint();
    const auto resetProgress = qScopeGuard([this] { ui.pgbarExport->setValue(0); });

    TExportRequest request;
    request.Source = Source;
    request.Columns = ExportColumns(Items().items());
    request.ItemNames = ItemNames;
    request.Options = {Settings.OutHeader, Settings.BindDblQuote, Settings.EditHyphen, Settings.EditTel,
                       Settings.EditPos,   Settings.EditDate,     Settings.EditTime,   Settings.EditMoney};
    request.DataSelect = Settings.DataSelect;
    request.RangeBegin = RangeBegin();
    request.RangeEnd = RangeEnd();
    IRecordList *list = picker();
    if (!list)
        return;
    QByteArray bytes = ExportStartBytes(fileName, choice == 1);
    TExportWriter writer(*DMQVDiner, request);
    writer.OnProgress = [this] {
        ui.pgbarExport->setValue(ui.pgbarExport->value() + 1);
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
    const TExportResult result = writer.WriteRecords(*list, bytes);
    WriteExportFile(fileName, bytes);

    SaveSettings();
    hourglass.reset();
    MessageBoxPos(this, ExportCompletionText(DataCount, result), ProductTitle(), MB_OK | MB_ICONINFORMATION,
                  MBP_CENTER_OWNER);
}

int TFileExport::ChooseTextFile(QString &fileName)
{
    QString path = Settings.Sources[Source].FileNormal;
    bool choose = true;
    if (!path.isEmpty()) {
        const QFileInfo stored(path);
        if (stored.absoluteDir().exists()) {
            switch (Ask(this, path + QStringLiteral("  \r\nへ出力します  \r\n\r\n出力先を変更しますか？  "),
                        MB_YESNOCANCEL | MB_DEFBUTTON2)) {
            case IDCANCEL:
                return 9;
            case IDNO:
                choose = false;
                break;
            default:
                break;
            }
        } else {
            path = DataPath + stored.fileName();
        }
    }
    if (choose) {
        FileDialogRequest request;
        request.kind = FileDialogKind::Save;
        request.filter =
            QStringLiteral("テキストファイル (*.txt)|*.txt|ＣＳＶファイル (*.csv)|*.csv|すべてのファイル (*.*)|*.*");
        request.options = OFN_NOREADONLYRETURN;
        request.owner = this;
        const QFileInfo current(path);
        if (!path.isEmpty() && current.isFile()) {
            request.initialFolder = current.absolutePath();
            request.fileName = current.absoluteFilePath();
        } else {
            request.initialFolder = DataPath;
            request.fileName = ListSourceAt(Source).Text;
        }
        request.place = OffsetPlacement(this, QPoint(15, 15));
        const FileDialogAnswer answer = ShowFileDialog(request);
        if (!answer.accepted)
            return 9;
        path = answer.fileName.trimmed();
        if (QFileInfo(path).suffix().isEmpty())
            path += answer.filterIndex == 2 ? QStringLiteral(".csv") : QStringLiteral(".txt");
    }
    const QFileInfo target(path);
    if (!QDir().mkpath(target.absolutePath())) {
        MessageBoxPos(this, QStringLiteral("フォルダーが作成できませんでした  "), ProductTitle(), MB_OK | MB_ICONERROR,
                      MBP_CENTER_OWNER);
        return 9;
    }
    int result = 0;
    if (target.exists()) {
        switch (Ask(
            this,
            QStringLiteral("既にあるファイルを指定しました  \r\n上書きするなら「はい」  \r\n追加するなら「いいえ」  "
                           "\r\n中止するなら「キャンセル」  \r\nを選択してください  "),
            MB_YESNOCANCEL | MB_DEFBUTTON2)) {
        case IDCANCEL:
            return 9;
        case IDNO:
            result = 1;
            break;
        default:
            break;
        }
    }
    fileName = path;
    // A path without a code-page-932 form would come back from the settings as another path.
    bool encodable = false;
    Cp932::FromUnicode(path, &encodable);
    if (encodable)
        Settings.Sources[Source].FileNormal = path;
    return result;
}
