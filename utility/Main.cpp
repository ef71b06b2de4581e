/*
 * Runs the utility's single main window. The constructor wires each button, the tab change, the
 * combo change and the three radio buttons through Guarded or RunGuarded. It also routes Enter in
 * the third tab's controls to key-press handlers that move focus along the form. FormCreate must
 * be called after construction: it fills the version list and paths and creates the global data
 * module, which FormDestroy (run again by the destructor) deletes only while this window is its
 * parent. The third tab keeps one source path per older version in SourcePaths, and NameOption
 * follows the checked radio button.
 */
#include "utility/Main.h"

#include "common/app/FolderTools.h"
#include "common/app/Folders.h"
#include "common/app/HandlerGuard.h"
#include "common/app/ProductInfo.h"
#include "common/controls/DialogConventions.h"
#include "common/database/DBInfo.h"
#include "common/ui/AppSub.h"
#include "common/ui/ControlHandlers.h"
#include "common/ui/HelpTopic.h"
#include "common/ui/Hourglass.h"
#include "common/ui/MsgBoxPos.h"
#include "platform/SingleInstance.h"
#include "utility/model/LongWork.h"
#include "utility/model/UtilSettings.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QTabWidget>

namespace {

// Help topic that F1 opens.
constexpr int MainHelpContext = 600;

// Enter in the source edit treats this text like an empty path and sends focus to the browse
// button.
const QString NotFound = QStringLiteral("見つかりません");

} // namespace

TMainForm::TMainForm(QWidget *parent) : QWidget(parent)
{
    // Must come first, because every connect below uses the widgets that setupUi creates.
    ui.setupUi(this);
    DialogConventions::install(this);

    connect(ui.btnExit, &QPushButton::clicked, this, Guarded(this, &TMainForm::btnExitClick));
    connect(ui.bbtnBackup, &QPushButton::clicked, this, Guarded(this, &TMainForm::bbtnBackupClick));
    connect(ui.bbtnRestore, &QPushButton::clicked, this, Guarded(this, &TMainForm::bbtnRestoreClick));
    connect(ui.bbtnConvertKykbn, &QPushButton::clicked, this, Guarded(this, &TMainForm::bbtnConvertKykbnClick));
    connect(ui.bbtnConvertAdrsPos, &QPushButton::clicked, this, Guarded(this, &TMainForm::bbtnConvertAdrsPosClick));
    connect(ui.bbtnBrowseSrc, &QPushButton::clicked, this, Guarded(this, &TMainForm::bbtnBrowseSrcClick));
    connect(ui.bbtnBrowseDest, &QPushButton::clicked, this, Guarded(this, &TMainForm::bbtnBrowseDestClick));
    connect(ui.bbtnConvert, &QPushButton::clicked, this, Guarded(this, &TMainForm::bbtnConvertClick));
    connect(ui.pgctlUtility, &QTabWidget::currentChanged, this, Guarded(this, &TMainForm::pgctlUtilityChange));
    connect(ui.cbxSrcApp, &QComboBox::currentIndexChanged, this, Guarded(this, &TMainForm::cbxSrcAppClick));
    // Each option button carries its tag (0 to 2) as a property set by setupUi.
    for (QRadioButton *button : ui.optionButtons()) {
        const int tag = button->property("tag").toInt();
        connect(button, &QRadioButton::toggled, this, [this, tag](bool checked) {
            // toggled fires for the button losing its check too; acting only on checked runs
            // rbOptionClick once per change, with the new tag.
            if (checked)
                RunGuarded([&] { rbOptionClick(tag); });
        });
        // Enter on any option button moves focus to the convert button.
        DialogConventions::setEnterRoute(button, [this] { return rbOptionKeyPress(); });
    }
    DialogConventions::setEnterRoute(ui.cbxSrcApp, [this] { return cbxSrcAppKeyPress(); });
    DialogConventions::setEnterRoute(ui.edtSrcPath, [this] { return edtSrcPathKeyPress(); });
    DialogConventions::setEnterRoute(ui.edtDestPath, [this] { return edtDestPathKeyPress(); });

    // The exit button is the window's cancel button.
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this,
            Guarded(this, &TMainForm::btnExitClick));
    connect(new QShortcut(QKeySequence(Qt::Key_F1), this), &QShortcut::activated, this,
            [] { ShowHelpTopic(MainHelpContext); });
}

TMainForm::~TMainForm()
{
    // FormDestroy runs here too, so the data module is freed even if no one called it earlier.
    ClearControlHandlers(this);
    FormDestroy();
}

void TMainForm::FormCreate()
{
    setWindowTitle(UtilProductTitle());
    // FoundPaths keeps what was found, and SourcePaths starts as its copy. Later edits go only
    // into SourcePaths, while bbtnConvertClick compares against FoundPaths.
    FindSourceDataPaths();
    SourcePaths = FoundPaths;

    {
        // Blocked so addItems and setCurrentIndex cannot run cbxSrcAppClick while the list is
        // still being filled and SourceIndex is not yet set.
        const QSignalBlocker blocker(ui.cbxSrcApp);
        ui.cbxSrcApp->addItems(VersionNames);
        // Shows every older version without scrolling.
        ui.cbxSrcApp->setMaxVisibleItems(OlderVersionCount);
        ui.cbxSrcApp->setCurrentIndex(0);
    }
    SourceIndex = 0;
    // The edit starts with the path for index 0, the same index as the combo and SourceIndex.
    ui.edtSrcPath->setText(SourcePaths[0]);
    ui.edtDestPath->setText(DataPath);
    ui.lblDestPath->setText(QStringLiteral("飲食店向けテブロ のデータ保存フォルダー："));

    // The options start disabled whatever the first version is; cbxSrcAppClick enables them later.
    setOptionEnabled(false);
    NameOption = -1;
    // The toggled handler is already connected, so this runs rbOptionClick(0), and NameOption goes
    // from -1 to 0.
    ui.rbSetCorp->setChecked(true);

    ::DMQVDiner = new TDMQVDiner(this, TDMQVDiner::Variant::Utility);
    CenterForm(this, nullptr);
}

void TMainForm::FormShow()
{
    // Each program-driven show returns to the first tab with the backup button focused.
    ui.pgctlUtility->setCurrentIndex(0);
    ui.bbtnBackup->setFocus();
}

void TMainForm::FormDestroy()
{
    // The window is the module's parent, so Qt would delete it later anyway. Deleting it here also
    // resets the global, so it never points at a freed module.
    if (::DMQVDiner && ::DMQVDiner->parent() == this) {
        delete ::DMQVDiner;
        ::DMQVDiner = nullptr;
    }
}

void TMainForm::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Spontaneous shows come from the window system, for example after a restore from minimised,
    // and leave the current tab as it is.
    if (!event->spontaneous())
        RunGuarded([this] { FormShow(); });
}

void TMainForm::closeEvent(QCloseEvent *event)
{
    // Work runs on this thread and repaints now and then: the window stays until it has ended.
    if (LongWork::IsRunning())
        event->ignore();
    else
        QWidget::closeEvent(event);
}

int TMainForm::showBox(const QString &text, unsigned flags)
{
    // Every message is centred on this window and titled with the utility's product title.
    return MessageBoxPos(this, text, UtilProductTitle(), flags, MBP_CENTER_OWNER);
}

bool TMainForm::IsMainAppRunning()
{
    // Nothing is shown when IsHeld reports no holder; otherwise the user is told and the caller
    // should stop.
    if (!SingleInstance::IsHeld(SettingsFolder, MainInstanceName()))
        return false;
    showBox(MainAppRunningText(), MB_OK | MB_ICONINFORMATION);
    return true;
}

void TMainForm::btnExitClick()
{
    close();
}

void TMainForm::pgctlUtilityChange(int index)
{
    // Focus follows the tab: 0 goes to backup, 1 to the area-code conversion and 2 to the source
    // combo. Any other index leaves focus alone.
    switch (index) {
    case 0:
        ui.bbtnBackup->setFocus();
        break;
    case 1:
        ui.bbtnConvertKykbn->setFocus();
        break;
    case 2:
        ui.cbxSrcApp->setFocus();
        break;
    default:
        break;
    }
}

void TMainForm::FocusAtEnd(QLineEdit *edit)
{
    // Clears any selection before moving the caret, so the edit ends up with no text selected.
    edit->deselect();
    edit->end(false);
    edit->setFocus();
}

void TMainForm::setOptionEnabled(bool enabled)
{
    ui.lblOption->setEnabled(enabled);
    ui.pnlOption->setEnabled(enabled);
    for (QRadioButton *button : ui.optionButtons())
        button->setEnabled(enabled);
}

void TMainForm::cbxSrcAppClick()
{
    const int index = ui.cbxSrcApp->currentIndex();
    // An index of -1 (empty combo) or the current index changes nothing, so the stored path is
    // never overwritten with itself.
    if (index < 0 || index == SourceIndex)
        return;
    // Saves the edit for the version being left. For example, if version 0's path is edited to X
    // and version 1 is picked, going back to 0 shows X again.
    SourcePaths[SourceIndex] = ui.edtSrcPath->text().trimmed();
    SourceIndex = index;
    ui.edtSrcPath->setText(SourcePaths[index]);
    // The name option applies only to versions whose SeparateNames is not "1".
    setOptionEnabled(OlderVersions[index].SeparateNames != QStringLiteral("1"));
}

namespace {

// The folder chooser of the third tab: starts at the edit's folder when it exists, else in the
// settings folder; a chosen folder is shown with a trailing "/", the caret at its end.
bool BrowseInto(QWidget *owner, QLineEdit *edit, const QString &title)
{
    QString folder;
    {
        // The hourglass shows only while the folder is checked and is gone before the chooser
        // opens.
        const HourglassCursor hourglass;
        folder = edit->text().trimmed();
        // An empty path or a path that is not an existing folder starts the chooser in the
        // settings folder.
        if (folder.isEmpty() || !QFileInfo(folder).isDir())
            folder = SettingsFolder;
    }
    if (!SelectFolder(folder, owner, title, false, true))
        return false;
    // SelectFolder has left the chosen folder in folder.
    edit->setText(WithTrailingSeparator(folder));
    return true;
}

} // namespace

void TMainForm::bbtnBrowseSrcClick()
{
    // value() yields an empty name instead of failing when the combo has no current index.
    const QString title = QStringLiteral("コンバート元となる、") + VersionNames.value(ui.cbxSrcApp->currentIndex()) +
                          QStringLiteral("のデータ保存フォルダーを指定してください");
    if (BrowseInto(this, ui.edtSrcPath, title))
        FocusAtEnd(ui.edtSrcPath);
}

void TMainForm::bbtnBrowseDestClick()
{
    if (BrowseInto(this, ui.edtDestPath, QStringLiteral("コンバート先のフォルダーを指定してください")))
        FocusAtEnd(ui.edtDestPath);
}

void TMainForm::rbOptionClick(int tag)
{
    // The blue caption follows the checked button (DialogConventions).
    NameOption = tag;
}

bool TMainForm::cbxSrcAppKeyPress()
{
    FocusAtEnd(ui.edtSrcPath);
    return true;
}

bool TMainForm::edtSrcPathKeyPress()
{
    const QString text = ui.edtSrcPath->text().trimmed();
    // An empty or not-found source sends Enter to the browse button; otherwise it goes on to the
    // destination edit.
    if (text.isEmpty() || text == NotFound)
        ui.bbtnBrowseSrc->setFocus();
    else
        FocusAtEnd(ui.edtDestPath);
    return true;
}

bool TMainForm::edtDestPathKeyPress()
{
    // The bounds check keeps NameOption inside the three option buttons before indexing them.
    // Focus goes there only when the option panel is enabled; otherwise Enter falls through to
    // convert.
    if (ui.edtDestPath->text().trimmed().isEmpty())
        ui.bbtnBrowseDest->setFocus();
    else if (ui.pnlOption->isEnabled() && NameOption >= 0 && NameOption <= 2)
        ui.optionButtons()[NameOption]->setFocus();
    else
        ui.bbtnConvert->setFocus();
    return true;
}

bool TMainForm::rbOptionKeyPress()
{
    ui.bbtnConvert->setFocus();
    return true;
}
