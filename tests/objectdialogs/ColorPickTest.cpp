// The colour buttons' dialog: the shared custom colours come from CstmClr.ini, go back to it after OK
// and after Cancel, and only OK changes the colour.
#include "objectdialogs/ColorPick.h"

#include "common/app/CustomColors.h"
#include "platform/IniFile.h"
#include "support/FileBytes.h"
#include "support/WindowTest.h"

#include <QColorDialog>
#include <QFile>

#include <array>

namespace {

class ColorPickTest : public WindowTest
{
protected:
    // The 16 program-wide custom slots are seeded with one marker colour, 0x123456. A slot that
    // still shows the marker afterwards proves nothing was loaded from the file.
    ColorPickTest()
    {
        withDatabase = false;
        // The dialog's slots are program-wide: what an earlier dialog left must not show.
        for (int i = 0; i < 16; ++i)
            QColorDialog::setCustomColor(i, QColor(0x12, 0x34, 0x56));
    }

    // Reads slot from section COMMON of the custom-colours file. It gives "none" when the key is
    // absent, so an expected "000000" shows that black was actually written.
    static QString StoredSlot(int slot)
    {
        return IniFile(CustomColorsFileName())
            .ReadString(QStringLiteral("COMMON"), QString::number(slot), QStringLiteral("none"));
    }
};

TEST_F(ColorPickTest, AMissingFileShowsBlackSlotsAndIsWrittenEvenAfterCancel)
{
    ASSERT_FALSE(QFile::exists(CustomColorsFileName()));
    // Filled inside the modal callback, because the slots can only be seen while the dialog is
    // open; the checks run after PickColor returns.
    std::array<QColor, 16> shown;
    WhenModalShows([&](QWidget *modal) {
        auto *colours = qobject_cast<QColorDialog *>(modal);
        ASSERT_NE(colours, nullptr);
        for (int i = 0; i < 16; ++i)
            shown[i] = QColorDialog::customColor(i);
        colours->setCurrentColor(Qt::green);
        colours->reject();
    });
    qint32 color = 0x123456;
    // Cancel gives false and leaves the caller's 0x123456 as it was.
    EXPECT_FALSE(PickColor(nullptr, color, CustomColorUse::Shared));
    EXPECT_EQ(color, 0x123456);
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(shown[i], QColor(Qt::black)) << i;
        // All 16 keys are written as "000000" although the answer was Cancel, so the file now
        // exists.
        EXPECT_EQ(StoredSlot(i), QStringLiteral("000000")) << i;
    }
}

TEST_F(ColorPickTest, EditedSlotsAreStoredWhateverTheAnswerAndOnlyOkTakesTheColour)
{
    // One pass answers OK and one answers Cancel. The file is rewritten at the top of each pass,
    // so both passes start from the same slots.
    for (const bool ok : {true, false}) {
        // Slot 3 holds a readable green, slot 7 text that is not a colour, and every other slot is
        // absent.
        ASSERT_TRUE(WriteFileBytes(CustomColorsFileName(), "[COMMON]\r\n3=00FF00\r\n7=not a colour\r\n"));
        QColor slot3, slot7;
        QColor started;
        WhenModalShows([&](QWidget *modal) {
            auto *colours = qobject_cast<QColorDialog *>(modal);
            ASSERT_NE(colours, nullptr);
            started = colours->currentColor();
            slot3 = QColorDialog::customColor(3);
            slot7 = QColorDialog::customColor(7);
            QColorDialog::setCustomColor(5, QColor(255, 0, 0));
            colours->setCurrentColor(QColor(0, 0, 255));
            ok ? colours->accept() : colours->reject();
        });
        qint32 color = 0x0080FF; // orange, stored blue-green-red
        EXPECT_EQ(PickColor(nullptr, color, CustomColorUse::Shared), ok);
        // 0x0080FF read in blue-green-red order gives red FF, green 80 and blue 00, so the dialog
        // opens at QColor(255, 0x80, 0).
        EXPECT_EQ(started, QColor(255, 0x80, 0)) << ok;
        EXPECT_EQ(slot3, QColor(0, 255, 0)) << ok;
        EXPECT_EQ(slot7, QColor(Qt::black)) << ok;
        // The picked pure blue QColor(0, 0, 255) comes back as 0xFF0000 in the same order, but
        // only after OK; Cancel leaves 0x0080FF.
        EXPECT_EQ(color, ok ? 0xFF0000 : 0x0080FF) << ok;
        EXPECT_EQ(StoredSlot(5), QStringLiteral("0000FF")) << "pure red, blue-green-red digits; ok " << ok;
        EXPECT_EQ(StoredSlot(3), QStringLiteral("00FF00")) << ok;
        // The unreadable slot 7 was shown as black and is written back as black.
        EXPECT_EQ(StoredSlot(7), QStringLiteral("000000")) << ok;
    }
}

TEST_F(ColorPickTest, WithoutCustomColoursTheFileIsLeftAlone)
{
    const QByteArray bytes = "[COMMON]\r\n0=0000FF\r\n";
    ASSERT_TRUE(WriteFileBytes(CustomColorsFileName(), bytes));
    QColor slot0;
    WhenModalShows([&](QWidget *modal) {
        slot0 = QColorDialog::customColor(0);
        QColorDialog::setCustomColor(0, Qt::white);
        static_cast<QColorDialog *>(modal)->accept();
    });
    qint32 color = 0;
    EXPECT_TRUE(PickColor(nullptr, color, CustomColorUse::None));
    // Slot 0 still shows the seeded marker rather than the file's 0000FF.
    EXPECT_EQ(slot0, QColor(0x12, 0x34, 0x56)) << "the file is not read";
    // The file is byte for byte unchanged, although slot 0 was edited and OK was pressed.
    EXPECT_EQ(ReadFileBytes(CustomColorsFileName()), bytes);
}

} // namespace
