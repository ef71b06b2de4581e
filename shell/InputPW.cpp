/*
 * A fixed-size modal dialog asks for the startup password before the program goes on, centred on
 * the primary screen. OK rejects an empty entry, then compares the typed text with the decoded
 * stored password, clearing the edit on a mismatch and keeping the dialog open. Cancel, Esc and
 * the close button all pass through the overridden reject, which closes only when the user
 * confirms. The global InputPassword points at the dialog from the end of construction until its
 * destruction.
 */
#include "shell/InputPW.h"

#include "common/app/ProductInfo.h"
#include "common/app/Settings.h"
#include "common/controls/DialogConventions.h"
#include "common/controls/DirectInput.h"
#include "common/ui/AppSub.h"
#include "common/ui/MsgBoxPos.h"
#include "shell/StartupPassword.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

TInputPassword *InputPassword = nullptr;

TInputPassword::TInputPassword(QWidget *owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("InputPassword"));
    setWindowTitle(QStringLiteral("起動時パスワードの入力"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);

    lblMsg1 = new QLabel(ProductTitle(), this);
    lblMsg1->setObjectName(QStringLiteral("lblMsg1"));
    lblMsg2 = new QLabel(QStringLiteral("を起動するためのパスワードを入力してください"), this);
    lblMsg2->setObjectName(QStringLiteral("lblMsg2"));
    medtPassword = new QLineEdit(this);
    medtPassword->setObjectName(QStringLiteral("medtPassword"));
    medtPassword->setEchoMode(QLineEdit::Password);
    // The edit accepts no more characters than a startup password may have.
    medtPassword->setMaxLength(MaxStartupPasswordLength);
    // The input method hints ask for hidden, sensitive text with no prediction, so the typed
    // password is neither shown nor suggested.
    SetDirectInput(medtPassword, true, Qt::ImhHiddenText | Qt::ImhSensitiveData | Qt::ImhNoPredictiveText);
    btnOk = new QPushButton(QStringLiteral("OK"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnOk->setDefault(true);
    btnCancel = new QPushButton(QStringLiteral("キャンセル"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOk);
    buttons->addWidget(btnCancel);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(ScaleDpi(16), ScaleDpi(12), ScaleDpi(16), ScaleDpi(12));
    layout->addWidget(lblMsg1);
    layout->addWidget(lblMsg2);
    layout->addSpacing(ScaleDpi(6));
    layout->addWidget(medtPassword);
    layout->addSpacing(ScaleDpi(6));
    layout->addLayout(buttons);
    setTabOrder(medtPassword, btnOk);
    setTabOrder(btnOk, btnCancel);

    connect(btnOk, &QPushButton::clicked, this, &TInputPassword::btnOkClick);
    connect(btnCancel, &QPushButton::clicked, this, &TInputPassword::btnCancelClick);
    DialogConventions::install(this);
    // OK is the default button: Enter in the edit confirms at once.
    DialogConventions::setEnterRoute(medtPassword, [this] {
        btnOk->click();
        return true;
    });

    adjustSize();
    // The size the layout asks for is frozen, so the dialog cannot be resized.
    setFixedSize(size());
    // Without a primary screen, centring is skipped and the dialog keeps its default position.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - QPoint(width() / 2, height() / 2));
    // The global is set only once construction has finished.
    InputPassword = this;
}

TInputPassword::~TInputPassword()
{
    // Dropping the button connections first means no click can reach the handlers while the dialog
    // is torn down.
    disconnect(btnOk, nullptr, this, nullptr);
    disconnect(btnCancel, nullptr, this, nullptr);
    // The global is cleared only if it still points here, so a newer dialog stored in it is left
    // alone.
    if (InputPassword == this)
        InputPassword = nullptr;
}

void TInputPassword::btnOkClick()
{
    const QString typed = medtPassword->text();
    if (typed.isEmpty()) {
        MessageBoxPos(this, QStringLiteral("パスワードを入力してください  "), ProductTitle(),
                      MB_OK | MB_ICONINFORMATION, MBP_CENTER_OWNER);
        medtPassword->setFocus();
        return;
    }
    // The stored password is decoded on each attempt and compared with SamePassword; a wrong entry
    // clears the edit so the next try starts empty.
    if (!SamePassword(typed, DecodeStartupPassword(StartupPassword))) {
        MessageBoxPos(this, QStringLiteral("パスワードが違います  \r\n正しいパスワードを入力してください  "),
                      ProductTitle(), MB_OK | MB_ICONINFORMATION, MBP_CENTER_OWNER);
        medtPassword->clear();
        medtPassword->setFocus();
        return;
    }
    // Reached only with a non-empty entry that matched.
    accept();
}

void TInputPassword::btnCancelClick()
{
    // Going through the overridden reject makes Cancel ask for confirmation too.
    reject();
}

// Esc, the close button and Cancel all ask before the start is abandoned.
void TInputPassword::reject()
{
    // Answering No leaves the dialog open on the password edit.
    if (confirmCancel())
        QDialog::reject();
}

bool TInputPassword::confirmCancel()
{
    // Only a Yes answer counts as confirmation; any other result keeps the start going.
    return MessageBoxPos(this, QStringLiteral("飲食店向けテブロ の起動を中止します  \r\nよろしいですか？  "),
                         ProductTitle(), MB_YESNO | MB_ICONQUESTION, MBP_CENTER_OWNER) == IDYES;
}
