/*
 * Runs the restore wizard on top of TCopyWizard. The constructor builds the controls, routes
 * button clicks through Guarded and the Enter key through DialogConventions, and FormCreate fills
 * both folders with DataPath. Next validates the folders with CheckRestorePaths and hands them to
 * the copier before the confirm page. Restore runs the copier's database, layout and other steps
 * inside runCopy, and FinishRestore decides whether anything was replaced. The result page's check
 * box, read by Close, may switch DataPath to the destination and write it to the settings file,
 * putting both back when writing fails.
 */
#include "utility/RestoreData.h"

#include "common/app/Folders.h"
#include "common/app/HandlerGuard.h"
#include "common/app/Settings.h"
#include "common/controls/DialogConventions.h"
#include "common/ui/AppSub.h"
#include "common/ui/ControlHandlers.h"
#include "common/ui/MsgBoxPos.h"
#include "platform/IniFile.h"
#include "utility/model/WizardFolders.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

// Help context number handed to TCopyWizard for this wizard.
constexpr int RestoreHelpContext = 602;

} // namespace

// The four texts go to TCopyWizard in this order: no data in the source, too little free space,
// the confirmation question and a destination folder that could not be made.
TRestoreData::TRestoreData(QWidget *owner)
    : TCopyWizard(owner, TBackupSetCopier::Direction::Restore, RestoreHelpContext,
                  {QStringLiteral("バックアップの保存場所フォルダーには  \r\n復元するデータがありません  "),
                   QStringLiteral("復元するための空き容量が足りません  "),
                   QStringLiteral("バックアップデータの復元を行います  \r\nよろしいですか？  "),
                   QStringLiteral("復元先フォルダーが作成できませんでした  ")})
{
    ui.setupUi(this);
    wireFrame(ui, ui.edtSrc);
    for (QPushButton *button : {ui.bbtnBrowseSrc, ui.bbtnBrowseDest}) {
        // The tag set in setupUi (0 source, 1 destination) is read once here and captured, so the
        // click handler never reads the property again.
        const int tag = button->property("tag").toInt();
        connect(button, &QPushButton::clicked, this, Guarded([this, tag] { bbtnBrowseClick(tag); }));
    }
    connect(ui.btnNext, &QPushButton::clicked, this, Guarded(this, &TRestoreData::btnNextClick));
    connect(ui.btnRestore, &QPushButton::clicked, this, Guarded(this, &TRestoreData::btnRestoreClick));
    connect(ui.btnClose, &QPushButton::clicked, this, Guarded(this, &TRestoreData::btnCloseClick));
    // toggled fires for the button turning off as well; only the one turning on runs
    // rbDataPathClick, so it runs once per change.
    for (QRadioButton *button : {ui.rbNowDataPath, ui.rbSelectDataPath})
        connect(button, &QRadioButton::toggled, this, [this](bool checked) {
            if (checked)
                RunGuarded([this] { rbDataPathClick(); });
        });
    DialogConventions::setEnterRoute(ui.edtSrc, [this] { return edtSrcKeyPress(); });
    DialogConventions::setEnterRoute(ui.edtDest, [this] { return edtDestKeyPress(); });
    DialogConventions::setEnterRoute(ui.rbNowDataPath, [this] { return rbNowDataPathKeyPress(); });
    DialogConventions::setEnterRoute(ui.rbSelectDataPath, [this] { return rbSelectDataPathKeyPress(); });
    DialogConventions::setEnterRoute(ui.chkChangeDataPath, [this] { return NextFocusKeyPress(); });
    // Runs after every connection is made, so its setChecked calls already reach the handlers
    // above.
    FormCreate();
}

TRestoreData::~TRestoreData()
{
    ClearControlHandlers(this);
}

void TRestoreData::FormCreate()
{
    ui.edtSrc->setText(DataPath);
    ui.edtDest->setText(DataPath);
    // Moves the cursor to the end, so a long path shows its last folder.
    ui.edtDest->end(false);
    ui.rbNowDataPath->setChecked(true);
    // Called directly as well, because setChecked emits toggled only when the state changes, as
    // when the button was already checked.
    rbDataPathClick();
    ui.chkChangeDataPath->setChecked(false);
    showFirstPage();
    CenterForm(this, parentWidget());
}

void TRestoreData::rbDataPathClick()
{
    // The checked button's blue caption and the disabled edit's colour are the dialog conventions'.
    const bool select = ui.rbSelectDataPath->isChecked();
    ui.edtDest->setEnabled(select);
    ui.bbtnBrowseDest->setEnabled(select);
}

void TRestoreData::bbtnBrowseClick(int tag)
{
    BrowseInto(tag == 0 ? ui.edtSrc : ui.edtDest, (tag == 0 ? QStringLiteral("バックアップの保存場所フォルダー")
                                                            : QStringLiteral("復元する先のデータフォルダー")) +
                                                      QStringLiteral("を指定してください"));
}

int TRestoreData::ValidatePaths()
{
    // CheckRestorePaths answers 1 for a bad source and 2 for a bad destination; focus goes to the
    // matching edit, e.g. Result 2 puts the cursor at the end of edtDest.
    const TFolderCheck check =
        CheckRestorePaths(ui.edtSrc->text(), ui.rbNowDataPath->isChecked(), ui.edtDest->text(), DataPath);
    if (check.Result != 0) {
        showBox(check.Message, MB_OK | MB_ICONINFORMATION);
        FocusAtEnd(check.Result == 1 ? ui.edtSrc : ui.edtDest);
        return check.Result;
    }
    // Only a valid check reaches the copier, so it never holds folders that failed the check.
    copier.SourceFolder = check.Source;
    copier.DestFolder = check.Dest;
    return 0;
}

void TRestoreData::btnNextClick()
{
    if (ValidatePaths() == 0)
        toConfirmPage();
}

void TRestoreData::btnRestoreClick()
{
    bool restored = false;
    const bool copied = runCopy([this, &restored] {
        copier.RestoreDatabase();
        copier.CopyLayouts();
        copier.CopyOthers();
        restored = copier.FinishRestore();
    });
    // When runCopy answers false, nothing more is shown or changed here.
    if (!copied)
        return;
    if (!restored) {
        // Nothing at the destination was replaced: the data folder stays as it was.
        ui.chkChangeDataPath->setChecked(false);
        ui.chkChangeDataPath->setEnabled(false);
        showBox(QStringLiteral("復元できませんでした  \r\n復元先のデータは変更されていません  "), MB_OK | MB_ICONERROR);
        showResultPage(QStringLiteral("復元できませんでした"));
        return;
    }
    const bool elsewhere = !SameFolder(DestFolder(), DataPath);
    // Without a restored database the main program would start on an empty one there.
    const bool databaseRestored = !copier.DBResults.isEmpty() && copier.DBResults.first().Result == CopyDone;
    // The change is offered only when the destination is not the data folder, and ticked in
    // advance only when the database came back, e.g. a restore elsewhere whose database copy
    // failed leaves the box enabled but unticked.
    ui.chkChangeDataPath->setEnabled(elsewhere);
    ui.chkChangeDataPath->setChecked(elsewhere && databaseRestored);
    showResultPage(QStringLiteral("復元が完了しました"));
}

void TRestoreData::btnCloseClick()
{
    if (ui.chkChangeDataPath->isChecked()) {
        // Kept so that a failed save can put DataPath back.
        const QString previous = DataPath;
        SetDataPath(DestFolder());
        if (!SaveDataPath()) {
            // The main program reads the folder from the file: both keep the old one.
            SetDataPath(previous);
            ui.chkChangeDataPath->setChecked(false);
            showBox(QStringLiteral("設定ファイルに書き込めませんでした  \r\n") + SettingsFileName(),
                    MB_OK | MB_ICONERROR);
        }
    }
    // Accepts whether or not the save worked; GetChangeDataPath then reports the box, which a
    // failed save has unticked.
    accept();
}

bool TRestoreData::SaveDataPath()
{
    IniFile ini(SettingsFileName());
    return ini.WriteString(QStringLiteral("COMMON"), QStringLiteral("DataPath"), DataPath);
}

bool TRestoreData::GetChangeDataPath() const
{
    return ui.chkChangeDataPath->isChecked();
}

bool TRestoreData::edtSrcKeyPress()
{
    // Enter on an empty source moves to its browse button, otherwise to whichever destination
    // choice is checked.
    if (ui.edtSrc->text().trimmed().isEmpty())
        ui.bbtnBrowseSrc->setFocus();
    else if (ui.rbNowDataPath->isChecked())
        ui.rbNowDataPath->setFocus();
    else
        ui.rbSelectDataPath->setFocus();
    return true;
}

bool TRestoreData::edtDestKeyPress()
{
    if (ui.edtDest->text().trimmed().isEmpty())
        ui.bbtnBrowseDest->setFocus();
    else
        ui.btnNext->setFocus();
    return true;
}

bool TRestoreData::rbNowDataPathKeyPress()
{
    ui.btnNext->setFocus();
    return true;
}

bool TRestoreData::rbSelectDataPathKeyPress()
{
    // Choosing a folder leads on to its edit, with the cursor at the end.
    FocusAtEnd(ui.edtDest);
    return true;
}
