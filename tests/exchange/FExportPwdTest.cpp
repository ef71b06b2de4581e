// The archive password dialog, driven through its controls: the checks with their messages and
// focus, the saved password and the Enter routes.
#include "exchange/FExportPwd.h"

#include "common/app/Folders.h"
#include "common/app/Settings.h"
#include "platform/IniFile.h"
#include "platform/MessageBox.h"
#include "support/FileBytes.h"
#include "support/WindowTest.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

class FileExportPasswordTest : public WindowTest
{
protected:
    // The password dialog needs no database, so the fixture opens none.
    FileExportPasswordTest() { withDatabase = false; }

    std::unique_ptr<TFileExportPassword> open()
    {
        // Showing the dialog and processing events lets its load of the saved password, and any
        // warning box, finish before the test looks.
        auto dialog = std::make_unique<TFileExportPassword>(nullptr);
        dialog->show();
        QCoreApplication::processEvents();
        return dialog;
    }

    // The file name is appended directly, so SettingsFolder ends with a separator.
    static QString pwdFile() { return SettingsFolder + QStringLiteral("FExport.pwd"); }
    // The password file as the program writes it: its owner's alone.
    static bool writePwd(const QByteArray &bytes)
    {
        // Permissions are set to owner read and write, because the dialog refuses a file that
        // others may read, as a later test shows.
        return WriteFileBytes(pwdFile(), bytes) &&
               QFile::setPermissions(pwdFile(), QFile::ReadOwner | QFile::WriteOwner);
    }

    static void setSaving(bool save)
    {
        IniFile(SettingsFileName())
            .WriteBool(QStringLiteral("FILE EXPORT PASSWORD"), QStringLiteral("SavePassword"), save);
    }

    static QString savingKey()
    {
        return IniFile(SettingsFileName())
            .ReadString(QStringLiteral("FILE EXPORT PASSWORD"), QStringLiteral("SavePassword"),
                        QStringLiteral("unset"));
    }
};

TEST_F(FileExportPasswordTest, ChecksShowTheirMessageAndFocusTheBoxToMend)
{
    // First and Second mean the box that gets focus; FirstSelected also selects its text, and
    // SecondEmptied also clears it.
    enum Focus { First, FirstSelected, SecondEmptied, Second };
    const struct
    {
        const char *first;
        const char *second;
        QString text;
        Focus focus;
    } cases[] = {
        {"", "abcd1234", QStringLiteral("パスワードを入力してください  "), First},
        {"abcd1234", "", QStringLiteral("確認用のパスワードも入力してください  "), Second},
        {"abcd123", "abcd123", QStringLiteral("パスワードは８文字～１６文字で入力してください  "), FirstSelected},
        {"abcd-1234", "abcd-1234",
         QStringLiteral("パスワードに使用できる文字は  \r\n　半角数字  \r\n　半角英文字（大小文字区別なし）  \r\n"
                        "のいずれかになります  "),
         FirstSelected},
        {"abcd1234", "abcd1243", QStringLiteral("確認用パスワードが一致しません  \r\n再度入力してください  "),
         SecondEmptied},
    };
    // The cases follow the check order: empty first box, empty second box, length of 8 to 16,
    // allowed characters, then matching boxes; the seven-character case fails on length.
    for (const auto &c : cases) {
        auto dialog = open();
        dialog->ui.medtPassword1->setText(QString::fromLatin1(c.first));
        dialog->ui.medtPassword2->setText(QString::fromLatin1(c.second));
        // Focus is parked on Cancel so that the check's focus change can be seen.
        dialog->ui.btnCancel->setFocus();
        const int before = boxes.count();
        click(QStringLiteral("btnSet"), dialog.get());
        ASSERT_EQ(boxes.count(), before + 1) << c.first;
        EXPECT_EQ(boxes.last().text, c.text);
        EXPECT_EQ(boxes.last().icon, static_cast<unsigned>(MB_ICONINFORMATION));
        // A failed check shows an information box and keeps the dialog open.
        EXPECT_TRUE(dialog->isVisible()) << c.first;
        const QLineEdit *expected =
            c.focus == Second || c.focus == SecondEmptied ? dialog->ui.medtPassword2 : dialog->ui.medtPassword1;
        EXPECT_EQ(dialog->focusWidget(), expected) << c.first;
        if (c.focus == FirstSelected) {
            EXPECT_EQ(dialog->ui.medtPassword1->selectedText(), QString::fromLatin1(c.first));
        }
        if (c.focus == SecondEmptied) {
            EXPECT_TRUE(dialog->ui.medtPassword2->text().isEmpty());
        }
    }
    // A failed check writes neither the setting nor the password file.
    EXPECT_EQ(savingKey(), QStringLiteral("unset"));
    EXPECT_FALSE(QFile::exists(pwdFile()));
}

TEST_F(FileExportPasswordTest, SavedPasswordComesBackUntilSavingIsTurnedOff)
{
    auto dialog = open();
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("自己復元パスワードの入力"));
    EXPECT_FALSE(dialog->ui.chkSavePassword->isChecked());
    EXPECT_EQ(dialog->ui.medtPassword1->echoMode(), QLineEdit::Password);
    // 16 matches the upper bound of the length check.
    EXPECT_EQ(dialog->ui.medtPassword1->maxLength(), 16);
    dialog->ui.medtPassword1->setText(QStringLiteral("abcd1234"));
    dialog->ui.medtPassword2->setText(QStringLiteral("ABCD1234"));
    dialog->ui.chkSavePassword->setChecked(true);
    click(QStringLiteral("btnSet"), dialog.get());
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    // The boxes match without regard to letter case, and Password() returns the first box's text.
    EXPECT_EQ(dialog->Password(), QStringLiteral("abcd1234"));
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_EQ(FileMode(pwdFile()), 0600u);
    EXPECT_EQ(savingKey(), QStringLiteral("1"));

    dialog = open();
    EXPECT_TRUE(dialog->ui.chkSavePassword->isChecked());
    EXPECT_EQ(dialog->ui.medtPassword1->text(), QStringLiteral("abcd1234"));
    // Both boxes are refilled with the saved text, so the confirmation box now holds the lowercase
    // form.
    EXPECT_EQ(dialog->ui.medtPassword2->text(), QStringLiteral("abcd1234"));
    // Cancelling changes nothing.
    dialog->ui.chkSavePassword->setChecked(false);
    click(QStringLiteral("btnCancel"), dialog.get());
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    // Cancel keeps the file even though saving was unticked.
    EXPECT_TRUE(QFile::exists(pwdFile()));

    dialog = open();
    dialog->ui.chkSavePassword->setChecked(false);
    click(QStringLiteral("btnSet"), dialog.get());
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    // Accepting with saving off deletes the file and writes 0 for the setting.
    EXPECT_FALSE(QFile::exists(pwdFile()));
    EXPECT_EQ(savingKey(), QStringLiteral("0"));
}

TEST_F(FileExportPasswordTest, UnusablePasswordFileLeavesTheBoxesEmptyAndSavingOff)
{
    // The text before the ints names this file's contents; the damaged cases below are measured
    // against it.
    const QByteArray valid = QByteArray::fromHex("08000000") + QByteArray::fromHex("9e9d9c9bcecdcccb"); // abcd1234
    const struct
    {
        const char *what;
        bool present;
        QByteArray bytes;
    } cases[] = {
        {"claims 40 bytes", true, QByteArray::fromHex("28000000") + QByteArray(40, '\x9e')},
        {"cut short", true, valid.left(9)},
        {"not letters or digits", true, QByteArray::fromHex("08000000") + QByteArray(8, '\xd2')}, // "-"
        {"missing", false, {}},
    };
    for (const auto &c : cases) {
        // Saving is turned on for every case, so only the file's state decides the outcome.
        setSaving(true);
        QFile::remove(pwdFile());
        if (c.present) {
            // writePwd gives owner-only permissions, so permissions are not the cause of the
            // failure.
            ASSERT_TRUE(writePwd(c.bytes));
        }
        auto dialog = open();
        EXPECT_FALSE(dialog->ui.chkSavePassword->isChecked()) << c.what;
        EXPECT_TRUE(dialog->ui.medtPassword1->text().isEmpty()) << c.what;
        EXPECT_TRUE(dialog->ui.medtPassword2->text().isEmpty()) << c.what;
    }
    // The valid file is shown, so the cases above failed for their damage alone.
    ASSERT_TRUE(writePwd(valid));
    // The same dialog shows a valid file, which proves the cases above failed on their content
    // alone.
    EXPECT_EQ(open()->ui.medtPassword1->text(), QStringLiteral("abcd1234"));
}

// A saved password that other users may read or write is not offered, and the user is told; saving
// again makes the file the user's alone, and then it is offered without a word.
TEST_F(FileExportPasswordTest, APasswordFileOthersMayReadIsNotOfferedAndSaidToBeSo)
{
    setSaving(true);
    ASSERT_TRUE(writePwd(QByteArray::fromHex("08000000") + QByteArray::fromHex("9e9d9c9bcecdcccb"))); // abcd1234
    // Others are given read access on top of the owner's rights.
    ASSERT_TRUE(QFile::setPermissions(pwdFile(), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther));
    auto dialog = open();
    EXPECT_FALSE(dialog->ui.chkSavePassword->isChecked());
    EXPECT_TRUE(dialog->ui.medtPassword1->text().isEmpty());
    // The warning appears while the dialog opens and names the file's path.
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().text,
              QStringLiteral("保存されたパスワードは他のユーザーも読み書きできるファイルにあるため  \r\n使用しません  "
                             "\r\n\r\n") +
                  pwdFile());
    EXPECT_EQ(boxes.last().icon, unsigned(MB_ICONWARNING));

    dialog->ui.medtPassword1->setText(QStringLiteral("wxyz9876"));
    dialog->ui.medtPassword2->setText(QStringLiteral("wxyz9876"));
    dialog->ui.chkSavePassword->setChecked(true);
    click(QStringLiteral("btnSet"), dialog.get());
    // Saving rewrites the file with owner-only permissions.
    EXPECT_EQ(FileMode(pwdFile()), 0600u);
    dialog = open();
    EXPECT_EQ(dialog->ui.medtPassword1->text(), QStringLiteral("wxyz9876"));
    // Still one box: the repaired file is offered without a new warning.
    EXPECT_EQ(boxes.count(), 1);
}

TEST_F(FileExportPasswordTest, EnterMovesByWhatTheBoxesHold)
{
    const struct
    {
        const char *from;
        const char *first;
        const char *second;
        const char *to;
    } cases[] = {
        {"medtPassword1", "abcd1234", "", "medtPassword2"},   {"medtPassword1", "", "", "btnCancel"},
        {"medtPassword2", "", "abcd1234", "chkSavePassword"}, {"medtPassword2", "abcd1234", "", "medtPassword1"},
        {"chkSavePassword", "abcd1234", "", "btnSet"},        {"chkSavePassword", "", "", "btnCancel"},
    };
    for (const auto &c : cases) {
        auto dialog = open();
        // The window is activated so that setFocus and the key press take effect.
        dialog->activateWindow();
        dialog->ui.medtPassword1->setText(QString::fromLatin1(c.first));
        dialog->ui.medtPassword2->setText(QString::fromLatin1(c.second));
        QWidget *from = find(QString::fromLatin1(c.from), dialog.get());
        from->setFocus();
        QTest::keyClick(from, Qt::Key_Return);
        // Enter from a filled first box goes to the second box, and from an empty one to Cancel;
        // the later rows show the same dependence on what the boxes hold.
        EXPECT_EQ(dialog->focusWidget(), find(QString::fromLatin1(c.to), dialog.get())) << c.from << " " << c.first;
        if (QString::fromLatin1(c.to).startsWith(QStringLiteral("medt"))) {
            auto *edit = static_cast<QLineEdit *>(dialog->focusWidget());
            // When the target is an edit box, its whole text is selected.
            EXPECT_EQ(edit->selectedText(), edit->text());
        }
        // Enter never submits the dialog or shows a box.
        EXPECT_EQ(boxes.count(), 0);
        EXPECT_TRUE(dialog->isVisible());
    }
}

} // namespace
