/*
 * Builds the archive password dialog, then FormCreate fills it from the saved password when saving
 * is on. Enter in each field moves focus to the next useful control. btnSetClick checks the two
 * entries through CheckExportPassword, and each failure shows one message, places the focus and
 * keeps the dialog open. On success it writes the saving choice to the settings file, then writes
 * or deletes the password file, and only then accepts.
 */
#include "exchange/FExportPwd.h"

#include "common/app/AppError.h"
#include "common/app/HandlerGuard.h"
#include "common/app/ProductInfo.h"
#include "common/app/Settings.h"
#include "common/controls/DialogConventions.h"
#include "common/ui/AppSub.h"
#include "common/ui/HelpTopic.h"
#include "common/ui/MsgBoxPos.h"
#include "exchange/model/ExportPassword.h"
#include "platform/IniFile.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

TFileExportPassword::TFileExportPassword(QWidget *owner) : QDialog(owner)
{
    ui.setupUi(this);
    connect(ui.btnSet, &QPushButton::clicked, this, Guarded(this, &TFileExportPassword::btnSetClick));
    connect(ui.btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    DialogConventions::install(this);
    // Enter in the first box goes to Cancel while it is empty; otherwise it goes to the
    // confirmation box with its text selected, ready to be retyped.
    DialogConventions::setEnterRoute(ui.medtPassword1, [this] {
        if (ui.medtPassword1->text().isEmpty()) {
            ui.btnCancel->setFocus();
        } else {
            ui.medtPassword2->setFocus();
            ui.medtPassword2->selectAll();
        }
        return true;
    });
    // Enter in an empty confirmation sends the user back to the first box with its text selected;
    // otherwise it moves on to the saving option.
    DialogConventions::setEnterRoute(ui.medtPassword2, [this] {
        if (ui.medtPassword2->text().isEmpty()) {
            ui.medtPassword1->setFocus();
            ui.medtPassword1->selectAll();
        } else {
            ui.chkSavePassword->setFocus();
        }
        return true;
    });
    // From the check box, Enter focuses 設定 only when a password has been typed, and Cancel
    // otherwise.
    DialogConventions::setEnterRoute(ui.chkSavePassword, [this] {
        (ui.medtPassword1->text().isEmpty() ? ui.btnCancel : ui.btnSet)->setFocus();
        return true;
    });
    // Runs after setupUi, because it fills the edits and the check box that setupUi creates.
    FormCreate();
    CenterForm(this, owner);
}

TFileExportPassword::~TFileExportPassword()
{
    // Cuts the buttons' signals from this dialog before its members are torn down.
    ui.btnSet->disconnect(this);
    ui.btnCancel->disconnect(this);
}

void TFileExportPassword::FormCreate()
{
    // The password file is read only when the settings say saving is on.
    bool save = ReadSavePassword(IniFile(SettingsFileName()));
    if (save) {
        bool exposed = false;
        if (const auto saved = ReadExportPasswordFile(&exposed)) {
            ui.medtPassword1->setText(*saved);
            ui.medtPassword2->setText(*saved);
        } else {
            // When nothing usable is read, the boxes stay empty and the option is shown off.
            save = false;
        }
        // 設定 rewrites the file for its owner alone or removes it, so this is said once.
        if (exposed)
            MessageBoxPos(parentWidget(),
                          QStringLiteral("保存されたパスワードは他のユーザーも読み書きできるファイルにあるため  \r\n"
                                         "使用しません  \r\n\r\n") +
                              ExportPasswordFileName(),
                          ProductTitle(), MB_OK | MB_ICONWARNING, MBP_CENTER_OWNER);
    }
    // The check box shows whether a password was actually loaded, not just the stored flag.
    ui.chkSavePassword->setChecked(save);
}

QString TFileExportPassword::Password() const
{
    return ui.medtPassword1->text();
}

void TFileExportPassword::btnSetClick()
{
    const auto refuse = [this](const QString &text) {
        MessageBoxPos(this, text, ProductTitle(), MB_OK | MB_ICONINFORMATION, MBP_CENTER_OWNER);
    };
    const auto selectFirst = [this] {
        ui.medtPassword1->selectAll();
        ui.medtPassword1->setFocus();
    };
    // Each failed check returns before anything is written. A mismatch clears only the
    // confirmation, so the first entry is kept.
    switch (CheckExportPassword(ui.medtPassword1->text(), ui.medtPassword2->text())) {
    case TPasswordCheck::FirstEmpty:
        refuse(QStringLiteral("パスワードを入力してください  "));
        ui.medtPassword1->setFocus();
        return;
    case TPasswordCheck::SecondEmpty:
        refuse(QStringLiteral("確認用のパスワードも入力してください  "));
        ui.medtPassword2->setFocus();
        return;
    case TPasswordCheck::BadLength:
        refuse(QStringLiteral("パスワードは８文字～１６文字で入力してください  "));
        selectFirst();
        return;
    case TPasswordCheck::BadCharacter:
        refuse(QStringLiteral("パスワードに使用できる文字は  \r\n　半角数字  \r\n　半角英文字（大小文字区別なし）  \r\n"
                              "のいずれかになります  "));
        selectFirst();
        return;
    case TPasswordCheck::Mismatch:
        refuse(QStringLiteral("確認用パスワードが一致しません  \r\n再度入力してください  "));
        ui.medtPassword2->clear();
        ui.medtPassword2->setFocus();
        return;
    case TPasswordCheck::Ok:
        break;
    }
    const bool save = ui.chkSavePassword->isChecked();
    IniFile ini(SettingsFileName());
    // The flag is written before the password file is touched, so a failed write throws before the
    // file changes and before accept.
    if (!WriteSavePassword(ini, save))
        throw EAppError(SettingsFileName() + QStringLiteral("\r\nファイルに書き込めませんでした"));
    // With saving on, the first box's text is written; with saving off, any earlier saved file is
    // deleted, so unchecking removes a stored password.
    if (save)
        WriteExportPasswordFile(Password());
    else
        DeleteExportPasswordFile();
    accept();
}

void TFileExportPassword::keyPressEvent(QKeyEvent *event)
{
    // F1 opens this dialog's help topic; every other key gets QDialog's usual handling.
    if (event->key() == Qt::Key_F1) {
        ShowHelpTopic(HelpContext);
        return;
    }
    QDialog::keyPressEvent(event);
}
