// The dish-menu editor, driven through its controls: reading the menu, the price edit, adding,
// changing, deleting and moving dishes, the list's drag selection, writing on 設定 and cancelling.
#include "EditorsFixture.h"

#include "common/app/ProductInfo.h"
#include "common/app/ProgramEvents.h"
#include "registry/DishListView.h"
#include "registry/DishMenu.h"
#include "support/FileBytes.h"
#include "support/Waits.h"

#include <QDateTime>
#include <QDir>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QtEndian>

#include <bit>

namespace {

// The question asked when a changed menu is cancelled; it is compared exactly, including the CRLF
// breaks and the trailing spaces.
const QString Changed =
    QStringLiteral("料理メニューが変更されています  \r\nこのままキャンセルすると変更内容が破棄されますが  "
                   "\r\nよろしいですか？  ");

class DishMenuEditor : public EditorsFixture
{
protected:
    // Builds the editor without a parent, waits until it is active, then finds the name edit,
    // price edit and dish list by object name; the test stops if any of them is missing.
    void open()
    {
        dialog = std::make_unique<TSetDishMenu>(nullptr);
        dialog->show();
        dialog->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get(), PatientWaitMs));
        menu = dialog->findChild<QLineEdit *>(QStringLiteral("edtMenu"));
        price = dialog->findChild<QLineEdit *>(QStringLiteral("edtPrice"));
        dishes = dialog->findChild<TDishListView *>(QStringLiteral("lvDish"));
        ASSERT_TRUE(menu && price && dishes);
    }
    void openWith(const QStringList &entries)
    {
        // The list is written before the editor is built, because the editor reads it when it is
        // created, as the opening test shows.
        fillList(DishList, entries);
        open();
    }
    // Five dishes A to E priced 100 to 500.
    void openFive()
    {
        openWith({QStringLiteral("A\t100"), QStringLiteral("B\t200"), QStringLiteral("C\t300"),
                  QStringLiteral("D\t400"), QStringLiteral("E\t500")});
    }

    // Finds a button by its object name.
    QPushButton *button(const char *objectName) { return find<QPushButton>(QString::fromLatin1(objectName)); }
    void click(const char *objectName) { WindowTest::click(QString::fromLatin1(objectName)); }

    // Display text of a list cell: column 0 is the 1-based row number, 1 the name, 2 the price
    // with separators.
    QString cell(int row, int column) const { return dishes->model()->index(row, column).data().toString(); }
    // Joins the names in the editor's order; with one-letter names the order reads as a string
    // such as ABCDE.
    QString names() const
    {
        QString all;
        for (const TDishMenuItem &dish : dialog->Dishes())
            all += dish.Name;
        return all;
    }
    // The four move buttons' states as "TUDB" letters, '-' for a disabled one.
    QString moveStates()
    {
        QString states;
        const char *const names[] = {"bbtnTop", "bbtnUp", "bbtnDown", "bbtnBottom"};
        for (int i = 0; i < 4; ++i)
            states += button(names[i])->isEnabled() ? QChar::fromLatin1("TUDB"[i]) : u'-';
        return states;
    }
    QPoint rowPoint(int row) const
    {
        // x = 8 lies inside the first column; the y is the centre of the row, so this works only
        // for rows that are currently visible.
        return QPoint(8, dishes->visualRect(dishes->model()->index(row, 0)).center().y());
    }
    // Sets both edits directly, without key events or focus changes.
    void enter(const QString &name, const QString &priceText) const
    {
        menu->setText(name);
        price->setText(priceText);
    }

    std::unique_ptr<TSetDishMenu> dialog;
    QLineEdit *menu = nullptr;
    QLineEdit *price = nullptr;
    TDishListView *dishes = nullptr;
};

TEST_F(DishMenuEditor, OpensWithTheWellFormedDishesAndTheFirstOneSelected)
{
    // The entry with no tab and the one with text for a price are dropped when the list is read,
    // leaving three rows.
    openWith({QStringLiteral("ラーメン\t750"), QStringLiteral("メモだけ"), QStringLiteral("特上寿司\t12000"),
              QStringLiteral("時価\tasks"), QStringLiteral("宴会コース\t1234567")});
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("料理メニュー設定"));
    // The global points at the open editor while it exists, and is cleared again when the editor
    // is destroyed.
    EXPECT_EQ(SetDishMenu, dialog.get());
    ASSERT_EQ(dishes->model()->rowCount(), 3);
    // Row numbers start at 1, and prices of four or more digits show thousands separators.
    const QStringList expected[3] = {{QStringLiteral("1"), QStringLiteral("ラーメン"), QStringLiteral("750")},
                                     {QStringLiteral("2"), QStringLiteral("特上寿司"), QStringLiteral("12,000")},
                                     {QStringLiteral("3"), QStringLiteral("宴会コース"), QStringLiteral("1,234,567")}};
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            EXPECT_EQ(cell(row, column), expected[row][column]);
    EXPECT_EQ(dishes->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("料理メニュー"));
    // The header cannot be clicked, so the list cannot be re-sorted by a column.
    EXPECT_FALSE(dishes->header()->sectionsClickable());
    EXPECT_EQ(dishes->SelectedRows(), QList<int>{0});
    EXPECT_EQ(dishes->FocusedRow(), 0);
    EXPECT_EQ(QApplication::focusWidget(), dishes);
    // The first row is selected, so Top and Up are off and Down and Bottom are on.
    EXPECT_EQ(moveStates(), QStringLiteral("--DB"));
    // The price edit starts at 0.
    EXPECT_EQ(price->text(), QStringLiteral("0"));
    dialog.reset();
    EXPECT_EQ(SetDishMenu, nullptr);
}

TEST_F(DishMenuEditor, AnEmptyMenuStartsInTheNameEdit)
{
    open();
    // With no dishes the focus starts in the name edit and every move button is off.
    EXPECT_EQ(dishes->model()->rowCount(), 0);
    EXPECT_EQ(QApplication::focusWidget(), menu);
    EXPECT_EQ(moveStates(), QStringLiteral("----"));
}

TEST_F(DishMenuEditor, AddAppendsTheDishAndRefusesOnlyAnExactDuplicate)
{
    openWith({QStringLiteral("Ramen\t750")});
    // The name is trimmed and the separator is removed from the price: this is stored as 餃子 at
    // 1200.
    enter(QStringLiteral(" 餃子 "), QStringLiteral("1,200"));
    click("bbtnAdd");
    ASSERT_EQ(boxes.count(), 0);
    EXPECT_EQ(dialog->Dishes().last(), (TDishMenuItem{QStringLiteral("餃子"), 1200}));
    EXPECT_EQ(cell(1, 2), QStringLiteral("1,200"));
    // The new dish becomes the selected and focused row, and the focus returns to the name edit
    // for the next entry.
    EXPECT_EQ(dishes->SelectedRows(), QList<int>{1});
    EXPECT_EQ(dishes->FocusedRow(), 1);
    EXPECT_EQ(QApplication::focusWidget(), menu);

    enter(QStringLiteral("RAMEN"), QStringLiteral("800")); // differs only in case
    click("bbtnAdd");
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_EQ(dialog->Dishes().size(), 3);

    struct Refusal
    {
        QString name;
        QString text;
    };
    // The duplicate check compares trimmed names: Ramen is refused, so is a tab-padded 餃子, and a
    // name of only spaces becomes empty and asks for a name.
    const Refusal refusals[] = {
        {QStringLiteral("Ramen"), QStringLiteral("同じ料理メニューが登録されています  ")},
        {QStringLiteral("\t餃子 "), QStringLiteral("同じ料理メニューが登録されています  ")},
        {QStringLiteral("  "), QStringLiteral("料理メニューを入力してください  ")},
    };
    for (const Refusal &refusal : refusals) {
        enter(refusal.name, QStringLiteral("1"));
        click("bbtnAdd");
        EXPECT_EQ(boxes.last().text, refusal.text);
        // Each refusal is an information box captioned with the product title.
        EXPECT_EQ(boxes.last().icon, unsigned(MB_ICONINFORMATION));
        EXPECT_EQ(boxes.last().caption, ProductTitle());
        EXPECT_EQ(QApplication::focusWidget(), menu);
    }
    // One box per refusal, and the list still holds the three dishes.
    EXPECT_EQ(boxes.count(), 3);
    EXPECT_EQ(dialog->Dishes().size(), 3);
}

TEST_F(DishMenuEditor, LongNamesAreCutToFiftyBytes)
{
    open();
    // 50 double-byte characters are 100 bytes; cut to 50 bytes, 25 characters remain.
    menu->setText(QString(50, u'鍋'));
    click("bbtnAdd");
    EXPECT_EQ(dialog->Dishes().first().Name, QString(25, u'鍋'));
}

TEST_F(DishMenuEditor, ThePriceShowsDigitsWhileEditedAndSeparatorsAfterwards)
{
    struct Case
    {
        QString typed;
        QString whenLeft;
        qint32 stored;
    };
    // Each case gives the text typed, the text shown once the focus leaves, and the price stored:
    // non-digits such as ¥ are removed, leading zeros are dropped, and text with no digits becomes
    // 0.
    const Case cases[] = {
        {QStringLiteral("1200"), QStringLiteral("1,200"), 1200},
        {QStringLiteral("1,200"), QStringLiteral("1,200"), 1200},
        {QStringLiteral("12345678"), QStringLiteral("12,345,678"), 12345678},
        {QStringLiteral("¥980"), QStringLiteral("980"), 980},
        {QStringLiteral("0012"), QStringLiteral("12"), 12},
        {QStringLiteral("abc"), QStringLiteral("0"), 0},
        {QString(), QString(), 0}, // an emptied price stays empty and counts as 0
    };
    open();
    // A counter gives every added dish its own name, so no Add is refused as a duplicate.
    int dish = 0;
    for (const Case &c : cases) {
        price->setFocus();
        price->setText(c.typed);
        // Leaving the price edit reformats its text.
        menu->setFocus();
        EXPECT_EQ(price->text(), c.whenLeft) << c.typed.toStdString();
        menu->setText(QStringLiteral("dish") + QString::number(dish++));
        click("bbtnAdd");
        EXPECT_EQ(dialog->Dishes().last().Price, c.stored) << c.typed.toStdString();
    }

    // On entering the price edit the separators are removed and the whole text is selected for
    // retyping.
    price->setText(QStringLiteral("1,234,567"));
    price->setFocus();
    EXPECT_EQ(price->text(), QStringLiteral("1234567"));
    EXPECT_EQ(price->selectedText(), QStringLiteral("1234567"));
    price->clear();
    // Typing stops after eight digits, so 12,345,678 is the largest price that can be typed.
    QTest::keyClicks(price, QStringLiteral("123456789"));
    EXPECT_EQ(price->text(), QStringLiteral("12345678"));
}

TEST_F(DishMenuEditor, EnterMovesThroughTheEntryFields)
{
    openFive();
    // Enter goes from the list to the name, to the price, then to the Add button; none of these
    // steps adds a dish.
    PressEnter(dishes);
    EXPECT_EQ(QApplication::focusWidget(), menu);
    PressEnter(menu);
    EXPECT_EQ(QApplication::focusWidget(), price);
    PressEnter(price);
    EXPECT_EQ(QApplication::focusWidget(), button("bbtnAdd"));
    EXPECT_EQ(dialog->Dishes().size(), 5);
}

TEST_F(DishMenuEditor, MovesKeepTheSelectedDishesTogetherAndSelected)
{
    struct Case
    {
        void (TSetDishMenu::*handler)(); // called directly: also a disabled button's rule is checked
        QList<int> selection;
        QString order;
        QList<int> selectedAfter;
        QString states;
    };
    // Top and Bottom shift the selected rows as a group, keeping their gaps: with B and D
    // selected, Top shifts both up by 1 (B's index) to give BADCE; with A and C selected, Bottom
    // shifts both down by 2 to give BDAEC.
    const Case cases[] = {
        {&TSetDishMenu::bbtnTopClick, {1, 3}, QStringLiteral("BADCE"), {0, 2}, QStringLiteral("--DB")},
        {&TSetDishMenu::bbtnBottomClick, {0, 2}, QStringLiteral("BDAEC"), {2, 4}, QStringLiteral("TU--")},
        {&TSetDishMenu::bbtnUpClick, {2}, QStringLiteral("ACBDE"), {1}, QStringLiteral("TUDB")},
        {&TSetDishMenu::bbtnDownClick, {2, 3}, QStringLiteral("ABECD"), {3, 4}, QStringLiteral("TU--")},
        {&TSetDishMenu::bbtnUpClick, {0, 3}, QStringLiteral("ABCDE"), {0, 3}, QStringLiteral("--DB")},
        {&TSetDishMenu::bbtnTopClick, {}, QStringLiteral("ABCDE"), {}, QStringLiteral("TUDB")},
    };
    for (const Case &c : cases) {
        openFive();
        // The focused row is the last selected one, or -1 when nothing is selected.
        dishes->SelectRows(c.selection, c.selection.isEmpty() ? -1 : c.selection.last());
        (dialog.get()->*c.handler)();
        EXPECT_EQ(names(), c.order) << (&c - cases);
        EXPECT_EQ(dishes->SelectedRows(), c.selectedAfter) << (&c - cases);
        // The focused row follows the first selected row only in cases where something moved.
        if (!c.selectedAfter.isEmpty() && c.order != QStringLiteral("ABCDE")) {
            EXPECT_EQ(dishes->FocusedRow(), c.selectedAfter.first()) << (&c - cases);
        }
        EXPECT_EQ(moveStates(), c.states) << (&c - cases);
        // The row-number column is renumbered from 1 after a move, while the name column follows
        // the new order.
        EXPECT_EQ(cell(0, 0), QStringLiteral("1"));
        EXPECT_EQ(cell(0, 1), c.order.left(1));
        dialog.reset();
    }
}

TEST_F(DishMenuEditor, DeleteSelectsTheRowThatTookTheFirstDeletedPlace)
{
    openFive();
    // After D and E are deleted no row takes place 3, so the last row, C at 2, is selected.
    dishes->SelectRows({3, 4}, 4);
    click("bbtnDelete");
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_EQ(names(), QStringLiteral("ABC"));
    EXPECT_EQ(dishes->SelectedRows(), QList<int>{2});
    EXPECT_EQ(dishes->FocusedRow(), 2);
    EXPECT_EQ(QApplication::focusWidget(), menu);

    // After A and C are deleted, B takes place 0 and is selected.
    dishes->SelectRows({0, 2}, 0);
    click("bbtnDelete");
    EXPECT_EQ(names(), QStringLiteral("B"));
    EXPECT_EQ(dishes->SelectedRows(), QList<int>{0});

    dishes->SelectRows({0}, 0);
    click("bbtnDelete");
    EXPECT_TRUE(dialog->Dishes().isEmpty());
    EXPECT_EQ(moveStates(), QStringLiteral("----"));
    // With no dishes left, Delete does nothing and shows no box.
    click("bbtnDelete"); // nothing left: nothing happens
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(DishMenuEditor, ChangeNeedsOneSelectedDishAndANameNoOtherDishHas)
{
    struct Case
    {
        QList<int> selection;
        QString name;
        QString box; // empty: changed
        QString names;
    };
    // Two selected rows or none ask for exactly one; an empty name asks for a name; C belongs to
    // another dish and is refused; B keeps its own name; " b " is trimmed and differs in case, so
    // it renames B to b.
    const Case cases[] = {
        {{1, 2},
         QStringLiteral("X"),
         QStringLiteral("変更する料理メニューを１件だけ選択してください  "),
         QStringLiteral("ABCDE")},
        {{},
         QStringLiteral("X"),
         QStringLiteral("変更する料理メニューを１件だけ選択してください  "),
         QStringLiteral("ABCDE")},
        {{1}, QString(), QStringLiteral("料理メニューを入力してください  "), QStringLiteral("ABCDE")},
        {{1}, QStringLiteral("C"), QStringLiteral("同じ料理メニューが登録されています  "), QStringLiteral("ABCDE")},
        {{1}, QStringLiteral("B"), QString(), QStringLiteral("ABCDE")},
        {{1}, QStringLiteral(" b "), QString(), QStringLiteral("AbCDE")},
    };
    for (const Case &c : cases) {
        openFive();
        dishes->SelectRows(c.selection, c.selection.isEmpty() ? -1 : c.selection.first());
        enter(c.name, QStringLiteral("2,500"));
        const int before = boxes.count();
        click("bbtnUpdate");
        EXPECT_EQ(names(), c.names) << c.name.toStdString();
        if (c.box.isEmpty()) {
            EXPECT_EQ(boxes.count(), before);
            // On success the price is changed too, and the row stays selected and focused.
            EXPECT_EQ(dialog->Dishes()[1].Price, 2500);
            EXPECT_EQ(cell(1, 2), QStringLiteral("2,500"));
            EXPECT_EQ(dishes->SelectedRows(), QList<int>{1});
            EXPECT_EQ(dishes->FocusedRow(), 1);
            EXPECT_EQ(QApplication::focusWidget(), menu);
        } else {
            ASSERT_EQ(boxes.count(), before + 1) << c.name.toStdString();
            EXPECT_EQ(boxes.last().text, c.box);
            // On refusal nothing changes, so B keeps its price of 200.
            EXPECT_EQ(dialog->Dishes()[1].Price, 200);
        }
        dialog.reset();
    }
}

TEST_F(DishMenuEditor, DoubleClickCopiesTheFirstSelectedDishIntoTheEdits)
{
    openWith({QStringLiteral("天ぷら\t1500"), QStringLiteral("そば\t800")});
    // Shown without a separator since 800 has only three digits.
    DoubleClick(dishes->viewport(), rowPoint(1));
    EXPECT_EQ(menu->text(), QStringLiteral("そば"));
    EXPECT_EQ(price->text(), QStringLiteral("800"));
    dishes->SelectRows({0, 1}, 1);
    // With rows 0 and 1 selected, double-clicking row 1 still copies row 0, the first selected
    // row.
    DoubleClick(dishes->viewport(), rowPoint(1), Qt::ControlModifier);
    EXPECT_EQ(menu->text(), QStringLiteral("天ぷら"));
    // The price shows its separator because the focus is not in the price edit.
    EXPECT_EQ(price->text(), QStringLiteral("1,500"));
}

TEST_F(DishMenuEditor, DraggingAddsTheDraggedRowsToTheSelectionOnRelease)
{
    openFive();
    QWidget *area = dishes->viewport();
    QTest::mousePress(area, Qt::LeftButton, Qt::NoModifier, rowPoint(1));
    // While the button is held, the focused row follows the mouse.
    QTest::mouseMove(area, rowPoint(3));
    EXPECT_EQ(dishes->FocusedRow(), 3);
    EXPECT_EQ(dishes->SelectedRows(), QList<int>{1}); // the range is only shown while the button is held
    QTest::mouseRelease(area, Qt::LeftButton, Qt::NoModifier, rowPoint(3));
    // On release, rows 1 to 3 are selected; the first is not 0 and the last is not the final row,
    // so all four moves are on.
    EXPECT_EQ(dishes->SelectedRows(), QList<int>({1, 2, 3}));
    EXPECT_EQ(moveStates(), QStringLiteral("TUDB"));

    // With Control the earlier selection stays and the dragged rows join it.
    dishes->SelectRows({4}, 4);
    QTest::mousePress(area, Qt::LeftButton, Qt::ControlModifier, rowPoint(0));
    QTest::mouseMove(area, rowPoint(1));
    QTest::mouseRelease(area, Qt::LeftButton, Qt::ControlModifier, rowPoint(1));
    EXPECT_EQ(dishes->SelectedRows(), QList<int>({0, 1, 4}));
    // Rows 0 and 4 are the first and last rows, so every move is off.
    EXPECT_EQ(moveStates(), QStringLiteral("----"));
}

TEST_F(DishMenuEditor, APressWithoutASelectionFirstSelectsTheFocusedRow)
{
    openFive();
    // Leaves row 2 focused with nothing selected.
    dishes->SelectRows({}, 2);
    ASSERT_EQ(dishes->FocusedRow(), 2);
    // The Control-click first selects the focused row 2, then adds row 0.
    QTest::mouseClick(dishes->viewport(), Qt::LeftButton, Qt::ControlModifier, rowPoint(0));
    EXPECT_EQ(dishes->SelectedRows(), QList<int>({0, 2}));
}

TEST_F(DishMenuEditor, DraggingBelowTheListTakesTheLastVisibleRow)
{
    QStringList many;
    // Sixty dishes make the list scroll.
    for (int i = 0; i < 60; ++i)
        many.append(QStringLiteral("dish%1\t%2").arg(i).arg(i * 10));
    openWith(many);
    QWidget *area = dishes->viewport();
    QTest::mousePress(area, Qt::LeftButton, Qt::NoModifier, rowPoint(0));
    // Moving 30 pixels below the viewport scrolls the list and moves the focus to a later row.
    QTest::mouseMove(area, QPoint(8, area->height() + 30));
    const int reached = dishes->FocusedRow();
    EXPECT_GT(reached, 0);
    EXPECT_GT(dishes->verticalScrollBar()->value(), 0);
    QTest::mouseRelease(area, Qt::LeftButton, Qt::NoModifier, QPoint(8, area->height() + 30));
    const QList<int> selected = dishes->SelectedRows();
    ASSERT_FALSE(selected.isEmpty());
    EXPECT_EQ(selected.first(), 0);
    EXPECT_EQ(selected.last(), reached);
    // Every row from 0 to the one reached is selected, with no gaps.
    EXPECT_EQ(selected.size(), reached + 1);
}

TEST_F(DishMenuEditor, SetWritesTheMenuInOrderAndDropsMalformedEntries)
{
    // The row with no tab is dropped when the list is read, so 餃子 is row 1 and Top moves it to the
    // front.
    openWith({QStringLiteral("ラーメン\t750"), QStringLiteral("壊れた行"), QStringLiteral("餃子\t300")});
    dishes->SelectRows({1}, 1);
    click("bbtnTop");
    enter(QStringLiteral("ビール"), QStringLiteral("500"));
    click("bbtnAdd");
    // Today as a day count from 1899-12-30; the first record's stored date must be no earlier than
    // this.
    const double before = QDate(1899, 12, 30).daysTo(QDate::currentDate());
    click("bbtnSet");

    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_FALSE(dialog->isVisible());
    const QStringList expected{QStringLiteral("餃子\t300"), QStringLiteral("ラーメン\t750"),
                               QStringLiteral("ビール\t500")};
    EXPECT_EQ(fileTexts(DishList), expected);
    ASSERT_EQ(list(DishList).Count(), 3);
    EXPECT_EQ(list(DishList).GetItem(2), expected[2]);
    // Dish i is dated i; the first one's 0 stands for now.
    const QByteArray bytes = ReadFileBytes(listPath(DishList));
    QList<double> dates;
    // From offset 4 each record starts with a length byte, followed by an 8-byte little-endian
    // double; the next record starts 1 + length byte later, and the loop stops when a length byte
    // and its double would not fit.
    for (qsizetype at = 4; at + 9 <= bytes.size(); at += 9 + static_cast<unsigned char>(bytes[at]) - 8)
        dates.append(std::bit_cast<double>(qFromLittleEndian<quint64>(bytes.constData() + at + 1)));
    ASSERT_EQ(dates.size(), 3);
    EXPECT_GE(dates[0], before);
    EXPECT_EQ(dates[1], 1.0);
    EXPECT_EQ(dates[2], 2.0);
}

TEST_F(DishMenuEditor, SavedDishesComeBackInTheSameOrder)
{
    open();
    const auto typeDish = [&](const QString &name, const QString &amount) {
        menu->selectAll(); // the last name stays in the edit
        QTest::keyClicks(menu, name);
        PressEnter(menu);
        // The price is typed with a separator.
        QTest::keyClicks(price, amount);
        PressEnter(price);
        QTest::keyClick(button("bbtnAdd"), Qt::Key_Space);
    };
    typeDish(QStringLiteral("Ramen"), QStringLiteral("750"));
    typeDish(QStringLiteral("Gyoza"), QStringLiteral("1,200"));
    typeDish(QStringLiteral("Beer"), QStringLiteral("500"));
    ASSERT_EQ(names(), QStringLiteral("RamenGyozaBeer"));
    click("bbtnTop"); // Beer, the last added, is selected
    click("bbtnSet");
    ASSERT_EQ(dialog->result(), QDialog::Accepted);
    dialog.reset();

    ASSERT_TRUE(list(DishList).Load()); // as the next start of the program reads it
    open();
    // The order set before saving comes back after a reload, and prices stay with their names.
    EXPECT_EQ(names(), QStringLiteral("BeerRamenGyoza"));
    EXPECT_EQ(cell(2, 2), QStringLiteral("1,200"));
    EXPECT_EQ(dialog->Dishes()[1].Price, 750);
}

TEST_F(DishMenuEditor, CancelAsksOnlyWhenTheMenuDiffers)
{
    openFive();
    click("bbtnCancel");
    // An unchanged menu closes without a question.
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    dialog.reset();

    openFive();
    dishes->SelectRows({4}, 4);
    click("bbtnUp");
    // The order is back to the list as it was read, so Escape closes without asking: the check
    // compares content, not whether an edit was made.
    click("bbtnDown"); // back to the menu as read: nothing to lose
    QTest::keyClick(dialog.get(), Qt::Key_Escape);
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_FALSE(dialog->isVisible());
    dialog.reset();

    // The file's bytes before any change, to show later that cancelling writes nothing.
    const QByteArray file = ReadFileBytes(listPath(DishList));
    openFive();
    dishes->SelectRows({0}, 0);
    // Same name, other price: counts as a change.
    enter(QStringLiteral("A"), QStringLiteral("101")); // same name, other price
    click("bbtnUpdate");
    // Answering No to the question keeps the editor open with the change still in place.
    boxes.answer(IDNO);
    click("bbtnCancel");
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().text, Changed);
    // A Yes/No question with the question icon and the second button as default.
    EXPECT_EQ(boxes.last().buttons, unsigned(MB_YESNO));
    EXPECT_EQ(boxes.last().icon, unsigned(MB_ICONQUESTION));
    EXPECT_EQ(boxes.last().defaultButton, 2);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->Dishes().first().Price, 101);
    // With Yes as the next answer, closing the window hides the editor as rejected; neither the
    // file nor the loaded list changed.
    boxes.answer(IDYES);
    dialog->close();
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    EXPECT_EQ(ReadFileBytes(listPath(DishList)), file);
    EXPECT_EQ(list(DishList).GetItem(0), QStringLiteral("A\t100"));
}

TEST_F(DishMenuEditor, AMenuThatCannotBeSavedIsReportedAndKept)
{
    openFive();
    // A directory in place of the list file makes writing it fail.
    ASSERT_TRUE(QFile::remove(listPath(DishList)));
    ASSERT_TRUE(QDir().mkdir(listPath(DishList)));
    enter(QStringLiteral("F"), QStringLiteral("600"));
    click("bbtnAdd");
    click("bbtnSet");
    ASSERT_EQ(boxes.count(), 1);
    // The error box gives the path, a CRLF, and the message, with the error icon.
    EXPECT_EQ(boxes.last().text, listPath(DishList) + QStringLiteral("\r\nデータが書き込めませんでした"));
    EXPECT_EQ(boxes.last().icon, unsigned(MB_ICONERROR));
    // After a failed save the editor stays open with all six dishes, and the loaded list still
    // holds five.
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(names(), QStringLiteral("ABCDEF"));
    EXPECT_EQ(list(DishList).Count(), 5);
}

TEST_F(DishMenuEditor, OkWritesTheMenuAndTellsTheWindowsThatShowIt)
{
    fillList(DishList, {QStringLiteral("ラーメン\t750")});
    int changes = 0;
    // Counts dish-menu change notices from the program-wide event object.
    const QMetaObject::Connection connection =
        QObject::connect(&ProgramEvents::instance(), &ProgramEvents::dishMenuChanged, [&changes] { ++changes; });
    QString shownTitle;
    // Runs once exec's event loop starts, pressing 設定 from inside the modal loop.
    QTimer::singleShot(0, [&] {
        ASSERT_NE(SetDishMenu, nullptr);
        shownTitle = SetDishMenu->windowTitle();
        SetDishMenu->findChild<QPushButton *>(QStringLiteral("bbtnSet"))->click();
    });
    {
        // The editor lives only in this block, so destroying it can be checked through the global
        // below.
        TSetDishMenu dialog(nullptr);
        EXPECT_EQ(dialog.exec(), QDialog::Accepted);
    }
    // Disconnected before the checks, so the handler holding a reference to a local is not called
    // again.
    QObject::disconnect(connection);
    EXPECT_EQ(shownTitle, QStringLiteral("料理メニュー設定"));
    EXPECT_EQ(SetDishMenu, nullptr);
    // Saving sends exactly one change notice.
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(fileTexts(DishList), QStringList{QStringLiteral("ラーメン\t750")});
}

} // namespace
