// Single instance between two real processes on one lock folder: a later start brings the first
// forward and ends quietly, or says that it could not reach it; a lock left by a dead instance is
// taken over.
#include "common/ui/InstanceProp.h"
#include "support/SocketChildren.h"
#include "support/TestFolders.h"
#include "support/Waits.h"

#include <QFile>
#include <QProcess>
#include <QTest>
#include <QUuid>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

const QString Probe = QStringLiteral(HELPER_PROBE);

QString uniqueName()
{
    return QStringLiteral("QVDinerTest-") + QUuid::createUuid().toString(QUuid::Id128);
}

// Runs the probe and waits for its end while this process keeps serving its instance socket.
int runProbe(const QStringList &args, QByteArray *output = nullptr)
{
    QProcess probe;
    probe.start(Probe, args);
    if (!probe.waitForStarted(PatientWaitMs))
        return -1;
    if (!QTest::qWaitFor([&] { return probe.state() == QProcess::NotRunning; }, PatientWaitMs))
        return -2;
    if (output)
        *output = probe.readAllStandardOutput();
    return probe.exitCode();
}

// Exit codes of the probe's instance-start.
constexpr int Started = 0;
constexpr int RaisedOther = 1 + int(PrevInstance::Raised);
constexpr int OtherNotReached = 1 + int(PrevInstance::NotReached);
constexpr int LockFailed = 1 + int(PrevInstance::LockFailed);

TEST(SingleInstance, SecondStartRestoresAndRaisesTheFirstThenEndsWithoutMessage)
{
    const QString name = uniqueName();
    TestFolders folders;
    const QString folder = folders.settingsFolder();
    InstanceLock lock(folder);
    ASSERT_FALSE(CheckPrevInstance(lock, name, true));
    QWidget window;
    window.showMinimized();
    ASSERT_TRUE(window.isMinimized());
    ASSERT_TRUE(SetInstanceProp(&window, name));
    EXPECT_EQ(FindInstanceWindow(name).localWindow(), &window);

    QByteArray output;
    EXPECT_EQ(runProbe({QStringLiteral("instance-start"), name, folder}, &output), RaisedOther);
    EXPECT_TRUE(output.isEmpty());
    EXPECT_FALSE(window.isMinimized());

    RemoveInstanceProp(&window, name);
    EXPECT_FALSE(FindInstanceWindow(name).isValid());
    // Still running without the property: later starts end, nothing is raised.
    EXPECT_EQ(runProbe({QStringLiteral("instance-start"), name, folder}), OtherNotReached);

    lock.release();
    EXPECT_EQ(runProbe({QStringLiteral("instance-start"), name, folder}), Started);
}

TEST(SingleInstance, TheLockBelongsToItsFolderAndAFolderWithoutRoomFails)
{
    const QString name = uniqueName();
    TestFolders folders;
    InstanceLock lock(folders.settingsFolder());
    ASSERT_FALSE(CheckPrevInstance(lock, name, true));
    EXPECT_TRUE(QFile::exists(SingleInstance::LockFilePath(folders.settingsFolder(), name)));
    // A start on another folder is an instance of its own; one on the same folder whose owner
    // cannot be reached (another session's) ends.
    EXPECT_EQ(runProbe({QStringLiteral("instance-start"), name, folders.dataFolder()}), Started);
    EXPECT_EQ(runProbe({QStringLiteral("instance-start"), name, folders.settingsFolder()}), OtherNotReached);
    // A lock file that cannot be made: a folder below a plain file.
    const QString plain = folders.file(QStringLiteral("plain"));
    QFile(plain).open(QIODevice::WriteOnly);
    EXPECT_EQ(runProbe({QStringLiteral("instance-start"), name, plain + QStringLiteral("/sub")}), LockFailed);
}

TEST(SingleInstance, AnInstanceThatDiedLeavesNothingInTheWay)
{
    const QString name = uniqueName();
    TestFolders folders;
    const QString folder = folders.settingsFolder();
    QProcess holder;
    holder.start(Probe, {QStringLiteral("instance-hold"), name, folder});
    ASSERT_TRUE(holder.waitForStarted(PatientWaitMs));
    ASSERT_TRUE(QTest::qWaitFor([&] { return holder.canReadLine(); }, PatientWaitMs));
    ASSERT_EQ(holder.readLine(), QByteArray("held\n"));

    InstanceLock lock(folder);
    EXPECT_TRUE(CheckPrevInstance(lock, name, false));
    EXPECT_FALSE(lock.isHeld());
    const InstanceWindow other = FindInstanceWindow(name);
    ASSERT_TRUE(other.isValid());
    EXPECT_EQ(other.localWindow(), nullptr);
    EXPECT_TRUE(other.restoreAndRaise());

    holder.kill(); // a crash: no clean-up of lock file or socket
    ASSERT_TRUE(holder.waitForFinished(PatientWaitMs));

    EXPECT_FALSE(CheckPrevInstance(lock, name, true));
    EXPECT_TRUE(lock.isHeld());
    QWidget window;
    EXPECT_TRUE(SetInstanceProp(&window, name));
    EXPECT_TRUE(SetInstanceProp(&window, name)); // a second call changes nothing
    RemoveInstanceProp(&window, name);
}

// Under `ulimit -n`, a crowd of connections that send nothing takes every descriptor of the instance;
// once they are gone, a second start still brings it forward.
TEST(SingleInstance, ASecondStartRaisesTheFirstAfterSilentConnectionsTookEveryDescriptor)
{
    const QString name = uniqueName();
    TestFolders folders;
    const QString folder = folders.settingsFolder();
    QProcess holder;
    StartWithFewDescriptors(holder, Probe, {QStringLiteral("instance-hold"), name, folder});
    ASSERT_TRUE(holder.waitForStarted(PatientWaitMs));
    ASSERT_TRUE(QTest::qWaitFor([&] { return holder.canReadLine(); }, PatientWaitMs));
    ASSERT_EQ(holder.readLine(), QByteArray("held\n"));

    EXPECT_TRUE(FloodWithSilentConnections(SingleInstance::ServerPath(name), holder));

    EXPECT_EQ(runProbe({QStringLiteral("instance-start"), name, folder}), RaisedOther);
    holder.kill();
    holder.waitForFinished(PatientWaitMs);
}

} // namespace
