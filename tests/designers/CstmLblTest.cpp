// The custom label-paper dialog: a sideways sheet edited as shown and stored unturned, the limits of
// the ten values driven through their edits, and the name checks.
#include "designers/dialogs/CstmLbl.h"

#include "PaperDialogFixture.h"
#include "common/controls/NumEdit.h"
#include "common/controls/UpDownEdit.h"
#include "designers/dialogs/LblFmt.h"
#include "tests/objectdialogs/TypeIntoUpDown.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace {

// Fixture for the label-paper dialog. Each test gets an owner new-label dialog already set to
// label sheets, and Open builds the custom dialog from that owner.
class CustomLabelDialog : public PaperDialogTest
{
protected:
    void SetUp() override
    {
        PaperDialogTest::SetUp();
        // The owner has to exist and carry its paper kind before Open, because the custom dialog
        // is constructed from *owner.
        owner = std::make_unique<TNewLabelDialog>(nullptr);
        owner->SetPaperKind(PaperLabelSheet);
    }
    void TearDown() override
    {
        // Releases the dialog first and then the owner it was constructed from, the reverse of the
        // order they were made in.
        dialog.reset();
        owner.reset();
        PaperDialogTest::TearDown();
    }

    // Replaces any dialog from an earlier Open, sets the base paper, then shows and activates the
    // dialog so typed input and focus changes reach it. The returned reference is valid only until
    // the next Open or TearDown.
    TCustomLabelDialog &Open(int32_t base)
    {
        dialog = std::make_unique<TCustomLabelDialog>(*owner);
        dialog->SetBasePaper(base);
        dialog->show();
        QApplication::setActiveWindow(dialog.get());
        return *dialog;
    }
    // tag runs from 0 to LabelValueCount - 1. The expected list in the first test gives the order
    // of the ten values.
    TUpDownEdit *value(int tag) { return dialog->ui.values[tag]; }
    QString shown(int tag) { return value(tag)->edit()->text(); }
    // A value counts as editable only when its text can be typed and both step buttons are
    // enabled. Any one of them locked makes it false.
    bool editable(int tag)
    {
        return !value(tag)->edit()->isReadOnly() && value(tag)->upButton()->isEnabled() &&
               value(tag)->downButton()->isEnabled();
    }

    std::unique_ptr<TNewLabelDialog> owner;
    std::unique_ptr<TCustomLabelDialog> dialog;
};

TEST_F(CustomLabelDialog, ASidewaysSheetIsShownTurnedAndStoredUnturned)
{
    TCustomLabelDialog &d = Open(ShippedLabel12 + 1);
    EXPECT_EQ(d.windowTitle(), QStringLiteral("カスタム用紙の作成"));
    EXPECT_EQ(d.HelpContext(), 241);
    // Stored: 2100 × 2970, 2 × 6 labels 864 across, left 186, top 216.
    const QStringList expected = {"297.0", "210.0", "42.3", "86.4", "6", "2", "21.6", "18.6", "0.0", "0.0"};
    for (int tag = 0; tag < LabelValueCount; ++tag)
        EXPECT_EQ(shown(tag), expected[tag]) << tag;
    TCustomPaper record;
    TSheetLayout stored;
    // The spaces around the name are trimmed, as the name checked below shows.
    d.ui.edName->setText(QStringLiteral(" 横 "));
    // GetCustomPaper fills both the record and the layout. The layout comes back unturned, equal
    // to the shipped sheet.
    d.GetCustomPaper(record, stored);
    EXPECT_EQ(stored, *shipped.Sheet(2));
    EXPECT_EQ(record.Paper().Category(), CustomCategory);
    EXPECT_EQ(record.Paper().Name(), QStringLiteral("横"));
    EXPECT_EQ(record.BaseIndex(), ShippedLabel12 + 1);
    EXPECT_EQ(record.WritingFlag(), 0);
    // A wider top margin shown is a narrower stored left margin.
    Type(value(TopMarginValue), QStringLiteral("20.6"), d.ui.edName);
    // The shown top went from 18.6 to 20.6, which is 20 tenths more. The stored left therefore
    // drops from 186 to 166, and the stored top stays 216.
    d.GetCustomPaper(record, stored);
    EXPECT_EQ(stored.LeftMargin, TenthMm(186 - 20));
    EXPECT_EQ(stored.TopMargin, TenthMm(216));
}

TEST_F(CustomLabelDialog, TypedValuesFollowTheRulesAndTheLimits)
{
    // The cases run in order on one dialog, each starting from the value the one before left. A
    // rejected entry restores the last accepted text.
    TCustomLabelDialog &d = Open(ShippedLabel12);
    struct Case
    {
        int tag;
        const char *typed;
        const char *shown;
    } cases[] = {
        {ColumnsValue, "abc", "2"},        {ColumnsValue, "-1", "2"},         {ColumnsValue, "9", "2"},
        {LabelWidthValue, "12.3", "12.3"}, {ColumnsValue, "9", "9"},          {LabelWidthValue, "1.2.3", "12.3"},
        {LabelWidthValue, "", "12.3"},     {LabelWidthValue, "86.4", "86.4"},
    };
    // "9" columns is refused while the labels are 86.4 wide and accepted once they are 12.3 wide.
    // The last case widens them again, and that lowers the columns.
    for (const Case &c : cases) {
        Type(value(c.tag), QString::fromLatin1(c.typed), d.ui.edName);
        EXPECT_EQ(shown(c.tag), QString::fromLatin1(c.shown)) << c.tag << c.typed;
    }
    // Wider labels lowered the columns to 2100 div 864.
    EXPECT_EQ(shown(ColumnsValue), QStringLiteral("2"));
}

TEST_F(CustomLabelDialog, ANarrowerSheetLowersTheColumnsAndLocksWhatCannotChange)
{
    TCustomLabelDialog &d = Open(ShippedLabel12);
    // At 100 mm (1000 tenths) only one 864-wide column fits. With one column, the columns value
    // and the horizontal gap are both locked.
    Type(value(SheetWidthValue), QStringLiteral("100"), d.ui.edName);
    EXPECT_EQ(shown(ColumnsValue), QStringLiteral("1"));
    EXPECT_FALSE(editable(ColumnsValue));
    EXPECT_FALSE(editable(HorizontalGapValue));
    EXPECT_EQ(shown(LeftMarginValue), QStringLiteral("13.6")); // 1000 - 864
    EXPECT_TRUE(editable(LeftMarginValue));
    // A locked edit is drawn with a different base colour from an editable one.
    EXPECT_NE(value(HorizontalGapValue)->edit()->palette().color(QPalette::Base),
              value(LeftMarginValue)->edit()->palette().color(QPalette::Base));
    // The frames follow the label; the barcode, the last frame, keeps its size.
    const TPaperFormat &base = shipped.Papers[ShippedLabel12];
    const int last = base.NormalFrameCount() - 1;
    const DesignRectangle barcode = base.NormalFrame(last);
    // The dialog's paper is checked right after the width change. The barcode frame is still as
    // wide as in the base paper.
    const DesignRectangle kept = d.Paper().NormalFrame(last);
    EXPECT_EQ(kept.Right - kept.Left, barcode.Right - barcode.Left);
    Type(value(LabelWidthValue), QStringLiteral("43.2"), d.ui.edName);
    // Halving the label width from 86.4 to 43.2 halves the first frame's left edge, rounded with
    // RoundOff.
    EXPECT_EQ(d.Paper().NormalFrame(0).Left, RoundOff(base.NormalFrame(0).Left * 0.5));
}

TEST_F(CustomLabelDialog, NameChecks)
{
    TCustomPapers customs;
    // The custom file is written with a label paper named 控え before a new owner is created, so the
    // new owner starts with that name in use.
    AppendCustomLabelPaper(customs, CustomFrom(ShippedLabel12, 0, QStringLiteral("控え")), *shipped.Sheet(2));
    ASSERT_TRUE(WriteFileBytes(CustomPaperPath(), customs.ToBytes()));
    owner = std::make_unique<TNewLabelDialog>(nullptr);
    owner->SetPaperKind(PaperLabelSheet);
    TCustomLabelDialog &d = Open(ShippedLabel12);
    struct Case
    {
        const char *name;
        const char *message; // nullptr: accepted
    } cases[] = {
        {"  ", "用紙名を入力してください  "},
        {" 控え ", "指定された用紙名はすでに使われています  "},
        {"新しい控え", nullptr},
    };
    // The accepted name comes last because accepting hides the dialog. The blank and clashing
    // names each add one message box and leave the dialog open.
    for (const Case &c : cases) {
        const int before = boxes.count();
        d.ui.edName->setText(QString::fromUtf8(c.name));
        d.ui.btnOK->click();
        if (c.message) {
            ASSERT_EQ(boxes.count(), before + 1) << c.name;
            EXPECT_EQ(boxes.last().text, QString::fromUtf8(c.message));
            EXPECT_TRUE(d.isVisible());
        } else {
            EXPECT_EQ(boxes.count(), before);
            EXPECT_FALSE(d.isVisible());
        }
    }
}

TEST_F(CustomLabelDialog, CardBasesKeepTheirWritingAndHaveNoBarcode)
{
    // A card-sheet owner is used. Every case opens a new dialog that replaces the one before.
    owner = std::make_unique<TNewLabelDialog>(nullptr);
    owner->SetPaperKind(PaperCardSheet);
    struct Case
    {
        int32_t base;
        const char *checked[2];
        bool wordV;
        int32_t flag;
    } cases[] = {
        {ShippedCard, {"rbCrdV", "rbCrdWordH"}, false, 1},
        {ShippedCard + 1, {"rbCrdH", "rbCrdWordH"}, true, 1},
        {ShippedCard + 2, {"rbCrdH", "rbCrdWordV"}, true, 0},
    };
    for (const Case &c : cases) {
        TCustomLabelDialog &d = Open(c.base);
        for (const char *name : c.checked)
            EXPECT_TRUE(find<QAbstractButton>(QString::fromLatin1(name), &d)->isChecked()) << name;
        // Vertical writing can be chosen only for the two bases after ShippedCard. The flag stays
        // 1 for the first two bases and becomes 0 for the third.
        EXPECT_EQ(find<QWidget>(QStringLiteral("rbCrdWordV"), &d)->isEnabled(), c.wordV) << c.base;
        TCustomPaper record;
        TSheetLayout stored;
        d.GetCustomPaper(record, stored);
        EXPECT_EQ(record.WritingFlag(), c.flag) << c.base;
        // All three card bases store the same sheet layout as shipped sheet 4.
        EXPECT_EQ(stored, *shipped.Sheet(4)) << c.base;
    }
}

} // namespace
