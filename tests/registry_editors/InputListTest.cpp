// The input-list editor, driven through its controls: adding, changing, deleting and moving rows,
// the tabs with their own texts, selections and name limits, writing on OK and the discard question.
#include "EditorsFixture.h"

#include "common/app/ProductInfo.h"
#include "platform/Cp932.h"
#include "registry/InputLst.h"
#include "support/FileBytes.h"
#include "support/Waits.h"

#include <QDir>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QWheelEvent>
#include <QtEndian>

#include <bit>
#include <cstring>

namespace {

// The fixed tail of the discard question; the dialog puts each changed tab's caption and CRLF in
// front of it.
const QString Question = QStringLiteral("\r\n以上のリストが変更されています  \r\n"
                                        "このままキャンセルすると変更内容が破棄されますが  \r\nよろしいですか？  ");

// Owns the dialog through `dialog`; the three widget pointers are found by object name in open()
// and are valid only while that dialog lives.
class InputListEditor : public EditorsFixture
{
protected:
    // Opens the editor on tab `index`, active and with its rows shown.
    void open(int index = 0)
    {
        // No parent, so the unique_ptr alone owns it and reset() destroys it without going through
        // Cancel.
        dialog = std::make_unique<TInputList>(nullptr);
        dialog->SetListIndex(index);
        dialog->show();
        dialog->activateWindow();
        // Focus checks and key clicks need the window to be active; the test stops here if it
        // never becomes so.
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get(), PatientWaitMs));
        name = dialog->findChild<QLineEdit *>(QStringLiteral("edtName"));
        rows = dialog->findChild<QListWidget *>(QStringLiteral("lbxList"));
        tabs = dialog->findChild<QTabBar *>(QStringLiteral("tabList"));
        ASSERT_TRUE(name && rows && tabs);
    }

    QPushButton *button(const char *objectName) { return find<QPushButton>(QString::fromLatin1(objectName)); }
    void click(const char *objectName) { WindowTest::click(QString::fromLatin1(objectName)); }

    // What the input method hands over when a conversion is committed.
    void commit(const QString &text) const
    {
        // The text arrives as one committed string, not key by key, so the edit's byte cut applies
        // to the whole string at once, as the limit test relies on.
        QInputMethodEvent event;
        event.setCommitString(text);
        QCoreApplication::sendEvent(name, &event);
    }
    void type(const QString &text) const
    {
        // Clearing first makes the committed text replace whatever the edit held.
        name->clear();
        commit(text);
    }

    QStringList shown() const
    {
        QStringList texts;
        for (int i = 0; i < rows->count(); ++i)
            texts.append(rows->item(i)->text());
        return texts;
    }
    QList<int> selected() const
    {
        QList<int> indexes;
        for (int i = 0; i < rows->count(); ++i)
            if (rows->item(i)->isSelected())
                indexes.append(i);
        return indexes;
    }
    // An empty list leaves no row selected.
    void select(const QList<int> &indexes) const
    {
        rows->clearSelection();
        for (int i : indexes)
            rows->item(i)->setSelected(true);
    }

    // Dates of the list's file entries, in file order.
    QList<double> fileDates(int def) const
    {
        // Each entry is one length byte, an 8-byte little-endian double and the text; the length
        // byte counts the date and the text, so a one-byte text gives 9 and a 10-byte entry.
        // Entries start after the first four bytes.
        const QByteArray bytes = ReadFileBytes(listPath(def));
        QList<double> dates;
        qsizetype at = 4;
        while (at + 9 <= bytes.size()) {
            const int length = static_cast<unsigned char>(bytes[at]) - 8;
            dates.append(std::bit_cast<double>(qFromLittleEndian<quint64>(bytes.constData() + at + 1)));
            at += 9 + length;
        }
        return dates;
    }

    std::unique_ptr<TInputList> dialog;
    QLineEdit *name = nullptr;
    QListWidget *rows = nullptr;
    QTabBar *tabs = nullptr;
};

TEST_F(InputListEditor, TabsNameTheListsWithTheMemoCaptions)
{
    open();
    // Eight tabs for nine lists: the dish menu list has none.
    ASSERT_EQ(tabs->count(), 8);
    const QStringList captions{QStringLiteral(" ランク "), QStringLiteral(" 部署 "),       QStringLiteral(" 役職 "),
                               QStringLiteral(" 好み "),   QStringLiteral(" アレルギー "), QStringLiteral(" 利用目的 "),
                               QStringLiteral(" 席 "),     QStringLiteral(" 備考 ")};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(tabs->tabText(i), captions[i]);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("入力リストの編集"));
    // The global InputList points at the open dialog and is cleared when the dialog is destroyed.
    EXPECT_EQ(InputList, dialog.get());
    dialog.reset();
    EXPECT_EQ(InputList, nullptr);
}

TEST_F(InputListEditor, AddPutsTheTrimmedNameOnTopAndRefusesOnlyAnExactDuplicate)
{
    fillList(DptmntList, {QStringLiteral("営業部"), QStringLiteral("Sales")});
    open(1);
    EXPECT_EQ(shown(), QStringList({QStringLiteral("営業部"), QStringLiteral("Sales")}));
    EXPECT_EQ(QApplication::focusWidget(), name);

    // Leading spaces and the trailing tab are trimmed before the name is checked and added.
    type(QStringLiteral("  経理部\t"));
    click("bbtnAdd");
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_EQ(shown(), QStringList({QStringLiteral("経理部"), QStringLiteral("営業部"), QStringLiteral("Sales")}));
    // The new row goes on top and is the only one selected; the edit is emptied for the next name.
    EXPECT_EQ(selected(), QList<int>{0});
    EXPECT_TRUE(name->text().isEmpty());
    EXPECT_EQ(QApplication::focusWidget(), name);

    // The duplicate check is case-sensitive.
    type(QStringLiteral("SALES")); // differs only in case: a name of its own
    click("bbtnAdd");
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_EQ(shown().first(), QStringLiteral("SALES"));

    struct Refusal
    {
        QString typed;
        QString text;
    };
    // After trimming, " Sales " is an exact duplicate; an empty text and one of blanks get the
    // same refusal.
    const Refusal refusals[] = {
        {QStringLiteral("営業部"), QStringLiteral("既に同じ名称が登録されています  ")},
        {QStringLiteral(" Sales "), QStringLiteral("既に同じ名称が登録されています  ")},
        {QString(), QStringLiteral("名称を入力してください  ")},
        {QStringLiteral("   "), QStringLiteral("名称を入力してください  ")},
    };
    for (const Refusal &refusal : refusals) {
        type(refusal.typed);
        click("bbtnAdd");
        // The pointer difference is the case's index, so each refusal adds exactly one box.
        ASSERT_EQ(boxes.count(), 1 + (&refusal - refusals)) << refusal.typed.toStdString();
        EXPECT_EQ(boxes.last().text, refusal.text);
        EXPECT_EQ(boxes.last().caption, ProductTitle());
        EXPECT_EQ(boxes.last().icon, unsigned(MB_ICONINFORMATION));
        // Four rows stay: the two filled ones, 経理部 and SALES.
        EXPECT_EQ(shown().size(), 4);
        EXPECT_EQ(QApplication::focusWidget(), name);
    }
}

TEST_F(InputListEditor, EveryChangedListIsWrittenIntoItsOwnFileWhicheverTabIsCurrent)
{
    fillList(RankList, {QStringLiteral("A"), QStringLiteral("B")});
    fillList(CsmMemo1List, {QStringLiteral("辛口")});
    // The rank file is kept byte for byte to show that an unchanged list is not rewritten.
    const QByteArray rankBytes = ReadFileBytes(listPath(RankList));
    open(3);
    type(QStringLiteral("甘口"));
    click("bbtnAdd");
    // Moving off tab 3 before OK shows that a changed list is saved even when it is not the
    // current tab.
    tabs->setCurrentIndex(0);
    EXPECT_EQ(shown(), QStringList({QStringLiteral("A"), QStringLiteral("B")}));
    click("btnOk");

    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->GetModifiedLists(), QSet<int>{3});
    EXPECT_EQ(fileTexts(CsmMemo1List), QStringList({QStringLiteral("甘口"), QStringLiteral("辛口")}));
    EXPECT_EQ(fileDates(CsmMemo1List), QList<double>({2.0, 1.0})); // row j of n dated n - j
    EXPECT_EQ(list(CsmMemo1List).GetItem(0), QStringLiteral("甘口"));
    // The rank list was untouched, so its file keeps its exact bytes.
    EXPECT_EQ(ReadFileBytes(listPath(RankList)), rankBytes);
    // Nothing was written for the second customer memo, so no file appears for it.
    EXPECT_FALSE(QFile::exists(listPath(CsmMemo2List)));
}

TEST_F(InputListEditor, TheCurrentTabsRowsAreWrittenToo)
{
    fillList(PurposeList, {QStringLiteral("誕生日"), QStringLiteral("接待"), QStringLiteral("法事")});
    open(5);
    // Row 2 moves up twice, to the top: 法事, 誕生日, 接待.
    select({2});
    click("bbtnUp");
    click("bbtnUp");
    click("btnOk");
    EXPECT_EQ(fileTexts(PurposeList),
              QStringList({QStringLiteral("法事"), QStringLiteral("誕生日"), QStringLiteral("接待")}));
    // Three rows are dated 3, 2 and 1 in their new order.
    EXPECT_EQ(fileDates(PurposeList), QList<double>({3.0, 2.0, 1.0}));
    EXPECT_EQ(dialog->GetModifiedLists(), QSet<int>{5});
}

TEST_F(InputListEditor, TheNameEditIsCutToTheTabsByteLimit)
{
    struct Case
    {
        int tab;
        QString committed;
        QString expected;
    };
    // Tab 0 takes 10 bytes: あ needs two, and 9 + 2 exceeds 10, so it is dropped whole. Six
    // full-width characters of ゴールド会員 need 12 bytes and are cut to five. 60 of 部 cut to 50 and 30
    // of 長 cut to 25 follow the same two-bytes-per-character count.
    const Case cases[] = {
        {0, QStringLiteral("ABCDEFGHIJKL"), QStringLiteral("ABCDEFGHIJ")},
        {0, QStringLiteral("ABCDEFGHIあ"), QStringLiteral("ABCDEFGHI")}, // never half a character
        {0, QStringLiteral("ゴールド会員"), QStringLiteral("ゴールド会")},
        {1, QString(60, u'部'), QString(50, u'部')},
        {2, QString(30, u'長'), QString(25, u'長')},
        {5, QString(20, u'祝'), QString(15, u'祝')},
        {7, QString(100, u'x'), QString(100, u'x')},
    };
    open();
    for (const Case &c : cases) {
        tabs->setCurrentIndex(c.tab);
        type(c.committed);
        EXPECT_EQ(name->text(), c.expected) << "tab " << c.tab;
        // The cursor ends after the last kept character.
        EXPECT_EQ(name->cursorPosition(), c.expected.size());
        // Tabs skip the dish menu list, definition 6, so tabs 6 and 7 take definitions 7 and 8.
        EXPECT_EQ(TInputList::NameLimit(c.tab), HistoryListDefs[c.tab < 6 ? c.tab : c.tab + 1].itemSize);
    }
}

TEST_F(InputListEditor, EachTabKeepsItsTypedTextAndSelection)
{
    fillList(RankList, {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
    fillList(PostList, {QStringLiteral("部長"), QStringLiteral("課長")});
    open(0);
    type(QStringLiteral("X"));
    select({1, 2});

    // Another tab shows its own rows, an empty edit and no selection; Up and Down stay disabled
    // while nothing is selected.
    tabs->setCurrentIndex(2);
    EXPECT_TRUE(name->text().isEmpty());
    EXPECT_EQ(shown(), QStringList({QStringLiteral("部長"), QStringLiteral("課長")}));
    EXPECT_TRUE(selected().isEmpty());
    EXPECT_FALSE(button("bbtnUp")->isEnabled());
    EXPECT_FALSE(button("bbtnDown")->isEnabled());
    type(QStringLiteral("Y"));
    select({0});

    // Coming back restores the tab's text, cursor, focus and selection; with the last row among
    // those selected, Down stays disabled.
    tabs->setCurrentIndex(0);
    EXPECT_EQ(name->text(), QStringLiteral("X"));
    EXPECT_EQ(name->cursorPosition(), 1);
    EXPECT_EQ(QApplication::focusWidget(), name);
    EXPECT_EQ(selected(), QList<int>({1, 2}));
    EXPECT_TRUE(button("bbtnUp")->isEnabled());
    EXPECT_FALSE(button("bbtnDown")->isEnabled());

    tabs->setCurrentIndex(2);
    EXPECT_EQ(name->text(), QStringLiteral("Y"));
    EXPECT_EQ(selected(), QList<int>{0});
    // Row 0 selected: nothing can move up, but it can move down.
    EXPECT_FALSE(button("bbtnUp")->isEnabled());
    EXPECT_TRUE(button("bbtnDown")->isEnabled());
    // Nothing was changed by switching: nothing to ask, nothing written.
    click("btnCancel");
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
}

TEST_F(InputListEditor, ChangeNeedsOneSelectedRowAndANameNoOtherRowHas)
{
    struct Case
    {
        QList<int> selection;
        QString typed;
        QString box; // empty: accepted
        QStringList expected;
    };
    const QStringList initial{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")};
    // Renaming A to A is accepted without a box; a and " Z " are accepted because the check is
    // case-sensitive and the text is trimmed.
    const Case cases[] = {
        {{}, QStringLiteral("X"), QStringLiteral("変更するデータを選択してください  "), initial},
        {{0, 1}, QStringLiteral("X"), QStringLiteral("変更するデータを１件だけ選択してください  "), initial},
        {{0}, QStringLiteral(" "), QStringLiteral("名称を入力してください  "), initial},
        {{0}, QStringLiteral("B"), QStringLiteral("既に同じ名称が登録されています  "), initial},
        {{0}, QStringLiteral("A"), QString(), initial},
        {{0}, QStringLiteral("a"), QString(), {QStringLiteral("a"), QStringLiteral("B"), QStringLiteral("C")}},
        {{1}, QStringLiteral(" Z "), QString(), {QStringLiteral("A"), QStringLiteral("Z"), QStringLiteral("C")}},
    };
    fillList(RankList, initial);
    for (const Case &c : cases) {
        const int before = boxes.count();
        // A new dialog for each case; since the previous one was destroyed without OK, it opens on
        // the initial rows again, as every expected result shows.
        open(0);
        type(c.typed);
        select(c.selection);
        click("bbtnUpdate");
        EXPECT_EQ(shown(), c.expected) << c.typed.toStdString();
        if (c.box.isEmpty()) {
            EXPECT_EQ(boxes.count(), before);
            EXPECT_EQ(selected(), c.selection);
            EXPECT_TRUE(name->text().isEmpty());
            // Even a rename that leaves the text as it was marks the list as changed.
            EXPECT_EQ(dialog->GetModifiedLists(), QSet<int>{0});
        } else {
            ASSERT_EQ(boxes.count(), before + 1) << c.typed.toStdString();
            EXPECT_EQ(boxes.last().text, c.box);
            EXPECT_TRUE(dialog->GetModifiedLists().isEmpty());
        }
        dialog.reset();
    }
}

TEST_F(InputListEditor, SelectedRowsMoveAndAreDeletedTogether)
{
    fillList(RankList, {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D")});
    open(0);
    EXPECT_FALSE(button("bbtnUp")->isEnabled());
    EXPECT_FALSE(button("bbtnDown")->isEnabled());

    select({1, 3});
    EXPECT_TRUE(button("bbtnUp")->isEnabled());
    EXPECT_FALSE(button("bbtnDown")->isEnabled());
    // The slot is called directly because a disabled button ignores clicks; with row 3 selected,
    // row 1 does not move either.
    dialog->bbtnDownClick(); // the last row is selected: nothing moves
    EXPECT_EQ(shown(),
              QStringList({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D")}));
    EXPECT_TRUE(dialog->GetModifiedLists().isEmpty());

    // Each selected row moves up one and stays selected: B above A, D above C.
    click("bbtnUp");
    EXPECT_EQ(shown(),
              QStringList({QStringLiteral("B"), QStringLiteral("A"), QStringLiteral("D"), QStringLiteral("C")}));
    EXPECT_EQ(selected(), QList<int>({0, 2}));
    EXPECT_FALSE(button("bbtnUp")->isEnabled());
    EXPECT_TRUE(button("bbtnDown")->isEnabled());

    click("bbtnDown");
    EXPECT_EQ(shown(),
              QStringList({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D")}));
    EXPECT_EQ(selected(), QList<int>({1, 3}));

    // Deleting asks no question, removes every selected row and leaves none selected.
    click("bbtnDelete");
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_EQ(shown(), QStringList({QStringLiteral("A"), QStringLiteral("C")}));
    EXPECT_FALSE(button("bbtnUp")->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), name);
    EXPECT_EQ(dialog->GetModifiedLists(), QSet<int>{0});
}

TEST_F(InputListEditor, CancellingNamesEveryChangedListAndNoKeepsTheChanges)
{
    fillList(RankList, {QStringLiteral("A")});
    fillList(CsmMemo1List, {QStringLiteral("辛口"), QStringLiteral("甘口")});
    const QByteArray memoBytes = ReadFileBytes(listPath(CsmMemo1List));
    open(0);
    type(QStringLiteral("B"));
    click("bbtnAdd");
    tabs->setCurrentIndex(3);
    select({0});
    click("bbtnDelete");

    // The answer is queued before the box is shown.
    boxes.answer(IDNO);
    click("btnCancel");
    ASSERT_EQ(boxes.count(), 1);
    // Captions of the changed tabs come first, in tab order, each followed by CRLF.
    EXPECT_EQ(boxes.last().text, QStringLiteral(" ランク \r\n 好み \r\n") + Question);
    EXPECT_EQ(boxes.last().caption, ProductTitle());
    EXPECT_EQ(boxes.last().buttons, unsigned(MB_YESNO));
    EXPECT_EQ(boxes.last().icon, unsigned(MB_ICONQUESTION));
    // The default is the second button.
    EXPECT_EQ(boxes.last().defaultButton, 2);
    EXPECT_TRUE(dialog->isVisible());
    // No leaves the dialog open with its edits: the deletion on tab 3 and the added row on tab 0.
    EXPECT_EQ(shown(), QStringList{QStringLiteral("甘口")});
    tabs->setCurrentIndex(0);
    EXPECT_EQ(shown(), QStringList({QStringLiteral("B"), QStringLiteral("A")}));

    boxes.answer(IDYES);
    // Escape goes through the same question as the Cancel button.
    QTest::keyClick(dialog.get(), Qt::Key_Escape);
    EXPECT_EQ(boxes.count(), 2);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    EXPECT_EQ(ReadFileBytes(listPath(CsmMemo1List)), memoBytes);
    // After cancelling, the memo file and the in-memory rank list are both as before: the edits
    // never reached them.
    EXPECT_EQ(list(RankList).Count(), 1);
}

TEST_F(InputListEditor, EnterAddsOrMovesOnAndTheListHandsRowsBack)
{
    fillList(RankList, {QStringLiteral("A"), QStringLiteral("B")});
    open(0);
    // With an empty edit and nothing changed, Enter moves focus to Cancel.
    PressEnter(name);
    EXPECT_EQ(QApplication::focusWidget(), button("btnCancel"));

    rows->setFocus();
    PressEnter(rows);
    EXPECT_EQ(QApplication::focusWidget(), name);

    type(QStringLiteral("C"));
    PressEnter(name);
    EXPECT_EQ(shown().first(), QStringLiteral("C"));
    EXPECT_EQ(QApplication::focusWidget(), name);
    // Once a list has changed, Enter on an empty edit moves focus to OK.
    PressEnter(name);
    EXPECT_EQ(QApplication::focusWidget(), button("btnOk"));

    // After adding C, the rows are C, A, B, so row 2 holds B.
    const QRect second = rows->visualItemRect(rows->item(2));
    DoubleClick(rows->viewport(), second.center());
    // Double-clicking a row copies its text into the edit, with the cursor at the end and focus on
    // the edit.
    EXPECT_EQ(name->text(), QStringLiteral("B"));
    EXPECT_EQ(name->cursorPosition(), 1);
    EXPECT_EQ(QApplication::focusWidget(), name);
}

TEST_F(InputListEditor, WheelOverTheTabCaptionsSwitchesTabsAroundTheRow)
{
    fillList(RankList, {QStringLiteral("A")});
    open(0);
    type(QStringLiteral("typed"));
    // Each call sends one wheel event over the first tab's caption, with `delta` as the vertical
    // angle.
    const auto turn = [&](int delta) {
        const QPointF at = tabs->tabRect(0).center();
        QWheelEvent wheel(at, tabs->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(tabs, &wheel);
    };
    turn(120); // away from the user: the previous tab, from the first to the last
    EXPECT_EQ(tabs->currentIndex(), 7);
    // Tab 7 had nothing typed, so its edit is empty.
    EXPECT_TRUE(name->text().isEmpty());
    turn(-120); // towards the user: the next tab, from the last to the first
    EXPECT_EQ(tabs->currentIndex(), 0);
    EXPECT_EQ(name->text(), QStringLiteral("typed"));
    EXPECT_EQ(shown(), QStringList{QStringLiteral("A")});
    // -60 is half of the 120 used above; two halves add up to one step to the next tab.
    turn(-60);
    EXPECT_EQ(tabs->currentIndex(), 0); // half a notch
    turn(-60);
    EXPECT_EQ(tabs->currentIndex(), 1);
}

TEST_F(InputListEditor, AListThatCannotBeSavedIsReportedAndTheDialogStaysOpen)
{
    fillList(CsmMemo2List, {QStringLiteral("えび")});
    fillList(PostList, {QStringLiteral("部長")});
    // A folder with the file's name makes saving the second customer memo list fail.
    ASSERT_TRUE(QFile::remove(listPath(CsmMemo2List)));
    ASSERT_TRUE(QDir().mkdir(listPath(CsmMemo2List))); // a folder where the file should go
    open(2);
    type(QStringLiteral("課長"));
    click("bbtnAdd");
    tabs->setCurrentIndex(4);
    type(QStringLiteral("かに"));
    click("bbtnAdd");
    click("btnOk");

    ASSERT_EQ(boxes.count(), 1);
    // The message is the file's path, CRLF, then the failure text.
    EXPECT_EQ(boxes.last().text, listPath(CsmMemo2List) + QStringLiteral("\r\nデータが書き込めませんでした"));
    EXPECT_EQ(boxes.last().icon, unsigned(MB_ICONERROR));
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_NE(dialog->result(), QDialog::Accepted);
    // The post list reached its file even though another list failed to save.
    EXPECT_EQ(fileTexts(PostList), QStringList({QStringLiteral("課長"), QStringLiteral("部長")}));
    // The list in memory is as its file left it.
    ASSERT_EQ(list(CsmMemo2List).Count(), 1);
    EXPECT_EQ(list(CsmMemo2List).GetItem(0), QStringLiteral("えび"));
}

} // namespace
