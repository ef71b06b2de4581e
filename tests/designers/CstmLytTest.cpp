// The custom-paper dialog over the new-paper dialog: the base paper shown, sizes typed and stepped
// with the frames rescaled, the record it gives back and the name checks.
#include "designers/dialogs/CstmLyt.h"

#include "PaperDialogFixture.h"
#include "common/controls/UpDownEdit.h"
#include "designers/dialogs/LytFmt.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTest>

namespace {

// Fixture that builds a custom-paper dialog over a fresh new-paper dialog. The dialog is shown and
// activated before each test so that focus moves in TypeSize and Focus can succeed.
class CustomPaperDialog : public PaperDialogTest
{
protected:
    void SetUp() override
    {
        PaperDialogTest::SetUp();
        owner = std::make_unique<TNewLayoutDialog>(nullptr);
        dialog = std::make_unique<TCustomLayoutFormatDialog>(*owner);
        dialog->show();
        dialog->activateWindow();
    }

    void TearDown() override
    {
        dialog.reset();
        owner.reset();
        PaperDialogTest::TearDown();
    }

    // Finds a line edit by its object name among the dialog's children.
    QLineEdit *edit(const char *name) { return find<QLineEdit>(QString::fromLatin1(name), dialog.get()); }

    void Focus(QWidget *widget)
    {
        widget->setFocus();
        // Waits until the focus has actually arrived. A failed ASSERT here ends only this helper,
        // and the calling test carries on.
        ASSERT_TRUE(WaitUntil([widget] { return widget->hasFocus(); }));
    }

    // Types the text into the size edit and leaves it for the name.
    void TypeSize(const char *name, const QString &text)
    {
        Focus(edit(name));
        edit(name)->setText(text);
        // Moving the focus to the name edit means the size edit has gained and then lost focus
        // before the caller checks the values.
        Focus(edit("edName"));
    }

    std::unique_ptr<TNewLayoutDialog> owner;
    std::unique_ptr<TCustomLayoutFormatDialog> dialog;
};

TEST_F(CustomPaperDialog, ShowsTheBasePaper)
{
    // Base 4 is an envelope. It selects the envelope page, its category and list entry, vertical
    // orientation and writing, and a 120.0 × 235.0 size.
    dialog->SetBasePaper(4);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("カスタム用紙の作成"));
    EXPECT_EQ(dialog->HelpContext(), 142);
    EXPECT_EQ(dialog->ui.pgcBase->currentWidget(), dialog->ui.tsEnvelope);
    EXPECT_EQ(find<QComboBox>(QStringLiteral("cbxEnvCategory"), dialog.get())->currentText(),
              QStringLiteral("長形封筒"));
    EXPECT_EQ(dialog->ui.lbEnvelope->currentItem()->text(), QStringLiteral("長形３号"));
    EXPECT_TRUE(dialog->ui.rbEnvCardV->isChecked());
    EXPECT_TRUE(dialog->ui.rbEnvWordV->isChecked());
    EXPECT_EQ(edit("edPaperWidth")->text(), QStringLiteral("120.0"));
    EXPECT_EQ(edit("edPaperHeight")->text(), QStringLiteral("235.0"));

    // Base 1 switches to the postcard page and help context 141. Its list holds only the single
    // postcard.
    dialog->SetBasePaper(1);
    EXPECT_EQ(dialog->HelpContext(), 141);
    EXPECT_EQ(dialog->ui.pgcBase->currentWidget(), dialog->ui.tsPostcard);
    ASSERT_EQ(dialog->ui.lbPostCard->count(), 1); // single postcards only
    EXPECT_EQ(dialog->ui.lbPostCard->item(0)->text(), QStringLiteral("通常はがき"));
    EXPECT_TRUE(dialog->ui.rbPostCardH->isChecked());
}

TEST_F(CustomPaperDialog, AnotherBaseReplacesThePaper)
{
    dialog->SetBasePaper(4);
    TypeSize("edPaperWidth", QStringLiteral("130"));
    EXPECT_EQ(dialog->Paper().Width(), TenthMm(1300));
    // Changing the orientation replaces the whole paper with shipped paper 6, so the typed 130
    // width is lost and the edit shows 235.0. Horizontal forces horizontal writing and disables
    // vertical writing.
    dialog->ui.rbEnvCardH->click();
    EXPECT_TRUE(dialog->ui.rbEnvWordH->isChecked());
    EXPECT_FALSE(dialog->ui.rbEnvWordV->isEnabled());
    EXPECT_EQ(dialog->Paper().ToBytes(), shipped.Papers[6].ToBytes());
    EXPECT_EQ(edit("edPaperWidth")->text(), QStringLiteral("235.0"));
    dialog->ui.lbEnvelope->setCurrentRow(1);
    // ToBytes compares the whole record, so each new list row or category must give exactly that
    // shipped paper.
    EXPECT_EQ(dialog->Paper().ToBytes(), shipped.Papers[9].ToBytes());
    dialog->ui.cbxEnvCategory->setCurrentIndex(1);
    EXPECT_EQ(dialog->Paper().ToBytes(), shipped.Papers[12].ToBytes());
}

TEST_F(CustomPaperDialog, TypedAndSteppedSizesRescaleTheFrames)
{
    // The steps run in order on one paper, each from the size the step before left.
    dialog->SetBasePaper(0); // 100.0 × 148.0
    struct Step
    {
        const char *edit;
        const char *typed; // nullptr: the key instead
        Qt::Key key;
        const char *shown;
        int width, height;
    } steps[] = {
        {"edPaperWidth", "150", Qt::Key_unknown, "150.0", 1500, 1480},
        {"edPaperWidth", "abc", Qt::Key_unknown, "150.0", 1500, 1480},
        {"edPaperWidth", "1.2.3", Qt::Key_unknown, "150.0", 1500, 1480},
        {"edPaperWidth", "", Qt::Key_unknown, "150.0", 1500, 1480},
        {"edPaperWidth", "99.96", Qt::Key_unknown, "100.0", 1000, 1480},
        {"edPaperHeight", "700", Qt::Key_unknown, "594.0", 1000, 5940},
        {"edPaperHeight", "10", Qt::Key_unknown, "50.0", 1000, 500},
        {"edPaperHeight", nullptr, Qt::Key_PageUp, "51.0", 1000, 510},
        {"edPaperHeight", nullptr, Qt::Key_Up, "51.1", 1000, 511},
        {"edPaperHeight", nullptr, Qt::Key_PageDown, "50.1", 1000, 501},
        {"edPaperHeight", nullptr, Qt::Key_Down, "50.0", 1000, 500},
        {"edPaperHeight", nullptr, Qt::Key_Down, "50.0", 1000, 500},
    };
    for (const Step &s : steps) {
        if (s.typed) {
            TypeSize(s.edit, QString::fromLatin1(s.typed));
        } else {
            Focus(edit(s.edit));
            QTest::keyClick(edit(s.edit), s.key);
        }
        EXPECT_EQ(edit(s.edit)->text(), QString::fromLatin1(s.shown)) << s.typed;
        EXPECT_EQ(dialog->Paper().Width(), TenthMm(s.width)) << s.typed;
        EXPECT_EQ(dialog->Paper().Height(), TenthMm(s.height)) << s.typed;
        // The expected paper is rebuilt from shipped paper 0 at every step. This checks that the
        // frames are scaled from the base each time and not from the previous step, with the
        // frames listed by AddressFixedFrames(0) kept fixed.
        TPaperFormat expected = shipped.Papers[0];
        ScaleFrames(expected, shipped.Papers[0], TenthMm(s.width), TenthMm(s.height), AddressFixedFrames(0));
        EXPECT_EQ(dialog->Paper().ToBytes(), expected.ToBytes()) << s.typed;
    }
    // Vertical writing: the barcode, pushed off the bottom of a 50 mm paper, ends at its bottom.
    const DesignRectangle barcode = dialog->Paper().NormalFrame(TPaperFormat::NormalBarcode);
    // At 50 mm the barcode ends exactly at the paper's bottom, converted with PaperPixels, and
    // keeps its original height.
    EXPECT_EQ(barcode.Bottom, PaperPixels(TenthMm(500)));
    EXPECT_EQ(barcode.height(), shipped.Papers[0].NormalFrame(TPaperFormat::NormalBarcode).height());
}

TEST_F(CustomPaperDialog, TheRecordItGivesBack)
{
    const QString Background = QStringLiteral("Bg.bmp");
    struct Case
    {
        const char *width; // typed, nullptr: unchanged
        bool keepsBackground;
    } cases[] = {{nullptr, true}, {"101", false}};
    for (const Case &c : cases) {
        // A new dialog replaces the previous one for each case, so nothing typed carries over.
        dialog = std::make_unique<TCustomLayoutFormatDialog>(*owner);
        dialog->show();
        dialog->SetBasePaper(4);
        TPaperFormat withBackground = dialog->Paper();
        withBackground.SetBackgroundName(Background);
        // The starting record has an empty name and a background. Setting it leaves the name edit
        // empty.
        TCustomPaper start = NewCustomPaper(withBackground, 4, QString());
        dialog->SetCustomPaper(start);
        EXPECT_TRUE(edit("edName")->text().isEmpty());
        if (c.width)
            TypeSize("edPaperWidth", QString::fromLatin1(c.width));
        edit("edName")->setText(QStringLiteral("  社用  "));
        TCustomPaper record;
        // The id set here is overwritten: GetCustomPaper gives back id 0.
        record.SetId(99);
        dialog->GetCustomPaper(record);
        const TPaperFormat paper = record.Paper();
        EXPECT_EQ(record.Id(), 0) << c.width;
        EXPECT_EQ(record.BaseIndex(), 4);
        EXPECT_EQ(record.WritingFlag(), 0);
        EXPECT_EQ(paper.Kind(), PaperEnvelope);
        EXPECT_EQ(paper.Category(), QStringLiteral("カスタム"));
        EXPECT_EQ(paper.Name(), QStringLiteral("社用"));
        // The background survives only when the size is unchanged. Typing a width of 101 drops it.
        EXPECT_EQ(paper.BackgroundName(), c.keepsBackground ? Background : QString()) << c.width;
    }
}

TEST_F(CustomPaperDialog, NameChecksOnOk)
{
    // The custom file gets an envelope named 社用 before the owner is recreated. The dialog is reset
    // first because it was constructed from the old owner.
    WriteCustoms(1, {CustomFrom(4, 1, QStringLiteral("社用"))});
    dialog.reset();
    owner = std::make_unique<TNewLayoutDialog>(nullptr);
    dialog = std::make_unique<TCustomLayoutFormatDialog>(*owner);
    dialog->SetBasePaper(4);
    dialog->show();
    dialog->activateWindow();
    struct Case
    {
        const char *name;
        const char *message; // nullptr: closes
    } cases[] = {
        {"   ", "用紙名を入力してください  "},
        {" 社用 ", "指定された用紙名はすでに使われています  "},
        {"社用２", nullptr},
    };
    // Each rejected name adds one information message box and keeps the dialog visible. The
    // accepted name closes it with Accepted, so it must be the last case.
    for (const Case &c : cases) {
        const int before = boxes.count();
        edit("edName")->setText(QString::fromUtf8(c.name));
        find<QAbstractButton>(QStringLiteral("btnOK"), dialog.get())->click();
        if (c.message) {
            ASSERT_EQ(boxes.count(), before + 1) << c.name;
            EXPECT_EQ(boxes.last().text, QString::fromUtf8(c.message));
            EXPECT_EQ(boxes.last().icon, unsigned(MB_ICONINFORMATION));
            EXPECT_TRUE(dialog->isVisible()) << c.name;
        } else {
            EXPECT_EQ(boxes.count(), before);
            EXPECT_FALSE(dialog->isVisible());
            EXPECT_EQ(dialog->result(), QDialog::Accepted);
        }
    }
    // A postcard of the same name is no clash.
    EXPECT_FALSE(owner->CustomPaperNameExists(QStringLiteral("社用"), PaperPostcard));
}

} // namespace
