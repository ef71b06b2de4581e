/*
 * Asks for the title a document of one designer kind is saved under. The title is typed into
 * edTitle, or copied there by choosing a row of the TPrintDataList. OK passes through done(),
 * which runs btnOKClick and closes only when that returns true. btnOKClick trims and cuts the
 * title, then refuses it if it is empty, has a forbidden character or cannot be stored. If it
 * matches a listed title by SameTitle, the user must confirm the overwrite. GetTitle afterwards
 * gives the listed spelling when an overwrite was confirmed, and the checked text of the edit
 * otherwise.
 */
#include "designers/dialogs/PrtSave.h"

#include "common/app/HandlerGuard.h"
#include "common/app/ProductInfo.h"
#include "common/controls/DialogConventions.h"
#include "common/ui/AppSub.h"
#include "common/ui/ControlMakers.h"
#include "common/ui/MsgBoxPos.h"
#include "designers/dialogs/PrintDataList.h"
#include "designers/model/DocumentList.h"
#include "objectdialogs/ObjectDialogParts.h"

#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>

using namespace ControlMakers;
using namespace ObjectDialogParts;

TPrintDataSaveDialog::TPrintDataSaveDialog(QWidget *owner) : QDialog(owner)
{
    setupUi();
    DialogConventions::install(this);
    HelpKey(this, &helpContext);
    files->OnSelect = [this](QTreeWidgetItem *item) { lvFileSelectItem(item); };
    // Enter in the title edit moves the focus to OK instead of accepting at once.
    DialogConventions::setEnterRoute(edTitle, [this] {
        btnOK->setFocus();
        return true;
    });
}

TPrintDataSaveDialog::~TPrintDataSaveDialog()
{
    files->OnSelect = nullptr;
}

void TPrintDataSaveDialog::setupUi()
{
    setObjectName(QStringLiteral("PrtSave"));
    setWindowTitle(QStringLiteral("名前を付けて保存"));
    Label(this, "lblTitle", QStringLiteral("タイトル"), 12, 12, 60);
    edTitle = LineEdit(this, "edTitle", 72, 8, 300, 100);
    files = new TPrintDataList(this, 12, 40, 372, 180);
    OkCancel(this, btnOK, btnCancel, 396 - 12 - 158, 280);
    btnOK->setDefault(false);
    btnOK->setAutoDefault(false);
    setFixedSize(ScaleDpi(396), ScaleDpi(317));
    TabOrder({edTitle, files->lvFile, files->sbtnDelete, files->sbtnRename, btnOK, btnCancel});
}

void TPrintDataSaveDialog::SetKind(DesignerKind kind)
{
    helpContext = DesignerKindInfo(kind).SaveHelp;
    files->SetKind(kind);
}

void TPrintDataSaveDialog::SetCurrentTitle(const QString &title)
{
    files->SetCurrentTitle(title);
    // The caret goes to the end of the edit's text, which the list may just have filled through
    // lvFileSelectItem.
    edTitle->setCursorPosition(edTitle->text().size());
}

QString TPrintDataSaveDialog::GetTitle() const
{
    // Example: typed "report" and confirmed over the listed "Report" gives "Report". Otherwise the
    // edit's text goes through the same trimming and CutTitle that btnOKClick checked.
    return chosenTitle.isEmpty() ? CutTitle(edTitle->text().trimmed()) : chosenTitle;
}

bool TPrintDataSaveDialog::FilesChanged() const
{
    return files->FilesChanged();
}

void TPrintDataSaveDialog::lvFileSelectItem(QTreeWidgetItem *item)
{
    if (item)
        edTitle->setText(item->text(0));
}

void TPrintDataSaveDialog::refuse(const QString &text)
{
    MessageBoxPos(this, text, ProductTitle(), MB_OK | MB_ICONINFORMATION, MBP_CENTER_OWNER);
    edTitle->setCursorPosition(edTitle->text().size());
    edTitle->setFocus();
}

bool TPrintDataSaveDialog::btnOKClick()
{
    // Cleared first, so a listed title from an earlier attempt that was then refused is never
    // returned.
    chosenTitle.clear();
    const QString title = CutTitle(edTitle->text().trimmed());
    // An empty title keeps the dialog open without any message.
    if (title.isEmpty())
        return false;
    if (HasForbiddenCharacter(title)) {
        refuse(ForbiddenCharacterMessage());
        return false;
    }
    if (const QString unstorable = UnstorableTitleMessage(title); !unstorable.isEmpty()) {
        refuse(unstorable);
        return false;
    }
    QTreeWidget *list = files->lvFile;
    // The first listed title that SameTitle matches asks for an overwrite, and any answer but Yes
    // keeps the dialog open.
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        const QString listed = list->topLevelItem(i)->text(0);
        if (!SameTitle(listed, title))
            continue;
        if (MessageBoxPos(this, QStringLiteral("同名のファイルが存在します．上書きしますか？  "), ProductTitle(),
                          MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON1, MBP_CENTER_OWNER) != IDYES)
            return false;
        // A case-blind file name: the listed file is the one saved over.
        chosenTitle = listed;
        return true;
    }
    // No listed title matches, so it is a new document and chosenTitle stays empty.
    return true;
}

void TPrintDataSaveDialog::done(int result)
{
    bool close = result != QDialog::Accepted;
    // Any result but Accepted closes at once. For OK, the dialog closes only when btnOKClick
    // returned true and RunGuarded reports that it ran through.
    if (!close && !RunGuarded([&] { close = btnOKClick(); }))
        close = false;
    if (close)
        QDialog::done(result);
}
