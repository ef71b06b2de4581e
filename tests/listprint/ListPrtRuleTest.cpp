// The list-print dialog's rule and colour page: the rule buttons with the line-type list, the record
// colours and their list, the header colour, the shared custom colours and where Enter leads.
#include "listprint/ListPrtFixture.h"

#include "common/app/CustomColors.h"
#include "common/controls/PaintPanel.h"
#include "common/controls/UpDownEdit.h"
#include "listprint/RuleColorLists.h"
#include "listprint/model/RuleStyle.h"
#include "platform/IniFile.h"
#include "support/Waits.h"

#include <QApplication>
#include <QButtonGroup>
#include <QColorDialog>
#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace {

using namespace ListPrintTesting;

// Fixed RGB colours, used both as picks in the colour dialog and as expected row colours; White is
// where the dialog starts for an empty list.
const QColor Red(255, 0, 0), Green(0, 255, 0), Blue(0, 0, 255), White(255, 255, 255);

// Adds helpers to ListPrintTest for reading back the record-colour list, answering the next colour
// dialog and reading a slot of the custom-colours file.
class ListPrintRules : public ListPrintTest
{
protected:
    // Reads each row's colour from RowColorRole rather than the item text, so the comparison is of
    // what the list stores; an empty list gives an empty QList.
    QList<QColor> shownColors()
    {
        QList<QColor> colors;
        for (int row = 0; row < ui().lbxColor->count(); ++row)
            colors << ui().lbxColor->item(row)->data(RowColorRole).value<QColor>();
        return colors;
    }
    // The colour dialog answered with OK on that colour; where it started and where it stood.
    void pickWith(const QColor &chosen, QColor *started = nullptr, QPoint *placed = nullptr)
    {
        // Must be called before the click that opens the dialog, since the handler acts once the
        // modal shows; ASSERT_NE inside the lambda ends only the lambda, not the test.
        WhenModalShows([=](QWidget *modal) {
            auto *colours = qobject_cast<QColorDialog *>(modal);
            ASSERT_NE(colours, nullptr);
            // Null pointers skip the capture, so callers record only what they check.
            if (started)
                *started = colours->currentColor();
            if (placed)
                *placed = colours->pos();
            // Setting the colour before accept makes it the dialog's result, the value the dialog
            // under test reads back.
            colours->setCurrentColor(chosen);
            colours->accept();
        });
    }
    // Returns the stored hex text of a slot, or "none" when the key is absent, so an unwritten
    // slot differs from one written as 000000.
    QString storedSlot(int slot)
    {
        return IniFile(CustomColorsFileName())
            .ReadString(QStringLiteral("COMMON"), QString::number(slot), QStringLiteral("none"));
    }
};

TEST_F(ListPrintRules, TheRuleButtonsTakeTheChosenTypeAndOnlyTopAndBottomRecount)
{
    // Rule index 0 (top) and index 3 (left) start on, with types 0 and 5; bottom (2) and right (5)
    // start off.
    settings("[LIST PRINT]\r\nLine1=1\r\nLineType1=0\r\nLine4=1\r\nLineType4=5\r\n");
    open();
    EXPECT_EQ(ui().dgLineType->count(), LineTypeCount);
    EXPECT_TRUE(ui().sbtnTop->isChecked() && ui().sbtnLeft->isChecked());
    EXPECT_FALSE(ui().sbtnBottom->isChecked() || ui().sbtnRight->isChecked());
    // Starts counting here; the loop expects exactly one more refresh per click.
    RecordingPreview preview;
    // Row 2 is the type the later clicks apply: Top turns index 0 to type 2 while left keeps its
    // 5.
    ui().dgLineType->setCurrentRow(2);
    // Types once Left has taken type 2; a rule switched off keeps its type, so the second Left and
    // both None clicks leave these unchanged.
    const RuleTypes kept{2, 0, 0, 2, 0, 0};
    // Each case is one click, in order, and expects the state the previous clicks left behind.
    struct Case
    {
        QToolButton *button;
        // True just where the top or bottom switch changes: Top, the first None, Outer turning
        // bottom on; false for Left, the second None with nothing on, and Inner with top and
        // bottom already on.
        bool recount;
        // By rule index: 0 top, 2 bottom, 3 left, 5 right, as Outer shows; 1 and 4 come on only
        // with Inner. The first Left click keeps left on and retypes it, the second turns it off.
        RuleSwitches on;
        RuleTypes types;
    } cases[] = {
        {ui().sbtnTop, true, {true, false, false, true, false, false}, {2, 0, 0, 5, 0, 0}},
        {ui().sbtnLeft, false, {true, false, false, true, false, false}, kept},
        {ui().sbtnLeft, false, {true, false, false, false, false, false}, kept},
        {ui().sbtnNone, true, {}, kept},
        {ui().sbtnNone, false, {}, kept},
        {ui().sbtnOuter, true, {true, false, true, true, false, true}, {2, 0, 2, 2, 0, 2}},
        {ui().sbtnInner, false, {true, true, true, true, true, true}, {2, 2, 2, 2, 2, 2}},
    };
    int refreshes = 0;
    for (const Case &c : cases) {
        const std::string what = c.button->objectName().toStdString();
        // A value no real count takes; any recount overwrites it, so a changed value proves a
        // recount.
        dialog->RecordsPerPage = -7;
        c.button->click();
        EXPECT_EQ(dialog->RecordsPerPage != -7, c.recount) << what;
        EXPECT_EQ(dialog->RuleOn, c.on) << what;
        EXPECT_EQ(dialog->RuleType, c.types) << what;
        // The dialog's own arrays and the Layout the preview draws from must agree after every
        // click.
        EXPECT_EQ(dialog->Layout.Line, c.on) << what;
        EXPECT_EQ(dialog->Layout.LineType, c.types) << what;
        // The button group's ids are the rule indices, so each button's check mirrors RuleOn.
        for (int rule = 0; rule < RuleCount; ++rule)
            EXPECT_EQ(ui().lineButtons->button(rule)->isChecked(), c.on[rule]) << what << " " << rule;
        // Every click refreshes once, even one that changes nothing, such as the second None.
        EXPECT_EQ(preview.refreshes, ++refreshes) << what;
    }
}

TEST_F(ListPrintRules, RecordColoursGoInAfterTheChosenOneAndComeOutInPlace)
{
    open();
    RecordingPreview preview;
    // Nothing stored, so the list starts empty and the first pick has no chosen row to follow.
    ASSERT_EQ(ui().lbxColor->count(), 0);
    QColor started;
    QPoint placed;
    pickWith(Red, &started, &placed);
    ui().bbtnDataColor->click();
    EXPECT_EQ(started, White) << "an empty list starts at white";
    // The colour dialog is placed 15 pixels right of and below the list-print dialog's frame
    // corner.
    EXPECT_EQ(placed, dialog->frameGeometry().topLeft() + QPoint(15, 15));
    EXPECT_EQ(shownColors(), QList<QColor>{Red});

    pickWith(Green);
    ui().bbtnDataColor->click();
    // Choosing Red makes the next colour go in right after it, at row 1, and start the dialog at
    // red.
    ui().lbxColor->setCurrentRow(0);
    pickWith(Blue, &started);
    ui().bbtnDataColor->click();
    EXPECT_EQ(started, Red) << "the dialog starts at the chosen colour";
    EXPECT_EQ(shownColors(), (QList<QColor>{Red, Blue, Green}));
    // The added colour becomes the chosen row.
    EXPECT_EQ(ui().lbxColor->currentRow(), 1);
    EXPECT_EQ(dialog->Layout.Colors, shownColors());
    // One refresh per added colour.
    EXPECT_EQ(preview.refreshes, 3);

    // Deletions run in order, each on the list the previous one left.
    struct Case
    {
        // Row chosen before the delete; -1 means none, and then the delete removes nothing.
        int chosen;
        QList<QColor> left;
        // Row chosen afterwards: deleting Blue at row 1 of Red, Blue, Green leaves Green chosen at
        // 1; deleting Green at 1 of Red, Green falls back to the new last row 0; an empty list
        // gives -1.
        int selected;
    } deletions[] = {{1, {Red, Green}, 1}, {1, {Red}, 0}, {0, {}, -1}, {-1, {}, -1}};
    for (const Case &c : deletions) {
        ui().lbxColor->setCurrentRow(c.chosen);
        ui().bbtnDeleteDataColor->click();
        EXPECT_EQ(shownColors(), c.left) << c.chosen;
        EXPECT_EQ(ui().lbxColor->currentRow(), c.selected) << c.chosen;
        EXPECT_EQ(dialog->Layout.Colors, c.left) << c.chosen;
    }
}

TEST_F(ListPrintRules, TenRecordColoursAreTheMost)
{
    // Ten stored colours fill the list to its limit; the values only need to differ.
    QByteArray stored = "[LIST PRINT]\r\nColorCount=10\r\n";
    for (int n = 1; n <= 10; ++n)
        stored += "Color" + QByteArray::number(n) + "=" + QByteArray::number(n * 1000) + "\r\n";
    settings(stored);
    open();
    ASSERT_EQ(ui().lbxColor->count(), 10);
    // A stored list opens with its first row chosen.
    EXPECT_EQ(ui().lbxColor->currentRow(), 0);
    bool opened = false;
    // A dialog that opened all the same is closed, so the test ends.
    QTimer::singleShot(0, [&] {
        // At the limit the add button must open no dialog, so finding one here counts as a
        // failure.
        if (auto *colours = qobject_cast<QColorDialog *>(QApplication::activeModalWidget())) {
            opened = true;
            colours->reject();
        }
    });
    ui().bbtnDataColor->click();
    // Lets the zero-time timer run whether or not a dialog appeared.
    QCoreApplication::processEvents();
    EXPECT_FALSE(opened);
    EXPECT_EQ(ui().lbxColor->count(), 10);
}

TEST_F(ListPrintRules, ADropSwapsTheColoursOfTwoRows)
{
    // The stored values show as red, green and blue in that order, as the assertion below checks:
    // 255 as red, 65280 as green, 16711680 as blue.
    settings("[LIST PRINT]\r\nColorCount=3\r\nColor1=255\r\nColor2=65280\r\nColor3=16711680\r\n");
    open();
    ASSERT_EQ(shownColors(), (QList<QColor>{Red, Green, Blue}));
    RecordingPreview preview;
    QWidget *viewport = ui().lbxColor->viewport();
    // Row centres in viewport coordinates, where the drag events are aimed.
    const auto centre = [this](int row) { return ui().lbxColor->visualItemRect(ui().lbxColor->item(row)).center(); };
    // The item-model list format lets the list view accept the drag as its own items; the payload
    // is empty, so the swap must come from the pressed row, not from the data.
    QMimeData items;
    items.setData(QStringLiteral("application/x-qabstractitemmodeldatalist"), QByteArray());

    // The drag enters the list (which makes it the drop target) and is dropped over a row.
    const auto dropOn = [&](int row) {
        QDragEnterEvent enter(centre(row), Qt::CopyAction, &items, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(viewport, &enter);
        EXPECT_TRUE(enter.isAccepted());
        QDropEvent drop(centre(row), Qt::CopyAction, &items, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(viewport, &drop);
    };

    // The press marks row 0 as the dragged row; the drop on row 2 swaps the two colours and leaves
    // Green in the middle.
    QTest::mousePress(viewport, Qt::LeftButton, {}, centre(0));
    dropOn(2);
    EXPECT_EQ(shownColors(), (QList<QColor>{Blue, Green, Red}));
    // The row dropped on becomes the chosen one.
    EXPECT_EQ(ui().lbxColor->currentRow(), 2);
    EXPECT_EQ(dialog->Layout.Colors, shownColors());
    EXPECT_EQ(preview.refreshes, 1);

    // A drop on the row it came from, and one without a press in the list, change nothing.
    QTest::mousePress(viewport, Qt::LeftButton, {}, centre(1));
    dropOn(1);
    // No new press since the last drop, so this drop has no source row to swap with.
    dropOn(0);
    EXPECT_EQ(shownColors(), (QList<QColor>{Blue, Green, Red}));
    // Neither ignored drop refreshed the preview.
    EXPECT_EQ(preview.refreshes, 1);
}

TEST_F(ListPrintRules, CustomColoursAreWrittenAfterOkOnly)
{
    // Header colour stored as 255 and marked present, so the dialog starts at red.
    settings("[LIST PRINT]\r\nHeaderColor=255\r\nHeaderColorExists=1\r\n");
    // Only slot 0 and a comment line; these exact bytes must survive a cancelled dialog.
    const QByteArray bytes = "[COMMON]\r\n0=FF0000\r\n; kept by hand\r\n";
    ASSERT_TRUE(WriteFileBytes(CustomColorsFileName(), bytes));
    open();
    QColor slot0, started;
    WhenModalShows([&](QWidget *modal) {
        auto *colours = qobject_cast<QColorDialog *>(modal);
        ASSERT_NE(colours, nullptr);
        // Read while the dialog is up, showing the file was loaded into the shared custom colours
        // before it opened.
        slot0 = QColorDialog::customColor(0);
        started = colours->currentColor();
        // A slot is changed and the dialog cancelled, to show that a rejected dialog writes
        // nothing and keeps the old header colour.
        QColorDialog::setCustomColor(3, Green);
        colours->setCurrentColor(Blue);
        colours->reject();
    });
    ui().bbtnHeaderColor->click();
    EXPECT_EQ(slot0, Blue) << "blue, green, red digits";
    EXPECT_EQ(started, Red);
    EXPECT_EQ(ReadFileBytes(CustomColorsFileName()), bytes);
    EXPECT_EQ(ui().pnlHeaderColor->Color(), Red);

    WhenModalShows([&](QWidget *modal) {
        QColorDialog::setCustomColor(3, Green);
        // The first answer already proved the modal is a QColorDialog.
        auto *colours = static_cast<QColorDialog *>(modal);
        colours->setCurrentColor(Blue);
        colours->accept();
    });
    ui().bbtnHeaderColor->click();
    // Accepting writes all 16 slots: the loaded slot 0 keeps FF0000, slot 3 is written as 00FF00,
    // every untouched slot as 000000.
    for (int slot = 0; slot < 16; ++slot)
        EXPECT_EQ(storedSlot(slot), slot == 0   ? QStringLiteral("FF0000")
                                    : slot == 3 ? QStringLiteral("00FF00")
                                                : QStringLiteral("000000"))
            << slot;
    EXPECT_EQ(ui().pnlHeaderColor->Color(), Blue);
    // A chosen colour clears any caption on the panel.
    EXPECT_TRUE(ui().pnlHeaderColor->Caption().isEmpty());
}

TEST_F(ListPrintRules, ClearingTheHeaderColourShowsNoneAndActsOnlyOnAColour)
{
    settings("[LIST PRINT]\r\nHeaderColor=255\r\nHeaderColorExists=1\r\n");
    open();
    EXPECT_EQ(ui().pnlHeaderColor->Color(), Red);
    EXPECT_TRUE(ui().pnlHeaderColor->Caption().isEmpty());
    RecordingPreview preview;
    ui().bbtnClearHeaderColor->click();
    // Cleared, the panel shows a caption instead of a colour and takes the dialog's button colour.
    EXPECT_EQ(ui().pnlHeaderColor->Caption(), QStringLiteral("なし"));
    EXPECT_EQ(ui().pnlHeaderColor->Color(), dialog->palette().color(QPalette::Button));
    EXPECT_FALSE(dialog->Layout.HeaderColorExists);
    EXPECT_EQ(preview.refreshes, 1);
    // A second clear with no colour set does nothing, not even a refresh.
    ui().bbtnClearHeaderColor->click();
    EXPECT_EQ(preview.refreshes, 1);

    // Picking a colour after a clear turns the header colour back on.
    pickWith(Green);
    ui().bbtnHeaderColor->click();
    EXPECT_TRUE(ui().pnlHeaderColor->Caption().isEmpty());
    EXPECT_EQ(dialog->Layout.HeaderColor, Green);
    EXPECT_TRUE(dialog->Layout.HeaderColorExists);
    EXPECT_EQ(preview.refreshes, 2);
}

TEST_F(ListPrintRules, EnterLeadsFromTheIntervalToTheColoursAndOnToTheLastPage)
{
    settings("[LIST PRINT]\r\nHorzInterval=3\r\nDataSelect=2\r\n");
    open();
    // The focus checks need the dialog to be the active window.
    activate();
    // Opening the rule and colour page gives the line-type list the focus.
    ui().sbtnLineColor->click();
    TRY_EXPECT_TRUE(ui().dgLineType->hasFocus());
    EXPECT_EQ(ui().edtInterval->text(), QStringLiteral("3"));
    RecordingPreview preview;
    focus(ui().edtInterval);
    ui().edtInterval->setText(QStringLiteral("5"));
    QTest::keyClick(ui().edtInterval, Qt::Key_Return); // a new value: taken, the focus stays
    EXPECT_TRUE(ui().edtInterval->hasFocus());
    EXPECT_EQ(dialog->Layout.HorzInterval, 5);
    EXPECT_EQ(preview.refreshes, 1);
    // The value is unchanged now, so Enter moves on to the colour list instead of taking it.
    QTest::keyClick(ui().edtInterval, Qt::Key_Return);
    TRY_EXPECT_TRUE(ui().lbxColor->hasFocus());
    // Enter in the colour list switches to page 3 and focuses its first radio button.
    QTest::keyClick(ui().lbxColor, Qt::Key_Return);
    TRY_EXPECT_TRUE(ui().rbAll->hasFocus());
    EXPECT_EQ(ui().pcPages->currentIndex(), 3);
}

} // namespace
