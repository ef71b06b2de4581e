/*
 * Backup wizard on TCopyWizard. The first page takes a destination folder, and Next validates it
 * and opens the confirm page. The action button then copies the database, the layouts and the
 * other files from DataPath and shows the results. The four texts give the base's messages for an
 * empty source, too little space, the question and a folder that cannot be created.
 */
#include "utility/BackupData.h"

#include "common/app/Folders.h"
#include "common/app/HandlerGuard.h"
#include "common/controls/DialogConventions.h"
#include "common/ui/AppSub.h"
#include "common/ui/ControlHandlers.h"
#include "common/ui/MsgBoxPos.h"
#include "utility/model/WizardFolders.h"

#include <QLineEdit>
#include <QPushButton>

namespace {

constexpr int BackupHelpContext = 601;

} // namespace

TBackupData::TBackupData(QWidget *owner)
    : TCopyWizard(owner, TBackupSetCopier::Direction::Backup, BackupHelpContext,
                  {QStringLiteral("バックアップするファイルがありません  "),
                   QStringLiteral("バックアップを取るための空き容量が足りません  "),
                   QStringLiteral("データのバックアップを行います  \r\nよろしいですか？  "),
                   QStringLiteral("保存先フォルダーが作成できませんでした  ")})
{
    // setupUi must come before wireFrame, and both before FormCreate, whose showFirstPage reads
    // the frame that wireFrame stores.
    ui.setupUi(this);
    wireFrame(ui, ui.edtDest);
    connect(ui.bbtnBrowseDest, &QPushButton::clicked, this, Guarded(this, &TBackupData::bbtnBrowseDestClick));
    connect(ui.btnNext, &QPushButton::clicked, this, Guarded(this, &TBackupData::btnNextClick));
    connect(ui.btnBackup, &QPushButton::clicked, this, Guarded(this, &TBackupData::btnBackupClick));
    connect(ui.btnClose, &QPushButton::clicked, this, Guarded(this, &TBackupData::btnCloseClick));
    // Enter in the edit only moves focus: to Browse while the edit is blank, else to Next.
    DialogConventions::setEnterRoute(ui.edtDest, [this] { return edtDestKeyPress(); });
    FormCreate();
}

TBackupData::~TBackupData()
{
    ClearControlHandlers(this);
}

void TBackupData::FormCreate()
{
    copier.SourceFolder = DataPath;
    ui.edtDest->setText(DefaultBackupFolder(DataPath));
    showFirstPage();
    CenterForm(this, parentWidget());
}

void TBackupData::bbtnBrowseDestClick()
{
    BrowseInto(ui.edtDest, QStringLiteral("保存先のフォルダーを指定してください"));
}

// On failure the caret goes to the end of the edit for correction. On success DestFolder holds the
// checked path, which toConfirmPage shows and measures.
int TBackupData::ValidateDest()
{
    const TFolderCheck check = CheckBackupDest(ui.edtDest->text(), DataPath);
    if (check.Result != 0) {
        showBox(check.Message, MB_OK | MB_ICONINFORMATION);
        FocusAtEnd(ui.edtDest);
        return 1;
    }
    copier.DestFolder = check.Dest;
    return 0;
}

void TBackupData::btnNextClick()
{
    if (ValidateDest() == 0)
        toConfirmPage();
}

void TBackupData::btnBackupClick()
{
    // The steps run in the order ShowResults lists their results. A false result means runCopy
    // stopped before copying, and the confirm page stays.
    const bool copied = runCopy([this] {
        copier.CopyDatabase();
        copier.CopyLayouts();
        copier.CopyOthers();
    });
    if (copied)
        showResultPage(QStringLiteral("バックアップが完了しました"));
}

void TBackupData::btnCloseClick()
{
    accept();
}

bool TBackupData::edtDestKeyPress()
{
    // Returns true after moving focus itself, unlike NextFocusKeyPress, which returns false to let
    // Enter act as Tab.
    if (ui.edtDest->text().trimmed().isEmpty())
        ui.bbtnBrowseDest->setFocus();
    else
        ui.btnNext->setFocus();
    return true;
}
