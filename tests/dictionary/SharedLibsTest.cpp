// The shared, counted libraries: hyphenation, telephone book and address codes.
#include "DictionaryFixture.h"

#include "common/app/ProductInfo.h"
#include "dictionary/Dlhyp.h"
#include "dictionary/Dlmtad.h"
#include "dictionary/Dlt06.h"

#include <QDateTime>
#include <QTemporaryDir>

namespace {

class SharedLibs : public DictionaryTest
{
protected:
    QTemporaryDir empty; // a folder without libraries
};

} // namespace

// With no library loaded, FormatTelNo trims the blanks itself and gives an empty string for an
// all-blank number. hyphenCalls staying at zero shows that the library is never asked.
TEST_F(SharedLibs, FormatTelNoWithoutLibraryGivesTheTrimmedNumber)
{
    EXPECT_EQ(FormatTelNo(QStringLiteral("  0312345678  ")), QStringLiteral("0312345678"));
    EXPECT_EQ(FormatTelNo(QStringLiteral("   ")), QString());
    EXPECT_EQ(fake->hyphenCalls, 0);
}

TEST_F(SharedLibs, FormatTelNoAsksTheLibraryWithTheLoadFolderAndTheTime)
{
    ASSERT_EQ(LoadDlhyp(FakeDicFolder(), QStringLiteral("/dic")), 0);
    Put(fake->hyphenOut, QStringLiteral("03-1234-5678"));
    EXPECT_EQ(FormatTelNo(QStringLiteral(" 0312345678 ")), QStringLiteral("03-1234-5678"));
    EXPECT_STREQ(fake->lastHyphenNumber, "0312345678");
    EXPECT_STREQ(fake->lastHyphenFolder, "/dic/");
    // Only the year of the time handed to the library is compared, so the check holds whatever the
    // clock reads within the year.
    EXPECT_EQ(fake->lastHyphenTime.wYear, QDateTime::currentDateTimeUtc().date().year());

    // A folder passed to FormatTelNo itself is used in place of the one stored at load.
    FormatTelNo(QStringLiteral("0312345678"), QStringLiteral("/other/"));
    EXPECT_STREQ(fake->lastHyphenFolder, "/other/");

    // A blank number never reaches the library.
    EXPECT_EQ(FormatTelNo(QStringLiteral("  ")), QString());
    EXPECT_EQ(fake->hyphenCalls, 2);

    // A nonzero code from the library, here 8, makes FormatTelNo fall back to the trimmed number,
    // " 117 " giving "117".
    fake->hyphenCode = 8;
    EXPECT_EQ(FormatTelNo(QStringLiteral(" 117 ")), QStringLiteral("117"));
    UnloadDlhyp();
}

TEST_F(SharedLibs, FormatTelNoReadsAtMostFourteenBytes)
{
    ASSERT_EQ(LoadDlhyp(FakeDicFolder(), QStringLiteral("/dic/")), 0);
    // The fake fills its whole output buffer with '9'. The result being exactly fourteen of them
    // shows that the wrapper reads no further than fourteen bytes.
    fake->hyphenFillAll = true;
    EXPECT_EQ(FormatTelNo(QStringLiteral("0312345678")), QString(14, u'9'));
    UnloadDlhyp();
}

TEST_F(SharedLibs, DlhypCountsItsUsers)
{
    // The fake's answer is set before any load, so both formats below come from the same output.
    Put(fake->hyphenOut, QStringLiteral("03-1234-5678"));
    ASSERT_EQ(LoadDlhyp(FakeDicFolder(), QStringLiteral("/dic/")), 0);
    ASSERT_EQ(LoadDlhyp(FakeDicFolder(), QStringLiteral("/second/")), 0);
    UnloadDlhyp();
    EXPECT_EQ(FormatTelNo(QStringLiteral("0312345678")), QStringLiteral("03-1234-5678"));
    EXPECT_STREQ(fake->lastHyphenFolder, "/dic/"); // the first load's folder stays
    UnloadDlhyp();
    // After the second unload no user is left, so the number comes back unformatted.
    EXPECT_EQ(FormatTelNo(QStringLiteral("0312345678")), QStringLiteral("0312345678"));
    UnloadDlhyp(); // one too many does nothing
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(SharedLibs, DlhypLoadFailuresShowTheirBoxes)
{
    // Loading from the empty folder gives DlhypNotLoaded and exactly one error box, captioned with
    // the library's name.
    EXPECT_EQ(LoadDlhyp(empty.path(), QStringLiteral("/dic/")), DlhypNotLoaded);
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().caption, QStringLiteral("Dlhyp.dll LoadLibrary Error"));
    EXPECT_EQ(boxes.last().text, QStringLiteral("Dlhyp.dll\r\nDLLのロードに失敗しました"));
    EXPECT_EQ(boxes.last().icon, unsigned(MB_ICONERROR));
    // The user stays counted, so the library is not tried again until it is unloaded.
    EXPECT_EQ(LoadDlhyp(FakeDicFolder(), QStringLiteral("/dic/")), 0);
    // No second box appears, because this load does not try the library again.
    EXPECT_EQ(boxes.count(), 1);
    // The library is still not loaded, so the trimmed number comes back.
    EXPECT_EQ(FormatTelNo(QStringLiteral(" 03 ")), QStringLiteral("03"));
    UnloadDlhyp();
    UnloadDlhyp();

    // The library is found this time, but it lacks GetHyphen, so the entry's name goes into the
    // box text.
    EXPECT_EQ(LoadDlhyp(FakeDicFolderWithout("GetHyphen"), QStringLiteral("/dic/")), DlhypEntryMissing);
    ASSERT_EQ(boxes.count(), 2);
    EXPECT_EQ(boxes.last().caption, QStringLiteral("Dlhyp.dll GetProcAddress Error"));
    EXPECT_EQ(boxes.last().text, QStringLiteral("GetHyphen\r\n関数の割り当てに失敗しました"));
    // A missing entry drops the user: the next load tries afresh.
    EXPECT_EQ(LoadDlhyp(FakeDicFolder(), QStringLiteral("/dic/")), 0);
    UnloadDlhyp();
}

TEST_F(SharedLibs, TelephoneBookCodesAndTheirBox)
{
    // Codes 0, 1, 2, 5 and 6 are returned to the caller without any box.
    ASSERT_EQ(LoadDlt06(FakeDicFolder()), 0);
    for (int code : {0, 1, 2, 5, 6}) {
        fake->telCode = code;
        TTelBookRec entry;
        std::memset(&entry, 'x', sizeof entry);
        EXPECT_EQ(
            CallSearchFromTelK(QStringLiteral("0312345678"), entry, QStringLiteral("/tel"), QStringLiteral("/dic/")),
            code);
        EXPECT_EQ(entry.Tel[0], '\0'); // zeroed before the call, the fake's entry is empty
    }
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_STREQ(fake->lastTelDataFolder, "/tel/");
    // Codes 3, 4, 7 and 102 each show one box, captioned with the product title, with the code
    // after "RC = ".
    for (int code : {3, 4, 7, 102}) {
        fake->telCode = code;
        TTelBookRec entry{};
        EXPECT_EQ(
            CallSearchFromTelK(QStringLiteral("0312345678"), entry, QStringLiteral("/tel/"), QStringLiteral("/dic/")),
            code);
        ASSERT_FALSE(boxes.shown().isEmpty());
        EXPECT_EQ(boxes.last().caption, ProductTitle());
        EXPECT_EQ(boxes.last().text,
                  QStringLiteral("SearchFromTelK (Dlt06.dll) Call Error\r\nRC = ") + QString::number(code));
        EXPECT_EQ(boxes.last().icon, unsigned(MB_ICONERROR));
    }
    EXPECT_EQ(boxes.count(), 4);
    UnloadDlt06();

    // Once unloaded, the call gives Dlt06EntryMissing and shows nothing.
    TTelBookRec entry{};
    EXPECT_EQ(CallSearchFromTelK(QStringLiteral("03"), entry, QStringLiteral("/tel/"), QStringLiteral("/dic/")),
              Dlt06EntryMissing);
    EXPECT_EQ(boxes.count(), 4); // the caller reports an unloaded library
}

TEST_F(SharedLibs, TelephoneBookLoadFailures)
{
    // There are three load failures: no library at all, a library without SearchTelOne, and one
    // without pup_tel_mask. Each returns its own code and shows a box with the product title.
    const struct
    {
        QString folder;
        int code;
        QString text;
    } cases[] = {
        {empty.path(), Dlt06NotLoaded, QStringLiteral("Dlt06.dll LoadLibrary Error\r\nDLLのロードに失敗しました")},
        {FakeDicFolderWithout("SearchTelOne"), Dlt06EntryMissing,
         QStringLiteral("SearchTelOne (Dlt06.dll) GetProcAddress Error\r\n関数の割り当てに失敗しました")},
        {FakeDicFolderWithout("pup_tel_mask"), Dlt06MaskMissing,
         QStringLiteral("pup_tel_mask (Dlt06.dll) GetProcAddress Error\r\n関数の割り当てに失敗しました")},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(LoadDlt06(c.folder), c.code);
        ASSERT_FALSE(boxes.shown().isEmpty());
        EXPECT_EQ(boxes.last().caption, ProductTitle());
        EXPECT_EQ(boxes.last().text, c.text);
        if (c.code == Dlt06NotLoaded)
            UnloadDlt06(); // a library that did not load keeps its user
    }
    TTelBookRec entry{};
    EXPECT_EQ(CallSearchFromTelK(QStringLiteral("03"), entry, QString(), QString()), Dlt06EntryMissing);
}

TEST_F(SharedLibs, AddressCodeLibrary)
{
    TMtAdrsRec answer{};
    EXPECT_EQ(DlmtAdrs("13101000005", answer, QStringLiteral("/dic/")), DlmtadNotReady);

    ASSERT_EQ(LoadDlmtad(FakeDicFolder()), 0);
    fake->mtCode = 0;
    fake->mtAnswer.Latitude = 7;
    EXPECT_EQ(DlmtAdrs("13101000005", answer, QStringLiteral("/dic/")), 0);
    EXPECT_STREQ(fake->lastMtCode, "13101000005");
    EXPECT_EQ(answer.Latitude, 7u);
    UnloadDlmtad();
    EXPECT_EQ(DlmtAdrs("13101000005", answer, QStringLiteral("/dic/")), DlmtadNotReady);

    // A library without DLMTAdrs gives DlmtadEntryMissing, with the library's name in the caption
    // and the entry's name in the text.
    EXPECT_EQ(LoadDlmtad(FakeDicFolderWithout("DLMTAdrs")), DlmtadEntryMissing);
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().caption, QStringLiteral("Dlmtad.dll GetProcAddress Error"));
    EXPECT_EQ(boxes.last().text, QStringLiteral("DLMTAdrs\r\n関数の割り当てに失敗しました"));
    // Loading from the empty folder gives DlmtadNotLoaded and replaces the last box with the
    // LoadLibrary one.
    EXPECT_EQ(LoadDlmtad(empty.path()), DlmtadNotLoaded);
    EXPECT_EQ(boxes.last().caption, QStringLiteral("Dlmtad.dll LoadLibrary Error"));
    EXPECT_EQ(boxes.last().text, QStringLiteral("Dlmtad.dll\r\nDLLのロードに失敗しました"));
    UnloadDlmtad();
}
