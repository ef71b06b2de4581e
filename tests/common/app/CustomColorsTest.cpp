// The custom colours of the colour dialog and the colour numbers of the settings files.
#include "common/app/CustomColors.h"
#include "common/app/ColorRef.h"

#include "platform/Cp932.h"
#include "support/FileBytes.h"
#include "support/TestFolders.h"

#include <QRandomGenerator>

#include <gtest/gtest.h>

namespace {

// ColorFromColorRef takes red from the low byte, green from the next and blue from the third, and
// drops any bits above them; ColorRefFromColor packs the same way, so a number with a high byte
// comes back only as its low 24 bits. Example: 0x123456 gives red 0x56, green 0x34, blue 0x12.
TEST(ColorRef, RedIsTheLowByte)
{
    struct Case
    {
        qint64 number;
        QColor color;
    };
    const Case cases[] = {
        {0x0000FF, QColor(255, 0, 0)},
        {0x00FF00, QColor(0, 255, 0)},
        {0xFF0000, QColor(0, 0, 255)},
        {16777215, QColor(255, 255, 255)},
        {0x123456, QColor(0x56, 0x34, 0x12)},
        {0x80123456, QColor(0x56, 0x34, 0x12)}, // a system-colour flag is no part of the colour
    };
    for (const Case &c : cases) {
        EXPECT_EQ(ColorFromColorRef(c.number), c.color) << c.number;
        // The mask makes every case a round trip: for 0x80123456 the expected number is 0x123456.
        EXPECT_EQ(ColorRefFromColor(c.color), c.number & 0xFFFFFF) << c.number;
    }
}

TEST(CustomColors, ReadsBlueGreenRedDigitsAndBlackForWhatIsMissingOrMalformed)
{
    TestFolders folders;
    const QString file = folders.file(QStringLiteral("settings/CstmClr.ini"));
    // Each value is six hexadecimal digits in blue, green, red order, so "0000FF" is red and
    // "FF0000" blue. Lower-case digits still read (slot 2), and the section name matches although
    // it is written here in lower case. Slots 4 and 6 to 10 hold five digits, a 0x prefix, a sign,
    // a leading space, letters beyond F and seven digits. Slots 5 and 11 are absent.
    ASSERT_TRUE(WriteFileBytes(file, "[common]\r\n"
                                     "0=0000FF\r\n"
                                     "1=FF0000\r\n"
                                     "2=00ff00\r\n"
                                     "3=FFFFFF\r\n"
                                     "4=12345\r\n"
                                     "6=0x1234\r\n"
                                     "7=+12345\r\n"
                                     "8= 12345\r\n"
                                     "9=GGGGGG\r\n"
                                     "10=1234567\r\n"
                                     "15=\x82\x50\x82\x51\x82\x52\x82\x53\x82\x54\x82\x55\r\n")); // full-width digits
    const CustomColorArray colors = ReadCustomColors(file);
    EXPECT_EQ(colors[0], QColor(Qt::red));
    EXPECT_EQ(colors[1], QColor(Qt::blue));
    EXPECT_EQ(colors[2], QColor(Qt::green));
    EXPECT_EQ(colors[3], QColor(Qt::white));
    // Every slot that is malformed or missing reads as black rather than as a partly parsed
    // number.
    for (int slot : {4, 5, 6, 7, 8, 9, 10, 11, 15})
        EXPECT_EQ(colors[slot], QColor(Qt::black)) << slot;
}

TEST(CustomColors, SixteenColoursComeBackEqualInUpperCaseDigits)
{
    TestFolders folders;
    const QString file = folders.settingsFolder() + QStringLiteral("CstmClr.ini");
    // A comment line and another section come first, so the write has to keep them.
    ASSERT_TRUE(WriteFileBytes(file, "; kept\r\n[OTHER]\r\nKey=1\r\n"));
    CustomColorArray colors;
    for (int i = 0; i < 16; ++i)
        colors[i] = QColor(i * 16, 255 - i * 7, 0xAB);
    ASSERT_TRUE(WriteCustomColors(file, colors));
    EXPECT_EQ(ReadCustomColors(file), colors);
    const QByteArray bytes = ReadFileBytes(file);
    EXPECT_TRUE(bytes.startsWith("; kept\r\n[OTHER]\r\nKey=1\r\n")) << bytes.constData();
    // The section comes back upper case as "[COMMON]", with the slots in number order right after
    // it.
    EXPECT_TRUE(bytes.contains("[COMMON]\r\n0=ABFF00\r\n1=ABF810\r\n")) << bytes.constData();
    EXPECT_TRUE(bytes.contains("\r\n15=AB96F0\r\n")) << bytes.constData();
}

// A file that does not exist gives sixteen black colours. WriteCustomColors returns false when the
// file's folder is missing, since it does not create that folder.
TEST(CustomColors, AMissingFileIsBlackAndAnUnwritableOneIsReported)
{
    TestFolders folders;
    CustomColorArray black;
    black.fill(QColor(Qt::black));
    EXPECT_EQ(ReadCustomColors(folders.settingsFolder() + QStringLiteral("none.ini")), black);
    EXPECT_FALSE(WriteCustomColors(folders.rootPath() + QStringLiteral("/missing/CstmClr.ini"), black));
}

TEST(CustomColors, MalformedFilesNeverCrashTheReader)
{
    TestFolders folders;
    const QString file = folders.settingsFolder() + QStringLiteral("CstmClr.ini");
    const QByteArray valid = "[COMMON]\r\n0=0000FF\r\n1=00FF00\r\n2=FF0000\r\n15=FFFFFF\r\n";
    // A fixed seed makes every round repeat the same way. Each of the 200 fuzzed files must still
    // give sixteen valid colours.
    QRandomGenerator random(46);
    for (int round = 0; round < 200; ++round) {
        ASSERT_TRUE(WriteFileBytes(file, FuzzedBytes(random, valid)));
        for (const QColor &color : ReadCustomColors(file))
            EXPECT_TRUE(color.isValid());
    }
    // A value of 1 << 20 = 1048576 'F' characters is read as black, not cut down to its first six
    // digits.
    ASSERT_TRUE(WriteFileBytes(file, "[COMMON]\r\n5=" + QByteArray(1 << 20, 'F') + "\r\n"));
    EXPECT_EQ(ReadCustomColors(file)[5], QColor(Qt::black));
}

} // namespace
