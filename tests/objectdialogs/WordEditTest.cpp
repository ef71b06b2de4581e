// The text entry dialog: its lines and direction, the example browser on fixture files and on the
// shipped ones, damaged files reported without harm, and the browser state and size kept in the
// settings file.
#include "objectdialogs/WordEdit.h"

#include "common/app/Folders.h"
#include "common/app/Settings.h"
#include "common/ui/AppSub.h"
#include "platform/Cp932.h"
#include "platform/IniFile.h"
#include "support/NotRegularFiles.h"
#include "support/WindowTest.h"

#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTest>

#include <memory>

namespace {

// The settings file section holding the browser state and the window size.
const QString Section = QStringLiteral("WORDEDIT");
// The exact texts of the two error boxes, trailing spaces included, compared with the recorded
// boxes.
const QString NoIndex = QStringLiteral("例分ファイルが見つかりません  ");
const QString NoExamples = QStringLiteral("例文データがありません  ");

// Fixture without a database. ProgramFolder points below the fixture's folders root, so Write
// alone decides which example files exist.
class WordEditDialogTest : public WindowTest
{
protected:
    WordEditDialogTest()
    {
        withDatabase = false;
        ProgramFolder = folders.rootPath() + QStringLiteral("/program/");
    }

    // A file below the program folder's Common/, in code page 932.
    void Write(const QString &relative, const QString &text)
    {
        const QString path = ProgramFolder + QStringLiteral("Common/") + relative;
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Written in code page 932, the encoding the dialog reads the index and example files in.
        file.write(Cp932::FromUnicode(text));
    }

    // Shown, with the index loaded (or its box recorded).
    std::unique_ptr<TWordEditDialog> Open(int boxesAfter = 0)
    {
        auto dialog = std::make_unique<TWordEditDialog>(nullptr);
        dialog->show();
        EXPECT_TRUE(WaitUntil([&] { return dialog->isVisible(); }));
        // With boxesAfter, the wait is for that many recorded message boxes. This covers the cases
        // where no index loads and the class list stays empty.
        if (boxesAfter > 0)
            EXPECT_TRUE(WaitUntil([&] { return boxes.count() >= boxesAfter; }));
        else
            EXPECT_TRUE(WaitUntil([&] { return dialog->ui().lbClass->count() > 0; }));
        return dialog;
    }

    // Returns the row texts in row order.
    static QStringList Items(const QListWidget *list)
    {
        QStringList items;
        for (int row = 0; row < list->count(); ++row)
            items.append(list->item(row)->text());
        return items;
    }

    // Each pair is written as an integer under Section.
    static void WriteSettings(std::initializer_list<std::pair<const char *, int>> values)
    {
        IniFile ini(SettingsFileName());
        for (const auto &[key, value] : values)
            ini.WriteInteger(Section, QString::fromLatin1(key), value);
    }
};

TEST_F(WordEditDialogTest, TheBrowserListsClassesAndExamplesFromTheFiles)
{
    // Each index line is a name and a path, and a quoted name keeps its space. Reading stops at
    // the empty line, so D is never listed, although the damaged-file test shows that a missing
    // file or a line without a path is still listed.
    Write(QStringLiteral("Text/Index.rbf"),
          QStringLiteral("A,Text\\B.txt\r\n\"季節 の挨拶\",Text\\C.txt\r\n\r\nD,Text\\D.txt\r\n"));
    // The first line counts the examples. Each example is then a line count followed by that many
    // lines: here "1, P" and "2, Q, R". C.txt shows that bare LF line ends are read too.
    Write(QStringLiteral("Text/B.txt"), QStringLiteral("2\r\n1\r\nP\r\n2\r\nQ\r\nR\r\n"));
    Write(QStringLiteral("Text/C.txt"), QStringLiteral("1\n1\n謹賀新年\n"));
    auto dialog = Open();
    const TWordEditDialogUi &ui = dialog->ui();
    EXPECT_EQ(Items(ui.lbClass), (QStringList{QStringLiteral("1: A"), QStringLiteral("2: 季節 の挨拶")}));
    EXPECT_EQ(Items(ui.lbIndex), (QStringList{QStringLiteral("1: P"), QStringLiteral("2: Q")}));
    // On load, the first example is selected and shown.
    EXPECT_EQ(ui.lbIndex->currentRow(), 0);
    EXPECT_EQ(ui.memExample->toPlainText(), QStringLiteral("P"));
    ui.lbIndex->setCurrentRow(1);
    // An example's lines are joined with "\n".
    EXPECT_EQ(ui.memExample->toPlainText(), QStringLiteral("Q\nR"));

    // Changing the class reloads the example list and shows its first example.
    ui.lbClass->setCurrentRow(1);
    EXPECT_EQ(Items(ui.lbIndex), QStringList{QStringLiteral("1: 謹賀新年")});
    EXPECT_EQ(ui.memExample->toPlainText(), QStringLiteral("謹賀新年"));
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(WordEditDialogTest, AppendAddsTheExampleOnANewLineAndRewriteReplaces)
{
    Write(QStringLiteral("Text/Index.rbf"), QStringLiteral("A,Text\\B.txt\r\n"));
    Write(QStringLiteral("Text/B.txt"), QStringLiteral("2\r\n1\r\nP\r\n2\r\nQ\r\nR\r\n"));
    auto dialog = Open();
    const TWordEditDialogUi &ui = dialog->ui();
    // Opening the browser and selecting the "Q, R" example, which both buttons below use.
    ui.bbtnExample->click();
    ui.lbIndex->setCurrentRow(1);
    struct Case
    {
        QString entry;
        QPushButton *button;
        QStringList lines;
    };
    // Append keeps the entry's lines first, dropping trailing blanks and a final newline, then
    // adds the example. An entry of only spaces, tabs and newlines counts as empty. Rewrite
    // replaces everything with the example.
    const Case cases[] = {
        {QStringLiteral("abc  "), ui.bbtnAppend, {QStringLiteral("abc"), QStringLiteral("Q"), QStringLiteral("R")}},
        {QStringLiteral(" \n\t\n"), ui.bbtnAppend, {QStringLiteral("Q"), QStringLiteral("R")}},
        {QStringLiteral("　全角\n"),
         ui.bbtnAppend,
         {QStringLiteral("　全角"), QStringLiteral("Q"), QStringLiteral("R")}}, // a wide blank is text
        {QStringLiteral("abc\ndef"), ui.bbtnRewrite, {QStringLiteral("Q"), QStringLiteral("R")}},
    };
    for (const Case &c : cases) {
        ui.memWords->setPlainText(c.entry);
        c.button->click();
        EXPECT_EQ(dialog->Lines(), c.lines) << c.entry.toStdString();
    }

    ui.memWords->setPlainText(QStringLiteral("x"));
    ui.lbIndex->setCurrentRow(0);
    const QRect first = ui.lbIndex->visualItemRect(ui.lbIndex->item(0));
    // A double click follows a first click, as the mouse sends it.
    QTest::mouseClick(ui.lbIndex->viewport(), Qt::LeftButton, {}, first.center());
    QTest::mouseDClick(ui.lbIndex->viewport(), Qt::LeftButton, {}, first.center());
    // The double click on row 0 appends "P" after the entry's "x".
    EXPECT_EQ(dialog->Lines(), (QStringList{QStringLiteral("x"), QStringLiteral("P")}));
}

TEST_F(WordEditDialogTest, WithoutAnIndexTheBoxIsShownAndTextEntryStillWorks)
{
    // No Index.rbf is written, so opening records exactly one error box and both lists stay empty.
    auto dialog = Open(1);
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().text, NoIndex);
    EXPECT_EQ(boxes.last().caption, QStringLiteral("飲食店向けテブロ"));
    EXPECT_EQ(boxes.last().icon, unsigned(MB_ICONERROR));
    const TWordEditDialogUi &ui = dialog->ui();
    EXPECT_EQ(ui.lbClass->count(), 0);
    EXPECT_EQ(ui.lbIndex->count(), 0);

    // With empty lists, these buttons change nothing and raise no further box; the count is still
    // 1 at the end.
    ui.bbtnExample->click();
    ui.bbtnAppend->click(); // nothing to append
    ui.bbtnRewrite->click();
    dialog->SetLines({QStringLiteral("本日"), QStringLiteral("休業")});
    dialog->SetHorizontal(0);
    EXPECT_FALSE(dialog->GetHorizontal());
    ui.memWords->moveCursor(QTextCursor::End);
    // The typed trailing newline must not turn into an empty last line.
    ui.memWords->insertPlainText(QStringLiteral("\n"));
    ui.btnOK->click();
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(dialog->Lines(), (QStringList{QStringLiteral("本日"), QStringLiteral("休業")}))
        << "a final line break adds no empty line";
    EXPECT_EQ(boxes.count(), 1);
}

TEST_F(WordEditDialogTest, DamagedExampleFilesAreReportedAndLeaveTheListEmpty)
{
    // Five bad classes after a good one: a count that is not a number, a count of 3 with only 2
    // examples, a count of 2147483647, a missing file, and a line with no path.
    Write(QStringLiteral("Text/Index.rbf"),
          QStringLiteral("Good,Text\\Good.txt\r\nX,Text\\X.txt\r\nShort,Text\\Short.txt\r\nHuge,Text\\Huge.txt\r\n"
                         "Missing,Text\\Missing.txt\r\nNoFile\r\n"));
    Write(QStringLiteral("Text/Good.txt"), QStringLiteral("1\r\n1\r\nP\r\n"));
    Write(QStringLiteral("Text/X.txt"), QStringLiteral("x\r\n1\r\nP\r\n"));
    Write(QStringLiteral("Text/Short.txt"), QStringLiteral("3\r\n1\r\nP\r\n1\r\nQ\r\n"));
    Write(QStringLiteral("Text/Huge.txt"), QStringLiteral("2147483647\r\n1\r\nP\r\n"));
    auto dialog = Open();
    const TWordEditDialogUi &ui = dialog->ui();
    ASSERT_EQ(ui.lbClass->count(), 6);
    // The good class is selected before each bad one, so the list is refilled and each bad class
    // must empty it again. Each bad class adds exactly one box, so the count equals row.
    for (int row = 1; row < 6; ++row) {
        ui.lbClass->setCurrentRow(0);
        ASSERT_EQ(ui.lbIndex->count(), 1);
        ui.lbClass->setCurrentRow(row);
        ASSERT_EQ(boxes.count(), row) << row;
        EXPECT_EQ(boxes.last().text, NoExamples);
        EXPECT_EQ(boxes.last().caption, QStringLiteral("飲食店向けテブロ"));
        EXPECT_EQ(boxes.last().icon, unsigned(MB_ICONERROR));
        EXPECT_EQ(ui.lbIndex->count(), 0) << row;
        EXPECT_TRUE(ui.memExample->toPlainText().isEmpty());
    }
}

TEST_F(WordEditDialogTest, AFifoOrAFolderInPlaceOfAnExampleFileIsReportedAtOnce)
{
    Write(QStringLiteral("Text/Index.rbf"), QStringLiteral("Good,Text\\Good.txt\r\nOdd,Text\\Odd.txt\r\n"));
    Write(QStringLiteral("Text/Good.txt"), QStringLiteral("1\r\n1\r\nP\r\n"));
    // The helper runs the body once for each non-regular file it places at Odd.txt's path.
    ForEachNotRegularFile(ProgramFolder + QStringLiteral("Common/Text/Odd.txt"), [&](NotRegularKind) {
        const int before = boxes.count();
        auto dialog = Open();
        const TWordEditDialogUi &ui = dialog->ui();
        ASSERT_EQ(ui.lbClass->count(), 2);
        // Selecting the class must return without blocking on the odd file, and it reports it like
        // any other damaged file.
        EXPECT_TRUE(ReturnsAtOnce([&] { ui.lbClass->setCurrentRow(1); }));
        ASSERT_EQ(boxes.count(), before + 1);
        EXPECT_EQ(boxes.last().text, NoExamples);
        EXPECT_EQ(ui.lbIndex->count(), 0);
    });
}

TEST_F(WordEditDialogTest, AFifoOrAFolderInPlaceOfTheIndexIsReportedAtOnce)
{
    ForEachNotRegularFile(ProgramFolder + QStringLiteral("Common/Text/Index.rbf"), [&](NotRegularKind) {
        const int before = boxes.count();
        TWordEditDialog dialog(nullptr);
        dialog.show();
        // A reader that blocked would be set free after FifoRescueMs and find no index to complain about.
        EXPECT_TRUE(WaitUntil([&] { return boxes.count() > before; }, 2 * NotRegularFile::FifoRescueMs));
        ASSERT_EQ(boxes.count(), before + 1);
        EXPECT_EQ(boxes.last().text, NoIndex);
        EXPECT_EQ(dialog.ui().lbClass->count(), 0);
    });
}

TEST_F(WordEditDialogTest, TheShippedExamplesLoadWithoutComplaint)
{
    // Switched to the shipped program folder. Every class must show examples, and none may contain
    // U+FFFD, which would mark bytes that failed to decode.
    ProgramFolder = WithTrailingSeparator(TestProgramFolder());
    auto dialog = Open();
    const TWordEditDialogUi &ui = dialog->ui();
    ASSERT_GE(ui.lbClass->count(), 3);
    for (int row = 0; row < ui.lbClass->count(); ++row) {
        ui.lbClass->setCurrentRow(row);
        EXPECT_GT(ui.lbIndex->count(), 0) << row;
        EXPECT_FALSE(ui.memExample->toPlainText().isEmpty()) << row;
        EXPECT_FALSE(ui.memExample->toPlainText().contains(QChar(0xFFFD))) << row;
    }
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(WordEditDialogTest, TheBrowserStateAndSizeAreKept)
{
    // Unscaled, these are 500 x 179 without the browser and 500 x 451 with it; each is also the
    // minimum size in its state.
    const QSize hidden(ScaleDpi(500), ScaleDpi(179));
    const QSize shown(ScaleDpi(500), ScaleDpi(451));
    {
        auto dialog = Open(1); // first use: no settings, and no index either
        EXPECT_FALSE(dialog->ui().pnlExample->isVisible());
        EXPECT_EQ(dialog->ui().bbtnExample->text(), QStringLiteral("文例を表示(&E)"));
        EXPECT_EQ(dialog->size(), hidden);
        dialog->ui().bbtnExample->click();
        EXPECT_TRUE(dialog->ui().pnlExample->isVisible());
        EXPECT_EQ(dialog->ui().bbtnExample->text(), QStringLiteral("文例を隠す(&E)"));
        EXPECT_EQ(dialog->size(), shown);
        dialog->ui().btnCancel->click();
    }
    const IniFile ini(SettingsFileName());
    // Cancel stores the browser state as 1, along with the unscaled size it was shown at.
    EXPECT_EQ(ini.ReadInteger(Section, QStringLiteral("Example"), -1), 1);
    EXPECT_EQ(ini.ReadInteger(Section, QStringLiteral("Width"), -1), 500);
    EXPECT_EQ(ini.ReadInteger(Section, QStringLiteral("Height"), -1), 451);

    struct Case
    {
        int example, width, height;
        QSize size;
        bool browser;
    };
    // Sizes below the current minimum are raised to it: 300 x 100 without the browser becomes 500
    // x 179. Example 7 hides the browser, and 640 x 200 is kept because it is above that minimum.
    const Case cases[] = {
        {1, 620, 500, QSize(ScaleDpi(620), ScaleDpi(500)), true},
        {0, 300, 100, hidden, false},                              // raised to the smallest size
        {1, 300, 300, shown, true},                                // 451 with the browser
        {7, 640, 200, QSize(ScaleDpi(640), ScaleDpi(200)), false}, // an unknown state hides it
    };
    for (const Case &c : cases) {
        WriteSettings({{"Example", c.example}, {"Width", c.width}, {"Height", c.height}});
        TWordEditDialog dialog(nullptr);
        EXPECT_EQ(dialog.size(), c.size) << c.example << " " << c.width << " " << c.height;
        EXPECT_EQ(dialog.ExamplesShown(), c.browser);
        EXPECT_EQ(dialog.minimumSize(), c.browser ? shown : hidden);
    }

    // Without both keys the designed size stays.
    IniFile(SettingsFileName()).EraseSection(Section);
    // Only Example and Width are written, so the size is not applied, although the browser state
    // still is.
    WriteSettings({{"Example", 1}, {"Width", 900}});
    TWordEditDialog designed(nullptr);
    EXPECT_EQ(designed.size(), shown);
}

TEST_F(WordEditDialogTest, ShowingTheBrowserKeepsTheWindowInsideTheWorkArea)
{
    auto dialog = Open(1);
    const QRect work = dialog->screen()->availableGeometry();
    ASSERT_GT(work.height(), ScaleDpi(451) + 40) << "the screen is too small for this test";
    // Places the frame 10 pixels above the work area's bottom. Showing the browser then grows the
    // height to 451, so the window must move up to stay inside.
    dialog->move(dialog->x(), work.bottom() - dialog->frameGeometry().height() - 10);
    ASSERT_TRUE(WaitUntil([&] { return dialog->frameGeometry().bottom() < work.bottom(); }));
    dialog->ui().bbtnExample->click();
    EXPECT_EQ(dialog->height(), ScaleDpi(451));
    TRY_EXPECT_TRUE(dialog->frameGeometry().bottom() <= work.bottom());
    EXPECT_GE(dialog->frameGeometry().top(), work.top());
}

TEST_F(WordEditDialogTest, TabLeavesTheEntryAndEnterOnADirectionConfirms)
{
    auto dialog = Open(1);
    const TWordEditDialogUi &ui = dialog->ui();
    ui.memWords->setPlainText(QStringLiteral("本日"));
    ui.memWords->setFocus();
    ASSERT_TRUE(WaitUntil([&] { return ui.memWords->hasFocus(); }));
    // Tab moves the focus to the direction buttons instead of typing a tab into the entry.
    QTest::keyClick(ui.memWords, Qt::Key_Tab);
    TRY_EXPECT_TRUE(ui.rbHorizontal->hasFocus());
    EXPECT_EQ(dialog->Lines(), QStringList{QStringLiteral("本日")}) << "no tab character typed";
    // Return on a direction button accepts the dialog.
    QTest::keyClick(ui.rbHorizontal, Qt::Key_Return);
    TRY_EXPECT_EQ(dialog->result(), int(QDialog::Accepted));
}

TEST_F(WordEditDialogTest, TheEntryTakesTheHorizontalFontAtElevenPoints)
{
    TWordEditDialog dialog(nullptr);
    TFont font;
    font.Name = QStringLiteral("@ＭＳ 明朝");
    font.Size = 40;
    font.Style = 1;
    // The "@" is dropped from the face, the size becomes 11 whatever Size holds, and Style 1 shows
    // as bold.
    dialog.SetFont(font);
    const QFont shown = dialog.ui().memWords->font();
    EXPECT_EQ(shown.family(), QStringLiteral("ＭＳ 明朝"));
    EXPECT_EQ(shown.pointSize(), 11);
    EXPECT_TRUE(shown.bold());

    // 1 checks the horizontal button and 0 the vertical one, and GetHorizontal reads the buttons
    // back.
    dialog.SetHorizontal(1);
    EXPECT_TRUE(dialog.GetHorizontal());
    EXPECT_TRUE(dialog.ui().rbHorizontal->isChecked());
    dialog.SetHorizontal(0);
    EXPECT_TRUE(dialog.ui().rbVertical->isChecked());
}

} // namespace
