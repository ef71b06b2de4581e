// The layout-detail dialog: bytes 60 to 100 shown and written back, what automatic layout, the data
// source and the paper switch on and off, size by click, the visible-item accessors and the page
// kept in the settings file.
#include "objectdialogs/LytDtl.h"

#include "common/app/Settings.h"
#include "drawing/model/LayoutDetail.h"
#include "objectdialogs/ExTrackBar.h"
#include "platform/IniFile.h"
#include "support/WindowTest.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QTabWidget>
#include <QTest>

namespace {

using Dtl = TLayoutDetail;

// Checks the layout-detail dialog against the layout-detail block it edits. Its tests cover the
// click-to-position rule for the size bars, and how paper kind, automatic layout and data source
// enable or disable controls. They also check that only bytes 60 to 100 of the block are shown and
// written back, with out-of-range values coming back inside the controls' ranges. The rest covers
// the per-item visibility accessors and the tab page kept in the settings file. These tables name
// the recipient items, the sender items and the ratio controls whose enabled state is compared.
const char *const RecipientItems[] = {"ckbPos",  "ckbAddress1", "ckbAddress2", "ckbName",
                                      "ckbCorp", "ckbDptmnt",   "ckbPost"};
const char *const SenderItems[] = {"ckbS_Pos",     "ckbS_Address1", "ckbS_Address2", "ckbS_Name",
                                   "ckbS_Corp",    "ckbS_Dptmnt",   "ckbS_Post",     "ckbAddition1",
                                   "ckbAddition2", "ckbAddition3",  "ckbAddition4"};
const char *const RatioControls[] = {"lblNameRatio",   "edNameRatio",    "lblCorpRatio", "cbxCorpRatio",
                                     "lblDptmntRatio", "cbxDptmntRatio", "lblPostRatio", "cbxPostRatio"};

// At or before the left end the result is 0, and at or past the right end it is the count. In
// between it is the nearest position, with position k at 10 + 25·(k−1) and a halfway point
// rounding up. For example, 22 is under 12.5 from 10 and gives 1, 23 gives 2, and 60 is exactly
// two steps in and gives 3.
TEST(TrackPositionAtClick, EndsAndTheNearestStepBetween)
{
    // A channel from 10 to 110 with positions 1 to 5: a step of 25.
    const struct
    {
        int x;
        int position;
    } cases[] = {{-5, 0}, {10, 0}, {11, 1}, {22, 1}, {23, 2},  {47, 2},
                 {48, 3}, {60, 3}, {97, 4}, {98, 5}, {110, 5}, {500, 5}};
    for (const auto &c : cases)
        EXPECT_EQ(TrackPositionAtClick(c.x, 10, 110, 5), c.position) << c.x;
    EXPECT_EQ(TrackPositionAtClick(50, 10, 110, 1), 1); // a single position never divides by zero
}

// Builds each dialog without a database and without a parent, and reads and writes the settings
// file that the dialog uses for its last tab page.
class LayoutDetailDialog : public WindowTest
{
protected:
    LayoutDetailDialog() { withDatabase = false; }

    void SetUp() override
    {
        WindowTest::SetUp();
        dialog = std::make_unique<TLayoutDetailDialog>(nullptr);
    }

    // These find a control of the dialog by its name as the widget type each check needs.
    QWidget *control(const char *name) { return find<QWidget>(QString::fromLatin1(name)); }
    bool checked(const char *name) { return find<QAbstractButton>(QString::fromLatin1(name))->isChecked(); }
    TExTrackBar *bar(const char *name) { return find<TExTrackBar>(QString::fromLatin1(name)); }

    void writePage(const QString &value)
    {
        IniFile ini(SettingsFileName());
        // A failed write stops the test at once, since the page check that follows would otherwise
        // test whatever the file already held.
        ASSERT_TRUE(ini.WriteString(QStringLiteral("PRINTFORM"), QStringLiteral("Detail"), value));
    }
    QString storedPage() const
    {
        // The "none" default lets a check tell an absent key from any page the dialog could store.
        return IniFile(SettingsFileName())
            .ReadString(QStringLiteral("PRINTFORM"), QStringLiteral("Detail"), QStringLiteral("none"));
    }

    std::unique_ptr<TLayoutDetailDialog> dialog;
};

TEST_F(LayoutDetailDialog, AutomaticLayoutAndTheDataSourceSwitchTheItemsAndRatios)
{
    const struct
    {
        bool split;
        int source;
        bool recipientOn;
        bool senderOn;
    } cases[] = {
        {false, 0, false, false}, {false, 1, false, false}, {false, 2, false, false},
        {true, 0, true, true},    {true, 1, true, false},   {true, 2, false, true},
    };
    for (const auto &c : cases) {
        // From either state of the check box: the designer's order, and a user's click afterwards.
        for (const bool clickedAfter : {false, true}) {
            // A fresh dialog per case keeps the state of one case from carrying into the next.
            dialog = std::make_unique<TLayoutDetailDialog>(nullptr);
            dialog->SetPaperKind(0);
            // The value passed to SetAutoLayout becomes SplitLayout, and ckbAuto shows its
            // opposite. In the clicked variant the opposite is set first, so the click flips it to
            // the case's value.
            dialog->SetAutoLayout(clickedAfter ? !c.split : c.split);
            dialog->SetDataSource(c.source);
            if (clickedAfter) {
                // The dialog is shown on the first page so that the check box can take a real
                // mouse click.
                dialog->show();
                dialog->ui.pgcDetail->setCurrentIndex(0);
                click(QStringLiteral("ckbAuto"));
            }
            const std::string where =
                std::to_string(c.split) + "/" + std::to_string(c.source) + (clickedAfter ? " clicked" : "");
            // Without split layout every item is disabled and the ratio controls are enabled. With
            // it, source 0 enables both groups, 1 only the recipient items and 2 only the sender
            // items.
            EXPECT_EQ(dialog->SplitLayout, c.split) << where;
            EXPECT_EQ(checked("ckbAuto"), !c.split) << where;
            for (const char *name : RecipientItems)
                EXPECT_EQ(control(name)->isEnabled(), c.recipientOn) << where << name;
            for (const char *name : SenderItems)
                EXPECT_EQ(control(name)->isEnabled(), c.senderOn) << where << name;
            for (const char *name : RatioControls)
                EXPECT_EQ(control(name)->isEnabled(), !c.split) << where << name;
        }
    }
}

TEST_F(LayoutDetailDialog, LabelsAndCardsHaveNoSenderSizesAndAddressPapersNoAdditionSize)
{
    const char *const senderSizes[] = {"lblSenderItems",  "lblSenderFont", "lblSendName",    "lblSendAddress",
                                       "lblSendAddition", "tbrSendName",   "tbrSendAddress", "tbrSendAddition"};
    const char *const additionSize[] = {"lblAddition", "tbrAddition"};
    const struct
    {
        int kind;
        bool senderOn;
        bool additionOn;
        int help;
    } cases[] = {{0, true, false, 150}, {1, true, false, 150}, {2, false, true, 250}, {3, false, true, 250}};
    // Kinds 0 and 1 keep the sender sizes and lose the addition size, and kinds 2 and 3 are the
    // reverse. The name bar stays enabled for all four kinds, and the help context follows the
    // same two-way split.
    for (const auto &c : cases) {
        dialog = std::make_unique<TLayoutDetailDialog>(nullptr);
        dialog->SetPaperKind(c.kind);
        for (const char *name : senderSizes)
            EXPECT_EQ(control(name)->isEnabled(), c.senderOn) << c.kind << name;
        for (const char *name : additionSize)
            EXPECT_EQ(control(name)->isEnabled(), c.additionOn) << c.kind << name;
        EXPECT_TRUE(control("tbrName")->isEnabled());
        EXPECT_EQ(dialog->HelpContext(), c.help);
    }
}

TEST_F(LayoutDetailDialog, ShowsTheBlockAndWritesOnlyBytesSixtyToHundred)
{
    Dtl detail = Dtl::Defaults(Dtl::Paper::Card);
    // Only three values move off the card defaults. The address bar, the two ratio combos,
    // character spacing and equal alignment are therefore checked as shown from the defaults.
    detail.SetInt32At(Dtl::NameSizeLevelAt, 5);
    detail.SetInt32At(Dtl::SenderAdditionSizeLevelAt, 1);
    detail.SetByteAt(Dtl::CompanyBreakAt, 1);
    dialog->SetDetail(detail);
    EXPECT_EQ(bar("tbrName")->value(), 5);
    EXPECT_EQ(bar("tbrAddress")->value(), 3);
    EXPECT_EQ(bar("tbrSendAddition")->value(), 1);
    EXPECT_EQ(find<QComboBox>(QStringLiteral("cbxCorpRatio"))->currentText(), QStringLiteral("7"));
    EXPECT_EQ(find<QComboBox>(QStringLiteral("cbxPostRatio"))->currentText(), QStringLiteral("5"));
    EXPECT_TRUE(checked("ckbCharSpace"));
    EXPECT_TRUE(checked("rbEqual"));
    EXPECT_TRUE(checked("ckbCorpBreak"));

    // Into a block of odd bytes: 60-100 from the controls with 98 and 99 as 0, the rest stays.
    QByteArray odd(Dtl::Size, '\xA5');
    Dtl target;
    // FromBytes must accept a block of exactly Size filler bytes, or the write-back check below
    // would mean nothing.
    ASSERT_TRUE(target.FromBytes(odd));
    dialog->GetDetail(target);
    const QByteArray written = target.ToBytes();
    QByteArray expected = odd;
    // The span of 41 bytes covers offsets 60 through 100 inclusive. Comparing hex with spaces
    // makes a failing byte easy to find in the output.
    expected.replace(60, 41, detail.ToBytes().mid(60, 41));
    EXPECT_EQ(written.toHex(' '), expected.toHex(' '));
}

TEST_F(LayoutDetailDialog, AlignmentCodesAboveTwoShowAndComeBackAsCentre)
{
    const struct
    {
        uint8_t stored;
        const char *button;
        uint8_t written;
    } cases[] = {{0, "rbEqual", 0}, {1, "rbLeft", 1}, {2, "rbRight", 2}, {3, "rbCenter", 3}, {200, "rbCenter", 3}};
    for (const auto &c : cases) {
        Dtl detail = Dtl::Defaults(Dtl::Paper::Label);
        detail.SetByteAt(Dtl::NameAlignAt, c.stored);
        dialog->SetDetail(detail);
        EXPECT_TRUE(checked(c.button)) << int(c.stored);
        Dtl back;
        dialog->GetDetail(back);
        EXPECT_EQ(back.NameAlign(), c.written) << int(c.stored);
    }
}

TEST_F(LayoutDetailDialog, RandomBlocksShowInsideTheControlsRanges)
{
    // A fixed seed makes every run draw the same 200 blocks, so a failure can be repeated.
    QRandomGenerator random(112);
    for (int round = 0; round < 200; ++round) {
        QByteArray stored(Dtl::Size, '\0');
        for (char &b : stored)
            b = static_cast<char>(random.bounded(256));
        Dtl detail;
        ASSERT_TRUE(detail.FromBytes(stored));
        dialog->SetDetail(detail);
        // The copy gives GetDetail a full block. The controls must then write back the value the
        // model reports as clamped (SizeLevel, RatioIndex) rather than the raw random bytes.
        Dtl back = detail;
        dialog->GetDetail(back);
        for (int at = Dtl::AddressSizeLevelAt; at <= Dtl::SenderAdditionSizeLevelAt; at += 4)
            EXPECT_EQ(back.Int32At(at), detail.SizeLevel(at)) << at;
        for (int at = Dtl::CorpRatioIndexAt; at <= Dtl::PostRatioIndexAt; at += 4)
            EXPECT_EQ(back.Int32At(at), detail.RatioIndex(at)) << at;
        // The alignment comes back as one of the four codes, and the two flags come back as 0 or
        // 1.
        EXPECT_LE(back.NameAlign(), 3);
        EXPECT_LE(back.ByteAt(Dtl::CharSpacingAt), 1);
        EXPECT_LE(back.ByteAt(Dtl::CompanyBreakAt), 1);
    }
}

TEST_F(LayoutDetailDialog, AClickOnASizeBarSelectsThePositionUnderIt)
{
    dialog->SetPaperKind(2);
    dialog->SetDetail(Dtl::Defaults(Dtl::Paper::Label));
    dialog->ui.pgcDetail->setCurrentIndex(1);
    dialog->show();
    // Waiting for the window to be exposed gives the bar its real geometry before ChannelRect and
    // ThumbRect are read.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
    TExTrackBar *name = bar("tbrName");
    const QRect channel = name->ChannelRect();
    const int y = channel.center().y();
    // Five positions span four steps across the channel. Two pixels past a step boundary lies
    // nearest that step, so one step gives 2 and three steps give 4.
    const int step = channel.width() / 4;
    const struct
    {
        int x;
        int position;
    } cases[] = {
        {0, 1},
        {channel.left(), 1},
        {channel.left() + channel.width(), 5},
        {name->width() - 1, 5},
        {channel.left() + step + 2, 2},
        {channel.left() + 3 * step + 2, 4},
    };
    for (const auto &c : cases) {
        name->setValue(c.position == 4 ? 1 : 3); // a paging bar would stop one step away
        // The click must land on the channel and not on the thumb, because dragging the thumb is a
        // different path.
        EXPECT_FALSE(name->ThumbRect().contains(c.x, y)) << c.x;
        QTest::mouseClick(name, Qt::LeftButton, Qt::NoModifier, QPoint(c.x, y));
        EXPECT_EQ(name->value(), c.position) << c.x;
    }
    // A click on the bar also moves keyboard focus to it.
    EXPECT_TRUE(name->hasFocus());
}

TEST_F(LayoutDetailDialog, AddressGettersKnowTwoLinesAndContactLinesEndAtTheFourth)
{
    // Only indexes 0 and 1 map to the two address boxes. Index 2 and the negative sender index
    // change no box, and every getter reports false for 2, 3 and -1.
    dialog->SetAddressVisible(0, true);
    dialog->SetAddressVisible(1, false);
    dialog->SetAddressVisible(2, true);
    dialog->SetSenderAddressVisible(1, true);
    dialog->SetSenderAddressVisible(-1, true);
    EXPECT_TRUE(checked("ckbAddress1"));
    EXPECT_FALSE(checked("ckbAddress2"));
    EXPECT_FALSE(checked("ckbS_Address1"));
    EXPECT_TRUE(checked("ckbS_Address2"));
    for (const int index : {2, 3, -1}) {
        EXPECT_FALSE(dialog->GetAddressVisible(index)) << index;
        EXPECT_FALSE(dialog->GetSenderAddressVisible(index)) << index;
    }

    for (int i = 0; i < 4; ++i)
        dialog->SetAdditionVisible(i, false);
    const struct
    {
        int index;
        const char *box;
    } lines[] = {{0, "ckbAddition1"}, {3, "ckbAddition4"}, {4, "ckbAddition4"}, {-1, "ckbAddition4"}};
    for (const auto &line : lines) {
        dialog->SetAdditionVisible(line.index, true);
        EXPECT_TRUE(checked(line.box)) << line.index;
        EXPECT_TRUE(dialog->GetAdditionVisible(line.index)) << line.index;
        dialog->SetAdditionVisible(line.index, false);
        EXPECT_FALSE(checked(line.box)) << line.index;
    }
    // Across all those out-of-range indexes the second addition box is never touched.
    EXPECT_FALSE(checked("ckbAddition2"));

    const struct
    {
        void (TLayoutDetailDialog::*set)(bool);
        bool (TLayoutDetailDialog::*get)() const;
        const char *box;
    } items[] = {
        {&TLayoutDetailDialog::SetPosVisible, &TLayoutDetailDialog::GetPosVisible, "ckbPos"},
        {&TLayoutDetailDialog::SetNameVisible, &TLayoutDetailDialog::GetNameVisible, "ckbName"},
        {&TLayoutDetailDialog::SetCorpVisible, &TLayoutDetailDialog::GetCorpVisible, "ckbCorp"},
        {&TLayoutDetailDialog::SetDptmntVisible, &TLayoutDetailDialog::GetDptmntVisible, "ckbDptmnt"},
        {&TLayoutDetailDialog::SetPostVisible, &TLayoutDetailDialog::GetPostVisible, "ckbPost"},
        {&TLayoutDetailDialog::SetSenderPosVisible, &TLayoutDetailDialog::GetSenderPosVisible, "ckbS_Pos"},
        {&TLayoutDetailDialog::SetSenderNameVisible, &TLayoutDetailDialog::GetSenderNameVisible, "ckbS_Name"},
        {&TLayoutDetailDialog::SetSenderCorpVisible, &TLayoutDetailDialog::GetSenderCorpVisible, "ckbS_Corp"},
        {&TLayoutDetailDialog::SetSenderDptmntVisible, &TLayoutDetailDialog::GetSenderDptmntVisible, "ckbS_Dptmnt"},
        {&TLayoutDetailDialog::SetSenderPostVisible, &TLayoutDetailDialog::GetSenderPostVisible, "ckbS_Post"},
    };
    // Each setter is tried with true and then false. Each time, both the check box and the
    // matching getter must follow.
    for (const auto &item : items) {
        for (const bool value : {true, false}) {
            (dialog.get()->*item.set)(value);
            EXPECT_EQ(checked(item.box), value) << item.box;
            EXPECT_EQ((dialog.get()->*item.get)(), value) << item.box;
        }
    }
}

TEST_F(LayoutDetailDialog, OpensOnTheStoredPageAndKeepsThePageOnEveryClose)
{
    const struct
    {
        const char *stored;
        int page;
        const char *focus;
    } cases[] = {{nullptr, 0, "ckbAuto"}, {"1", 1, "tbrName"},  {"2", 2, "ckbCharSpace"},
                 {"7", 0, "ckbAuto"},     {"-1", 0, "ckbAuto"}, {"x", 0, "ckbAuto"}};
    for (const auto &c : cases) {
        if (c.stored)
            writePage(QString::fromLatin1(c.stored));
        dialog = std::make_unique<TLayoutDetailDialog>(nullptr);
        EXPECT_EQ(dialog->ui.pgcDetail->currentIndex(), c.page) << (c.stored ? c.stored : "none");
        dialog->show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
        // Focus settles only after the window becomes active, so the check retries instead of
        // reading it once.
        TRY_EXPECT_EQ(QApplication::focusWidget(), control(c.focus));
        dialog->reject();
    }

    // OK and Cancel both close the dialog, and both store the page that was showing at the time.
    for (const bool ok : {false, true}) {
        dialog = std::make_unique<TLayoutDetailDialog>(nullptr);
        dialog->show();
        dialog->ui.pgcDetail->setCurrentIndex(ok ? 1 : 2);
        click(ok ? QStringLiteral("btnOK") : QStringLiteral("btnCancel"));
        EXPECT_FALSE(dialog->isVisible());
        EXPECT_EQ(storedPage(), ok ? QStringLiteral("1") : QStringLiteral("2"));
    }
}

} // namespace
