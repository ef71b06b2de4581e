// The file-dialog service: the request as the real dialog shows it, the answers it gives, the
// checks of a save dialog, and the test responder.
#include "platform/FileDialog.h"
#include "support/FileDialogRecorder.h"
#include "support/MessageBoxRecorder.h"
#include "support/QtPrinters.h"
#include "support/TestFolders.h"
#include "support/Waits.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace {

// Written in the "description|pattern" form, with pairs following one another.
const QString TextFilter =
    QStringLiteral("テキストファイル (*.txt)|*.txt|ＣＳＶファイル (*.csv)|*.csv|すべてのファイル (*.*)|*.*");

// Creates an empty file at the given place inside the test folders and returns its full path.
QString touch(const TestFolders &folders, const QString &relativePath)
{
    const QString path = folders.file(relativePath);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    return path;
}

// Runs act on the dialog once it is up.
void onFileDialog(std::function<void(QFileDialog *)> act)
{
    // act runs only when the modal that appears is a QFileDialog; any other modal fails the test.
    WhenModalShows([act](QWidget *modal) {
        auto *dialog = qobject_cast<QFileDialog *>(modal);
        ASSERT_NE(dialog, nullptr);
        act(dialog);
    });
}

TEST(FileDialogRequest, SplitsTheFilterIntoPairs)
{
    struct Case
    {
        QString filter;
        QStringList descriptions;
        QStringList patterns;
    };
    // An empty filter gives two empty lists.
    const Case cases[] = {
        {TextFilter,
         {QStringLiteral("テキストファイル (*.txt)"), QStringLiteral("ＣＳＶファイル (*.csv)"),
          QStringLiteral("すべてのファイル (*.*)")},
         {QStringLiteral("*.txt"), QStringLiteral("*.csv"), QStringLiteral("*.*")}},
        {QStringLiteral("画像|*.bmp;*.jpg"), {QStringLiteral("画像")}, {QStringLiteral("*.bmp;*.jpg")}},
        {QString(), {}, {}},
        // A description without patterns is no pair.
        {QStringLiteral("Wave|*.wav|dangling"), {QStringLiteral("Wave")}, {QStringLiteral("*.wav")}},
    };
    for (const Case &c : cases) {
        FileDialogRequest request;
        request.filter = c.filter;
        EXPECT_EQ(request.filterDescriptions(), c.descriptions) << c.filter.toStdString();
        EXPECT_EQ(request.filterPatterns(), c.patterns) << c.filter.toStdString();
    }
}

TEST(FileDialogService, OpenDialogStartsAtTheFileAndReturnsTheChoiceWithItsFilter)
{
    TestFolders folders;
    const QString preset = touch(folders, QStringLiteral("in/list.csv"));
    const QString chosen = touch(folders, QStringLiteral("in/README"));

    FileDialogRequest request;
    request.title = QStringLiteral("読み込むファイル");
    request.filter = TextFilter;
    // filterIndex counts from 1, so 2 selects the CSV filter, as seenFilter confirms.
    request.filterIndex = 2;
    request.fileName = preset;
    request.options = OFN_FILEMUSTEXIST;

    QString seenTitle, seenFolder, seenFilter;
    QStringList seenFiles, seenFilters;
    onFileDialog([&](QFileDialog *dialog) {
        seenTitle = dialog->windowTitle();
        seenFolder = dialog->directory().absolutePath();
        seenFiles = dialog->selectedFiles();
        seenFilters = dialog->nameFilters();
        seenFilter = dialog->selectedNameFilter();
        // value(2) is zero-based and picks the third filter, which the answer reports as
        // filterIndex 3.
        dialog->selectNameFilter(seenFilters.value(2));
        dialog->selectFile(QStringLiteral("README"));
        // QFileDialog's accept is protected, so the call goes through QDialog; the virtual call
        // still runs the dialog's own accept.
        static_cast<QDialog *>(dialog)->accept();
    });
    const FileDialogAnswer answer = ShowFileDialog(request);

    EXPECT_EQ(seenTitle, request.title);
    EXPECT_EQ(seenFolder, QFileInfo(preset).absolutePath());
    EXPECT_EQ(seenFiles, QStringList{preset});
    // "*.*" covers names without a dot as well.
    EXPECT_EQ(seenFilters, (QStringList{QStringLiteral("テキストファイル (*.txt) (*.txt)"),
                                        QStringLiteral("ＣＳＶファイル (*.csv) (*.csv)"),
                                        QStringLiteral("すべてのファイル (*.*) (*)")}));
    EXPECT_EQ(seenFilter, QStringLiteral("ＣＳＶファイル (*.csv)"));
    EXPECT_TRUE(answer.accepted);
    EXPECT_EQ(answer.fileName, chosen);
    EXPECT_EQ(answer.filterIndex, 3);
}

TEST(FileDialogService, CancelGivesNoFileAndKeepsTheFilterIndex)
{
    TestFolders folders;
    FileDialogRequest request;
    request.filter = TextFilter;
    request.filterIndex = 3;
    request.initialFolder = folders.dataFolder();
    QPoint seenAt;
    // place receives the dialog's size and returns the point where the dialog is shown.
    request.place = [](QSize) { return QPoint(35, 25); };
    onFileDialog([&](QFileDialog *dialog) {
        seenAt = dialog->pos();
        dialog->reject();
    });
    const FileDialogAnswer answer = ShowFileDialog(request);
    EXPECT_FALSE(answer.accepted);
    EXPECT_TRUE(answer.fileName.isEmpty());
    EXPECT_EQ(answer.filterIndex, 3);
    EXPECT_EQ(seenAt, QPoint(35, 25));
}

TEST(FileDialogService, SaveDialogAsksBeforeOverwritingAndStaysOpenOnNo)
{
    TestFolders folders;
    const QString existing = touch(folders, QStringLiteral("out/お客様名簿.txt"));
    MessageBoxRecorder boxes;
    // The answers are used in order: No for the first overwrite question, then Yes.
    boxes.answer(IDNO);
    boxes.answer(IDYES);

    FileDialogRequest request;
    request.kind = FileDialogKind::Save;
    request.filter = TextFilter;
    request.fileName = existing;
    request.options = OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST;
    bool openAfterNo = false;
    onFileDialog([&](QFileDialog *dialog) {
        // Accepting an existing name brings up the overwrite question, and the queued No keeps the
        // dialog open.
        static_cast<QDialog *>(dialog)->accept(); // No: the dialog stays
        openAfterNo = dialog->isVisible();
        static_cast<QDialog *>(dialog)->accept(); // Yes
    });
    const FileDialogAnswer answer = ShowFileDialog(request);

    EXPECT_TRUE(openAfterNo);
    ASSERT_EQ(boxes.count(), 2);
    EXPECT_EQ(boxes.last().text, existing + QStringLiteral(" は既に存在します。\r\n上書きしますか？"));
    EXPECT_EQ(boxes.last().buttons, unsigned(MB_YESNO));
    // 2 makes the second button, No, the default.
    EXPECT_EQ(boxes.last().defaultButton, 2);
    EXPECT_TRUE(answer.accepted);
    EXPECT_EQ(answer.fileName, existing);
}

TEST(FileDialogService, SaveDialogRefusesANameInAMissingFolder)
{
    TestFolders folders;
    MessageBoxRecorder boxes;
    FileDialogRequest request;
    request.kind = FileDialogKind::Save;
    request.initialFolder = folders.dataFolder();
    request.options = OFN_PATHMUSTEXIST;
    const QString missing = folders.rootPath() + QStringLiteral("/gone/new.txt");
    bool stayed = false;
    onFileDialog([&](QFileDialog *dialog) {
        // fileNameEdit is the name the dialog gives its file-name field, so this types the path
        // just as a user would.
        dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->setText(missing);
        static_cast<QDialog *>(dialog)->accept();
        stayed = dialog->isVisible();
        // After the check, the reject closes the dialog so that ShowFileDialog returns.
        dialog->reject();
    });
    EXPECT_FALSE(ShowFileDialog(request).accepted);
    EXPECT_TRUE(stayed);
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().text, missing + QStringLiteral("\r\nフォルダーが見つかりません。"));
}

TEST(FileDialogService, FolderDialogReturnsTheFolderWithoutSeparator)
{
    TestFolders folders;
    FileDialogRequest request;
    request.kind = FileDialogKind::Folder;
    request.initialFolder = folders.dataFolder();
    onFileDialog([&](QFileDialog *dialog) {
        EXPECT_EQ(dialog->fileMode(), QFileDialog::Directory);
        dialog->setDirectory(folders.settingsFolder());
        static_cast<QDialog *>(dialog)->accept();
    });
    const FileDialogAnswer answer = ShowFileDialog(request);
    EXPECT_TRUE(answer.accepted);
    // cleanPath removes any trailing separator, and the answer has to match it exactly.
    EXPECT_EQ(answer.fileName, QDir::cleanPath(folders.settingsFolder()));
}

TEST(FileDialogRecorder, RecordsEachRequestAndAnswersInOrderThenCancels)
{
    // The answers queue up in order, and a choice given without an index keeps the request's own
    // filterIndex.
    FileDialogRecorder files;
    files.choose(QStringLiteral("/tmp/a.csv"), 2);
    files.choose(QStringLiteral("/tmp/b.txt"));

    FileDialogRequest request;
    request.kind = FileDialogKind::Save;
    request.filter = TextFilter;
    request.filterIndex = 3;
    request.title = QStringLiteral("t");

    const FileDialogAnswer first = ShowFileDialog(request);
    const FileDialogAnswer second = ShowFileDialog(request);
    const FileDialogAnswer third = ShowFileDialog(request);

    EXPECT_TRUE(first.accepted);
    EXPECT_EQ(first.fileName, QStringLiteral("/tmp/a.csv"));
    EXPECT_EQ(first.filterIndex, 2);
    EXPECT_EQ(second.fileName, QStringLiteral("/tmp/b.txt"));
    EXPECT_EQ(second.filterIndex, 3); // the request's own
    // With no answer left in the queue, the third request is cancelled.
    EXPECT_FALSE(third.accepted);
    EXPECT_TRUE(third.fileName.isEmpty());
    // The cancelled request is recorded too, which brings the count to 3.
    ASSERT_EQ(files.count(), 3);
    EXPECT_EQ(files.last().kind, FileDialogKind::Save);
    EXPECT_EQ(files.last().filter, TextFilter);
}

} // namespace
