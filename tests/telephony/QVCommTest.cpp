// TQVCommDLL over a fake library: loading and its error boxes, the kind list, the line state rules.
#include "telephony/QVComm.h"
#include "FakeCommLib.h"
#include "TelephonyFixture.h"
#include "platform/Cp932.h"
#include "support/MessageBoxRecorder.h"

#include <QDir>

#include <gtest/gtest.h>

#include <cstring>
#include <dlfcn.h>

namespace {

// Caption expected on every error box the wrapper shows.
const QString Title = QStringLiteral("飲食店向けテブロ");

// Builds a zero-filled record, so every field a test does not pass stays 0.
TAdapterKind makeKind(std::int32_t id, const char *name, std::int32_t capacity = 0, std::int32_t dialPorts = 0)
{
    TAdapterKind kind{};
    std::strncpy(kind.Name, name, sizeof kind.Name);
    kind.Kind = id;
    kind.HistoryCapacity = capacity;
    kind.DialPorts = dialPorts;
    return kind;
}

class QVCommWrapper : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The test holds the fake too, so its control block lives across wrappers.
        handle = dlopen(FAKE_COMM_FOLDER "/QVComm3.so", RTLD_NOW);
        ASSERT_NE(handle, nullptr) << dlerror();
        // Calls FakeComm inside the loaded library and resets its block, because the block
        // outlives wrappers for as long as the library stays loaded.
        fake = reinterpret_cast<FakeCommControl *(*)()>(dlsym(handle, "FakeComm"))();
        *fake = FakeCommControl{};
    }

    void TearDown() override
    {
        if (handle)
            dlclose(handle);
    }

    // A wrapper that loaded cleanly must not have shown any box, so every test using this helper
    // also checks that.
    std::unique_ptr<TQVCommDLL> create()
    {
        auto dll = TQVCommDLL::Create(&window, 0);
        EXPECT_EQ(boxes.count(), 0);
        return dll;
    }

    TestFolders folders;
    // Sets the program folder to the fake's build folder, where the wrapper looks for the library.
    ProgramStateGuard programFolders{folders, QStringLiteral(FAKE_COMM_FOLDER)};
    MessageBoxRecorder boxes;
    RecordingWindow window;
    void *handle = nullptr;
    FakeCommControl *fake = nullptr;
};

TEST_F(QVCommWrapper, MissingLibraryShowsTheLoadBoxAndGivesNoWrapper)
{
    // Index 0 and 1 pick entries of CommDllNames. Each failure adds exactly one box, so after each
    // pass the count is index + 1.
    for (int index : {0, 1}) {
        ProgramFolder = folders.dataFolder(); // holds no library
        EXPECT_EQ(TQVCommDLL::Create(&window, index), nullptr);
        ASSERT_EQ(boxes.count(), index + 1);
        EXPECT_EQ(boxes.last().caption, Title);
        EXPECT_EQ(boxes.last().text,
                  CommDllNames[index] + QStringLiteral(" LoadLibrary Error  \r\nDLLのロードに失敗しました  "));
        EXPECT_EQ(boxes.last().icon, MB_ICONERROR);
        EXPECT_EQ(boxes.last().buttons, MB_OK);
    }
}

TEST_F(QVCommWrapper, LibraryIsNeverLookedUpRelativeToTheWorkingFolder)
{
    const QString previous = QDir::currentPath();
    QDir::setCurrent(QStringLiteral(FAKE_COMM_FOLDER));
    // The working folder holds the library, yet a relative program folder of "./" must still fail
    // to load it.
    ProgramFolder = QStringLiteral("./");
    EXPECT_EQ(TQVCommDLL::Create(&window, 0), nullptr);
    // Restored before the ASSERT below, so a failing check cannot leave the process in the fake's
    // folder.
    QDir::setCurrent(previous);
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_TRUE(boxes.last().text.startsWith(QStringLiteral("QVComm3.dll LoadLibrary Error")));
}

TEST_F(QVCommWrapper, LibraryWithoutGetHistoryIsRefusedAndUnloaded)
{
    ProgramFolder = QStringLiteral(FAKE_COMM_NO_HISTORY_FOLDER "/");
    EXPECT_EQ(TQVCommDLL::Create(&window, 0), nullptr);
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().caption, Title);
    EXPECT_EQ(boxes.last().text,
              QStringLiteral("GetHistory (QVComm3.dll) GetProcAddress Error  \r\n関数の割り当てに失敗しました  "));
    EXPECT_EQ(boxes.last().icon, MB_ICONERROR);
    // RTLD_NOLOAD yields null only when the library is not loaded, which shows the wrapper
    // released it after the failed symbol lookup.
    EXPECT_EQ(dlopen(FAKE_COMM_NO_HISTORY_FOLDER "/QVComm3.so", RTLD_NOW | RTLD_NOLOAD), nullptr);
}

TEST_F(QVCommWrapper, CreationStartsClosedWithNothingChosen)
{
    auto dll = create();
    ASSERT_TRUE(dll);
    EXPECT_EQ(dll->LineState(), -1);
    EXPECT_TRUE(dll->KindList().isEmpty());
    // CurrentKind starts zeroed, and OpenLine before any SetPort or SetKind passes port 0 and kind
    // 0.
    EXPECT_EQ(dll->CurrentKind().Kind, 0);
    EXPECT_EQ(dll->Owner(), &window);
    dll->OpenLine();
    EXPECT_EQ(fake->lastPort, 0);
    EXPECT_EQ(fake->lastKind, 0);
}

TEST_F(QVCommWrapper, VersionIsWhatTheLibraryStores)
{
    // Stored with the high bit set, so the value must pass through unchanged as raw bits.
    fake->version = static_cast<std::int32_t>(0x81000004u);
    auto dll = create();
    EXPECT_EQ(static_cast<std::uint32_t>(dll->GetVersion()), 0x81000004u);
}

TEST_F(QVCommWrapper, LoadKindsAsksForTheCountThenFillsInLibraryOrder)
{
    fake->kinds[0] = makeKind(7, "A", 30, 1);
    fake->kinds[1] = makeKind(3, "B");
    fake->kindCount = 2;
    auto dll = create();
    dll->SetExtend(true);
    ASSERT_TRUE(dll->LoadKinds());
    // Two calls: one for the count, then one to fill. SetExtend(true) reaches the library as 1.
    EXPECT_EQ(fake->kindsCalls, 2);
    EXPECT_EQ(fake->lastExtend, 1);
    ASSERT_EQ(dll->KindList().size(), 2);
    EXPECT_EQ(dll->KindList()[0].Kind, 7);
    EXPECT_EQ(dll->KindList()[0].HistoryCapacity, 30);
    EXPECT_EQ(dll->KindList()[1].Kind, 3);
}

TEST_F(QVCommWrapper, CountBeyondTheBufferIsClamped)
{
    fake->kinds[0] = makeKind(1, "A");
    fake->kinds[1] = makeKind(2, "B");
    fake->kindCount = 2;
    // The fake writes 2 records but claims 1002, so the list must keep only the 2 its buffer held.
    fake->extraReported = 1000;
    auto dll = create();
    ASSERT_TRUE(dll->LoadKinds());
    EXPECT_EQ(dll->KindList().size(), 2);
}

TEST_F(QVCommWrapper, EmptyKindListIsFalseAndEmptiesTheOldList)
{
    fake->kinds[0] = makeKind(1, "A");
    fake->kindCount = 1;
    auto dll = create();
    ASSERT_TRUE(dll->LoadKinds());
    fake->kindCount = 0;
    EXPECT_FALSE(dll->LoadKinds());
    EXPECT_TRUE(dll->KindList().isEmpty());
    // Two calls for the first load plus a single count query that returned 0 gives 2 + 1 = 3.
    EXPECT_EQ(fake->kindsCalls, 3); // no second call for an empty list
}

TEST_F(QVCommWrapper, SelectKindTakesTheFirstOfEqualIdsAndZeroClears)
{
    fake->kinds[0] = makeKind(5, "first", 10, 3);
    fake->kinds[1] = makeKind(5, "second", 20, 0);
    fake->kinds[2] = makeKind(9, "other", 0, 1);
    fake->kindCount = 3;
    auto dll = create();
    ASSERT_TRUE(dll->LoadKinds());

    // Both records have id 5; the first in library order wins, so the capacity is 10, not 20.
    ASSERT_TRUE(dll->SelectKind(5));
    EXPECT_EQ(AdapterKindName(dll->CurrentKind()), QStringLiteral("first"));
    EXPECT_EQ(dll->CurrentKind().HistoryCapacity, 10);

    // An id that is not listed returns false and keeps the previous choice.
    EXPECT_FALSE(dll->SelectKind(4));
    EXPECT_EQ(AdapterKindName(dll->CurrentKind()), QStringLiteral("first"));

    // Id 0 succeeds without any listed record and zeroes every byte of the current kind.
    ASSERT_TRUE(dll->SelectKind(0));
    const TAdapterKind zero{};
    EXPECT_EQ(std::memcmp(&dll->CurrentKind(), &zero, sizeof zero), 0);
}

TEST_F(QVCommWrapper, OpenLinePassesTheOwnersHandlePortAndKind)
{
    auto dll = create();
    dll->SetPort(3);
    dll->SetKind(12);
    dll->OpenLine();
    EXPECT_EQ(fake->lastWindow, window.Handle());
    EXPECT_EQ(fake->lastPort, 3);
    EXPECT_EQ(fake->lastKind, 12);
    EXPECT_EQ(dll->LineState(), 0);
    dll->CloseLine();
    EXPECT_EQ(fake->closeCalls, 1);
    EXPECT_EQ(dll->LineState(), -1);
    // A second close on a line already at -1 must not reach the library.
    dll->CloseLine();
    EXPECT_EQ(fake->closeCalls, 1);
}

TEST_F(QVCommWrapper, CloseAfterAFailedOpenLeavesLibraryAndStateAlone)
{
    // Any nonzero open result becomes the line state, and CloseLine then neither calls the library
    // nor resets the state to -1.
    for (std::int32_t result : {1, 31, 7}) {
        fake->openResult = result;
        auto dll = create();
        dll->OpenLine();
        EXPECT_EQ(dll->LineState(), result);
        dll->CloseLine();
        EXPECT_EQ(dll->LineState(), result);
        EXPECT_EQ(fake->closeCalls, 0);
    }
}

TEST_F(QVCommWrapper, DialPassesThePortAndTheNumberAsZeroTerminatedText)
{
    auto dll = create();
    dll->Dial(2, QStringLiteral("0312345678"));
    EXPECT_EQ(fake->lastDialPort, 2);
    EXPECT_STREQ(fake->lastDialled, "0312345678");
}

TEST_F(QVCommWrapper, GetHistoryIsTrueOnZeroAndNeverReportsMoreThanTheBuffer)
{
    struct Case
    {
        std::int32_t result;
        std::int32_t reported;
        bool ok;
        std::int32_t count;
    };
    // Each case gives result, reported count, expected return and expected count. For example, 99
    // reported against room for 4 gives 4, and -3 gives 0, so the count is clamped into 0 to
    // capacity. A nonzero result gives false and 0.
    const Case cases[] = {{0, 2, true, 2}, {0, 99, true, 4}, {0, -3, true, 0}, {5, 0, false, 0}};
    auto dll = create();
    for (const Case &c : cases) {
        fake->historyResult = c.result;
        fake->historyReported = c.reported;
        TDeviceHistoryRec buffer[4]{};
        std::int32_t count = 4;
        EXPECT_EQ(dll->GetHistory(2, count, buffer), c.ok);
        // The wrapper passes the caller's capacity on unchanged.
        EXPECT_EQ(fake->lastHistoryCapacity, 4);
        EXPECT_EQ(count, c.count);
    }
}

TEST(CommMessageText, IsClampedToTheTextActuallyPresent)
{
    const char text[] = "0312345678";
    struct Case
    {
        std::int32_t length;
        const char *text;
        QByteArray expected;
    };
    // Lengths above the text, zero, negative, and a null pointer: the result never reaches past
    // the 10 bytes present and is empty when there is nothing to take.
    const Case cases[] = {
        {10, text, "0312345678"}, {4, text, "0312"}, {500, text, "0312345678"}, {0, text, ""},
        {-1, text, ""},           {5, nullptr, ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(CommMessageText({0, c.length, c.text}), c.expected) << c.length;
}

TEST(AdapterKindName, ShowsTheFirstFiftyCharactersTrimmed)
{
    TAdapterKind kind{};
    // With a leading space and no terminator, the first fifty characters trim to 49.
    std::memset(kind.Name, 'x', sizeof kind.Name); // no terminating zero at all
    kind.Name[0] = ' ';
    EXPECT_EQ(AdapterKindName(kind), QString(49, u'x'));

    // Cp932 bytes with trailing spaces must be decoded and trimmed.
    const QByteArray sjis = Cp932::FromUnicode(QStringLiteral("アダプタ  "));
    TAdapterKind japanese{};
    std::memcpy(japanese.Name, sjis.constData(), static_cast<std::size_t>(sjis.size()));
    EXPECT_EQ(AdapterKindName(japanese), QStringLiteral("アダプタ"));
}

} // namespace
