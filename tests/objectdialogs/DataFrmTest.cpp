// The data-format dialog: bytes 0 to 59 shown and written back, the radio codes, honorifics cut
// to ten bytes as typed, and what label and card papers switch off.
#include "objectdialogs/DataFrm.h"

#include "drawing/model/LayoutDetail.h"
#include "support/WindowTest.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QTest>

namespace {

using D = TLayoutDetail;

class DataForm : public WindowTest
{
protected:
    // Each test gets a fresh parentless dialog from SetUp. checked and control look up its
    // controls by the object names passed to them.
    DataForm() { withDatabase = false; }

    void SetUp() override
    {
        WindowTest::SetUp();
        dialog = std::make_unique<TDataFormDialog>(nullptr);
    }

    bool checked(const char *name) { return find<QAbstractButton>(QString::fromLatin1(name))->isChecked(); }
    QWidget *control(const char *name) { return find<QWidget>(QString::fromLatin1(name)); }

    std::unique_ptr<TDataFormDialog> dialog;
};

TEST_F(DataForm, ShowsTheBlockAndWritesOnlyItsFirstSixtyBytes)
{
    D detail = D::Defaults(D::Paper::AddressPlain);
    detail.SetByteAt(D::HidePrefectureAt, 1);
    detail.SetByteAt(D::KanjiNumeralsAt, 1);
    // These are the AddressPlain defaults with two byte flags set; the expectations below are how
    // the controls show that block.
    dialog->SetDataFormat(detail);
    EXPECT_TRUE(checked("ckbTdfkn"));
    EXPECT_FALSE(checked("ckbVertNumeral"));
    EXPECT_TRUE(checked("ckbChineseNumeral"));
    EXPECT_FALSE(checked("ckbConnect"));
    EXPECT_TRUE(checked("rbNone"));
    EXPECT_TRUE(checked("rbPosHyphen"));
    EXPECT_TRUE(checked("rbSenderPosMark"));
    EXPECT_EQ(find<QLineEdit>(QStringLiteral("edCorpHonorific"))->text(), QStringLiteral("御中"));

    // Written into a block of odd bytes: 0-59 come from the controls, the rest stays.
    QRandomGenerator random(7);
    // D::Size random bytes, seeded with 7 so every run sees the same block.
    QByteArray odd(D::Size, '\0');
    for (char &b : odd)
        b = static_cast<char>(random.bounded(256));
    D target;
    ASSERT_TRUE(target.FromBytes(odd));
    dialog->GetDataFormat(target);
    const QByteArray written = target.ToBytes();
    // Everything from byte 60 on survives GetDataFormat unchanged.
    EXPECT_EQ(written.mid(60), odd.mid(60));
    // Only the first 16 bytes and the four honorific strings are compared with the source block;
    // the rest of bytes 0 to 59 is not checked byte by byte here.
    EXPECT_EQ(written.left(16), detail.ToBytes().left(16));
    for (const int at : {D::HonorificAt, D::CorpHonorificAt, D::PostHonorificAt, D::SenderHonorificAt})
        EXPECT_EQ(target.StringBytesAt(at), detail.StringBytesAt(at)) << at;
}

TEST_F(DataForm, RadioCodesAboveOneShowAndComeBackAsTheThirdButton)
{
    // Codes 0 and 1 select their own buttons. Any other code, here 2, 7 or -1, selects the third
    // button and is read back as 2.
    const struct
    {
        int32_t stored;
        const char *notation;
        const char *mark;
        int32_t written;
    } cases[] = {
        {0, "rbNone", "rbPosNone", 0},   {1, "rbOmittion", "rbPosMark", 1}, {2, "rbFull", "rbPosHyphen", 2},
        {7, "rbFull", "rbPosHyphen", 2}, {-1, "rbFull", "rbPosHyphen", 2},
    };
    for (const auto &c : cases) {
        D detail;
        // The same code goes into all three radio fields, so one case checks the three groups
        // together.
        detail.SetInt32At(D::CompanyNotationAt, c.stored);
        detail.SetInt32At(D::PostalMarkAt, c.stored);
        detail.SetInt32At(D::SenderPostalMarkAt, c.stored);
        dialog->SetDataFormat(detail);
        EXPECT_TRUE(checked(c.notation)) << c.stored;
        EXPECT_TRUE(checked(c.mark)) << c.stored;
        D back;
        dialog->GetDataFormat(back);
        EXPECT_EQ(back.CompanyNotation(), c.written) << c.stored;
        EXPECT_EQ(back.PostalMark(), c.written) << c.stored;
        EXPECT_EQ(back.SenderPostalMark(), c.written) << c.stored;
    }
}

TEST_F(DataForm, AHonorificTypedTooLongIsStoredCutOnACharacterBoundary)
{
    dialog->SetDataFormat(D::Defaults(D::Paper::Label));
    auto *edit = find<QLineEdit>(QStringLiteral("edHonorific"));
    edit->clear();
    QTest::keyClicks(edit, QStringLiteral("a"));
    // The characters arrive as one input-method commit, not as key clicks.
    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("様様様様様"));
    QApplication::sendEvent(edit, &commit);
    D detail;
    dialog->GetDataFormat(detail);
    EXPECT_EQ(detail.Honorific(), QStringLiteral("a様様様様"));
    // "a" plus four of the committed characters gives length byte 9 = 1 + 4 × 2, so each committed
    // character takes two bytes here. A fifth would make 11, past the ten-byte limit, so the cut
    // falls between characters.
    EXPECT_EQ(detail.ByteAt(D::HonorificAt), 9);
}

TEST_F(DataForm, LabelAndCardPapersSwitchOffTheSenderRowAndTheHonorifics)
{
    const char *const senderRow[] = {"lblSenderPos", "rbSenderPosNone", "rbSenderPosMark", "rbSenderPosHyphen"};
    const char *const honorifics[] = {"gbxHonorific",    "lblHonorific",    "edHonorific",
                                      "edCorpHonorific", "edPostHonorific", "edSenderHonorific"};
    const struct
    {
        int kind;
        bool senderRowOn;
        bool honorificsOn;
        int help;
    } cases[] = {{0, true, true, 160}, {1, true, true, 160}, {2, false, true, 260}, {3, false, false, 260}};
    for (const auto &c : cases) {
        // A new dialog for each kind, so controls disabled by an earlier kind cannot carry over.
        dialog = std::make_unique<TDataFormDialog>(nullptr);
        dialog->SetPaperKind(c.kind);
        for (const char *name : senderRow)
            EXPECT_EQ(control(name)->isEnabled(), c.senderRowOn) << c.kind << name;
        for (const char *name : honorifics)
            EXPECT_EQ(control(name)->isEnabled(), c.honorificsOn) << c.kind << name;
        // The postal-mark button stays enabled for every kind.
        EXPECT_TRUE(control("rbPosMark")->isEnabled());
        EXPECT_EQ(dialog->HelpContext(), c.help);
    }
    // A disabled edit shows the button face.
    const QPalette palette = find<QLineEdit>(QStringLiteral("edPostHonorific"))->palette();
    // Runs on the last dialog, kind 3, where edPostHonorific is disabled.
    EXPECT_EQ(palette.color(QPalette::Disabled, QPalette::Base), palette.color(QPalette::Active, QPalette::Button));
}

TEST_F(DataForm, EnterMovesToTheNextEditWithTheCaretAtTheEnd)
{
    dialog->SetDataFormat(D::Defaults(D::Paper::AddressPlain));
    dialog->show();
    // Focus only moves inside an active window, so the test waits for activation first.
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
    auto *first = find<QLineEdit>(QStringLiteral("edHonorific"));
    auto *next = find<QLineEdit>(QStringLiteral("edCorpHonorific"));
    first->setFocus();
    QTest::keyClick(first, Qt::Key_Return);
    ASSERT_TRUE(next->hasFocus());
    EXPECT_FALSE(next->hasSelectedText());
    // The caret ends after the last character, with no selection.
    EXPECT_EQ(next->cursorPosition(), next->text().size());
    EXPECT_TRUE(dialog->isVisible()); // Enter did not close the dialog
}

} // namespace
