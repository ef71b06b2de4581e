// The designers' document actions: the unsaved-changes prompt, New, Open, Close, Save As and the
// recent-file list.
#include "DesignerWindowFixture.h"

#include "common/app/Settings.h"
#include "designers/dialogs/LytFmt.h"
#include "designers/dialogs/PrintDataList.h"
#include "designers/dialogs/PrtOpen.h"
#include "designers/dialogs/PrtSave.h"
#include "platform/FileErrorText.h"
#include "platform/IniFile.h"
#include "support/OtherUser.h"
#include "support/SocketChildren.h"

#include <QAction>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <span>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Adds helpers that open a designer with a new document, save it under titles, and queue answers
// for the open and save dialogs before the action that shows them.
class DesignerFileTest : public DesignerWindowTest
{
protected:
    // A designer of the kind with a new document (the first paper of its new-paper dialog).
    TDesignerWindow &openNew(DesignerKind kind)
    {
        // Both answers are queued before the window is shown, so they are in place when the start
        // menu and then the new-paper dialog appear.
        answerStartMenu(0, [this] { answerNewPaper(true); });
        if (kind == DesignerKind::Address)
            return showLayout();
        return showLabel(kind == DesignerKind::Card);
    }

    // Saves the open document under each title (the first save gives the document its path).
    void saveAs(TDesignerWindow &form, std::initializer_list<const char *> titles)
    {
        // Each title leaves its own file on disk, and a failed save stops the test.
        for (const char *title : titles)
            ASSERT_TRUE(form.SaveLayoutFile(DocumentPath(form.Kind(), QString::fromUtf8(title))));
    }

    // Answers the next open dialog with the title's item, or Cancel after act.
    void answerOpen(const QString &title, std::function<void(TPrintDataOpenDialog &)> act = {})
    {
        // The handler runs when the dialog shows; act lets a test work inside the dialog before it
        // is cancelled.
        WhenModalShows([this, title, act](QWidget *modal) {
            auto *dialog = qobject_cast<TPrintDataOpenDialog *>(modal);
            ASSERT_NE(dialog, nullptr);
            if (act) {
                act(*dialog);
                dialog->btnCancel->click();
                return;
            }
            // Exactly one matching item is required, so a missing or duplicated title fails with
            // its name.
            const QList<QTreeWidgetItem *> items = dialog->files->lvFile->findItems(title, Qt::MatchExactly);
            ASSERT_EQ(items.size(), 1) << title.toStdString();
            dialog->files->lvFile->setCurrentItem(items.first());
            dialog->btnOK->click();
        });
    }

    // Answers the next save dialog with the title typed, or Cancel for an empty one.
    void answerSaveAs(const QString &title)
    {
        WhenModalShows([title](QWidget *modal) {
            auto *dialog = qobject_cast<TPrintDataSaveDialog *>(modal);
            ASSERT_NE(dialog, nullptr);
            if (title.isEmpty()) {
                dialog->btnCancel->click();
                return;
            }
            dialog->edTitle->setText(title);
            dialog->btnOK->click();
        });
    }

    QStringList recentCaptions() const
    {
        QStringList captions;
        // Disabled entries get an " (off)" suffix, so one list comparison covers both captions and
        // enablement.
        for (const QAction *item : designer->ui.mmiRecent->actions())
            captions << item->text() + (item->isEnabled() ? QString() : QStringLiteral(" (off)"));
        return captions;
    }
};

// ---- The unsaved-changes prompt -----------------------------------------------------------------

struct PromptCase
{
    QList<int> answers;   // to the first box, then the second
    bool saveAsCancelled; // Yes without a path: the save dialog is cancelled
    bool goesOn;          // the document closes
};

// For each designer kind, a new document and a saved one are closed under every answer sequence.
// The two tables differ only in the Yes row. Without a path, Yes opens Save As, which is cancelled
// here, so the document stays open; with a path, Yes saves and closes.
TEST_F(DesignerFileTest, ThePromptAsksAndClosingGoesOnOnlyWhenItMay)
{
    const PromptCase withoutPath[] = {
        {{IDCANCEL}, false, false},
        {{IDNO, IDNO}, false, false},
        {{IDYES}, true, false},
        {{IDNO, IDYES}, false, true},
    };
    const PromptCase withPath[] = {
        {{IDCANCEL}, false, false},
        {{IDNO, IDNO}, false, false},
        {{IDYES}, false, true},
        {{IDNO, IDYES}, false, true},
    };
    for (const DesignerKind kind : {DesignerKind::Address, DesignerKind::Label, DesignerKind::Card}) {
        // The kind's word appears in every prompt text.
        const QString word = QString::fromUtf8(DesignerKindInfo(kind).Word);
        for (const bool path : {false, true}) {
            TDesignerWindow &form = openNew(kind);
            if (path)
                saveAs(form, {"控え"});
            // The wording of the second box depends on whether the document has a path.
            const QString second =
                path ? word + QStringLiteral("印刷のレイアウトは変更前の状態に戻ります  ")
                     : QStringLiteral("作成した") + word + QStringLiteral("印刷のレイアウトは破棄されます  ");
            for (const PromptCase &c : path ? std::span(withPath) : std::span(withoutPath)) {
                // The label names the kind, the path state, the first answer and the answer count
                // for failure messages.
                const std::string label = word.toStdString() + (path ? " with path, " : " new, ") +
                                          std::to_string(c.answers.first()) + "/" + std::to_string(c.answers.size());
                // A case that closed the document leaves it to be reopened from the saved copy
                // before the next case.
                if (!form.Document.DocumentOpen) {
                    ASSERT_TRUE(form.LoadLayoutFile(DocumentPath(kind, QStringLiteral("控え"))));
                }
                // Marked changed in every case, so closing always prompts.
                form.Document.Modified = true;
                const int before = boxes.count();
                // One queued answer per expected box; the count check below shows each one was
                // used.
                for (const int answer : c.answers)
                    boxes.answer(answer);
                // Yes on a document without a path opens the save dialog, which is cancelled, so
                // the close stops.
                if (c.saveAsCancelled)
                    answerSaveAs(QString());
                idle();
                form.ui.actClose->trigger();

                // Each queued answer must have been taken by exactly one box.
                ASSERT_EQ(boxes.count() - before, c.answers.size()) << label;
                const auto &first = boxes.shown()[before];
                EXPECT_EQ(first.text, word + QStringLiteral("印刷のレイアウトの変更を保存しますか？  ")) << label;
                EXPECT_EQ(first.buttons, unsigned(MB_YESNOCANCEL)) << label;
                EXPECT_EQ(first.icon, unsigned(MB_ICONQUESTION)) << label;
                // The first box defaults to its first button, and the confirmation box to its
                // second.
                EXPECT_EQ(first.defaultButton, 1) << label;
                if (c.answers.size() == 2) {
                    const auto &next = boxes.shown()[before + 1];
                    EXPECT_EQ(next.text, second + QStringLiteral("\r\n本当によろしいですか？")) << label;
                    EXPECT_EQ(next.buttons, unsigned(MB_YESNO)) << label;
                    EXPECT_EQ(next.defaultButton, 2) << label;
                }
                // A close that went on leaves no open, changed document; one that stopped keeps
                // the document open and still changed.
                EXPECT_EQ(form.Document.DocumentOpen, !c.goesOn) << label;
                EXPECT_EQ(form.Document.Modified, !c.goesOn) << label;
                if (c.goesOn) {
                    // The closed window shows the designer's bare title and no longer has a path.
                    EXPECT_EQ(form.windowTitle(), QString::fromUtf8(DesignerKindInfo(kind).Title)) << label;
                    EXPECT_TRUE(form.Document.FilePath.isEmpty()) << label;
                }
            }
            closeDesigner();
        }
    }
}

TEST_F(DesignerFileTest, ClosingTheWindowAsksAndCancelKeepsItOpen)
{
    // Exit with Cancel keeps the window open. Closing with No then Yes passes the prompt and its
    // confirmation, three boxes in all.
    TDesignerWindow &form = openNew(DesignerKind::Address);
    boxes.answer(IDCANCEL);
    form.ui.actExit->trigger();
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(boxes.count(), 1);

    boxes.answer(IDNO);
    boxes.answer(IDYES);
    form.close();
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(boxes.count(), 3);
}

TEST_F(DesignerFileTest, NewOnAnUnsavedDocumentAnsweredNoThenYesTakesTheNewPaper)
{
    // A new document counts as changed, so New prompts. No then Yes discards it, and the new-paper
    // dialog's paper at index 2 is taken.
    TDesignerWindow &form = openNew(DesignerKind::Address);
    ASSERT_EQ(form.Document.PaperIndex, 0);
    boxes.answer(IDNO);
    boxes.answer(IDYES);
    answerNewPaper(true, [](QWidget *modal) { qobject_cast<TNewLayoutDialog *>(modal)->SelectPaper(2); });
    form.ui.actNew->trigger();
    EXPECT_EQ(boxes.count(), 2);
    EXPECT_EQ(form.Document.PaperIndex, 2);
    EXPECT_TRUE(form.Document.DocumentOpen);
    EXPECT_TRUE(form.Document.Modified);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("宛名印刷 - 新規"));

    // Cancelled at the prompt: the chosen paper is dropped.
    boxes.answer(IDCANCEL);
    answerNewPaper(true, [](QWidget *modal) { qobject_cast<TNewLayoutDialog *>(modal)->SelectPaper(0); });
    form.ui.actNew->trigger();
    EXPECT_EQ(form.Document.PaperIndex, 2);
}

TEST_F(DesignerFileTest, OpenReadsTheChosenDocumentAndCancelKeepsTheOpenOne)
{
    TDesignerWindow &form = openNew(DesignerKind::Label);
    // The path is 発送, since only the first of the two saves sets it; marking the document changed
    // makes Open prompt.
    saveAs(form, {"発送", "案内"});
    form.Document.Modified = true;

    // Cancel at the prompt stops the open and keeps the current document.
    boxes.answer(IDCANCEL);
    answerOpen(QStringLiteral("案内"));
    form.ui.actOpen->trigger();
    EXPECT_EQ(form.Document.FilePath, DocumentPath(DesignerKind::Label, QStringLiteral("発送")));

    boxes.answer(IDNO);
    boxes.answer(IDYES);
    answerOpen(QStringLiteral("案内"));
    form.ui.actOpen->trigger();
    EXPECT_EQ(form.Document.FilePath, DocumentPath(DesignerKind::Label, QStringLiteral("案内")));
    // A document read from disk starts unchanged, and the window title shows its name.
    EXPECT_FALSE(form.Document.Modified);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("ラベル印刷 - 案内"));
}

TEST_F(DesignerFileTest, SaveAsToANewTitleThenClosingAsksNothingAndTheTitleLeadsTheRecentFiles)
{
    // Save As with a title sets the path, clears Modified and renames the window. Closing then
    // asks nothing, and the settings file lists the path first.
    TDesignerWindow &form = openNew(DesignerKind::Address);
    answerSaveAs(QStringLiteral("暑中見舞い"));
    idle();
    form.ui.actSaveAs->trigger();
    const QString path = DocumentPath(DesignerKind::Address, QStringLiteral("暑中見舞い"));
    EXPECT_EQ(form.Document.FilePath, path);
    EXPECT_FALSE(form.Document.Modified);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("宛名印刷 - 暑中見舞い"));
    idle();
    // Nothing is unsaved, so Save is off.
    EXPECT_FALSE(form.ui.actSave->isEnabled());

    form.close();
    EXPECT_EQ(boxes.count(), 0);
    // The recent list is written to the settings file when the window closes, with History1
    // holding the latest document.
    EXPECT_EQ(IniFile(SettingsFileName()).ReadString(QStringLiteral("LAYOUT"), QStringLiteral("History1"), {}), path);
}

TEST_F(DesignerFileTest, SaveWithoutAPathAsksForATitle)
{
    // Save without a path behaves like Save As: a cancelled dialog changes nothing, and a typed
    // title writes the file and sets the path.
    TDesignerWindow &form = openNew(DesignerKind::Card);
    answerSaveAs(QString());
    idle();
    form.ui.actSave->trigger();
    EXPECT_TRUE(form.Document.FilePath.isEmpty());
    EXPECT_TRUE(form.Document.Modified);

    answerSaveAs(QStringLiteral("名刺A"));
    form.ui.actSave->trigger();
    EXPECT_EQ(form.Document.FilePath, DocumentPath(DesignerKind::Card, QStringLiteral("名刺A")));
    EXPECT_TRUE(QFile::exists(form.Document.FilePath));
}

// In a data folder shared with the group, another member replaced the documents' folder by a link to
// a folder of theirs: the save names the link and writes nothing behind it.
TEST_F(DesignerFileTest, ASaveThroughAnotherUsersLinkInPlaceOfTheDocumentsFolderNamesItAndWritesNothing)
{
    // Changing owners needs root and a second account.
    if (!CanActAsOtherUser())
        GTEST_SKIP() << "needs root and a second user";
    TDesignerWindow &form = openNew(DesignerKind::Address);
    const QString path = DocumentPath(DesignerKind::Address, QStringLiteral("年賀"));
    const QString documents = QFileInfo(path).absolutePath();
    const QString data = QFileInfo(documents).absolutePath();
    // The data folder goes to the other user's group with mode 02770 (group-writable, with the
    // set-group-ID bit), so a member of that group can replace folders inside it.
    ASSERT_EQ(::chown(QFile::encodeName(data).constData(), ::geteuid(), OtherUser().gid), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(data).constData(), 02770), 0);
    // The link's target: a temporary folder holding a 300-byte file under the document's file
    // name, which must come through the save unchanged.
    const QTemporaryDir other;
    const QString elsewhere = other.path();
    const QString kept = elsewhere + QLatin1Char('/') + QFileInfo(path).fileName();
    ASSERT_TRUE(WriteFileBytes(kept, QByteArray(300, 'k')));
    // The documents folder is replaced by a link to that folder. lchown changes the owner of the
    // link itself, not its target, to the other user.
    ASSERT_TRUE(QDir(documents).removeRecursively());
    ASSERT_TRUE(QFile::link(elsewhere, documents));
    ASSERT_EQ(::lchown(QFile::encodeName(documents).constData(), OtherUser().uid, OtherUser().gid), 0);

    answerSaveAs(QStringLiteral("年賀"));
    idle();
    form.ui.actSaveAs->trigger();
    // One box appears: the save names the link and writes nothing behind it.
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().text, QStringLiteral("保存できませんでした  \r\n%1 は他のユーザーが作ったリンクです。"
                                                "リンク先には保存できません")
                                     .arg(documents));
    EXPECT_EQ(ReadFileBytes(kept), QByteArray(300, 'k'));
    // Only the kept file remains there, so no temporary or partial file was left behind the link.
    EXPECT_EQ(QDir(elsewhere).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).size(), 1);
    // The failed save leaves the document changed.
    EXPECT_TRUE(form.Document.Modified);
}

TEST_F(DesignerFileTest, ASaveAsThatCannotWriteLeavesTheDocumentWithoutAPath)
{
    TDesignerWindow &form = openNew(DesignerKind::Address);
    // A file where the documents' folder belongs: no document can be written.
    QDir(LayoutFolder).removeRecursively();
    // chopped(1) drops LayoutFolder's trailing separator, so the file takes the folder's own name.
    ASSERT_TRUE(WriteFileBytes(LayoutFolder.chopped(1), QByteArray("x")));
    answerSaveAs(QStringLiteral("年賀"));
    idle();
    form.ui.actSaveAs->trigger();
    ASSERT_EQ(boxes.count(), 1);
    // The message carries no reason text here, only the failure line with an error icon.
    EXPECT_EQ(boxes.last().text, QStringLiteral("保存できませんでした  "));
    EXPECT_EQ(boxes.last().icon, unsigned(MB_ICONERROR));
    // A failed Save As sets no path, so the document stays new and changed.
    EXPECT_TRUE(form.Document.FilePath.isEmpty());
    EXPECT_TRUE(form.Document.Modified);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("宛名印刷 - 新規"));

    // The next Save asks for a title again.
    bool asked = false;
    // Records whether the save dialog came up, then rejects it.
    WhenModalShows([&asked](QWidget *modal) {
        asked = qobject_cast<TPrintDataSaveDialog *>(modal) != nullptr;
        qobject_cast<QDialog *>(modal)->reject();
    });
    form.ui.actSave->trigger();
    EXPECT_TRUE(asked);
}

// ---- Recent files -------------------------------------------------------------------------------

TEST_F(DesignerFileTest, TheRecentListHoldsEachDocumentOnceAndOpensItsItems)
{
    // Three saves and three loads, two of them of the same document, give a list of three entries,
    // most recent first, with no duplicates.
    TDesignerWindow &form = openNew(DesignerKind::Address);
    saveAs(form, {"A&B", "年賀", "案内"});
    for (const char *title : {"年賀", "年賀", "案内"})
        ASSERT_TRUE(form.LoadLayoutFile(DocumentPath(DesignerKind::Address, QString::fromUtf8(title))));
    idle();
    EXPECT_EQ(recentCaptions(),
              QStringList({QStringLiteral("&1 案内"), QStringLiteral("&2 年賀"), QStringLiteral("&3 A&&B")}));
    EXPECT_TRUE(form.ui.actRecent->isEnabled());
    // Each item carries the designer's status tip.
    EXPECT_EQ(form.ui.mmiRecent->actions().first()->statusTip(), QStringLiteral("最近開いた宛名レイアウトを開きます"));

    // The first item while its document is open: nothing, not even the prompt.
    form.Document.Modified = true;
    // The first item is the document already open, so triggering it does nothing, even though the
    // document is changed.
    form.ui.mmiRecent->actions().first()->trigger();
    EXPECT_EQ(boxes.count(), 0);

    // Another item: the prompt, then that document.
    boxes.answer(IDNO);
    boxes.answer(IDYES);
    // Item 3 (A&B) is opened after No and Yes at the prompt, and then moves to the front of the
    // list.
    form.ui.mmiRecent->actions().at(2)->trigger();
    EXPECT_EQ(boxes.count(), 2);
    EXPECT_EQ(form.Document.FilePath, DocumentPath(DesignerKind::Address, QStringLiteral("A&B")));
    idle();
    EXPECT_EQ(recentCaptions().first(), QStringLiteral("&1 A&&B"));
}

// A listed document that became a FIFO or a folder: opened through the open dialog (whose preview
// reads its thumbnail first) or the recent list, it is refused at once with the reason.
TEST_F(DesignerFileTest, ADocumentThatIsNoRegularFileIsRefusedAtOnceWhereverItIsOpened)
{
    TDesignerWindow &form = openNew(DesignerKind::Address);
    saveAs(form, {"年賀状", "案内"});
    const QString path = DocumentPath(DesignerKind::Address, QStringLiteral("年賀状"));
    const QByteArray saved = ReadFileBytes(path);
    for (const NotRegularKind kind : NotRegularKinds) {
        for (const bool recent : {false, true}) {
            SCOPED_TRACE(std::string(NotRegularName(kind)) + (recent ? " from the recent list" : " from Open"));
            // Loading 年賀状 and then 案内 puts 年賀状 second in the recent list and leaves a different
            // document open.
            ASSERT_TRUE(form.LoadLayoutFile(path));
            ASSERT_TRUE(form.LoadLayoutFile(DocumentPath(DesignerKind::Address, QStringLiteral("案内"))));
            idle();
            // Swaps the saved file for a FIFO or a folder of the same name.
            const auto replace = [&] {
                ASSERT_TRUE(QFile::remove(path));
                ASSERT_TRUE(MakeNotRegular(path, kind));
            };
            const int boxesBefore = boxes.count();
            // A five-second bound: opening a FIFO for reading with no writer would block, so a
            // slow refusal shows up here.
            QElapsedTimer timer;
            timer.start();
            if (recent) {
                // The file is replaced before the recent item is triggered.
                replace();
                ASSERT_EQ(recentCaptions().at(1), QStringLiteral("&2 年賀状"));
                form.ui.mmiRecent->actions().at(1)->trigger();
            } else {
                bool previewEmpty = false;
                WhenModalShows([&](QWidget *modal) {
                    auto *dialog = qobject_cast<TPrintDataOpenDialog *>(modal);
                    ASSERT_NE(dialog, nullptr);
                    QTreeWidget *list = dialog->files->lvFile;
                    // 案内 is selected first, so selecting 年賀状 again after the swap makes the
                    // preview read the new entry.
                    list->setCurrentItem(list->findItems(QStringLiteral("案内"), Qt::MatchExactly).first());
                    replace();
                    list->setCurrentItem(list->findItems(QStringLiteral("年賀状"), Qt::MatchExactly).first());
                    // The preview must show no picture for an entry that is not a regular file.
                    previewEmpty = dialog->PreviewImage().isNull();
                    dialog->btnOK->click();
                });
                form.ui.actOpen->trigger();
                EXPECT_TRUE(previewEmpty);
            }
            EXPECT_LT(timer.elapsed(), 5000);
            ASSERT_EQ(boxes.count(), boxesBefore + 1);
            // The message begins with the cannot-open text for the path, and a reason may follow.
            EXPECT_TRUE(boxes.last().text.startsWith(CannotOpenFileText(path, QString())))
                << boxes.last().text.toStdString();
            // After the refusal no document is open.
            EXPECT_FALSE(form.Document.DocumentOpen);
            // Removes the FIFO or the folder and restores the saved bytes for the next round.
            ASSERT_TRUE(QFile::remove(path) || QDir(path).removeRecursively());
            ASSERT_TRUE(WriteFileBytes(path, saved));
        }
    }
}

TEST_F(DesignerFileTest, OnlyTheFiveLatestDocumentsAreKeptAndWritten)
{
    TDesignerWindow &form = openNew(DesignerKind::Address);
    // Seven saves, then seven loads in order, so title 7 is the most recent.
    saveAs(form, {"1", "2", "3", "4", "5", "6", "7"});
    for (const char *title : {"1", "2", "3", "4", "5", "6", "7"})
        ASSERT_TRUE(form.LoadLayoutFile(DocumentPath(DesignerKind::Address, QString::fromUtf8(title))));
    idle();
    // The menu keeps five entries.
    EXPECT_EQ(recentCaptions().size(), 5);
    closeDesigner();
    const IniFile ini(SettingsFileName());
    // History n holds title 8 - n, so History1 is 7, History2 is 6, and History5 is 3.
    for (int n = 1; n <= 5; ++n)
        EXPECT_EQ(ini.ReadString(QStringLiteral("LAYOUT"), QStringLiteral("History%1").arg(n), {}),
                  DocumentPath(DesignerKind::Address, QString::number(8 - n)));
}

TEST_F(DesignerFileTest, ADocumentDeletedInTheOpenDialogIsDisabledAtOnce)
{
    TDesignerWindow &form = openNew(DesignerKind::Label);
    saveAs(form, {"発送"});
    saveAs(form, {"案内"});
    // Loading 案内 and then 発送 puts 発送 at the head of the list.
    ASSERT_TRUE(form.LoadLayoutFile(DocumentPath(DesignerKind::Label, QStringLiteral("案内"))));
    ASSERT_TRUE(form.LoadLayoutFile(DocumentPath(DesignerKind::Label, QStringLiteral("発送"))));
    idle();
    ASSERT_EQ(recentCaptions(), QStringList({QStringLiteral("&1 発送"), QStringLiteral("&2 案内")}));

    // Inside the open dialog: select 案内, queue Yes for its delete confirmation, delete it, then
    // Cancel.
    answerOpen({}, [this](TPrintDataOpenDialog &dialog) {
        dialog.files->lvFile->setCurrentItem(
            dialog.files->lvFile->findItems(QStringLiteral("案内"), Qt::MatchExactly).first());
        boxes.answer(IDYES);
        dialog.files->pmiDeleteClick();
    });
    form.ui.actOpen->trigger();
    // The count is unchanged; the dialog's flag rebuilds the menu.
    idle();
    // The deleted document stays in the list but is disabled.
    EXPECT_EQ(recentCaptions(), QStringList({QStringLiteral("&1 発送"), QStringLiteral("&2 案内 (off)")}));
}

} // namespace
