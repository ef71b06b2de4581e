// The printout settings of [LIST PRINT] and the current layout of each source.
#include "listprint/model/LayoutInfo.h"

#include "platform/Cp932.h"
#include "platform/IniFile.h"
#include "support/FileBytes.h"
#include "support/TestFolders.h"

#include <gtest/gtest.h>

namespace {

// Each test gets its own TestFolders, so the settings file starts absent until a test writes it.
class ListPrintSettingsTest : public ::testing::Test
{
protected:
    // The given lines are written under a "[LIST PRINT]" header in CP932 and then read back.
    // EXPECT is used rather than ASSERT because gtest allows ASSERT only in functions returning
    // void.
    ListPrintSettings load(const QString &lines)
    {
        EXPECT_TRUE(WriteFileBytes(file, Cp932::FromUnicode(QStringLiteral("[LIST PRINT]\r\n") + lines)));
        return LoadListPrintSettings(IniFile(file));
    }

    TestFolders folders;
    QString file = folders.settingsFolder() + QStringLiteral("QVDiner.ini");
};

TEST_F(ListPrintSettingsTest, ANewInstallationStartsWithTheDefaults)
{
    // Nothing was written to the file, so every value is the default, and DateValue is today.
    const ListPrintSettings s = LoadListPrintSettings(IniFile(file));
    const TLayoutInfo &l = s.Layout;
    EXPECT_EQ(s.Source, 0);
    EXPECT_FALSE(l.IgnoreTdfkn);
    EXPECT_EQ(l.Title, QString());
    EXPECT_EQ(l.TitlePosX, 1);
    EXPECT_TRUE(l.ViewDate);
    EXPECT_EQ(l.DateValue.date(), QDate::currentDate());
    EXPECT_EQ(l.DatePosX, 2);
    EXPECT_EQ(l.DatePosY, 0);
    EXPECT_TRUE(l.ViewPage);
    EXPECT_EQ(l.PageType, 0);
    EXPECT_EQ(l.PagePosX, 1);
    EXPECT_EQ(l.PagePosY, 1);
    EXPECT_EQ(l.FontName, QStringLiteral("ＭＳ ゴシック"));
    EXPECT_EQ(l.FontSize, 9);
    EXPECT_EQ(l.FontStyle, 0);
    EXPECT_EQ(l.FontCharset, 128);
    EXPECT_EQ(l.RowCount, 1);
    EXPECT_EQ(l.OffsetX, 0);
    EXPECT_EQ(l.OffsetY, 0);
    EXPECT_EQ(l.Line, (std::array<bool, 6>{}));
    EXPECT_EQ(l.LineType, (std::array<qint32, 6>{}));
    EXPECT_EQ(l.HorzInterval, 1);
    EXPECT_EQ(l.HeaderColor, QColor(Qt::white));
    EXPECT_FALSE(l.HeaderColorExists);
    EXPECT_TRUE(l.Colors.isEmpty());
    EXPECT_EQ(l.DataSelect, 0);
    EXPECT_EQ(l.Copies, 1);
    for (const TLayoutItems &layout : s.Layouts)
        EXPECT_TRUE(layout.isEmpty());
}

TEST_F(ListPrintSettingsTest, ValuesOutsideTheirRangeTakeTheDefault)
{
    struct Case
    {
        QString line;
        std::function<int(const ListPrintSettings &)> field;
        int expected;
    };
    // Each accessor picks the one field its case checks, so one table can cover fields of
    // different structures.
    const auto source = [](const ListPrintSettings &s) { return s.Source; };
    const auto fontSize = [](const ListPrintSettings &s) { return s.Layout.FontSize; };
    const auto rows = [](const ListPrintSettings &s) { return s.Layout.RowCount; };
    const auto charset = [](const ListPrintSettings &s) { return s.Layout.FontCharset; };
    const auto offsetY = [](const ListPrintSettings &s) { return s.Layout.OffsetY; };
    const auto interval = [](const ListPrintSettings &s) { return s.Layout.HorzInterval; };
    const auto copies = [](const ListPrintSettings &s) { return s.Layout.Copies; };
    const auto pageType = [](const ListPrintSettings &s) { return s.Layout.PageType; };
    const auto lineType = [](const ListPrintSettings &s) { return s.Layout.LineType[5]; };
    // PrintSource accepts 0 to 2; 3, -1 and a non-number fall back to 0. FontSize 0 reads as 7 and
    // 23 as 30, while 24 gives 9. iRowCount 2 reads as 3 and 3 as 1. FontCharset 0 is kept, and 1
    // gives 128. The upper limits kept here are OffsetY 500, Copies 100 and PageType 5.
    // HorzInterval 0 gives 1. LineType6 fills LineType[5].
    const Case cases[] = {
        {QStringLiteral("PrintSource=2"), source, 2},      {QStringLiteral("PrintSource=3"), source, 0},
        {QStringLiteral("PrintSource=-1"), source, 0},     {QStringLiteral("PrintSource=x"), source, 0},
        {QStringLiteral("FontSize=0"), fontSize, 7},       {QStringLiteral("FontSize=23"), fontSize, 30},
        {QStringLiteral("FontSize=24"), fontSize, 9},      {QStringLiteral("iRowCount=2"), rows, 3},
        {QStringLiteral("iRowCount=3"), rows, 1},          {QStringLiteral("FontCharset=0"), charset, 0},
        {QStringLiteral("FontCharset=1"), charset, 128},   {QStringLiteral("OffsetY=500"), offsetY, 500},
        {QStringLiteral("OffsetY=501"), offsetY, 0},       {QStringLiteral("HorzInterval=0"), interval, 1},
        {QStringLiteral("HorzInterval=20"), interval, 20}, {QStringLiteral("Copies=100"), copies, 100},
        {QStringLiteral("Copies=101"), copies, 1},         {QStringLiteral("PageType=5"), pageType, 5},
        {QStringLiteral("PageType=6"), pageType, 0},       {QStringLiteral("LineType6=9"), lineType, 9},
    };
    // load rewrites the whole file, so each case is read with only its own line present.
    for (const Case &c : cases)
        EXPECT_EQ(c.field(load(c.line + QStringLiteral("\r\n"))), c.expected) << c.line.toStdString();
}

TEST_F(ListPrintSettingsTest, TitleIsCutAtTwoHundredBytesOnACharacterBoundary)
{
    const QString title = QStringLiteral("a") + QString(150, QChar(0x3042)); // 1 + 300 bytes
    // An empty FontName falls back to the default font name.
    const ListPrintSettings s = load(QStringLiteral("Title=%1\r\nFontName=\r\n").arg(title));
    EXPECT_EQ(s.Layout.Title, title.left(100)); // 199 bytes: the 101st "あ" would make 201
    EXPECT_EQ(s.Layout.FontName, QStringLiteral("ＭＳ ゴシック"));
}

TEST_F(ListPrintSettingsTest, ReadsTheRecordColoursTheCountNames)
{
    // Colour numbers keep red in the lowest byte: 255 is red and 65280 is green. ColorCount 3
    // reads Color1 to Color3; the absent Color2 and the non-number Color3 become white, and
    // Color4, past the count, is ignored. A count of 11 leaves the list empty.
    const ListPrintSettings s =
        load(QStringLiteral("HeaderColor=255\r\nHeaderColorExists=1\r\nColorCount=3\r\nColor1=65280\r\nColor3=x\r\n"
                            "Color4=255\r\n"));
    EXPECT_EQ(s.Layout.HeaderColor, QColor(Qt::red));
    EXPECT_TRUE(s.Layout.HeaderColorExists);
    EXPECT_EQ(s.Layout.Colors, (QList<QColor>{Qt::green, Qt::white, Qt::white}));
    EXPECT_TRUE(load(QStringLiteral("ColorCount=11\r\nColor1=255\r\n")).Layout.Colors.isEmpty());
}

TEST_F(ListPrintSettingsTest, TakesAStoredLayoutOnlyAsTheSourceCanShowIt)
{
    // Customer: 99 is past the source's items and is dropped, and the second 5 is dropped as a
    // repeat, leaving {5, 8}. Reservation: "x" is not a number, so the whole layout is refused.
    // Call history: all three pairs are kept, in order.
    const ListPrintSettings s = load(QStringLiteral("[LIST PRINT CSMMEIBO]\r\nItemNo=99,5,5\r\nItemSize=10,8,9\r\n"
                                                    "[LIST PRINT RSVHIS]\r\nItemNo=1,x\r\nItemSize=4,5\r\n"
                                                    "[LIST PRINT RECVHIS]\r\nItemNo=5,0,1\r\nItemSize=4,2,4\r\n"));
    EXPECT_EQ(s.Layouts[lsCsmMeibo], (TLayoutItems{{5, 8}}));
    EXPECT_TRUE(s.Layouts[lsRsvHis].isEmpty());
    EXPECT_EQ(s.Layouts[lsRecvHis], (TLayoutItems{{5, 4}, {0, 2}, {1, 4}}));
}

TEST_F(ListPrintSettingsTest, WhatIsSavedIsReadBack)
{
    // The test starts from the defaults of an empty file and gives every field a value other than
    // its default.
    ListPrintSettings s = LoadListPrintSettings(IniFile(file));
    s.Source = 2;
    TLayoutInfo &l = s.Layout;
    l.IgnoreTdfkn = true;
    l.Title = QStringLiteral("  顧客一覧  ");
    l.TitlePosX = 2;
    l.ViewDate = false;
    l.DatePosX = 0;
    l.DatePosY = 1;
    l.ViewPage = false;
    l.PageType = 4;
    l.PagePosX = 2;
    l.PagePosY = 0;
    l.FontName = QStringLiteral("ＭＳ 明朝 ");
    l.FontSize = 30;
    l.FontStyle = 3;
    l.FontCharset = 0;
    l.RowCount = 3;
    l.OffsetX = 125;
    l.OffsetY = 500;
    l.Line = {true, false, true, false, true, false};
    l.LineType = {0, 1, 2, 3, 4, 5};
    l.HorzInterval = 20;
    l.HeaderColor = QColor(0x12, 0x34, 0x56);
    l.HeaderColorExists = true;
    l.Colors = {QColor(Qt::yellow), QColor(1, 2, 3)};
    l.DataSelect = 2;
    l.Copies = 100;
    s.Layouts[lsRecvHis] = {{5, 4}, {0, 2}};
    // After saving, UpdateFile writes the file, and both steps must succeed.
    IniFile ini(file, IniFile::WriteMode::Deferred);
    ASSERT_TRUE(SaveListPrintSettings(ini, s));
    ASSERT_TRUE(ini.UpdateFile());

    // The title and font name are read back trimmed. DateValue is not compared, so the expected
    // value takes the loaded one.
    ListPrintSettings expected = s;
    expected.Layout.Title = QStringLiteral("顧客一覧");
    expected.Layout.FontName = QStringLiteral("ＭＳ 明朝");
    const QByteArray bytes = ReadFileBytes(file);
    // 0x12, 0x34, 0x56 is stored as 0x563412, which is 5649426, with red in the lowest byte.
    // Layout lists are written as comma lists in item order.
    EXPECT_TRUE(bytes.contains("HeaderColor=5649426\r\n")) << bytes.constData();
    EXPECT_TRUE(bytes.contains("[LIST PRINT RECVHIS]\r\nItemNo=5,0\r\nItemSize=4,2\r\n")) << bytes.constData();
    // The customer layout is empty, so no section is written for it.
    EXPECT_FALSE(bytes.contains("CSMMEIBO")) << bytes.constData();
    const ListPrintSettings back = LoadListPrintSettings(IniFile(file));
    EXPECT_EQ(back.Source, expected.Source);
    EXPECT_EQ(back.Layouts, expected.Layouts);
    expected.Layout.DateValue = back.Layout.DateValue;
    EXPECT_EQ(back.Layout, expected.Layout);
}

TEST_F(ListPrintSettingsTest, AnEmptyLayoutAndAnUnlistedSizeKeepWhatTheFileHeld)
{
    // The bytes are written directly, so the file already holds a font size and a customer layout
    // before the save.
    ASSERT_TRUE(WriteFileBytes(file, "[LIST PRINT]\r\nFontSize=5\r\n"
                                     "[LIST PRINT CSMMEIBO]\r\nItemNo=2,0\r\nItemSize=13,2\r\n"));
    ListPrintSettings s = LoadListPrintSettings(IniFile(file));
    // Clearing a layout in memory does not remove its stored section: reading back still gives {2,
    // 13}, {0, 2}. The saved font size 31 reads back as 12.
    s.Layouts[lsCsmMeibo].clear();
    s.Layout.FontSize = 31;
    IniFile ini(file, IniFile::WriteMode::Deferred);
    ASSERT_TRUE(SaveListPrintSettings(ini, s));
    ASSERT_TRUE(ini.UpdateFile());
    const ListPrintSettings back = LoadListPrintSettings(IniFile(file));
    EXPECT_EQ(back.Layouts[lsCsmMeibo], (TLayoutItems{{2, 13}, {0, 2}}));
    EXPECT_EQ(back.Layout.FontSize, 12);
}

} // namespace
