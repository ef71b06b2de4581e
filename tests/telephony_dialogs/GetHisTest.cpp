// The device history import: the separator count, the row texts, what a row stores, the batch
// insert walked from the bottom, and the window against the telephony stand-in.
#include "telephony/GetHis.h"
#include "DeviceDialogFixture.h"
#include "common/database/DBInfo.h"
#include "platform/Cp932.h"
#include "support/DatabaseFixture.h"
#include "support/FileDialogRecorder.h"
#include "support/NotRegularFiles.h"
#include "support/Waits.h"

#include <QHeaderView>
#include <QPushButton>
#include <QRandomGenerator>
#include <QScrollBar>
#include <QTest>
#include <QTreeWidget>

namespace {

// A comma counts only outside double quotes, and a CP932 lead byte consumes the byte after it,
// even a comma.
TEST(CsvSeparators, CountsCommasOutsideQuotesAndSkipsDoubleByteCharacters)
{
    const std::pair<QByteArray, int> cases[] = {
        {"20240105,093005,0312345678", 2},
        {"\"1,2,3\",20240105,093005", 2}, // two inside the quotes, two outside
        {"a,\"b,c\",d", 2},
        {"a,b", 1},
        {"a,b,c,d", 3},
        {"\"a,b,c", 0},  // an unclosed quote hides the rest
        {"\x81,a,b", 1}, // a lead byte takes the comma after it as its second byte
        {Cp932::FromUnicode(QStringLiteral("ソ,表,十")), 2},
        {"", 0},
    };
    for (const auto &[line, count] : cases)
        EXPECT_EQ(CountCsvSeparators(line), count) << line.toStdString();
}

// In these cases, the one-letter codes P, O, C, S and $ show as labels. An 8-digit date is shown
// with slashes and a 6-digit time with colons. Other dates and times are shown trimmed and
// unchanged: " 240105 " becomes "240105", and "0930" stays as it is.
TEST(DeviceHistoryRows, ShowDateTimeAndNumber)
{
    struct Case
    {
        const char *number, *date, *time;
        const char *shownDate, *shownTime, *shownNumber;
    };
    const Case cases[] = {
        {"P", "20240105", "093005", "2024/01/05", "09:30:05", "匿名着信"},
        {"O", "20240105", "093005", "2024/01/05", "09:30:05", "表示圏外"},
        {"C", "", "", "", "", "公衆電話"},
        {"S", "", "", "", "", "契約条件"},
        {"$", "", "", "", "", "特殊電話番号"},
        {" 0312345678 ", " 240105 ", "0930", "240105", "0930", "0312345678"},
        {"", "20240105", "093005", "2024/01/05", "09:30:05", ""},
    };
    for (const Case &c : cases) {
        const auto texts = DeviceHistoryTexts(
            DeviceHistoryRecord(QString::fromUtf8(c.number), QString::fromUtf8(c.date), QString::fromUtf8(c.time)));
        EXPECT_EQ(texts.Date, QString::fromUtf8(c.shownDate));
        EXPECT_EQ(texts.Time, QString::fromUtf8(c.shownTime));
        EXPECT_EQ(texts.Number, QString::fromUtf8(c.shownNumber));
    }
}

// The record has no zero byte anywhere, so each read must stop at its field's width. The number is
// trimmed of its padding, the date shows 10 bytes and the time 8. Neither is 8 or 6 digits, so
// both are shown raw.
TEST(DeviceHistoryRows, DeviceRecordsAreReadWithinTheirFields)
{
    TDeviceHistoryRec record;
    std::memset(&record, 'x', sizeof record); // no terminating zero anywhere
    std::memcpy(record.Number, "0312345678      ", 16);
    const auto texts = DeviceHistoryTexts(record);
    EXPECT_EQ(texts.Number, QStringLiteral("0312345678"));
    EXPECT_EQ(texts.Date, QStringLiteral("xxxxxxxxxx"));
    EXPECT_EQ(texts.Time, QStringLiteral("xxxxxxxx"));
}

// A call is built only from an 8-digit real date. An empty time or "0930" gives midnight, and the
// number is reduced to digits unless it is a code such as "P". Refused rows include a 6-digit
// date, 2023-02-29 (not a leap year), a letter O in the date, and 24:60:00.
TEST(DeviceHistoryRows, StoredCallOnlyWithARealDateAndTime)
{
    struct Case
    {
        const char *number, *date, *time;
        bool stored;
        QDateTime when;
        const char *tel;
    };
    const Case cases[] = {
        {"P", "20240105", "093005", true, QDateTime(QDate(2024, 1, 5), QTime(9, 30, 5)), "P"},
        {"03-1234-5678", "20240229", "", true, QDateTime(QDate(2024, 2, 29), QTime(0, 0)), "0312345678"},
        {"0312345678", "20240105", "0930", true, QDateTime(QDate(2024, 1, 5), QTime(0, 0)), "0312345678"},
        {"0312345678", "240105", "093005", false, {}, ""},
        {"0312345678", "20230229", "093005", false, {}, ""},
        {"0312345678", "2024O105", "093005", false, {}, ""},
        {"0312345678", "20240105", "246000", false, {}, ""},
        {"0312345678", "", "", false, {}, ""},
    };
    for (const Case &c : cases) {
        const auto call = DeviceHistoryCallOf(
            DeviceHistoryRecord(QString::fromUtf8(c.number), QString::fromUtf8(c.date), QString::fromUtf8(c.time)));
        ASSERT_EQ(call.has_value(), c.stored) << c.date << " " << c.time;
        if (call) {
            EXPECT_EQ(call->RecvDateTime, c.when);
            EXPECT_EQ(call->Tel, QString::fromUtf8(c.tel));
        }
    }
}

// Three-field lines that are kept: the first line, the quoted line (whose quotes are stripped, so
// "O" becomes its label), the full-width line and the unterminated last line. Refused: the
// two-field line, the line whose quoted comma leaves four fields, and the 5000-comma line. That
// gives four records.
TEST(DeviceHistoryFile, ReadsThreeFieldLinesAndSkipsTheRest)
{
    TestFolders folders;
    const QString name = folders.file(QStringLiteral("history.txt"));
    QByteArray bytes = Cp932::FromUnicode(QStringLiteral("20240105,093005,0312345678\r\n"
                                                         "20240106,120003\r\n"
                                                         "\"2024,01\",x,y,z\r\n"
                                                         "\"20240107\",\"094511\",\"O\"\r\n"
                                                         "20240108,170230,０３１２３４５６７８９０１２３４５\n"));
    // 5000 commas far exceed any record's fields. The line must be skipped rather than overflow a
    // field.
    bytes += QByteArray(5000, ',') + "\r\n"; // far too long for a record
    bytes += "20240109,113009,0612345678";   // no line end at the end of the file
    ASSERT_TRUE(WriteFileBytes(name, bytes));
    QList<TDeviceHistoryRec> records;
    ASSERT_TRUE(ReadDeviceHistoryFile(name, records));
    ASSERT_EQ(records.size(), 4);
    EXPECT_EQ(DeviceHistoryTexts(records[0]).Number, QStringLiteral("0312345678"));
    EXPECT_EQ(DeviceHistoryTexts(records[1]).Date, QStringLiteral("2024/01/07"));
    EXPECT_EQ(DeviceHistoryTexts(records[1]).Number, QStringLiteral("表示圏外"));
    // A field is cut to its 16 bytes, never inside a double-byte character.
    EXPECT_EQ(DeviceHistoryTexts(records[2]).Number, QStringLiteral("０３１２３４５６"));
    EXPECT_EQ(DeviceHistoryTexts(records[3]).Time, QStringLiteral("11:30:09"));
    // A missing file returns false.
    EXPECT_FALSE(ReadDeviceHistoryFile(folders.file(QStringLiteral("missing.txt")), records));
}

TEST(DeviceHistoryFile, AFifoOrAFolderIsRefusedAtOnce)
{
    TestFolders folders;
    const QString name = folders.file(QStringLiteral("history.txt"));
    // ReturnsAtOnce checks that the read does not block, as opening a FIFO for reading could. Each
    // kind must report failure and leave the list empty.
    ForEachNotRegularFile(name, [&](NotRegularKind) {
        QList<TDeviceHistoryRec> records;
        bool read = true;
        EXPECT_TRUE(ReturnsAtOnce([&] { read = ReadDeviceHistoryFile(name, records); }));
        EXPECT_FALSE(read);
        EXPECT_TRUE(records.isEmpty());
    });
}

// The seed 7 makes every run mutate the same way, so a failure can be replayed. Any bytes must
// still count as a readable file, and every record read must be displayable.
TEST(DeviceHistoryFile, RandomBytesNeverCrash)
{
    TestFolders folders;
    const QString name = folders.file(QStringLiteral("fuzz.txt"));
    const QByteArray valid("20240105,093005,0312345678\r\n\"a,b\",c,d\r\n");
    QRandomGenerator random(7);
    for (int i = 0; i < 200; ++i) {
        ASSERT_TRUE(WriteFileBytes(name, FuzzedBytes(random, valid)));
        QList<TDeviceHistoryRec> records;
        EXPECT_TRUE(ReadDeviceHistoryFile(name, records));
        for (const auto &record : records)
            DeviceHistoryTexts(record);
    }
}

class DeviceHistorySave : public DatabaseFixture
{
protected:
    struct Row
    {
        qint64 recNo;
        QDateTime when;
        qint64 week;
        QString tel;
        QString newRecv;
    };

    // Rows come back in RecNo order. This lets the tests index them by insertion number.
    QList<Row> rows()
    {
        QList<Row> result;
        FbTransaction transaction(db());
        dm->SQLWork->setSql(
            QStringLiteral("SELECT RecNo, RecvDateTime, RecvWeek, Tel, NewRecv FROM RecvHis ORDER BY RecNo"));
        for (dm->SQLWork->execute(); !dm->SQLWork->atEnd(); dm->SQLWork->next())
            result.append({dm->SQLWork->field(0).asInteger(), dm->SQLWork->field(1).asDateTime(),
                           dm->SQLWork->field(2).asInteger(), dm->SQLWork->field(3).asString(),
                           dm->SQLWork->field(4).asString()});
        return result;
    }
};

TEST_F(DeviceHistorySave, TheLastRowGetsTheLowestNumberAndSavingAgainAddsAgain)
{
    // A row with RecNo 7 already exists, so new numbers must continue from 8.
    exec(QStringLiteral("INSERT INTO RecvHis (RecNo, RecvDateTime, RecvWeek, Tel) VALUES (7, '2023-12-31', 1, '1')"));
    const QList<TDeviceHistoryRec> selected = {
        DeviceHistoryRecord(QStringLiteral("0312345678"), QStringLiteral("20240105"), QStringLiteral("183012")),
        DeviceHistoryRecord(QStringLiteral("P"), QStringLiteral("20240106"), QStringLiteral("120003")),
        DeviceHistoryRecord(QStringLiteral("090-1234-5678"), QStringLiteral("20240107"), QStringLiteral("094511")),
    };
    // Rows are inserted from the bottom of the list up. The last row (2024-01-07) gets 8, and the
    // first (2024-01-05) gets 10.
    const auto first = SaveDeviceHistory(*dm, selected);
    EXPECT_EQ(first.saved, 3);
    EXPECT_EQ(first.skipped, 0);
    auto stored = rows();
    ASSERT_EQ(stored.size(), 4);
    EXPECT_EQ(stored[1].recNo, 8);
    EXPECT_EQ(stored[1].tel, QStringLiteral("09012345678")); // the last row, reduced to digits
    EXPECT_EQ(stored[1].when, QDateTime(QDate(2024, 1, 7), QTime(9, 45, 11)));
    // RecvWeek counts Sunday as 1 through Saturday as 7. 2024-01-07 is a Sunday (1), 01-06 a
    // Saturday (7) and 01-05 a Friday (6).
    EXPECT_EQ(stored[1].week, 1); // a Sunday
    EXPECT_EQ(stored[2].recNo, 9);
    EXPECT_EQ(stored[2].tel, QStringLiteral("P"));
    EXPECT_EQ(stored[2].week, 7); // a Saturday
    EXPECT_EQ(stored[3].recNo, 10);
    EXPECT_EQ(stored[3].tel, QStringLiteral("0312345678"));
    EXPECT_EQ(stored[3].week, 6); // a Friday
    for (const Row &row : stored.mid(1))
        EXPECT_EQ(row.newRecv, QStringLiteral("0"));

    // Nothing stops repeats: saving the same three rows again gives 4 + 3 = 7 rows.
    EXPECT_EQ(SaveDeviceHistory(*dm, selected).saved, 3);
    EXPECT_EQ(rows().size(), 7);
}

TEST_F(DeviceHistorySave, RowsWithoutARealDateAreSkippedAndCounted)
{
    const QList<TDeviceHistoryRec> selected = {
        DeviceHistoryRecord(QStringLiteral("0312345678"), QStringLiteral("240105"), QStringLiteral("183012")),
        DeviceHistoryRecord(QStringLiteral("P"), QStringLiteral("20240106"), QStringLiteral("120003")),
    };
    // The 6-digit date cannot become a call, so it is counted as skipped. The one saved row takes
    // RecNo 1 in the empty table.
    const auto result = SaveDeviceHistory(*dm, selected);
    EXPECT_EQ(result.saved, 1);
    EXPECT_EQ(result.skipped, 1);
    ASSERT_EQ(rows().size(), 1);
    EXPECT_EQ(rows()[0].recNo, 1);
}

TEST_F(DeviceHistorySave, AFailureInsideTheBatchSavesNothing)
{
    // The engine refuses one number, as it would refuse a row that breaks a rule.
    exec(QStringLiteral("CREATE EXCEPTION RefusedCall 'refused'"));
    exec(QStringLiteral("CREATE TRIGGER RefuseCall FOR RecvHis BEFORE INSERT AS BEGIN "
                        "IF (NEW.Tel = '0000') THEN EXCEPTION RefusedCall; END"));
    // The refused row is first in the list, so it is walked last, after "P" was already inserted.
    // An empty table then shows that the whole batch was rolled back.
    const QList<TDeviceHistoryRec> selected = {
        DeviceHistoryRecord(QStringLiteral("0000"), QStringLiteral("20240105"),
                            QStringLiteral("183012")), // walked last
        DeviceHistoryRecord(QStringLiteral("P"), QStringLiteral("20240106"), QStringLiteral("120003")),
    };
    const auto refused = SaveDeviceHistory(*dm, selected);
    EXPECT_EQ(refused.saved, 0);
    EXPECT_TRUE(refused.failed);
    EXPECT_TRUE(rows().isEmpty());
    // The connection is usable afterwards.
    const auto saved = SaveDeviceHistory(*dm, selected.mid(1));
    EXPECT_EQ(saved.saved, 1);
    EXPECT_FALSE(saved.failed);
}

// The window over the analog stand-in's kind 2, which stores 30 calls (the stand-in has nine).
class GetRecvHisWindow : public DeviceDialogTest
{
protected:
    void SetUp() override
    {
        useLibrary(0, 2);
        database.open(folders);
    }

    struct Database
    {
        void open(const TestFolders &) { OpenTestDataModule(dm); }
        // The count runs in its own transaction, which is not committed; exec commits, so its
        // changes are visible to the dialog's later saves.
        qint64 count()
        {
            FbTransaction transaction(*dm->Database);
            dm->SQLWork->setSql(QStringLiteral("SELECT COUNT(*) FROM RecvHis"));
            dm->SQLWork->execute();
            return dm->SQLWork->field(0).asInteger();
        }
        void exec(const QString &sql)
        {
            FbTransaction transaction(*dm->Database);
            dm->SQLWork->setSql(sql);
            dm->SQLWork->execute();
            transaction.commit();
        }
        std::unique_ptr<TDMQVDiner> dm;
    };

    // Shows the dialog and lets its start message run with the given answer.
    void start(int answer)
    {
        dialog = std::make_unique<TGetRecvHis>(nullptr);
        // The answer must be set before show(), because the dialog asks its question as soon as it
        // starts. WaitUntil then waits for that first box.
        boxes.answer(answer);
        dialog->show();
        ASSERT_TRUE(WaitUntil([&] { return boxes.count() >= 1; }));
        EXPECT_EQ(boxes.shown()[0].text,
                  QStringLiteral("接続機器から着信履歴を読み込みます  \r\nよろしいですか？  \r\n\r\n"
                                 "※機器構成によっては時間がかかることがあります  \r\n"
                                 "　また読み込み中は着信を確認できません  "));
    }

    QTreeWidget *list() const { return dialog->findChild<QTreeWidget *>(QStringLiteral("lvRecvHis")); }
    QPushButton *button(const char *name) const { return dialog->findChild<QPushButton *>(QString::fromLatin1(name)); }
    // The four columns are the row number, the date, the time and the number as shown.
    QStringList rowTexts(int row) const
    {
        QStringList texts;
        for (int column = 0; column < 4; ++column)
            texts << list()->topLevelItem(row)->text(column);
        return texts;
    }
    QList<int> selectedRows() const
    {
        QList<int> rows;
        for (int row = 0; row < list()->topLevelItemCount(); ++row)
            if (list()->topLevelItem(row)->isSelected())
                rows << row;
        return rows;
    }
    // The centre point is in viewport coordinates, which is what the mouse events sent to the
    // viewport need.
    QPoint rowPoint(int row) const { return list()->visualItemRect(list()->topLevelItem(row)).center(); }

    Database database;
    FileDialogRecorder fileDialogs;
    std::unique_ptr<TGetRecvHis> dialog;
};

TEST_F(GetRecvHisWindow, ReadsTheDeviceIntoRowsWithTheFirstSelected)
{
    start(IDYES);
    ASSERT_EQ(list()->topLevelItemCount(), 9);
    EXPECT_EQ(rowTexts(0), QStringList({"1", "2024/01/05", "18:30:12", "0312345678"}));
    EXPECT_EQ(rowTexts(2), QStringList({"3", "2024/01/06", "12:00:03", "匿名着信"}));
    EXPECT_EQ(rowTexts(7), QStringList({"8", "2024/01/08", "20:18:44", "特殊電話番号"}));
    EXPECT_EQ(selectedRows(), QList<int>{0});
    EXPECT_EQ(list()->currentItem(), list()->topLevelItem(0));
}

TEST_F(GetRecvHisWindow, NoLeavesTheListEmpty)
{
    start(IDNO);
    EXPECT_EQ(list()->topLevelItemCount(), 0);
    EXPECT_EQ(dialog->focusWidget(), button("btnClose"));
}

TEST_F(GetRecvHisWindow, AFailedReadSaysSo)
{
    configureStandIn("QVComm3", "HistoryResult", QStringLiteral("3"));
    start(IDYES);
    ASSERT_EQ(boxes.count(), 2);
    EXPECT_EQ(boxes.last().text, QStringLiteral("着信履歴が読み込めませんでした  "));
    EXPECT_EQ(list()->topLevelItemCount(), 0);
}

TEST_F(GetRecvHisWindow, SavesTheSelectedRowsAndCloses)
{
    start(IDYES);
    for (int row : {0, 1, 2})
        list()->topLevelItem(row)->setSelected(true);
    boxes.answer(IDYES);
    button("btnSave")->click();
    // Three boxes appear: the start question, the save question counting 3 rows, and the report.
    ASSERT_EQ(boxes.count(), 3);
    EXPECT_EQ(boxes.shown()[1].text,
              QStringLiteral("3件のデータを着信対応履歴として保存します  \r\nよろしいですか？  "));
    EXPECT_EQ(boxes.shown()[1].buttons, unsigned(MB_YESNO));
    EXPECT_EQ(boxes.shown()[2].text, QStringLiteral("3件保存しました  "));
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(database.count(), 3);
}

TEST_F(GetRecvHisWindow, ABatchTheDatabaseRefusesIsAnErrorAndTheRowsStayToTryAgain)
{
    // This trigger refuses every insert, so the whole batch fails.
    database.exec(QStringLiteral("CREATE EXCEPTION RefusedCall 'refused'"));
    database.exec(QStringLiteral("CREATE TRIGGER RefuseCall FOR RecvHis BEFORE INSERT AS BEGIN "
                                 "EXCEPTION RefusedCall; END"));
    start(IDYES);
    for (int row : {0, 1})
        list()->topLevelItem(row)->setSelected(true);
    boxes.answer(IDYES);
    button("btnSave")->click();
    ASSERT_EQ(boxes.count(), 3);
    // The failure box says nothing was saved. The dialog stays open and its selection is kept, so
    // the same two rows can be saved again.
    EXPECT_EQ(boxes.last().text, QStringLiteral("着信履歴が保存できませんでした  \r\n1件も保存していません  "));
    EXPECT_EQ(boxes.last().icon, MB_ICONERROR);
    EXPECT_NE(dialog->result(), QDialog::Accepted);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(database.count(), 0);

    database.exec(QStringLiteral("DROP TRIGGER RefuseCall"));
    // Once the trigger is dropped, the same click adds exactly two boxes, the question and the
    // report "2件", with no reselection needed.
    button("btnSave")->click();
    ASSERT_EQ(boxes.count(), 5);
    EXPECT_EQ(boxes.last().text, QStringLiteral("2件保存しました  "));
    EXPECT_EQ(database.count(), 2);
}

TEST_F(GetRecvHisWindow, NoToTheSaveQuestionSavesNothing)
{
    start(IDYES);
    boxes.answer(IDNO);
    button("btnSave")->click();
    // Only the start question and the save question were shown, and no report.
    EXPECT_EQ(boxes.count(), 2);
    EXPECT_EQ(database.count(), 0);
    EXPECT_TRUE(dialog->isVisible());
}

TEST_F(GetRecvHisWindow, SaveWithoutSelectionFocusesTheList)
{
    start(IDYES);
    list()->clearSelection();
    button("btnSave")->click();
    // With nothing selected, no question is asked and focus goes to the list.
    EXPECT_EQ(boxes.count(), 1);
    EXPECT_EQ(dialog->focusWidget(), list());
}

TEST_F(GetRecvHisWindow, DraggingSelectsTheRangeAndFocusesItsEnd)
{
    start(IDYES);
    QWidget *viewport = list()->viewport();
    QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, rowPoint(4));
    // The move event carries LeftButton as held, so the list treats it as a drag from row 4 to row
    // 1. Rows 1 to 4 are selected and the end of the drag, row 1, becomes current.
    QMouseEvent move(QEvent::MouseMove, QPointF(rowPoint(1)), viewport->mapToGlobal(QPointF(rowPoint(1))), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &move);
    QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, rowPoint(1));
    EXPECT_EQ(selectedRows(), QList<int>({1, 2, 3, 4}));
    EXPECT_EQ(list()->currentItem(), list()->topLevelItem(1));
}

TEST_F(GetRecvHisWindow, DraggingBelowTheListScrollsDown)
{
    start(IDYES);
    // The height fits the header, three rows and both frame edges, so most of the nine rows are
    // hidden and the list can scroll.
    list()->setFixedHeight(list()->header()->height() + list()->visualItemRect(list()->topLevelItem(0)).height() * 3 +
                           2 * list()->frameWidth());
    dialog->adjustSize();
    QApplication::processEvents();
    QWidget *viewport = list()->viewport();
    const int before = list()->verticalScrollBar()->value();
    QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, rowPoint(0));
    const QPointF below(rowPoint(0).x(), viewport->height() + 10);
    // Each move below the viewport scrolls by one row, so two moves must add exactly 2 to the
    // scroll value.
    for (int i = 0; i < 2; ++i) {
        QMouseEvent move(QEvent::MouseMove, below, viewport->mapToGlobal(below), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(viewport, &move);
    }
    QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, below.toPoint());
    EXPECT_EQ(list()->verticalScrollBar()->value(), before + 2);
    const QList<int> selected = selectedRows();
    ASSERT_FALSE(selected.isEmpty());
    EXPECT_EQ(selected.front(), 0);
    // The selection starts at the pressed row 0 and reaches at least row 3, the first row
    // uncovered by scrolling.
    EXPECT_GE(selected.back(), 3);
    EXPECT_EQ(list()->currentItem(), list()->topLevelItem(selected.back()));
}

TEST_F(GetRecvHisWindow, EnterInTheListMovesToSave)
{
    start(IDYES);
    QTest::keyClick(list(), Qt::Key_Return);
    EXPECT_EQ(dialog->focusWidget(), button("btnSave"));
}

TEST_F(GetRecvHisWindow, TheHiddenChordLoadsATextFileAndSkippedRowsAreCounted)
{
    const QString name = folders.file(QStringLiteral("calls.txt"));
    // "bad line" has one field and is dropped when read. The 6-digit date is read, and later
    // skipped when saved.
    ASSERT_TRUE(WriteFileBytes(name, "20240105,093005,P\r\nbad line\r\n240105,093005,0312345678\r\n"));
    fileDialogs.choose(name);
    // Answering No leaves the list empty, so the two rows below come only from the file.
    start(IDNO);
    // The chord is held while save is clicked. It opens a file dialog in the settings folder
    // instead of saving.
    QTest::keyPress(dialog.get(), Qt::Key_F, Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    dialog->btnSaveClick();
    QTest::keyRelease(dialog.get(), Qt::Key_F, Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    ASSERT_EQ(fileDialogs.count(), 1);
    EXPECT_EQ(fileDialogs.last().kind, FileDialogKind::Open);
    EXPECT_EQ(fileDialogs.last().initialFolder, folders.settingsFolder());
    ASSERT_EQ(list()->topLevelItemCount(), 2);
    EXPECT_EQ(rowTexts(0), QStringList({"1", "2024/01/05", "09:30:05", "匿名着信"}));
    EXPECT_EQ(selectedRows(), QList<int>{0});
    EXPECT_EQ(database.count(), 0); // nothing is saved before "保存" without the chord

    // The row with the bad date is added to the selection. The report then counts one saved and
    // one skipped.
    list()->topLevelItem(1)->setSelected(true);
    boxes.answer(IDYES);
    dialog->btnSaveClick();
    EXPECT_EQ(boxes.last().text, QStringLiteral("1件保存しました  \r\n日付か時刻が正しくない1件は保存していません  "));
    EXPECT_EQ(database.count(), 1);
}

TEST_F(GetRecvHisWindow, TheChordNeedsAllThreeModifiers)
{
    start(IDYES);
    // Without Alt, the click takes the normal save path. The question counts only the first row,
    // which starts selected, and No stops the save.
    QTest::keyPress(dialog.get(), Qt::Key_F, Qt::ShiftModifier | Qt::ControlModifier);
    boxes.answer(IDNO);
    dialog->btnSaveClick();
    QTest::keyRelease(dialog.get(), Qt::Key_F, Qt::ShiftModifier | Qt::ControlModifier);
    EXPECT_EQ(fileDialogs.count(), 0);
    EXPECT_EQ(list()->topLevelItemCount(), 9);
    EXPECT_EQ(boxes.last().text, QStringLiteral("1件のデータを着信対応履歴として保存します  \r\nよろしいですか？  "));
}

} // namespace
