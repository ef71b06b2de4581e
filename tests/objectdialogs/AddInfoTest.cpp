// The additional-information dialog: the item kinds per source and paper, free text against a
// chosen entry, the barcode size limit and the barcode dialog of address layouts.
#include "objectdialogs/AddInfo.h"

#include "common/app/Settings.h"
#include "support/WindowTest.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// Each test starts from a new dialog with no parent, and combo looks up a combo box by its object
// name.
class AdditionInfo : public WindowTest
{
protected:
    // Set in the constructor because it must hold before WindowTest::SetUp runs.
    AdditionInfo() { withDatabase = false; }

    void SetUp() override
    {
        WindowTest::SetUp();
        dialog = std::make_unique<TAdditionInfoDialog>(nullptr);
    }

    QComboBox *combo(const char *name) { return find<QComboBox>(QString::fromLatin1(name)); }
    // Collects the item texts in order so a whole list can be compared at once.
    static QStringList items(const QComboBox *box)
    {
        QStringList texts;
        for (int i = 0; i < box->count(); ++i)
            texts << box->itemText(i);
        return texts;
    }

    std::unique_ptr<TAdditionInfoDialog> dialog;
};

TEST_F(AdditionInfo, ItemKindsFollowTheSourceAndThePaper)
{
    // The customer lists end with these two names, so the dialog takes its last two customer
    // entries from CsmMemoName 1 and 2.
    CsmMemoName[1] = QStringLiteral("好み");
    CsmMemoName[2] = QStringLiteral("名簿メモ２");
    const QStringList customers{QStringLiteral("TEL1"), QStringLiteral("TEL2"),      QStringLiteral("TEL3"),
                                QStringLiteral("FAX"),  QStringLiteral("E-Mail1"),   QStringLiteral("E-Mail2"),
                                QStringLiteral("好み"), QStringLiteral("名簿メモ２")};
    const QStringList senders{QStringLiteral("連絡先１"), QStringLiteral("連絡先２"), QStringLiteral("連絡先３"),
                              QStringLiteral("連絡先４")};
    const QString date = QStringLiteral("日付 (yyyymmdd)");
    // Each case gives a source, a paper kind, the entries all four combos must show, and the codes
    // that must survive a SetItemKind and GetItemKind round trip. Paper 3 drops the leading number
    // and date entries, so source 1 goes from 12 entries to 8 and loses codes 1 to 4. Sources 0
    // and 3 give empty lists.
    const struct
    {
        int source;
        int kind;
        QStringList entries;
        QList<int> codes;
    } cases[] = {
        {1,
         2,
         QStringList{QStringLiteral("逆順電話番号1"), QStringLiteral("逆順電話番号2"), QStringLiteral("逆順電話番号3"),
                     date} +
             customers,
         {1, 2, 3, 4, 5, 6, 7, 8, 13, 14, 15, 16}},
        {1, 3, customers, {5, 6, 7, 8, 13, 14, 15, 16}},
        {2, 2, QStringList{QStringLiteral("逆順電話番号"), date} + senders, {1, 4, 23, 24, 25, 26}},
        {2, 3, senders, {23, 24, 25, 26}},
        {0, 2, {}, {}},
        {3, 2, {}, {}},
    };
    for (const auto &c : cases) {
        // A new dialog per case, so the previous fill cannot carry over.
        dialog = std::make_unique<TAdditionInfoDialog>(nullptr);
        dialog->SetPaperKind(c.kind);
        dialog->FillItemKinds(c.source);
        EXPECT_EQ(dialog->DataSource, c.source);
        for (const char *name : {"cbxAddition1", "cbxAddition2", "cbxAddition3", "cbxAddition4"}) {
            EXPECT_EQ(items(combo(name)), c.entries) << c.source << "/" << c.kind << name;
            // Filling leaves every line with nothing chosen.
            EXPECT_EQ(combo(name)->currentIndex(), -1) << name;
        }
        QList<int> codes;
        for (const int code : c.codes) {
            // The round trip uses the third line, index 2.
            dialog->SetItemKind(2, code);
            codes << dialog->GetItemKind(2);
        }
        EXPECT_EQ(codes, c.codes) << c.source << "/" << c.kind;
    }
}

TEST_F(AdditionInfo, TypedTextIsFreeTextAndAChosenEntryGivesItsCode)
{
    dialog->SetPaperKind(2);
    dialog->FillItemKinds(1);
    QComboBox *first = combo("cbxAddition1");
    first->lineEdit()->clear();
    // The trailing space is typed, but the text comes back trimmed, with kind 0 for free text.
    QTest::keyClicks(first->lineEdit(), QStringLiteral("abc "));
    EXPECT_EQ(dialog->GetItemKind(0), 0);
    EXPECT_EQ(dialog->GetItemText(0), QStringLiteral("abc"));

    // TEL2 is the sixth entry for source 1 on paper 2, and the sixth code in the table above is 6.
    first->setCurrentIndex(first->findText(QStringLiteral("TEL2")));
    EXPECT_EQ(dialog->GetItemKind(0), 6);
    EXPECT_EQ(dialog->GetItemText(0), QString());

    // A code no entry has chooses none; the designer then gives the fixed text.
    dialog->SetItemKind(3, 99);
    dialog->SetItemText(3, QStringLiteral("  手書き "));
    EXPECT_EQ(dialog->GetItemKind(3), 0);
    EXPECT_EQ(dialog->GetItemText(3), QStringLiteral("手書き"));
    // The free text is at most 50 characters.
    QInputMethodEvent commit;
    // An input method commit puts 60 characters in at once; only 50 are kept.
    commit.setCommitString(QString(60, u'あ'));
    QApplication::sendEvent(combo("cbxAddition2")->lineEdit(), &commit);
    EXPECT_EQ(dialog->GetItemText(1).size(), 50);
}

TEST_F(AdditionInfo, ItemChecksSwitchTheirListsAndIndexesEndAtTheFourthLine)
{
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(dialog->GetItemChecked(i)) << i; // all checked at creation
    EXPECT_TRUE(dialog->GetBarcode());
    dialog->SetItemChecked(1, false);
    EXPECT_FALSE(combo("cbxAddition2")->isEnabled());
    EXPECT_TRUE(combo("cbxAddition1")->isEnabled());
    for (const int index : {4, -1, 1000}) {
        dialog->SetItemChecked(index, false);
        EXPECT_FALSE(combo("cbxAddition4")->isEnabled()) << index;
        EXPECT_FALSE(dialog->GetItemChecked(3)) << index;
        dialog->SetItemChecked(3, true);
        EXPECT_TRUE(dialog->GetItemChecked(index)) << index;
    }
    dialog->SetBarcode(false);
    EXPECT_FALSE(combo("cbxBarSize")->isEnabled());
    EXPECT_FALSE(find<QLabel>(QStringLiteral("lblBarSize"))->isEnabled());
    dialog->SetBarcode(true);
    EXPECT_TRUE(combo("cbxBarSize")->isEnabled());
}

TEST_F(AdditionInfo, TheLargestFittingSizeCutsTheListAndLowersTheChoice)
{
    // Each case gives the largest size index that fits and the sizes kept, "8" through the entry
    // at that index. Zero or less keeps only "8", and anything from 3 up keeps all four. Size 3
    // ("11") is then lowered to the largest kept index.
    const struct
    {
        int largest;
        QStringList kept;
        int chosen; // after choosing "11"
    } cases[] = {
        {1, {"8", "9"}, 1},
        {0, {"8"}, 0},
        {-4, {"8"}, 0},
        {2, {"8", "9", "10"}, 2},
        {3, {"8", "9", "10", "11"}, 3},
        {9, {"8", "9", "10", "11"}, 3},
    };
    for (const auto &c : cases) {
        dialog = std::make_unique<TAdditionInfoDialog>(nullptr);
        dialog->SetBarcodeSize(3);
        dialog->SetMaxBarcodeSize(c.largest);
        EXPECT_EQ(items(combo("cbxBarSize")), c.kept) << c.largest;
        EXPECT_EQ(dialog->GetBarcodeSize(), c.chosen) << c.largest;
        // The stored maximum ends equal to the chosen size: 9 is stored as 3, and -4 as 0.
        EXPECT_EQ(dialog->MaxBarcodeSize, c.chosen) << c.largest;
        // A size asked above the largest is the largest.
        dialog->SetBarcodeSize(3);
        EXPECT_EQ(dialog->GetBarcodeSize(), c.chosen) << c.largest;
    }
}

TEST_F(AdditionInfo, ADisabledBarcodeHasNoSizes)
{
    dialog->SetBarcodeSize(2);
    // Disabling with false keeps the size and the check box.
    dialog->DisableBarcode(false);
    EXPECT_EQ(dialog->GetBarcodeSize(), 2);
    EXPECT_TRUE(find<QCheckBox>(QStringLiteral("ckbBarcode"))->isEnabled());

    dialog->DisableBarcode(true);
    // Disabling empties the size list, unchecks the barcode and disables its check box.
    EXPECT_EQ(combo("cbxBarSize")->count(), 0);
    EXPECT_EQ(dialog->GetBarcodeSize(), 0);
    EXPECT_FALSE(dialog->GetBarcode());
    EXPECT_FALSE(find<QCheckBox>(QStringLiteral("ckbBarcode"))->isEnabled());
    // With the list already empty, a later maximum brings no sizes back.
    dialog->SetMaxBarcodeSize(1); // nothing left to cut
    EXPECT_EQ(dialog->GetBarcodeSize(), 0);
}

TEST_F(AdditionInfo, AddressLayoutsShowTheBarcodeAloneAsTheBarcodeDialog)
{
    // Paper kinds 0 and 1 show only the barcode group under the barcode caption with help context
    // 170. The other kinds show both groups with 270.
    const struct
    {
        int kind;
        const char *caption;
        bool additions;
        int help;
    } cases[] = {
        {0, "バーコードの設定", false, 170}, {1, "バーコードの設定", false, 170}, {2, "追加情報の設定", true, 270},
        {3, "追加情報の設定", true, 270},    {5, "追加情報の設定", true, 270},
    };
    for (const auto &c : cases) {
        dialog = std::make_unique<TAdditionInfoDialog>(nullptr);
        // The size before SetPaperKind is the base for the comparisons below.
        const QSize before = dialog->size();
        dialog->SetPaperKind(c.kind);
        dialog->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
        EXPECT_EQ(dialog->windowTitle(), QString::fromUtf8(c.caption)) << c.kind;
        EXPECT_EQ(dialog->HelpContext(), c.help) << c.kind;
        auto *additions = find<QGroupBox>(QStringLiteral("gbxAddition"));
        auto *barcode = find<QGroupBox>(QStringLiteral("gbxBarcode"));
        EXPECT_EQ(additions->isVisible(), c.additions) << c.kind;
        EXPECT_TRUE(barcode->isVisible());
        if (c.additions) {
            EXPECT_EQ(dialog->size(), before) << c.kind;
            continue;
        }
        // The barcode group takes the additions' place; the buttons follow it inside the smaller dialog.
        const int d = before.height() - dialog->height();
        EXPECT_EQ(barcode->y(), additions->y());
        EXPECT_GT(d, 0);
        EXPECT_LT(dialog->width(), before.width());
        for (const char *name : {"btnOK", "btnCancel"}) {
            const QWidget *button = find<QPushButton>(QString::fromLatin1(name));
            // Each button must sit below the barcode group and inside the narrower dialog.
            EXPECT_GT(button->y(), barcode->geometry().bottom()) << name;
            EXPECT_LE(button->geometry().right(), dialog->width()) << name;
        }
    }
}

} // namespace
