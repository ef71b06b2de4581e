// The two telephony stand-ins through the wrapper: their kind lists, the test settings, the stored
// history, dialling, and a call rung through the socket reaching the window.
#include "TelephonyFixture.h"
#include "outside/QVCommStandIn/RingSocket.h"
#include "platform/Cp932.h"
#include "platform/IniFile.h"
#include "support/MessageBoxRecorder.h"
#include "telephony/QVComm.h"

#include <QFile>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

namespace {

class StandIn : public ::testing::Test
{
protected:
    std::unique_ptr<TQVCommDLL> create(int index, bool extend = false)
    {
        auto dll = TQVCommDLL::Create(&window, index);
        EXPECT_TRUE(dll);
        if (dll) {
            dll->SetExtend(extend);
            EXPECT_TRUE(dll->LoadKinds());
        }
        return dll;
    }

    // Opens a line on `kind` and `port`; the state is left for the test to check.
    std::unique_ptr<TQVCommDLL> open(int index, std::int32_t kind, std::int32_t port)
    {
        auto dll = create(index);
        dll->SetKind(kind);
        dll->SetPort(port);
        dll->OpenLine();
        return dll;
    }

    void configure(const char *library, const char *key, const QString &value)
    {
        IniFile(folders.settingsFolder() + QStringLiteral("QVCommStandIn.ini"))
            .WriteString(QString::fromLatin1(library), QString::fromLatin1(key), value);
    }

    // Rings from a thread of its own, as an outside sender would.
    bool ring(const QString &text)
    {
        bool sent = false;
        QString error;
        std::thread sender([&] { sent = SendRingText(folders.settingsFolder(), text, &error); });
        sender.join();
        return sent;
    }

    TestFolders folders;
    ProgramStateGuard programFolders{folders, TestProgramFolder()};
    MessageBoxRecorder boxes;
    RecordingWindow window;
};

const TAdapterKind *findKind(const TQVCommDLL &dll, std::int32_t id)
{
    const auto &list = dll.KindList();
    const auto it = std::find_if(list.begin(), list.end(), [id](const TAdapterKind &k) { return k.Kind == id; });
    return it == list.end() ? nullptr : &*it;
}

TEST_F(StandIn, AnalogLibraryOffersEveryPortTypeAndDialAndHistoryChoice)
{
    auto dll = create(0);
    EXPECT_EQ(static_cast<std::uint32_t>(dll->GetVersion()), 0x01020003u);
    const auto &kinds = dll->KindList();
    for (std::int32_t type : {PortTypeCom, PortTypeUsb, PortTypeTapi})
        EXPECT_TRUE(std::any_of(kinds.begin(), kinds.end(), [type](const auto &k) { return k.PortType == type; }));
    for (auto has : {+[](const TAdapterKind &k) { return k.DialPorts == 0; },
                     +[](const TAdapterKind &k) { return k.DialPorts == 0x06; }, // ports 2 and 3 only
                     +[](const TAdapterKind &k) { return k.DialPorts == 0x1F; },
                     +[](const TAdapterKind &k) { return k.HistoryCapacity == 0; },
                     +[](const TAdapterKind &k) { return k.HistoryCapacity > 0; }})
        EXPECT_TRUE(std::any_of(kinds.begin(), kinds.end(), has));
    EXPECT_EQ(AdapterKindName(kinds.first()), QStringLiteral("ナンバーアダプタ NA-10 (COM)"));

    auto extended = create(0, true);
    EXPECT_EQ(extended->KindList().size(), kinds.size() + 2);
}

TEST_F(StandIn, OpticalLibraryListsTheKindsTheSettingsRulesName)
{
    auto dll = create(1);
    EXPECT_EQ(static_cast<std::uint32_t>(dll->GetVersion()), 0x01000004u);
    for (std::int32_t id : {201, 211, 221, 226, 227, 241, 250, 256, 257, 258, 259, 261, 299})
        EXPECT_NE(findKind(*dll, id), nullptr) << id;
    EXPECT_EQ(AdapterKindName(*findKind(*dll, 226)), QStringLiteral("アイコム VE-AG1"));
    EXPECT_EQ(AdapterKindName(*findKind(*dll, 227)), QStringLiteral("アイコム VE-IG1"));
}

TEST_F(StandIn, TestSettingsDecideBusyPortsMissingDriverAndOtherResults)
{
    struct Case
    {
        const char *key;
        const char *value;
        std::int32_t kind;
        std::int32_t port;
        std::int32_t state;
    };
    const Case cases[] = {
        {"BusyPorts", "1, 3", 2, 3, 1},    {"BusyPorts", "1, 3", 2, 4, 0},  {"BusyPorts", "0", 11, 0, 1},
        {"DriverMissing", "1", 11, 0, 31}, {"DriverMissing", "1", 2, 1, 0}, {"DriverMissing", "0", 11, 0, 0},
        {"OpenResult", "7", 2, 1, 7},      {"OpenResult", "0", 2, 1, 0},    {"BusyPorts", "", 4242, 1, 2},
    };
    for (const Case &c : cases) {
        TestFolders own;
        ProgramStateGuard ownFolders(own, TestProgramFolder());
        IniFile(own.settingsFolder() + QStringLiteral("QVCommStandIn.ini"))
            .WriteString(QStringLiteral("QVComm3"), QString::fromLatin1(c.key), QString::fromLatin1(c.value));
        auto dll = open(0, c.kind, c.port);
        EXPECT_EQ(dll->LineState(), c.state) << c.key << "=" << c.value << " kind " << c.kind << " port " << c.port;
        dll->CloseLine();
    }
}

TEST_F(StandIn, EachLibraryReadsItsOwnSectionAndTheVersionCanBeSet)
{
    configure("QVComm3ip", "Version", QStringLiteral("0x01000003"));
    configure("QVComm3ip", "BusyPorts", QStringLiteral("0"));
    EXPECT_EQ(create(1)->GetVersion(), 0x01000003);
    EXPECT_EQ(create(0)->GetVersion(), 0x01020003);
    EXPECT_EQ(open(1, 211, 0)->LineState(), 1);
    auto analog = open(0, 11, 0);
    EXPECT_EQ(analog->LineState(), 0);
    analog->CloseLine();
}

TEST_F(StandIn, StoredHistoryIsASampleInTheRecordLayout)
{
    auto dll = create(0);
    std::int32_t count = 3;
    TDeviceHistoryRec records[3];
    ASSERT_TRUE(dll->GetHistory(12, count, records));
    ASSERT_EQ(count, 3);
    EXPECT_EQ(QByteArray(reinterpret_cast<const char *>(&records[0]), 34),
              QByteArray("0312345678      20240105  183012  "));
    EXPECT_EQ(QByteArray(records[2].Number, 16), QByteArray("P").leftJustified(16));

    count = 100; // more room than the kind's capacity and the sample
    TDeviceHistoryRec many[100];
    ASSERT_TRUE(dll->GetHistory(12, count, many));
    EXPECT_EQ(count, 9);

    count = 3;
    EXPECT_FALSE(dll->GetHistory(1, count, records)); // a kind without stored history
    EXPECT_EQ(count, 0);

    configure("QVComm3", "HistoryResult", QStringLiteral("3"));
    count = 3;
    EXPECT_FALSE(dll->GetHistory(12, count, records));
}

TEST_F(StandIn, DiallingIsRecordedForTheTest)
{
    create(0)->Dial(2, QStringLiteral("0312345678"));
    create(1)->Dial(1, QStringLiteral("117"));
    QFile log(folders.settingsFolder() + QStringLiteral("QVCommDial.log"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_EQ(log.readAll(), QByteArray("QVComm3\t2\t0312345678\nQVComm3ip\t1\t117\n"));
}

TEST_F(StandIn, RungCallReachesTheWindowUntilTheLineCloses)
{
    auto dll = open(0, 1, 1);
    ASSERT_EQ(dll->LineState(), 0);

    ASSERT_TRUE(ring(QStringLiteral("0312345678")));
    QTRY_COMPARE(window.received.size(), 1);
    EXPECT_EQ(window.received[0].msg, WM_COMM_RECEIVE);
    EXPECT_EQ(window.received[0].length, 10);
    EXPECT_EQ(window.received[0].text, QByteArray("0312345678"));

    ASSERT_TRUE(ring(QStringLiteral("ERROR 12 回線エラー")));
    ASSERT_TRUE(ring(QStringLiteral("INFO 3 接続しました")));
    QTRY_COMPARE(window.received.size(), 3);
    EXPECT_EQ(window.received[1].msg, WM_COMM_ERROR);
    EXPECT_EQ(window.received[1].code, 12);
    EXPECT_EQ(window.received[1].text, Cp932::FromUnicode(QStringLiteral("回線エラー")));
    EXPECT_EQ(window.received[2].msg, WM_COMM_INFO);
    EXPECT_EQ(window.received[2].code, 3);

    dll->CloseLine();
    EXPECT_FALSE(ring(QStringLiteral("0312345678")));
    QTest::qWait(0);
    EXPECT_EQ(window.received.size(), 3);
}

TEST_F(StandIn, ThirtyThreeCharacterTextsAndEmptyLinesArriveAsSent)
{
    auto dll = open(1, 211, 0);
    const QString threeFields =
        QStringLiteral("0312345678 ") + QStringLiteral("0120000000 ") + QStringLiteral("1          ");
    ASSERT_TRUE(ring(threeFields));
    ASSERT_TRUE(ring(QString()));
    QTRY_COMPARE(window.received.size(), 2);
    EXPECT_EQ(window.received[0].length, 33);
    EXPECT_EQ(window.received[1].length, 0);
    dll->CloseLine();
}

TEST_F(StandIn, UnloadingWithAnOpenLineClosesIt)
{
    auto dll = open(0, 1, 1);
    ASSERT_EQ(dll->LineState(), 0);
    dll.reset();
    EXPECT_FALSE(ring(QStringLiteral("0312345678")));
}

TEST(RingSocket, LivesInTheSettingsFolder)
{
    EXPECT_EQ(RingSocketPath(QStringLiteral("/var/lib/Kelvo/QVDiner/")),
              QStringLiteral("/var/lib/Kelvo/QVDiner/QVCommRing.sock"));
    EXPECT_EQ(RingSocketPath(QStringLiteral("/tmp/s")), QStringLiteral("/tmp/s/QVCommRing.sock"));
    QString error;
    EXPECT_FALSE(SendRingText(QStringLiteral("/tmp"), QStringLiteral("03\n12"), &error));
}

} // namespace
