// The two telephony stand-ins through the wrapper: their kind lists, the test settings, the stored
// history, dialling, and a call rung through the socket reaching the window.
#include "TelephonyFixture.h"
#include "outside/QVCommStandIn/RingSocket.h"
#include "platform/CommonDataFolder.h"
#include "platform/Cp932.h"
#include "platform/IniFile.h"
#include "support/MessageBoxRecorder.h"
#include "support/Waits.h"
#include "telephony/QVComm.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

// A raw connection to the ring socket, as any outside sender could make; -1 when it fails.
int ConnectToRing(const QString &settingsFolder)
{
    // The path is copied with one byte of sun_path left over, and the zero-initialised address
    // keeps that byte as the terminator.
    const QByteArray path = QFile::encodeName(RingSocketPath(settingsFolder));
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.constData(), std::min(sizeof address.sun_path - 1, std::size_t(path.size())));
    // SOCK_CLOEXEC keeps the descriptor out of child processes started by exec, such as the ring
    // probe and ring tool.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd >= 0 && ::connect(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0)
        return fd;
    // A socket that failed to connect is closed here, so the caller owns either a connected
    // descriptor or -1.
    if (fd >= 0)
        ::close(fd);
    return -1;
}

bool SendAll(int fd, const QByteArray &bytes)
{
    // write may take fewer bytes than asked, so the loop resumes at the offset; 0 or an error ends
    // it with false.
    for (qsizetype sent = 0; sent < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.constData() + sent, static_cast<std::size_t>(bytes.size() - sent));
        if (n <= 0)
            return false;
        sent += n;
    }
    return true;
}

// The most memory this process has held at once, in kB.
long PeakResidentKb()
{
    // Reads VmHWM from the kernel's status file. For example, a line "VmHWM:   51234 kB" yields
    // 51234; the result is -1 when the file or the line is missing.
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    return -1;
}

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
        // Kind and port are set before OpenLine, which hands them to the library.
        dll->SetKind(kind);
        dll->SetPort(port);
        dll->OpenLine();
        return dll;
    }

    void configure(const char *library, const char *key, const QString &value)
    {
        // Writes one key into the section named after the library, in the settings folder this
        // fixture sets up.
        IniFile(folders.settingsFolder() + QStringLiteral("QVCommStandIn.ini"))
            .WriteString(QString::fromLatin1(library), QString::fromLatin1(key), value);
    }

    // Rings from a thread of its own, as an outside sender would.
    bool ring(const QString &text)
    {
        bool sent = false;
        QString error;
        // Only the sending happens here; each test checks separately whether a message reached the
        // window.
        std::thread sender([&] { sent = SendRingText(folders.settingsFolder(), text, &error); });
        sender.join();
        return sent;
    }

    TestFolders folders;
    ProgramStateGuard programFolders{folders, TestProgramFolder()};
    MessageBoxRecorder boxes;
    RecordingWindow window;
};

// Returns the first kind in list order with this id, or null when none matches.
const TAdapterKind *FindKind(const TQVCommDLL &dll, std::int32_t id)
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
    // The list must cover every port type and each dial-port and history variant checked below.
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
    // Extend adds exactly two kinds to the analog list.
    EXPECT_EQ(extended->KindList().size(), kinds.size() + 2);
}

TEST_F(StandIn, OpticalLibraryListsTheKindsTheSettingsRulesName)
{
    auto dll = create(1);
    EXPECT_EQ(static_cast<std::uint32_t>(dll->GetVersion()), 0x01000004u);
    // Ids are checked by lookup, so their order and any extra kinds do not matter.
    for (std::int32_t id : {201, 211, 221, 226, 227, 241, 250, 256, 257, 258, 259, 261, 299})
        EXPECT_NE(FindKind(*dll, id), nullptr) << id;
    EXPECT_EQ(AdapterKindName(*FindKind(*dll, 226)), QStringLiteral("アイコム VE-AG1"));
    EXPECT_EQ(AdapterKindName(*FindKind(*dll, 227)), QStringLiteral("アイコム VE-IG1"));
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
    // Each case sets one key and opens a line. BusyPorts "1, 3" gives state 1 on port 3 but 0 on
    // port 4. DriverMissing gives 31 for kind 11 but 0 for kind 2. The unknown kind 4242 with an
    // empty BusyPorts gives 2.
    const Case cases[] = {
        {"BusyPorts", "1, 3", 2, 3, 1},    {"BusyPorts", "1, 3", 2, 4, 0},  {"BusyPorts", "0", 11, 0, 1},
        {"DriverMissing", "1", 11, 0, 31}, {"DriverMissing", "1", 2, 1, 0}, {"DriverMissing", "0", 11, 0, 0},
        {"OpenResult", "7", 2, 1, 7},      {"OpenResult", "0", 2, 1, 0},    {"BusyPorts", "", 4242, 1, 2},
    };
    for (const Case &c : cases) {
        // A fresh settings folder per case keeps one case's key from reaching the next.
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
    // These keys go to the section QVComm3ip, read by the library at index 1. Index 0 keeps its
    // own version, and port 0 stays free on it.
    configure("QVComm3ip", "Version", QStringLiteral("0x01000003"));
    configure("QVComm3ip", "BusyPorts", QStringLiteral("0"));
    EXPECT_EQ(create(1)->GetVersion(), 0x01000003);
    EXPECT_EQ(create(0)->GetVersion(), 0x01020003);
    // A temporary wrapper whose state is read before it is destroyed at the end of the statement.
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
    // Kind 12 stores history; all three records asked for are filled.
    ASSERT_TRUE(dll->GetHistory(12, count, records));
    ASSERT_EQ(count, 3);
    // Compared as raw bytes: a 16-byte space-padded number, then further space-padded fields.
    EXPECT_EQ(QByteArray(reinterpret_cast<const char *>(&records[0]), 34),
              QByteArray("0312345678      20240105  183012  "));
    EXPECT_EQ(QByteArray(records[2].Number, 16), QByteArray("P").leftJustified(16));

    count = 100; // more room than the kind's capacity and the sample
    TDeviceHistoryRec many[100];
    ASSERT_TRUE(dll->GetHistory(12, count, many));
    // The count stops at 9, well short of the 100 offered.
    EXPECT_EQ(count, 9);

    count = 3;
    // Kind 1 has no stored history, so the call is false and the count is reset to 0.
    EXPECT_FALSE(dll->GetHistory(1, count, records)); // a kind without stored history
    EXPECT_EQ(count, 0);

    // The same wrapper now fails for kind 12, so HistoryResult is read at the call, not when the
    // library loads.
    configure("QVComm3", "HistoryResult", QStringLiteral("3"));
    count = 3;
    EXPECT_FALSE(dll->GetHistory(12, count, records));
}

TEST_F(StandIn, DiallingIsRecordedForTheTest)
{
    // Each library appends a tab-separated line of its section name, port and number to one log in
    // the settings folder, in call order.
    create(0)->Dial(2, QStringLiteral("0312345678"));
    create(1)->Dial(1, QStringLiteral("117"));
    QFile log(folders.settingsFolder() + QStringLiteral("QVCommDial.log"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_EQ(log.readAll(), QByteArray("QVComm3\t2\t0312345678\nQVComm3ip\t1\t117\n"));
}

TEST_F(StandIn, RungCallReachesTheWindowUntilTheLineCloses)
{
    // Kind 1 on port 1 opens; a line must be open for rung texts to reach the window.
    auto dll = open(0, 1, 1);
    ASSERT_EQ(dll->LineState(), 0);

    ASSERT_TRUE(ring(QStringLiteral("0312345678")));
    // Delivery is asynchronous, so the message is awaited before it is read.
    ASSERT_TRUE(WaitUntil([&] { return window.received.size() == 1; }));
    EXPECT_EQ(window.received[0].msg, WM_COMM_RECEIVE);
    EXPECT_EQ(window.received[0].length, 10);
    EXPECT_EQ(window.received[0].text, QByteArray("0312345678"));

    // A text made of ERROR or INFO, a code and a message becomes an error or info message with
    // that code, and its text arrives as Cp932.
    ASSERT_TRUE(ring(QStringLiteral("ERROR 12 回線エラー")));
    ASSERT_TRUE(ring(QStringLiteral("INFO 3 接続しました")));
    ASSERT_TRUE(WaitUntil([&] { return window.received.size() == 3; }));
    EXPECT_EQ(window.received[1].msg, WM_COMM_ERROR);
    EXPECT_EQ(window.received[1].code, 12);
    EXPECT_EQ(window.received[1].text, Cp932::FromUnicode(QStringLiteral("回線エラー")));
    EXPECT_EQ(window.received[2].msg, WM_COMM_INFO);
    EXPECT_EQ(window.received[2].code, 3);

    dll->CloseLine();
    // After CloseLine nothing accepts the connection, so the send fails. The zero wait handles
    // pending events to show no late message arrives.
    EXPECT_FALSE(ring(QStringLiteral("0312345678")));
    QTest::qWait(0);
    EXPECT_EQ(window.received.size(), 3);
}

// scripts/ring without a folder finds the line by the program's settings-folder rule, the common data
// folder of QVDINER_COMMON_DATA included.
TEST_F(StandIn, RingToolFindsTheLineBelowTheCommonDataFolder)
{
    SettingsFolder = qEnvironmentVariable(CommonDataOverrideVariable) + QStringLiteral("/Kelvo/QVDiner/");
    ASSERT_TRUE(QDir().mkpath(SettingsFolder));
    auto dll = open(0, 1, 1);
    ASSERT_EQ(dll->LineState(), 0);

    QProcess tool;
    // The tool is given only the number, so it must work out the same settings folder by itself.
    tool.start(QStringLiteral(RING_TOOL), {QStringLiteral("0312345678")});
    ASSERT_TRUE(WaitUntil([&] { return tool.state() == QProcess::NotRunning; }));
    EXPECT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();
    ASSERT_TRUE(WaitUntil([&] { return window.received.size() == 1; }));
    EXPECT_EQ(window.received[0].text, QByteArray("0312345678"));
}

TEST_F(StandIn, ThirtyThreeCharacterTextsAndEmptyLinesArriveAsSent)
{
    auto dll = open(1, 211, 0);
    // Three 11-character fields make the 33 characters checked below.
    const QString threeFields =
        QStringLiteral("0312345678 ") + QStringLiteral("0120000000 ") + QStringLiteral("1          ");
    ASSERT_TRUE(ring(threeFields));
    // An empty text still arrives, with length 0.
    ASSERT_TRUE(ring(QString()));
    ASSERT_TRUE(WaitUntil([&] { return window.received.size() == 2; }));
    EXPECT_EQ(window.received[0].length, 33);
    EXPECT_EQ(window.received[1].length, 0);
    dll->CloseLine();
}

TEST_F(StandIn, ATextLongerThanTheCallersFieldIsCutWithoutSplittingACharacter)
{
    auto dll = open(0, 1, 1);
    struct Case
    {
        QString sent;
        unsigned msg;
        QByteArray text;
    };
    // Each text is cut to at most 33 Cp932 bytes. Forty digits keep 33. Twenty two-byte characters
    // keep 16 (32 bytes), because a 17th would need 34. The ERROR prefix and code are not counted.
    // 5000 digits still give 33.
    const Case cases[] = {
        {QString(40, u'9'), WM_COMM_RECEIVE, QByteArray(33, '9')},
        {QString(20, u'ア'), WM_COMM_RECEIVE, Cp932::FromUnicode(QString(16, u'ア'))}, // 32 bytes, not 33
        {QStringLiteral("ERROR 7 ") + QString(40, u'e'), WM_COMM_ERROR, QByteArray(33, 'e')},
        {QString(5000, u'1'), WM_COMM_RECEIVE, QByteArray(33, '1')},
    };
    for (const Case &c : cases)
        ASSERT_TRUE(ring(c.sent));
    TRY_EXPECT_EQ(window.received.size(), qsizetype(std::size(cases)));
    // The bound keeps indexing within what arrived, even if fewer messages came than cases.
    for (std::size_t i = 0; i < std::min(std::size(cases), std::size_t(window.received.size())); ++i) {
        EXPECT_EQ(window.received[i].msg, cases[i].msg) << i;
        EXPECT_EQ(window.received[i].text, cases[i].text) << i;
        EXPECT_EQ(window.received[i].length, cases[i].text.size()) << i;
    }
    dll->CloseLine();
}

TEST_F(StandIn, AHugeLineWithoutALineEndIsNeverHeldWholeAndTheNextLineArrives)
{
    auto dll = open(0, 1, 1);
    const long before = PeakResidentKb();
    ASSERT_GT(before, 0);
    bool sent = false;
    // Over one raw connection: 64 blocks of 1 MiB with no line end, then a line end and a normal
    // number.
    std::thread sender([&] {
        const int fd = ConnectToRing(folders.settingsFolder());
        const QByteArray block(1 << 20, '7');
        sent = fd >= 0;
        for (int i = 0; i < 64 && sent; ++i)
            sent = SendAll(fd, block);
        sent = sent && SendAll(fd, "\n0312345678\n");
        if (fd >= 0)
            ::close(fd);
    });
    EXPECT_TRUE(WaitUntil([&] { return window.received.size() >= 2; }, PatientWaitMs));
    sender.join();
    ASSERT_TRUE(sent);
    ASSERT_EQ(window.received.size(), 2);
    // The overlong line arrives cut to 33 bytes, and the number after it is intact.
    EXPECT_EQ(window.received[0].text, QByteArray(33, '7'));
    EXPECT_EQ(window.received[1].text, QByteArray("0312345678"));
    // 64 MiB were sent but the peak grows by less than 16 MiB, so the whole line was never
    // buffered.
    EXPECT_LT(PeakResidentKb() - before, 16 * 1024) << "kB more at the peak";
    dll->CloseLine();
}

TEST_F(StandIn, UnloadingWithAnOpenLineClosesIt)
{
    auto dll = open(0, 1, 1);
    ASSERT_EQ(dll->LineState(), 0);
    // Destroying the wrapper with the line open must close it, so a later ring finds no listener.
    dll.reset();
    EXPECT_FALSE(ring(QStringLiteral("0312345678")));
}

// The next line the probe prints, handling none of this process's events; empty after timeoutMs.
QByteArray NextLine(QProcess &probe, int timeoutMs = PatientWaitMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    // Blocks on the probe's pipe rather than handling events. The wait is at least 1 ms so it
    // never becomes a zero-timeout poll.
    while (!probe.canReadLine())
        if (deadline.hasExpired() || !probe.waitForReadyRead(int(std::max<qint64>(deadline.remainingTime(), 1))))
            return {};
    return probe.readLine().trimmed();
}

QByteArray ProbeLine(unsigned msg, int code, const QByteArray &text)
{
    // Formats a line as the probe prints it: message number, code and text in hexadecimal.
    return QByteArray::number(msg) + ' ' + QByteArray::number(code) + ' ' + text.toHex();
}

TEST(RingSocket, RunningOutOfDescriptorsIsReportedOnceAndRingingWorksWhenTheyAreFreeAgain)
{
    TestFolders folders;
    QProcess probe;
    probe.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // The probe opens its own line on this settings folder and allows itself only 4 more
    // descriptors.
    probe.start(QStringLiteral(RING_PROBE),
                {folders.settingsFolder(), QDir(TestProgramFolder()).filePath(QStringLiteral("QVComm3.so")),
                 QStringLiteral("4")});
    ASSERT_EQ(NextLine(probe), QByteArray("ready"));

    // Idle senders that take every descriptor the line may still open, and more.
    std::vector<int> idle;
    // Sixteen held connections exceed those 4, so the probe's listener cannot accept them all.
    for (int i = 0; i < 16; ++i)
        idle.push_back(ConnectToRing(folders.settingsFolder()));
    EXPECT_TRUE(std::all_of(idle.begin(), idle.end(), [](int fd) { return fd >= 0; }));
    const QByteArray trouble =
        ProbeLine(WM_COMM_ERROR, 2, Cp932::FromUnicode(QStringLiteral("着信の接続を受け付けられません")));
    // The failed accepts are reported as one error message with code 2, and the socket file stays
    // in place.
    EXPECT_EQ(NextLine(probe), trouble);
    EXPECT_TRUE(QFile::exists(RingSocketPath(folders.settingsFolder())));

    // Closing the idle connections frees the probe's descriptors again.
    for (int fd : idle)
        if (fd >= 0)
            ::close(fd);
    QString error;
    ASSERT_TRUE(SendRingText(folders.settingsFolder(), QStringLiteral("0312345678"), &error)) << error.toStdString();
    EXPECT_EQ(NextLine(probe), ProbeLine(WM_COMM_RECEIVE, 0, "0312345678")); // and no second report before it
    // The probe survived running out of descriptors.
    EXPECT_EQ(probe.state(), QProcess::Running);
}

TEST_F(StandIn, ALineNeverTakesTheSocketOfARunningProgramButReplacesOneLeftBehind)
{
    QProcess other;
    other.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // The other process holds a line on the same settings folder with 64 spare descriptors.
    other.start(QStringLiteral(RING_PROBE),
                {folders.settingsFolder(), QDir(TestProgramFolder()).filePath(QStringLiteral("QVComm3.so")),
                 QStringLiteral("64")});
    ASSERT_EQ(NextLine(other), QByteArray("ready"));

    // A second program on the same settings folder: its line opens, the first keeps its calls.
    auto dll = open(0, 1, 1);
    ASSERT_EQ(dll->LineState(), 0);
    ASSERT_TRUE(ring(QStringLiteral("0311111111")));
    // The ring reached the running program, not this process's window.
    EXPECT_EQ(NextLine(other), ProbeLine(WM_COMM_RECEIVE, 0, "0311111111"));
    dll->CloseLine();
    ASSERT_TRUE(ring(QStringLiteral("0322222222"))); // closing did not remove the first's socket
    EXPECT_EQ(NextLine(other), ProbeLine(WM_COMM_RECEIVE, 0, "0322222222"));
    EXPECT_TRUE(window.received.isEmpty());

    other.kill(); // its socket file stays behind
    ASSERT_TRUE(other.waitForFinished(PatientWaitMs));
    ASSERT_TRUE(QFile::exists(RingSocketPath(folders.settingsFolder())));
    // The new line finds a socket file with no live program behind it and takes it over, so rings
    // now reach this window.
    dll = open(0, 1, 1);
    ASSERT_TRUE(ring(QStringLiteral("0333333333")));
    ASSERT_TRUE(WaitUntil([&] { return window.received.size() == 1; }));
    EXPECT_EQ(window.received[0].text, QByteArray("0333333333"));
}

TEST(RingSocket, LivesInTheSettingsFolder)
{
    // The socket name is appended to the folder whether or not the folder ends in a slash.
    EXPECT_EQ(RingSocketPath(QStringLiteral("/var/lib/Kelvo/QVDiner/")),
              QStringLiteral("/var/lib/Kelvo/QVDiner/QVCommRing.sock"));
    EXPECT_EQ(RingSocketPath(QStringLiteral("/tmp/s")), QStringLiteral("/tmp/s/QVCommRing.sock"));
    QString error;
    EXPECT_FALSE(SendRingText(QStringLiteral("/tmp"), QStringLiteral("03\n12"), &error));
}

} // namespace
