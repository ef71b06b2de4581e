#include "telephony/SetIPPBX.h"

#include "common/app/Folders.h"
#include "common/app/ProductInfo.h"
#include "common/controls/DialogButtons.h"
#include "common/controls/DialogConventions.h"
#include "common/text/StrFunc.h"
#include "common/ui/AppSub.h"
#include "common/ui/MsgBoxPos.h"
#include "platform/Cp932.h"
#include "platform/GroupFolder.h"
#include "platform/IniFile.h"

#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <fcntl.h>
#include <unistd.h>

namespace {

const QString IPPBX = QStringLiteral("IPPBX");
const QString SIP = QStringLiteral("SIP");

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
    if (SecretFileMode(QFileInfo(fileName).absolutePath()) & 0060)
        permissions |= QFile::ReadGroup | QFile::WriteGroup;
    return permissions;
}

constexpr QFile::Permissions AccessBits = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                                          QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther |
                                          QFile::ExeOther;

bool HasPermissions(const QString &fileName, QFile::Permissions permissions)
{
    return (QFile::permissions(fileName) & AccessBits) == permissions;
}

// Creates the file with its final permissions before any value reaches it; the writes that
// follow replace it and keep them. It starts with the section that is written first.
bool CreatePrivateFile(const QString &fileName, QFile::Permissions permissions)
{
    const QByteArray path = QFile::encodeName(fileName);
    const mode_t mode = permissions.testFlag(QFile::ReadGroup) ? 0660 : 0600;
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd < 0)
        return QFileInfo::exists(fileName);
    static const char firstSection[] = "[IPPBX]\r\n";
    const bool written = ::write(fd, firstSection, sizeof firstSection - 1) == sizeof firstSection - 1;
    ::close(fd);
    return written && QFile::setPermissions(fileName, permissions);
}

QLabel *Label(const QString &text, QWidget *parent)
{
    return new QLabel(text, parent);
}

QLabel *RedLabel(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setStyleSheet(QStringLiteral("color: red;"));
    return label;
}

const QString Page1ExtensionHint = QStringLiteral("使用するIP電話機の内線番号を入力します");
const QString Page1NumberHint =
    QStringLiteral("IP電話番号を入力します\r\nここで設定した番号に電話かかってきた時に発信者の電話番号を取得します");
const QString Page2ExtensionHint = QStringLiteral(
    "機器側にこのパソコンを子機として事前に登録しておく必要があります\r\nここでは子機登録した時の内線番号を入力します");
const QString Page2PasswordHint = QStringLiteral("機器側にこのパソコンを子機として事前に登録しておく必要があります\r\n"
                                                 "ここでは子機登録した時のパスワードを入力します");
const QString ExtensionHint = QStringLiteral("着信を取得したい電話機の内線番号を入力します");
const QString Page3PasswordHint = QStringLiteral("BelleBoxで設定したWebパスワードを入力します");
const QString Page3NumberHint =
    QStringLiteral("追加で取得したい着信先の電話番号を入力します\r\nこの番号にかかってきた着信も取得されます\r\n"
                   "複数の番号を指定する場合は、番号をカンマで区切って入力します");
const QString OutgoingExtensionHint = QStringLiteral("電話を発信する際に利用する内線番号を入力します");
const QString Page4NumberHint =
    QStringLiteral("取得したい着信先の電話番号を入力します\r\nこの番号にかかってきた着信が取得されます\r\n"
                   "複数の番号を指定する場合は、番号をカンマで区切って入力します\r\n"
                   "未入力の場合は、すべての番号にかかってきた着信が取得されます");
const QString Page5NumberHint =
    QStringLiteral("取得したい着信先の電話番号や内線番号を入力します\r\nこの番号にかかってきた着信が取得されます\r\n"
                   "複数の番号を指定する場合は、番号をカンマで区切って入力します\r\n"
                   "未入力の場合は、すべての番号にかかってきた着信が取得されます");
const QString Page9PasswordHint = QStringLiteral("機器に接続するためのパスワードを入力します");
const QString Page9NumberHint = QStringLiteral(
    "取得したい電話番号や内線番号を入力します\r\n複数の番号を指定する場合は、番号をカンマで区切って入力します");
const QString AllNumbersNote = QStringLiteral("未入力の場合、すべての番号にかかってきた着信が取得されます");

} // namespace

bool IsValidIPv4Address(const QString &text)
{
    const QStringList parts = text.split(u'.');
    if (parts.size() != 4)
        return false;
    for (const QString &part : parts) {
        bool ok = false;
        const int value = part.toInt(&ok);
        // Written back in decimal it must read the same: no sign, no leading zero, no blank.
        if (!ok || value < 0 || value > 255 || QString::number(value) != part)
            return false;
    }
    return true;
}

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
    const QFile::Permissions permissions = IPPBXFilePermissions(fileName);
    if (!CreatePrivateFile(fileName, permissions))
        return false;
    // A file left readable by others before is closed to them first.
    if (!HasPermissions(fileName, permissions) && !QFile::setPermissions(fileName, permissions))
        return false;

    IniFile ini(fileName, IniFile::WriteMode::Deferred);
    ini.WriteString(IPPBX, QStringLiteral("Host"), values.Host.trimmed());
    const auto writeTelno = [&] { ini.WriteString(IPPBX, QStringLiteral("Telno"), values.Telno.trimmed()); };
    const auto writeFrom = [&] { ini.WriteString(SIP, QStringLiteral("From"), values.From.trimmed()); };
    const auto writeUser = [&] { ini.WriteString(IPPBX, QStringLiteral("User"), values.User.trimmed()); };
    const auto writePassword = [&] { ini.WriteString(IPPBX, QStringLiteral("Password"), values.Password.trimmed()); };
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
    return ini.UpdateFile() && HasPermissions(fileName, permissions);
}

TSetIPPBXDetail::TSetIPPBXDetail(QWidget *owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("SetIPPBXDetail"));
    setWindowTitle(QStringLiteral("対応機器の詳細設定"));
    setFont(QFont(QStringLiteral("ＭＳ Ｐゴシック"), 9));

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Label(QStringLiteral("対応機器を使用する際の詳細設定をおこないます"), this));
    layout->addWidget(Label(QStringLiteral("以下の項目を入力して「設定」をクリックしてください"), this));
    layout->addWidget(RedLabel(QStringLiteral("※機器を使用する環境が事前に整備されている必要があります"), this));
    layout->addWidget(RedLabel(QStringLiteral("環境の構築や設定に関しては機器の販売元にお問い合わせください"), this));

    auto *common = new QGridLayout;
    auto *lblKind = Label(QStringLiteral("機器名："), this);
    edtKind = new QLineEdit(this);
    edtKind->setObjectName(QStringLiteral("edtKind"));
    edtKind->setReadOnly(true);
    edtKind->setFocusPolicy(Qt::NoFocus);
    auto *msgKind = Label(QStringLiteral("選択されている対応機器名を表示しています"), this);
    auto *lblHost = Label(QStringLiteral("IPアドレス："), this);
    edtHost = new QLineEdit(this);
    edtHost->setObjectName(QStringLiteral("edtHost"));
    edtHost->setMaxLength(50);
    auto *msgHost = Label(QStringLiteral("ご使用の機器のIPアドレスを入力してください"), this);
    common->addWidget(lblKind, 0, 0);
    common->addWidget(edtKind, 0, 1);
    common->addWidget(msgKind, 1, 1);
    common->addWidget(lblHost, 2, 0);
    common->addWidget(edtHost, 2, 1);
    common->addWidget(msgHost, 3, 1);
    common->setColumnMinimumWidth(1, ScaleDpi(300));
    layout->addLayout(common);
    hints.add({lblKind, edtKind, msgKind}, QStringLiteral("対応機器として選択されている機器名を表示します"));
    hints.add({lblHost, edtHost, msgHost}, QStringLiteral("使用している機器のIPアドレスを入力します"));

    pgctlSetting = new QStackedWidget(this);
    pgctlSetting->setObjectName(QStringLiteral("pgctlSetting"));
    layout->addWidget(pgctlSetting);
    buildPages();

    btnSet = DialogButton(this, "btnSet", QStringLiteral("設定"));
    btnCancel = DialogButton(this, "btnCancel", QStringLiteral("キャンセル"));
    layout->addLayout(RightButtonRow({btnSet, btnCancel}));
    connect(btnSet, &QPushButton::clicked, this, &TSetIPPBXDetail::btnSetClick);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);

    DialogConventions::install(this);

    const QString fileName = IPPBXIniFileName();
    IniExisted = QFileInfo::exists(fileName);
    fileValues = ReadIPPBXValues(fileName);
}

QWidget *TSetIPPBXDetail::buildPage(int number, PageEdits &edits)
{
    auto *pageWidget = new QWidget(pgctlSetting);
    pageWidget->setObjectName(QStringLiteral("tabstParam%1").arg(number));
    auto *grid = new QGridLayout(pageWidget);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setColumnMinimumWidth(1, ScaleDpi(300));
    int row = 0;
    // One field: its label, its edit and the lines below it share one hint.
    const auto field = [&](QLineEdit *&edit, const QString &name, const QString &label, int maxLength,
                           const QStringList &lines, const QString &hint, bool password = false) {
        auto *lbl = Label(label, pageWidget);
        edit = new QLineEdit(pageWidget);
        edit->setObjectName(name + QString::number(number));
        if (maxLength > 0)
            edit->setMaxLength(maxLength);
        if (password)
            edit->setEchoMode(QLineEdit::Password);
        grid->addWidget(lbl, row, 0);
        grid->addWidget(edit, row++, 1);
        QList<QWidget *> shared{lbl, edit};
        for (const QString &line : lines) {
            auto *msg = Label(line, pageWidget);
            grid->addWidget(msg, row++, 1);
            shared.append(msg);
        }
        for (QWidget *w : shared)
            hints.add(w, hint);
    };
    const QString telno = QStringLiteral("edtTelno");
    const QString from = QStringLiteral("edtFrom");
    const QString user = QStringLiteral("edtUser");
    const QString password = QStringLiteral("edtPassword");
    switch (number) {
    case 1:
        field(edits.Telno, telno, QStringLiteral("電話番号："), 0,
              {QStringLiteral("IP電話番号を入力してください"),
               QStringLiteral("この番号にかかってきた着信が取得されます")},
              Page1NumberHint);
        field(edits.From, from, QStringLiteral("内線番号："), 50,
              {QStringLiteral("使用するIP電話機の内線番号を入力してください")}, Page1ExtensionHint);
        break;
    case 2:
        field(edits.User, user, QStringLiteral("内線番号："), 31,
              {QStringLiteral("このパソコンを子機登録した時の内線番号を入力してください")}, Page2ExtensionHint);
        field(edits.Password, password, QStringLiteral("パスワード："), 31,
              {QStringLiteral("このパソコンを子機登録した時のパスワードを入力してください")}, Page2PasswordHint, true);
        break;
    case 3:
        field(edits.Telno, telno, QStringLiteral("対象番号："), 0,
              {QStringLiteral("追加で取得したい着信先の電話番号を入力してください")}, Page3NumberHint);
        field(edits.From, from, QStringLiteral("発信用内線："), 50,
              {QStringLiteral("電話を発信する際に利用する内線番号を入力してください")}, OutgoingExtensionHint);
        field(edits.User, user, QStringLiteral("内線番号："), 31,
              {QStringLiteral("着信を取得したい電話機の内線番号を入力してください")}, ExtensionHint);
        field(edits.Password, password, QStringLiteral("パスワード："), 31,
              {QStringLiteral("BelleBoxで設定したWebパスワードを入力してください")}, Page3PasswordHint, true);
        break;
    case 4:
        field(edits.Telno, telno, QStringLiteral("対象番号："), 0,
              {QStringLiteral("取得したい着信先の電話番号を入力してください"), AllNumbersNote}, Page4NumberHint);
        break;
    case 5:
        field(edits.Telno, telno, QStringLiteral("対象番号："), 0,
              {QStringLiteral("取得したい着信先の電話番号や内線番号を入力してください"), AllNumbersNote},
              Page5NumberHint);
        break;
    default:
        field(edits.Telno, telno, QStringLiteral("対象番号："), 31,
              {QStringLiteral("取得したい着信先の電話番号や内線番号を入力してください")}, Page9NumberHint);
        field(edits.From, from, QStringLiteral("発信用内線："), 50,
              {QStringLiteral("電話を発信する際に利用する内線番号を入力してください")}, OutgoingExtensionHint);
        field(edits.User, user, QStringLiteral("内線番号："), 0,
              {QStringLiteral("着信を取得したい電話機の内線番号を入力してください")}, ExtensionHint);
        field(edits.Password, password, QStringLiteral("パスワード："), 31,
              {QStringLiteral("機器に接続するためのパスワードを入力してください")}, Page9PasswordHint, true);
        break;
    }
    grid->setRowStretch(row, 1);
    return pageWidget;
}

void TSetIPPBXDetail::buildPages()
{
    for (int number : {1, 2, 3, 4, 5, 9})
        pgctlSetting->addWidget(buildPage(number, pages[static_cast<std::size_t>(number)]));
}

const TSetIPPBXDetail::PageEdits &TSetIPPBXDetail::shownEdits() const
{
    return pages[static_cast<std::size_t>(page)];
}

void TSetIPPBXDetail::ShowKindPage(const QString &name, int kind)
{
    kindName = name;
    kindId = kind;
    page = IPPBXPageOfKind(kind);
    edtKind->setText(name);
    edtHost->setText(fileValues.Host);
    const PageEdits &edits = shownEdits();
    pgctlSetting->setCurrentWidget(findChild<QWidget *>(QStringLiteral("tabstParam%1").arg(page)));
    if (edits.Telno)
        edits.Telno->setText(fileValues.Telno);
    if (edits.From)
        edits.From->setText(fileValues.From);
    if (edits.User)
        edits.User->setText(fileValues.User);
    if (edits.Password)
        edits.Password->setText(fileValues.Password);
    // Only the shown page's edits take part in the tab order.
    for (int i = 0; i < pgctlSetting->count(); ++i)
        pgctlSetting->widget(i)->setEnabled(pgctlSetting->widget(i) == pgctlSetting->currentWidget());
}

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
    const QString host = edtHost->text().trimmed();
    if (host.isEmpty())
        return refuse(edtHost, QStringLiteral("IPアドレスを入力してください  "));
    if (!IsValidIPv4Address(host))
        return refuse(edtHost, QStringLiteral("正しいIPアドレスを入力してください  "), true);

    const QString extensionMissing = QStringLiteral("内線番号を入力してください  ");
    const QString passwordHalfWidth = QStringLiteral("パスワードは半角で入力してください  ");
    const PageEdits &edits = shownEdits();
    switch (page) {
    case 1:
        if (edits.From->text().trimmed().isEmpty())
            return refuse(edits.From, extensionMissing);
        if (HasDoubleByteChar(edits.From->text()))
            return refuse(edits.From, QStringLiteral("内線番号は半角で入力してください  "));
        if (edits.Telno->text().trimmed().isEmpty())
            return refuse(edits.Telno, QStringLiteral("電話番号を入力してください  "));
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
    values.Host = edtHost->text().trimmed();
    const PageEdits &edits = shownEdits();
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
    if (!WriteIPPBXValues(fileName, page, values)) {
        MessageBoxPos(this, QStringLiteral("設定ファイルに書き込めませんでした  \r\n") + fileName, ProductTitle(),
                      MB_OK | MB_ICONERROR, MBP_CENTER_OWNER);
        return;
    }
    MessageBoxPos(this, QStringLiteral("設定が完了しました  "), ProductTitle(), MB_OK | MB_ICONINFORMATION,
                  MBP_CENTER_OWNER);
    detailChanged = values != fileValues;
    accept();
}
