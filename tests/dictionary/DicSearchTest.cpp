// The dictionary search dialog driven through its controls: the telephone cascade over the customer
// table, the fake telephone book and exchange-code dictionary; the postal-code and address tabs over
// the fake libraries and over the stand-ins on a small piece of the postal data.
#include "DictionaryFixture.h"
#include "TelBookSample.h"
#include "common/app/Folders.h"
#include "common/app/ProductInfo.h"
#include "common/app/Settings.h"
#include "common/ui/AppSub.h"
#include "dictionary/DicSch.h"
#include "dictionary/Dlt06.h"
#include "platform/Cp932.h"
#include "shell/Main.h"
#include "support/StandInDictionaries.h"
#include "support/WindowTest.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <cstring>
#include <dlfcn.h>

namespace {

// The colour the dialog gives its message labels for errors and empty results; the tests compare
// against it to tell an error text from a plain prompt.
const QColor DarkRed(128, 0, 0);

// Collects every column's text of one top-level row, so a whole row can be checked with one
// expectation; the row must exist.
QStringList RowTexts(const QTreeWidget *list, int row)
{
    QStringList texts;
    for (int column = 0; column < list->columnCount(); ++column)
        texts << list->topLevelItem(row)->text(column);
    return texts;
}

// Reads the active window-text colour, which is where the dialog's label colouring shows.
QColor TextColour(const QLabel *label)
{
    return label->palette().color(QPalette::Active, QPalette::WindowText);
}

class DicSearchTest : public WindowTest
{
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        // Each test loads the fake dictionary library and takes its control block through the
        // exported FakeDic function. The block is reset so that no setting from an earlier test
        // leaks into this one.
        handle = dlopen(FAKE_DIC_ROOT "/fakedic/FakeDic.so", RTLD_NOW);
        ASSERT_NE(handle, nullptr) << dlerror();
        fake = reinterpret_cast<FakeDicControl *(*)()>(dlsym(handle, "FakeDic"))();
        *fake = FakeDicControl{};
        fake->mtCode = 8; // no completion: the dictionaries' own texts stay
        // Telephone-book answer 1 is the default here; tests that need an entry switch to 0
        // through telBookEntry.
        fake->telCode = 1;
        ProgramFolder = FakeDicFolder();
        // The dialog is created only after the dictionaries are loaded from the fake folder, since
        // its searches go through them.
        ASSERT_EQ(LoadDlt06(ProgramFolder), 0);
        dialog = std::make_unique<TDicSearch>();
    }
    void TearDown() override
    {
        // Teardown runs in the reverse order of SetUp: the dialog goes first, then the
        // dictionaries, then the fake library itself.
        dialog.reset();
        UnloadDlt06();
        if (handle)
            dlclose(handle);
        WindowTest::TearDown();
    }

    // Writes one customer row in its own committed transaction, so the dialog's registry search
    // sees it. Tel2 lets a row match through its second number.
    void customer(int recNo, const char *tel1, const char *tel2, const char *kind, const char *corp, const char *name)
    {
        FbTransaction transaction(*dm->Database);
        FbStatement q(*dm->Database);
        q.setSql(QStringLiteral("INSERT INTO CsmMeibo (RecNo, Tel1, Tel2, Customer, CorpKanji, NameKanji) "
                                "VALUES (:RecNo, :Tel1, :Tel2, :Customer, :CorpKanji, :NameKanji)"));
        q.param(QStringLiteral("RecNo")).setInteger(recNo);
        q.param(QStringLiteral("Tel1")).setString(QString::fromUtf8(tel1));
        q.param(QStringLiteral("Tel2")).setString(QString::fromUtf8(tel2));
        q.param(QStringLiteral("Customer")).setString(QString::fromUtf8(kind));
        q.param(QStringLiteral("CorpKanji")).setString(QString::fromUtf8(corp));
        q.param(QStringLiteral("NameKanji")).setString(QString::fromUtf8(name));
        q.execute();
        transaction.commit();
    }

    // A telephone-book entry the fake answers with code 0.
    void telBookEntry(const QString &kind, const QString &name)
    {
        // Code 0 is the found answer, and the entry is built by TelBookSample as in the
        // TelBookResult unit tests.
        fake->telCode = 0;
        fake->telEntry = TelBookSample(kind, name);
    }

    // One city of the exchange-code dictionary with the given towns (reading initial, address).
    void exchange(const QList<std::pair<QString, QString>> &towns)
    {
        // PostCode gets the town's index appended, so the towns get 1000000, 1000001 and so on.
        // Code is the JIS code followed by the six-digit i + 1, for example 13101000002 for the
        // second town.
        fake->prefixCount = 1;
        fake->city2Written = 1;
        Put(fake->kCities[0].JisCode, QStringLiteral("13101"));
        Put(fake->kCities[0].Name, QStringLiteral("東京都千代田区"));
        fake->kCities[0].TownCount = static_cast<std::int32_t>(towns.size());
        fake->townsDelivered = static_cast<std::int32_t>(towns.size());
        for (qsizetype i = 0; i < towns.size(); ++i) {
            TKykbnTownRec &town = fake->kTowns[i];
            Put(town.Kana, towns[i].first);
            Put(town.PostCode, QStringLiteral("100000%1").arg(i));
            Put(town.Code, QStringLiteral("13101%1").arg(i + 1, 6, 10, QLatin1Char('0')));
            Put(town.Address, towns[i].second);
        }
        // The hyphenated number the fake hands back, which the dialog shows in the edit and puts
        // into the result.
        Put(fake->hyphenOut, QStringLiteral("03-3581-0000"));
    }

    // One postal-code city with the given towns (reading, name) and a large business per town.
    void postal(const QList<std::pair<QString, QString>> &towns)
    {
        // Town and large-business entries share one index, so town i pairs with large business
        // 大口i. TownCode is just the six-digit i + 1.
        fake->firstCityCount = 1;
        fake->firstHandle = 5;
        Put(fake->pCities[0].JisCode, QStringLiteral("13101"));
        Put(fake->pCities[0].Kanji, QStringLiteral("東京都千代田区"));
        Put(fake->pCities[0].Kana, QStringLiteral("ﾄｳｷﾖｳﾄﾁﾖﾀﾞｸ"));
        fake->pCities[0].TownCount = static_cast<std::int16_t>(towns.size());
        fake->pCities[0].LargeCount = static_cast<std::int16_t>(towns.size());
        for (qsizetype i = 0; i < towns.size(); ++i) {
            Put(fake->pTowns[i].PostCode, QStringLiteral("100000%1").arg(i));
            Put(fake->pTowns[i].Kana, towns[i].first);
            Put(fake->pTowns[i].Kanji, towns[i].second);
            Put(fake->pTowns[i].TownCode, QStringLiteral("%1").arg(i + 1, 6, 10, QLatin1Char('0')));
            Put(fake->pLarges[i].Name, QStringLiteral("大口%1").arg(i));
            Put(fake->pLarges[i].Kana, QStringLiteral("ｵｵｸﾞﾁ"));
        }
    }

    void address()
    {
        // One city and one town, with post code 5300001, for the address tab.
        fake->jisCount = 1;
        Put(fake->aCities[0].JisCode, QStringLiteral("27100"));
        Put(fake->aCities[0].Pref, QStringLiteral("大阪府"));
        Put(fake->aCities[0].City, QStringLiteral("大阪市"));
        fake->zsTownCount = 1;
        Put(fake->aTowns[0].PostCode, QStringLiteral("5300001"));
        Put(fake->aTowns[0].Kana, QStringLiteral("ｳﾒﾀﾞ"));
        Put(fake->aTowns[0].Kanji, QStringLiteral("梅田"));
        Put(fake->aTowns[0].TownCode, QStringLiteral("000001"));
    }

    TDicSchResult result() const
    {
        TDicSchResult r;
        // Copies the dialog's current result into a fresh record.
        dialog->GetResultRecord(r);
        return r;
    }

    template <class T = QWidget>
    T *control(const char *name)
    {
        // Looks up a control by object name under the dialog; T picks the type it is cast to.
        return find<T>(QString::fromLatin1(name), dialog.get());
    }

    void pressEnter(QWidget *widget)
    {
        // Focus is set before the key so that the focus checks that follow start from this widget.
        widget->setFocus();
        QTest::keyClick(widget, Qt::Key_Return);
    }

    void *handle = nullptr;
    FakeDicControl *fake = nullptr;
    std::unique_ptr<TDicSearch> dialog;
};

TEST_F(DicSearchTest, TwoCustomersOnTheNumberAreListedAndTheChosenOneIsTaken)
{
    customer(4, "0312345678", "", "0", "", "@5C71@7530");
    // The second customer matches through Tel2 while its Tel1 differs. Customer "1" marks a
    // company and "0" a person.
    customer(7, "0399999999", "0312345678", "1", "丸の内商事", "山田太郎");
    boxes.answer(IDYES);

    // The typed hyphens do not stop the match against the stored 0312345678. The return value 0
    // means the dialog stays open with the hit list.
    EXPECT_EQ(dialog->StartSearch(TDicSearch::TelTab, QStringLiteral("03-1234-5678")), 0);

    ASSERT_EQ(boxes.count(), 1);
    const auto &box = boxes.last();
    EXPECT_EQ(box.caption, ProductTitle());
    EXPECT_TRUE(box.text.startsWith(QStringLiteral("お客様名簿の中に該当するデータが見つかりました  \r\n"
                                                   "このデータを照会しますか？  ")));
    EXPECT_EQ(box.buttons, unsigned(MB_YESNOCANCEL));
    EXPECT_EQ(box.icon, unsigned(MB_ICONQUESTION));
    EXPECT_EQ(box.defaultButton, 1);
    // After a yes at the registry question, the telephone book is not asked at all.
    EXPECT_EQ(fake->telCalls, 0);

    EXPECT_EQ(control<QTabWidget>("pgctlDicSch")->currentWidget(), control("tabstTelList"));
    EXPECT_EQ(control<QLabel>("lblTelList1")->text(), QStringLiteral("お客様名簿に複数のデータが見つかりました。"));
    EXPECT_EQ(control<QLabel>("pnlSchTel")->text(), QStringLiteral("03-1234-5678"));
    auto *list = control<QTreeWidget>("lvTelList");
    ASSERT_EQ(list->topLevelItemCount(), 2);
    // The row order is not fixed, so the company row is found by its first column.
    const int company = RowTexts(list, 0).at(0) == QStringLiteral("会社") ? 0 : 1;
    // The second column holds a full-width number, ２ or １, which is not the record number (7 or
    // 4).
    EXPECT_EQ(RowTexts(list, company), (QStringList{QStringLiteral("会社"), QStringLiteral("２"),
                                                    QStringLiteral("丸の内商事"), QStringLiteral("山田太郎")}));
    EXPECT_EQ(RowTexts(list, 1 - company),
              (QStringList{QStringLiteral("個人"), QStringLiteral("１"), QStringLiteral("山田"), QString()}));
    // While the hit list is shown, the help context is the list's.
    EXPECT_EQ(dialog->HelpContext(), dialog->HelpContextList);

    dialog->show();
    EXPECT_TRUE(control("btnPrior")->isVisible());
    list->setCurrentItem(list->topLevelItem(company));
    click(QStringLiteral("btnDecision"), dialog.get());

    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_TRUE(dialog->Decided);
    EXPECT_EQ(dialog->SearchMode, TDicSearch::ModeMeibo);
    // The caller gets the selected row's record number, 7, and ModeMeibo tells it to read the
    // registry.
    EXPECT_EQ(dialog->GetSelectedRecNo(), 7);
}

TEST_F(DicSearchTest, OneCustomerConfirmedDecidesWithoutShowing)
{
    customer(3, "0312345678", "", "0", "", "山田");
    boxes.answer(IDYES);
    // One hit and a yes decide at once: StartSearch returns 1 and the dialog is never shown.
    EXPECT_EQ(dialog->StartSearch(TDicSearch::TelTab, QStringLiteral("0312345678")), 1);
    EXPECT_EQ(dialog->SearchMode, TDicSearch::ModeMeibo);
    EXPECT_EQ(dialog->GetSelectedRecNo(), 3);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(fake->telCalls, 0);
}

TEST_F(DicSearchTest, NoAtTheRegistryQuestionGoesOnToTheTelephoneBookAndCancelStops)
{
    customer(3, "0312345678", "", "0", "", "山田");
    const struct
    {
        int answer;
        int result;
        int telCalls;
    } cases[] = {{IDNO, 8, 1}, {IDCANCEL, 9, 0}};
    for (const auto &c : cases) {
        dialog = std::make_unique<TDicSearch>();
        // Here the registry step is on and the exchange-code step is off; each case starts from a
        // fresh dialog and a zeroed call count.
        dialog->SetOptions(13, true, false);
        fake->telCalls = 0;
        boxes.answer(c.answer);
        EXPECT_EQ(dialog->StartSearch(TDicSearch::TelTab, QStringLiteral("0312345678")), c.result) << c.answer;
        EXPECT_EQ(fake->telCalls, c.telCalls) << c.answer;
    }
}

TEST_F(DicSearchTest, TelephoneBookEntriesBecomeTheResult)
{
    const struct
    {
        const char *kind;
        const char *name;
        int personal;
    } cases[] = {
        {"13", "丸の内商事（資）", 0},
        {"03", "（資）丸の内商事", 0},
        {"00", "丸の内商事", 0},
        {"", "丸の内商事", 1},
    };
    // The kind cases now run through the whole search. With code 0, the entry decides without
    // showing the dialog, and the result carries the name with its legal-form mark.
    for (const auto &c : cases) {
        dialog = std::make_unique<TDicSearch>();
        dialog->SetOptions(13, false, false);
        telBookEntry(QString::fromUtf8(c.kind), QStringLiteral("丸の内商事"));
        EXPECT_EQ(dialog->StartSearch(TDicSearch::TelTab, QStringLiteral("0335810000")), 1) << c.kind;
        EXPECT_FALSE(dialog->isVisible());
        EXPECT_EQ(dialog->SearchMode, TDicSearch::ModeTelBook);
        const TDicSchResult r = result();
        EXPECT_EQ(r.Name.Text(), QString::fromUtf8(c.name)) << c.kind;
        EXPECT_EQ(r.Personal, c.personal) << c.kind;
        EXPECT_EQ(r.Tel.Text(), QStringLiteral("03-3581-0000"));
        EXPECT_EQ(r.Pos.Text(), QStringLiteral("100-0005"));
        EXPECT_EQ(r.Tdfkn.Text(), QStringLiteral("東京都"));
        EXPECT_EQ(r.Adrs1.Text(), QStringLiteral("千代田区"));
        EXPECT_EQ(r.Adrs2.Text(), QStringLiteral("丸の内１丁目１－１"));
        EXPECT_EQ(r.Latitude, 1000);
        EXPECT_EQ(r.Longitude, 1500);
    }
    // None of the cases raises a box.
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(DicSearchTest, TheTelephoneBookFolderFollowsTheInstallFile)
{
    dialog->SetOptions(13, false, false);
    // With HdiInstalled, the book is read under DicFolder plus TelData/; otherwise it is read
    // under the CD drive plus /QVDiner/. The fake keeps the last folder it was given.
    HdiInstalled = true;
    DicFolder = QStringLiteral("/dic/data/");
    dialog->StartSearch(TDicSearch::TelTab, QStringLiteral("0312345678"));
    EXPECT_STREQ(fake->lastTelDataFolder, "/dic/data/TelData/");
    HdiInstalled = false;
    CDDrive = QStringLiteral("/media/cdrom");
    dialog->StartSearch(TDicSearch::TelTab, QStringLiteral("0312345678"));
    EXPECT_STREQ(fake->lastTelDataFolder, "/media/cdrom/QVDiner/");
}

TEST_F(DicSearchTest, AHiddenTelephoneBookEntryLeadsToTheExchangeTowns)
{
    // Code 2 is an entry that may not be shown. With the exchange step on, the dialog moves on to
    // the exchange-code towns.
    fake->telCode = 2;
    exchange({{QStringLiteral("ｱ"), QStringLiteral("青葉町")}, {QStringLiteral("ｶ"), QStringLiteral("神田")}});
    dialog->SetOptions(13, false, true);

    // The return value is 0 because the user still has to pick a town.
    EXPECT_EQ(dialog->StartSearch(TDicSearch::TelTab, QStringLiteral("0335810000")), 0);

    EXPECT_TRUE(dialog->TelBookHidden);
    EXPECT_EQ(control<QLabel>("lblTelSch")->text(),
              QStringLiteral("該当するデータは表示できません。局番検索結果から住所を選択してください。"));
    // This label text is guidance, not an error, so it is not dark red.
    EXPECT_NE(TextColour(control<QLabel>("lblTelSch")), DarkRed);
    EXPECT_EQ(control<QLineEdit>("edtTelSch")->text(), QStringLiteral("03-3581-0000"));
    auto *towns = control<QTreeWidget>("lvTelTown");
    ASSERT_EQ(towns->topLevelItemCount(), 2);
    // The reading ｱ is shown as its group あ, and the post code 1000000 gets its hyphen.
    EXPECT_EQ(RowTexts(towns, 0),
              (QStringList{QStringLiteral("100-0000"), QStringLiteral("あ"), QStringLiteral("青葉町")}));

    towns->setCurrentItem(towns->topLevelItem(1));
    dialog->show();
    pressEnter(towns); // Enter in a town list decides
    EXPECT_TRUE(dialog->Decided);
    const TDicSchResult r = result();
    // A town picked from the exchange list gives a person's result with no name, the book's
    // number, and the second town's post code, address and six-digit code.
    EXPECT_EQ(r.Personal, 1);
    EXPECT_EQ(r.Tel.Text(), QStringLiteral("03-3581-0000"));
    EXPECT_EQ(r.Pos.Text(), QStringLiteral("100-0001"));
    EXPECT_EQ(r.Tdfkn.Text(), QStringLiteral("東京都"));
    EXPECT_EQ(r.Adrs1.Text(), QStringLiteral("千代田区"));
    EXPECT_EQ(r.Adrs2.Text(), QStringLiteral("神田"));
    EXPECT_EQ(r.TownCode.Text(), QStringLiteral("000002"));
    EXPECT_TRUE(r.Name.Text().isEmpty());
}

TEST_F(DicSearchTest, EachTelephoneBookFailureGivesOneBox)
{
    // Codes 102 (library unloaded) and 6 get this one-line text. Code 3 gets the two-line form
    // used for the library's own call errors.
    const QString ownText = QStringLiteral("SearchFromTelK (Dlt06.dll) Call Error / RC = %1  ");
    const struct
    {
        int code;
        bool loaded;
        QString text;
    } cases[] = {
        {102, false, ownText.arg(102)},
        {6, true, ownText.arg(6)},
        {3, true, QStringLiteral("SearchFromTelK (Dlt06.dll) Call Error\r\nRC = 3")},
    };
    for (const auto &c : cases) {
        dialog = std::make_unique<TDicSearch>();
        dialog->SetOptions(13, false, false);
        fake->telCode = c.code;
        // For 102 the dictionaries are unloaded first; they are reloaded below so that later cases
        // and teardown find them loaded.
        if (!c.loaded)
            UnloadDlt06();
        const int before = boxes.count();
        // Every failure still returns 8, the same as nothing found, and shows exactly one error
        // box.
        EXPECT_EQ(dialog->StartSearch(TDicSearch::TelTab, QStringLiteral("0312345678")), 8) << c.code;
        ASSERT_EQ(boxes.count(), before + 1) << c.code;
        EXPECT_EQ(boxes.last().text, c.text);
        EXPECT_EQ(boxes.last().icon, unsigned(MB_ICONERROR));
        if (!c.loaded) {
            ASSERT_EQ(LoadDlt06(ProgramFolder), 0);
        }
    }
}

TEST_F(DicSearchTest, BothStepsOffAndNothingFoundShowsNothing)
{
    dialog->SetOptions(13, false, false);
    // With both steps off and answer 1 from the book, 8 comes back without a box, and the mode
    // stays on the telephone tab.
    EXPECT_EQ(dialog->StartSearch(TDicSearch::TelTab, QStringLiteral("0312345678")), 8);
    EXPECT_EQ(dialog->SearchMode, TDicSearch::TelTab);
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_FALSE(dialog->Decided);
}

TEST_F(DicSearchTest, ExchangeCodeAnswersAndErrors)
{
    dialog->SetOptions(13, false, true);
    // Exchange code 8 is a plain not-found: result 9 and a dark-red label. Code 3 is a library
    // error shown in a box instead.
    fake->prefixCode = 8;
    EXPECT_EQ(dialog->StartSearch(TDicSearch::TelTab, QStringLiteral("0999999999")), 9);
    EXPECT_EQ(control<QLabel>("lblTelSch")->text(), QStringLiteral("該当する局番は見つかりませんでした。"));
    EXPECT_EQ(TextColour(control<QLabel>("lblTelSch")), DarkRed);

    fake->prefixCode = 3;
    EXPECT_EQ(dialog->StartSearch(TDicSearch::TelTab, QStringLiteral("0999999999")), 9);
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().text, QStringLiteral("DLTLPrefix (Dltel.dll) Call Error\r\nRC = 3"));
    EXPECT_EQ(boxes.last().icon, unsigned(MB_ICONERROR));
    // The city list stays empty after the failure.
    EXPECT_EQ(control<QTreeWidget>("lvTelCity")->topLevelItemCount(), 0);
}

TEST_F(DicSearchTest, TelephoneInputChecks)
{
    // Blank input only brings back the prompt, not in error colour. Hyphens alone, or anything
    // besides digits and hyphens (spaces included), is an error shown in dark red.
    const QString prompt = QStringLiteral("検索する電話番号を入力してください。");
    const struct
    {
        const char *input;
        QString label;
        bool error;
    } cases[] = {
        {"  ", prompt, false},
        {"---", QStringLiteral("ハイフンのみは無効です。"), true},
        {"03-12a4", QStringLiteral("数字とハイフン以外は無効です。"), true},
        {"03 1234", QStringLiteral("数字とハイフン以外は無効です。"), true},
    };
    dialog->show();
    auto *edit = control<QLineEdit>("edtTelSch");
    auto *label = control<QLabel>("lblTelSch");
    for (const auto &c : cases) {
        edit->setText(QString::fromUtf8(c.input));
        click(QStringLiteral("bbtnTelSch"), dialog.get());
        EXPECT_EQ(label->text(), c.label) << c.input;
        EXPECT_EQ(TextColour(label) == DarkRed, c.error) << c.input;
        // After every check, focus is back in the edit, and the telephone book is never reached.
        EXPECT_EQ(dialog->focusWidget(), edit) << c.input;
    }
    EXPECT_EQ(fake->telCalls, 0);

    // A text without digits opens the dialog with an empty edit.
    dialog = std::make_unique<TDicSearch>();
    EXPECT_EQ(dialog->StartSearch(TDicSearch::TelTab, QStringLiteral("abc-")), 0);
    EXPECT_TRUE(control<QLineEdit>("edtTelSch")->text().isEmpty());
}

TEST_F(DicSearchTest, AWrapperErrorIsShownAndEmptiesBothLists)
{
    postal({{QStringLiteral("ﾏﾙﾉｳﾁ"), QStringLiteral("丸の内")}});
    // A first search fills both lists, so that their clearing afterwards can be seen.
    EXPECT_EQ(dialog->StartSearch(TDicSearch::PosTab, QStringLiteral("1000005")), 0);
    ASSERT_EQ(control<QTreeWidget>("lvPosTown")->topLevelItemCount(), 1);

    fake->cityListCode = 3;
    // The edit is set through the dialog's ui and the click handler is called directly, which
    // repeats the search against the failing city list.
    dialog->ui.tabs[TDicSearch::PosTab].edit->setText(QStringLiteral("1000005"));
    dialog->bbtnPosSchClick();
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().text, QStringLiteral("DLZPLSTCityList (Dlzplst.dll) Call Error\r\nRC = 3"));
    EXPECT_EQ(boxes.last().caption, ProductTitle());
    EXPECT_EQ(boxes.last().icon, unsigned(MB_ICONERROR));
    // Error 3 from the city list leaves both the city and the town list empty.
    EXPECT_EQ(control<QTreeWidget>("lvPosCity")->topLevelItemCount(), 0);
    EXPECT_EQ(control<QTreeWidget>("lvPosTown")->topLevelItemCount(), 0);
}

TEST_F(DicSearchTest, PostalAndAddressCodesFourAndEightEmptyTheLists)
{
    const struct
    {
        int tab;
        int code;
        const char *text;
        QString label;
    } cases[] = {
        {TDicSearch::PosTab, 4, "1000005", QStringLiteral("入力した郵便番号に誤りがあります。")},
        {TDicSearch::PosTab, 8, "1000005", QStringLiteral("該当する住所は見つかりませんでした。")},
        {TDicSearch::AdrsTab, 4, "大阪市", QStringLiteral("入力した住所に誤りがあります。")},
        {TDicSearch::AdrsTab, 8, "大阪市", QStringLiteral("該当する住所は見つかりませんでした。")},
    };
    postal({{QStringLiteral("ﾏﾙﾉｳﾁ"), QStringLiteral("丸の内")}});
    address();
    for (const auto &c : cases) {
        dialog = std::make_unique<TDicSearch>();
        // Codes go back to 0 so that the first search fills the lists; the second search, with
        // code 4 or 8, must then clear them and set the label.
        fake->firstCode = 0;
        fake->jisCountCode = 0;
        dialog->StartSearch(c.tab, QString::fromUtf8(c.text)); // fills both lists
        fake->firstCode = static_cast<std::int16_t>(c.code);
        fake->jisCountCode = c.code;
        dialog->StartSearch(c.tab, QString::fromUtf8(c.text));
        // Control names are lbl or lv plus Pos or Adrs, so one loop covers both tabs.
        const char *part = c.tab == TDicSearch::PosTab ? "Pos" : "Adrs";
        auto *label = find<QLabel>(QStringLiteral("lbl%1Sch").arg(QLatin1String(part)), dialog.get());
        EXPECT_EQ(label->text(), c.label) << c.code;
        EXPECT_EQ(TextColour(label), DarkRed);
        EXPECT_EQ(
            find<QTreeWidget>(QStringLiteral("lv%1City").arg(QLatin1String(part)), dialog.get())->topLevelItemCount(),
            0);
        EXPECT_EQ(
            find<QTreeWidget>(QStringLiteral("lv%1Town").arg(QLatin1String(part)), dialog.get())->topLevelItemCount(),
            0);
    }
}

TEST_F(DicSearchTest, TownListsShowReadingGroupsAndFilterByKanaRow)
{
    postal({{QStringLiteral("ｱｵﾊﾞ"), QStringLiteral("青葉")},
            {QStringLiteral("ｱｻﾋ"), QStringLiteral("旭")},
            {QString(), QString()}, // neither reading nor name: not listed
            {QStringLiteral("ｶﾐ"), QStringLiteral("上")},
            {QStringLiteral("ﾝﾏ"), QStringLiteral("ん町")}});
    EXPECT_EQ(dialog->StartSearch(TDicSearch::PosTab, QStringLiteral("10000")), 0);
    // Five digits are accepted and shown with the hyphen after the third, as 100-00.
    EXPECT_EQ(control<QLineEdit>("edtPosSch")->text(), QStringLiteral("100-00"));
    EXPECT_EQ(control<QTreeWidget>("lvPosCity")->topLevelItem(0)->text(0), QStringLiteral("東京都千代田区"));
    auto *towns = control<QTreeWidget>("lvPosTown");
    // The entry with neither reading nor name is left out, so 4 of the 5 entries show.
    ASSERT_EQ(towns->topLevelItemCount(), 4);
    QStringList groups;
    for (int row = 0; row < 4; ++row)
        groups << towns->topLevelItem(row)->text(1);
    // A group is shown only where it changes: ｱｻﾋ follows ｱｵﾊﾞ under あ and gets an empty cell.
    EXPECT_EQ(groups, (QStringList{QStringLiteral("あ"), QString(), QStringLiteral("か"), QStringLiteral("ん")}));
    EXPECT_EQ(control<QLabel>("lblPosSch")->text(), QStringLiteral("郵便番号検索結果から住所を選択してください。"));

    auto *kana = control<QComboBox>("cbxPosViewKana");
    kana->setCurrentIndex(2); // か行
    ASSERT_EQ(towns->topLevelItemCount(), 1);
    EXPECT_EQ(towns->topLevelItem(0)->text(2), QStringLiteral("上"));
    // UserRole keeps the entry's index in the dictionary's list, 3, counting the unlisted entry,
    // not the view row 0.
    EXPECT_EQ(towns->topLevelItem(0)->data(0, Qt::UserRole).toInt(), 3); // the entry's own index

    kana->setCurrentIndex(3); // さ行: none
    // No town falls in the さ row, so the list is empty and the label says so in dark red. Deciding
    // with nothing selected then neither decides nor closes.
    EXPECT_EQ(towns->topLevelItemCount(), 0);
    EXPECT_EQ(control<QLabel>("lblPosSch")->text(), QStringLiteral("該当する住所は見つかりませんでした。"));
    EXPECT_EQ(TextColour(control<QLabel>("lblPosSch")), DarkRed);
    dialog->show();
    click(QStringLiteral("btnDecision"), dialog.get());
    EXPECT_FALSE(dialog->Decided);
    EXPECT_TRUE(dialog->isVisible());
}

TEST_F(DicSearchTest, LargeBusinessViewAddsItsColumnAndNamesTheResult)
{
    postal({{QStringLiteral("ｶｽﾐｶﾞｾｷ"), QStringLiteral("霞が関")}});
    dialog->show();
    dialog->StartSearch(TDicSearch::PosTab, QStringLiteral("1006051"));
    auto *towns = control<QTreeWidget>("lvPosTown");
    // The town view has three columns, with the name column 360 wide at the screen's scale.
    EXPECT_EQ(towns->columnCount(), 3);
    EXPECT_EQ(towns->columnWidth(2), ScaleDpi(360));

    click(QStringLiteral("rbPosViewOhguchi"), dialog.get());
    ASSERT_EQ(towns->columnCount(), 4);
    EXPECT_EQ(towns->headerItem()->text(3), QStringLiteral("大口事業所等名"));
    // The large-business view narrows the town column to 190 and gives the new name column the
    // same width.
    EXPECT_EQ(towns->columnWidth(2), ScaleDpi(190));
    EXPECT_EQ(towns->columnWidth(3), ScaleDpi(190));
    ASSERT_EQ(towns->topLevelItemCount(), 1);
    EXPECT_EQ(towns->topLevelItem(0)->text(3), QStringLiteral("大口0"));
    // The large-business list is fetched once on switching, and the chosen radio button is painted
    // blue.
    EXPECT_EQ(fake->lgTownListCalls, 1);
    EXPECT_EQ(control<QRadioButton>("rbPosViewOhguchi")->palette().color(QPalette::WindowText), QColor(Qt::blue));
    EXPECT_NE(control<QRadioButton>("rbPosViewTown")->palette().color(QPalette::WindowText), QColor(Qt::blue));

    click(QStringLiteral("btnDecision"), dialog.get());
    EXPECT_TRUE(dialog->Decided);
    const TDicSchResult r = result();
    // A large business gives a company result: its own name and reading, Personal 0, no telephone
    // number, and the town's post code and address.
    EXPECT_EQ(r.Name.Text(), QStringLiteral("大口0"));
    EXPECT_EQ(r.Kana.Text(), QStringLiteral("ｵｵｸﾞﾁ"));
    EXPECT_EQ(r.Personal, 0);
    EXPECT_EQ(r.Pos.Text(), QStringLiteral("100-0000"));
    EXPECT_EQ(r.Adrs2.Text(), QStringLiteral("霞が関"));
    EXPECT_TRUE(r.Tel.Text().isEmpty());
}

TEST_F(DicSearchTest, TheWheelOverTheTabsChoosesWhichResultIsTaken)
{
    postal({{QStringLiteral("ﾏﾙﾉｳﾁ"), QStringLiteral("丸の内")}});
    address();
    dialog->StartSearch(TDicSearch::PosTab, QStringLiteral("1000005"));
    dialog->StartSearch(TDicSearch::AdrsTab, QStringLiteral("大阪市梅田"));
    EXPECT_EQ(dialog->SearchMode, TDicSearch::AdrsTab);
    dialog->show();

    QTabBar *bar = control<QTabWidget>("pgctlDicType")->tabBar();
    const QPointF at = bar->tabRect(0).center();
    // A positive y delta of 120 is one wheel notch away from the user.
    QWheelEvent away(at, bar->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                     Qt::NoScrollPhase, false);
    QApplication::sendEvent(bar, &away); // away from the user: the previous tab
    // Turning the tabs also switches SearchMode. The decision then takes the postal tab's town,
    // not the address search made last.
    EXPECT_EQ(dialog->SearchMode, TDicSearch::PosTab);

    click(QStringLiteral("btnDecision"), dialog.get());
    const TDicSchResult r = result();
    EXPECT_EQ(r.Pos.Text(), QStringLiteral("100-0000"));
    EXPECT_EQ(r.Adrs2.Text(), QStringLiteral("丸の内"));
    // A postal town gives a person's result, Personal 1, unlike the large business.
    EXPECT_EQ(r.Personal, 1);
}

TEST_F(DicSearchTest, KeysMoveThroughTheSearch)
{
    address();
    dialog->show();
    auto *edit = control<QLineEdit>("edtAdrsSch");
    control<QTabWidget>("pgctlDicType")->setCurrentIndex(TDicSearch::AdrsTab);
    edit->setText(QStringLiteral("大阪市"));
    pressEnter(edit); // searches
    EXPECT_EQ(dialog->focusWidget(), control("lvAdrsCity"));
    // The fake keeps the text it received, which is the input as CP932 bytes.
    EXPECT_STREQ(fake->lastZsText, Cp932::FromUnicode(QStringLiteral("大阪市")).constData());
    pressEnter(control("lvAdrsCity"));
    // Each Enter moves focus one step on: from the city list to the town list, and from the view
    // radio button to the kana combobox.
    EXPECT_EQ(dialog->focusWidget(), control("lvAdrsTown"));
    pressEnter(control("rbAdrsViewTown"));
    EXPECT_EQ(dialog->focusWidget(), control("cbxAdrsViewKana"));

    // A click beside the rows keeps the row selected.
    auto *towns = control<QTreeWidget>("lvAdrsTown");
    towns->clearSelection();
    // The point is inside the viewport near its bottom, below the only row.
    QTest::mouseClick(towns->viewport(), Qt::LeftButton, {}, QPoint(5, towns->viewport()->height() - 3));
    TRY_EXPECT_EQ(towns->selectedItems().size(), 1);
}

TEST_F(DicSearchTest, BackFromTheHitListAndCancel)
{
    customer(1, "0312345678", "", "0", "", "山田");
    customer(2, "0312345678", "", "0", "", "佐藤");
    // Distinct help numbers let the switch between the search page and the list page be seen.
    dialog->HelpContextSearch = 700;
    dialog->HelpContextList = 702;
    boxes.answer(IDYES);
    ASSERT_EQ(dialog->StartSearch(TDicSearch::TelTab, QStringLiteral("0312345678")), 0);
    EXPECT_EQ(dialog->HelpContext(), 702);

    // The callback runs once exec has shown the dialog modally. All steps must happen inside it,
    // and Cancel ends the modal loop.
    WhenModalShows([this](QWidget *) {
        EXPECT_EQ(dialog->focusWidget(), control("lvTelList"));
        // Enter in the hit list only moves focus to the decision button; it does not decide.
        pressEnter(control("lvTelList"));
        EXPECT_EQ(dialog->focusWidget(), control("btnDecision"));
        // Prior returns to the search page, hides itself, restores the telephone mode and the
        // search help, and puts focus in the edit.
        click(QStringLiteral("btnPrior"), dialog.get());
        EXPECT_EQ(control<QTabWidget>("pgctlDicSch")->currentWidget(), control("tabstSearch"));
        EXPECT_FALSE(control("btnPrior")->isVisible());
        EXPECT_EQ(dialog->SearchMode, TDicSearch::TelTab);
        EXPECT_EQ(dialog->HelpContext(), 700);
        EXPECT_EQ(dialog->focusWidget(), control("edtTelSch"));
        click(QStringLiteral("btnCancel"), dialog.get());
    });
    // Cancel ends exec with ResultCancel and nothing decided.
    EXPECT_EQ(dialog->exec(), TDicSearch::ResultCancel);
    EXPECT_FALSE(dialog->Decided);
}

TEST_F(DicSearchTest, EscapeCancelsAndTheVariableFollowsTheDialog)
{
    // The global DicSearch points at the live dialog and is cleared when the dialog is destroyed.
    EXPECT_EQ(DicSearch, dialog.get());
    // Escape on the shown window cancels like the Cancel button.
    WhenModalShows([](QWidget *window) { QTest::keyClick(window, Qt::Key_Escape); });
    EXPECT_EQ(dialog->exec(), TDicSearch::ResultCancel);
    dialog.reset();
    EXPECT_EQ(DicSearch, nullptr);
}

TEST_F(DicSearchTest, HiddenTabsAreLeftOut)
{
    // The mask leaves out the postal tab. It is hidden at index 1 while the other two keep their
    // indices.
    dialog->SetOptions(TDicSearch::MaskTel | TDicSearch::MaskAdrs, true, true);
    auto *tabs = control<QTabWidget>("pgctlDicType");
    EXPECT_TRUE(tabs->isTabVisible(0));
    EXPECT_FALSE(tabs->isTabVisible(1));
    EXPECT_TRUE(tabs->isTabVisible(2));
}

// The stand-ins of the program folder on a piece of the postal data.
class DicSearchStandIns : public WindowTest
{
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        // The dictionaries under a program folder built in the test's temporary root are used here
        // instead of the fake library.
        ProgramFolder = MakeStandInProgramFolder(folders.rootPath() + QStringLiteral("/program"));
    }
};

TEST_F(DicSearchStandIns, PostalCodeSearchAndViewTypes)
{
    TDicSearch dialog;
    dialog.show();
    // A three-digit code already lists towns, and the town view starts with three columns.
    EXPECT_EQ(dialog.StartSearch(TDicSearch::PosTab, QStringLiteral("100")), 0);
    auto *towns = find<QTreeWidget>(QStringLiteral("lvPosTown"), &dialog);
    ASSERT_GT(towns->topLevelItemCount(), 0);
    EXPECT_EQ(towns->columnCount(), 3);

    click(QStringLiteral("rbPosViewOhguchi"), &dialog);
    ASSERT_EQ(towns->columnCount(), 4);
    EXPECT_EQ(towns->headerItem()->text(3), QStringLiteral("大口事業所等名"));
    EXPECT_EQ(towns->columnWidth(2), ScaleDpi(190));
    // This data holds three large businesses for the code, the first with post code 100-6051.
    ASSERT_EQ(towns->topLevelItemCount(), 3);
    EXPECT_EQ(towns->topLevelItem(0)->text(0), QStringLiteral("100-6051"));

    click(QStringLiteral("rbPosViewTown"), &dialog);
    EXPECT_EQ(towns->columnCount(), 3);
    // Back in the town view, the fourth column goes away and the name column is 380 wide.
    EXPECT_EQ(towns->columnWidth(2), ScaleDpi(380));

    EXPECT_EQ(dialog.StartSearch(TDicSearch::PosTab, QStringLiteral("10000")), 0);
    EXPECT_EQ(find<QLineEdit>(QStringLiteral("edtPosSch"), &dialog)->text(), QStringLiteral("100-00"));
    // The city's own entry has neither reading nor town and is not listed.
    ASSERT_EQ(towns->topLevelItemCount(), 10);
    // 丸の内 is picked by its name, since the row order comes from the data.
    for (int row = 0; row < towns->topLevelItemCount(); ++row) {
        if (towns->topLevelItem(row)->text(2) == QStringLiteral("丸の内"))
            towns->setCurrentItem(towns->topLevelItem(row));
    }
    click(QStringLiteral("btnDecision"), &dialog);
    ASSERT_TRUE(dialog.Decided);
    TDicSchResult r;
    dialog.GetResultRecord(r);
    EXPECT_EQ(r.Pos.Text(), QStringLiteral("100-0005"));
    EXPECT_EQ(r.Tdfkn.Text(), QStringLiteral("東京都"));
    EXPECT_EQ(r.Adrs1.Text(), QStringLiteral("千代田区"));
    EXPECT_EQ(r.Adrs2.Text(), QStringLiteral("丸の内"));
    // The latitude in the data is 32883794 / 256 s = 128452.32 s, which is 128452320 in whole
    // milliseconds.
    EXPECT_EQ(r.Latitude, 128452320); // 32883794 / 256 s
    EXPECT_EQ(r.Personal, 1);
}

} // namespace
