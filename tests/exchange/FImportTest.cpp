// The import dialog driven through its controls.
#include "exchange/FImport.h"

#include "common/app/Folders.h"
#include "common/app/Settings.h"
#include "common/database/DBInfo.h"
#include "common/database/FbTransaction.h"
#include "common/records/HisInfo.h"
#include "exchange/model/ImportClock.h"
#include "exchange/model/ImportLine.h"
#include "platform/Cp932.h"
#include "platform/IniFile.h"
#include "support/FileBytes.h"
#include "support/ImagePixels.h"
#include "support/WindowTest.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTableWidget>
#include <QTest>

namespace {

// Message texts are compared exactly, including the two trailing spaces and the \r\n breaks.
const QString NotFound = QStringLiteral("指定したテキストファイルが見つかりません  ");
const QString SameAsErrorFile = QStringLiteral(
    "指定したテキストファイルは  \r\nエラー時に出力するファイルと同じため  \r\n入力ファイルとして指定できません  ");
const QString EmptyFile = QStringLiteral("指定したテキストファイルには内容がありませんでした  ");

// Fixture for the import dialog without a database. Controls are reached by object name through
// find and click.
class FileImportTest : public WindowTest
{
protected:
    // Cleared in the constructor so the fixture's setup sees it. The derived run fixture sets it
    // back to true after this runs.
    FileImportTest() { withDatabase = false; }

    void open()
    {
        dialog = std::make_unique<TFileImport>(nullptr);
        dialog->show();
        // Lets show and any queued events settle before a test drives the controls.
        QCoreApplication::processEvents();
    }

    // Writes the file (its text in code page 932) and reads it through the file box and Enter.
    QString readFile(const QString &text, const QString &name = QStringLiteral("in.csv"))
    {
        const QString fileName = folders.file(name);
        EXPECT_TRUE(WriteFileBytes(fileName, Cp932::FromUnicode(text)));
        // Returns the full path so tests can compare it with the request and the saved settings.
        typeFile(fileName);
        return fileName;
    }

    void typeFile(const QString &fileName)
    {
        // Return in edtFile reads the typed file. An empty name moves focus to the browse button
        // without a message.
        auto *edit = find<QLineEdit>(QStringLiteral("edtFile"));
        edit->setText(fileName);
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_Return);
    }

    QTableWidget *src() { return find<QTableWidget>(QStringLiteral("sgSrc")); }
    QTableWidget *dest() { return find<QTableWidget>(QStringLiteral("sgDest")); }
    QPushButton *button(const char *name) { return find<QPushButton>(QString::fromLatin1(name)); }
    // Row and slot count from 1, so cell(4, 9) is table row 3, column 8.
    QString cell(int row, int slot) { return dest()->item(row - 1, slot - 1)->text(); }

    // Column 1 of sgSrc holds the field's sample text from the first line.
    void selectSource(int field) { src()->setCurrentCell(field, 1); }
    void selectDest(int row) { dest()->setCurrentCell(row - 1, 0); }
    // Field `field` into row `row` with セット or 追加, whichever is shown.
    void put(int row, int field)
    {
        selectDest(row);
        selectSource(field);
        // セット and 追加 share one place and only one of them is visible for the current row.
        click(button("bbtnSet")->isVisible() ? QStringLiteral("bbtnSet") : QStringLiteral("bbtnAdd"));
    }

    // Enters the fixed text through 固定値's dialog, as the user would.
    void putConst(int row, const QString &text)
    {
        selectDest(row);
        // The handler is registered before the click because 固定値 opens a modal dialog and the
        // click does not return until it closes.
        WhenModalShows([text](QWidget *modal) {
            modal->findChild<QLineEdit *>(QStringLiteral("edtValue"))->setText(text);
            modal->findChild<QPushButton *>(QStringLiteral("btnOK"))->click();
        });
        click(QStringLiteral("bbtnConst"));
    }

    std::unique_ptr<TFileImport> dialog;
};

TEST_F(FileImportTest, BeforeAFileOnlyTheFileAndOptionsAreUsable)
{
    open();
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("テキストファイルの取り込み"));
    // Before a file the source grid shows 20 blank numbered rows, the last numbered " 20".
    EXPECT_EQ(src()->rowCount(), 20);
    EXPECT_EQ(src()->item(19, 0)->text(), QStringLiteral(" 20"));
    EXPECT_FALSE(src()->isEnabled());
    EXPECT_FALSE(dest()->isEnabled());
    // 52 destination rows, with one column per slot headed 第N項目 (column 8 is 第9項目).
    EXPECT_EQ(dest()->rowCount(), 52);
    EXPECT_EQ(dest()->horizontalHeaderItem(8)->text(), QStringLiteral("第9項目"));
    for (const char *name : {"bbtnSet", "bbtnConst", "bbtnDelete", "bbtnRowClear", "bbtnAllClear", "bbtnUp", "bbtnDown",
                             "bbtnAllSet", "btnImport"})
        EXPECT_FALSE(button(name)->isEnabled()) << name;
    // セット is shown and 追加 hidden until a row has an entry.
    EXPECT_TRUE(button("bbtnSet")->isVisible());
    EXPECT_FALSE(button("bbtnAdd")->isVisible());
}

TEST_F(FileImportTest, TheFirstLineCountsItsFieldsOutsideQuotesAndShowsThemWithTheirQuotes)
{
    open();
    // The comma inside "a,b" is quoted, so the first line has two fields. Only the first line
    // decides the count: the second line's four fields are ignored.
    readFile(QStringLiteral("\"a,b\",c\r\n1,2,3,4\r\n"));
    ASSERT_EQ(src()->rowCount(), 2);
    EXPECT_EQ(src()->item(0, 0)->text(), QStringLiteral("  1"));
    // The shown sample keeps its quotes.
    EXPECT_EQ(src()->item(0, 1)->text(), QStringLiteral("\"a,b\""));
    EXPECT_EQ(src()->item(1, 1)->text(), QStringLiteral("c"));
    EXPECT_TRUE(src()->isEnabled());
    EXPECT_TRUE(dest()->isEnabled());
    // After a good read, focus goes to the source grid.
    EXPECT_TRUE(src()->hasFocus());
    for (const char *name : {"bbtnSet", "bbtnConst", "bbtnAllSet", "btnImport"})
        EXPECT_TRUE(button(name)->isEnabled()) << name;
    EXPECT_EQ(dialog->ImportRequest().FieldCount, 2);
}

TEST_F(FileImportTest, RefusedFilesLeaveTheSourceEmptyAndDisabled)
{
    // The error file lives in DataPath. The link points to it, so a path that resolves to the
    // error file is refused as well.
    const QString errorFile = DataPath + QStringLiteral("InError.txt");
    ASSERT_TRUE(WriteFileBytes(errorFile, "1,x\r\n"));
    const QString link = folders.file(QStringLiteral("link.csv"));
    ASSERT_TRUE(QFile::link(errorFile, link));
    const QString empty = folders.file(QStringLiteral("empty.csv"));
    ASSERT_TRUE(WriteFileBytes(empty, QByteArray()));
    const QString oneLong = folders.file(QStringLiteral("long.csv"));
    ASSERT_TRUE(WriteFileBytes(oneLong, QByteArray(MaxImportLineBytes + 1, ',') + "\r\n"));
    const struct
    {
        QString fileName;
        QString message;
    } cases[] = {
        {errorFile, SameAsErrorFile},
        {link, SameAsErrorFile},
        {empty, EmptyFile},
        {oneLong, QStringLiteral("指定したテキストファイルを読み込めませんでした  \r\n") + ImportLineTooLongText(1)}};
    open();
    for (const auto &c : cases) {
        // A good three-field file is read and one field mapped first, so each refusal is seen to
        // reset the source to 20 blank disabled rows and clear every mapping.
        readFile(QStringLiteral("a,b,c\r\n"));
        put(1, 0);
        ASSERT_EQ(src()->rowCount(), 3);
        const int before = boxes.count();
        typeFile(c.fileName);
        ASSERT_EQ(boxes.count(), before + 1);
        EXPECT_EQ(boxes.last().text, c.message);
        EXPECT_EQ(boxes.last().icon, unsigned(MB_ICONINFORMATION));
        EXPECT_EQ(src()->rowCount(), 20);
        EXPECT_TRUE(src()->item(0, 1)->text().isEmpty());
        EXPECT_FALSE(src()->isEnabled());
        EXPECT_FALSE(dialog->Mapping().anySet());
        EXPECT_FALSE(button("btnImport")->isEnabled());
    }
    // Refusing the error file as input leaves its bytes untouched.
    EXPECT_EQ(ReadFileBytes(errorFile), QByteArray("1,x\r\n"));
}

TEST_F(FileImportTest, APathThatIsNoFileKeepsTheFocus)
{
    open();
    typeFile(folders.file(QStringLiteral("missing.csv")));
    ASSERT_EQ(boxes.count(), 1);
    // A missing file shows NotFound and keeps focus in the file box for correction.
    EXPECT_EQ(boxes.last().text, NotFound);
    EXPECT_TRUE(find<QLineEdit>(QStringLiteral("edtFile"))->hasFocus());
    typeFile(QString());
    EXPECT_TRUE(button("bbtnBrowseFile")->hasFocus());
    // The empty name added no message.
    EXPECT_EQ(boxes.count(), 1);
}

TEST_F(FileImportTest, TheSavedFileIsShownOnlyWhileItExists)
{
    const QString existing = folders.file(QStringLiteral("kept.csv"));
    ASSERT_TRUE(WriteFileBytes(existing, "a\r\n"));
    for (const QString &saved : {existing, folders.file(QStringLiteral("gone.csv"))}) {
        // The saved File value is shown only while that file exists. In neither case is it read
        // until Return or browse.
        IniFile(SettingsFileName()).WriteString(QStringLiteral("FILE IMPORT"), QStringLiteral("File"), saved);
        open();
        EXPECT_EQ(find<QLineEdit>(QStringLiteral("edtFile"))->text(), saved == existing ? existing : QString());
        EXPECT_FALSE(src()->isEnabled()) << "the saved file is not read by itself";
        dialog.reset();
    }
}

TEST_F(FileImportTest, TheBrowseButtonReadsTheChosenFile)
{
    const QString fileName = folders.file(QStringLiteral("chosen.csv"));
    ASSERT_TRUE(WriteFileBytes(fileName, "x,y,z\r\n"));
    open();
    // The fake file picker returns this path on its next use.
    files.choose(fileName);
    click(QStringLiteral("bbtnBrowseFile"));
    ASSERT_EQ(files.count(), 1);
    EXPECT_EQ(files.last().initialFolder, SettingsFolder);
    // The browse starts in SettingsFolder and offers three filters.
    EXPECT_EQ(files.last().filterDescriptions().size(), 3);
    EXPECT_EQ(find<QLineEdit>(QStringLiteral("edtFile"))->text(), fileName);
    EXPECT_EQ(src()->rowCount(), 3);
    // The typed file's folder and name are offered the next time.
    click(QStringLiteral("bbtnBrowseFile"));
    // The second browse is offered the file read the first time.
    EXPECT_EQ(files.last().fileName, fileName);
}

TEST_F(FileImportTest, BlankSamplesAreRedAndFixedTextsBlue)
{
    open();
    // Field 1 is a quoted empty string.
    readFile(QStringLiteral("山田,\"\"\r\n"));
    put(1, 1);
    put(2, 0);
    putConst(3, QStringLiteral("固定"));
    // A field with a blank sample is shown by its label, counted from 1: field 1 becomes 項目2.
    EXPECT_EQ(cell(1, 1), QStringLiteral("項目2"));
    EXPECT_EQ(cell(2, 1), QStringLiteral("山田"));
    EXPECT_EQ(cell(3, 1), QStringLiteral("固定"));
    // The selection moves to row 4 so rows 1 to 3 are drawn unselected.
    selectDest(4);
    QCoreApplication::processEvents();
    const QImage image = dest()->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const auto rectOf = [this](int row) { return dest()->visualItemRect(dest()->item(row - 1, 0)); };
    // Colours are checked in the number column: red on row 1 for the blank sample, neither colour
    // on row 2, blue on row 3 for the fixed text.
    EXPECT_TRUE(RectHasInk(image, rectOf(1), qRgb(255, 0, 0)));
    EXPECT_FALSE(RectHasInk(image, rectOf(2), qRgb(255, 0, 0)));
    EXPECT_FALSE(RectHasInk(image, rectOf(2), qRgb(0, 0, 255)));
    EXPECT_TRUE(RectHasInk(image, rectOf(3), qRgb(0, 0, 255)));
    // Selected, the fixed text turns aqua.
    selectDest(3);
    QCoreApplication::processEvents();
    const QImage selected = dest()->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_TRUE(RectHasInk(selected, rectOf(3), qRgb(0, 255, 255)));
}

// How many pixel rows of the rectangle hold dark strokes: a digit reaches from the baseline to the
// figures' top, an ellipsis standing in for cut-off text is one row of dots.
int StrokeHeight(const QImage &image, const QRect &rect)
{
    // Clipped to the image so pixel() never reads outside it.
    const QRect area = rect.intersected(image.rect());
    int top = -1;
    int bottom = -1;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (qGray(image.pixel(x, y)) < 128) {
                top = top < 0 ? y : top;
                bottom = y;
                break;
            }
    // The height spans any unmarked rows in between: dark rows 5 and 12 give 8.
    return top < 0 ? 0 : bottom - top + 1;
}

// The number column is narrow: "%3d" of 10 and more must still show its digits, not an ellipsis.
TEST_F(FileImportTest, TwoDigitFieldNumbersAreShownWhole)
{
    open();
    readFile(QStringLiteral("a,b,c,d,e,f,g,h,i,j,k\r\n"));
    ASSERT_EQ(src()->rowCount(), 11);
    QCoreApplication::processEvents();
    const QImage image = src()->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const auto heightOf = [&](int row) { return StrokeHeight(image, src()->visualItemRect(src()->item(row, 0))); };
    const int single = heightOf(1); // "  2", an unselected row
    // A blank grab would make every later comparison pass, so a real glyph height is required
    // first.
    ASSERT_GT(single, 3);
    // Rows 9 and 10 hold " 10" and " 11".
    for (int row = 9; row < 11; ++row)
        EXPECT_GE(heightOf(row), single) << qPrintable(src()->item(row, 0)->text());
}

TEST_F(FileImportTest, ANinthSlotDisablesAddingForThatItemOnly)
{
    open();
    readFile(QStringLiteral("a,b,c\r\n"));
    // Row 4 takes nine slots in turn from fields 0, 1 and 2, so slot 9 is field 2, "c".
    for (int n = 0; n < 9; ++n)
        put(4, n % 3);
    EXPECT_EQ(cell(4, 9), QStringLiteral("c"));
    EXPECT_TRUE(button("bbtnAdd")->isVisible());
    // Nine slots fill row 4, so 追加 and 固定値 are disabled there but stay usable on row 5.
    EXPECT_FALSE(button("bbtnAdd")->isEnabled());
    EXPECT_FALSE(button("bbtnConst")->isEnabled());
    selectDest(5);
    EXPECT_TRUE(button("bbtnSet")->isEnabled());
    EXPECT_TRUE(button("bbtnConst")->isEnabled());
    selectDest(4);
    // Delete frees slot 9, which makes 追加 and 固定値 usable again on row 4.
    QTest::keyClick(dest(), Qt::Key_Delete);
    EXPECT_TRUE(cell(4, 9).isEmpty());
    EXPECT_TRUE(button("bbtnAdd")->isEnabled());
    EXPECT_TRUE(button("bbtnConst")->isEnabled());
    // 行クリア empties the row. With nothing mapped, セット returns and 削除 and 全クリア turn off.
    click(QStringLiteral("bbtnRowClear"));
    EXPECT_TRUE(button("bbtnSet")->isVisible());
    EXPECT_FALSE(button("bbtnDelete")->isEnabled());
    EXPECT_FALSE(button("bbtnAllClear")->isEnabled());
}

TEST_F(FileImportTest, RowsMoveWithinTheItemsAndTheSelectionFollows)
{
    open();
    readFile(QStringLiteral("a,b\r\n"));
    put(1, 1);
    EXPECT_FALSE(button("bbtnUp")->isEnabled());
    EXPECT_TRUE(button("bbtnDown")->isEnabled());
    // Down moves row 1's entry to row 2 and the selection follows it.
    click(QStringLiteral("bbtnDown"));
    EXPECT_TRUE(cell(1, 1).isEmpty());
    EXPECT_EQ(cell(2, 1), QStringLiteral("b"));
    EXPECT_EQ(dest()->currentRow(), 1);
    EXPECT_TRUE(button("bbtnUp")->isEnabled());
    // At the last row, 52, Down is off. Up moves the entry to row 51.
    put(52, 0);
    EXPECT_FALSE(button("bbtnDown")->isEnabled());
    EXPECT_TRUE(button("bbtnUp")->isEnabled());
    click(QStringLiteral("bbtnUp"));
    EXPECT_EQ(cell(51, 1), QStringLiteral("a"));
    EXPECT_TRUE(cell(52, 1).isEmpty());
}

TEST_F(FileImportTest, SwitchingTheDestinationClearsEveryMapping)
{
    open();
    readFile(QStringLiteral("a,b\r\n"));
    put(1, 0);
    putConst(2, QStringLiteral("固定"));
    ASSERT_EQ(cell(2, 1), QStringLiteral("固定"));
    auto *combo = find<QComboBox>(QStringLiteral("cbxDB"));
    // Destination index 1 has four rows. Switching clears every mapping, fixed texts included, and
    // disables the two customer-only options.
    combo->setCurrentIndex(1);
    EXPECT_EQ(dest()->rowCount(), 4);
    EXPECT_FALSE(dialog->Mapping().anySet());
    for (int row = 1; row <= 4; ++row)
        EXPECT_TRUE(cell(row, 1).isEmpty());
    EXPECT_FALSE(find<QCheckBox>(QStringLiteral("chkSetCorp"))->isEnabled());
    EXPECT_FALSE(find<QCheckBox>(QStringLiteral("chkNotAutoSupplement"))->isEnabled());
    combo->setCurrentIndex(0);
    EXPECT_EQ(dest()->rowCount(), 52);
    // Switching back restores 52 rows but not the mapping.
    EXPECT_TRUE(cell(2, 1).isEmpty());
    EXPECT_TRUE(find<QCheckBox>(QStringLiteral("chkSetCorp"))->isEnabled());
}

TEST_F(FileImportTest, TheDateButtonGivesTodayAndABlankTextIsNotTaken)
{
    // The clock is fixed so the date and time buttons give known text. The guard puts the real
    // clock back even when an assertion fails.
    SetImportClock([] { return QDateTime(QDate(2024, 3, 5), QTime(9, 30, 5)); });
    const auto restore = qScopeGuard([] { SetImportClock({}); });
    open();
    readFile(QStringLiteral("a\r\n"));
    selectDest(22);
    WhenModalShows([](QWidget *modal) {
        EXPECT_EQ(modal->windowTitle(), QStringLiteral("固定値の入力"));
        EXPECT_EQ(modal->findChild<QLineEdit *>(QStringLiteral("edtValue"))->maxLength(), 10);
        modal->findChild<QPushButton *>(QStringLiteral("btnDate"))->click();
        modal->findChild<QPushButton *>(QStringLiteral("btnOK"))->click();
    });
    click(QStringLiteral("bbtnConst"));
    // The date button writes yyyyMMdd from the fixed clock: 20240305.
    EXPECT_EQ(cell(22, 1), QStringLiteral("20240305"));
    WhenModalShows([](QWidget *modal) {
        modal->findChild<QPushButton *>(QStringLiteral("btnTime"))->click();
        modal->findChild<QPushButton *>(QStringLiteral("btnOK"))->click();
    });
    click(QStringLiteral("bbtnConst"));
    // The time button writes HHmmss, 093005, into the row's next slot.
    EXPECT_EQ(cell(22, 2), QStringLiteral("093005"));
    putConst(22, QStringLiteral(" 　 "));
    // A half-width and full-width blank is not added, so slot 3 stays empty and slot 2 keeps its
    // fixed text.
    EXPECT_TRUE(cell(22, 3).isEmpty());
    EXPECT_EQ(dialog->Mapping().slot(22, 2).Kind, TImportSlotKind::Const);
}

TEST_F(FileImportTest, AllSetAsksAndMapsTheRecognisedNames)
{
    open();
    readFile(QStringLiteral("氏名,〒,e-mail\r\n"));
    // An existing entry shows whether the answer clears it.
    put(3, 0);
    boxes.answer(IDNO);
    // Answered No, 全セット changes nothing: row 3 keeps 氏名 and the skip option stays off.
    click(QStringLiteral("bbtnAllSet"));
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().icon, unsigned(MB_ICONQUESTION));
    EXPECT_EQ(cell(3, 1), QStringLiteral("氏名"));
    EXPECT_FALSE(find<QCheckBox>(QStringLiteral("chkSkipRecord"))->isChecked());

    boxes.answer(IDYES);
    // Answered Yes, every mapping is cleared and the recognised names are mapped: 氏名 to row 20, 〒
    // to row 5, e-mail to row 45, shown upper-case as E-MAIL and taken from field 2. The header
    // line is then skipped.
    click(QStringLiteral("bbtnAllSet"));
    EXPECT_TRUE(cell(3, 1).isEmpty());
    EXPECT_EQ(cell(20, 1), QStringLiteral("氏名"));
    EXPECT_EQ(cell(5, 1), QStringLiteral("〒"));
    EXPECT_EQ(cell(45, 1), QStringLiteral("E-MAIL"));
    EXPECT_TRUE(cell(45, 2).isEmpty());
    EXPECT_EQ(dialog->Mapping().slot(45, 1).Field, 2);
    EXPECT_TRUE(find<QCheckBox>(QStringLiteral("chkSkipRecord"))->isChecked());
    EXPECT_TRUE(button("bbtnAllClear")->isEnabled());
}

// A header line as spreadsheets and our own export write it has every field quoted.
TEST_F(FileImportTest, AllSetMapsQuotedAndPlainHeaderLinesAlike)
{
    // All quoted, all plain, and mixed headers must map the same way.
    for (const QString &header : {QStringLiteral("\"氏名\",\"〒\",\"e-mail\"\r\n"),
                                  QStringLiteral("氏名,〒,e-mail\r\n"), QStringLiteral("\"氏名\",〒,\"e-mail\"\r\n")}) {
        open();
        readFile(header);
        boxes.answer(IDYES);
        click(QStringLiteral("bbtnAllSet"));
        EXPECT_EQ(cell(20, 1), QStringLiteral("氏名")) << header.toStdString();
        EXPECT_EQ(cell(5, 1), QStringLiteral("〒")) << header.toStdString();
        EXPECT_EQ(cell(45, 1), QStringLiteral("E-MAIL")) << header.toStdString();
        EXPECT_EQ(dialog->Mapping().slot(45, 1).Field, 2) << header.toStdString();
        // The source grid still shows the first line as it is.
        EXPECT_EQ(src()->item(0, 1)->text(), header.section(u',', 0, 0)) << header.toStdString();
    }
}

TEST_F(FileImportTest, InsertAndDoubleClickInTheSourceSetThenAdd)
{
    open();
    readFile(QStringLiteral("a,b\r\n"));
    selectDest(7);
    selectSource(1);
    // Insert on a source row puts it on row 7: first with セット, then with 追加 into the next slot.
    QTest::keyClick(src(), Qt::Key_Insert);
    selectSource(0);
    QTest::keyClick(src(), Qt::Key_Insert);
    EXPECT_EQ(cell(7, 1), QStringLiteral("b"));
    EXPECT_EQ(cell(7, 2), QStringLiteral("a"));
    // After Insert, focus is in the destination grid.
    EXPECT_TRUE(dest()->hasFocus());
    const QRect second = src()->visualItemRect(src()->item(1, 1));
    // The double click follows a press, as it does on the screen.
    QTest::mouseClick(src()->viewport(), Qt::LeftButton, {}, second.center());
    QTest::mouseDClick(src()->viewport(), Qt::LeftButton, {}, second.center());
    // The double click adds field 1 to row 7's third slot.
    EXPECT_EQ(cell(7, 3), QStringLiteral("b"));
}

TEST_F(FileImportTest, TheRunGetsTheMappingAndOptions)
{
    open();
    const QString fileName = readFile(QStringLiteral("a,b,c\r\n"));
    put(20, 2);
    putConst(20, QStringLiteral("様"));
    find<QCheckBox>(QStringLiteral("chkSetCorp"))->setChecked(true);
    // rbNoName gives SetCorpType 1.
    find<QRadioButton>(QStringLiteral("rbNoName"))->setChecked(true);
    const TImportRequest request = dialog->ImportRequest();
    EXPECT_EQ(request.Dest, ImportDestCustomer);
    EXPECT_EQ(request.FileName, fileName);
    EXPECT_EQ(request.FieldCount, 3);
    EXPECT_EQ(request.Mapping.slot(20, 1).Field, 2);
    EXPECT_EQ(request.Mapping.slot(20, 2).Text, QStringLiteral("様"));
    EXPECT_TRUE(request.SetCorp);
    EXPECT_EQ(request.SetCorpType, 1);
    // PriorityClass is true without the test touching it.
    EXPECT_TRUE(request.PriorityClass);
}

TEST_F(FileImportTest, ImportingNeedsAFileItemsAndForCallsTheDateAndTime)
{
    open();
    auto *combo = find<QComboBox>(QStringLiteral("cbxDB"));
    combo->setCurrentIndex(1);
    // Index 1's required rows are 1 (着信日付) and 2 (着信時刻).
    readFile(QStringLiteral("20240305,093005\r\n"));
    click(QStringLiteral("btnImport"));
    // With nothing mapped, that message comes before any required-row check.
    EXPECT_EQ(boxes.last().text, QStringLiteral("入力する項目がセットされていません  "));
    put(2, 1);
    click(QStringLiteral("btnImport"));
    // Only row 2 is set, so the date on row 1 is reported.
    EXPECT_EQ(boxes.last().text, QStringLiteral("着信日付は必須項目です  \r\nセットしてください  "));
    click(QStringLiteral("bbtnRowClear"));
    put(1, 0);
    click(QStringLiteral("btnImport"));
    // 行クリア emptied row 2, so now the time is reported. Focus returns to the grid to fix it.
    EXPECT_EQ(boxes.last().text, QStringLiteral("着信時刻は必須項目です  \r\nセットしてください  "));
    EXPECT_TRUE(dest()->hasFocus());
}

TEST_F(FileImportTest, ClosingWritesOnlyThePosition)
{
    open();
    find<QCheckBox>(QStringLiteral("chkSkipRecord"))->setChecked(true);
    // The checkbox change is not written on close; only the position is.
    dialog->move(40, 50);
    click(QStringLiteral("btnClose"));
    const IniFile ini(SettingsFileName());
    EXPECT_EQ(ini.ReadSection(QStringLiteral("FILE IMPORT")),
              (QStringList{QStringLiteral("Left"), QStringLiteral("Top")}));
}

// The same dialog over a database, for the import run.
class FileImportRunDialogTest : public FileImportTest
{
protected:
    // Runs after the base constructor, so the database is set up for these tests.
    FileImportRunDialogTest() { withDatabase = true; }
};

TEST_F(FileImportRunDialogTest, ACompletedRunSummarisesWritesTheSettingsAndCloses)
{
    open();
    // A header and four data lines. The 16-character name line is rejected, which leaves three
    // records registered.
    const QString fileName = readFile(
        QStringLiteral("名前,部署\r\n山田,営業\r\n一二三四五六七八九十一二三四五六,総務\r\n鈴木,\r\n佐藤,営業\r\n"));
    put(20, 0);
    put(18, 1);
    // Skipping the header gives four lines read.
    find<QCheckBox>(QStringLiteral("chkSkipRecord"))->setChecked(true);
    find<QCheckBox>(QStringLiteral("chkSetCorp"))->setChecked(true);
    find<QRadioButton>(QStringLiteral("rbNoName"))->setChecked(true);
    boxes.answer(IDYES);
    click(QStringLiteral("btnImport"));
    ASSERT_GE(boxes.count(), 2);
    EXPECT_EQ(boxes.shown()[boxes.count() - 2].text,
              QStringLiteral("テキストファイルの取り込みを開始します  \r\nよろしいですか？  "));
    // The start question's default button is the second one.
    EXPECT_EQ(boxes.shown()[boxes.count() - 2].defaultButton, 2);
    EXPECT_EQ(boxes.last().text, QStringLiteral("テキストファイルの取り込みが完了しました  \r\n\r\n読込件数 : 4 件  "
                                                "\r\n登録件数 : 3 件  "));
    // After a completed run the dialog is accepted and hidden, and the progress bar reaches the
    // four lines.
    EXPECT_EQ(dialog->result(), int(QDialog::Accepted));
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(find<QProgressBar>(QStringLiteral("pgbarImport"))->value(), 4);
    const IniFile ini(SettingsFileName());
    const QString section = QStringLiteral("FILE IMPORT");
    EXPECT_EQ(ini.ReadString(section, QStringLiteral("File"), QString()), fileName);
    EXPECT_EQ(ini.ReadInteger(section, QStringLiteral("ImportDest"), -1), 0);
    EXPECT_TRUE(ini.ReadBool(section, QStringLiteral("SkipRecord"), false));
    EXPECT_TRUE(ini.ReadBool(section, QStringLiteral("SetCorp"), false));
    EXPECT_EQ(ini.ReadInteger(section, QStringLiteral("SetCorpType"), -1), 1);
    // Departments from registered lines enter the list; 総務, from the rejected line, does not.
    EXPECT_EQ(DMQVDiner->HisDptmnt->GetItem(0), QStringLiteral("営業"));
    EXPECT_EQ(DMQVDiner->HisDptmnt->IndexOf(QStringLiteral("総務")), -1) << "a rejected line leaves the lists alone";
}

TEST_F(FileImportRunDialogTest, NoToTheQuestionOrASingleLineImportsNothing)
{
    open();
    readFile(QStringLiteral("名前\r\n"));
    put(20, 0);
    find<QCheckBox>(QStringLiteral("chkSkipRecord"))->setChecked(true);
    // With the header skipped, a one-line file has nothing to import, and that message is shown
    // with no question.
    click(QStringLiteral("btnImport"));
    EXPECT_EQ(boxes.last().text, QStringLiteral("指定したテキストファイルには  \r\n内容が１件しかありませんでした  "));
    find<QCheckBox>(QStringLiteral("chkSkipRecord"))->setChecked(false);
    boxes.answer(IDNO);
    // Answering No leaves the dialog open and writes no records.
    click(QStringLiteral("btnImport"));
    EXPECT_EQ(boxes.last().text, QStringLiteral("テキストファイルの取り込みを開始します  \r\nよろしいですか？  "));
    EXPECT_TRUE(dialog->isVisible());
    FbTransaction transaction(*DMQVDiner->Database);
    FbStatement q(*DMQVDiner->Database);
    q.setSql(QStringLiteral("SELECT COUNT(*) FROM CsmMeibo"));
    q.execute();
    EXPECT_EQ(q.field(0).asInteger(), 0);
}

TEST_F(FileImportRunDialogTest, ARolledBackRunIsReportedAndTheDialogStays)
{
    // A folder at the error file's path makes that file unwritable, so the run stops and rolls
    // back.
    ASSERT_TRUE(QDir().mkpath(DataPath + QStringLiteral("InError.txt")));
    open();
    readFile(QStringLiteral("山田,営業\r\n一二三四五六七八九十一二三四五六,総務\r\n"));
    put(20, 0);
    put(18, 1);
    boxes.answer(IDYES);
    click(QStringLiteral("btnImport"));
    ASSERT_GE(boxes.count(), 2);
    EXPECT_TRUE(boxes.last().text.startsWith(QStringLiteral(
        "テキストファイルの取り込みを中止しました  \r\n登録はすべて取り消されました  \r\n\r\n読込件数 : 2 件  \r\n"
        "登録件数 : 0 件  ")))
        << boxes.last().text.toStdString();
    // What failed, in the user's language; the system's own (English) reason is not shown.
    EXPECT_EQ(boxes.last().text,
              QStringLiteral("テキストファイルの取り込みを中止しました  \r\n登録はすべて取り消されました  \r\n\r\n"
                             "読込件数 : 2 件  \r\n登録件数 : 0 件  \r\n\r\n"
                             "エラー時に出力するファイルに書き込めませんでした  \r\n") +
                  DataPath + QStringLiteral("InError.txt"));
    EXPECT_EQ(boxes.last().icon, unsigned(MB_ICONERROR));
    EXPECT_TRUE(dialog->isVisible());
    // The item controls are usable again after the failed run.
    EXPECT_TRUE(find<QGroupBox>(QStringLiteral("gbxItems"))->isEnabled());
    // No settings are written after a rolled-back run, so ImportDest falls back to "none".
    EXPECT_EQ(IniFile(SettingsFileName())
                  .ReadString(QStringLiteral("FILE IMPORT"), QStringLiteral("ImportDest"), QStringLiteral("none")),
              QStringLiteral("none"));
    EXPECT_EQ(DMQVDiner->HisDptmnt->IndexOf(QStringLiteral("営業")), -1);
}

TEST_F(FileImportTest, AFileGoneAfterReadingIsReportedInJapanese)
{
    open();
    const QString fileName = readFile(QStringLiteral("山田\r\n"));
    put(20, 0);
    // The file disappears after its first line was read, so the run cannot read it.
    ASSERT_TRUE(QFile::remove(fileName));
    click(QStringLiteral("btnImport"));
    ASSERT_GE(boxes.count(), 1);
    EXPECT_EQ(boxes.last().text, QStringLiteral("テキストファイルを読み込めませんでした  \r\n") + fileName);
    EXPECT_EQ(boxes.last().icon, unsigned(MB_ICONERROR));
    // The dialog stays open after the error.
    EXPECT_TRUE(dialog->isVisible());
}

} // namespace
