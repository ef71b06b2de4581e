// The label designer's new-paper dialog on our shipped papers: the label and card pages, the record
// each control chooses, the preselection, and custom papers registered and deleted with their sheets.
#include "designers/dialogs/LblFmt.h"

#include "PaperDialogFixture.h"
#include "common/controls/NumEdit.h"
#include "common/controls/UpDownEdit.h"
#include "designers/dialogs/CstmLbl.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

namespace {

// These are shorter names for the fixture's shipped record indices. The tests rely on Label12 + 1
// and Label21 + 1 being the sideways records of the two labels, and on CardRecord + 1 and + 2
// being the card's sideways records.
constexpr int Label12 = ShippedLabel12;
constexpr int Label21 = ShippedLabel21;
constexpr int CardRecord = ShippedCard;

// Tests TNewLabelDialog against the shipped papers that PaperDialogTest provides, finding widgets
// by object name through the fixture's find.
class NewLabelDialog : public PaperDialogTest
{
protected:
    QListWidget *list(const char *name) { return find<QListWidget>(QString::fromLatin1(name)); }
    QComboBox *combo(const char *name) { return find<QComboBox>(QString::fromLatin1(name)); }
    QString label(const char *name) { return find<QLabel>(QString::fromLatin1(name))->text(); }

    // Custom papers made from the records, each with a copy of its record's sheet, ids from 1 on.
    void WriteLabelCustoms(const QList<int> &records)
    {
        // Each paper is named 控え followed by the count before it is added, so the records give
        // 控え0, 控え1 and so on. Its sheet is looked up through the record's SheetIndex. A failed
        // ASSERT here stops only this helper.
        TCustomPapers customs;
        for (int record : records)
            AppendCustomLabelPaper(customs, CustomFrom(record, 0, QStringLiteral("控え%1").arg(customs.Papers.size())),
                                   *shipped.Sheet(shipped.Papers[record].SheetIndex()));
        ASSERT_TRUE(WriteFileBytes(CustomPaperPath(), customs.ToBytes()));
    }

    // Registers a custom paper of the page's kind through the custom dialog, named name.
    void Register(const char *addButton, const QString &name)
    {
        // The handler is set before the press because the custom dialog is modal and opens during
        // it; the handler fills in the name and confirms.
        WhenModalShows([&](QWidget *modal) {
            find<QLineEdit>(QStringLiteral("edName"), modal)->setText(name);
            find<QAbstractButton>(QStringLiteral("btnOK"), modal)->click();
        });
        press(addButton);
    }

    // With no paper shown, nothing is chosen: OK cannot return a paper of another kind nor a deleted
    // one, and the page's 登録 has nothing to start from.
    void ExpectNothingChosen(const TNewLabelDialog &dialog, uint8_t kind)
    {
        // The add button is picked by kind, and its name also tags the failure messages.
        const char *add = kind == PaperCardSheet ? "bbtnCrdAdd" : "bbtnLblAdd";
        EXPECT_FALSE(dialog.HasPaper()) << add;
        EXPECT_FALSE(enabled("btnOK")) << add;
        EXPECT_FALSE(enabled(add));
        // OK with nothing chosen must leave the dialog open.
        press("btnOK");
        EXPECT_TRUE(dialog.isVisible()) << add;
    }
};

TEST_F(NewLabelDialog, EachKindOpensOnItsFirstRecord)
{
    // Each case holds the kind, the caption of the count label, the record chosen first, the
    // category combo, the papers listed and the count shown for that record.
    struct Case
    {
        uint8_t kind;
        const char *count;
        int32_t index;
        const char *category;
        QStringList papers;
        const char *num;
    } cases[] = {
        {PaperLabelSheet,
         "ラベル数：",
         Label12,
         "cbxLblCategory",
         {"１２面（86.4x42.3mm）", "２１面（70.0x42.3mm）"},
         "2 x 6 枚"},
        {PaperCardSheet, "カード数：", CardRecord, "cbxCrdCategory", {"１０面（91x55mm）"}, "2 x 5 枚"},
    };
    for (const Case &c : cases) {
        TNewLabelDialog dialog(nullptr);
        dialog.SetPaperKind(c.kind);
        // Record 0 is of neither kind, so SelectPaper(0) falls back to the kind's first record.
        dialog.SelectPaper(0);
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("新規作成"));
        EXPECT_EQ(dialog.HelpContext(), 240);
        EXPECT_EQ(label("lblNumCaption"), QString::fromUtf8(c.count));
        EXPECT_EQ(dialog.PaperIndex(), c.index) << c.count;
        // The shipped papers give a single category for each kind.
        EXPECT_EQ(Texts(combo(c.category)).size(), 1);
        EXPECT_EQ(Texts(list(c.kind == PaperCardSheet ? "lbCard" : "lbLabel")), c.papers);
        EXPECT_EQ(label("lblSheetSize"), QStringLiteral("210.0 x 297.0 mm"));
        EXPECT_EQ(label("lblNum"), QString::fromUtf8(c.num));
        EXPECT_TRUE(enabled("btnOK"));
        // Change mode retitles the dialog.
        dialog.SetChangeMode(true);
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("用紙の変更"));
    }
}

TEST_F(NewLabelDialog, ButtonsChooseTheRecord)
{
    // Steps run in order on one dialog per kind, each starting from the state the previous step
    // left. The expected count swaps columns and rows when the direction turns, so 2 x 6 becomes 6
    // x 2.
    struct Step
    {
        uint8_t kind;
        const char *press; // a button, or "row N"
        int32_t index;
        bool wordVEnabled;
        const char *num;
    } steps[] = {
        {PaperLabelSheet, "rbLblH", Label12 + 1, false, "6 x 2 枚"},
        {PaperLabelSheet, "row 1", Label21 + 1, false, "7 x 3 枚"},
        {PaperLabelSheet, "rbLblV", Label21, false, "3 x 7 枚"},
        {PaperCardSheet, "rbCrdH", CardRecord + 1, true, "5 x 2 枚"},
        {PaperCardSheet, "rbCrdWordV", CardRecord + 2, true, "5 x 2 枚"},
        {PaperCardSheet, "rbCrdV", CardRecord, false, "2 x 5 枚"},
    };
    std::unique_ptr<TNewLabelDialog> dialog;
    uint8_t kind = 0;
    for (const Step &s : steps) {
        // A new kind gets a fresh dialog, so the card steps do not start from the label state.
        if (s.kind != kind) {
            dialog = std::make_unique<TNewLabelDialog>(nullptr);
            dialog->SetPaperKind(s.kind);
            dialog->SelectPaper(0);
            dialog->show();
            kind = s.kind;
        }
        const QString action = QString::fromLatin1(s.press);
        // "row N" picks row N of the label list. The sideways direction chosen before is kept, so
        // row 1 gives Label21 + 1.
        if (action.startsWith(QStringLiteral("row ")))
            list("lbLabel")->setCurrentRow(action.mid(4).toInt());
        else
            press(s.press);
        EXPECT_EQ(dialog->PaperIndex(), s.index) << s.press;
        EXPECT_EQ(dialog->Paper().Name(), shipped.Papers[s.index].Name()) << s.press;
        EXPECT_EQ(label("lblNum"), QString::fromUtf8(s.num)) << s.press;
        // Vertical writing on cards is offered only when the card is sideways. Going back upright
        // disables it and checks horizontal writing.
        if (kind == PaperCardSheet) {
            EXPECT_EQ(enabled("rbCrdWordV"), s.wordVEnabled) << s.press;
            if (!s.wordVEnabled) {
                EXPECT_TRUE(checked("rbCrdWordH")) << s.press;
            }
        }
    }
}

TEST_F(NewLabelDialog, PreselectionFallsBackToTheFirstRecordOfTheKind)
{
    // Writes one custom label, made from the sideways 12-up record, which is reached as index −1.
    WriteLabelCustoms({Label12 + 1});
    // Record 0, a card record and a negative index without a custom paper all fall back to
    // Label12. A valid label record is kept. −1 finds the custom paper, the only case whose delete
    // button is enabled.
    struct Case
    {
        int32_t given;
        int32_t chosen;
        bool deletable;
    } cases[] = {
        {0, Label12, false}, {Label21 + 1, Label21 + 1, false}, {CardRecord, Label12, false}, {-7, Label12, false},
        {-1, -1, true},
    };
    for (const Case &c : cases) {
        TNewLabelDialog dialog(nullptr);
        dialog.SetPaperKind(PaperLabelSheet);
        dialog.SelectPaper(c.given);
        EXPECT_EQ(dialog.PaperIndex(), c.chosen) << c.given;
        EXPECT_EQ(enabled("bbtnLblDelete"), c.deletable) << c.given;
        if (c.chosen < 0) {
            // A custom paper is listed under the custom category.
            EXPECT_EQ(combo("cbxLblCategory")->currentText(), CustomCategory);
            // A custom paper keeps only its own direction.
            EXPECT_TRUE(checked("rbLblH"));
            EXPECT_FALSE(enabled("rbLblV"));
        }
    }
}

TEST_F(NewLabelDialog, WithoutARecordOfTheKindNothingIsChosen)
{
    // Keeps only the records before Label12, so every label and card record is dropped.
    TStandardPapers addressOnly = shipped;
    addressOnly.Papers.resize(Label12);
    ASSERT_TRUE(WriteFileBytes(StandardPaperPath(), addressOnly.ToBytes()));
    TNewLabelDialog dialog(nullptr);
    dialog.SetPaperKind(PaperLabelSheet);
    dialog.SelectPaper(0);
    EXPECT_FALSE(dialog.HasPaper());
    EXPECT_FALSE(enabled("btnOK"));
    EXPECT_FALSE(enabled("bbtnLblAdd"));
}

TEST_F(NewLabelDialog, ARegisteredSidewaysLabelOwnsItsSheetUnturned)
{
    {
        TNewLabelDialog dialog(nullptr);
        dialog.SetPaperKind(PaperLabelSheet);
        dialog.SelectPaper(0);
        dialog.show();
        // The direction is made sideways first, so the registered paper's base is Label12 + 1.
        press("rbLblH");
        // The leading and trailing spaces are trimmed from the stored name.
        Register("bbtnLblAdd", QStringLiteral("  横ラベル "));
        EXPECT_EQ(combo("cbxLblCategory")->currentText(), CustomCategory);
        EXPECT_EQ(Texts(list("lbLabel")), QStringList{QStringLiteral("横ラベル")});
        // The first custom paper, id 1, is index −1.
        EXPECT_EQ(dialog.PaperIndex(), -1);
        EXPECT_EQ(dialog.Sheet(), *shipped.Sheet(2));
        EXPECT_TRUE(enabled("bbtnLblDelete"));
        EXPECT_FALSE(enabled("rbLblV"));
        // The custom file is written when the dialog goes, so it is read after this scope.
        press("btnOK");
    }
    const TCustomPapers customs = ReadCustoms();
    ASSERT_EQ(customs.Papers.size(), 1);
    ASSERT_EQ(customs.Sheets.size(), 1);
    const TPaperFormat paper = customs.Papers[0].Paper();
    EXPECT_EQ(paper.Name(), QStringLiteral("横ラベル"));
    // Sheet indices are 1-based: index 1 names Sheets[0], the copy of shipped sheet 2.
    EXPECT_EQ(paper.SheetIndex(), 1);
    EXPECT_EQ(customs.Sheets[0], *shipped.Sheet(2));
    EXPECT_EQ(customs.Papers[0].BaseIndex(), Label12 + 1);
    EXPECT_EQ(customs.Papers[0].WritingFlag(), 0); // the base is higher than wide
}

// A custom label larger than its base paper's sheet, on a sheet of its own: registering another
// paper from it starts from its own sizes, and what the custom dialog shows is what is stored.
TEST_F(NewLabelDialog, RegisteringFromALargeCustomPaperKeepsItsSizes)
{
    // Each case holds the base record, the sizes set on the custom paper, its own sheet, and the
    // ten texts the custom dialog shows.
    struct Case
    {
        int record;
        TenthMm width, height;
        TSheetLayout sheet;
        QStringList shown; // the custom dialog's ten values
    } cases[] = {
        {Label12,
         TenthMm(2400),
         TenthMm(3100),
         {TenthMm(2600), TenthMm(3200), 1, 1, TenthMm(100), TenthMm(50), TenthMm(0), TenthMm(0)},
         {"260.0", "320.0", "240.0", "310.0", "1", "1", "10.0", "5.0", "0.0", "0.0"}},
        // Sideways: shown turned, 320.0 wide on a base sheet shown 297.0 wide.
        {Label12 + 1,
         TenthMm(3100),
         TenthMm(2400),
         {TenthMm(2600), TenthMm(3200), 1, 1, TenthMm(60), TenthMm(40), TenthMm(0), TenthMm(0)},
         {"320.0", "260.0", "310.0", "240.0", "1", "1", "4.0", "14.0", "0.0", "0.0"}},
    };
    for (const Case &c : cases) {
        // The custom paper gets sizes beyond its base and a sheet of 260.0 × 320.0 mm, larger than
        // the base's 210.0 × 297.0.
        TCustomPaper large = CustomFrom(c.record, 0, QStringLiteral("大判"));
        TPaperFormat paper = large.Paper();
        paper.SetWidth(c.width);
        paper.SetHeight(c.height);
        large.SetPaper(paper);
        TCustomPapers customs;
        AppendCustomLabelPaper(customs, large, c.sheet);
        ASSERT_TRUE(WriteFileBytes(CustomPaperPath(), customs.ToBytes()));
        {
            TNewLabelDialog dialog(nullptr);
            dialog.SetPaperKind(PaperLabelSheet);
            // −1 selects the one custom paper.
            dialog.SelectPaper(-1);
            dialog.show();
            QStringList shown;
            WhenModalShows([&](QWidget *modal) {
                auto *custom = qobject_cast<TCustomLabelDialog *>(modal);
                ASSERT_NE(custom, nullptr);
                // The edits are read in ui.values order, the order of the expected list.
                for (const TUpDownEdit *value : custom->ui.values)
                    shown << value->edit()->text();
                custom->ui.edName->setText(QStringLiteral("写し"));
                custom->ui.btnOK->click();
            });
            press("bbtnLblAdd");
            EXPECT_EQ(shown, c.shown) << c.record;
            // OK lets the dialog go, which writes both papers and both sheets.
            press("btnOK");
        }
        const TCustomPapers stored = ReadCustoms();
        ASSERT_EQ(stored.Papers.size(), 2) << c.record;
        const TPaperFormat copy = stored.Papers[1].Paper();
        // The copy keeps the large sizes rather than those of its base record, and keeps its own
        // copy of the large sheet.
        EXPECT_EQ(copy.Width(), c.width) << c.record;
        EXPECT_EQ(copy.Height(), c.height) << c.record;
        ASSERT_EQ(stored.Sheets.size(), 2) << c.record;
        EXPECT_EQ(stored.Sheets[1], c.sheet) << c.record;
    }
}

// Without a label in Lyt.fmt, deleting the only custom label leaves no paper to start from: 登録
// opens nothing.
TEST_F(NewLabelDialog, RegistrationFromADeletedCustomPaperDoesNothing)
{
    TStandardPapers addressOnly = shipped;
    // Without label records only the custom paper is listed, so deleting it leaves the label list
    // empty.
    addressOnly.Papers.resize(Label12);
    ASSERT_TRUE(WriteFileBytes(StandardPaperPath(), addressOnly.ToBytes()));
    WriteLabelCustoms({Label12});
    TNewLabelDialog dialog(nullptr);
    dialog.SetPaperKind(PaperLabelSheet);
    // With no SelectPaper call, the dialog opens on the listed custom paper.
    dialog.show();
    ASSERT_EQ(dialog.PaperIndex(), -1);
    press("bbtnLblDelete");
    ASSERT_EQ(list("lbLabel")->count(), 0);
    bool opened = false;
    // If the custom dialog opened, it would run its own event loop and this timer would fire while
    // it is the active modal widget. The handler records that in opened and rejects it.
    QTimer::singleShot(0, &dialog, [&opened] {
        if (auto *custom = qobject_cast<TCustomLabelDialog *>(QApplication::activeModalWidget())) {
            opened = true;
            custom->reject();
        }
    });
    press("bbtnLblAdd");
    // Runs the timer when no modal loop did.
    QCoreApplication::processEvents();
    EXPECT_FALSE(opened);
    press("btnCancel");
    // With every custom paper deleted, the file is removed when the dialog goes, even after a
    // cancel.
    EXPECT_FALSE(QFile::exists(CustomPaperPath()));
}

TEST_F(NewLabelDialog, DeletionTakesTheSheetAndTheInUsePaperStays)
{
    // Makes three papers named 控え0, 控え1 and 控え2; 控え2 takes the sheet of the sideways 12-up record.
    WriteLabelCustoms({Label12, Label21, Label12 + 1});
    {
        TNewLabelDialog dialog(nullptr);
        dialog.SetPaperKind(PaperLabelSheet);
        dialog.SelectPaper(-1);
        dialog.show();
        // Index −1 is the paper of the open layout, so its deletion is refused with a box.
        press("bbtnLblDelete");
        ASSERT_EQ(boxes.count(), 1);
        EXPECT_EQ(boxes.last().text, QStringLiteral("使用中の用紙は削除できません  "));
        // Row 1, 控え1, is not in use and can be deleted.
        list("lbLabel")->setCurrentRow(1);
        press("bbtnLblDelete");
        EXPECT_EQ(Texts(list("lbLabel")), (QStringList{QStringLiteral("控え0"), QStringLiteral("控え2")}));
        EXPECT_EQ(dialog.Sheet(), *shipped.Sheet(2)); // 控え2 still has the sheet it was made with
        press("btnCancel");
    }
    // The cancel still writes the deletion: 控え1's sheet goes, and 控え2's sheet index now points at
    // Sheets[1].
    const TCustomPapers left = ReadCustoms();
    ASSERT_EQ(left.Sheets.size(), 2);
    EXPECT_EQ(left.Papers[1].Paper().SheetIndex(), 2);
    EXPECT_EQ(left.Sheets[1], *shipped.Sheet(2));
}

TEST_F(NewLabelDialog, CancelIsRefusedWhileTheOpenPaperIsGone)
{
    WriteLabelCustoms({CardRecord});
    TNewLabelDialog dialog(nullptr);
    dialog.SetPaperKind(PaperCardSheet);
    dialog.SelectPaper(-5); // deleted meanwhile: the first card record stands in
    EXPECT_EQ(dialog.PaperIndex(), CardRecord);
    dialog.show();
    // Cancel is refused because the open paper, −5, is gone; OK is accepted instead.
    press("btnCancel");
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().text, QStringLiteral("選択した用紙は削除されています  \r\n新しい用紙を設定してください"));
    EXPECT_TRUE(dialog.isVisible());
    press("btnOK");
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(ReadCustoms().Papers.size(), 1); // written back at the close, untouched
}

// A custom-paper file that is there but cannot be read is named when the dialog opens and left as it
// is when the dialog goes by its cancel.
TEST_F(NewLabelDialog, AnUnreadableCustomFileIsNamedAndLeftAsItIs)
{
    WriteLabelCustoms({Label12, CardRecord});
    const QByteArray papers = ReadFileBytes(CustomPaperPath());
    ASSERT_TRUE(QFile::remove(CustomPaperPath()));
    // Replaces the file with one the fixture makes unreadable. before captures what stands at the
    // path so it can be compared afterwards.
    const UnreadableFile file(CustomPaperPath(), UnreadableKind::NoPermission, papers);
    ASSERT_TRUE(file.made());
    const QByteArray before = WhatStandsAt(CustomPaperPath());
    const QString unreadable = UnreadableCustomsText();
    {
        ReadsAsOwner owner;
        TNewLabelDialog dialog(nullptr);
        dialog.SetPaperKind(PaperLabelSheet);
        dialog.show();
        // One box appears when the dialog opens, naming the file, and the custom category is left
        // out.
        ASSERT_EQ(boxes.count(), 1);
        EXPECT_EQ(boxes.last().text, unreadable);
        EXPECT_FALSE(Texts(combo("cbxLblCategory")).contains(CustomCategory));
        press("btnCancel");
        EXPECT_FALSE(dialog.isVisible());
    }
    // No further box appears at close, and the file is neither rewritten nor kept aside as .bak.
    EXPECT_EQ(boxes.count(), 1);
    EXPECT_EQ(WhatStandsAt(CustomPaperPath()), before);
    EXPECT_FALSE(QFile::exists(CustomPaperPath() + QStringLiteral(".bak")));
}

// Without a record of the kind in Lyt.fmt there is nothing to fall back to: the custom paper the
// page lists stays chosen, as it is shown.
TEST_F(NewLabelDialog, WithoutARecordOfTheKindTheListedCustomPaperIsChosen)
{
    for (uint8_t kind : {PaperLabelSheet, PaperCardSheet}) {
        // Every pass removes both kinds from Lyt.fmt, and the custom file is rewritten for the
        // kind under test.
        WriteStandardWithout({PaperLabelSheet, PaperCardSheet});
        WriteLabelCustoms({kind == PaperCardSheet ? CardRecord : Label12});
        // Neither 0 nor a missing id −9 has a record to fall back to, so the listed custom paper,
        // id 1, stays chosen.
        for (int32_t given : {0, -9}) {
            TNewLabelDialog dialog(nullptr);
            dialog.SetPaperKind(kind);
            dialog.SelectPaper(given);
            dialog.show();
            EXPECT_EQ(list(kind == PaperCardSheet ? "lbCard" : "lbLabel")->currentRow(), 0) << given;
            EXPECT_TRUE(dialog.HasPaper()) << given;
            EXPECT_EQ(dialog.PaperIndex(), -1) << given;
            EXPECT_EQ(dialog.Paper().Name(), QStringLiteral("控え0")) << given;
            EXPECT_TRUE(enabled("btnOK")) << given;
            press("btnOK");
            EXPECT_EQ(dialog.result(), QDialog::Accepted) << given;
        }
    }
}

TEST_F(NewLabelDialog, DeletingTheOnlyPaperOfAKindChoosesNothing)
{
    struct Case
    {
        uint8_t kind;
        int record;
        const char *deleteButton;
    } cases[] = {{PaperLabelSheet, Label12, "bbtnLblDelete"}, {PaperCardSheet, CardRecord, "bbtnCrdDelete"}};
    for (const Case &c : cases) {
        // Lyt.fmt loses only the kind under test.
        WriteStandardWithout({c.kind});
        WriteLabelCustoms({c.record});
        TNewLabelDialog dialog(nullptr);
        dialog.SetPaperKind(c.kind);
        dialog.show();
        ASSERT_EQ(dialog.PaperIndex(), -1) << c.deleteButton;
        press(c.deleteButton);
        ASSERT_EQ(list(c.kind == PaperCardSheet ? "lbCard" : "lbLabel")->count(), 0) << c.deleteButton;
        // After the only paper is deleted, the index no longer names it and the count falls to 1 x
        // 1.
        EXPECT_NE(dialog.PaperIndex(), -1) << c.deleteButton;
        EXPECT_EQ(label("lblNum"), QStringLiteral("1 x 1 枚")) << c.deleteButton;
        ExpectNothingChosen(dialog, c.kind);
    }
}

// Turning to a kind that Lyt.fmt lacks leaves the other kind's paper unchosen.
TEST_F(NewLabelDialog, AKindWithoutPapersChoosesNothing)
{
    // shown is opened first and has papers; the dialog then turns to lacking.
    struct Case
    {
        uint8_t shown, lacking;
        int32_t first;
    } cases[] = {
        {PaperLabelSheet, PaperCardSheet, Label12},
        {PaperCardSheet, PaperLabelSheet, CardRecord - 4}, // the four label records gone
    };
    for (const Case &c : cases) {
        WriteStandardWithout({c.lacking});
        TNewLabelDialog dialog(nullptr);
        dialog.SetPaperKind(c.shown);
        dialog.show();
        ASSERT_TRUE(dialog.HasPaper()) << int(c.shown);
        EXPECT_EQ(dialog.PaperIndex(), c.first) << int(c.shown);
        // Switching to the lacking kind must not keep the other kind's paper as the choice.
        dialog.SetPaperKind(c.lacking);
        EXPECT_EQ(list(c.lacking == PaperCardSheet ? "lbCard" : "lbLabel")->count(), 0) << int(c.shown);
        ExpectNothingChosen(dialog, c.lacking);
    }
}

} // namespace
