// The data utility's windows, one line each.
#include "tools/gallery/Gallery.h"

#include "common/app/Folders.h"
#include "common/app/ProductInfo.h"
#include "common/database/DBInfo.h"
#include "platform/MessageBox.h"
#include "utility/BackupData.h"
#include "utility/Main.h"
#include "utility/RestoreData.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>

namespace {

// The main window on one of its tabs.
QWidget *UtilMainForm(int tab)
{
    SetRunningProductTitle(UtilProductTitle());
    auto *form = new TMainForm;
    form->FormCreate();
    // Showing the window opens its first tab; the wanted one follows once it is shown.
    QTimer::singleShot(0, form, [form, tab] { form->ui.pgctlUtility->setCurrentIndex(tab); });
    return form;
}

// A folder beside the sample data folder.
QString BesideData(const QString &name)
{
    return QDir::cleanPath(DataPath + QStringLiteral("../") + name) + u'/';
}

// Runs the wizard's action with every question answered Yes. The copies need the sample database
// free: it is closed for good, as the utility's windows after this need none.
template <class Action>
void AnswerYes(Action action)
{
    if (DMQVDiner)
        DMQVDiner->CloseDatabase();
    SetMessageBoxResponder([](const MessageBoxRequest &) { return static_cast<int>(IDYES); });
    action();
    SetMessageBoxResponder([](const MessageBoxRequest &) { return static_cast<int>(IDCANCEL); });
}

// The backup wizard on one of its pages, the last one after a real backup.
QWidget *BackupPage(int page)
{
    SetRunningProductTitle(UtilProductTitle());
    auto *wizard = new TBackupData(nullptr);
    if (page > 0) {
        wizard->ui.edtDest->setText(BesideData(QStringLiteral("backup")));
        wizard->btnNextClick();
    }
    if (page > 1)
        AnswerYes([wizard] { wizard->btnBackupClick(); });
    return wizard;
}

// The restore wizard on one of its pages, the last one after a restore into a new folder.
QWidget *RestorePage(int page)
{
    SetRunningProductTitle(UtilProductTitle());
    auto *wizard = new TRestoreData(nullptr);
    if (page > 0) {
        if (!QFileInfo::exists(BesideData(QStringLiteral("backup"))))
            delete BackupPage(2);
        wizard->ui.edtSrc->setText(BesideData(QStringLiteral("backup")));
        wizard->ui.rbSelectDataPath->setChecked(true);
        wizard->ui.edtDest->setText(BesideData(QStringLiteral("restored")));
        wizard->btnNextClick();
    }
    if (page > 1)
        AnswerYes([wizard] { wizard->btnRestoreClick(); });
    return wizard;
}

} // namespace

const QList<GalleryWindow> &GalleryWindows()
{
    // The wizards first: the main window replaces the sample's data module with its own.
    static const QList<GalleryWindow> windows = {
        {QStringLiteral("QVDinerUtil.TBackupData.tabshtSelect"), [] { return BackupPage(0); }},
        {QStringLiteral("QVDinerUtil.TBackupData.tabshtConfirm"), [] { return BackupPage(1); }},
        {QStringLiteral("QVDinerUtil.TBackupData.tabshtResult"), [] { return BackupPage(2); }},
        {QStringLiteral("QVDinerUtil.TRestoreData.tabshtSelect"), [] { return RestorePage(0); }},
        {QStringLiteral("QVDinerUtil.TRestoreData.tabshtConfirm"), [] { return RestorePage(1); }},
        {QStringLiteral("QVDinerUtil.TRestoreData.tabshtResult"), [] { return RestorePage(2); }},
        {QStringLiteral("QVDinerUtil.TMainForm.tabstDBManagement"), [] { return UtilMainForm(0); }},
        {QStringLiteral("QVDinerUtil.TMainForm.tabstPackageConvert"), [] { return UtilMainForm(1); }},
        {QStringLiteral("QVDinerUtil.TMainForm.tabstDataConvert"), [] { return UtilMainForm(2); }},
    };
    return windows;
}
