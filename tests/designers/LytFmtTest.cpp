// The new-paper dialog on our shipped papers: lists, the paper each control chooses, the preview,
// custom papers registered and deleted, and the file written when the dialog goes.
#include "designers/dialogs/LytFmt.h"

#include "PaperDialogFixture.h"
#include "common/controls/PaintPanel.h"
#include "designers/dialogs/CstmLyt.h"

#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QStackedWidget>
#include <QTest>

namespace {

// Uses the same fixture as the label tests, here for TNewLayoutDialog's postcard and envelope
// pages.
class NewLayoutDialog : public PaperDialogTest
{
protected:
    QListWidget *list(const char *name) { return find<QListWidget>(QString::fromLatin1(name)); }
    QComboBox *combo(const char *name) { return find<QComboBox>(QString::fromLatin1(name)); }
    QString label(const char *name) { return find<QLabel>(QString::fromLatin1(name))->text(); }

    // Registers a custom paper of the page's kind through the custom dialog, named name.
    void Register(const char *addButton, const QString &name)
    {
        // The handler is set before the press because the custom dialog is modal and opens during
        // it.
        WhenModalShows([&](QWidget *modal) {
            find<QLineEdit>(QStringLiteral("edName"), modal)->setText(name);
            find<QAbstractButton>(QStringLiteral("btnOK"), modal)->click();
        });
        press(addButton);
    }

    // With no paper shown on the page, nothing is chosen: OK cannot return the paper of another page
    // nor a deleted one, and 登録 has nothing to start from.
    void ExpectNothingChosen(const TNewLayoutDialog &dialog, const char *what)
    {
        // Every add button, not only the page's own, is disabled, and OK leaves the dialog open.
        for (const char *button : {"btnOK", "bbtnPstAdd", "bbtnEnvAdd"})
            EXPECT_FALSE(enabled(button)) << button << " " << what;
        press("btnOK");
        EXPECT_TRUE(dialog.isVisible()) << what;
    }
};

TEST_F(NewLayoutDialog, OpensOnTheShippedPapers)
{
    TNewLayoutDialog dialog(nullptr);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("新規作成"));
    EXPECT_EQ(dialog.HelpContext(), 140);
    // There are two kinds, each a page of pgcPaper, and the envelope list shows the papers of its
    // first category.
    EXPECT_EQ(Texts(combo("cbxPaperKind")), (QStringList{"はがき", "封筒"}));
    EXPECT_EQ(Texts(combo("cbxPstCategory")), (QStringList{"はがき"}));
    EXPECT_EQ(Texts(list("lbPostcard")), (QStringList{"通常はがき", "Ａ４　はがき４面"}));
    EXPECT_EQ(Texts(combo("cbxEnvCategory")), (QStringList{"長形封筒", "角形封筒"}));
    EXPECT_EQ(Texts(list("lbEnvelope")), (QStringList{"長形３号", "長形４号"}));
    // Upright card, vertical writing and address data are the defaults.
    for (const char *name : {"rbPostCardV", "rbEnvCardV", "rbEnvWordV", "rbEnvAdrs"})
        EXPECT_TRUE(checked(name)) << name;
    // Shipped papers have no delete.
    EXPECT_FALSE(enabled("bbtnPstDelete"));
    EXPECT_FALSE(enabled("bbtnEnvDelete"));
    // PaperCount counts every record, of any kind.
    EXPECT_EQ(dialog.PaperCount(), shipped.Papers.size());
    EXPECT_EQ(dialog.GetPaperRecord(4).Name(), QStringLiteral("長形３号"));
    dialog.SetChangeMode(true);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("用紙の変更"));
}

TEST_F(NewLayoutDialog, ControlsChooseTheRecord)
{
    TNewLayoutDialog dialog(nullptr);
    dialog.show();
    dialog.SelectPaper(0);
    // Records come in variants of one paper. Postcards come upright then sideways (0, 1; 2, 3).
    // Envelopes come upright with vertical writing, upright with horizontal writing, then sideways
    // (4, 5, 6; 7…). Each step keeps the other controls' state, so row 1 after sideways gives 3,
    // and row 1 after upright vertical gives 7.
    struct Step
    {
        const char *action; // a button pressed, or "row N" of the page's list, or "kind N"
        int32_t index;
    } steps[] = {
        {"rbPostCardH", 1}, {"row 1", 3},      {"rbPostCardV", 2}, {"kind 1", 4}, {"rbEnvWordH", 5},
        {"rbEnvCardH", 6},  {"rbEnvCardV", 5}, {"rbEnvWordV", 4},  {"row 1", 7},
    };
    for (const Step &s : steps) {
        const QString action = QString::fromLatin1(s.action);
        // The list used is the current page's: the postcard list on page 0, the envelope list on
        // page 1.
        if (action.startsWith(QStringLiteral("row "))) {
            (dialog.ui.pgcPaper->currentIndex() == 0 ? list("lbPostcard") : list("lbEnvelope"))
                ->setCurrentRow(action.mid(4).toInt());
        } else if (action.startsWith(QStringLiteral("kind "))) {
            combo("cbxPaperKind")->setCurrentIndex(action.mid(5).toInt());
        } else {
            press(s.action);
        }
        EXPECT_EQ(dialog.PaperIndex(), s.index) << s.action;
        // Compared byte for byte, the chosen paper equals the shipped record.
        EXPECT_EQ(dialog.Paper().ToBytes(), shipped.Papers[s.index].ToBytes()) << s.action;
        if (action == QLatin1String("rbEnvCardH")) {
            EXPECT_TRUE(checked("rbEnvWordH")); // sideways forces horizontal writing
            EXPECT_FALSE(enabled("rbEnvWordV"));
        }
        if (action == QLatin1String("rbEnvCardV")) {
            EXPECT_TRUE(enabled("rbEnvWordV"));
        }
    }
}

TEST_F(NewLayoutDialog, EnterInAPaperListGoesToTheChosenDirection)
{
    TNewLayoutDialog dialog(nullptr);
    dialog.show();
    // The window is activated so that key events and focus reach the dialog.
    dialog.activateWindow();
    struct Case
    {
        int32_t paper;
        const char *list;
        const char *reached;
    } cases[] = {{1, "lbPostcard", "rbPostCardH"}, {0, "lbPostcard", "rbPostCardV"}, {6, "lbEnvelope", "rbEnvCardH"}};
    // Selecting a paper checks its direction, and Return in the list moves focus to that checked
    // direction button.
    for (const Case &c : cases) {
        dialog.SelectPaper(c.paper);
        QWidget *from = list(c.list);
        from->setFocus();
        // Focus changes pass through the event loop, so both checks wait for them.
        ASSERT_TRUE(WaitUntil([from] { return from->hasFocus(); }));
        QTest::keyClick(from, Qt::Key_Return);
        EXPECT_TRUE(WaitUntil([&] { return find<QWidget>(QString::fromLatin1(c.reached))->hasFocus(); })) << c.reached;
    }
}

TEST_F(NewLayoutDialog, PaperInformationAndSheet)
{
    TNewLayoutDialog dialog(nullptr);
    dialog.show();
    dialog.SelectPaper(1);
    EXPECT_TRUE(checked("rbPostCardH"));
    EXPECT_EQ(label("lblPostCardSize"), QStringLiteral("100.0 x 148.0 mm"));
    EXPECT_EQ(label("lblPostCardSheetSize"), QStringLiteral("100.0 x 148.0 mm"));
    EXPECT_EQ(label("lblPostCardNum"), QStringLiteral("1 x 1 枚"));
    // A single-paper record has the default sheet layout.
    EXPECT_EQ(dialog.Sheet(), TSheetLayout());
    dialog.SelectPaper(3);
    EXPECT_EQ(list("lbPostcard")->currentItem()->text(), QStringLiteral("Ａ４　はがき４面"));
    EXPECT_EQ(label("lblPostCardSheetSize"), QStringLiteral("210.0 x 297.0 mm"));
    EXPECT_EQ(label("lblPostCardNum"), QStringLiteral("2 x 2 枚"));
    // The A4 record lays 2 x 2 papers on shipped sheet 0.
    EXPECT_EQ(dialog.Sheet(), shipped.Sheets[0]);
    // The card panel's place is recomputed from the preview panel's size, as the dialog computes
    // it.
    const TPaperPreview expected = NewLayoutPreview(shipped.Papers[3], shipped.Sheets[0], dialog.ui.pnlPreview->size());
    EXPECT_EQ(dialog.ui.pnlCard->geometry(), expected.Panel);
    EXPECT_FALSE(dialog.NoBarcode());
    EXPECT_EQ(dialog.BarcodeSize(), 3);

    dialog.SelectPaper(11); // 角形２号, upright with horizontal writing
    // An envelope record switches to page 1 and to its category.
    EXPECT_EQ(dialog.ui.pgcPaper->currentIndex(), 1);
    EXPECT_EQ(combo("cbxEnvCategory")->currentText(), QStringLiteral("角形封筒"));
    EXPECT_EQ(list("lbEnvelope")->currentItem()->text(), QStringLiteral("角形２号"));
    EXPECT_EQ(label("lblEnvlopeSize"), QStringLiteral("240.0 x 332.0 mm"));
    dialog.SelectPaper(12);
    // Record 12 is sideways, so only horizontal writing is offered.
    EXPECT_FALSE(enabled("rbEnvWordV"));
    EXPECT_TRUE(checked("rbEnvCardH"));
    // A standard index beyond the file, or a label record, falls back to record 0.
    for (int32_t index : {9999, 13}) {
        dialog.SelectPaper(index);
        EXPECT_EQ(dialog.PaperIndex(), 0) << index;
    }
}

TEST_F(NewLayoutDialog, CustomPaperLeavesOnlyItsButtons)
{
    // Sets the id counter to 3 and writes one custom envelope of id 3, made from record 5, which
    // is upright with horizontal writing. It adds a custom category to the envelope page only.
    WriteCustoms(3, {CustomFrom(5, 3, QStringLiteral("社用封筒"))});
    TNewLayoutDialog dialog(nullptr);
    dialog.show();
    EXPECT_EQ(Texts(combo("cbxEnvCategory")), (QStringList{"長形封筒", "角形封筒", "カスタム"}));
    EXPECT_EQ(Texts(combo("cbxPstCategory")), (QStringList{"はがき"}));
    dialog.SelectPaper(-3);
    // Custom papers are chosen by the negative of their id.
    EXPECT_EQ(dialog.PaperIndex(), -3);
    EXPECT_EQ(dialog.ui.pgcPaper->currentIndex(), 1);
    EXPECT_EQ(combo("cbxEnvCategory")->currentText(), QStringLiteral("カスタム"));
    EXPECT_EQ(list("lbEnvelope")->currentItem()->text(), QStringLiteral("社用封筒"));
    EXPECT_TRUE(enabled("bbtnEnvDelete"));
    // A custom paper keeps its base's direction and writing, and the other two buttons are
    // disabled.
    EXPECT_TRUE(checked("rbEnvCardV"));
    EXPECT_TRUE(checked("rbEnvWordH"));
    EXPECT_TRUE(enabled("rbEnvCardV"));
    EXPECT_TRUE(enabled("rbEnvWordH"));
    EXPECT_FALSE(enabled("rbEnvCardH"));
    EXPECT_FALSE(enabled("rbEnvWordV"));
    EXPECT_EQ(dialog.Paper().Category(), QStringLiteral("カスタム"));

    // The paper of the open layout is not deleted.
    press("bbtnEnvDelete");
    // The refusal is a single information box, and the list keeps the paper.
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().text, QStringLiteral("使用中の用紙は削除できません  "));
    EXPECT_EQ(boxes.last().icon, unsigned(MB_ICONINFORMATION));
    EXPECT_EQ(list("lbEnvelope")->count(), 1);
}

TEST_F(NewLayoutDialog, RegistrationTakesTheNextIdAndTheFileItsHeader)
{
    // The counter is 7 and the ids are 3 and 7, so the next id is 8 whatever the gaps below it.
    WriteCustoms(7, {CustomFrom(0, 3, QStringLiteral("三")), CustomFrom(1, 7, QStringLiteral("七"))});
    {
        TNewLayoutDialog dialog(nullptr);
        dialog.show();
        dialog.SelectPaper(0);
        Register("bbtnPstAdd", QStringLiteral("  八  "));
        EXPECT_EQ(combo("cbxPstCategory")->currentText(), QStringLiteral("カスタム"));
        EXPECT_EQ(Texts(list("lbPostcard")), (QStringList{"三", "七", "八"}));
        EXPECT_EQ(list("lbPostcard")->currentRow(), 2);
        // Id 8 becomes index −8.
        EXPECT_EQ(dialog.PaperIndex(), -8);
        EXPECT_TRUE(enabled("bbtnPstDelete"));
        // Rejecting still writes the file when the dialog goes.
        dialog.reject();
    }
    const QByteArray file = ReadFileBytes(CustomPaperPath());
    ASSERT_EQ(file.size(), 2045);
    const TCustomPapers customs = ReadCustoms();
    EXPECT_EQ(customs.IdCounter, 8);
    ASSERT_EQ(customs.Papers.size(), 3);
    EXPECT_EQ(customs.Papers[2].Id(), 8);
    // A paper registered from record 0 has base 0.
    EXPECT_EQ(customs.Papers[2].BaseIndex(), 0);
    EXPECT_EQ(customs.Papers[2].Paper().Name(), QStringLiteral("八"));
}

TEST_F(NewLayoutDialog, RegistrationOfTheFirstEnvelopeAddsTheCategory)
{
    TNewLayoutDialog dialog(nullptr);
    dialog.show();
    dialog.SelectPaper(6); // sideways 長形３号
    Register("bbtnEnvAdd", QStringLiteral("横長"));
    EXPECT_EQ(Texts(combo("cbxEnvCategory")), (QStringList{"長形封筒", "角形封筒", "カスタム"}));
    EXPECT_EQ(dialog.PaperIndex(), -1);
    // The custom paper keeps the sideways direction, so its upright and vertical buttons are
    // disabled.
    EXPECT_EQ(dialog.Paper().Direction(), 2);
    EXPECT_FALSE(enabled("rbEnvCardV"));
    EXPECT_FALSE(enabled("rbEnvWordV"));

    // Made from a paper of a sheet, a custom postcard starts from record 0.
    combo("cbxPaperKind")->setCurrentIndex(0);
    // The postcard page still has upright checked, so row 1 is record 2, the A4 sheet of four.
    list("lbPostcard")->setCurrentRow(1);
    WhenModalShows([&](QWidget *modal) {
        auto *custom = qobject_cast<TCustomLayoutFormatDialog *>(modal);
        ASSERT_NE(custom, nullptr);
        EXPECT_EQ(custom->Paper().ToBytes(), shipped.Papers[0].ToBytes());
        custom->reject();
    });
    press("bbtnPstAdd");
    // Rejecting the custom dialog leaves record 2 chosen.
    EXPECT_EQ(dialog.PaperIndex(), 2);
}

TEST_F(NewLayoutDialog, DeletingEveryCustomPaperDeletesTheFileAndIdsStartAgain)
{
    // Writes a custom postcard of id 1 and a custom envelope of id 2, with the counter at 2.
    WriteCustoms(2, {CustomFrom(0, 1, QStringLiteral("葉")), CustomFrom(4, 2, QStringLiteral("封"))});
    {
        TNewLayoutDialog dialog(nullptr);
        dialog.show();
        dialog.SelectPaper(0);
        // Category 1 is the custom category.
        combo("cbxPstCategory")->setCurrentIndex(1);
        EXPECT_EQ(dialog.PaperIndex(), -1);
        EXPECT_TRUE(enabled("bbtnPstDelete"));
        press("bbtnPstDelete");
        // Deleting the last custom postcard removes the category and falls back to record 0.
        EXPECT_EQ(Texts(combo("cbxPstCategory")), (QStringList{"はがき"}));
        EXPECT_EQ(Texts(list("lbPostcard")), (QStringList{"通常はがき", "Ａ４　はがき４面"}));
        EXPECT_EQ(dialog.PaperIndex(), 0);
        EXPECT_FALSE(enabled("bbtnPstDelete"));
        combo("cbxPaperKind")->setCurrentIndex(1);
        combo("cbxEnvCategory")->setCurrentIndex(2);
        press("bbtnEnvDelete");
        EXPECT_EQ(combo("cbxEnvCategory")->count(), 2);
        // On the envelope page the choice falls back to record 4, the first paper of 長形封筒.
        EXPECT_EQ(dialog.PaperIndex(), 4);
        press("btnCancel");
        EXPECT_EQ(boxes.count(), 0);
        EXPECT_TRUE(QFile::exists(CustomPaperPath())); // written when the dialog goes
    }
    // With no custom paper left, the file is deleted once the dialog is gone.
    EXPECT_FALSE(QFile::exists(CustomPaperPath()));
    TNewLayoutDialog dialog(nullptr);
    dialog.show();
    dialog.SelectPaper(0);
    Register("bbtnPstAdd", QStringLiteral("新"));
    // A fresh file restarts the ids at 1.
    EXPECT_EQ(dialog.PaperIndex(), -1);
}

TEST_F(NewLayoutDialog, DeletingOneOfSeveralSelectsTheNext)
{
    WriteCustoms(3, {CustomFrom(4, 1, QStringLiteral("一")), CustomFrom(4, 2, QStringLiteral("二")),
                     CustomFrom(4, 3, QStringLiteral("三"))});
    TNewLayoutDialog dialog(nullptr);
    dialog.show();
    dialog.SelectPaper(-2);
    dialog.SelectPaper(4); // the open layout's paper is a standard one now
    combo("cbxEnvCategory")->setCurrentIndex(2);
    list("lbEnvelope")->setCurrentRow(2);
    // Deleting the last row moves the selection to the new last row, 二 (−2).
    press("bbtnEnvDelete");
    EXPECT_EQ(Texts(list("lbEnvelope")), (QStringList{"一", "二"}));
    EXPECT_EQ(list("lbEnvelope")->currentRow(), 1);
    EXPECT_EQ(dialog.PaperIndex(), -2);
    list("lbEnvelope")->setCurrentRow(0);
    // Deleting a row above the chosen one leaves the chosen paper chosen.
    press("bbtnEnvDelete");
    EXPECT_EQ(Texts(list("lbEnvelope")), (QStringList{"二"}));
    EXPECT_EQ(dialog.PaperIndex(), -2);
}

TEST_F(NewLayoutDialog, CancelRefusedWhileTheOpenPaperIsGone)
{
    TNewLayoutDialog dialog(nullptr);
    dialog.show();
    // There is no custom paper −9, so the dialog falls back to record 0. Cancel is then refused
    // because the open paper is gone, and OK accepts.
    dialog.SelectPaper(-9);
    EXPECT_EQ(dialog.PaperIndex(), 0);
    EXPECT_EQ(list("lbPostcard")->currentItem()->text(), QStringLiteral("通常はがき"));
    press("btnCancel");
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().text, QStringLiteral("選択した用紙は削除されています  \r\n新しい用紙を設定してください"));
    EXPECT_EQ(boxes.last().icon, unsigned(MB_ICONINFORMATION));
    EXPECT_TRUE(dialog.isVisible());
    press("btnOK");
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

// A custom-paper file that cannot be read is kept aside when a new paper replaces it, also after a
// cancel; without a new paper it stays as it is.
TEST_F(NewLayoutDialog, DamagedCustomFileIsKeptAside)
{
    // Two unreadable files are made from the bytes of an empty file.
    QByteArray damaged = TCustomPapers().ToBytes();
    damaged[29] = 9; // nine papers in a file that holds none
    QByteArray foreign = TCustomPapers().ToBytes();
    foreign[0] = 'Q'; // a wrong signature
    // With the short string and an empty array there are four unreadable files, each tried with
    // and without a registration.
    for (const QByteArray &unreadable : {damaged, foreign, QByteArray("QVDiner"), QByteArray()}) {
        for (bool add : {false, true}) {
            // Clears the .bak left by the previous pass, so the checks see only this pass.
            QFile::remove(CustomPaperPath() + QStringLiteral(".bak"));
            ASSERT_TRUE(WriteFileBytes(CustomPaperPath(), unreadable));
            {
                TNewLayoutDialog dialog(nullptr);
                dialog.show();
                // An unreadable file adds no custom category.
                EXPECT_EQ(combo("cbxPstCategory")->count(), 1);
                if (add)
                    Register("bbtnPstAdd", QStringLiteral("新"));
                press("btnCancel");
            }
            // Without a registration the file is left byte for byte and nothing is kept aside.
            if (!add) {
                EXPECT_EQ(ReadFileBytes(CustomPaperPath()), unreadable) << unreadable.size();
                EXPECT_FALSE(QFile::exists(CustomPaperPath() + QStringLiteral(".bak"))) << unreadable.size();
                continue;
            }
            // With a registration, the old bytes go to .bak and the new file holds just the
            // registered paper.
            ASSERT_TRUE(QFile::exists(CustomPaperPath() + QStringLiteral(".bak"))) << unreadable.size();
            EXPECT_EQ(ReadFileBytes(CustomPaperPath() + QStringLiteral(".bak")), unreadable) << unreadable.size();
            EXPECT_EQ(ReadCustoms().Papers.size(), 1) << unreadable.size();
        }
    }
}

// A custom-paper file that is there but cannot be read is named when the dialog opens and left as it
// is when the dialog goes, after a cancel too; a paper registered meanwhile is said to be lost.
TEST_F(NewLayoutDialog, AnUnreadableCustomFileIsNamedAndLeftAsItIs)
{
    // Makes a readable file with one custom postcard, which each pass makes unreadable by
    // permission.
    TCustomPapers customs;
    customs.Append(CustomFrom(0, 0, QStringLiteral("社用")));
    const QString path = CustomPaperPath();
    for (bool add : {false, true}) {
        const UnreadableFile file(path, UnreadableKind::NoPermission, customs.ToBytes());
        ASSERT_TRUE(file.made());
        const QByteArray before = WhatStandsAt(path);
        const QString unreadable = UnreadableCustomsText();
        // boxes accumulate over the passes, so the counts are taken from this baseline.
        const int shown = boxes.count();
        {
            ReadsAsOwner owner;
            TNewLayoutDialog dialog(nullptr);
            dialog.show();
            ASSERT_EQ(boxes.count(), shown + 1) << add;
            EXPECT_EQ(boxes.last().text, unreadable);
            // The box shown at open uses the error icon.
            EXPECT_EQ(boxes.last().icon, unsigned(MB_ICONERROR));
            EXPECT_EQ(Texts(combo("cbxPstCategory")), QStringList{QStringLiteral("はがき")});
            if (add)
                Register("bbtnPstAdd", QStringLiteral("新"));
            press("btnCancel");
        }
        ASSERT_EQ(boxes.count(), shown + (add ? 2 : 1));
        if (add) {
            // The lost paper is reported in a second box, whose text comes before the file's
            // message.
            EXPECT_EQ(boxes.last().text, QStringLiteral("カスタム用紙を保存できませんでした  \r\n") + unreadable);
        }
        // Either way, what stands at the path is unchanged and no .bak is made.
        EXPECT_EQ(WhatStandsAt(path), before) << add;
        EXPECT_FALSE(QFile::exists(path + QStringLiteral(".bak"))) << add;
    }
}

// The preview as painted: the frames in blue, the envelope's by the data side, the background.
TEST_F(NewLayoutDialog, PreviewPaintsFramesByTheDataSide)
{
    // Saves a 40 × 60 red bitmap in the format folder as the custom envelope's background.
    QImage red(40, 60, QImage::Format_RGB888);
    red.fill(Qt::red);
    ASSERT_TRUE(red.save(ProgramFolder + QStringLiteral("Common/Format/Red.bmp"), "BMP"));
    TCustomPaper envelope = CustomFrom(4, 1, QStringLiteral("赤"));
    TPaperFormat paper = envelope.Paper();
    paper.SetBackgroundName(QStringLiteral("Red.bmp"));
    envelope.SetPaper(paper);
    WriteCustoms(1, {envelope});
    TNewLayoutDialog dialog(nullptr);
    dialog.show();
    dialog.SelectPaper(-1);
    TPaintPanel *card = dialog.ui.pnlCard;
    // The frames' places are computed for the same paper and panel size, as the dialog computes
    // them.
    const TPaperPreview preview = NewLayoutPreview(paper, TSheetLayout(), dialog.ui.pnlPreview->size());
    // Points two pixels right of a frame's top-left corner lie on the frame's top line.
    const QPoint address = preview.Frames[1].topLeft() + QPoint(2, 0);    // a recipient frame's top
    const QPoint senderName = preview.Frames[6].topLeft() + QPoint(2, 0); // a sender frame's top
    const QPoint inside = preview.Frames[6].center() + QPoint(0, 0);
    QImage shown = card->grab().toImage();
    // With address data, the recipient frames are drawn in blue, and the sender frame shows the
    // red background both at its edge and inside.
    EXPECT_EQ(shown.pixelColor(address), QColor(Qt::blue));
    EXPECT_EQ(shown.pixelColor(senderName), QColor(Qt::red));
    EXPECT_EQ(shown.pixelColor(inside), QColor(Qt::red));
    EXPECT_EQ(shown.pixelColor(0, 0), QColor(128, 128, 128));
    // Sender data reverses this: the sender frame is drawn in blue, and the recipient edge and the
    // sender inside show white instead of the background.
    press("rbEnvSender");
    EXPECT_TRUE(dialog.GetSenderData());
    shown = card->grab().toImage();
    EXPECT_EQ(shown.pixelColor(address), QColor(Qt::white));
    EXPECT_EQ(shown.pixelColor(senderName), QColor(Qt::blue));
    EXPECT_EQ(shown.pixelColor(inside), QColor(Qt::white));
    // SetSenderData(false) checks the address button again.
    dialog.SetSenderData(false);
    EXPECT_TRUE(checked("rbEnvAdrs"));
}

TEST_F(NewLayoutDialog, NoBarcodeOnASmallPaper)
{
    // The paper is made 60.0 mm high, which gets no barcode, and the paper of id 2 is given zero
    // width.
    TCustomPaper small = CustomFrom(0, 1, QStringLiteral("小"));
    TPaperFormat paper = small.Paper();
    paper.SetHeight(TenthMm(600));
    small.SetPaper(paper);
    TCustomPaper empty = CustomFrom(0, 2, QStringLiteral("空"));
    TPaperFormat zero = empty.Paper();
    zero.SetWidth(TenthMm(0));
    empty.SetPaper(zero);
    WriteCustoms(2, {small, empty});
    TNewLayoutDialog dialog(nullptr);
    dialog.show();
    dialog.SelectPaper(-1);
    // NoBarcode and its panel follow the chosen paper, and record 0 hides the panel again.
    EXPECT_TRUE(dialog.NoBarcode());
    EXPECT_TRUE(dialog.ui.pnlNoBarcode->isVisible());
    dialog.SelectPaper(0);
    EXPECT_FALSE(dialog.ui.pnlNoBarcode->isVisible());
    dialog.SelectPaper(-2); // a damaged record without width: no preview, no crash
    // A zero-width paper hides the card preview.
    EXPECT_FALSE(dialog.ui.pnlCard->isVisible());
}

// Lyt.fmt missing or empty: empty lists, and nothing to accept or to register from.
TEST_F(NewLayoutDialog, EmptyProgramFolderGivesEmptyLists)
{
    for (bool present : {false, true}) {
        // The file is missing in the first pass and present but empty in the second.
        QFile::remove(StandardPaperPath());
        if (present) {
            ASSERT_TRUE(WriteFileBytes(StandardPaperPath(), QByteArray()));
        }
        TNewLayoutDialog dialog(nullptr);
        dialog.show();
        dialog.SelectPaper(0);
        EXPECT_EQ(list("lbPostcard")->count(), 0) << present;
        EXPECT_EQ(combo("cbxEnvCategory")->count(), 0) << present;
        combo("cbxPaperKind")->setCurrentIndex(1);
        // Pressing a direction on the empty envelope page leaves the index at 0.
        press("rbEnvCardH");
        EXPECT_EQ(dialog.PaperIndex(), 0) << present;
        for (const char *button : {"btnOK", "bbtnPstAdd", "bbtnEnvAdd"})
            EXPECT_FALSE(enabled(button)) << button << present;
        press("btnOK");
        EXPECT_TRUE(dialog.isVisible()) << present;
    }
}

TEST_F(NewLayoutDialog, WithoutLytFmtACustomPaperCanBeChosen)
{
    QFile::remove(StandardPaperPath());
    WriteCustoms(1, {CustomFrom(4, 1, QStringLiteral("社用封筒"))});
    TNewLayoutDialog dialog(nullptr);
    dialog.show();
    // The postcard page is shown first, with nothing on it.
    EXPECT_FALSE(enabled("btnOK")); // the postcard page has nothing
    combo("cbxPaperKind")->setCurrentIndex(1);
    // The envelope page chooses the custom envelope, id 1, and allows OK and registration from it.
    EXPECT_EQ(dialog.PaperIndex(), -1);
    EXPECT_TRUE(enabled("btnOK"));
    EXPECT_TRUE(enabled("bbtnEnvAdd"));
}

TEST_F(NewLayoutDialog, DeletingTheOnlyPaperOfAKindChoosesNothing)
{
    // Each case leaves Lyt.fmt without the listed kinds, or removes it, and makes one custom paper
    // of id 1 from the given record, with the page's list and delete button.
    struct Case
    {
        const char *what;
        std::initializer_list<uint8_t> without; // the kinds Lyt.fmt lacks; empty: no Lyt.fmt
        int custom;                             // the shipped record the custom paper is made from
        const char *list;
        const char *deleteButton;
    } cases[] = {
        {"envelope, postcards only", {PaperEnvelope}, 4, "lbEnvelope", "bbtnEnvDelete"},
        {"envelope, no Lyt.fmt", {}, 4, "lbEnvelope", "bbtnEnvDelete"},
        {"postcard, no Lyt.fmt", {}, 0, "lbPostcard", "bbtnPstDelete"},
        {"postcard, envelopes only", {PaperPostcard}, 0, "lbPostcard", "bbtnPstDelete"},
    };
    for (const Case &c : cases) {
        if (c.without.size() == 0)
            QFile::remove(StandardPaperPath());
        else
            WriteStandardWithout(c.without);
        WriteCustoms(1, {CustomFrom(c.custom, 1, QStringLiteral("社用"))});
        TNewLayoutDialog dialog(nullptr);
        dialog.show();
        dialog.SelectPaper(0);
        const bool envelope = QLatin1String(c.list) == QLatin1String("lbEnvelope");
        // Page 1 is for envelopes and page 0 for postcards.
        combo("cbxPaperKind")->setCurrentIndex(envelope ? 1 : 0);
        ASSERT_EQ(Texts(list(c.list)), QStringList{QStringLiteral("社用")}) << c.what;
        EXPECT_EQ(list(c.list)->currentRow(), 0) << c.what;
        EXPECT_EQ(dialog.PaperIndex(), -1) << c.what;
        EXPECT_TRUE(enabled("btnOK")) << c.what;
        press(c.deleteButton);
        EXPECT_EQ(list(c.list)->count(), 0) << c.what;
        // After the delete, the index no longer names the deleted paper.
        EXPECT_NE(dialog.PaperIndex(), -1) << c.what;
        ExpectNothingChosen(dialog, c.what);
    }
}

TEST_F(NewLayoutDialog, APageWithoutPapersChoosesNothing)
{
    // chosen is selected on the page that has papers, then the dialog turns to the empty page and
    // back.
    struct Case
    {
        const char *what;
        bool lytFmt;    // else no Lyt.fmt, and a custom envelope of id 1
        int32_t chosen; // on the other page
        int emptyPage;  // the kind list's entry
    } cases[] = {
        {"postcards only", true, 1, 1},
        {"a custom envelope only", false, -1, 0},
    };
    for (const Case &c : cases) {
        if (c.lytFmt) {
            WriteStandardWithout({PaperEnvelope});
        } else {
            QFile::remove(StandardPaperPath());
            WriteCustoms(1, {CustomFrom(4, 1, QStringLiteral("社用封筒"))});
        }
        TNewLayoutDialog dialog(nullptr);
        dialog.show();
        dialog.SelectPaper(c.chosen);
        combo("cbxPaperKind")->setCurrentIndex(1 - c.emptyPage);
        ASSERT_EQ(dialog.PaperIndex(), c.chosen) << c.what;
        combo("cbxPaperKind")->setCurrentIndex(c.emptyPage);
        ExpectNothingChosen(dialog, c.what);
        // The empty page shows no barcode warning.
        EXPECT_FALSE(dialog.ui.pnlNoBarcode->isVisible()) << c.what;
        combo("cbxPaperKind")->setCurrentIndex(1 - c.emptyPage);
        // Returning to the other page brings back its choice, and OK accepts it.
        EXPECT_EQ(dialog.PaperIndex(), c.chosen) << c.what;
        EXPECT_TRUE(enabled("btnOK")) << c.what;
        press("btnOK");
        EXPECT_EQ(dialog.result(), QDialog::Accepted) << c.what;
    }
}

} // namespace
