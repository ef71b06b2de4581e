// The card's tools: the lock, dialling, e-mail, family members and joint owner, the input-list
// editor, the dictionary lookups and the name-candidate popup.
#include "CardFixture.h"

#include "common/app/Folders.h"
#include "common/app/Peers.h"
#include "common/app/Settings.h"
#include "common/database/DBInfo.h"
#include "common/records/HisInfo.h"
#include "dictionary/ConAdrsDicClass.h"
#include "dictionary/DicSch.h"
#include "dictionary/Dlhyp.h"
#include "dictionary/Dlt06.h"
#include "dictionary/TntNMDic.h"
#include "platform/Cp932.h"
#include "platform/IniFile.h"
#include "platform/LibraryFolders.h"
#include "shell/Main.h"
#include "support/ShellOpenRecorder.h"
#include "support/StandInDictionaries.h"
#include "support/Waits.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTextCharFormat>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include <stdexcept>

namespace {

class CardTools : public CardFixture
{
protected:
    // Each tool test starts from a new card that is already shown.
    void SetUp() override
    {
        CardFixture::SetUp();
        showNewCard();
    }

    QLineEdit *edit(const char *name) const { return control<QLineEdit>(name); }
    // Button 0 is the customer's print button; for n from 1 to 9 a single digit is appended to the
    // name, as in sbtnJointPrint2.
    QToolButton *printButton(int n) const
    {
        return control<QToolButton>(n == 0 ? "sbtnJointPrintM" : QByteArray("sbtnJointPrint").append(char('0' + n)));
    }
    QLineEdit *familyKanji(int n) const { return edit(QByteArray("nmedtFamilyKanji").append(char('0' + n))); }
    QComboBox *jointOwner() const { return control<QComboBox>("cbxJointOwner"); }
    // Lists the joint owner combo as "code:name" strings, for example "0:本人" for the customer.
    QStringList jointOwnerEntries() const
    {
        QStringList entries;
        for (int i = 0; i < jointOwner()->count(); ++i)
            entries << QStringLiteral("%1:%2").arg(jointOwner()->itemData(i).toInt()).arg(jointOwner()->itemText(i));
        return entries;
    }
    // Types a family member's name and leaves the edit, as the operator does.
    void enterFamilyName(int n, const QString &name)
    {
        // Focus goes into the edit and then out to the e-mail field, because the card acts when
        // the edit is left; setting the text alone would not update the joint owner list.
        familyKanji(n)->setFocus();
        familyKanji(n)->setText(name);
        edit("edtEMail1")->setFocus();
    }
    void chooseJointOwner(int code)
    {
        const int index = jointOwner()->findData(code);
        // Fails the test at once if no entry carries this member code.
        ASSERT_GE(index, 0);
        jointOwner()->setCurrentIndex(index);
        // setCurrentIndex alone does not emit activated in Qt, so the signal is sent by hand, as a
        // user's pick would send it.
        emit jointOwner()->activated(index);
    }
};

TEST_F(CardTools, TheLockShowsDialAndMapAndKeepsCallsAndListsAway)
{
    auto *lock = control<QPushButton>("bbtnLock");
    EXPECT_EQ(lock->text(), "ロック");
    // A hint's line break is shown as one, as by the hint switch.
    EXPECT_EQ(lock->toolTip(), "ロックすることで発信機能と地図表示機能が利用できます  \n"
                               "ロック中は着信や照会などで画面の内容が更新されることはありません  ");
    EXPECT_FALSE(card->IsBusy());

    lock->click();
    EXPECT_EQ(lock->text(), "ロック解除");
    EXPECT_EQ(lock->toolTip(), "ロックを解除して着信や照会などを可能にします  ");
    EXPECT_TRUE(control<QPushButton>("bbtnDial")->isVisible());
    EXPECT_TRUE(control<QPushButton>("bbtnMap")->isVisible());
    EXPECT_TRUE(card->IsBusy());
    // The call road asks the card through its peer.
    EXPECT_TRUE(Peers::CustomerCard()->IsBusy());

    lock->click();
    EXPECT_EQ(lock->text(), "ロック");
    EXPECT_FALSE(control<QPushButton>("bbtnDial")->isVisible());
    EXPECT_FALSE(control<QPushButton>("bbtnMap")->isVisible());
    EXPECT_FALSE(card->IsBusy());
}

TEST_F(CardTools, TheMailButtonsOpenTheAddressAsAMailtoUrl)
{
    const struct
    {
        const char *button;
        const char *edit;
        QString address;
        QString opened;
    } cases[] = {
        {"bbtnEMail1", "edtEMail1", "a@b.jp", "mailto:a@b.jp"},
        {"bbtnEMail2", "edtEMail2", "  a@b.jp ", "mailto:a@b.jp"},
        {"bbtnEMail1", "edtEMail1", "mailto:a@b.jp", "mailto:a@b.jp"},
        // Only the exact prefix counts.
        {"bbtnEMail1", "edtEMail1", "MAILTO:a@b.jp", "mailto:MAILTO:a@b.jp"},
        // Imported text stays inside the address: encoded, never a second argument.
        {"bbtnEMail2", "edtEMail2", "a b@c.jp\" -x", "mailto:a%20b@c.jp%22%20-x"},
        {"bbtnEMail1", "edtEMail1", "山田@例.jp", "mailto:%E5%B1%B1%E7%94%B0@%E4%BE%8B.jp"},
    };
    for (const auto &c : cases) {
        // A fresh recorder for each case, so opened holds only the URL of that click.
        ShellOpenRecorder shell;
        control<QLineEdit>(c.edit)->setText(c.address);
        control<QPushButton>(c.button)->click();
        EXPECT_EQ(shell.opened, QStringList{c.opened}) << c.address.toStdString();
    }
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(CardTools, AnEmptyMailAddressAsksForOneAndPutsTheCaretAtTheEnd)
{
    ShellOpenRecorder shell;
    edit("edtEMail2")->setText("   ");
    // The caret is put at the start so that the test shows the card moving it: after the prompt it
    // sits at 3, the end of the three spaces.
    edit("edtEMail2")->setCursorPosition(0);
    control<QPushButton>("bbtnEMail2")->click();
    // A blank address opens nothing; the user is asked for one instead.
    EXPECT_TRUE(shell.opened.isEmpty());
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().text, "メールアドレスを入力してください  ");
    EXPECT_EQ(boxes.last().caption, "飲食店向けテブロ");
    EXPECT_EQ(boxes.last().icon, unsigned(MB_ICONINFORMATION));
    EXPECT_EQ(QApplication::focusWidget(), edit("edtEMail2"));
    EXPECT_EQ(edit("edtEMail2")->cursorPosition(), 3);
}

TEST_F(CardTools, AMailProgramThatDoesNotStartIsReportedWithTheShellsResult)
{
    // The recorder is told to report 2 as the shell's result, and the card quotes that number in
    // its message.
    ShellOpenRecorder shell(2);
    edit("edtEMail1")->setText("a@b.jp");
    control<QPushButton>("bbtnEMail1")->click();
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().text, "メールソフトが起動できませんでした  \r\nResult = 2  ");
    EXPECT_EQ(boxes.last().icon, unsigned(MB_ICONINFORMATION));
}

TEST_F(CardTools, DialHandsTheTrimmedNumbersToTheDialDialog)
{
    // A line with a telephony library: the dial button is usable.
    UseType = 1;
    delete card;
    showNewCard();
    edit("edtTel1")->setText(" 03-1111-2222 ");
    edit("edtTel3")->setText("090-3333-4444");
    // The dial button is visible only while the card is locked.
    control<QPushButton>("bbtnLock")->click();
    QStringList offered;
    QWidget *owner = nullptr;
    WhenModalShows([&](QWidget *dialog) {
        owner = dialog->parentWidget();
        auto *numbers = dialog->findChild<QComboBox *>(QStringLiteral("cbxTel"));
        for (int i = 0; numbers && i < numbers->count(); ++i)
            offered << numbers->itemText(i);
        // The numbers are read from the dialog's combo before it is rejected, so nothing is
        // dialled.
        static_cast<QDialog *>(dialog)->reject();
    });
    control<QPushButton>("bbtnDial")->click();
    // Both numbers arrive trimmed, and the empty second telephone is left out.
    EXPECT_EQ(offered, (QStringList{"03-1111-2222", "090-3333-4444"}));
    EXPECT_EQ(owner, card);
    EXPECT_TRUE(card->findChildren<QDialog *>().isEmpty()); // released after its run
}

TEST_F(CardTools, ClearingTheJointOwnersNameMakesTheCustomerTheJointOwnerAgain)
{
    enterFamilyName(1, "一郎");
    enterFamilyName(2, "花子");
    chooseJointOwner(2);
    EXPECT_TRUE(printButton(2)->isChecked());
    // Renaming the joint owner renames the chosen entry at once.
    familyKanji(2)->setText("華子");
    EXPECT_EQ(jointOwner()->currentText(), "華子");

    printButton(0)->click(); // the customer is not printed any more
    EXPECT_FALSE(printButton(0)->isChecked());
    familyKanji(2)->setFocus();
    // Clearing the joint owner's name falls back to the customer, entry 0, and puts the customer's
    // print button down again while releasing member 2's.
    familyKanji(2)->clear();
    EXPECT_EQ(jointOwner()->currentIndex(), 0);
    EXPECT_TRUE(printButton(0)->isChecked());
    EXPECT_FALSE(printButton(2)->isChecked());
    edit("edtEMail1")->setFocus(); // leaving drops the nameless member from the list
    EXPECT_EQ(jointOwnerEntries(), (QStringList{"0:本人", "1:一郎"}));

    // Saving creates record 1, which stores the customer as joint owner, printed, with member 2
    // not printed.
    control<QPushButton>("btnAdd")->click();
    EXPECT_EQ(column(1, "JointOwner"), "0");
    EXPECT_EQ(column(1, "JointPrint"), "1");
    EXPECT_EQ(column(1, "JointPrint2"), "0");
}

TEST_F(CardTools, FamilyMembersAreListedAsJointOwnersInTheirOrder)
{
    enterFamilyName(3, "三郎");
    enterFamilyName(1, "一郎");
    enterFamilyName(5, "五郎");
    // Entries are ordered by member number, not by the order the names were typed.
    EXPECT_EQ(jointOwnerEntries(), (QStringList{"0:本人", "1:一郎", "3:三郎", "5:五郎"}));
    chooseJointOwner(3);
    enterFamilyName(1, "市郎");
    enterFamilyName(5, "");
    // Renaming member 1 renames its entry and emptying member 5 removes it, while the chosen
    // owner, member 3, stays selected.
    EXPECT_EQ(jointOwnerEntries(), (QStringList{"0:本人", "1:市郎", "3:三郎"}));
    EXPECT_EQ(jointOwner()->currentText(), "三郎");
}

TEST_F(CardTools, TheJointOwnerIsAlwaysPrintedAndOnlyNamedMembersCanBe)
{
    enterFamilyName(1, "一郎");
    const struct
    {
        int button;
        bool down;
        const char *why;
    } cases[] = {
        {0, true, "releasing 本 while the customer is the joint owner leaves it down"},
        {4, false, "a member without a name cannot be printed"},
        {1, true, "a named member can be printed"},
        {1, false, "and released again"},
    };
    for (const auto &c : cases) {
        printButton(c.button)->click();
        EXPECT_EQ(printButton(c.button)->isChecked(), c.down) << c.why;
    }
    // Once member 1 is joint owner, its print button cannot be released and the customer's print
    // button can.
    chooseJointOwner(1);
    printButton(1)->click();
    EXPECT_TRUE(printButton(1)->isChecked()) << "the joint owner stays printed";
    printButton(0)->click();
    EXPECT_FALSE(printButton(0)->isChecked()) << "the customer is no longer the joint owner";
}

TEST_F(CardTools, TheListButtonRefillsOnlyTheListsChangedInTheEditor)
{
    DMQVDiner->HisDptmnt->Insert(0, QStringLiteral("営業部"), 0);
    // A refill of every list, so the department combo holds the entry added just before it.
    card->RefillInputLists(0xFF);
    // Changed behind the card's back: not refilled, since the editor did not change it.
    DMQVDiner->HisPost->Insert(0, QStringLiteral("部長"), 0);
    auto *dptmnt = control<QComboBox>("cbxDptmnt");
    dptmnt->setEditText("総務部");
    WhenModalShows([](QWidget *dialog) {
        dialog->findChild<QLineEdit *>(QStringLiteral("edtName"))->setText(QStringLiteral("経理部"));
        dialog->findChild<QPushButton *>(QStringLiteral("bbtnAdd"))->click();
        dialog->findChild<QPushButton *>(QStringLiteral("btnOk"))->click();
    });
    // The editor adds one department; afterwards the department combo has two entries with the new
    // one first, keeps the typed text and gets focus back, while the post combo stays empty.
    control<QPushButton>("bbtnDptmnt")->click();
    ASSERT_EQ(dptmnt->count(), 2);
    EXPECT_EQ(dptmnt->itemText(0), "経理部");
    EXPECT_EQ(dptmnt->currentText(), "総務部");
    EXPECT_EQ(control<QComboBox>("cbxPost")->count(), 0);
    EXPECT_EQ(card->focusWidget(), dptmnt);
}

class CardNamePopup : public CardTools
{
protected:
    void SetUp() override
    {
        CardTools::SetUp();
        // The name dictionary library reads its settings from the test folder, where the ini
        // written here points it at the fixture name files.
        SetLibrarySettingsFolder(folders.settingsFolder());
        IniFile(folders.settingsFolder() + QStringLiteral("DlName99a.ini"))
            .WriteString(QStringLiteral("DlName99a"), QStringLiteral("Folder"),
                         QStringLiteral(NAME_DIC_FIXTURES "/names"));
        // The popup takes the card as the active window, since a hidden card would not be one.
        TTntNameDic::SetActiveWindowSource([this]() -> QWidget * { return card; });
    }
    void TearDown() override
    {
        // The popup is removed before the settings folder and the window source are reset, in
        // reverse order of SetUp.
        delete TntNameDic;
        TTntNameDic::SetActiveWindowSource({});
        SetLibrarySettingsFolder({});
        CardTools::TearDown();
    }
    // Sends an uncommitted input-method composition, underlined over its whole length, as an IME
    // does while a reading is typed.
    void compose(QWidget *target, const QString &preeditText)
    {
        QTextCharFormat underline;
        underline.setUnderlineStyle(QTextCharFormat::SingleUnderline);
        QInputMethodEvent preedit(preeditText, {{QInputMethodEvent::TextFormat, 0, int(preeditText.size()),
                                                 QVariant::fromValue<QTextFormat>(underline)}});
        QApplication::sendEvent(target, &preedit);
    }
};

TEST_F(CardNamePopup, AReadingTypedIntoAFamilyNameOffersNamesAndThePickLandsInThatMember)
{
    // Hidden, the card keeps the edit's composition, as a desktop does with the popup never active.
    card->hide();
    compose(familyKanji(2), QStringLiteral("さいとう"));
    ASSERT_TRUE(WaitUntil([] { return TntNameDic && TntNameDic->isVisible(); }));
    // The popup carries the tag of family kanji 2, which is 5 by the 2n+1 rule.
    EXPECT_EQ(TntNameDic->Tag(), 5);
    EXPECT_EQ(TntNameDic->HighlightColor(), QColor(0, 0, 255));
    QTest::keyClick(familyKanji(2), Qt::Key_Down);
    QTest::keyClick(familyKanji(2), Qt::Key_Return);
    // The pick fills member 2's kanji with a full-width space appended and member 2's kana with a
    // half-width space, leaves the customer's name alone and then closes the popup.
    TRY_EXPECT_EQ(familyKanji(2)->text(), QStringLiteral("斉藤　"));
    EXPECT_EQ(edit("nmedtFamilyKana2")->text(), QStringLiteral("ｻｲﾄｳ "));
    EXPECT_EQ(edit("nmedtNameKanji")->text(), QString());
    TRY_EXPECT_TRUE(TntNameDic == nullptr);
}

TEST_F(CardNamePopup, AReadingWithoutCandidatesShowsNoPopup)
{
    card->hide();
    compose(edit("nmedtNameKanji"), QStringLiteral("ぬぬぬ"));
    QApplication::processEvents();
    EXPECT_TRUE(TntNameDic == nullptr || !TntNameDic->isVisible());
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(CardNamePopup, AGivenNameLinksTheReadingEditAndASurnameFromTheFilledReadingEditUnlinksIt)
{
    auto *kanji = static_cast<TTntNMDEdit *>(edit("nmedtFamilyKanji1"));
    auto *kana = static_cast<TTntNMDEdit *>(edit("nmedtFamilyKana1"));
    kana->setText("ｻｲﾄｳ");
    // A surname converted from the kana edit leaves the kanji edit unlinked.
    card->nmedtNameConvertNeed(kana, nkLineage, true, QStringLiteral("ｻｲﾄｳ"));
    EXPECT_EQ(kanji->Associate(), nullptr);
    // Drops any popup the previous conversion opened, so each call starts without one.
    delete TntNameDic;
    card->nmedtNameConvertNeed(kanji, nkFirst, true, QStringLiteral("ﾊﾅｺ"));
    // A given name converted in the kanji edit links it to its kana edit.
    EXPECT_EQ(kanji->Associate(), kana);
    delete TntNameDic;
    kana->clear();
    kanji->SetAssociate(nullptr);
    // With the kana edit emptied and the link removed, the same surname conversion now links the
    // kanji edit to it.
    card->nmedtNameConvertNeed(kana, nkLineage, true, QStringLiteral("ｻｲﾄｳ"));
    EXPECT_EQ(kanji->Associate(), kana);
}

// The card's lookups through the search dialog over the dictionary stand-ins on the small postal data,
// sample exchange codes and telephone book.
class CardDicLookup : public CardTools
{
protected:
    // Chooses the town row named `town` in the dialog's town list of that tab and decides.
    static void decideTown(QWidget *dialog, const char *townList, const QString &town)
    {
        // Selects the row whose third column equals town, the last such row if there are several;
        // the test fails if none matches, and otherwise the choice is decided.
        auto *towns = dialog->findChild<QTreeWidget *>(QString::fromLatin1(townList));
        ASSERT_NE(towns, nullptr);
        for (int row = 0; row < towns->topLevelItemCount(); ++row)
            if (towns->topLevelItem(row)->text(2) == town)
                towns->setCurrentItem(towns->topLevelItem(row));
        ASSERT_EQ(towns->currentItem() ? towns->currentItem()->text(2) : QString(), town);
        dialog->findChild<QPushButton *>(QStringLiteral("btnDecision"))->click();
    }

    // A snapshot of every field a lookup can change, including the JIS code label and the customer
    // kind, for before and after comparisons.
    QStringList addressFields() const
    {
        QStringList texts;
        for (const char *name : {"edtTel1", "edtTel2", "edtTel3", "edtPos", "edtTdfkn", "edtAdrs1", "edtAdrs2",
                                 "nmedtNameKanji", "nmedtNameKana", "edtCorpKanji", "edtCorpKana"})
            texts << edit(name)->text();
        texts << control<QLabel>("lblJisCode")->text()
              << QString::number(control<QComboBox>("cbxCustomer")->currentIndex());
        return texts;
    }
};

TEST_F(CardDicLookup, APostalCodeChosenInTheDialogFillsTheAddressAndKeepsTheTelephones)
{
    edit("edtTel1")->setText("03-5555-6666");
    edit("edtPos")->setText("100-0005");
    WhenModalShows([this](QWidget *dialog) {
        auto *search = qobject_cast<TDicSearch *>(dialog);
        ASSERT_NE(search, nullptr);
        EXPECT_EQ(search->parentWidget(), card);
        // The search dialog opens on the postal tab, with the card as its parent and help context
        // 700.
        EXPECT_EQ(search->HelpContext(), 700);
        EXPECT_EQ(search->SearchMode, TDicSearch::PosTab);
        decideTown(dialog, "lvPosTown", QStringLiteral("丸の内"));
    });
    control<QPushButton>("bbtnPosSch")->click();
    EXPECT_EQ(edit("edtPos")->text(), "100-0005");
    EXPECT_EQ(edit("edtTdfkn")->text(), "東京都");
    EXPECT_EQ(edit("edtAdrs1")->text(), "千代田区");
    EXPECT_EQ(edit("edtAdrs2")->text(), "丸の内");
    EXPECT_EQ(control<QLabel>("lblJisCode")->text(), "13001");
    EXPECT_EQ(edit("edtTel1")->text(), "03-5555-6666");
    // The card's focus, which it has again once the desktop activates it after the dialog.
    EXPECT_EQ(card->focusWidget(), edit("edtPos"));
    EXPECT_FALSE(card->IsBusy());
    // The dialog is gone afterwards and the card is no longer busy.
    EXPECT_EQ(DicSearch, nullptr);

    control<QPushButton>("btnAdd")->click();
    // The postal code is saved without its hyphen.
    EXPECT_EQ(column(1, "Pos"), "1000005");
    EXPECT_EQ(column(1, "Latitude"), "128452320");
}

TEST_F(CardDicLookup, ACancelledDialogLeavesTheCardAsItWas)
{
    edit("edtTel1")->setText("03-5555-6666");
    edit("edtPos")->setText("100");
    edit("edtTdfkn")->setText("大阪府");
    edit("edtAdrs1")->setText("大阪市");
    const QStringList before = addressFields();
    WhenModalShows([](QWidget *dialog) {
        // The towns are listed and one is selected, but the user cancels.
        EXPECT_GT(dialog->findChild<QTreeWidget *>(QStringLiteral("lvPosTown"))->topLevelItemCount(), 0);
        dialog->findChild<QPushButton *>(QStringLiteral("btnCancel"))->click();
    });
    control<QPushButton>("bbtnPosSch")->click();
    // Cancel leaves the card exactly as it was, even though towns were listed.
    EXPECT_EQ(addressFields(), before);
    EXPECT_FALSE(card->IsBusy());
}

TEST_F(CardDicLookup, ANumberOutsideTheBookIsPlacedByItsExchangeAndTheTownChosen)
{
    edit("edtTel2")->setText("0399990000");
    edit("nmedtNameKanji")->setText("鈴木");
    WhenModalShows([](QWidget *dialog) {
        // A number not in the book opens the dialog on the telephone tab, where the town for its
        // exchange is chosen.
        EXPECT_EQ(static_cast<TDicSearch *>(dialog)->SearchMode, TDicSearch::TelTab);
        decideTown(dialog, "lvTelTown", QStringLiteral("丸の内"));
    });
    control<QPushButton>("bbtnTelSch2")->click();
    EXPECT_EQ(edit("edtTel2")->text(), "03-9999-0000");
    EXPECT_EQ(edit("edtPos")->text(), "100-0005");
    EXPECT_EQ(edit("edtTdfkn")->text(), "東京都");
    EXPECT_EQ(edit("edtAdrs1")->text(), "千代田区");
    EXPECT_EQ(edit("edtAdrs2")->text(), "丸の内");
    EXPECT_EQ(edit("nmedtNameKanji")->text(), "鈴木");
    // Only the second telephone, the one searched, is formatted; the name stays and the first
    // telephone stays empty.
    EXPECT_EQ(edit("edtTel1")->text(), "");
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(CardDicLookup, ATelephoneBookEntryDecidesWithoutTheDialog)
{
    const struct
    {
        QString tel;
        int customer;
        QString name, kana, corp, pos, adrs1, adrs2;
    } cases[] = {
        {"0335670000", 0, "日本橋　花子", "ﾆﾎﾝﾊﾞｼ ﾊﾅｺ", "", "103-0001", "中央区", "日本橋小伝馬町４－１"},
        {"0312345678", 1, "", "", "（株）丸の内食堂", "100-0005", "千代田区", "丸の内１－１"},
    };
    for (const auto &c : cases) {
        // NewMeibo clears the card between cases, so a field left by the first case cannot pass
        // the second.
        card->NewMeibo();
        edit("edtTel1")->setText(c.tel);
        withoutDialog([this] { control<QPushButton>("bbtnTelSch1")->click(); });
        // A person's entry sets customer kind 0 with the name and kana; a company's sets kind 1
        // with the company name and leaves the person's name empty.
        EXPECT_EQ(control<QComboBox>("cbxCustomer")->currentIndex(), c.customer) << c.tel.toStdString();
        EXPECT_EQ(edit("nmedtNameKanji")->text(), c.name) << c.tel.toStdString();
        EXPECT_EQ(edit("nmedtNameKana")->text(), c.kana) << c.tel.toStdString();
        EXPECT_EQ(edit("edtCorpKanji")->text(), c.corp) << c.tel.toStdString();
        EXPECT_EQ(edit("edtPos")->text(), c.pos) << c.tel.toStdString();
        EXPECT_EQ(edit("edtTdfkn")->text(), "東京都") << c.tel.toStdString();
        EXPECT_EQ(edit("edtAdrs1")->text(), c.adrs1) << c.tel.toStdString();
        EXPECT_EQ(edit("edtAdrs2")->text(), c.adrs2) << c.tel.toStdString();
        EXPECT_EQ(edit("edtTel1")->text(), FormatTelNo(c.tel)) << c.tel.toStdString();
    }
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(CardDicLookup, ARegisteredCustomerConfirmedOpensWithoutASavePrompt)
{
    exec("INSERT INTO CsmMeibo (RecNo, Tel1, NameKanji) VALUES (4, '0311112222', '佐藤')");
    edit("edtTel1")->setText("03-1111-2222");
    edit("edtAdrs1")->setText("入力途中");
    // Yes answers the question about the registered customer with this number.
    boxes.answer(IDYES);
    withoutDialog([this] { control<QPushButton>("bbtnTelSch1")->click(); });
    EXPECT_EQ(card->MeiboRecNo(), 4);
    EXPECT_EQ(edit("nmedtNameKanji")->text(), "佐藤");
    // The registered customer replaces the pending input without a save prompt, and no new record
    // is added.
    EXPECT_EQ(edit("edtAdrs1")->text(), "");
    ASSERT_EQ(boxes.count(), 1); // the registry question only
    EXPECT_TRUE(boxes.last().text.startsWith(QStringLiteral("お客様名簿の中に該当するデータが見つかりました")));
    EXPECT_EQ(customers(), 1);
}

TEST_F(CardDicLookup, OneOfTwoRegisteredCustomersIsChosenFromTheHitList)
{
    exec("INSERT INTO CsmMeibo (RecNo, Tel1, NameKanji) VALUES (4, '0311112222', '佐藤')");
    exec("INSERT INTO CsmMeibo (RecNo, Tel1, Tel2, NameKanji) VALUES (5, '0399998888', '0311112222', '鈴木')");
    edit("edtTel1")->setText("03-1111-2222");
    boxes.answer(IDYES);
    WhenModalShows([](QWidget *dialog) {
        auto *search = static_cast<TDicSearch *>(dialog);
        // Two registered customers share the number, so a hit list opens with help context 702;
        // picking the second row opens record 5, matched through its Tel2.
        EXPECT_EQ(search->HelpContext(), 702);
        auto *hits = dialog->findChild<QTreeWidget *>(QStringLiteral("lvTelList"));
        ASSERT_EQ(hits->topLevelItemCount(), 2);
        hits->setCurrentItem(hits->topLevelItem(1));
        dialog->findChild<QPushButton *>(QStringLiteral("btnDecision"))->click();
    });
    control<QPushButton>("bbtnTelSch1")->click();
    EXPECT_EQ(card->MeiboRecNo(), 5);
    EXPECT_EQ(edit("nmedtNameKanji")->text(), "鈴木");
    EXPECT_EQ(boxes.count(), 1);
}

TEST_F(CardDicLookup, AnUnknownCallerIsLookedUpInTheBookOnly)
{
    const struct
    {
        QString tel;
        int customer;
        QString corp;
        QString pos;
    } cases[] = {
        {"0312345678", 1, "（株）丸の内食堂", "100-0005"},
        {"0399990000", 0, "", ""}, // not in the book: the exchange is not asked
    };
    for (const auto &c : cases) {
        delete card;
        newCard();
        // An unregistered call on a fresh card is looked up in the telephone book only; a number
        // not in the book opens no exchange dialog and leaves the card empty.
        const TRecvInfo info = call(c.tel, 0);
        withoutDialog([&] { ASSERT_TRUE(card->SetRecvInfo(&info)); });
        EXPECT_EQ(control<QComboBox>("cbxCustomer")->currentIndex(), c.customer) << c.tel.toStdString();
        EXPECT_EQ(edit("edtCorpKanji")->text(), c.corp) << c.tel.toStdString();
        EXPECT_EQ(edit("edtPos")->text(), c.pos) << c.tel.toStdString();
        EXPECT_EQ(edit("edtTel1")->text(), FormatTelNo(c.tel)) << c.tel.toStdString();
    }
    EXPECT_EQ(boxes.count(), 0);
}

// The telephone book shipped in the program folder, on the postal dictionary the build makes from
// Japan Post's data: a hit gives the card the codes the dictionary itself gives the address.
TEST_F(CardDicLookup, TheShippedTelephoneBookGivesTheCodesOfItsAddresses)
{
    const QString shipped = TestProgramFolder() + QStringLiteral("/Dic/");
    // The test is skipped when the build produced no Zip.dic in the program folder.
    if (!QFile::exists(shipped + QStringLiteral("Zip.dic")))
        GTEST_SKIP() << "the build made no postal dictionary (no postal data)";
    DicFolder = shipped;
    QString jisCode;
    for (const QString &tel : {QStringLiteral("0312345678"), QStringLiteral("0335670000")}) {
        card->NewMeibo();
        edit("edtTel1")->setText(tel);
        withoutDialog([this] { control<QPushButton>("bbtnTelSch1")->click(); });
        const QString address = edit("edtTdfkn")->text() + edit("edtAdrs1")->text() + edit("edtAdrs2")->text();
        // The address the card filled is converted again with the shipped dictionary, and the
        // card's JIS code and postal code must match that result.
        TContinualAdrsSearch converter(ProgramFolder, DicFolder);
        ASSERT_EQ(converter.Search(address), 0) << address.toStdString();
        jisCode = Cp932::ToUnicode(converter.GetResult(false).JisCode);
        EXPECT_EQ(jisCode.size(), 5) << tel.toStdString();
        EXPECT_EQ(control<QLabel>("lblJisCode")->text(), jisCode) << tel.toStdString();
        EXPECT_EQ(edit("edtPos")->text(), Cp932::ToUnicode(converter.GetResult(false).PostCode)) << tel.toStdString();
    }
    // The second number's customer is saved, so the stored JIS code is the one from the last case.
    control<QPushButton>("btnAdd")->click();
    EXPECT_EQ(column(1, "JisCode"), jisCode);
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(CardDicLookup, TheSearchButtonsLookTheirFieldUpWhileTheCardIsBusy)
{
    // A registered customer with the second number: the registry is asked first, then the exchange.
    exec("INSERT INTO CsmMeibo (RecNo, Tel1, NameKanji) VALUES (4, '0399990000', '佐藤')");
    edit("edtTel2")->setText("03-9999-0000");
    edit("edtPos")->setText("100");
    edit("edtTdfkn")->setText("東京都");
    edit("edtAdrs1")->setText("千代田区");
    // No answers the registry question for the second telephone, so its search goes on to the
    // dialog.
    boxes.answer(IDNO);
    const QStringList before = addressFields();
    const struct
    {
        const char *button;
        int tab;
        const char *searchEdit;
        QString text;
        const char *field;
    } cases[] = {
        {"bbtnTelSch2", TDicSearch::TelTab, "edtTelSch", "03-9999-0000", "edtTel2"},
        {"bbtnPosSch", TDicSearch::PosTab, "edtPosSch", "100", "edtPos"},
        {"bbtnAdrsSch", TDicSearch::AdrsTab, "edtAdrsSch", "東京都千代田区", "edtTdfkn"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.button);
        bool shown = false;
        WhenModalShows([&](QWidget *dialog) {
            shown = true;
            EXPECT_TRUE(card->IsBusy());
            EXPECT_EQ(dialog->findChild<QTabWidget *>(QStringLiteral("pgctlDicType"))->currentIndex(), c.tab);
            // Each dialog opens on its field's tab, with the field's text in the search edit; the
            // address search uses the prefecture and city joined.
            EXPECT_EQ(dialog->findChild<QLineEdit *>(QString::fromLatin1(c.searchEdit))->text(), c.text);
            dialog->findChild<QPushButton *>(QStringLiteral("btnCancel"))->click();
        });
        control<QPushButton>(c.button)->click();
        EXPECT_TRUE(shown);
        // The card's focus, which it has again once the desktop activates it after the dialog.
        EXPECT_EQ(card->focusWidget(), edit(c.field));
        // Focus comes back to the searched field with the caret at the end of its text.
        EXPECT_EQ(edit(c.field)->cursorPosition(), edit(c.field)->text().size());
        EXPECT_FALSE(card->IsBusy());
    }
    EXPECT_EQ(addressFields(), before);
    // Only the telephone search asked the registry question, and nothing changed since every
    // dialog was cancelled.
    ASSERT_EQ(boxes.count(), 1); // the registry's question, for the number only
    EXPECT_TRUE(boxes.last().text.startsWith(QStringLiteral("お客様名簿の中に該当するデータが見つかりました")));

    // A telephone book that fails reports it, and the search and the card go on.
    edit("edtTel1")->setText("03-1234-0006");
    WhenModalShows([](QWidget *dialog) { dialog->findChild<QPushButton *>(QStringLiteral("btnCancel"))->click(); });
    control<QPushButton>("bbtnTelSch1")->click();
    EXPECT_GE(boxes.count(), 2);
    EXPECT_FALSE(card->IsBusy());
}

TEST_F(CardDicLookup, APersonFromTheBookKeepsTheCompanyAndTheCodesAreStored)
{
    edit("edtCorpKanji")->setText("既存商事");
    edit("edtTel1")->setText("0335670000");
    control<QComboBox>("cbxCustomer")->setCurrentIndex(1);
    withoutDialog([this] { control<QPushButton>("bbtnTelSch1")->click(); });
    EXPECT_EQ(edit("nmedtNameKanji")->text(), "日本橋　花子");
    // The book entry is a person, so the kind switches to 0 while the company name already typed
    // is kept.
    EXPECT_EQ(control<QComboBox>("cbxCustomer")->currentIndex(), 0);
    EXPECT_EQ(edit("edtCorpKanji")->text(), "既存商事");
    EXPECT_EQ(control<QLabel>("lblJisCode")->text(), "13002");

    control<QPushButton>("btnAdd")->click();
    EXPECT_EQ(column(1, "JisCode"), "13002");
    // The saved record holds the book's JIS code and the postal code without its hyphen.
    EXPECT_EQ(column(1, "Pos"), "1030001");
    EXPECT_EQ(boxes.count(), 0);
}

} // namespace
