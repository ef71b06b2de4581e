/*
 * The start menu of a designer: three radio choices (new, open, last edited) plus a show-next-time
 * check box. `Setup` adjusts the caption, the help context and the "new" wording to the designer
 * kind. `SetChoice` marks the initial choice and decides whether the last-edited option is
 * offered. `GetChoice` maps the radio buttons back to 0, 1 or 2.
 */
#include "designers/dialogs/PrtMenu.h"

#include "common/controls/DialogConventions.h"
#include "common/ui/AppSub.h"
#include "common/ui/ControlMakers.h"
#include "objectdialogs/ObjectDialogParts.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

using namespace ControlMakers;
using namespace ObjectDialogParts;

namespace {

// The two caption words are joined by a full-width space.
const QString FormCaption = QStringLiteral("印刷") + QChar(0x3000) + QStringLiteral("メニュー");

} // namespace

TPrintMenuDialog::TPrintMenuDialog(QWidget *owner) : QDialog(owner)
{
    setupUi();
    DialogConventions::install(this);
    HelpKey(this, &helpContext);
}

void TPrintMenuDialog::setupUi()
{
    setObjectName(QStringLiteral("PrtMenu"));
    setWindowTitle(FormCaption);
    auto *group = MakeControl<QGroupBox>(this, "gbxChoice", 12, 8, 256, 92);
    rbNew = RadioButton(group, "rbNew", QStringLiteral("新規に作成する"), 14, 18, 230);
    rbOpen = RadioButton(group, "rbOpen", QStringLiteral("既存のファイルを開く"), 14, 42, 230);
    rbContinue = RadioButton(group, "rbContinue", QStringLiteral("前回編集したファイルを開く"), 14, 66, 230);
    ckbShowMenu = CheckBox(this, "ckbShowMenu", QStringLiteral("次回もこの画面を表示する"), 16, 108, 250);
    ckbShowMenu->setChecked(true);
    rbNew->setChecked(true);
    // The left edge of the OK/Cancel pair is at 280−12−158 = 110.
    OkCancel(this, btnOK, btnCancel, 280 - 12 - 158, 136);
    // Enter moves on from the choices; no button is the default.
    btnOK->setAutoDefault(false);
    btnOK->setDefault(false);
    setFixedSize(ScaleDpi(280), ScaleDpi(173));
    TabOrder({rbNew, rbOpen, rbContinue, ckbShowMenu, btnOK, btnCancel});
}

void TPrintMenuDialog::Setup(DesignerKind kind)
{
    const TDesignerKindInfo &info = DesignerKindInfo(kind);
    helpContext = info.MenuHelp;
    // The kind's prefix goes before the shared caption.
    setWindowTitle(QString::fromUtf8(info.MenuPrefix) + FormCaption);
    rbNew->setText(QStringLiteral("新規に") + QString::fromUtf8(info.DocumentWord) + QStringLiteral("を作成する"));
}

void TPrintMenuDialog::SetChoice(int choice)
{
    QRadioButton *buttons[] = {rbNew, rbOpen, rbContinue};
    // Any choice outside 0–2 falls back to 0, so SetChoice(5) marks "new".
    buttons[choice >= 0 && choice <= 2 ? choice : 0]->setChecked(true);
    // The last-edited option stays enabled only when it was the one marked; for choice 0 or 1 it
    // is greyed out.
    rbContinue->setEnabled(rbContinue->isChecked());
}

int TPrintMenuDialog::GetChoice() const
{
    // Any state other than new or open counts as 2.
    return rbNew->isChecked() ? 0 : rbOpen->isChecked() ? 1 : 2;
}

bool TPrintMenuDialog::GetShowNextTime() const
{
    return ckbShowMenu->isChecked();
}
