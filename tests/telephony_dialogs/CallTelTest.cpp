// The outgoing-call dialog against the telephony stand-ins: the question, the digits and port the
// library dials, the port entries of a kind and the stored port choice.
#include "telephony/CallTel.h"
#include "DeviceDialogFixture.h"

#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

namespace {

// DialPortNumbers turns a bit mask into port numbers. Counting bits from 0, bit n gives port n+1,
// in ascending order: 0x06 sets bits 1 and 2, so it gives ports 2 and 3. 0x60 sets only bits past
// the fifth, so it gives nothing.
TEST(DialPorts, OneEntryPerSetBitNumberedByItsBit)
{
    EXPECT_EQ(DialPortNumbers(0x00), QList<int>());
    EXPECT_EQ(DialPortNumbers(0x01), QList<int>({1}));
    EXPECT_EQ(DialPortNumbers(0x06), QList<int>({2, 3}));
    EXPECT_EQ(DialPortNumbers(0x1F), QList<int>({1, 2, 3, 4, 5}));
    EXPECT_EQ(DialPortNumbers(0x60), QList<int>()); // bits above port 5 are no ports
}

class CallDialog : public DeviceDialogTest
{
protected:
    // Each call replaces the previous dialog, so a loop can reopen it after changing the stored
    // settings. The default number keeps its hyphens so the dial log can show that they are
    // stripped.
    void open(const QStringList &numbers = {QStringLiteral("03-1234-5678")})
    {
        dialog = std::make_unique<TCallsTelephone>(nullptr);
        dialog->SetTelList(numbers);
    }
    QComboBox *combo(const char *name) const { return dialog->findChild<QComboBox *>(QString::fromLatin1(name)); }
    QStringList portTexts() const
    {
        QStringList texts;
        for (int i = 0; i < combo("cbxPort")->count(); ++i)
            texts << combo("cbxPort")->itemText(i);
        return texts;
    }
    int storedPort() const
    {
        // The default of -1 tells "never written" apart from a stored index of 0. NoDialsNothing
        // depends on this.
        return IniFile(SettingsFileName())
            .ReadInteger(QStringLiteral("CALL TELEPHONE"), QStringLiteral("AnalogPort"), -1);
    }

    std::unique_ptr<TCallsTelephone> dialog;
};

TEST_F(CallDialog, AsksAndDialsTheDigits)
{
    useLibrary(0, 2);
    open();
    boxes.answer(IDYES);
    dialog->btnCallClick();
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().text, QStringLiteral("「03-1234-5678」に電話をかけます  \r\nよろしいですか？  "));
    EXPECT_EQ(boxes.last().buttons, unsigned(MB_YESNO));
    EXPECT_EQ(boxes.last().icon, unsigned(MB_ICONQUESTION));
    // The log line is the library name, the port and the number with its hyphens removed:
    // "03-1234-5678" becomes "0312345678". The stored value 0 is the combo index of the port used.
    EXPECT_EQ(dialLog(), QStringLiteral("QVComm3\t1\t0312345678\n"));
    EXPECT_EQ(storedPort(), 0);
    EXPECT_EQ(dialog->focusWidget(), dialog->findChild<QPushButton *>(QStringLiteral("btnCancel")));
}

TEST_F(CallDialog, NoDialsNothing)
{
    useLibrary(0, 2);
    open();
    // Answering No skips both the dial and the write of AnalogPort, so storedPort falls back to
    // its default of -1.
    boxes.answer(IDNO);
    dialog->btnCallClick();
    EXPECT_TRUE(dialLog().isEmpty());
    EXPECT_EQ(storedPort(), -1);
}

TEST_F(CallDialog, ThePortDialledIsTheEntrysPortNumber)
{
    useLibrary(0, 13); // ports 2 and 3
    open();
    EXPECT_EQ(portTexts(), QStringList({"ポート２", "ポート３"}));
    EXPECT_FALSE(dialog->findChild<QGroupBox *>(QStringLiteral("gbxPort"))->isHidden());
    EXPECT_TRUE(dialog->findChild<QGroupBox *>(QStringLiteral("gbxExtension"))->isHidden());
    boxes.answer(IDYES);
    dialog->btnCallClick();
    // The first entry dials port 2, not index+1. After index 1 is picked, the next dial uses port
    // 3 and appends a second log line. The stored value is the index 1, not the port number.
    EXPECT_EQ(dialLog(), QStringLiteral("QVComm3\t2\t0312345678\n"));
    combo("cbxPort")->setCurrentIndex(1);
    boxes.answer(IDYES);
    dialog->btnCallClick();
    EXPECT_EQ(dialLog(), QStringLiteral("QVComm3\t2\t0312345678\nQVComm3\t3\t0312345678\n"));
    EXPECT_EQ(storedPort(), 1);
}

TEST_F(CallDialog, TheStoredPortIsSelectedWhenItExists)
{
    useLibrary(0, 21); // ports 1 to 5
    // Each pair is the stored text and the index expected selected among five entries (indices 0
    // to 4). "5" is past the last index, and "-1" and "x" are not usable, so all three fall back
    // to index 0.
    const std::pair<const char *, int> cases[] = {{"3", 3}, {"4", 4}, {"5", 0}, {"-1", 0}, {"x", 0}};
    for (const auto &[stored, selected] : cases) {
        IniFile(SettingsFileName())
            .WriteString(QStringLiteral("CALL TELEPHONE"), QStringLiteral("AnalogPort"), QString::fromLatin1(stored));
        open();
        EXPECT_EQ(combo("cbxPort")->currentIndex(), selected) << stored;
    }
}

TEST_F(CallDialog, OpticalLineShowsTheOutgoingExtensionAndDialsPortOne)
{
    // The extension " 31 " is written with spaces and is expected back trimmed as "31".
    ASSERT_TRUE(WriteFileBytes(folders.settingsFolder() + QStringLiteral("QVComm3ip.ini"), "[SIP]\r\nFrom= 31 \r\n"));
    useLibrary(1, 211);
    open({QString(), QStringLiteral("0312345678"), QStringLiteral("09012345678")});
    EXPECT_EQ(dialog->findChild<QLineEdit *>(QStringLiteral("edtExtension"))->text(), QStringLiteral("31"));
    EXPECT_FALSE(dialog->findChild<QGroupBox *>(QStringLiteral("gbxExtension"))->isHidden());
    EXPECT_TRUE(dialog->findChild<QGroupBox *>(QStringLiteral("gbxPort"))->isHidden());
    // The first number is empty, so the list keeps two entries and selects the first non-empty
    // one. The dial goes through library 1's name on port 1.
    EXPECT_EQ(combo("cbxTel")->count(), 2); // the empty number is left out
    EXPECT_EQ(combo("cbxTel")->currentText(), QStringLiteral("0312345678"));
    boxes.answer(IDYES);
    dialog->btnCallClick();
    EXPECT_EQ(dialLog(), QStringLiteral("QVComm3ip\t1\t0312345678\n"));
}

// Without an extension the line does not know which telephone to ring first.
TEST_F(CallDialog, OpticalLineWithoutAnExtensionSaysSoAndDialsNothing)
{
    // Each case removes the file first, so a file written by an earlier case cannot satisfy a
    // later one.
    const char *const files[] = {"[SIP]\r\nFrom=\r\n", "[SIP]\r\n", nullptr}; // empty, missing, no file
    for (const char *file : files) {
        const QString ini = folders.settingsFolder() + QStringLiteral("QVComm3ip.ini");
        QFile::remove(ini);
        if (file) {
            ASSERT_TRUE(WriteFileBytes(ini, file));
        }
        useLibrary(1, 211);
        open({QStringLiteral("0312345678")});
        // Message boxes pile up across the loop, so the check counts from this case's starting
        // point. Exactly one box, the information box, means no Yes/No question was asked.
        const int before = boxes.count();
        dialog->btnCallClick();
        ASSERT_EQ(boxes.count(), before + 1) << (file ? file : "no file");
        EXPECT_EQ(boxes.last().text, QStringLiteral("使用する電話機の内線番号が設定されていません  \r\n"
                                                    "環境設定で事前に設定しておく必要があります  "));
        EXPECT_EQ(boxes.last().icon, unsigned(MB_ICONINFORMATION));
        EXPECT_EQ(dialLog(), QString());
    }
}

} // namespace
