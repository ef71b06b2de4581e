// The sender editor driven through its controls on a fresh database: creation, showing, change
// tracking, the print toggles, saving, moving, new, delete, choosing and closing, and the
// dictionary searches over the stand-in dictionaries.
#include "designers/dialogs/SenderFrm.h"

#include "common/app/Folders.h"
#include "common/app/ProgramState.h"
#include "common/app/Settings.h"
#include "common/controls/TntNMDEdit.h"
#include "common/database/FbTransaction.h"
#include "common/records/HisInfo.h"
#include "common/text/WideNameText.h"
#include "common/ui/AppSub.h"
#include "designers/model/SenderTable.h"
#include "dictionary/DicSchResult.h"
#include "dictionary/Dlhyp.h"
#include "dictionary/Dlt06.h"
#include "platform/IniFile.h"
#include "support/StandInDictionaries.h"
#include "support/WindowTest.h"

#include <QApplication>
#include <QComboBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTest>
#include <QToolButton>

#include <functional>
#include <memory>

namespace {

// Fixture for the sender editor tests: each test works on the database prepared by WindowTest,
// with the Dlhyp dictionary loaded from ProgramFolder and CurrentSenderRecNo cleared before and
// after. The form it shows is kept in `form`.
class SenderFormTest : public WindowTest
{
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        // CurrentSenderRecNo is cleared so a value left by an earlier test cannot decide which
        // record open() with no argument shows.
        CurrentSenderRecNo = 0;
        // LoadDlhyp reports success with 0. The assertion stops the test before any form is built
        // on a dictionary that failed to load.
        ASSERT_EQ(LoadDlhyp(ProgramFolder, ProgramFolder + QStringLiteral("Dic/")), 0);
    }
    void TearDown() override
    {
        // The form is destroyed first, while the dictionary and the base fixture's database are
        // still in place, so it never outlives what it was built on.
        form.reset();
        UnloadDlhyp();
        CurrentSenderRecNo = 0;
        WindowTest::TearDown();
    }

    void exec(const QString &sql)
    {
        // Runs one statement in its own transaction and commits it, so later reads and the form
        // see the change. Parameter checking is off so texts such as the trigger bodies go to the
        // server as written.
        FbTransaction transaction(*dm->Database);
        FbStatement q(*dm->Database);
        q.setParamCheck(false);
        q.setSql(sql);
        q.execute();
        transaction.commit();
    }

    QString column(const QString &sql)
    {
        FbTransaction transaction(*dm->Database);
        FbStatement q(*dm->Database);
        q.setSql(sql);
        q.execute();
        return q.atEnd() ? QStringLiteral("<none>") : q.field(0).asString();
    }

    // A record with the title; fill sets its other stored values.
    void insert(qint32 recNo, const QString &title, const std::function<void(TSenderRow &)> &fill = {})
    {
        // InsertSender stores only the number and title. Every other value goes through
        // UpdateSender, which must report Done for the test to go on.
        ASSERT_TRUE(InsertSender(*dm->SQLSender, recNo, title));
        TSenderRow row;
        // The title is put into the row as well, so the update that follows keeps it rather than
        // storing the row's default.
        row.Title = title;
        if (fill)
            fill(row);
        ASSERT_EQ(UpdateSender(*dm->SQLSender, recNo, row), TSenderWrite::Done);
    }

    // Creates and shows the form on the given record (0: the sender in use).
    TSenderForm &open(qint32 recNo = 0)
    {
        // SelectRecNo is called before show() so the form first appears on that record. Waiting
        // until the window is active lets the focus checks in the tests see real focus. EXPECT is
        // used because the function must still return the form.
        form = std::make_unique<TSenderForm>(nullptr);
        if (recNo != 0)
            form->SelectRecNo(recNo);
        form->show();
        form->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(form.get(), PatientWaitMs));
        return *form;
    }

    // Finds a child of the open form by its object name.
    template <class T = QLineEdit>
    T *control(const char *name)
    {
        return find<T>(QString::fromLatin1(name), form.get());
    }
    QLineEdit *edit(const char *name) { return control<QLineEdit>(name); }
    QString position() { return control<QLabel>("lblRecPos")->text(); }
    QComboBox *head(int line) { return form->ui().cbxHead[std::size_t(line - 1)]; }
    QLineEdit *addition(int line) { return form->ui().edAddition[std::size_t(line - 1)]; }
    QToolButton *print(int line) { return form->ui().sbtnAdditionPrint[std::size_t(line - 1)]; }

    // A heading chosen from its list, as a click on the entry does.
    void chooseHead(int line, int entry)
    {
        // Qt emits activated only on user interaction, not on setCurrentIndex, so the signal is
        // emitted here to run the form's handler for a chosen heading.
        head(line)->setCurrentIndex(entry);
        emit head(line)->activated(entry);
    }

    std::unique_ptr<TSenderForm> form;
};

// With no rows, opening creates record 1 with the title NextSenderTitle gives for count 0. That
// record becomes the sender in use. The new form is unmodified, raises no message box, and puts
// the focus in edCorp.
TEST_F(SenderFormTest, AnEmptyTableGetsRecordOneWhenTheFormOpens)
{
    open();
    EXPECT_EQ(position(), QStringLiteral("1 / 1"));
    EXPECT_EQ(edit("edTitle")->text(), QStringLiteral("差出人1"));
    EXPECT_EQ(column(QStringLiteral("SELECT Title FROM Sender WHERE RecNo = 1")), QStringLiteral("差出人1"));
    EXPECT_EQ(CurrentSenderRecNo, 1);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("差出人の編集"));
    EXPECT_FALSE(form->Modified);
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_EQ(QApplication::focusWidget(), edit("edCorp"));
}

TEST_F(SenderFormTest, AFailedFirstInsertIsReportedAndTheFormDoesNotOpen)
{
    // The trigger refuses every insert, so the record the form creates for an empty table cannot
    // be written.
    exec(QStringLiteral("CREATE EXCEPTION NoSender 'refused'"));
    exec(QStringLiteral("CREATE TRIGGER RefuseSender FOR Sender BEFORE INSERT AS BEGIN EXCEPTION NoSender; END"));
    TSenderForm refused(nullptr);
    // Construction alone reports the failure: Created() is false and exactly one error box was
    // raised before exec() is ever called.
    EXPECT_FALSE(refused.Created());
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().text, QStringLiteral("差出人情報の作成に失敗しました  "));
    EXPECT_EQ(boxes.last().icon, unsigned(MB_ICONERROR));
    EXPECT_EQ(refused.exec(), QDialog::Rejected);
    EXPECT_FALSE(refused.isVisible());
}

TEST_F(SenderFormTest, ANewRecordTakesTheNumberAboveAllOthersAndTheNextFreeTitle)
{
    // Records 5 and 2 are inserted in that order, and RecNoList keeps that order.
    insert(5, QStringLiteral("本店"));
    insert(2, QStringLiteral("支店"));
    open(5);
    EXPECT_EQ(position(), QStringLiteral("1 / 2"));
    click(QStringLiteral("bbtnNew"), form.get());
    EXPECT_EQ(boxes.count(), 0);
    // The new number is the highest one plus one, 5 + 1 = 6. The title is NextSenderTitle of the
    // titles with count 2. Neither of those titles is numbered, so the count 2 itself gives the
    // suffix 2.
    EXPECT_EQ(form->RecNoList, QList<qint32>({5, 2, 6}));
    EXPECT_EQ(form->CurrentRecNo(), 6);
    EXPECT_EQ(position(), QStringLiteral("3 / 3"));
    EXPECT_EQ(edit("edTitle")->text(), QStringLiteral("差出人2"));
    EXPECT_EQ(column(QStringLiteral("SELECT Title FROM Sender WHERE RecNo = 6")), QStringLiteral("差出人2"));
    // The new record is last in the list, so moving next is disabled while moving back stays
    // possible.
    EXPECT_FALSE(control<QToolButton>("sbtnNext")->isEnabled());
    EXPECT_TRUE(control<QToolButton>("sbtnFirst")->isEnabled());
}

TEST_F(SenderFormTest, DeletingAsksWithNoAsDefaultAndKeepsASenderInUse)
{
    insert(1, QStringLiteral("本店"));
    insert(2, QStringLiteral("支店"));
    CurrentSenderRecNo = 1;
    open(1);
    // With IDNO the box appears but both records stay. The checked default button 2 means No is
    // the preselected answer.
    boxes.answer(IDNO);
    click(QStringLiteral("bbtnDelete"), form.get());
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().text, QStringLiteral("差出人'本店'を削除します  \r\nよろしいですか？"));
    EXPECT_EQ(boxes.last().buttons, unsigned(MB_YESNO));
    EXPECT_EQ(boxes.last().icon, unsigned(MB_ICONQUESTION));
    EXPECT_EQ(boxes.last().defaultButton, 2);
    EXPECT_EQ(form->RecNoList.size(), 2);

    // The sender in use goes: the record shown in its place becomes the one in use.
    boxes.answer(IDYES);
    click(QStringLiteral("bbtnDelete"), form.get());
    EXPECT_EQ(form->RecNoList, QList<qint32>({2}));
    // Record 1 was the sender in use. After it goes, record 2, now shown, takes over as the sender
    // in use.
    EXPECT_EQ(CurrentSenderRecNo, 2);
    EXPECT_EQ(edit("edTitle")->text(), QStringLiteral("支店"));
    EXPECT_EQ(position(), QStringLiteral("1 / 1"));

    // The only record goes: record 1 takes its place.
    boxes.answer(IDYES);
    click(QStringLiteral("bbtnDelete"), form.get());
    // Deleting the last record leaves a freshly created record 1, so the table never stays empty.
    // Three boxes in total show that the re-creation raised none of its own.
    EXPECT_EQ(form->RecNoList, QList<qint32>({1}));
    EXPECT_EQ(CurrentSenderRecNo, 1);
    EXPECT_EQ(edit("edTitle")->text(), QStringLiteral("差出人1"));
    EXPECT_EQ(column(QStringLiteral("SELECT COUNT(*) FROM Sender")), QStringLiteral("1"));
    EXPECT_EQ(boxes.count(), 3);
}

TEST_F(SenderFormTest, ARecordShowsItsPostalCodeContactLinesAndPrintFlags)
{
    const std::array<QString, 4> heads = {QStringLiteral("TEL"), QStringLiteral("お問合せ"), QStringLiteral("FAX"),
                                          QStringLiteral("URL")};
    const std::array<QString, 4> values = {QStringLiteral("0312345678"), QStringLiteral("0312345678"),
                                           QStringLiteral("0312340000"), QStringLiteral("http://example.jp/")};
    insert(1, QStringLiteral("七桁"), [&](TSenderRow &r) {
        r.Tel = QStringLiteral("0312345678");
        r.Fax = QStringLiteral("0312340000");
        r.Pos = QStringLiteral("1234567");
        r.Head = heads;
        r.Addition = values;
        r.AdditionPrint = {true, true, true, false};
    });
    insert(2, QStringLiteral("五桁"), [](TSenderRow &r) { r.Pos = QStringLiteral("12345"); });
    insert(3, QStringLiteral("三桁"), [](TSenderRow &r) { r.Pos = QStringLiteral("123"); });
    open(1);
    // Seven stored digits are shown with a hyphen after the third, and the telephone is shown in
    // its hyphenated form.
    EXPECT_EQ(edit("edPos")->text(), QStringLiteral("123-4567"));
    EXPECT_EQ(edit("edTel")->text(), QStringLiteral("03-1234-5678"));
    EXPECT_EQ(addition(1)->text(), QStringLiteral("03-1234-5678"));
    EXPECT_EQ(addition(2)->text(), QStringLiteral("0312345678")); // another heading: as stored
    EXPECT_EQ(addition(3)->text(), QStringLiteral("03-1234-0000"));
    // TEL is entry 1 of the heading list. お問合せ is not an entry, so the combo has no index (-1) and
    // keeps the text as typed.
    EXPECT_EQ(head(1)->currentIndex(), 1);
    EXPECT_EQ(head(2)->currentIndex(), -1);
    EXPECT_EQ(head(2)->currentText(), QStringLiteral("お問合せ"));
    // Three lines flagged: the first two show printed.
    EXPECT_TRUE(print(1)->isChecked());
    EXPECT_TRUE(print(2)->isChecked());
    EXPECT_FALSE(print(3)->isChecked());
    EXPECT_EQ(form->PrintedLines, 2);

    // Saved again, the hyphenated line goes back as digits; the third flag is now stored as shown.
    edit("edCorp")->setText(QStringLiteral("丸の内食堂"));
    // Pressing whichever move button is enabled saves record 1 first. The stored values are then
    // read back from the table.
    click(form->CurrentIndex > 0 ? QStringLiteral("sbtnFirst") : QStringLiteral("sbtnNext"), form.get());
    EXPECT_EQ(column(QStringLiteral("SELECT Addition1 FROM Sender WHERE RecNo = 1")), QStringLiteral("0312345678"));
    EXPECT_EQ(column(QStringLiteral("SELECT Corp FROM Sender WHERE RecNo = 1")), QStringLiteral("丸の内食堂"));
    EXPECT_EQ(column(QStringLiteral("SELECT AdditionPrint3 FROM Sender WHERE RecNo = 1")), QStringLiteral("0"));

    // Every record walked from the first, in the table's order.
    if (form->CurrentIndex > 0)
        click(QStringLiteral("sbtnFirst"), form.get());
    // A hash is used so the check does not depend on the order the table returns the records. Five
    // characters get a hyphen (123-45) and three are shown as stored.
    QHash<qint32, QString> codes;
    for (;;) {
        codes.insert(form->CurrentRecNo(), edit("edPos")->text());
        if (!control<QToolButton>("sbtnNext")->isEnabled())
            break;
        click(QStringLiteral("sbtnNext"), form.get());
    }
    const QHash<qint32, QString> expected = {
        {1, QStringLiteral("123-4567")}, {2, QStringLiteral("123-45")}, {3, QStringLiteral("123")}};
    EXPECT_EQ(codes, expected);
    EXPECT_EQ(position(), QStringLiteral("3 / 3"));
}

TEST_F(SenderFormTest, AtMostTheFirstTwoFlaggedLinesShowPrinted)
{
    using Flags = std::array<bool, 4>;
    const std::pair<Flags, Flags> cases[] = {
        {{true, false, true, false}, {true, false, true, false}},
        {{true, true, true, false}, {true, true, false, false}},
        {{false, true, true, true}, {false, true, true, false}},
        {{false, false, false, true}, {false, false, false, true}},
    };
    for (qint32 recNo = 1; recNo <= qint32(std::size(cases)); ++recNo)
        insert(recNo, QStringLiteral("差出人%1").arg(recNo),
               [&](TSenderRow &r) { r.AdditionPrint = cases[recNo - 1].first; });
    open();
    if (form->CurrentIndex > 0)
        click(QStringLiteral("sbtnFirst"), form.get());
    for (;;) {
        const auto &[stored, shown] = cases[form->CurrentRecNo() - 1];
        Flags down{};
        int count = 0;
        for (int line = 1; line <= 4; ++line) {
            down[std::size_t(line - 1)] = print(line)->isChecked();
            count += print(line)->isChecked() ? 1 : 0;
        }
        EXPECT_EQ(down, shown) << form->CurrentRecNo();
        EXPECT_EQ(form->PrintedLines, count);
        if (!control<QToolButton>("sbtnNext")->isEnabled())
            break;
        click(QStringLiteral("sbtnNext"), form.get());
    }
}

TEST_F(SenderFormTest, TelephoneTypingAndChosenHeadingsFillTheContactLines)
{
    insert(1, QStringLiteral("本店"), [](TSenderRow &r) {
        r.Head = {QStringLiteral("TEL"), QStringLiteral("TEL/FAX"), QStringLiteral("FAX"), QString()};
    });
    open(1);
    edit("edTel")->setFocus();
    const QString typed = QStringLiteral("03-1234");
    for (int n = 1; n <= typed.size(); ++n) {
        QTest::keyClick(edit("edTel"), typed.at(n - 1).toLatin1());
        EXPECT_EQ(addition(1)->text(), typed.left(n));
        EXPECT_EQ(addition(2)->text(), typed.left(n));
        EXPECT_EQ(addition(3)->text(), QString());
    }
    EXPECT_TRUE(form->Modified);
    edit("edFax")->setText(QStringLiteral("03-1234-0000"));
    EXPECT_EQ(addition(3)->text(), QStringLiteral("03-1234-0000"));

    chooseHead(4, 2); // "FAX"
    EXPECT_EQ(addition(4)->text(), QStringLiteral("03-1234-0000"));
    chooseHead(4, 5); // "URL": the number it held goes
    EXPECT_EQ(addition(4)->text(), QString());
    addition(4)->setText(QStringLiteral("http://example.jp/"));
    chooseHead(4, 6); // "E-Mail": another value stays
    EXPECT_EQ(addition(4)->text(), QStringLiteral("http://example.jp/"));
}

TEST_F(SenderFormTest, NoMoreThanTwoContactLinesArePrinted)
{
    open();
    // A fixed seed makes the 60 presses the same on every run. Each press must toggle its own
    // button, keep at most two down, and keep PrintedLines equal to the buttons down.
    QRandomGenerator random(87);
    for (int press = 0; press < 60; ++press) {
        const int line = int(random.bounded(4)) + 1;
        const bool wasDown = print(line)->isChecked();
        QTest::mouseClick(print(line), Qt::LeftButton);
        int down = 0;
        for (int l = 1; l <= 4; ++l)
            down += print(l)->isChecked() ? 1 : 0;
        EXPECT_LE(down, 2);
        EXPECT_EQ(form->PrintedLines, down);
        EXPECT_NE(print(line)->isChecked(), wasDown);
    }
    // With lines 1 and 2 down, pressing 4 raises 2, the highest other line down.
    for (int l = 1; l <= 4; ++l)
        if (print(l)->isChecked() != (l <= 2))
            QTest::mouseClick(print(l), Qt::LeftButton);
    QTest::mouseClick(print(4), Qt::LeftButton);
    EXPECT_TRUE(print(1)->isChecked());
    EXPECT_FALSE(print(2)->isChecked());
    EXPECT_TRUE(print(4)->isChecked());
    EXPECT_TRUE(form->Modified);
}

TEST_F(SenderFormTest, AnEmptyOrTakenTitleStopsTheMoveAndTheClose)
{
    insert(1, QStringLiteral("本店"));
    insert(2, QStringLiteral("支店"));
    open(1);
    // A title of spaces counts as empty. The move is refused with an information box and the form
    // stays on record 1.
    edit("edTitle")->setText(QStringLiteral("  "));
    click(QStringLiteral("sbtnNext"), form.get());
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().text, QStringLiteral("登録名を入力してください  "));
    EXPECT_EQ(boxes.last().icon, unsigned(MB_ICONINFORMATION));
    EXPECT_EQ(form->CurrentIndex, 0);

    // The title of record 2 is refused on close. The text is selected and focused for editing, and
    // record 1 keeps its old title in the table.
    edit("edTitle")->setText(QStringLiteral("支店"));
    click(QStringLiteral("btnClose"), form.get());
    ASSERT_EQ(boxes.count(), 2);
    EXPECT_EQ(boxes.last().text, QStringLiteral("同じ登録名が存在します  \r\n別の登録名を入力してください  "));
    EXPECT_EQ(boxes.last().icon, unsigned(MB_ICONINFORMATION));
    EXPECT_TRUE(form->isVisible());
    // The selection is checked with retries, since it may be applied after the click returns.
    TRY_EXPECT_EQ(edit("edTitle")->selectedText(), QStringLiteral("支店"));
    EXPECT_EQ(QApplication::focusWidget(), edit("edTitle"));
    EXPECT_EQ(column(QStringLiteral("SELECT Title FROM Sender WHERE RecNo = 1")), QStringLiteral("本店"));

    // Moving and the window's own close box each meet the same duplicate check. Each raises one
    // more box and leaves the form open on record 1.
    click(QStringLiteral("sbtnNext"), form.get());
    EXPECT_EQ(form->CurrentIndex, 0);
    EXPECT_EQ(boxes.count(), 3);
    form->close(); // the window's close box
    EXPECT_EQ(boxes.count(), 4);
    EXPECT_TRUE(form->isVisible());

    // A free title is saved and the move proceeds, with no new box.
    edit("edTitle")->setText(QStringLiteral("本店二号"));
    click(QStringLiteral("sbtnNext"), form.get());
    EXPECT_EQ(form->CurrentIndex, 1);
    EXPECT_EQ(column(QStringLiteral("SELECT Title FROM Sender WHERE RecNo = 1")), QStringLiteral("本店二号"));
    EXPECT_EQ(boxes.count(), 4);
}

TEST_F(SenderFormTest, AFailedUpdateStopsTheMoveButNotTheClose)
{
    insert(1, QStringLiteral("本店"));
    insert(2, QStringLiteral("支店"));
    open(1);
    exec(QStringLiteral("CREATE EXCEPTION NoUpdate 'refused'"));
    // The trigger is created after the form opened, so only the saves made from now on are
    // refused.
    exec(QStringLiteral("CREATE TRIGGER RefuseUpdate FOR Sender BEFORE UPDATE AS BEGIN EXCEPTION NoUpdate; END"));
    edit("edCorp")->setText(QStringLiteral("丸の内食堂"));
    // Next, New and Select all save first. On a refused save each stops: the record, the typed
    // value and the modified state stay, and the form stays open. New therefore adds no record.
    for (const char *action : {"sbtnNext", "bbtnNew", "btnSelect"}) {
        click(QString::fromLatin1(action), form.get());
        EXPECT_EQ(boxes.last().text, QStringLiteral("保存できませんでした  ")) << action;
        EXPECT_EQ(boxes.last().icon, unsigned(MB_ICONERROR)) << action;
        EXPECT_EQ(form->CurrentIndex, 0) << action;
        EXPECT_EQ(edit("edCorp")->text(), QStringLiteral("丸の内食堂")) << action;
        EXPECT_TRUE(form->Modified) << action;
        EXPECT_TRUE(form->isVisible()) << action;
    }
    EXPECT_EQ(form->RecNoList.size(), 2);
    const int before = boxes.count();
    // Close also reports the failed save, but then closes anyway with ResultClosed.
    click(QStringLiteral("btnClose"), form.get());
    EXPECT_EQ(boxes.count(), before + 1);
    EXPECT_EQ(boxes.last().text, QStringLiteral("保存できませんでした  "));
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(form->result(), TSenderForm::ResultClosed);
}

TEST_F(SenderFormTest, ASaveOfARecordGoneMeanwhileIsAFailureAndRecreatesNothing)
{
    insert(1, QStringLiteral("本店"));
    insert(2, QStringLiteral("支店"));
    open(1);
    // The shown record is deleted behind the form's back. Saving it then finds no row, reports
    // that, stays on the record and does not insert it again.
    exec(QStringLiteral("DELETE FROM Sender WHERE RecNo = 1"));
    edit("edCorp")->setText(QStringLiteral("丸の内食堂"));
    click(QStringLiteral("sbtnNext"), form.get());
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().text, QStringLiteral("該当するデータが見つかりませんでした  "));
    EXPECT_EQ(form->CurrentIndex, 0);
    EXPECT_EQ(column(QStringLiteral("SELECT COUNT(*) FROM Sender")), QStringLiteral("1"));
}

TEST_F(SenderFormTest, ASavedDepartmentAndPostMoveToTheFrontOfTheirLists)
{
    THistoryData &departments = *dm->HisDptmnt;
    // The department history starts with two entries and the post history starts empty, so the
    // reordering and the single new post can be checked exactly.
    departments.Clear();
    departments.Add(QStringLiteral("営業部"), 0);
    departments.Add(QStringLiteral("総務部"), 0);
    dm->HisPost->Clear();
    insert(1, QStringLiteral("本店"));
    insert(2, QStringLiteral("支店"));
    open(1);
    auto *combo = control<QComboBox>("cbxDptmnt");
    EXPECT_EQ(combo->count(), 2);
    // Saving an entry already in the history moves it to the front without adding a second copy.
    // The post is trimmed both in its history and in the table.
    combo->setEditText(QStringLiteral("総務部"));
    control<QComboBox>("cbxPost")->setEditText(QStringLiteral(" 店長 "));
    click(QStringLiteral("sbtnNext"), form.get());
    EXPECT_EQ(departments.Count(), 2);
    EXPECT_EQ(departments.GetItem(0), QStringLiteral("総務部"));
    EXPECT_EQ(departments.GetItem(1), QStringLiteral("営業部"));
    EXPECT_EQ(combo->itemText(0), QStringLiteral("総務部"));
    EXPECT_EQ(combo->count(), 2);
    ASSERT_EQ(dm->HisPost->Count(), 1);
    EXPECT_EQ(dm->HisPost->GetItem(0), QStringLiteral("店長"));
    EXPECT_EQ(column(QStringLiteral("SELECT Post FROM Sender WHERE RecNo = 1")), QStringLiteral("店長"));
    // The list file holds the new order too.
    THistoryData reread(departments.FileName(), departments.ItemSize(), false);
    ASSERT_TRUE(reread.Load());
    EXPECT_EQ(reread.GetItem(0), QStringLiteral("総務部"));
}

TEST_F(SenderFormTest, ClosingKeepsTheSenderInUseAndThePosition)
{
    insert(1, QStringLiteral("本店"));
    insert(4, QStringLiteral("支店"));
    open(4);
    // The form is moved by DPI-scaled pixels. The settings then hold 120 and 80, so the position
    // is stored unscaled and scaled again when the next form is placed.
    form->move(ScaleDpi(120), ScaleDpi(80));
    click(QStringLiteral("btnClose"), form.get());
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(form->result(), TSenderForm::ResultClosed);
    EXPECT_EQ(CurrentSenderRecNo, 4);
    // Closing writes the shown record as the default sender in Sender.ini under DataPath, and
    // keeps it as the sender in use.
    EXPECT_EQ(IniFile(DataPath + QStringLiteral("Sender.ini"))
                  .ReadInteger(QStringLiteral("SENDER"), QStringLiteral("Default"), 0),
              4);
    const IniFile settings(SettingsFileName());
    EXPECT_EQ(settings.ReadInteger(QStringLiteral("SENDER"), QStringLiteral("Left"), 0), 120);
    EXPECT_EQ(settings.ReadInteger(QStringLiteral("SENDER"), QStringLiteral("Top"), 0), 80);

    // The stored position places the next form; choosing returns 1 with the record shown.
    form = std::make_unique<TSenderForm>(nullptr);
    EXPECT_EQ(form->pos(), QPoint(ScaleDpi(120), ScaleDpi(80)));
    form->SelectRecNo(1);
    // The handler runs once exec() shows the form modally and presses Select. exec() then returns
    // ResultChosen, and the shown record 1 becomes the sender in use.
    WhenModalShows([](QWidget *dialog) { dialog->findChild<QPushButton *>(QStringLiteral("btnSelect"))->click(); });
    EXPECT_EQ(form->exec(), TSenderForm::ResultChosen);
    EXPECT_EQ(form->CurrentRecNo(), 1);
    EXPECT_EQ(CurrentSenderRecNo, 1);
}

TEST_F(SenderFormTest, EnterMovesFromFieldToFieldPastTheBitmapButtons)
{
    open();
    // Each pair is a field and the widget Return must move the focus to. The last field of the
    // contact lines leads to the Select button.
    const std::pair<const char *, const char *> routes[] = {
        {"cbxDptmnt", "cbxPost"}, {"cbxPost", "edName"},   {"edTel", "edFax"},           {"edPos", "edTdfkn"},
        {"edTdfkn", "edAdrs1"},   {"edAdrs2", "cbxHead1"}, {"edAddition4", "btnSelect"},
    };
    for (const auto &[from, to] : routes) {
        QWidget *start = find<QWidget>(QString::fromLatin1(from), form.get());
        start->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget()->objectName(), QString::fromLatin1(to)) << from;
    }
}

// Adds the Dlt06 dictionary to the sender fixture. The program folder is built under the test's
// root, DicFolder follows it, and HdiInstalled is forced on and restored on teardown.
class SenderFormSearchTest : public SenderFormTest
{
protected:
    void SetUp() override
    {
        SenderFormTest::SetUp();
        ProgramFolder = MakeStandInProgramFolder(folders.rootPath() + QStringLiteral("/program"));
        DicFolder = ProgramFolder + QStringLiteral("Dic/");
        hdiInstalled = HdiInstalled;
        HdiInstalled = true;
        ASSERT_EQ(LoadDlt06(ProgramFolder), 0);
    }
    void TearDown() override
    {
        UnloadDlt06();
        HdiInstalled = hdiInstalled;
        SenderFormTest::TearDown();
    }

    // The seven fields a dictionary result can fill, in a fixed order, so one comparison covers
    // them all.
    QStringList fields()
    {
        QStringList texts;
        for (const char *name : {"edCorp", "edName", "edTel", "edPos", "edTdfkn", "edAdrs1", "edAdrs2"})
            texts << edit(name)->text();
        return texts;
    }

    bool hdiInstalled = false;
};

TEST_F(SenderFormSearchTest, ATelephoneBookEntryFillsTheNameOrTheCompany)
{
    open();
    // This number's entry names a person. The name goes to edName, Corp stays empty, the telephone
    // is shown hyphenated, and the focus returns to edTel.
    edit("edTel")->setText(QStringLiteral("0335670000"));
    click(QStringLiteral("bbtnTelSch"), form.get());
    EXPECT_EQ(fields(), QStringList({"", "日本橋　花子", "03-3567-0000", "103-0001", "東京都", "中央区",
                                     "日本橋小伝馬町４－１"}));
    EXPECT_TRUE(edit("edTel")->hasFocus());

    edit("edName")->clear();
    edit("edAdrs2")->setText(QStringLiteral("丸の内１－１　丸の内ビル"));
    edit("edTel")->setText(QStringLiteral("0312345678"));
    click(QStringLiteral("bbtnTelSch"), form.get());
    // The town is already where address line 2 begins: the rest of that line stays.
    EXPECT_EQ(fields(), QStringList({"（株）丸の内食堂", "", "03-1234-5678", "100-0005", "東京都", "千代田区",
                                     "丸の内１－１　丸の内ビル"}));
    EXPECT_EQ(boxes.count(), 0);
}

// The personal flag is a byte: any value but 0 names a person.
TEST_F(SenderFormTest, ANamedResultGoesToTheNameForEveryNonzeroPersonalFlag)
{
    // TakeDicResult is called directly with made-up results. Both fields are cleared before each
    // case so no earlier case's result is seen.
    open();
    const struct
    {
        int personal;
        const char *name;
        const char *corp;
    } cases[] = {{0, "", "丸の内食堂"}, {1, "丸の内食堂", ""}, {2, "丸の内食堂", ""}, {255, "丸の内食堂", ""}};
    for (const auto &c : cases) {
        edit("edName")->clear();
        edit("edCorp")->clear();
        TDicSchResult result;
        result.Personal = std::uint8_t(c.personal);
        result.Name.Set(QStringLiteral("丸の内食堂"));
        form->TakeDicResult(result);
        EXPECT_EQ(edit("edName")->text(), QString::fromUtf8(c.name)) << c.personal;
        EXPECT_EQ(edit("edCorp")->text(), QString::fromUtf8(c.corp)) << c.personal;
    }
}

TEST_F(SenderFormSearchTest, ASearchWithoutAHitChangesNothing)
{
    // A number with no entry leaves every one of the seven fields as it was typed.
    open();
    edit("edCorp")->setText(QStringLiteral("丸の内食堂"));
    edit("edTel")->setText(QStringLiteral("0000000000"));
    edit("edAdrs2")->setText(QStringLiteral("丸の内"));
    const QStringList before = fields();
    click(QStringLiteral("bbtnTelSch"), form.get());
    EXPECT_EQ(fields(), before);
}

} // namespace
