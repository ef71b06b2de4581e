// The image-picking tool: browsing with a preview, the picked file handed to the designer that called
// last, raising on WM_APP + 400, quitting on WM_CLOSE with lParam 1, and one window per session.
#include "outside/Pixovar/PixovarWindow.h"
#include "platform/UserSockets.h"
#include "support/CaptionWindows.h"
#include "support/MessageBoxRecorder.h"
#include "support/NotRegularFiles.h"
#include "support/SocketChildren.h"
#include "support/Waits.h"

#include <QDir>
#include <QFile>
#include <QFileSystemModel>
#include <QImage>
#include <QLabel>
#include <QListView>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <set>
#include <vector>

#include <signal.h>

namespace {

class PixovarTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("sub")));
        QImage picture(8, 6, QImage::Format_RGB888);
        picture.fill(Qt::red);
        ASSERT_TRUE(picture.save(path(QStringLiteral("a.bmp")), "BMP"));
        ASSERT_TRUE(picture.save(path(QStringLiteral("b.JPG")), "JPG"));
        QFile text(path(QStringLiteral("c.txt")));
        ASSERT_TRUE(text.open(QIODevice::WriteOnly));
        window.onQuit = [this] { ++quits; };
        ASSERT_TRUE(window.listen());
        ASSERT_TRUE(window.openFolder(folder.path()));
        ASSERT_TRUE(WaitUntil([this] { return shownNames().size() == 3; }));
    }

    QString path(const QString &name) const { return QDir(folder.path()).filePath(name); }

    template <class T>
    T *control(const char *name)
    {
        return window.findChild<T *>(QString::fromLatin1(name));
    }

    std::set<QString> shownNames()
    {
        auto *list = control<QListView>("lstFiles");
        std::set<QString> names;
        for (int row = 0; row < list->model()->rowCount(list->rootIndex()); ++row)
            names.insert(list->model()->index(row, 0, list->rootIndex()).data().toString());
        return names;
    }

    void choose(const QString &name)
    {
        auto *list = control<QListView>("lstFiles");
        auto *model = static_cast<QFileSystemModel *>(list->model());
        list->setCurrentIndex(model->index(path(name)));
    }

    PrivateCaptionFolder runtime;
    QTemporaryDir folder;
    MessageBoxRecorder boxes;
    PixovarWindow window;
    int quits = 0;
};

TEST_F(PixovarTest, ShowsFoldersAndPicturesOnlyWithAPreview)
{
    EXPECT_EQ(window.windowTitle(), QStringLiteral("画像参照ツール"));
    EXPECT_EQ(shownNames(),
              (std::set<QString>{QStringLiteral("a.bmp"), QStringLiteral("b.JPG"), QStringLiteral("sub")}));

    auto *select = control<QPushButton>("btnSelect");
    EXPECT_FALSE(select->isEnabled());
    choose(QStringLiteral("b.JPG"));
    EXPECT_TRUE(select->isEnabled());
    EXPECT_FALSE(control<QLabel>("imgPreview")->pixmap().isNull());
    EXPECT_EQ(control<QLabel>("lblSize")->text(), QStringLiteral("8 × 6 ピクセル"));
    choose(QStringLiteral("sub"));
    EXPECT_FALSE(select->isEnabled());
    EXPECT_TRUE(control<QLabel>("imgPreview")->pixmap().isNull());
    EXPECT_TRUE(window.chosenFile().isEmpty());
}

// The list hides FIFOs, but it shows what a name was when the folder was read: a picture that has
// become a FIFO since is still chosen.
TEST_F(PixovarTest, APictureThatBecameAFifoIsNeitherPreviewedNorPicked)
{
    ASSERT_TRUE(QFile::copy(path(QStringLiteral("a.bmp")), path(QStringLiteral("d.bmp"))));
    ASSERT_TRUE(WaitUntil([this] { return shownNames().count(QStringLiteral("d.bmp")) == 1; }));
    ASSERT_TRUE(QFile::remove(path(QStringLiteral("d.bmp"))));
    const NotRegularFile fifo(path(QStringLiteral("d.bmp")), NotRegularKind::Fifo);
    ASSERT_TRUE(fifo.made());
    EXPECT_TRUE(ReturnsAtOnce([this] { choose(QStringLiteral("d.bmp")); }));
    EXPECT_FALSE(control<QPushButton>("btnSelect")->isEnabled());
    EXPECT_TRUE(window.chosenFile().isEmpty());
    EXPECT_TRUE(control<QLabel>("imgPreview")->pixmap().isNull());
}

TEST_F(PixovarTest, ThePickedPathGoesToTheDesignerThatCalledLast)
{
    choose(QStringLiteral("a.bmp"));
    control<QPushButton>("btnSelect")->click();
    ASSERT_EQ(boxes.count(), 1); // nobody to hand it to
    EXPECT_EQ(boxes.last().text, QStringLiteral("イラストを受け取るデザイナーが開いていません。"));

    FinderOnThread first(PixovarCaption);
    ASSERT_TRUE(first.found());
    first.send({WM_PIXOVAR_RAISE, 0, 0, {}}, PatientWaitMs);
    TRY_EXPECT_EQ(first.log.sendsDone(), 1);
    EXPECT_TRUE(window.isVisible());
    FinderOnThread second(PixovarCaption);     // found the window, as a designer does after starting the tool
    second.send({0, 0, 0, {}}, PatientWaitMs); // a message that changes nothing: the window knows it now
    TRY_EXPECT_EQ(second.log.sendsDone(), 1);

    control<QPushButton>("btnSelect")->click();
    const QByteArray bytes = QFile::encodeName(path(QStringLiteral("a.bmp"))) + '\0';
    ASSERT_EQ(second.log.messages().size(), 1u);
    EXPECT_EQ(second.log.messages()[0].Msg, unsigned(WM_COPYDATA));
    EXPECT_EQ(second.log.messages()[0].Data, bytes);
    EXPECT_TRUE(first.log.messages().empty());

    first.send({WM_PIXOVAR_RAISE, 0, 0, {}}, PatientWaitMs); // raising makes it the caller again
    TRY_EXPECT_EQ(first.log.sendsDone(), 2);
    choose(QStringLiteral("b.JPG"));
    control<QPushButton>("btnSelect")->click();
    ASSERT_EQ(first.log.messages().size(), 1u);
    EXPECT_EQ(first.log.messages()[0].Data, QFile::encodeName(path(QStringLiteral("b.JPG"))) + '\0');
    EXPECT_EQ(second.log.messages().size(), 1u);
    EXPECT_EQ(boxes.count(), 1);
}

TEST_F(PixovarTest, OnlyWmCloseWithLParamOneEndsTheTool)
{
    FinderOnThread designer(PixovarCaption);
    ASSERT_TRUE(designer.found());
    designer.post({WM_CLOSE, 0, 0, {}});
    designer.send({WM_PIXOVAR_RAISE, 0, 0, {}}, PatientWaitMs); // answered after the close was handled
    TRY_EXPECT_EQ(designer.log.sendsDone(), 1);
    EXPECT_EQ(quits, 0);
    designer.post({WM_CLOSE, 0, 1, {}});
    TRY_EXPECT_EQ(quits, 1);
    EXPECT_FALSE(window.isVisible());
}

// A second start ends at once and leaves the running tool alone, which then ends on WM_CLOSE.
void ExpectASecondStartToEndAndTheToolToCloseOnWmClose(const QString &program, QProcess &tool, WindowLink &link)
{
    QProcess again;
    again.start(program, {QStringLiteral("Select")});
    EXPECT_TRUE(again.waitForFinished(PatientWaitMs));
    EXPECT_EQ(again.exitCode(), 0);
    EXPECT_EQ(tool.state(), QProcess::Running);
    EXPECT_TRUE(link.post({WM_CLOSE, 0, 1, {}}));
    EXPECT_TRUE(tool.waitForFinished(PatientWaitMs));
}

TEST(PixovarProgram, StartsWithSelectKeepsOneWindowAndEndsOnWmClose)
{
    PrivateCaptionFolder runtime;
    const QString program = QStringLiteral(QVD_PROGRAM_FOLDER "/Pixovar");
    QProcess tool;
    tool.start(program, {QStringLiteral("Select")});
    ASSERT_TRUE(tool.waitForStarted(PatientWaitMs));
    std::unique_ptr<WindowLink> link;
    ASSERT_TRUE(WaitUntil([&] { return (link = WindowLink::Find(PixovarCaption)) != nullptr; }));

    QProcess again; // a second start raises the first window and ends
    again.start(program, {QStringLiteral("Select")});
    ASSERT_TRUE(again.waitForFinished(PatientWaitMs));
    EXPECT_EQ(again.exitCode(), 0);
    EXPECT_EQ(tool.state(), QProcess::Running);

    EXPECT_EQ(link->send({WM_PIXOVAR_RAISE, 0, 0, {}}, PatientWaitMs), 0);
    EXPECT_TRUE(link->post({WM_CLOSE, 0, 1, {}}));
    ASSERT_TRUE(tool.waitForFinished(PatientWaitMs));
    EXPECT_EQ(tool.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(tool.exitCode(), 0);
}

// Under `ulimit -n`, a crowd of connections that send nothing takes every descriptor the tool has; once
// they are gone, it is found again and a second start still ends without a second window.
TEST(PixovarProgram, ListensOnAfterSilentConnectionsTookEveryDescriptor)
{
    PrivateCaptionFolder runtime;
    const QString program = QStringLiteral(QVD_PROGRAM_FOLDER "/Pixovar");
    QProcess tool;
    StartWithFewDescriptors(tool, program, {QStringLiteral("Select")});
    ASSERT_TRUE(tool.waitForStarted(PatientWaitMs));
    ASSERT_TRUE(WaitUntil([] { return WindowLink::Find(PixovarCaption) != nullptr; }));

    EXPECT_TRUE(FloodWithSilentConnections(CaptionWindowPath(PixovarCaption), tool));

    std::unique_ptr<WindowLink> link;
    ASSERT_TRUE(WaitUntil([&] { return (link = WindowLink::Find(PixovarCaption)) != nullptr; }));
    EXPECT_EQ(link->send({WM_PIXOVAR_RAISE, 0, 0, {}}, PatientWaitMs), 0);
    ExpectASecondStartToEndAndTheToolToCloseOnWmClose(program, tool, *link);
}

// Processes that only say hello, many connections each: the tool holds no more of them than its bound of
// silent connections, answers meanwhile, and a second start still ends without a second window.
TEST(PixovarProgram, AFloodOfGreetingsHoldsFewOfTheToolsDescriptorsAndTheToolAnswersMeanwhile)
{
    PrivateCaptionFolder runtime;
    const QString program = QStringLiteral(QVD_PROGRAM_FOLDER "/Pixovar");
    QProcess tool;
    tool.start(program, {QStringLiteral("Select")});
    ASSERT_TRUE(tool.waitForStarted(PatientWaitMs));
    ASSERT_TRUE(WaitUntil([] { return WindowLink::Find(PixovarCaption) != nullptr; }));
    const int before = OpenDescriptors(tool);

    constexpr int Peers = 40;
    constexpr int PerPeer = 8;
    std::vector<std::unique_ptr<ChildConnections>> flood;
    for (int i = 0; i < Peers; ++i)
        flood.push_back(
            std::make_unique<ChildConnections>(CaptionWindowPath(PixovarCaption), RawFrame(3, 0, 0, {}), PerPeer));
    ASSERT_TRUE(WaitUntil([&] {
        int opened = 0;
        for (const auto &peer : flood)
            opened += peer->opened();
        return opened == Peers * PerPeer;
    }));

    std::unique_ptr<WindowLink> link = WindowLink::Find(PixovarCaption);
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->send({WM_PIXOVAR_RAISE, 0, 0, {}}, PatientWaitMs), 0);
    EXPECT_LE(OpenDescriptors(tool), before + UserSockets::MaxSilentConnections + 1); // and the link
    ExpectASecondStartToEndAndTheToolToCloseOnWmClose(program, tool, *link);
}

// The tool is stopped and its queue of connections full: a second start cannot reach it, and still ends
// without taking its socket, so that the tool is found again once it runs on.
TEST(PixovarProgram, ASecondStartWhileTheFirstCannotAcceptLeavesTheFirstItsSocket)
{
    PrivateCaptionFolder runtime;
    const QString program = QStringLiteral(QVD_PROGRAM_FOLDER "/Pixovar");
    const QString path = CaptionWindowPath(PixovarCaption);
    QProcess tool;
    tool.start(program, {QStringLiteral("Select")});
    ASSERT_TRUE(tool.waitForStarted(PatientWaitMs));
    ASSERT_TRUE(WaitUntil([] { return WindowLink::Find(PixovarCaption) != nullptr; }));
    const std::optional<quint64> socket = FileInode(path);
    ASSERT_TRUE(socket.has_value());

    ASSERT_EQ(::kill(pid_t(tool.processId()), SIGSTOP), 0);
    const auto resume = qScopeGuard([&] { ::kill(pid_t(tool.processId()), SIGCONT); });
    {
        const FullQueue queue(path);
        ASSERT_TRUE(queue.full());
        QProcess again;
        again.start(program, {QStringLiteral("Select")});
        EXPECT_TRUE(again.waitForFinished(PatientWaitMs));
        EXPECT_EQ(again.exitCode(), 0);
        EXPECT_EQ(FileInode(path), socket);
    }
    ::kill(pid_t(tool.processId()), SIGCONT);

    // The queued connections that this process left count against its share until the tool has seen
    // them go: a finder may be turned away meanwhile (its link breaks at once), and tries again. A link
    // that is kept is answered however slowly the tool runs.
    std::unique_ptr<WindowLink> link;
    ASSERT_TRUE(WaitUntil([&] {
        link = WindowLink::Find(PixovarCaption);
        return link && link->send({WM_PIXOVAR_RAISE, 0, 0, {}}, PatientWaitMs) == 0;
    })) << (tool.state() == QProcess::Running ? "the tool runs on" : "the tool has ended")
        << '\n'
        << tool.readAllStandardError().constData();
    EXPECT_TRUE(link->post({WM_CLOSE, 0, 1, {}}));
    EXPECT_TRUE(tool.waitForFinished(PatientWaitMs));
}

} // namespace
