// The name-candidate popup over the name-reading library and small dictionaries: its rows, keys,
// mouse, kind switch, closing rules, and the owner's side with a name edit.
#include "dictionary/TntNMDic.h"

#include "common/app/Folders.h"
#include "platform/IniFile.h"
#include "platform/LibraryFolders.h"
#include "support/MessageBoxRecorder.h"
#include "support/ProgramStateGuard.h"
#include "support/TestFolders.h"
#include "support/Waits.h"

#include <QApplication>
#include <QHeaderView>
#include <QInputMethodEvent>
#include <QRadioButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>
#include <QTextCharFormat>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using Rows = std::vector<std::vector<QString>>;

// A window with a name edit and its reading edit, running the owner's side of the popup.
class OwnerWindow : public QWidget
{
public:
    // Connects the name edit to the popup's free functions under tag 7. The select handler counts
    // picks and resolves tag 7 back to the name edit, giving nullptr for any other tag.
    OwnerWindow()
    {
        auto *layout = new QVBoxLayout(this);
        layout->addWidget(&name);
        layout->addWidget(&reading);
        // The reading edit linked here receives the reading on a pick, followed by a half-width
        // space, as the pick tests expect.
        name.SetAssociate(&reading);
        name.OnConvertNeed = [this](TTntNMDEdit *edit, TNameDicKind kind, bool show, const QString &value) {
            NameDicConvertNeed(this, edit, 7, kind, show, value);
        };
        name.OnConvertKeyDown = [](TTntNMDEdit *, quint32 key, bool &result) { NameDicConvertKeyDown(key, result); };
        target.setHandler(WM_NAMEDICSELECT, [this](WindowMessage &) {
            // Picks arrive later through a window message, so tests wait on this counter with
            // qWaitFor instead of checking it right after a key or click.
            ++picks;
            NameDicSelect([this](int tag) { return tag == 7 ? &name : nullptr; });
        });
    }

    TTntNMDEdit name;
    QLineEdit reading;
    MsgTarget target{this};
    int picks = 0;
};

class NamePopup : public ::testing::Test
{
protected:
    // Gives each test a temporary settings folder whose INI selects a fixture dictionary. The
    // popup reads the active window from the `active` member, and the owner is shown before any
    // popup is asked for.
    void SetUp() override
    {
        SetLibrarySettingsFolder(folders.settingsFolder());
        useDictionary(QStringLiteral("names"));
        TTntNameDic::SetActiveWindowSource([this]() -> QWidget * { return active; });
        owner.resize(300, 80);
        owner.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&owner, PatientWaitMs));
    }

    void TearDown() override
    {
        // Deleting a null pointer does nothing, so teardown works whether or not a test already
        // closed the popup.
        delete TntNameDic;
        TTntNameDic::SetActiveWindowSource({});
        SetLibrarySettingsFolder({});
    }

    void useDictionary(const QString &fixture)
    {
        // Rewrites only the Folder key, so a test can call it again before ask to switch to the
        // "many" or "none" fixtures.
        IniFile(folders.settingsFolder() + QStringLiteral("DlName99a.ini"))
            .WriteString(QStringLiteral("DlName99a"), QStringLiteral("Folder"),
                         QStringLiteral(NAME_DIC_FIXTURES "/") + fixture);
    }

    // The owner asks for the candidates of a reading, as the name edit does.
    TTntNameDic *ask(const QString &reading, TNameDicKind kind = nkLineage)
    {
        // Asks with show set and tag 7, then returns the global popup, which is null when nothing
        // is shown, as the "no candidates" cases check.
        NameDicConvertNeed(&owner, &owner.name, 7, kind, true, reading);
        return TntNameDic;
    }

    QTableWidget *grid() const { return TntNameDic->findChild<QTableWidget *>(QStringLiteral("sgNameList")); }
    QRadioButton *radio(const char *name) const
    {
        return TntNameDic->findChild<QRadioButton *>(QString::fromLatin1(name));
    }

    // Each row grows only up to its last existing item, so trailing empty cells drop out. A
    // six-column continuation row comes back as {"", name, name}.
    Rows rows() const
    {
        Rows out;
        for (int r = 0; r < grid()->rowCount(); ++r) {
            out.emplace_back();
            for (int c = 0; c < grid()->columnCount(); ++c)
                if (const QTableWidgetItem *item = grid()->item(r, c))
                    out.back().resize(std::size_t(c + 1)), out.back()[std::size_t(c)] = item->text();
        }
        return out;
    }

    // The selected cell as (row, column), (-1, -1) for none.
    std::pair<int, int> selection() const
    {
        // Only the first selected item is read, since the popup selects a single cell.
        const auto items = grid()->selectedItems();
        if (items.isEmpty())
            return {-1, -1};
        return {items.first()->row(), items.first()->column()};
    }

    QPoint cellCentre(int row, int column) const
    {
        // Gives viewport coordinates, which is what mouse clicks sent to the viewport need.
        return grid()->visualRect(grid()->model()->index(row, column)).center();
    }

    TestFolders folders;
    // The guard takes `folders`, which is declared first and so is built before it.
    ProgramStateGuard state{folders};
    MessageBoxRecorder boxes;
    OwnerWindow owner;
    // Starts as the owner, so the popup's polling sees its owner active and keeps the popup open.
    QWidget *active = &owner;
};

TEST_F(NamePopup, SevenNamesOfOneReadingFillARowAndAContinuationRow)
{
    TTntNameDic *popup = ask(QStringLiteral("ｻｲﾄｳ"));
    ASSERT_TRUE(popup);
    EXPECT_TRUE(popup->isVisible());
    // Six columns are one reading plus five names. Seven names fill the first row, and the last
    // two spill into a continuation row whose reading cell is empty.
    EXPECT_EQ(rows(), (Rows{{"ｻｲﾄｳ", "斉藤", "斎藤", "齋藤", "齊藤", "西東"}, {"", "斎籘", "才藤"}}));
    EXPECT_EQ(grid()->columnCount(), 6);
    EXPECT_EQ(selection(), std::pair(-1, -1));
    // The popup sits directly below the name edit, at the edit's bottom-left corner in global
    // coordinates.
    EXPECT_EQ(popup->pos(), owner.name.mapToGlobal(QPoint(0, owner.name.height())));
    EXPECT_EQ(popup->Tag(), 7);
    EXPECT_TRUE(boxes.shown().isEmpty());
}

TEST_F(NamePopup, ReadingsSharingAPrefixEachStartTheirOwnRow)
{
    ask(QStringLiteral("ｻ"));
    EXPECT_EQ(rows(), (Rows{{"ｻｲｵﾝｼﾞ", "西園寺"},
                            {"ｻｲﾄｳ", "斉藤", "斎藤", "齋藤", "齊藤", "西東"},
                            {"", "斎籘", "才藤"},
                            {"ｻﾄｳ", "佐藤", "左藤", "佐東"}}));
}

TEST_F(NamePopup, KeysMoveThroughTheNamesKeepingTheColumn)
{
    TTntNameDic *popup = ask(QStringLiteral("ｻ"));
    ASSERT_TRUE(popup);
    // `used` is what HandleConvertKey returns for the key. Worked path: Right three times reaches
    // (1,4). Down to a row with names only in columns 1–2 lands on (2,2). Up twice restores the
    // remembered column 4. Up from row 0 clears the selection, and the next Up is not taken.
    const struct
    {
        Qt::Key key;
        bool used;
        std::pair<int, int> after;
    } steps[] = {
        {Qt::Key_Left, false, {-1, -1}}, // nothing selected: only Down and Page Down select
        {Qt::Key_Up, false, {-1, -1}},   {Qt::Key_Down, true, {0, 1}},
        {Qt::Key_Down, true, {1, 1}},    {Qt::Key_Right, true, {1, 2}},
        {Qt::Key_Right, true, {1, 3}},   {Qt::Key_Right, true, {1, 4}},
        {Qt::Key_Down, true, {2, 2}}, // the continuation row has two names: nearest to the left
        {Qt::Key_Down, true, {3, 3}},    {Qt::Key_Down, true, {3, 3}},  // last row
        {Qt::Key_Up, true, {2, 2}},      {Qt::Key_Up, true, {1, 4}},    // the remembered column again
        {Qt::Key_Right, true, {1, 5}},   {Qt::Key_Right, true, {1, 5}}, // no sixth name in the row
        {Qt::Key_Left, true, {1, 4}},    {Qt::Key_Up, true, {0, 1}},
        {Qt::Key_Left, true, {0, 1}},    {Qt::Key_Up, true, {-1, -1}}, // off the first row: back to the edit
        {Qt::Key_Up, false, {-1, -1}},   {Qt::Key_PageDown, true, {0, 1}},
        {Qt::Key_Home, true, {0, 1}}, // other keys are kept while a name is selected
    };
    for (const auto &step : steps) {
        EXPECT_EQ(popup->HandleConvertKey(step.key), step.used) << step.key;
        EXPECT_EQ(selection(), step.after) << step.key;
    }
    // Moving through the names never picks one; only Return or a double-click does.
    EXPECT_EQ(owner.picks, 0);
}

TEST_F(NamePopup, EnterOnAContinuationRowPicksWithTheReadingAbove)
{
    owner.name.setFocus();
    ask(QStringLiteral("ｻｲﾄｳ"));
    for (Qt::Key key : {Qt::Key_Down, Qt::Key_Down, Qt::Key_Right, Qt::Key_Return})
        TntNameDic->HandleConvertKey(key);
    // Down, Down, Right reaches the second name of the continuation row. Its empty reading cell
    // makes the pick take the reading of the row above.
    EXPECT_EQ(TntNameDic->PickedName(), QStringLiteral("才藤"));
    EXPECT_EQ(TntNameDic->Reading(), QStringLiteral("ｻｲﾄｳ"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return owner.picks == 1; }, PatientWaitMs));
    // The owner wrote the surname and its reading, closed the popup and focused the edit.
    EXPECT_EQ(owner.name.text(), QStringLiteral("才藤　"));
    // The surname gets a full-width space after it and the reading a half-width one. The popup is
    // gone after the pick.
    EXPECT_EQ(owner.reading.text(), QStringLiteral("ｻｲﾄｳ "));
    EXPECT_EQ(TntNameDic, nullptr);
}

TEST_F(NamePopup, PageKeysAndTheScrollBarMoveByTheVisibleRows)
{
    useDictionary(QStringLiteral("many"));
    TTntNameDic *popup = ask(QStringLiteral("ﾌｼﾞ"));
    ASSERT_TRUE(popup);
    ASSERT_EQ(grid()->rowCount(), 24);
    // Counts whole rows that fit in the viewport. The bounds make sure a page step moves and that
    // 24 rows need scrolling.
    const int visible = grid()->viewport()->height() / grid()->verticalHeader()->defaultSectionSize();
    ASSERT_GT(visible, 2);
    ASSERT_LT(visible, 20);
    QScrollBar *bar = grid()->verticalScrollBar();

    EXPECT_TRUE(popup->HandleConvertKey(Qt::Key_PageDown));
    EXPECT_EQ(selection(), std::pair(0, 1));
    // The first Page Down only selected row 0. This one jumps `visible` rows and scrolls one row,
    // so the new row sits at the bottom.
    popup->HandleConvertKey(Qt::Key_PageDown);
    EXPECT_EQ(selection(), std::pair(visible, 1));
    EXPECT_EQ(bar->value(), 1); // scrolled just far enough to show the row at the bottom
    popup->HandleConvertKey(Qt::Key_PageUp);
    EXPECT_EQ(selection(), std::pair(0, 1));
    EXPECT_EQ(bar->value(), 0);
    // Five more pages clamp at the last row, 23, and the bar stops at its maximum, 24 - visible.
    for (int i = 0; i < 5; ++i)
        popup->HandleConvertKey(Qt::Key_PageDown);
    EXPECT_EQ(selection(), std::pair(23, 1));
    EXPECT_EQ(bar->value(), 24 - visible);
    EXPECT_TRUE(popup->HandleConvertKey(Qt::Key_PageUp));
    EXPECT_EQ(selection(), std::pair(23 - visible, 1));

    // The bar counts in rows. A single step is 1 row and a page step is visible - 1 rows, so from
    // 1 a page lands on `visible`. Two pages back give 1 and then 0, and ten forward clamp at 24 -
    // visible.
    bar->setValue(0);
    bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(bar->value(), 1);
    bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_EQ(bar->value(), 1 + visible - 1);
    bar->triggerAction(QAbstractSlider::SliderPageStepSub);
    bar->triggerAction(QAbstractSlider::SliderPageStepSub);
    EXPECT_EQ(bar->value(), 0);
    for (int i = 0; i < 10; ++i)
        bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_EQ(bar->value(), 24 - visible);
}

TEST_F(NamePopup, SwitchingToAKindWithoutNamesShowsAnEmptyGrid)
{
    TTntNameDic *popup = ask(QStringLiteral("ｻﾄｳ"));
    ASSERT_TRUE(popup);
    EXPECT_EQ(radio("rbLineage")->palette().color(QPalette::WindowText), QColor(Qt::blue));
    // Switching kind keeps the same popup object and asks again for the same reading as given
    // names. There are none in the fixture, so the grid has zero rows and columns. The blue text
    // moves to the checked kind, and Down is not taken.
    QTest::mouseClick(radio("rbFirst"), Qt::LeftButton);
    EXPECT_EQ(TntNameDic, popup);
    EXPECT_EQ(popup->Kind(), nkFirst);
    EXPECT_TRUE(radio("rbFirst")->isChecked());
    EXPECT_TRUE(popup->IsEmpty());
    EXPECT_EQ(grid()->rowCount(), 0);
    EXPECT_EQ(grid()->columnCount(), 0);
    EXPECT_EQ(radio("rbFirst")->palette().color(QPalette::WindowText), QColor(Qt::blue));
    EXPECT_NE(radio("rbLineage")->palette().color(QPalette::WindowText), QColor(Qt::blue));
    EXPECT_FALSE(popup->HandleConvertKey(Qt::Key_Down));

    QTest::mouseClick(radio("rbLineage"), Qt::LeftButton);
    EXPECT_EQ(popup->Kind(), nkLineage);
    EXPECT_FALSE(popup->IsEmpty());
    EXPECT_EQ(rows(), (Rows{{"ｻﾄｳ", "佐藤", "左藤", "佐東"}}));
}

TEST_F(NamePopup, AShowingPopupKeepsItsKindForFurtherReadings)
{
    TTntNameDic *popup = ask(QStringLiteral("ﾋ"));
    QTest::mouseClick(radio("rbFirst"), Qt::LeftButton);
    EXPECT_EQ(rows(), (Rows{{"ﾋｶﾙ", "光", "晃"}}));
    // The edit still thinks of a surname; the popup stays with the kind the user chose.
    ask(QStringLiteral("ﾋｶﾙ"), nkLineage);
    EXPECT_EQ(TntNameDic, popup);
    EXPECT_EQ(popup->Kind(), nkFirst);
    EXPECT_EQ(rows(), (Rows{{"ﾋｶﾙ", "光", "晃"}}));
    // No candidate for the next reading closes it.
    ask(QStringLiteral("ﾋｶﾙｺ"));
    EXPECT_EQ(TntNameDic, nullptr);
}

TEST_F(NamePopup, MouseSelectsAndPicksNamesOnly)
{
    ask(QStringLiteral("ｻｲﾄｳ"));
    QWidget *viewport = grid()->viewport();
    // Only a left click on a name cell selects. The reading column, an empty cell and a right
    // click all leave the selection empty.
    QTest::mouseClick(viewport, Qt::LeftButton, {}, cellCentre(0, 0)); // the reading
    EXPECT_EQ(selection(), std::pair(-1, -1));
    QTest::mouseClick(viewport, Qt::LeftButton, {}, cellCentre(1, 4)); // an empty cell
    EXPECT_EQ(selection(), std::pair(-1, -1));
    QTest::mouseClick(viewport, Qt::RightButton, {}, cellCentre(0, 3));
    EXPECT_EQ(selection(), std::pair(-1, -1));
    QTest::mouseClick(viewport, Qt::LeftButton, {}, cellCentre(0, 3));
    EXPECT_EQ(selection(), std::pair(0, 3));
    // The clicked column is remembered for the keys.
    TntNameDic->HandleConvertKey(Qt::Key_Down);
    EXPECT_EQ(selection(), std::pair(1, 2));

    // A double-click picks the name under it, here the first name of the continuation row.
    QTest::mouseDClick(viewport, Qt::LeftButton, {}, cellCentre(1, 1));
    EXPECT_TRUE(QTest::qWaitFor([&] { return owner.picks == 1; }, PatientWaitMs));
    EXPECT_EQ(owner.name.text(), QStringLiteral("斎籘　"));
    EXPECT_EQ(owner.reading.text(), QStringLiteral("ｻｲﾄｳ "));
}

TEST_F(NamePopup, TheWheelDoesNotScrollTheGrid)
{
    useDictionary(QStringLiteral("many"));
    ask(QStringLiteral("ﾌｼﾞ"));
    // A delta of -120 is one notch down. It is sent straight to the viewport, and the bar is
    // expected to stay at 0.
    QWheelEvent wheel(QPointF(10, 10), grid()->viewport()->mapToGlobal(QPointF(10, 10)), {}, {0, -120}, Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(grid()->viewport(), &wheel);
    EXPECT_EQ(grid()->verticalScrollBar()->value(), 0);
}

TEST_F(NamePopup, FocusAndCaretStayInTheEdit)
{
    owner.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&owner, PatientWaitMs));
    owner.name.setFocus();
    owner.name.setText(QStringLiteral("abc"));
    owner.name.setCursorPosition(1);
    TTntNameDic *popup = ask(QStringLiteral("ｻｲﾄｳ"));
    ASSERT_TRUE(popup);
    // The offscreen platform activates every window it shows; a window manager keeps the owner
    // active, as the popup's flags ask.
    owner.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&owner, PatientWaitMs));
    // Clicks on a name and on both kind buttons must leave the focus, the active window and the
    // caret at position 1 where they were.
    QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, cellCentre(0, 2));
    QTest::mouseClick(radio("rbFirst"), Qt::LeftButton);
    QTest::mouseClick(radio("rbLineage"), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), &owner.name);
    EXPECT_EQ(QApplication::activeWindow(), &owner);
    EXPECT_EQ(owner.name.cursorPosition(), 1);
    EXPECT_TRUE(popup->testAttribute(Qt::WA_ShowWithoutActivating));
    EXPECT_TRUE(popup->windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus));
}

TEST_F(NamePopup, ClosesWhenAnotherProgramBecomesActive)
{
    int looks = 0;
    // The comma operator counts each query before returning `active`, so the test can see the
    // source being queried again and again.
    TTntNameDic::SetActiveWindowSource([&]() -> QWidget * { return ++looks, active; });
    ASSERT_TRUE(ask(QStringLiteral("ｻｲﾄｳ")));
    // While the owner is active the popup stays, tick after tick.
    EXPECT_TRUE(QTest::qWaitFor([&] { return looks >= 3; }, PatientWaitMs));
    EXPECT_NE(TntNameDic, nullptr);
    // With no active window, the next query closes the popup.
    active = nullptr;
    EXPECT_TRUE(QTest::qWaitFor([&] { return TntNameDic == nullptr; }, PatientWaitMs));
}

TEST_F(NamePopup, ClosesWhenAnotherWindowOfTheProgramBecomesActive)
{
    QWidget other;
    ASSERT_TRUE(ask(QStringLiteral("ｻｲﾄｳ")));
    active = &other;
    EXPECT_TRUE(QTest::qWaitFor([&] { return TntNameDic == nullptr; }, PatientWaitMs));
}

TEST_F(NamePopup, CloseButtonFreesThePopup)
{
    // QPointer shows when the object is actually freed. The global pointer clears at once on the
    // click, while the object goes only after events are processed.
    QPointer<TTntNameDic> popup = ask(QStringLiteral("ｻｲﾄｳ"));
    QTest::mouseClick(popup->findChild<QToolButton *>(QStringLiteral("sbtnClose")), Qt::LeftButton);
    EXPECT_EQ(TntNameDic, nullptr);
    EXPECT_TRUE(QTest::qWaitFor([&] { return popup.isNull(); }, PatientWaitMs));
}

TEST_F(NamePopup, WithoutTheLibraryOrItsDictionaryNothingShows)
{
    const struct
    {
        bool library;
        const char *dictionary;
    } cases[] = {{false, "names"}, {true, "none"}};
    for (const auto &c : cases) {
        // The first case points ProgramFolder at the empty temporary root. The second keeps the
        // test program folder but selects the "none" dictionary.
        ProgramFolder = c.library ? TestProgramFolder() + u'/' : folders.rootPath() + u'/';
        useDictionary(QString::fromLatin1(c.dictionary));
        // A popup built by hand needs Initialize before CountCandidates. It is freed before ask,
        // so ask's own path is checked separately.
        auto popup = std::make_unique<TTntNameDic>(&owner);
        popup->Initialize();
        EXPECT_EQ(popup->CountCandidates(QStringLiteral("ｻｲﾄｳ"), nkLineage), 0);
        popup.reset();
        EXPECT_EQ(ask(QStringLiteral("ｻｲﾄｳ")), nullptr);
        // Neither failure may show a message box.
        EXPECT_TRUE(boxes.shown().isEmpty());
    }
}

// The whole road: the input method's composition in the name edit raises the popup.
TEST_F(NamePopup, TypingAReadingIntoTheNameEditShowsTheCandidates)
{
    // The offscreen platform activates every window it shows, which would take the focus from the
    // edit and end its composition; with the owner hidden the edit keeps its composition, as it
    // does on a desktop where the popup is never activated.
    owner.hide();
    QTextCharFormat underline;
    underline.setUnderlineStyle(QTextCharFormat::SingleUnderline);
    // A composition underlined over all four characters. The popup is expected to turn it into the
    // half-width katakana reading. Two rows hold its seven surnames.
    QInputMethodEvent preedit(QStringLiteral("さいとう"),
                              {{QInputMethodEvent::TextFormat, 0, 4, QVariant::fromValue<QTextFormat>(underline)}});
    QApplication::sendEvent(&owner.name, &preedit);
    EXPECT_TRUE(QTest::qWaitFor([&] { return TntNameDic && TntNameDic->isVisible(); }, PatientWaitMs));
    EXPECT_EQ(TntNameDic->Reading(), QStringLiteral("ｻｲﾄｳ"));
    EXPECT_EQ(grid()->rowCount(), 2);

    // Keys go to the edit, not the popup. The edit's OnConvertKeyDown passes them on, so Down
    // selects (0,1) and Return picks that name.
    QTest::keyClick(&owner.name, Qt::Key_Down);
    EXPECT_EQ(selection(), std::pair(0, 1));
    QTest::keyClick(&owner.name, Qt::Key_Return);
    EXPECT_TRUE(QTest::qWaitFor([&] { return owner.picks == 1; }, PatientWaitMs));
    EXPECT_EQ(owner.name.text(), QStringLiteral("斉藤　"));
    EXPECT_EQ(owner.reading.text(), QStringLiteral("ｻｲﾄｳ "));
}

} // namespace
