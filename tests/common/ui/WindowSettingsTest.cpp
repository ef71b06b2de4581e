// Window bounds in a window's section: centred defaults, stored values, the written keys, and the
// normal rectangle of a maximised window.
#include "common/ui/WindowSettings.h"

#include "common/ui/AppSub.h"
#include "platform/IniFile.h"
#include "support/FileBytes.h"
#include "support/QtPrinters.h"
#include "support/TestFolders.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// The cases below write this section header by hand into the file bytes, so the two spellings must
// match.
const QString Section = QStringLiteral("MEIBO LIST");

// This is the primary screen size after ScaleDpi(..., false), in the same units as the stored
// keys, so the centring arithmetic in the cases can subtract stored widths before OnScreen scales
// the result.
QSize Screen96()
{
    const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
    return {ScaleDpi(screen.width(), false), ScaleDpi(screen.height(), false)};
}

// Scales all four stored-unit values with ScaleDpi to build the rectangle that ReadWindowBounds
// should return.
QRect OnScreen(int left, int top, int width, int height)
{
    return {ScaleDpi(left), ScaleDpi(top), ScaleDpi(width), ScaleDpi(height)};
}

TEST(WindowSettings, ReadsStoredBoundsAndCentresWhatIsMissing)
{
    const QSize screen = Screen96();
    struct Case
    {
        const char *file;
        bool storedSize;
        QRect expected;
    };
    // With an empty section, both axes are centred on the 808x400 default. On a 1920-wide screen,
    // for example, Left is (1920 - 808) / 2 = 556 before scaling.
    const Case cases[] = {
        {"", true, OnScreen((screen.width() - 808) / 2, (screen.height() - 400) / 2, 808, 400)},
        // The centred default follows the stored size.
        {"Width=600\r\nHeight=300\r\n", true,
         OnScreen((screen.width() - 600) / 2, (screen.height() - 300) / 2, 600, 300)},
        {"Left=-20\r\nTop=15\r\nWidth=600\r\nHeight=300\r\n", true, OnScreen(-20, 15, 600, 300)}, // not clamped
        // Without a stored size the window's own size counts, and a stored one is ignored.
        {"Left=10\r\nWidth=999\r\n", false, OnScreen(10, (screen.height() - 400) / 2, 808, 400)},
    };
    for (const Case &c : cases) {
        // Each case gets fresh folders, so no file carries over between cases.
        TestFolders folders;
        const QString path = folders.file(QStringLiteral("QVDiner.ini"));
        ASSERT_TRUE(WriteFileBytes(path, QByteArray("[MEIBO LIST]\r\n") + c.file));
        EXPECT_EQ(ReadWindowBounds(IniFile(path), Section, QSize(808, 400), c.storedSize), c.expected) << c.file;
    }
}

TEST(WindowSettings, SavesTheNormalBoundsAndPlacesTheWindowThereAgain)
{
    TestFolders folders;
    const QString path = folders.file(QStringLiteral("QVDiner.ini"));
    QWidget window;
    window.move(ScaleDpi(120), ScaleDpi(80));
    window.resize(ScaleDpi(500), ScaleDpi(260));
    window.show();
    // This captures the bounds while the window is shown normally. After maximising,
    // NormalWindowBounds must still return this rectangle, which is what the saved values rely on.
    const QRect normal = NormalWindowBounds(&window);
    window.showMaximized();
    EXPECT_EQ(NormalWindowBounds(&window), normal);

    // In Deferred mode, SaveWindowBounds only changes the in-memory file. The bytes are checked
    // after UpdateFile, and they hold the unscaled numbers given to ScaleDpi.
    IniFile ini(path, IniFile::WriteMode::Deferred);
    ASSERT_TRUE(SaveWindowBounds(&window, ini, Section, true));
    ASSERT_TRUE(ini.UpdateFile());
    EXPECT_EQ(ReadFileBytes(path), QByteArray("[MEIBO LIST]\r\nLeft=120\r\nTop=80\r\nWidth=500\r\nHeight=260\r\n"));

    QWidget again;
    // All four keys are present, so the 808x400 default size plays no part here.
    LoadWindowBounds(&again, IniFile(path), Section, QSize(808, 400));
    EXPECT_EQ(again.pos(), normal.topLeft());
    EXPECT_EQ(again.size(), normal.size());

    // Position only.
    ASSERT_TRUE(WriteWindowBounds(ini, QStringLiteral("MENU"), QRect(ScaleDpi(7), ScaleDpi(9), 50, 50), false));
    // The same deferred object writes the file a second time, now adding MENU. With false, only
    // Left and Top are written.
    ASSERT_TRUE(ini.UpdateFile());
    EXPECT_EQ(IniFile(path).ReadSection(QStringLiteral("MENU")),
              (QStringList{QStringLiteral("Left"), QStringLiteral("Top")}));
}

} // namespace
