/*
 * Drives the shop and the recruiting screens through the running game: taps go in by path, popups
 * are awaited, time is run on by hand, and the outcome is read from the wallet, the shown texts
 * and the reported errors. All tests but the first, which asks a static function directly, share a
 * fixture that leaves the street HUD open, so most of them begin with a tap on one of its buttons.
 * Some reach behind the screens to a tile, a cached popup or the loaded tables, to bring about a
 * state that taps alone would not give. Where content is altered for that, it is put back within
 * the same test.
 */
#include <gmock/gmock.h>

#include "client/media/audio/AudioEventManager.h"
#include "core/ScopeExit.h"
#include "engine/animation/Animator.h"
#include "engine/platform/WallClock.h"
#include "engine/render/Sprite.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/Label.h"
#include "game/assets/CharacterLoader.h"
#include "game/collection/gacha/GachaProductItem.h"
#include "game/collection/gacha/GachaRevealPopup.h"
#include "game/collection/gacha/GachaSelectionPopup.h"
#include "game/collection/shop/ShopDetailsPopups.h"
#include "game/collection/shop/ShopPopup.h"
#include "game/collection/shop/ShopProductItems.h"
#include "game/collection/shop/ShopPurchasePopup.h"
#include "game/collection/shop/SpriteProvider.h"
#include "game/ux/Localization.h"
#include "game/ux/hud/StreetHUD.h"
#include "game/ux/rewards/RewardPopup.h"
#include "game/ux/widgets/UIButton.h"
#include "model/character/CharacterModel.h"
#include "model/character/CharacterProgressionModel.h"
#include "model/character/CharacterStatsModel.h"
#include "model/character/EvolutionMaterialModel.h"
#include "model/character/XpItemModel.h"
#include "model/character/memories/CharacterMemoryContainerModel.h"
#include "model/content/GachaTables.h"
#include "model/economy/CashierModel.h"
#include "model/economy/RewardEntry.h"
#include "model/shop/ShopConfig.h"
#include "support/game/GameTest.h"

namespace Velmora {
namespace {

using namespace Model;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::MatchesRegex;

// A row of a box is previewed as one reward of its type and at least one of it; only an item given as such is named.
TEST(ShopTile, PreviewsARowOfABoxAsWhatItGives) {
    // The first three fields go into the row, the last two are what the preview must make of them.
    // The row's id is the same in every case, so a case that expects no id shows that the preview
    // left it out. Currency and PlayerXp keep the id without being given as such.
    const struct {
        ItemType Type;
        bool SpecificItem;
        // A minimum of 0 must still be previewed as 1, as the EvolutionMaterial case has it, while
        // 250 stays 250.
        int32_t AmountMin;
        const char* RewardId;
        int32_t Amount;
    } cases[] = {
        {ItemType::XpItem, true, 3, "Manual", 3},
        {ItemType::XpItem, false, 3, "", 3},
        {ItemType::EvolutionMaterial, true, 0, "Manual", 1},
        {ItemType::Currency, false, 250, "Manual", 250},
        {ItemType::PlayerXp, false, 40, "Manual", 40},
        {ItemType::Character, true, 1, "", 1},
    };
    for (const auto& [type, specificItem, amountMin, rewardId, amount] : cases) {
        SCOPED_TRACE(EnumName(type) + (specificItem ? " given as such" : ""));
        GachaBox row;
        row.ItemType = type;
        row.SpecificItem = specificItem;
        row.ItemId = "Manual";
        // Two rarities are listed, and the material previewed below must carry the first of them,
        // 3.
        row.ItemRarity = "3,4";
        row.AmountMin = amountMin;
        // Lies above every minimum in the table and is expected nowhere, so a preview that took
        // the upper bound would fail in each case.
        row.AmountMax = 500;
        const List<Shared<RewardItem>> rewards = ShopProductItemBase::GetRewardForBox(row);
        ASSERT_EQ(rewards.Count(), 1);
        EXPECT_EQ(rewards[0]->RewardType, type);
        EXPECT_EQ(std::string(rewards[0]->RewardId), rewardId) << "absent or empty alike";
        EXPECT_EQ(rewards[0]->RewardAmount, amount);
        if (type == ItemType::EvolutionMaterial) {
            EXPECT_EQ(rewards[0]->EvolutionItem->Rarity, 3);
            EXPECT_EQ(rewards[0]->EvolutionItem->Amount, 1);
            EXPECT_EQ(rewards[0]->EvolutionItem->Id, OptionalText("Manual"));
        }
        // The id is held twice, on the reward and on the item within it, and the two must agree.
        if (type == ItemType::XpItem) EXPECT_EQ(std::string(rewards[0]->XpItemItem->Id), rewardId);
    }
    // Only the id is set, so the type stays at its default. For that the answer is a list without
    // entries, not a list with a blank reward.
    GachaBox nothing;
    nothing.ItemId = "Manual";
    EXPECT_THAT(ShopProductItemBase::GetRewardForBox(nothing), IsEmpty());
}

// Every test starts from the same place, past the tutorial and with the HUD open. The two readers
// below let a test compare the wallet before and after an action, so that it need not know what a
// new player owns.
class ShopScreens : public Testing::GameTest {
protected:
    // The base comes first, because the start and the HUD work on the game that it sets up.
    void SetUp() override {
        GameTest::SetUp();
        StartPastTutorial();
        Open<StreetHUD>();
    }

    // The cashier gives an amount as of a time, and the pipeline's present time is passed, so each
    // call reads the balance of that moment.
    static int32_t Owned(CurrencyType type) { return Root().Cashier->GetCurrencyAmount(type, Game().Pipeline->Time()); }

    // Counts what has been granted but not yet claimed. It goes up with a purchase or a pull and
    // down again with the claim.
    static int UnclaimedRewards() { return Root().Cashier->GetUnconsumedRewardEntries().Count(); }
};

TEST_F(ShopScreens, SellsAWareFromItsDetails) {
    Ui.Tap("StreetHUD/ShopButton");
    WaitForPopup<ShopPopup>();
    Picture("ShopPopup");
    // What these tests call gold is CurrencyType::Diamonds.
    const int32_t gold = Owned(CurrencyType::Diamonds);

    Ui.Tap("ShopPopup/Tabs/Supplies");
    Ui.Tap("ShopPopup/Pages/Purse");
    WaitForPopup<ShopProductDetailsPopup>();
    Picture("ShopProductDetailsPopup");
    Ui.Tap("ShopProductDetailsPopup/Buy");
    WaitForPopup<RewardPopup>();

    // The Purse costs 40, and that is gone as soon as its rewards are shown: nothing has been
    // claimed at this point.
    EXPECT_EQ(Owned(CurrencyType::Diamonds), gold - 40);
    EXPECT_FALSE(Kestrix::Sdk::Audio::AudioEventManager::Instance()->IsEventPlaying("Common/UI/UI_Purchase"))
        << "a purchase shows its rewards, with no sound of its own";
}

// The start asks for the shop's configuration and does not wait: a press on the shop or on the recruiting, whose
// offers it holds, that comes before it opens its screen once it has come, and the HUD takes no other press meanwhile.
TEST_F(ShopScreens, APressBeforeTheConfigurationHasComeOpensItsScreenOnceItHas) {
    using Velmora::Model::ShopConfigV2;
    // The popups are told apart by type, which a loop cannot vary, so each row brings plain
    // functions for its own. The lambdas capture nothing, which is what lets them convert to
    // function pointers.
    const struct {
        const char* Button;
        const char* Screen;
        bool (*IsShown)();
        void (*Close)();
    } presses[] = {
        {"StreetHUD/ShopButton", "ShopPopup", IsOpen<ShopPopup>, [] { Popups().Close<ShopPopup>(); }},
        {"StreetHUD/RecruitButton", "GachaSelectionPopup", IsOpen<GachaSelectionPopup>,
         [] { Popups().Close<GachaSelectionPopup>(); }},
    };
    for (const auto& press : presses) {
        // Takes the loaded configuration away again to bring back the state before it has come.
        // This has to succeed, or the press would find it in place and nothing would be waited
        // for.
        ASSERT_TRUE(Game().Content().ReleaseContent(ShopConfigV2::Path())) << press.Button;
        Ui.Tap(press.Button);
        // Half a second gives a screen that did not wait the time to open and be caught.
        Headless.RunFor(0.5);
        EXPECT_FALSE(press.IsShown()) << press.Button;
        // A tap on a button that cannot be pressed throws, and that is how the test sees that the
        // HUD is blocked.
        EXPECT_ANY_THROW(Ui.Tap("StreetHUD/EventsButton"))
            << "the HUD's buttons are off while " << press.Button << " waits";

        // The callback does nothing on purpose: the screen has to be opened by the press that is
        // still waiting, not by this load.
        Game().Pipeline->LoadContent<ShopConfigV2>(ShopConfigV2::Path(), true, [](const auto&) {});
        WaitUntil(press.IsShown, press.Screen);
        EXPECT_TRUE(TakeErrors().empty()) << press.Button;
        press.Close();
        // The next round taps the HUD again, so the button has to be back before this one ends.
        Ui.WaitFor("StreetHUD/ShopButton");
    }
}

// The shop and the details of its wares come and go without a motion of their own.
TEST_F(ShopScreens, StandsStillAsItComesAndGoesAndSoDoItsDetails) {
    Ui.Tap("StreetHUD/ShopButton");
    ExpectWholeOnceShown("ShopPopup");
    Ui.Tap("ShopPopup/Pages/Gift");
    ExpectWholeOnceShown("ShopProductDetailsPopup");
    ExpectGoneOnceClosed("ShopProductDetailsPopup");
    Ui.Tap("ShopPopup/Pages/Starter");
    ExpectWholeOnceShown("ShopBundlePopup");
    ExpectGoneOnceClosed("ShopBundlePopup");
    Ui.WaitFor("ShopPopup/Tabs/Supplies");
    Ui.Tap("ShopPopup/Tabs/Supplies");
    // Read straight after the tap with no wait between, so a page that faded in would still be
    // caught below 1.
    EXPECT_EQ(Ui.OpacityOf("ShopPopup/Pages/Purse"), 1.0f) << "a page stands whole from the frame that shows it";
    ExpectGoneOnceClosed("ShopPopup");
}

TEST_F(ShopScreens, TheDailyAllowanceSaysItIsFreeAndOnceClaimedSaysSoAndWhenTheNextComes) {
    Ui.Tap("StreetHUD/ShopButton");
    WaitForPopup<ShopPopup>();
    // Its step costs 0, in no currency.
    Picture("ShopPopup-AllowanceFree");
    EXPECT_EQ(Ui.ShownTextOf("ShopPopup/Pages/Gift/Cost/Price"), Texts().GetText("LOC_UI_FREE"));
    EXPECT_FALSE(Ui.IsShown("ShopPopup/Pages/Gift/Cost/Currency"));
    EXPECT_FALSE(Ui.IsShown("ShopPopup/Pages/Gift/Cost/Claimed"));
    // Another tile of the same page serves as the contrast: the word for free must come from the
    // cost of 0 and not stand on every tile.
    EXPECT_EQ(Ui.ShownTextOf("ShopPopup/Pages/Training/Cost/Price"), "400") << "what is paid for keeps its price";

    Ui.Tap("ShopPopup/Pages/Gift");
    WaitForPopup<ShopProductDetailsPopup>();
    Picture("ShopProductDetailsPopup-Gift");
    EXPECT_FALSE(Ui.IsShown("ShopProductDetailsPopup/Price")) << "the details ask no price";
    EXPECT_EQ(Ui.ShownTextOf("ShopProductDetailsPopup/Buy"), "CLAIM");
    Ui.Tap("ShopProductDetailsPopup/Buy");
    WaitForPopup<RewardPopup>();
    Ui.Tap("RewardPopup/Claim");
    // Gives the shop behind the popup time to take up the claim before its tile is read.
    Headless.RunFor(1);

    // Until the next one, whose time has small letters for its units.
    Picture("ShopPopup-AllowanceClaimed");
    EXPECT_EQ(Ui.ShownTextOf("ShopPopup/Pages/Gift/Cost/Price"), Texts().GetText("LOC_UI_CLAIMED"));
    EXPECT_TRUE(Ui.IsShown("ShopPopup/Pages/Gift/Cost/Claimed"));
    // Looks the tile up anew at each call, so the answer is about the tile as it then stands,
    // before the claim's day is over and after.
    const auto isLive = [this] { return Ui.Find("ShopPopup/Pages/Gift")->GetComponent<UIButton>()->Interactable(); };
    EXPECT_FALSE(isLive()) << "a claimed gift is no live button";
    // One or two units with a space between them, such as "Again in 23h 59m" or "Again in 45s". A
    // capital letter or a unit for days would not match.
    EXPECT_THAT(Ui.ShownTextOf("ShopPopup/Pages/Gift/Timer/Text"), MatchesRegex("Again in [0-9]+[hms]( [0-9]+[ms])?"));

    // The next day it is free again.
    Engine::WallClock::Advance(std::chrono::hours(24));
    Headless.RunFor(0.5);
    EXPECT_EQ(Ui.ShownTextOf("ShopPopup/Pages/Gift/Cost/Price"), Texts().GetText("LOC_UI_FREE"));
    EXPECT_TRUE(isLive());
}

// An offer counts down to its start, then to its end, and after it to nothing. A tile that waits for its start is not
// looked at again when the start has passed, until it is drawn again.
TEST_F(ShopScreens, ATileCountsDownToTheStartOfItsOfferAndThenToItsEnd) {
    Ui.Tap("StreetHUD/ShopButton");
    WaitForPopup<ShopPopup>();
    const Handle<ShopProductItemBase> tile = Ui.Find("ShopPopup/Pages/Training")->GetComponent<ShopProductItemBase>();
    // This is the definition that the tile itself reads, not a copy, so a change to it reaches the
    // tile at its next update.
    ShopProductDefinitionV2& product = *tile->Definition();
    // The three authored times are copied as the guard is made and written back when the test is
    // left, also by a failed assertion or an exception. The changed offer therefore does not
    // outlive the test.
    const ScopeExit restore(
        [&, authored = std::tuple(product.StartTime, product.EndTime, product.ReoccurenceTimeSeconds)] {
            std::tie(product.StartTime, product.EndTime, product.ReoccurenceTimeSeconds) = authored;
        });
    // The offer's times and the countdown are in milliseconds, so an hour is 3,600,000. Only the
    // reoccurrence is held in seconds.
    constexpr int64_t c_hour = 3'600'000;
    // The offer opens one hour from now and closes two hours after that, three hours from now.
    const int64_t start = Game().Pipeline->Time() + c_hour;
    product.StartTime = start;
    product.EndTime = start + 2 * c_hour;
    // With 0 the offer does not come round again. Otherwise its end could be followed by a
    // countdown to the next start.
    product.ReoccurenceTimeSeconds = 0;
    // The tile settles on what it counts down to as it is drawn, so it has to be drawn again after
    // the times have changed.
    tile->UpdateVisualization();
    // Within a second: the clock runs on between the lines.
    EXPECT_NEAR(tile->GetCountDown(), c_hour, 1000);

    Engine::WallClock::Advance(std::chrono::minutes(90));
    // The target is still the start, which lay 60 minutes ahead. After 90 minutes the countdown is
    // 30 minutes below zero, or -1,800,000.
    EXPECT_NEAR(tile->GetCountDown(), -c_hour / 2, 1000) << "its start passed unseen";
    tile->UpdateVisualization();
    // Drawn again, the tile counts to the end: 180 minutes from the outset less the 90 that have
    // passed leaves 90, or 5,400,000.
    EXPECT_NEAR(tile->GetCountDown(), c_hour + c_hour / 2, 1000);

    Engine::WallClock::Advance(std::chrono::hours(2));
    // The clock is now three and a half hours in, half an hour past the end. A tile that still
    // counted to the end would give about -1,800,000. With a target of 0 the countdown is minus
    // the present time, and that lies below -start because the start has passed.
    EXPECT_LT(tile->GetCountDown(), -start) << "nothing to count down to";
}

TEST_F(ShopScreens, ATileThatCouldNotBePaidForBecomesPressableOnceThePlayerCan) {
    // Five short of the 150 that the kit costs, so the allowance alone can carry the player over
    // the price.
    Change([](auto& context) { Root().Cashier->DebugSet(CurrencyType::Diamonds, context.Time, 145); });
    Ui.Tap("StreetHUD/ShopButton");
    WaitForPopup<ShopPopup>();
    const auto isLive = [this] { return Ui.Find("ShopPopup/Pages/Starter")->GetComponent<UIButton>()->Interactable(); };
    EXPECT_FALSE(isLive()) << "the kit costs 150 gold";

    // The daily allowance brings gold, while the shop stays open on the same page.
    Ui.Tap("ShopPopup/Pages/Gift");
    WaitForPopup<ShopProductDetailsPopup>();
    Ui.Tap("ShopProductDetailsPopup/Buy");
    WaitForPopup<RewardPopup>();
    Ui.Tap("RewardPopup/Claim");
    Headless.RunFor(1);
    // If the allowance brought too little, the tile would be right to stay off, so the test stops
    // here and does not blame the tile.
    ASSERT_GE(Owned(CurrencyType::Diamonds), 150);
    Picture("ShopPopup-Affordable");
    EXPECT_TRUE(isLive());
    // The popup has to open as well: a tile that only looks pressable is not enough.
    Ui.Tap("ShopPopup/Pages/Starter");
    WaitForPopup<ShopBundlePopup>();
}

TEST_F(ShopScreens, ATileListsOnlyTheCurrenciesAndNamedCharactersOfItsBox) {
    Ui.Tap("StreetHUD/ShopButton");
    WaitForPopup<ShopPopup>();
    // Collects the texts of a tile's lines from top to bottom. Lines that are not in use remain as
    // inactive children, so they have to be skipped or their old texts would be counted.
    const auto shownLines = [&](std::string_view tile) {
        List<std::string> texts;
        for (const auto& line : Ui.Find(Format("ShopPopup/{0}/Details", tile))->Owner().Children()) {
            if (line->IsActiveSelf()) texts.Add(line->FindChild("Text")->GetComponent<Engine::Label>()->Text());
        }
        return texts;
    };
    EXPECT_THAT(shownLines("Gift"), ElementsAre("15", "150")) << "both are given, so no odds";
    EXPECT_THAT(shownLines("Training"), IsEmpty()) << "training items are neither";
}

// A product whose price rises says so, and how many it draws, before each purchase.
TEST_F(ShopScreens, TheBooksSayHowManyComeAndThatTheNextLotCostsMore) {
    // Enough for all three lots, so that no round fails for want of money: 400, 800 and 1200 come
    // to 2400, which leaves 2600.
    Change([](auto& context) { Root().Cashier->DebugSet(CurrencyType::Cash, context.Time, 5000); });
    Ui.Tap("StreetHUD/ShopButton");
    WaitForPopup<ShopPopup>();
    Picture("ShopPopup-Books");
    for (const char* badge : {"3 at random, then dearer", "4 at random, then dearer", "5 at random, the last lot"}) {
        // Read before the purchase, since the badge speaks of the lot about to be bought. Each
        // purchase moves the product one step on, and the third has no dearer one after it.
        EXPECT_EQ(Ui.TextOf("ShopPopup/Pages/Training/Badge"), badge);
        Ui.Tap("ShopPopup/Pages/Training");
        WaitForPopup<ShopProductDetailsPopup>();
        Ui.Tap("ShopProductDetailsPopup/Buy");
        WaitForPopup<RewardPopup>();
        Ui.Tap("RewardPopup/Claim");
        Headless.RunFor(1);
    }
    EXPECT_EQ(Owned(CurrencyType::Cash), 5000 - 400 - 800 - 1200);
}

TEST_F(ShopScreens, ARefusedPurchaseShowsNoRewardsAndLeavesTheWalletAlone) {
    Ui.Tap("StreetHUD/ShopButton");
    WaitForPopup<ShopPopup>();
    Ui.Tap("ShopPopup/Tabs/Supplies");
    Ui.Tap("ShopPopup/Pages/Purse");
    WaitForPopup<ShopProductDetailsPopup>();
    // This first purchase has to go through. It leaves rewards on the item, which a refused
    // purchase could then show by mistake.
    Ui.Tap("ShopProductDetailsPopup/Buy");
    WaitForPopup<RewardPopup>();
    Ui.Tap("RewardPopup/Claim");
    Headless.RunFor(1);
    // Taken after the claim, so that both numbers already contain the first purchase and must not
    // move again.
    const int32_t cash = Owned(CurrencyType::Cash);
    const int unclaimed = UnclaimedRewards();

    // The item still lists the entries of the first purchase, which have left the wallet.
    Ui.Tap("ShopPopup/Pages/Purse");
    WaitForPopup<ShopProductDetailsPopup>();
    // The wallet is emptied only once the details are open. Done earlier, it would turn the tile
    // off, and the refusal at the Buy button would never be reached.
    Change([](auto& context) { Root().Cashier->DebugSet(CurrencyType::Diamonds, context.Time, 0); });
    Ui.Tap("ShopProductDetailsPopup/Buy");
    Headless.RunFor(1);

    EXPECT_FALSE(IsOpen<RewardPopup>());
    // The details close on a refusal too, so the player is back in the shop.
    EXPECT_FALSE(IsOpen<ShopProductDetailsPopup>());
    EXPECT_EQ(Owned(CurrencyType::Cash), cash);
    EXPECT_EQ(UnclaimedRewards(), unclaimed);
    EXPECT_EQ(Owned(CurrencyType::Diamonds), 0);
    // Nor is it sent: a refused command would end in the failure notice and a reload.
    EXPECT_THAT(TakeErrors(), IsEmpty());
    EXPECT_TRUE(Game().PipelineActive);

    // What the rules refuse although the shop offered it, for a box that the tables have lost, shows nothing either.
    Change([](auto& context) { Root().Cashier->DebugSet(CurrencyType::Diamonds, context.Time, 500); });
    // Opened afresh, the shop draws its tiles for the refilled wallet. 500 is far above the price
    // of 40, so money cannot be the cause of the next refusal.
    Popups().Close<ShopPopup>();
    Ui.Tap("StreetHUD/ShopButton");
    WaitForPopup<ShopPopup>();
    Ui.Tap("ShopPopup/Tabs/Supplies");
    Ui.Tap("ShopPopup/Pages/Purse");
    WaitForPopup<ShopProductDetailsPopup>();
    const auto steps = Game().Content().Table<ShopConfigV2>().GetProductById("Purse")->PurchaseSteps;
    // One pass does two things: it puts the unknown box into each step and collects the box that
    // was there. The details are open by now, so the offer was still whole when it was shown.
    const auto boxes = steps.Select([](const auto& step) { return std::exchange(step->Box1, OptionalText("Gone")); });
    Ui.Tap("ShopProductDetailsPopup/Buy");
    Headless.RunFor(1);
    // Put back before anything is checked. The boxes were collected in the order of the steps, so
    // the same index fits both.
    for (int i = 0; i < steps.Count(); ++i) steps[i]->Box1 = boxes[i];

    EXPECT_FALSE(IsOpen<RewardPopup>()) << "with the rewards of the first purchase";
    // The price is not taken when the rules refuse the command, and no reward entry is left
    // behind.
    EXPECT_EQ(Owned(CurrencyType::Diamonds), 500);
    EXPECT_EQ(UnclaimedRewards(), unclaimed);
    // Unlike the lack of money above, which is settled without an error, this refusal is reported
    // and names the box that was not found.
    EXPECT_THAT(TakeErrors(), Contains(HasSubstr("Gone")));
}

TEST_F(ShopScreens, APictureAtHandIsReturnedAsWellAsDeliveredAndAFaultyOneIsNotKept) {
    Ui.Tap("StreetHUD/ShopButton");
    WaitForPopup<ShopPopup>();
    SpriteProvider& pictures = ShopPopup::Sprites();
    const std::string url = Game().Pipeline->ResolveCdnUrl("pictures/shop/Bundle.png");
    // A bundle's picture is twice as dense as the others'.
    const auto density = [&](std::string_view tile) {
        return Ui.Find(Format("ShopPopup/{0}/Picture", tile))
            ->GetComponent<Engine::Image>()
            ->GetSprite()
            ->PixelsPerUnit;
    };
    EXPECT_EQ(density("Starter"), 100);
    EXPECT_EQ(density("Gift"), 50);

    // The device reads its files at once, as it does a picture that it holds already.
    for (const int attempt : {1, 2}) {
        // Declared inside the loop so that each attempt has to fill it anew. The first attempt
        // reads the file and the second finds the picture held, yet both must deliver before
        // LoadSprite returns.
        Shared<Engine::Sprite> delivered;
        const Shared<Engine::Sprite> shown =
            pictures.LoadSprite("test_bundle", url, 100, [&](Shared<Engine::Sprite> sprite) { delivered = sprite; });
        ASSERT_TRUE(delivered) << attempt;
        EXPECT_EQ(shown, delivered) << attempt;
        EXPECT_EQ(shown, pictures.GetCachedSprite("test_bundle")) << attempt;
    }

    int calls = 0;
    const auto count = [&](Shared<Engine::Sprite>) { ++calls; };
    // This request returns a picture without calling back, so the count stays at 0. What it
    // returns is kept as the measure for the faulty file below.
    const Shared<Engine::Sprite> error = pictures.LoadSprite("none", "", 100, count);
    EXPECT_EQ(calls, 0);
    // The file named here is the shop's configuration, which exists but is no picture. The same
    // error picture comes back, and this time the callback is called, once.
    EXPECT_EQ(pictures.LoadSprite("broken", Game().Pipeline->ResolveCdnUrl("ShopConfigV2/ShopConfigV2"), 100, count),
              error);
    EXPECT_EQ(calls, 1);
    // The key stays out of the cache, so the error picture is not later taken for the real one.
    EXPECT_FALSE(pictures.GetCachedSprite("broken"));
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Failed to load image: broken from")));
}

TEST_F(ShopScreens, ABundlesCharacterIsReadiedAtLevelOneOfItsRarityWithoutMemories) {
    const auto character = New<CharacterModel>();
    character->Id = "0011_Character_ConstablePike";
    const auto memories = New<CharacterMemoryContainerModel>();
    // The container is initialised before it is handed over, and it must still come out without a
    // slot.
    memories->Init(true);
    const auto stats = New<CharacterStatsModel>();
    LargeShopBundleItem::SetupCharacter(*character, 4, New<CharacterProgressionModel>(), stats, memories);

    EXPECT_EQ(character->VisualId, "0011_Character_ConstablePike");
    // The rarity of 4 is handed in, but no level is, and that has to come out as 1.
    EXPECT_EQ(character->Progression->Level, 1);
    EXPECT_EQ(character->Progression->Rarity, 4);
    EXPECT_EQ(character->StatsModel, stats);
    EXPECT_EQ(character->MemoryContainer, memories);
    EXPECT_THAT(memories->MemorySlots, IsEmpty());
}

TEST_F(ShopScreens, ABundleIsBoughtOnceAndGivenWhenClaimed) {
    Ui.Tap("StreetHUD/ShopButton");
    WaitForPopup<ShopPopup>();
    const int32_t cash = Owned(CurrencyType::Cash);

    Ui.Tap("ShopPopup/Pages/Starter");
    const auto bundle = WaitForPopup<ShopBundlePopup>();
    Picture("ShopBundlePopup");
    // The bundle is named by its own title alone, not under a heading of the dialog.
    for (const auto& part : bundle->Owner().FindDescendant("Frame")->Children()) {
        // A part of that name may exist as long as it is switched off, so both conditions are
        // checked together.
        EXPECT_FALSE(part->Name() == "Title" && part->IsActiveSelf());
    }
    Ui.Tap("ShopBundlePopup/Buy");
    WaitForPopup<ShopPurchasePopup>();
    Picture("ShopPurchasePopup");
    // Buying and receiving are two steps: the purchase popup is open, but the bundle's cash is not
    // in the wallet until it is claimed.
    EXPECT_EQ(Owned(CurrencyType::Cash), cash);

    Ui.Tap("ShopPurchasePopup/Claim");
    Headless.RunFor(1);
    EXPECT_EQ(Owned(CurrencyType::Cash), cash + 1000);
    // The shop stayed open beneath, so its own display has to follow the wallet without being
    // opened again.
    EXPECT_EQ(Ui.TextOf("ShopPopup/Cash/Amount"), ToText(cash + 1000));
    // Sold out after one purchase, the tile takes no further press.
    EXPECT_FALSE(Ui.CanTap("ShopPopup/Pages/Starter"));
}

TEST_F(ShopScreens, EveryPullIsStagedAndThenGranted) {
    Change([](auto& context) {
        Root().Cashier->AddCurrency(CurrencyType::GachaTokenC, 1, CurrencySource{}, context.Time);
    });
    Ui.Tap("StreetHUD/RecruitButton");
    const Handle<GachaSelectionPopup> selection = WaitForPopup<GachaSelectionPopup>();
    Picture("GachaSelectionPopup");
    // The screen says nothing of its own: every word on it belongs to an offer's tile.
    EXPECT_THAT(Ui.OwnWords<GachaProductItemBase>(selection->Owner()), IsEmpty());
    Ui.Tap("GachaSelectionPopup/Agency/Info");
    WaitForPopup<GachaInfoPopup>();
    Picture("GachaInfoPopup");
    Ui.Tap("GachaInfoPopup/Close");
    // Taken before the first pull. Each round must rise above this number and come back to it
    // exactly.
    const int unclaimed = UnclaimedRewards();

    // Agency comes twice with Plates between, so the reveal is also tried right after it has shown
    // something of another kind.
    for (const std::string gacha : {"Agency", "Plates", "Agency"}) {
        Ui.WaitFor("GachaSelectionPopup/" + gacha + "/Pull");
        Ui.Tap("GachaSelectionPopup/" + gacha + "/Pull");
        Ui.WaitFor("GachaRevealPopup/Claim");
        Headless.RunFor(0.5);
        Picture("GachaRevealPopup-" + gacha);
        // The rewards are in the wallet's list while the reveal is still on screen, and the claim
        // is what takes them off it.
        EXPECT_GT(UnclaimedRewards(), unclaimed);
        if (gacha == "Plates") {
            EXPECT_THAT(Ui.TextOf("GachaRevealPopup/RewardItems/MemoryNameText"), testing::Not(IsEmpty()))
                << "a memory comes as the card that names it";
        }

        Ui.Tap("GachaRevealPopup/Claim");
        Headless.RunFor(0.5);
        EXPECT_EQ(UnclaimedRewards(), unclaimed);
    }

    Ui.Tap("GachaSelectionPopup/Close");
    Ui.WaitFor("StreetHUD/ShopButton");
}

// The recruiting screen brings its list in with its own fade alone, and the info on an offer stands still.
TEST_F(ShopScreens, TheRecruitingScreenFadesInItsListAloneAndItsInfoStandsStill) {
    Ui.Tap("StreetHUD/RecruitButton");
    // Waits only for the first sight of the screen and not until it has settled, because the fade
    // itself is what the next frames are about.
    WaitUntil([&] { return Ui.IsShown("GachaSelectionPopup/Close"); }, "the recruiting screen");
    // The height at first sight is the measure for every later frame, so even a small rise of the
    // list would be noticed.
    const float list = Ui.Find("GachaSelectionPopup/Offers")->ScreenRect().Y;
    for (int frame = 0; frame < 20; ++frame) {
        // Both must have the same opacity in each frame. A second fade on the list would multiply
        // with the screen's own and leave it fainter than the button.
        EXPECT_EQ(Ui.OpacityOf("GachaSelectionPopup/Close"), Ui.OpacityOf("GachaSelectionPopup/Menu")) << frame;
        EXPECT_EQ(Ui.Find("GachaSelectionPopup/Offers")->ScreenRect().Y, list) << "the list does not rise, " << frame;
        Headless.RunFrame();
    }
    Ui.WaitFor("GachaSelectionPopup/Agency/Info");
    Ui.Tap("GachaSelectionPopup/Agency/Info");
    ExpectWholeOnceShown("GachaInfoPopup");
    ExpectGoneOnceClosed("GachaInfoPopup");
}

TEST_F(ShopScreens, OnlyTheLastRevealedCharacterTakesTheSeat) {
    Ui.Tap("StreetHUD/RecruitButton");
    WaitForPopup<GachaSelectionPopup>();
    // Takes the popup without opening it by a pull, so that the test can choose who is revealed
    // and when the reveal is broken off.
    const Handle<GachaRevealPopup> reveal = Popups().GetFromCache<GachaRevealPopup>();
    ASSERT_TRUE(reveal);

    // The first figure is still loading when the second reveal begins.
    CharacterLoader::Instance()->ClearCache();
    reveal->Init(GiveCharacter("0032_Character_Kettle"), {}, false, false);
    reveal->ResetScreen();
    reveal->Init(GiveCharacter("0033_Character_PipSorrel"), {}, false, false);
    // Time for both figures to finish loading, in whichever order, so that one that arrives late
    // has its chance to sit down.
    Headless.RunFor(1);

    const auto& seated = reveal->Owner().FindDescendant("Seat")->Children();
    // Exactly one child: the first figure must neither sit beside the second nor take its place.
    ASSERT_EQ(seated.size(), 1u);
    EXPECT_THAT(seated[0]->Name(), HasSubstr("0033"));
}

// A recruit is named only at its own reveal, also when the one before it was named.
TEST_F(ShopScreens, TheNextRecruitIsNamedOnlyAtItsOwnReveal) {
    Ui.Tap("StreetHUD/RecruitButton");
    WaitForPopup<GachaSelectionPopup>();
    const Handle<GachaRevealPopup> reveal = Popups().GetFromCache<GachaRevealPopup>();
    ASSERT_TRUE(reveal);
    // The reveal runs as states of this animator, so its current state tells how far the reveal
    // has come.
    const Handle<Engine::Animator> stage = reveal->GetComponent<Engine::Animator>();
    ASSERT_TRUE(stage);
    // Makes a condition for RunUntil out of a state's name. The name is captured by value, because
    // the outer lambda's parameter is gone by the time the condition is asked.
    const auto isIn = [&](const char* state) { return [&, state] { return stage->CurrentState().IsName(state); }; };

    reveal->Init(GiveCharacter("0032_Character_Kettle"), {}, false, false);
    // The first reveal has to get as far as the naming, or there would be nothing that could carry
    // over into the second.
    ASSERT_TRUE(Headless.RunUntil(isIn("Named")));
    reveal->ResetScreen();
    // The second reveal starts only from the resting state, so whatever still names the recruit
    // too early must have survived the reset.
    ASSERT_TRUE(Headless.RunUntil(isIn("Menu")));

    reveal->Init(GiveCharacter("0033_Character_PipSorrel"), {}, false, false);
    ASSERT_TRUE(Headless.RunUntil(isIn("Arrive")));
    // A naming left over from the first reveal would move the stage on from Arrive. This short
    // wait lets it show, yet ends before the second reveal's own naming.
    Headless.RunFor(0.2);
    EXPECT_TRUE(stage->CurrentState().IsName("Arrive")) << "named before its reveal";
    EXPECT_FALSE(Ui.IsShown("GachaRevealPopup/NamePlate"));
}

}  // namespace
}  // namespace Velmora
