// The optical-line detail dialog: the address rule, the page of each device kind, the checks of
// "設定" in order, and a save that touches only the shown page's keys.
#include "telephony/SetIPPBX.h"
#include "DeviceDialogFixture.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>

#include <sys/stat.h>

namespace {

// In these cases, only four dot-separated decimal numbers from 0 to 255 pass. Leading zeros,
// signs, spaces, hex, a trailing dot and full-width digits are refused.
TEST(IPv4Address, AcceptsOnlyFourPlainDecimalNumbersUpTo255)
{
    const struct
    {
        const char *text;
        bool valid;
    } cases[] = {
        {"192.168.1.10", true},
        {"0.0.0.0", true},
        {"255.255.255.255", true},
        {"192.168.01.10", false},
        {"192.168.1", false},
        {"256.1.1.1", false},
        {"1.2.3.4.5", false},
        {"1.2.3.", false},
        {"+1.2.3.4", false},
        {"1.2.3.-4", false},
        {"1.2 .3.4", false},
        {"0x1.2.3.4", false},
        {"", false},
        {"１.２.３.４", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(IsValidIPv4Address(QString::fromUtf8(c.text)), c.valid) << c.text;
}

TEST(IPPBXPage, FollowsTheKindRanges)
{
    // Each pair is a kind and its expected page. The kinds 201, 228, 262, 0 and 210 fall outside
    // every numbered page and all give page 9.
    const std::pair<int, int> cases[] = {{211, 1}, {221, 2}, {227, 2}, {241, 3}, {250, 4}, {261, 4},
                                         {299, 5}, {201, 9}, {228, 9}, {262, 9}, {0, 9},   {210, 9}};
    for (const auto &[kind, page] : cases)
        EXPECT_EQ(IPPBXPageOfKind(kind), page) << kind;
}

class DetailDialog : public DeviceDialogTest
{
protected:
    QString iniName() const { return folders.settingsFolder() + QStringLiteral("QVComm3ip.ini"); }

    void writeIni(const QByteArray &bytes) { ASSERT_TRUE(WriteFileBytes(iniName(), bytes)); }

    QLineEdit *edit(const char *name) const { return dialog->findChild<QLineEdit *>(QString::fromLatin1(name)); }

    void open(int kind)
    {
        dialog = std::make_unique<TSetIPPBXDetail>(nullptr);
        // The first argument is the label expected in edtKind; the kind picks the page.
        dialog->ShowKindPage(QStringLiteral("機器"), kind);
    }

    std::unique_ptr<TSetIPPBXDetail> dialog;
};

TEST_F(DetailDialog, ShowsThePageOfTheKindFilledFromTheFile)
{
    // The host is written with surrounding spaces, and the page must show it trimmed.
    writeIni("[IPPBX]\r\nHost= 10.0.0.1 \r\nTelno=0312345678\r\nUser=21\r\nPassword=secret\r\n[SIP]\r\nFrom=31\r\n");
    const std::pair<int, const char *> pages[] = {{211, "tabstParam1"}, {225, "tabstParam2"}, {241, "tabstParam3"},
                                                  {256, "tabstParam4"}, {299, "tabstParam5"}, {201, "tabstParam9"}};
    for (const auto &[kind, page] : pages) {
        open(kind);
        EXPECT_EQ(dialog->findChild<QStackedWidget *>(QStringLiteral("pgctlSetting"))->currentWidget()->objectName(),
                  QString::fromLatin1(page));
    }
    open(241);
    EXPECT_EQ(edit("edtKind")->text(), QStringLiteral("機器"));
    EXPECT_EQ(edit("edtHost")->text(), QStringLiteral("10.0.0.1"));
    EXPECT_EQ(edit("edtTelno3")->text(), QStringLiteral("0312345678"));
    EXPECT_EQ(edit("edtFrom3")->text(), QStringLiteral("31"));
    EXPECT_EQ(edit("edtUser3")->text(), QStringLiteral("21"));
    EXPECT_EQ(edit("edtPassword3")->text(), QStringLiteral("secret"));
    // The password is masked on screen.
    EXPECT_EQ(edit("edtPassword3")->echoMode(), QLineEdit::Password);
}

TEST_F(DetailDialog, ChecksRunInOrderWithTheirTextsAndFocus)
{
    struct Case
    {
        int kind;
        std::vector<std::pair<const char *, const char *>> fields;
        const char *message;
        const char *focus;
    };
    // Each case fills only the listed fields; no file exists, so the others start empty. The
    // checks stop at the first failure and focus its field. The third case also blanks the number,
    // yet the extension message wins, so the extension is checked first. Text of only spaces
    // counts as empty.
    const Case cases[] = {
        {211, {{"edtHost", "  "}}, "IPアドレスを入力してください  ", "edtHost"},
        {211, {{"edtHost", "192.168.01.10"}}, "正しいIPアドレスを入力してください  ", "edtHost"},
        {211,
         {{"edtHost", "192.168.1.10"}, {"edtFrom1", ""}, {"edtTelno1", ""}},
         "内線番号を入力してください  ",
         "edtFrom1"},
        {211, {{"edtHost", "192.168.1.10"}, {"edtFrom1", "２1"}}, "内線番号は半角で入力してください  ", "edtFrom1"},
        {211,
         {{"edtHost", "192.168.1.10"}, {"edtFrom1", "21"}, {"edtTelno1", " "}},
         "電話番号を入力してください  ",
         "edtTelno1"},
        {211,
         {{"edtHost", "192.168.1.10"}, {"edtFrom1", "21"}, {"edtTelno1", "03(1234)5678"}},
         "電話番号は半角の数字とハイフンで入力してください  ",
         "edtTelno1"},
        {222, {{"edtHost", "192.168.1.10"}, {"edtUser2", ""}}, "内線番号を入力してください  ", "edtUser2"},
        {222,
         {{"edtHost", "192.168.1.10"}, {"edtUser2", "21"}, {"edtPassword2", "ぱす"}},
         "パスワードは半角で入力してください  ",
         "edtPassword2"},
        {241, {{"edtHost", "192.168.1.10"}, {"edtUser3", ""}}, "内線番号を入力してください  ", "edtUser3"},
        {241,
         {{"edtHost", "192.168.1.10"}, {"edtUser3", "21"}, {"edtPassword3", ""}},
         "パスワードを入力してください  ",
         "edtPassword3"},
        {241,
         {{"edtHost", "192.168.1.10"}, {"edtUser3", "21"}, {"edtPassword3", "ｐass"}},
         "パスワードは半角で入力してください  ",
         "edtPassword3"},
    };
    for (const Case &c : cases) {
        open(c.kind);
        for (const auto &[name, text] : c.fields)
            edit(name)->setText(QString::fromUtf8(text));
        const int before = boxes.count();
        dialog->btnSetClick();
        ASSERT_EQ(boxes.count(), before + 1) << c.message;
        EXPECT_EQ(boxes.last().text, QString::fromUtf8(c.message));
        EXPECT_EQ(boxes.last().icon, unsigned(MB_ICONINFORMATION));
        EXPECT_EQ(dialog->focusWidget(), edit(c.focus)) << c.message;
        // No failed check may write the file.
        EXPECT_FALSE(QFile::exists(iniName()));
    }
}

TEST_F(DetailDialog, PagesWithoutFurtherChecksAndAnEmptyPasswordPass)
{
    // Host (and for 222 the user) is enough to reach the confirmation question on these pages.
    // Kind 222 passes with an empty password.
    for (int kind : {222, 250, 299, 201}) {
        open(kind);
        edit("edtHost")->setText(QStringLiteral("192.168.1.10"));
        if (kind == 222)
            edit("edtUser2")->setText(QStringLiteral("21"));
        boxes.answer(IDNO);
        dialog->btnSetClick();
        EXPECT_EQ(boxes.last().text, QStringLiteral("入力した内容で設定をおこないます  \r\nよろしいですか？  "))
            << kind;
        EXPECT_EQ(boxes.last().buttons, unsigned(MB_YESNO));
    }
    EXPECT_FALSE(QFile::exists(iniName())); // No leaves the dialog open with nothing written
}

// Page 4 edits only the host and number. Host arrives trimmed, and User, Password and SIP From
// keep their values from the file. Because a value changed, DetailChanged is true.
TEST_F(DetailDialog, SaveWritesTheShownPageOnlyAndReportsAChange)
{
    writeIni("[IPPBX]\r\nHost=10.0.0.1\r\nTelno=0312345678\r\nUser=21\r\nPassword=secret\r\n[SIP]\r\nFrom=31\r\n");
    open(256); // page 4: the number only
    edit("edtHost")->setText(QStringLiteral(" 10.0.0.2 "));
    edit("edtTelno4")->setText(QStringLiteral("0311112222,0322223333"));
    boxes.answer(IDYES);
    dialog->btnSetClick();
    ASSERT_EQ(boxes.count(), 2);
    EXPECT_EQ(boxes.shown()[0].text, QStringLiteral("入力した内容で再設定します  \r\nよろしいですか？  "));
    EXPECT_EQ(boxes.shown()[1].text, QStringLiteral("設定が完了しました  "));
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_TRUE(dialog->DetailChanged());
    EXPECT_EQ(ReadFileBytes(iniName()), QByteArray("[IPPBX]\r\nHost=10.0.0.2\r\nTelno=0311112222,0322223333\r\n"
                                                   "User=21\r\nPassword=secret\r\n[SIP]\r\nFrom=31\r\n"));
}

TEST_F(DetailDialog, SavingTheSameValuesIsNoChange)
{
    writeIni("[IPPBX]\r\nHost=10.0.0.1\r\nUser=21\r\nPassword=pw\r\n");
    open(221);
    boxes.answer(IDYES);
    dialog->btnSetClick();
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    // Saving the values as loaded still accepts the dialog, but reports no change.
    EXPECT_FALSE(dialog->DetailChanged());
}

TEST_F(DetailDialog, ANewFileIsReadableByItsOwnerOnly)
{
    open(241);
    edit("edtHost")->setText(QStringLiteral("192.168.1.10"));
    edit("edtTelno3")->setText(QStringLiteral("0312345678"));
    edit("edtFrom3")->setText(QStringLiteral("31"));
    edit("edtUser3")->setText(QStringLiteral("21"));
    // The password is saved trimmed, as "pw". A new file's keys are written in the order Host,
    // User, Password, Telno, then the SIP section.
    edit("edtPassword3")->setText(QStringLiteral(" pw "));
    boxes.answer(IDYES);
    dialog->btnSetClick();
    EXPECT_TRUE(dialog->DetailChanged());
    // The user bits are masked out because they mirror the owner's for the current user. What
    // remains must be exactly owner read and write.
    EXPECT_EQ(QFile::permissions(iniName()) & ~(QFile::ReadUser | QFile::WriteUser),
              QFile::ReadOwner | QFile::WriteOwner); // the user bits mirror the owner's
    EXPECT_EQ(ReadFileBytes(iniName()), QByteArray("[IPPBX]\r\nHost=192.168.1.10\r\nUser=21\r\nPassword=pw\r\n"
                                                   "Telno=0312345678\r\n[SIP]\r\nFrom=31\r\n"));
}

TEST(IPPBXFile, AFileOpenToOthersIsClosedToThemOnSave)
{
    TestFolders folders;
    const QString name = folders.settingsFolder() + QStringLiteral("QVComm3ip.ini");
    ASSERT_TRUE(WriteFileBytes(name, "[IPPBX]\r\nHost=10.0.0.1\r\n"));
    ASSERT_TRUE(QFile::setPermissions(name, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther));
    TIPPBXValues values;
    values.Host = QStringLiteral("10.0.0.1");
    values.Telno = QStringLiteral("1");
    // The file started readable by others; after this write, no read or write bit for others may
    // remain.
    ASSERT_TRUE(WriteIPPBXValues(name, 5, values));
    EXPECT_FALSE(QFile::permissions(name) & (QFile::ReadOther | QFile::WriteOther));
}

TEST(IPPBXFile, ARewriteKeepsTheFileClosedToOthers)
{
    TestFolders folders;
    struct Case
    {
        const char *folder;
        unsigned folderMode;
        unsigned fileMode;
    };
    // A private folder (0700) must give a 0600 file, and a setgid group folder (02770) a 0660
    // file.
    const Case cases[] = {{"own", 0700, 0600}, {"group", 02770, 0660}};
    for (const Case &c : cases) {
        const QString folder = folders.rootPath() + u'/' + QLatin1String(c.folder);
        ASSERT_TRUE(QDir().mkpath(folder));
        // chmod is called directly because Qt's permission flags have no setgid bit.
        ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), c.folderMode), 0);
        const QString name = folder + QStringLiteral("/QVComm3ip.ini");
        TIPPBXValues values;
        values.Host = QStringLiteral("10.0.0.1");
        values.User = QStringLiteral("21");
        values.Password = QStringLiteral("first");
        ASSERT_TRUE(WriteIPPBXValues(name, 2, values));
        EXPECT_EQ(FileMode(name), c.fileMode) << c.folder;
        values.Password = QStringLiteral("second");
        ASSERT_TRUE(WriteIPPBXValues(name, 2, values)); // replaced through a temporary file
        ASSERT_TRUE(IniFile(name).WriteString(QStringLiteral("IPPBX"), QStringLiteral("Telno"), QStringLiteral("1")));
        // The mode must hold after both the temporary-file replacement and the later IniFile
        // rewrite.
        EXPECT_EQ(FileMode(name), c.fileMode) << c.folder;
        EXPECT_TRUE(ReadFileBytes(name).contains("Password=second")) << c.folder;
    }
}

TEST(IPPBXFile, MissingFileReadsEmpty)
{
    TestFolders folders;
    // A missing file gives default-constructed values, not an error.
    EXPECT_EQ(ReadIPPBXValues(folders.settingsFolder() + QStringLiteral("QVComm3ip.ini")), TIPPBXValues{});
}

} // namespace
