/*
 * Lays out the password dialog's controls at fixed positions scaled for DPI: three notes, two
 * masked edits, the saving option and the two buttons. It ends by fixing a tab order that runs
 * from the first box to Cancel.
 */
#include "exchange/FExportPwdUi.h"

#include "common/controls/DirectInput.h"
#include "common/ui/AppSub.h"
#include "common/ui/ControlMakers.h"
#include "exchange/model/ExportPassword.h"

#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace ControlMakers;

namespace {

QLabel *Note(QWidget *parent, const char *name, const QString &text, int x, int y, bool blue)
{
    // The width is 408 - x, so every note ends at the same right edge; for example, x = 24 gives a
    // width of 384.
    auto *label = Placed(new QLabel(text, parent), name, x, y, 408 - x, 16);
    // Only the two notes that state the password rules are blue.
    if (blue)
        label->setStyleSheet(QStringLiteral("color: blue;"));
    return label;
}

// Masked, at most 16 characters, every key straight in.
QLineEdit *PasswordEdit(QWidget *parent, const char *name, int y)
{
    // Both boxes sit at x 116, 150 wide, and their length limit is the same
    // MaxExportPasswordLength constant that the model side uses.
    QLineEdit *edit = LineEdit(parent, name, 116, y, 150, MaxExportPasswordLength);
    edit->setEchoMode(QLineEdit::Password);
    // The input hints ask for hidden, sensitive text with no prediction.
    SetDirectInput(edit, true, Qt::ImhHiddenText | Qt::ImhSensitiveData | Qt::ImhNoPredictiveText);
    return edit;
}

} // namespace

void TFileExportPasswordUi::setupUi(QDialog *dialog)
{
    dialog->setObjectName(QStringLiteral("FileExportPassword"));
    dialog->setWindowTitle(QStringLiteral("自己復元パスワードの入力"));
    dialog->setFont(QFont(QStringLiteral("ＭＳ Ｐゴシック"), 9));
    // The fixed size keeps the hand-placed controls from being stretched.
    dialog->setFixedSize(ScaleDpi(420), ScaleDpi(206));

    lblMsg1 =
        Note(dialog, "lblMsg1", QStringLiteral("暗号化出力したファイルを復元する際に必要となるパスワードを設定します"),
             12, 12, false);
    lblMsg2 = Note(dialog, "lblMsg2", QStringLiteral("※８文字～１６文字の半角英数字で入力してください"), 24, 34, true);
    lblMsg3 = Note(dialog, "lblMsg3", QStringLiteral("英字は大文字小文字の区別はしません"), 36, 52, true);
    CaptionLabel(dialog, QStringLiteral("パスワード："), 40, 80, 76);
    medtPassword1 = PasswordEdit(dialog, "medtPassword1", 80);
    CaptionLabel(dialog, QStringLiteral("確認用："), 40, 108, 76);
    medtPassword2 = PasswordEdit(dialog, "medtPassword2", 108);
    chkSavePassword = MakeControl<QCheckBox>(dialog, "chkSavePassword", 40, 138, 280, 18);
    chkSavePassword->setText(QStringLiteral("パスワードを保存する （推奨しません）"));
    btnSet = RowButton(dialog, "btnSet", QStringLiteral("設定"), 75);
    Place(btnSet, 246, 170, 75, 25);
    btnCancel = RowButton(dialog, "btnCancel", QStringLiteral("キャンセル"), 75);
    Place(btnCancel, 330, 170, 75, 25);

    // Tab follows the top-down layout and ends on Cancel.
    QWidget::setTabOrder(medtPassword1, medtPassword2);
    QWidget::setTabOrder(medtPassword2, chkSavePassword);
    QWidget::setTabOrder(chkSavePassword, btnSet);
    QWidget::setTabOrder(btnSet, btnCancel);
}
