// The card's map button runs the map dispatch for the shown customer.
#include "CardFixture.h"

#include "common/app/Settings.h"
#include "maps/MapDispatch.h"
#include "support/ShellOpenRecorder.h"

#include <QPushButton>

namespace {

// A map window that hands back a picked point.
class PickingMap : public TMapWindowLink
{
public:
    // Reports itself as installed and, when shown, writes a fixed point into params as though a
    // user had picked it.
    bool IsInstalled() override { return true; }
    void Show(QWidget *, TMapSearchParams &params) override
    {
        params.Latitude = 126671234;
        params.Longitude = 503311111;
    }
};

class CardMapTest : public CardFixture
{
protected:
    void SetUp() override
    {
        CardFixture::SetUp();
        // Customer 5 gets a prefecture and an address for the map to search, and it is loaded
        // through InquiryMeibo.
        exec("INSERT INTO CsmMeibo (RecNo, Tel1, Tdfkn, Adrs1, NameKanji) VALUES (5, '0312345678', '東京都', "
             "'千代田区', '田中')");
        newCard();
        ASSERT_TRUE(card->InquiryMeibo(5));
        card->show();
    }
    void TearDown() override
    {
        // Clears the factory for mkProAtlas so later tests do not get the picking map.
        RegisterMapWindowLink(mkProAtlas, {});
        CardFixture::TearDown();
    }

    // Records what the dispatch opens through the shell instead of opening it.
    ShellOpenRecorder shell;
};

TEST_F(CardMapTest, TheWebMapShowsTheCustomersAddress)
{
    MapSoft = mkWebMap;
    control<QPushButton>("bbtnMap")->click();
    EXPECT_EQ(shell.opened,
              QStringList{"https://www.google.com/maps?q=%E6%9D%B1%E4%BA%AC%E9%83%BD%E5%8D%83%E4%BB%A3%E7%94%B0"
                          "%E5%8C%BA"});
    EXPECT_FALSE(card->IsBusy());
}

TEST_F(CardMapTest, APickedPointIsStoredAndTheCardStaysUnmodified)
{
    MapSoft = mkProAtlas;
    RegisterMapWindowLink(mkProAtlas, [] { return std::make_unique<PickingMap>(); });
    // Answers yes to the message box the dispatch shows before the point is stored.
    boxes.answer(IDYES);
    control<QPushButton>("bbtnMap")->click();
    EXPECT_EQ(column(5, "Latitude"), "126671234");
    EXPECT_EQ(column(5, "Longitude"), "503311111");
    // The point goes straight into the row, so the card holds no change of its own and ConfirmSave
    // reports csNothing.
    EXPECT_EQ(card->ConfirmSave(0, false), csNothing);
}

} // namespace
