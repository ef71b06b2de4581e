/*
 * Reads and writes QVComm3ip.ini and runs the dialog that edits it for one device kind. The
 * constructor reads the file once. ShowKindPage turns the kind into a page number with
 * IPPBXPageOfKind, shows that page's tab and fills only the edits the page has. btnSetClick
 * validates with check, asks for confirmation, lays the edits over the file values with
 * enteredValues and hands them to WriteIPPBXValues. The writer creates the file with restricted
 * permissions before any value reaches it, writes Host plus the keys of the page, and checks the
 * permissions again afterwards.
 */
#include "telephony/SetIPPBX.h"

#include "common/app/Folders.h"
#include "common/app/HandlerGuard.h"
#include "common/app/ProductInfo.h"
#include "common/controls/DialogConventions.h"
#include "common/text/StrFunc.h"
#include "common/ui/MsgBoxPos.h"
#include "platform/Cp932.h"
#include "platform/GroupFolder.h"
#include "platform/IniFile.h"

#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>

#include <fcntl.h>
#include <unistd.h>

namespace {

// From lives in the SIP section, and every other key in the IPPBX section.
const QString IPPBX = QStringLiteral("IPPBX");
const QString SIP = QStringLiteral("SIP");

// Code page 932 gives one byte per single-byte character, so "ab" gives 2 bytes for 2 characters
// (false) and "あ" gives 2 bytes for 1 (true); a character it cannot encode clears ok, which also
// counts as true.
bool HasDoubleByteChar(const QString &text)
{
    bool ok = true;
    const QByteArray bytes = Cp932::FromUnicode(text, &ok);
    return !ok || bytes.size() != text.size();
}

// Group members share the settings folder when it grants them write access; nobody else may
// read the file.
QFile::Permissions IPPBXFilePermissions(const QString &fileName)
{
    QFile::Permissions permissions = QFile::ReadOwner | QFile::WriteOwner;
    // 0060 holds the group read and write bits, so either bit on the folder's mode opens the file
    // to the group.
    if (SecretFileMode(QFileInfo(fileName).absolutePath()) & 0060)
        permissions |= QFile::ReadGroup | QFile::WriteGroup;
    return permissions;
}

// Only the owner, group and other bits are compared, leaving out the flags QFile reports for the
// current user.
constexpr QFile::Permissions AccessBits = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                                          QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther |
                                          QFile::ExeOther;

bool HasPermissions(const QString &fileName, QFile::Permissions permissions)
{
    // An exact match is required, so an extra bit such as ReadOther makes this false.
    return (QFile::permissions(fileName) & AccessBits) == permissions;
}

// Creates the file with its final permissions before any value reaches it; the writes that
// follow replace it and keep them. It starts with the section that is written first.
bool CreatePrivateFile(const QString &fileName, QFile::Permissions permissions)
{
    const QByteArray path = QFile::encodeName(fileName);
    const mode_t mode = permissions.testFlag(QFile::ReadGroup) ? 0660 : 0600;
    // O_EXCL creates the file only when it is absent; when open fails, an existing file counts as
    // success and any other failure as false.
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd < 0)
        return QFileInfo::exists(fileName);
    // The header keeps a new file from being empty.
    static const char firstSection[] = "[IPPBX]\r\n";
    const bool written = ::write(fd, firstSection, sizeof firstSection - 1) == sizeof firstSection - 1;
    ::close(fd);
    // The mode given to open may be narrowed by the process umask, so the exact bits are set
    // afterwards.
    return written && QFile::setPermissions(fileName, permissions);
}

} // namespace

bool IsValidIPv4Address(const QString &text)
{
    // "1.2.3" gives 3 parts and "1.2.3.4." gives 5, the last empty, so both fail.
    const QStringList parts = text.split(u'.');
    if (parts.size() != 4)
        return false;
    for (const QString &part : parts) {
        bool ok = false;
        // "010" reads as 10 but is written back as "10", so it is refused.
        const int value = part.toInt(&ok);
        // Written back in decimal it must read the same: no sign, no leading zero, no blank.
        if (!ok || value < 0 || value > 255 || QString::number(value) != part)
            return false;
    }
    return true;
}

// For example, kind 223 gives page 2, and kind 300 falls through to page 9.
int IPPBXPageOfKind(int kind)
{
    if (kind == 211)
        return 1;
    if (kind >= 221 && kind <= 227)
        return 2;
    if (kind == 241)
        return 3;
    if (kind >= 250 && kind <= 261)
        return 4;
    if (kind == 299)
        return 5;
    return 9;
}

QString IPPBXIniFileName()
{
    return SettingsFolder + QStringLiteral("QVComm3ip.ini");
}

TIPPBXValues ReadIPPBXValues(const QString &fileName)
{
    // A missing file gives all-empty values without creating the file.
    if (!QFileInfo::exists(fileName))
        return {};
    const IniFile ini(fileName);
    TIPPBXValues values;
    values.Host = ini.ReadString(IPPBX, QStringLiteral("Host"), QString()).trimmed();
    values.From = ini.ReadString(SIP, QStringLiteral("From"), QString()).trimmed();
    values.Telno = ini.ReadString(IPPBX, QStringLiteral("Telno"), QString()).trimmed();
    values.User = ini.ReadString(IPPBX, QStringLiteral("User"), QString()).trimmed();
    values.Password = ini.ReadString(IPPBX, QStringLiteral("Password"), QString()).trimmed();
    return values;
}

bool WriteIPPBXValues(const QString &fileName, int page, const TIPPBXValues &values)
{
    // The permissions are decided from the folder before the file is created, so a new file never
    // exists with wider bits.
    const QFile::Permissions permissions = IPPBXFilePermissions(fileName);
    if (!CreatePrivateFile(fileName, permissions))
        return false;
    // A file left readable by others before is closed to them first.
    if (!HasPermissions(fileName, permissions) && !QFile::setPermissions(fileName, permissions))
        return false;

    // Success depends on UpdateFile below, so a value set here counts only if that call succeeds.
    IniFile ini(fileName, IniFile::WriteMode::Deferred);
    ini.WriteString(IPPBX, QStringLiteral("Host"), values.Host.trimmed());
    const auto writeTelno = [&] { ini.WriteString(IPPBX, QStringLiteral("Telno"), values.Telno.trimmed()); };
    const auto writeFrom = [&] { ini.WriteString(SIP, QStringLiteral("From"), values.From.trimmed()); };
    const auto writeUser = [&] { ini.WriteString(IPPBX, QStringLiteral("User"), values.User.trimmed()); };
    const auto writePassword = [&] { ini.WriteString(IPPBX, QStringLiteral("Password"), values.Password.trimmed()); };
    // Page 1 writes From and Telno, page 2 User and Password, pages 3 and 9 all four, and pages 4
    // and 5 Telno; any other page writes Host alone.
    switch (page) {
    case 1:
        writeFrom();
        writeTelno();
        break;
    case 2:
        writeUser();
        writePassword();
        break;
    case 3:
    case 9:
        writeUser();
        writePassword();
        writeTelno();
        writeFrom();
        break;
    case 4:
    case 5:
        writeTelno();
        break;
    default:
        break;
    }
    // The permissions are checked again after the rewrite, and any difference reports failure.
    return ini.UpdateFile() && HasPermissions(fileName, permissions);
}

TSetIPPBXDetail::TSetIPPBXDetail(QWidget *owner) : QDialog(owner)
{
    ui.setupUi(this, hints);
    connect(ui.btnSet, &QPushButton::clicked, this, Guarded(this, &TSetIPPBXDetail::btnSetClick));
    connect(ui.btnCancel, &QPushButton::clicked, this, Guarded(this, &QDialog::reject));

    DialogConventions::install(this);

    const QString fileName = IPPBXIniFileName();
    // Kept so that btnSetClick asks to set the values up or to set them again.
    IniExisted = QFileInfo::exists(fileName);
    fileValues = ReadIPPBXValues(fileName);
}

const TIPPBXPageEdits &TSetIPPBXDetail::shownEdits() const
{
    // The page number is the index, 1 to 5 or 9 as IPPBXPageOfKind gives it.
    return ui.pages[static_cast<std::size_t>(page)];
}

void TSetIPPBXDetail::ShowKindPage(const QString &name, int kind)
{
    kindName = name;
    kindId = kind;
    page = IPPBXPageOfKind(kind);
    ui.edtKind->setText(name);
    ui.edtHost->setText(fileValues.Host);
    const TIPPBXPageEdits &edits = shownEdits();
    // The tab is found by name from the page number, so page 2 shows "tabstParam2".
    ui.pgctlSetting->setCurrentWidget(findChild<QWidget *>(QStringLiteral("tabstParam%1").arg(page)));
    // Each edit is filled only when the page has it, since a page may lack some of the four.
    if (edits.Telno)
        edits.Telno->setText(fileValues.Telno);
    if (edits.From)
        edits.From->setText(fileValues.From);
    if (edits.User)
        edits.User->setText(fileValues.User);
    if (edits.Password)
        edits.Password->setText(fileValues.Password);
    // Only the shown page's edits take part in the tab order.
    for (int i = 0; i < ui.pgctlSetting->count(); ++i)
        ui.pgctlSetting->widget(i)->setEnabled(ui.pgctlSetting->widget(i) == ui.pgctlSetting->currentWidget());
}

// Returns false so that check can refuse in a single return statement.
bool TSetIPPBXDetail::refuse(QLineEdit *edit, const QString &message, bool caretAtEnd)
{
    MessageBoxPos(this, message, ProductTitle(), MB_OK | MB_ICONINFORMATION, MBP_CENTER_OWNER);
    edit->setFocus();
    if (caretAtEnd)
        edit->setCursorPosition(static_cast<int>(edit->text().size()));
    return false;
}

bool TSetIPPBXDetail::check()
{
    // Blank host text is reported as missing, and any other text must be a dotted IPv4 address
    // after trimming.
    const QString host = ui.edtHost->text().trimmed();
    if (host.isEmpty())
        return refuse(ui.edtHost, QStringLiteral("IPアドレスを入力してください  "));
    if (!IsValidIPv4Address(host))
        return refuse(ui.edtHost, QStringLiteral("正しいIPアドレスを入力してください  "), true);

    const QString extensionMissing = QStringLiteral("内線番号を入力してください  ");
    const QString passwordHalfWidth = QStringLiteral("パスワードは半角で入力してください  ");
    const TIPPBXPageEdits &edits = shownEdits();
    // Pages 4, 5 and 9 check only the host; page 2 lets the password stay empty, while page 3
    // requires it.
    switch (page) {
    case 1:
        if (edits.From->text().trimmed().isEmpty())
            return refuse(edits.From, extensionMissing);
        if (HasDoubleByteChar(edits.From->text()))
            return refuse(edits.From, QStringLiteral("内線番号は半角で入力してください  "));
        if (edits.Telno->text().trimmed().isEmpty())
            return refuse(edits.Telno, QStringLiteral("電話番号を入力してください  "));
        // The number passes only when filtering it to digits and hyphens leaves it unchanged.
        if (const QString number = edits.Telno->text().trimmed();
            FilterChars(number, FILTER_DIGITS | FILTER_HYPHEN) != number)
            return refuse(edits.Telno, QStringLiteral("電話番号は半角の数字とハイフンで入力してください  "));
        break;
    case 2:
        if (edits.User->text().trimmed().isEmpty())
            return refuse(edits.User, extensionMissing);
        if (HasDoubleByteChar(edits.Password->text()))
            return refuse(edits.Password, passwordHalfWidth);
        break;
    case 3:
        if (edits.User->text().trimmed().isEmpty())
            return refuse(edits.User, extensionMissing);
        if (edits.Password->text().trimmed().isEmpty())
            return refuse(edits.Password, QStringLiteral("パスワードを入力してください  "));
        if (HasDoubleByteChar(edits.Password->text()))
            return refuse(edits.Password, passwordHalfWidth);
        break;
    default:
        break;
    }
    return true;
}

TIPPBXValues TSetIPPBXDetail::enteredValues() const
{
    // What the page does not show keeps the value the file held.
    TIPPBXValues values = fileValues;
    // Host is read from the edit on every page.
    values.Host = ui.edtHost->text().trimmed();
    const TIPPBXPageEdits &edits = shownEdits();
    if (edits.Telno)
        values.Telno = edits.Telno->text().trimmed();
    if (edits.From)
        values.From = edits.From->text().trimmed();
    if (edits.User)
        values.User = edits.User->text().trimmed();
    if (edits.Password)
        values.Password = edits.Password->text().trimmed();
    return values;
}

void TSetIPPBXDetail::btnSetClick()
{
    if (!check())
        return;
    const QString question = IniExisted ? QStringLiteral("入力した内容で再設定します  \r\nよろしいですか？  ")
                                        : QStringLiteral("入力した内容で設定をおこないます  \r\nよろしいですか？  ");
    if (MessageBoxPos(this, question, ProductTitle(), MB_YESNO | MB_ICONQUESTION, MBP_CENTER_OWNER) != IDYES)
        return;
    const TIPPBXValues values = enteredValues();
    const QString fileName = IPPBXIniFileName();
    // On a failed write the dialog stays open and the message names the file.
    if (!WriteIPPBXValues(fileName, page, values)) {
        MessageBoxPos(this, QStringLiteral("設定ファイルに書き込めませんでした  \r\n") + fileName, ProductTitle(),
                      MB_OK | MB_ICONERROR, MBP_CENTER_OWNER);
        return;
    }
    MessageBoxPos(this, QStringLiteral("設定が完了しました  "), ProductTitle(), MB_OK | MB_ICONINFORMATION,
                  MBP_CENTER_OWNER);
    // The five values are compared with those read when the dialog opened, so setting the same
    // values again leaves DetailChanged false.
    detailChanged = values != fileValues;
    accept();
}
