/*
 * Drives the mission popups of a headless game and compares what they show with the model: the
 * dungeon and errand lists, the events, the Underfire mission and the team selection of a raid.
 * Each test enters the game, brings the model into a state, by commands or by writing its fields,
 * and then opens or taps a popup. Taps and commands take effect over later frames, so time has to
 * run before a result is read. Closed popups stay in a cache, and some checks read them there. The
 * tests of EventSummary ask it directly, without opening a popup.
 */
#include <gmock/gmock.h>

#include <set>

#include "MissionScreenTest.h"
#include "client/ui/localization/Localization.h"
#include "engine/render/Sprite.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/ScrollView.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/Label.h"
#include "game/assets/IconHolders.h"
#include "game/guilds/PlayerInfoController.h"
#include "game/map/MapPopup.h"
#include "game/map/SocialMissionsController.h"
#include "game/map/panels/MapInfoPopup.h"
#include "game/missions/MissionScreens.h"
#include "game/missions/dungeons/DailyDungeonItem.h"
#include "game/missions/dungeons/DailyDungeonListPopup.h"
#include "game/missions/events/EventCounts.h"
#include "game/missions/events/EventSummary.h"
#include "game/missions/events/EventsPopup.h"
#include "game/missions/timed/TimedMissionActions.h"
#include "game/missions/timed/TimedMissionItem.h"
#include "game/missions/timed/TimedMissionListPopup.h"
#include "game/missions/underfire/UnderfireMissionPopup.h"
#include "game/ux/Localization.h"
#include "game/ux/UXHelpers.h"
#include "game/ux/rewards/LevelupPopup.h"
#include "game/ux/rewards/RewardPopup.h"
#include "model/character/CharacterInventoryModel.h"
#include "model/character/EvolutionMaterialModel.h"
#include "model/content/Config.h"
#include "model/content/GachaTables.h"
#include "model/content/MissionTables.h"
#include "model/economy/CashierModel.h"
#include "model/economy/RewardEntry.h"
#include "model/missions/dungeons/DailyDungeonCommands.h"
#include "model/missions/dungeons/DailyDungeonModel.h"
#include "model/missions/raids/HVTMissionSharedModel.h"
#include "model/missions/raids/RaidBattleCommands.h"
#include "model/missions/raids/RaidCommands.h"
#include "model/missions/social/SocialMissionsModel.h"
#include "model/missions/timed/TimedMissionCommands.h"
#include "model/missions/timed/TimedMissionModel.h"
#include "model/missions/underfire/UnderfireMissionSharedModel.h"
#include "model/player/BlackboardModel.h"
#include "model/player/PlayerCommands.h"
#include "model/player/PlayerLevelFeatures.h"
#include "model/player/PlayerModel.h"

namespace Testing {
namespace {

using namespace Velmora;
using Escalation = Model::TimedMissionProgress::EscalationTypes;

// Reads cards out of cached popups and leads a timed mission through its early states. The helpers
// build on one another: OfferTimedMission leaves the list open with a single card, TapTimedAction
// taps that first card, and SendTeam needs the offer to be still waiting for its team.
class MissionListTest : public MissionScreenTest {
protected:
    // Looks in the popup cache, so the popup must have been opened before, but need not be open
    // now. The index counts children from 0. The result is a handle, which turns false once its
    // object is destroyed; the test of the language change relies on that.
    template <class T>
    static Handle<Engine::SceneObject> Item(std::string_view list, int index) {
        return &Popups().GetFromCache<T>()->Owner().FindDescendant(list)->Child(index);
    }

    /// The stars shown in a row of a daily dungeon's card.
    static int StarsOn(int card, std::string_view row) {
        const auto stars = Item<DailyDungeonListPopup>("Dungeons", card)
                               ->FindDescendant(row)
                               ->GetComponentsInChildren<Engine::Image>();
        // A star counts only while it and everything above it is active, so a row that is hidden
        // as a whole reads as 0.
        return stars.Count([](const auto& star) { return star->Owner().IsActiveInHierarchy(); });
    }

    /// The rarities that a dungeon's box gives its evolution materials, lowest first.
    static std::set<int32_t> MaterialRarities(const Model::DailyDungeonMission& dungeon) {
        // The set is sorted and drops duplicates, so its first and last elements are the two ends
        // of the range, however many rows of the box repeat a rarity.
        std::set<int32_t> rarities;
        for (const auto& row : Game().Content().Table<Model::GachaBoxList>()) {
            if (row->BoxId != dungeon.Data->GachaBoxId || row->ItemType != Model::ItemType::EvolutionMaterial) continue;
            for (const int32_t rarity : row->GetItemRarity()) rarities.insert(rarity);
        }
        return rarities;
    }

    // Characters that are away with a team. Sending one raises this by one, and collecting the
    // mission's rewards brings it down again.
    static int Reserved() {
        return Root().CharacterInventoryDynamic->Inventory.Count([](const auto& one) { return one->IsReserved; });
    }

    /// Leaves the list open, with that mission alone.
    Shared<Model::TimedMissionProgress> OfferTimedMission() {
        Open<TimedMissionListPopup>();
        Popups().Close<TimedMissionListPopup>();
        Change([](auto& context) {
            auto& missions = *Root().TimedMissionsDynamic;
            // Empties the list from the back. The loop ends only because each Discard takes its
            // mission out of CurrentMissions, and the emptied list is what lets front() below mean
            // the new mission.
            while (!missions.CurrentMissions.empty())
                missions.Discard(missions.CurrentMissions.back(), *Root().Cashier);
            const auto row = Game().Content().Table<Model::TimedMissionsList>().Get("Lamps");
            missions.GenerateMission(*row, Root().CharacterInventoryDynamic->Inventory, context, *Root().Cashier);
        });
        Open<TimedMissionListPopup>();
        return Root().TimedMissionsDynamic->CurrentMissions.front();
    }

    // The same button does what the state of the errand calls for: it opens the team selection for
    // an offer, rushes an errand under way, collects a finished one and replaces a lapsed one. A
    // test therefore has to know the state before it taps.
    void TapTimedAction() {
        Ui.Tap(Item<TimedMissionListPopup>("Missions", 0)->FindDescendant("Action"));
        Headless.RunFor(0.1);
    }

    // Sends a team by way of the team selection. The start goes through during the last wait, so
    // callers can read the mission as started as soon as this returns.
    void SendTeam() {
        TapTimedAction();
        WaitForPopup<TeamSelectionPopup3D>();
        Put(0, 4);
        Headless.RunFor(0.5);
        Picture("TeamSelectionPopup3D-Timed");
        Ui.Tap("TeamSelectionPopup3D/StartFree");
        Headless.RunFor(0.6);
    }

    // Leaves a timed mission behind as done and asks for its escalation. The flags are written
    // directly, so no time has to pass and no rewards are collected. The shared mission that
    // follows arrives later, which is why callers wait until it shows among the followed ones.
    void Escalate(Escalation kind) {
        const auto mission = OfferTimedMission();
        SendTeam();
        Popups().Close<TimedMissionListPopup>();
        mission->IsCompleted = mission->IsCollected = true;
        mission->EscalationType = kind;
        TimedMissionActions::Escalate(mission);
    }
};

// Plays the first dungeon of the day from its card to its reward. The range of stars read before
// the fight is the promise that the won items are held to afterwards.
TEST_F(MissionListTest, ADungeonIsChosenFoughtAndPaysOnce) {
    Enter();
    GiveCharacter("0012_Character_Bollard", 20, 4);
    Open<DailyDungeonListPopup>();
    // Nothing is selected yet, so there is nothing to confirm; tapping a card below brings the
    // button out.
    EXPECT_FALSE(Ui.IsShown("DailyDungeonListPopup/Confirm"));
    // Every card shows the range of the materials that its box gives.
    const auto& today = Root().DailyDungeonDynamic->Missions;
    for (int card = 0; card < today.Count(); ++card) {
        const std::set<int32_t> rarities = MaterialRarities(*today[card]);
        // Stops here on an empty set, because the next lines dereference its first and last
        // elements.
        ASSERT_FALSE(rarities.empty());
        EXPECT_EQ(StarsOn(card, "MinRarityStars"), *rarities.begin()) << "card " << card;
        EXPECT_EQ(StarsOn(card, "MaxRarityStars"), *rarities.rbegin()) << "card " << card;
    }
    // Kept as a shared pointer of its own, so that the same mission can be examined after the
    // fight and handed to the list again.
    const auto dungeon = today.front();
    const int lower = StarsOn(0, "MinRarityStars"), upper = StarsOn(0, "MaxRarityStars");
    Ui.Tap(Item<DailyDungeonListPopup>("Dungeons", 0));
    Headless.RunFor(0.3);
    Picture("DailyDungeonListPopup");
    // Besides its cards and its week, the list says its title, the player's energy and its confirm, and nothing of
    // the player's other currencies.
    const std::set<std::string> own{Texts().GetText("LOC_LOCATIONS_NAME_Location_DailyTraining"),
                                    Ui.TextOf("DailyDungeonListPopup/Energy"),
                                    Texts().GetText("LOC_UI_DUNGEON_CHOOSE_TEAM")};
    // The energy in this set was read from the popup itself, so the comparison proves that the
    // text is there and that nothing else is, but not that its amount is right.
    EXPECT_THAT(
        (Ui.OwnWords<DailyDungeonItem, WeeklyCycleItem>(Popups().GetFromCache<DailyDungeonListPopup>()->Owner())),
        testing::UnorderedElementsAreArray(own));
    Ui.Tap("DailyDungeonListPopup/Confirm");
    WaitForPopup<TeamSelectionPopup3D>();
    FillTeam(4);
    Ui.Tap("TeamSelectionPopup3D/Start");
    FightAndReturn();

    EXPECT_TRUE(dungeon->IsCompleted);
    const auto won = Root().Cashier->RewardEntries.Find(
        [](const auto& entry) { return entry->RewardSource == Model::RewardSource::DailyDungeon; });
    ASSERT_TRUE(won);
    // The box may also pay items that are no evolution material. The stars promise nothing about
    // those, so they are passed over.
    for (const auto& item : won->Items()) {
        if (item->EvolutionItem)
            EXPECT_THAT(item->EvolutionItem->Rarity, testing::AllOf(testing::Ge(lower), testing::Le(upper)));
    }
    // Even with the finished dungeon named as the selection, the list offers no confirm, so it
    // cannot be fought a second time.
    Open<DailyDungeonListPopup>([&](auto& list) { list.Init({}, dungeon); });
    EXPECT_FALSE(Ui.IsShown("DailyDungeonListPopup/Confirm"));
}

// Puts the three states side by side and compares the Max().y edge of each row with that of the
// first card. Content that differs in size between states would otherwise push the rows of one
// card out of line with its neighbours.
TEST_F(MissionListTest, DungeonCardsKeepTheirRowsInLineWhateverStateEachShows) {
    Enter();
    // Today's dungeons ask for levels 5, 10 and 12: one done, one to be had, one locked.
    Root().Player->Level = 10;
    Root().DailyDungeonDynamic->Missions.front()->IsCompleted = true;
    Open<DailyDungeonListPopup>();
    Picture("DailyDungeonListPopup-States");
    const auto row = [](int card, std::string_view name) {
        return Item<DailyDungeonListPopup>("Dungeons", card)->FindDescendant(name);
    };
    // The three states are asserted first: if two cards shared a state, rows in line would prove
    // little.
    ASSERT_TRUE(Ui.IsShown(row(0, "CompletedContainer")));
    ASSERT_TRUE(Ui.IsShown(row(1, "AvailableContainer")));
    ASSERT_TRUE(Ui.IsShown(row(2, "LockedContainer")));
    for (const std::string_view name : {"Difficulty", "DungeonName", "Waves", "State"}) {
        for (int card = 1; card < 3; ++card) {
            EXPECT_EQ(Ui.Find(row(card, name))->ScreenRect().Max().y, Ui.Find(row(0, name))->ScreenRect().Max().y)
                << name << " of card " << card;
        }
    }
}

// Only the positions that hold a weight matter, not how large it is: {0, 3, 5, 0, 0} has weights
// at 1 and 2, so the card shows one star to two. With weight at position 0 alone, or with none at
// all, the upper row still shows one star.
TEST_F(MissionListTest, ADungeonCardShowsTheRangeOfItsRewardRarities) {
    Enter();
    const struct {
        List<int32_t> Weights;
        int Lower;
        int Upper;
    } cases[] = {// A weight's position is the rarity that it forces on the reward.
                 {{0, 3, 5, 0, 0}, 1, 2},
                 // Position 0 forces none: the box may choose, and there is no lower star.
                 {{4, 0, 0, 0, 1}, 0, 4},
                 {{5, 0, 0, 0, 0}, 0, 1},
                 {{0, 0, 0, 0, 0}, 0, 1}};
    for (const auto& [weights, lower, upper] : cases) {
        SCOPED_TRACE(testing::PrintToString(weights));
        Root().DailyDungeonDynamic->Missions.front()->RewardRarityOverrides = weights;
        // The list is opened anew for each case, so that the card is set up from the weights just
        // written.
        Open<DailyDungeonListPopup>();
        EXPECT_EQ(StarsOn(0, "MinRarityStars"), lower);
        EXPECT_EQ(StarsOn(0, "MaxRarityStars"), upper);
        Popups().Close<DailyDungeonListPopup>();
    }
}

// Today has no mark of its own, so it must differ from the other days in two colours, while those
// six days must all look alike.
TEST_F(MissionListTest, TheWeekNamesItsDaysAndTellsTodayByTheColoursOfItsNameAndIcons) {
    Enter();
    // In the order of CurrentDay, where 0 is Sunday. The cells count from 1, so day 0 is found in
    // Weekday1 and day 6 in Weekday7.
    constexpr std::array days{"SUNDAY", "MONDAY", "TUESDAY", "WEDNESDAY", "THURSDAY", "FRIDAY", "SATURDAY"};
    Open<DailyDungeonListPopup>();
    Picture("DailyDungeonListPopup-Week");
    const int32_t today = Root().DailyDungeonDynamic->CurrentDay;
    const auto colours = [](int32_t day) {
        const auto cell =
            Popups().GetFromCache<DailyDungeonListPopup>()->Owner().FindDescendant(Format("Weekday{0}", day + 1));
        // The colour of the day's name comes first, then that of its first material icon.
        return std::pair(cell->FindDescendant("DayText")->GetComponent<Engine::Label>()->GetColor(),
                         cell->FindDescendant("Material1")->GetComponent<Engine::Image>()->GetColor());
    };
    // Tomorrow stands for all days that are not today. The remainder keeps it in range: from
    // Saturday, 6, it goes to (6 + 1) % 7 = 0, Sunday.
    const auto otherDay = colours((today + 1) % 7);
    for (int32_t day = 0; day < 7; ++day) {
        SCOPED_TRACE(day);
        EXPECT_EQ(Ui.TextOf(Format("DailyDungeonListPopup/Weekday{0}/DayText", day + 1)),
                  Texts().GetText(Format("LOC_UI_SHORTHAND_{0}", days[day])));
        if (day != today) EXPECT_EQ(colours(day), otherDay);
    }
    EXPECT_NE(colours(today).first, otherDay.first);
    EXPECT_NE(colours(today).second, otherDay.second);
    EXPECT_FALSE(Ui.IsShown(Format("DailyDungeonListPopup/Weekday{0}/Today", today + 1)));
}

// Opens the list with a dungeon already chosen and checks that the card is marked, can be
// confirmed and has been scrolled to.
TEST_F(MissionListTest, AnOpenerSelectsADungeonAndTheListScrollsToItsCard) {
    Enter();
    const auto& dungeons = Root().DailyDungeonDynamic;
    Open<DailyDungeonListPopup>();
    Popups().Close<DailyDungeonListPopup>();
    Root().Player->Level = 20;
    // More cards than the screen has room for.
    Change([&](auto& context) {
        for (int copy = 0; copy < 2; ++copy) {
            // The model service creates the copy, so that it is a model like the others. The word
            // template is needed because context is a generic parameter, which makes Create a
            // dependent name.
            const auto extra = context.ModelService.template Create<Model::DailyDungeonMission>();
            // The data and waves come from the last mission. In the second round that is the first
            // copy, which carries the same ones.
            extra->Data = dungeons->Missions.back()->Data;
            extra->Waves = dungeons->Missions.back()->Waves;
            dungeons->Missions.Add(extra);
        }
    });
    const auto scroll = [this] {
        return Ui.Get<Engine::ScrollView>("DailyDungeonListPopup/Scroll")->HorizontalPosition();
    };
    // Today's three dungeons and the two copies make five cards, so a card's position is its index
    // over 4: 2 gives 0.5 and 4 gives 1. The order makes the list scroll forwards and then all the
    // way back.
    for (const auto& [index, position] : {std::pair{2, 0.5f}, {4, 1.0f}, {0, 0.0f}}) {
        Open<DailyDungeonListPopup>([&](auto& list) { list.Init({}, dungeons->Missions[index]); });
        Headless.RunFor(0.3);
        EXPECT_FLOAT_EQ(scroll(), position) << index;
        EXPECT_TRUE(Ui.IsShown(Item<DailyDungeonListPopup>("Dungeons", index)->FindChild("SelectedIndicator")))
            << index;
        EXPECT_TRUE(Ui.IsShown("DailyDungeonListPopup/Confirm"));
        Picture(Format("DailyDungeonListPopup-{0}", index));
        Popups().Close<DailyDungeonListPopup>();
    }
    // The popup is closed by now; its energy is read from the cached one. It shows the amount at
    // the current time over the maximum.
    const auto& cashier = *Root().Cashier;
    EXPECT_EQ(Ui.TextOf("DailyDungeonListPopup/Energy"),
              Format("{0}/{1}", cashier.GetCurrencyAmount(Model::CurrencyType::Gas, Game().Pipeline->Time()),
                     cashier.GetCurrencyMax(Model::CurrencyType::Gas)));
}

// Takes one errand through all that its button can do, from the sending of its team to the
// collect, and then lets a second offer lapse.
TEST_F(MissionListTest, ATimedMissionIsSentRushedAndCollectedAndALapsedOneReplaced) {
    Enter();
    const auto mission = OfferTimedMission();
    SendTeam();
    ASSERT_TRUE(mission->IsStarted);
    // One character was put into the team, and it stays reserved until the rewards are collected.
    EXPECT_EQ(Reserved(), 1);
    Picture("TimedMissionListPopup");
    // Besides its cards, the list says its title alone.
    EXPECT_THAT(Ui.OwnWords<TimedMissionItem>(Popups().GetFromCache<TimedMissionListPopup>()->Owner()),
                testing::ElementsAre(Texts().GetText("LOC_UI_MISSION_TIMED_LIST_POPUP_TITLE")));
    // While the errand is under way its card names the currency that a rush is paid in, which the
    // configuration decides.
    EXPECT_EQ(Ui.TextOf(Item<TimedMissionListPopup>("Missions", 0)->FindDescendant("Currency")),
              Texts().GetCurrencyName(Model::GetConfig(Game().Content()).TimedMissionRushCostType));
    TapTimedAction();
    EXPECT_TRUE(mission->IsRushed);
    Root().SocialMissonsModelDynamic->EscalatedCount = 1;
    TapTimedAction();
    WaitForPopup<RewardPopup>();
    // Collecting is what sends the team home; the rush before it only finished the errand.
    EXPECT_EQ(Reserved(), 0);
    Popups().Close<RewardPopup>();
    // Collected, the errand has nothing more to offer: its button keeps the collect's caption and takes no tap, and
    // its clock tells how long the errand was.
    Headless.RunFor(0.5);
    Picture("TimedMissionListPopup-Collected");
    const auto card = Item<TimedMissionListPopup>("Missions", 0);
    EXPECT_TRUE(Ui.IsShown(card->FindDescendant("Action")));
    // The button stays visible but dead, so both are checked: a hidden button would also refuse a
    // tap.
    EXPECT_FALSE(card->FindDescendant("Action")->GetComponent<Engine::Button>()->Interactable());
    EXPECT_EQ(Ui.TextOf(card->FindDescendant("Caption")), Texts().GetText("LOC_UI_MISSION_TIMED_COLLECT"));
    EXPECT_EQ(Ui.TextOf(card->FindDescendant("Clock")->FindDescendant("Text")),
              UXHelpers::FormatTime(mission->Duration));
    Popups().Close<TimedMissionListPopup>();

    const auto offer = OfferTimedMission();
    // An offer near its end counts down to its last second, and does not read as a time of nothing.
    offer->ExpirationTime = Game().Pipeline->Time() + 400;
    // A single frame, so that the 400 ms are not used up. What remains is rounded up to a whole
    // second, and the text is that of 1000 ms.
    Headless.RunFrame();
    EXPECT_EQ(Ui.TextOf(Item<TimedMissionListPopup>("Missions", 0)->FindDescendant("ExpireTime")),
              Texts().GetText("LOC_UI_MISSION_TIMED_EXPIRE{time}", UXHelpers::FormatTime(1000)));
    // Time 0 is long past, so the offer has lapsed and the next tap replaces it instead of opening
    // the team selection.
    offer->ExpirationTime = 0;
    TapTimedAction();
    EXPECT_FALSE(Root().TimedMissionsDynamic->CurrentMissions.Contains(offer));
    // The first child of Content is the holder of the cards. It must have as many as the model has
    // missions, so the lapsed card may not linger beside its replacement.
    EXPECT_EQ(Item<TimedMissionListPopup>("Content", 0)->ChildCount(),
              Root().TimedMissionsDynamic->CurrentMissions.Count());
}

// One list is open and the other closed when the language changes. Both have to run their check
// once more, and the errand cards have to be new objects.
TEST_F(MissionListTest, AChangeOfLanguageRemakesBothListsAfterTheirChecksWhetherTheyAreOpenOrNot) {
    Enter();
    Open<DailyDungeonListPopup>();
    Open<TimedMissionListPopup>();
    Popups().Close<DailyDungeonListPopup>();
    List<std::string> checks;
    // The callback writes to a local list, so it has to be removed before the test returns. Only
    // the two checks are noted; other commands pass unrecorded.
    const auto recording = Game().Pipeline->OnCommandExecuted.Add([&](const Shared<Model::ModelCommand>& command) {
        if (command.Is<Model::CheckDailyDungeonsCommand>()) checks.Add("dungeons");
        if (command.Is<Model::CheckTimedMissionsCommand>()) checks.Add("errands");
    });
    // A handle to a card of the old language. It must be dead after the change, which shows that
    // the cards were made anew and not merely given new texts.
    const auto before = Item<TimedMissionListPopup>("Missions", 0);
    // The event is raised directly, so the lists react to the announcement itself and no language
    // has to be loaded.
    Kestrix::Sdk::UX::Globalization::Localization::Instance()->OnLanguageChanged.Raise("en-US");
    Headless.RunFrame();
    Game().Pipeline->OnCommandExecuted.Remove(recording);
    // Each check must come exactly once, in either order; a list that checked twice would fail as
    // well.
    EXPECT_THAT(checks, testing::UnorderedElementsAre("dungeons", "errands"));
    EXPECT_FALSE(before) << "the errands' cards are made again";
    // The count also shows that no old card was left among the new ones.
    EXPECT_EQ(Ui.Find("TimedMissionListPopup/Missions")->Owner().ChildCount(),
              Root().TimedMissionsDynamic->CurrentMissions.Count());
}

// Looks at the prizes of an offer's briefing, which come from three reward entries: the base, the
// low bonus and the high bonus.
TEST_F(MissionListTest, ATimedBriefingShowsItsRewardsInTheOrderOfTheirEntries) {
    Enter();
    const auto mission = OfferTimedMission();
    // A base reward of one item, so that the low bonus's item comes next.
    Change([&](auto&) { mission->RewardEntryId = mission->RewardEntryIdHighBonus; });
    TapTimedAction();
    WaitForPopup<TeamSelectionPopup3D>();
    const auto entry = [](int64_t id) { return Root().Cashier->GetRewardEntryById(id); };
    // With one item in each entry, the base sharing that of the high bonus, there are 1 + 1 + 1 =
    // 3 prizes, and the fourth place must stay hidden. The counts are asserted first because the
    // expected prizes depend on them.
    ASSERT_EQ(entry(mission->RewardEntryIdHighBonus)->Items().Count(), 1);
    ASSERT_EQ(entry(mission->RewardEntryIdLowBonus)->Items().Count(), 1);
    for (const int prize : {1, 2, 3}) EXPECT_TRUE(Ui.IsShown(Format("TeamSelectionPopup3D/Prize{0}", prize))) << prize;
    EXPECT_FALSE(Ui.IsShown("TeamSelectionPopup3D/Prize4"));
}

// Brings about a collect that the model refuses although the card offers it. A refusal must leave
// everything as it was: no rewards shown, the mission not collected and the list still open.
TEST_F(MissionListTest, ARefusedCollectOpensNoRewardPopup) {
    Enter();
    const auto mission = OfferTimedMission();
    SendTeam();
    // Its team came back some other way, so the rules refuse to hand the rewards over.
    Change([&](auto&) {
        mission->IsCompleted = true;
        // Collecting needs the team to be reserved still, so freeing every character is enough to
        // have it refused.
        for (const auto& member : Root().CharacterInventoryDynamic->Inventory) member->IsReserved = false;
    });
    Headless.RunFrame();
    // Makes sure that the card has turned to its collect; with any other caption the tap below
    // would test something else.
    ASSERT_EQ(Ui.TextOf(Item<TimedMissionListPopup>("Missions", 0)->FindDescendant("Caption")),
              Texts().GetText("LOC_UI_MISSION_TIMED_COLLECT"));
    TapTimedAction();
    // Long enough for a reward popup to have opened, had the collect gone through.
    Headless.RunFor(0.6);
    EXPECT_FALSE(IsOpen<RewardPopup>());
    EXPECT_FALSE(mission->IsCollected);
    EXPECT_TRUE(IsOpen<TimedMissionListPopup>());
}

// A level gained by an errand is held back while a list is open, and told only when the player
// returns to the HUD.
TEST_F(MissionListTest, ALevelThatAnErrandReachesIsAnnouncedWhenThePlayerIsBackAtTheHud) {
    Enter();
    const auto mission = OfferTimedMission();
    SendTeam();
    TapTimedAction();  // rush
    const int32_t level = Root().Player->Level;
    // One point short of the next level, so that any experience from the errand reaches it.
    Root().Player->CurrentLevelXP = Model::PlayerLevelFeatures::GetXpRequiredForLevelup(Game().Content(), level) - 1;
    TapTimedAction();
    WaitForPopup<RewardPopup>();
    Ui.Tap("RewardPopup/Claim");
    // Gives the announcement time to appear too early; without this wait the check below could
    // pass merely because nothing had opened yet.
    Headless.RunFor(1);
    ASSERT_EQ(Root().Player->Level, level + 1);
    EXPECT_FALSE(IsOpen<LevelupPopup>()) << "not over the list that is still open";

    Ui.Tap("TimedMissionListPopup/Close");
    WaitForPopup<LevelupPopup>();
    EXPECT_EQ(Ui.TextOf("LevelupPopup/LevelText"), Texts().GetText("LOC_LEVEL_UP", level + 1));
    Ui.Tap("LevelupPopup/Close");
    Headless.RunFor(1);
    EXPECT_FALSE(IsOpen<LevelupPopup>());
    // The announcement uses up the pending level, so closing it does not bring it up again.
    EXPECT_EQ(Root().Player->PendingLevels, 0);
    // The HUD takes taps again, so nothing invisible was left lying over it.
    EXPECT_TRUE(Ui.CanTap("StreetHUD/CaseProgressButton"));
}

// Walks through the tabs of the events popup while the models behind the entries are put into one
// state after another, and finally follows two entries to the map. The order matters, since each
// stage changes the same errand further.
TEST_F(MissionListTest, EventsFollowTheirMissionsAndLeadToTheMap) {
    Enter();
    Open<DailyDungeonListPopup>();
    Popups().Close<DailyDungeonListPopup>();
    const auto mission = OfferTimedMission();
    SendTeam();
    Popups().Close<TimedMissionListPopup>();
    Headless.RunFor(0.5);
    // What the entries show is set at each opening; only a clock runs in between.
    const auto reopen = [this] {
        Ui.Tap("EventsPopup/Close");
        WaitUntil([] { return !IsOpen<EventsPopup>(); }, "the events to close");
        Ui.Tap("StreetHUD/EventsButton");
        WaitForPopup<EventsPopup>();
    };

    Ui.Tap("StreetHUD/EventsButton");
    WaitForPopup<EventsPopup>();
    Headless.RunFor(0.3);
    Picture("EventsPopup-Opened");
    EXPECT_FALSE(Ui.IsShown("EventsPopup/Empty"));
    Ui.Tap("EventsPopup/RaidTab");
    Headless.RunFrame();
    // No raid has been made in this test, so its tab has only the text for an empty list, with the
    // name of its kind filled in.
    EXPECT_TRUE(Ui.IsShown("EventsPopup/Empty"));
    EXPECT_EQ(Ui.TextOf("EventsPopup/EmptyText"),
              Texts().GetText("LOC_UI_NO_EVENTS_AVAILABLE", Texts().GetText("LOC_UI_EVENTS_HVT")));
    Ui.Tap("EventsPopup/DungeonTab");
    Headless.RunFor(0.3);
    EXPECT_FALSE(Ui.IsShown("EventsPopup/Empty"));
    Picture("EventsPopup");
    // A dungeon beyond the player's level is shown locked, with the level that opens it.
    const Engine::SceneObject& dungeonEntries = Ui.Find("EventsPopup/Dungeons")->Owner();
    EXPECT_FALSE(Ui.IsShown(*dungeonEntries.Child(0).FindDescendant("LockedHolder")));
    const auto& locked = Root().DailyDungeonDynamic->Missions.back();
    // The row is copied before it is changed, because the mission only points to it and other
    // holders of the same row would get the new requirement too.
    locked->Data = New<Model::DailyDungeons>(*locked->Data);
    locked->Data->PlayerLevelRequirement = Root().Player->Level + 1;
    reopen();
    // It opens again on the tab chosen before.
    EXPECT_TRUE(Ui.IsShown("EventsPopup/Dungeons"));
    // Entries follow the order of the missions, so the last child belongs to the mission locked
    // above. The reference to their holder is used across the reopening, which it must survive.
    const Engine::SceneObject& lockedEntry = dungeonEntries.Child(dungeonEntries.ChildCount() - 1);
    EXPECT_TRUE(Ui.IsShown(*lockedEntry.FindDescendant("TargetLocked")));
    EXPECT_FALSE(Ui.IsShown(*lockedEntry.FindDescendant("Go")));
    EXPECT_EQ(Ui.TextOf(*lockedEntry.FindDescendant("LockedHolder")->FindChild("Text")),
              ToText(locked->Data->PlayerLevelRequirement));
    Picture("EventsPopup-Locked");
    // The daily training's tab shows the picture of the day.
    const auto dayIcon = Ui.Find("EventsPopup/DungeonTab/Icon")->GetComponent<Engine::Image>();
    // The sprite is named after the number of the day, so day 3 would show Dungeon3.
    EXPECT_EQ(dayIcon->GetSprite()->Name(), Format("Dungeon{0}", Root().DailyDungeonDynamic->CurrentDay));
    Ui.Tap("EventsPopup/TimedTab");
    Headless.RunFor(0.3);
    Picture("EventsPopup-Timed");
    // The length of a mission that waits for its team is not taken for a countdown.
    EXPECT_FALSE(Ui.IsShown("EventsPopup/Timed/Caption"));
    // Turns the errand back into an offer, whose time does count down, so the caption appears.
    mission->IsStarted = false;
    reopen();
    EXPECT_TRUE(Ui.IsShown("EventsPopup/Timed/Caption"));
    Picture("EventsPopup-Offer");
    // In its last second an offer still has a time to show; one that lapses says so, in the words of the errand list.
    const int64_t expiry = std::exchange(mission->ExpirationTime, Game().Pipeline->Time() + 400);
    reopen();
    // The 400 ms left are rounded up to a second here too, so the text is that of 1000 ms.
    EXPECT_EQ(Ui.TextOf("EventsPopup/Timed/Info"),
              Texts().GetText("LOC_UI_LABEL_MISSION_AVAILABLE") + ": " + UXHelpers::FormatTime(1000));
    // One millisecond past its end is enough for the offer to count as lapsed.
    mission->ExpirationTime = Game().Pipeline->Time() - 1;
    reopen();
    EXPECT_EQ(Ui.TextOf("EventsPopup/Timed/Info"), Texts().GetText("LOC_UI_MISSION_TIMED_EXPIRED"));
    Picture("EventsPopup-Lapsed");
    // Puts back the expiry kept above and the start, so that the rest of the test goes on with an
    // errand under way.
    mission->ExpirationTime = expiry;
    mission->IsStarted = true;
    reopen();

    // Its clock running out sets the entry up again as finished, while the HUD's count takes a mission only once it
    // is completed, which its time running out does not do.
    const int32_t count = EventCounts::GetTotalActiveEventCount();
    EXPECT_FALSE(Ui.IsShown("TimedTab/Bubble"));
    // Moving the start back by the whole duration ends the errand at once, without running the
    // clock that long.
    mission->StartTime -= mission->Duration;
    // The popup is not opened again here: the entry has to notice by itself, within a frame, that
    // its time is over.
    Headless.RunFrame();
    EXPECT_TRUE(Ui.IsShown("TimedTab/Bubble"));
    EXPECT_EQ(EventCounts::GetTotalActiveEventCount(), count);
    EXPECT_TRUE(Ui.IsShown("EventsPopup/Timed/RewardTextObject"));
    // A finished entry shows one child for each item that the team earned, counted by the same
    // functions that the missions use.
    EXPECT_EQ(Ui.Find("EventsPopup/Timed/Rewards")->Owner().ChildCount(),
              MissionScreens::ItemsOf(TimedMissionActions::EarnedRewards(*mission)).Count());
    EXPECT_EQ(Ui.TextOf("EventsPopup/Timed/Go"), Texts().GetText("LOC_UI_BUTTON_CLAIM"));
    EXPECT_FALSE(Ui.IsShown("EventsPopup/Timed/TargetHolder"));
    EXPECT_FALSE(Ui.IsShown("EventsPopup/Timed/TimerHolder"));
    Picture("EventsPopup-Finished");
    mission->IsCompleted = true;
    // Being completed adds the errand to the HUD's count, and being collected takes it off again,
    // so the count ends where it began.
    EXPECT_EQ(EventCounts::GetTotalActiveEventCount(), count + 1);
    mission->IsCollected = true;
    EXPECT_EQ(EventCounts::GetTotalActiveEventCount(), count);
    Ui.Tap("EventsPopup/Timed/Go");
    // The entry leads to the map and closes the events behind it.
    WaitForPopup<MapPopup>();
    EXPECT_FALSE(IsOpen<EventsPopup>());

    // A daily dungeon is shown on the map with the HUD left open.
    Popups().Close<MapInfoPopup>();
    Popups().Close<MapPopup>();
    Headless.RunFor(0.5);
    Ui.Tap("StreetHUD/EventsButton");
    WaitForPopup<EventsPopup>();
    Ui.Tap("EventsPopup/DungeonTab");
    Headless.RunFor(0.3);
    // Counts how often the HUD closes on the way to the map. The listener is removed as soon as
    // the map is there, because it refers to this local.
    int hudClosings = 0;
    const auto token = Popups().PopupClosed.Add([&](const Handle<PopupBase>& popup) {
        if (popup.Is<StreetHUD>()) ++hudClosings;
    });
    Ui.Tap(*Item<EventsPopup>("Dungeons", 0)->FindDescendant("Go"));
    WaitForPopup<MapPopup>();
    Popups().PopupClosed.Remove(token);
    EXPECT_EQ(hudClosings, 0);
}

// For each popup, checks that it is whole as soon as it is shown and gone as soon as it is closed.
TEST_F(MissionListTest, TheEventsTheListsTheChainAndTheUnderfireScreenComeAndGoWithoutMotion) {
    Enter();
    const auto comesAndGoesAtOnce = [&](const std::string& popup) {
        ExpectWholeOnceShown(popup);
        ExpectGoneOnceClosed(popup);
    };
    Ui.Tap("StreetHUD/EventsButton");
    comesAndGoesAtOnce("EventsPopup");
    Ui.Tap("StreetHUD/DailyDungeonsButton");
    comesAndGoesAtOnce("DailyDungeonListPopup");
    Ui.Tap("StreetHUD/TimedMissionsButton");
    comesAndGoesAtOnce("TimedMissionListPopup");
    // The chain's own intro is its bar's news, which plays once its models have come.
    Ui.Tap("StreetHUD/MissionInfo");
    comesAndGoesAtOnce("MissionChainPopup");
    // Opened with no mission at all, since only its coming and going is looked at.
    Open<UnderfireMissionPopup>([](auto& popup) { popup.Init({}, {}); });
    comesAndGoesAtOnce("UnderfireMissionPopup");
}

// Opens the events while the models that they list are still missing. First they are left open
// until the models come, then closed before that.
TEST_F(MissionListTest, EventsOpenedBeforeTheirModelsFillOnceTheyArriveAndCanBeLeftAtOnce) {
    Enter();
    Restart();
    // The entries draw on four models, which attach separately, so all of them must be there
    // before the popup can be judged.
    const auto models = [] {
        return Root().TimedMissionsDynamic.IsAttached() && Root().DailyDungeonDynamic.IsAttached() &&
               Root().SocialMissonsModelDynamic.IsAttached() && Root().CharacterInventoryDynamic.IsAttached();
    };
    ASSERT_FALSE(models()) << "the models came with the restart";
    OpenOnTop<EventsPopup>();
    WaitUntil(IsOpen<EventsPopup>);
    // Checked again, because opening takes time: models that arrived meanwhile would turn this
    // into a test of an ordinary opening.
    ASSERT_FALSE(models()) << "the models came before the popup";
    // Before the first daily check there is no day, and the tab keeps the picture that it was made with.
    const auto dayIcon = Ui.Get<Engine::Image>("EventsPopup/DungeonTab/Icon");
    EXPECT_EQ(dayIcon->GetSprite()->Name(), "Dungeon");
    // The tab is chosen while it is still empty, so its entries have to appear in a view that is
    // already on screen.
    Ui.Tap("EventsPopup/DungeonTab");
    WaitUntil(models, "the models");
    Headless.RunFor(0.3);
    EXPECT_EQ(dayIcon->GetSprite()->Name(), Format("Dungeon{0}", Root().DailyDungeonDynamic->CurrentDay));
    EXPECT_TRUE(Ui.IsShown(*Item<EventsPopup>("Dungeons", 0)));
    EXPECT_FALSE(Ui.IsShown("EventsPopup/Empty"));

    Restart();
    OpenOnTop<EventsPopup>();
    WaitUntil(IsOpen<EventsPopup>);
    Ui.Tap("EventsPopup/Close");
    WaitUntil([] { return !IsOpen<EventsPopup>(); }, "the popup to close");
    // The models arrive after the popup has been closed. That must neither bring it back nor leave
    // the HUD blocked.
    WaitUntil(models, "the models");
    Headless.RunFor(0.5);
    EXPECT_TRUE(Ui.CanTap("StreetHUD/EventsButton"));
}

// Follows an Underfire mission of the player's own: its length before the start, the call for
// support, the look at a support mission, the end of its time and the collect.
TEST_F(MissionListTest, AnUnderfireMissionIsStartedHeldAndCollected) {
    Enter();
    Escalate(Escalation::Underfire);
    // The mission reaches the player only some time after the escalation, so front() is taken once
    // there is one.
    WaitUntil([] { return !EventCounts::FollowedUnderfireMissions().empty(); }, "the mission");
    const auto mission = EventCounts::FollowedUnderfireMissions().front();
    // Hands the popup the mission's id and not the mission, and runs a frame so that the view is
    // built before it is read.
    const auto open = [&] {
        Open<UnderfireMissionPopup>([&](auto& popup) { popup.Init(mission->ModelId, {}); });
        Headless.RunFrame();
    };
    // Before it begins, its length is told in its largest whole unit; an hour and no more in minutes. The units keep
    // their small letters, as every time does.
    const int64_t duration = mission->Duration;
    // In milliseconds, like the mission's duration.
    constexpr int64_t minute = 60'000;
    // Only the largest unit is kept and the rest is cut off: 150 minutes are two and a half hours
    // and read 02h. An hour exactly stays 60m, as hours begin only above it, and 150 hours are not
    // turned into days. One digit is padded to two.
    for (const auto& [length, text] : List<std::pair<int64_t, std::string>>{{150 * 60 * minute, "150h"},
                                                                            {150 * minute, "02h"},
                                                                            {60 * minute, "60m"},
                                                                            {45 * minute, "45m"},
                                                                            {minute, "01m"},
                                                                            {45'000, "45s"}}) {
        mission->Duration = length;
        open();
        EXPECT_EQ(Ui.ShownTextOf("UnderfireMissionPopup/Duration/Text"), text) << length;
    }
    // The real length is put back before the mission starts, because its end is reckoned from it
    // later on.
    mission->Duration = duration;
    open();
    Picture("UnderfireMissionPopup-New");
    // It carries no title of its own, nor an empty place for one, and its rewards no heading.
    EXPECT_FALSE(Ui.IsShown("UnderfireMissionPopup/Frame/Title"));
    for (const auto& label : Ui.ShownLabels()) EXPECT_NE(label->Text(), "Rewards");
    Ui.Tap("UnderfireMissionPopup/Start");
    Ui.WaitFor("UnderfireMissionPopup/Call");
    EXPECT_TRUE(Ui.IsShown("UnderfireMissionPopup/Close")) << "the owner may leave without calling for help";
    Ui.Tap("UnderfireMissionPopup/Call");
    // The call shows at once, before the mission confirms it.
    EXPECT_TRUE(Ui.IsShown("UnderfireMissionPopup/SupportCalled") && Ui.IsShown("UnderfireMissionPopup/Tabs"));
    // Until now only the popup showed the call; from here on the mission itself has recorded it.
    WaitUntil([&] { return mission->SupportCalled; });
    Headless.RunFor(0.3);
    Picture("UnderfireMissionPopup");
    // The owner looks at a support mission, but sends no team to it. No tab is marked as the one shown.
    Ui.Tap("UnderfireMissionPopup/Support1");
    Headless.RunFor(0.3);
    Picture("UnderfireMissionPopup-Support");
    EXPECT_TRUE(Ui.IsShown("UnderfireMissionPopup/SupportMissionNotAvailable"));
    EXPECT_FALSE(Ui.IsShown("UnderfireMissionPopup/Support1/On"));
    EXPECT_EQ(Ui.TextOf("UnderfireMissionPopup/TeamsSent"), "Teams sent by");
    // The owner stands in it by name, without the cards of the overview.
    EXPECT_EQ(Ui.TextOf("UnderfireMissionPopup/CreatorName"), mission->Participants.front().PlayerName);
    EXPECT_FALSE(Ui.IsShown("UnderfireMissionPopup/Pinned1"));
    Ui.Tap("UnderfireMissionPopup/Overview");
    EXPECT_TRUE(Ui.IsShown("UnderfireMissionPopup/MainMissionContent"));
    EXPECT_TRUE(Ui.IsShown("UnderfireMissionPopup/Pinned1"));

    // Opened for its picture alone and closed without sending anyone.
    Open<TeamSelectionPopup3D>([&](auto& popup) { popup.Init(mission, 0); });
    Picture("TeamSelectionPopup3D-Support");
    Ui.Tap("TeamSelectionPopup3D/Close");

    // Only the clock follows the mission: once its time is out the view stays until it is built again.
    mission->StartTime -= mission->Duration;
    // Time enough for the clock to reach zero, and for the view to change if it wrongly followed
    // the mission.
    Headless.RunFor(0.2);
    EXPECT_TRUE(Ui.IsShown("UnderfireMissionPopup/MainMissionContent"));
    EXPECT_EQ(Ui.ShownTextOf("UnderfireMissionPopup/SupportCalled/Clock/Text"), UXHelpers::FormatTime(0));
    EXPECT_FALSE(Ui.IsShown("UnderfireMissionPopup/Collect"));
    // Closing and opening builds the view again, and only then does it offer the collect.
    Ui.Tap("UnderfireMissionPopup/Close");
    open();
    Ui.WaitFor("UnderfireMissionPopup/Collect");
    Headless.RunFor(0.3);
    Picture("UnderfireMissionPopup-Finished");
    // Read before the collect, so that the gain can be measured.
    const int32_t won = Game().PlayerInfoController->GetOwnDiscoveryInfo()->SUnderFireMissionsWon;
    Ui.Tap("UnderfireMissionPopup/Collect");
    // The second tap must not count: the number of wins below rises by one, not by two.
    Ui.Tap("UnderfireMissionPopup/Collect");  // while the first is on its way
    WaitForPopup<RewardPopup>();
    EXPECT_EQ(Game().PlayerInfoController->GetOwnDiscoveryInfo()->SUnderFireMissionsWon, won + 1);
    EXPECT_EQ(Reserved(), 0);
    // Once collected, the mission is no longer followed, so it leaves the events as well.
    EXPECT_TRUE(EventCounts::FollowedUnderfireMissions().empty());

    // One that never arrives can be left; the owner's team of the mission before is not shown meanwhile.
    Popups().Close<RewardPopup>();
    // An empty id stands for a mission that does not arrive. The popup has shown another mission
    // before, and its cards have to be cleared.
    Open<UnderfireMissionPopup>([](auto& popup) { popup.Init({}, {}); });
    Headless.RunFrame();
    Picture("UnderfireMissionPopup-Awaited");
    EXPECT_FALSE(Ui.IsShown("UnderfireMissionPopup/Pinned1"));
    Ui.Tap("UnderfireMissionPopup/Close");
}

TEST_F(MissionListTest, AFinishedRaidOffersTheRewardsOfTheGoalsThatThePlayerReached) {
    using Raid = Model::HVTMissionSharedModel;
    Enter();
    // The player's public id is what creators and contributions are kept under, so the raid counts
    // as the player's own.
    const Guid own = Game().Pipeline->PublicId();
    const auto raid = New<Raid>();
    raid->Creator = own;
    // Started so long ago that its time is over.
    raid->StartTime = 1;
    auto& target = raid->Targets.emplace_back();
    // The id of a character that the player has, so that the tables know the target; an unknown
    // target would make the raid count as gone.
    target.CharacterID = Root().CharacterInventoryDynamic->Inventory.front()->GetId();
    target.MaxHealth = Lumo::Sdk::FixedPoint(100);
    // The player alone took all of the target's health, which reaches the goal of the first
    // attack. Stunning it is left undone.
    target.Contributions.GetOrAdd(own).Amount = target.MaxHealth;
    // The goals name entries of the ledger by their ids; what is previewed is what the player's wallet holds under
    // them.
    List<Shared<Model::RewardItem>> held;
    List<Shared<Model::RewardEntry>> entries;
    for (const Raid::GoalId goal : {Raid::GoalId::Raid_FirstAttack, Raid::GoalId::Raid_Stun}) {
        auto& reward = raid->MissionsGoals.emplace_back();
        reward.GoalID = goal;
        reward.Rewards = New<Model::RewardEntry>();
        // The count already includes the goal just added, so the ids are 900001 and 900002.
        reward.Rewards->Id = 900'000 + raid->MissionsGoals.Count();
        // The goal's own entry has one item and the wallet's has two under the same id, so a
        // preview taken from the goal would be noticed.
        reward.Rewards->RewardItems = List<Shared<Model::RewardItem>>{New<Model::RewardItem>()};
        const auto entry = New<Model::RewardEntry>();
        entry->Id = reward.Rewards->Id;
        entry->RewardItems = List<Shared<Model::RewardItem>>{New<Model::RewardItem>(), New<Model::RewardItem>()};
        // Items 0 and 1 belong to the first attack, 2 and 3 to the stun.
        held.AddRange(entry->Items());
        entries.Add(entry);
        Root().Cashier->RewardEntries.Add(entry);
    }

    EventSummary summary = EventSummary::Of(raid);
    EXPECT_EQ(summary.State, EventSummary::States::Finished);
    EXPECT_TRUE(summary.ShowsRewards && summary.CanGo);
    // Compares the very items of the wallet, by pointer. Only the pair of the goal that was
    // reached may appear.
    EXPECT_THAT(summary.Rewards, testing::ElementsAre(held[0], held[1]));  // nobody stunned the target

    // Entries that the wallet does not hold preview nothing, and the claim still leads to the raid.
    for (const auto& entry : entries) Root().Cashier->RewardEntries.Remove(entry);
    // A summary is a picture of the moment it was made, so it has to be made again after the
    // wallet has changed.
    summary = EventSummary::Of(raid);
    EXPECT_TRUE(summary.Rewards.empty());
    EXPECT_TRUE(summary.ShowsRewards && summary.CanGo);
}

// A raid against a character without a row cannot be shown, whether it waits to be started, at 0,
// or is long over, at 1.
TEST_F(MissionListTest, ARaidWhoseTargetTheTablesDoNotKnowIsNotListed) {
    Enter();
    const auto raid = New<Model::HVTMissionSharedModel>();
    raid->Targets.emplace_back().CharacterID = "9999";
    for (const int64_t start : {0, 1}) {
        raid->StartTime = start;
        EXPECT_EQ(EventSummary::Of(raid).State, EventSummary::States::Gone) << start;
    }
}

// A member of a team that is out shows by the look that the character keeps, which needs no row of the tables: a
// character whose row a later content no longer has is still shown, and the entry is set up whole.
TEST_F(MissionListTest, AnEntrysTeamShowsEachMemberByTheLookItKeepsEvenWithoutItsRow) {
    Enter();
    const auto mission = OfferTimedMission();
    SendTeam();
    Popups().Close<TimedMissionListPopup>();
    // Guards the front() below, which needs at least one member.
    ASSERT_FALSE(mission->Participants.empty());
    const auto member = Root().CharacterInventoryDynamic->GetItemByModelRef(mission->Participants.front());
    // Copied before the id is changed, so that the expected portrait does not depend on that
    // change.
    const std::string look = member->VisualId;
    // Gives the member an id without a row, while the look that it keeps stays as it was.
    Change([&](auto&) { member->Id = "0999_Character_Gone"; });
    Headless.RunFor(0.5);

    Ui.Tap("StreetHUD/EventsButton");
    WaitForPopup<EventsPopup>();
    Ui.Tap("EventsPopup/TimedTab");
    Headless.RunFor(0.3);
    // Nothing may have been reported while the entry was set up. An error on the missing row would
    // show here even if the entry looked complete.
    EXPECT_TRUE(TakeErrors().empty());
    EXPECT_TRUE(Ui.IsShown("EventsPopup/Timed/Member1"));
    EXPECT_TRUE(Ui.IsShown("EventsPopup/Timed/Go"));
    const auto portrait = Ui.Find("EventsPopup/Timed/Member1/Portrait")->GetComponent<Engine::Image>();
    // Without this a missing portrait could match a missing icon, and the comparison below would
    // pass on two nulls.
    ASSERT_TRUE(portrait->GetSprite());
    EXPECT_EQ(portrait->GetSprite(), CharacterRosterIconHolder::Instance()->Get(look).Icon);
}

// A raid's entry is set up at the opening, follows the raid's health and clock while it runs, and is set up again
// once the raid has ended, here as beaten with rewards to claim.
TEST_F(MissionListTest, ARaidsEntryFollowsTheRaidWhileItRunsAndIsSetUpAgainOnceItEnds) {
    using Raid = Model::HVTMissionSharedModel;
    Enter();
    Escalate(Escalation::HighValueTarget);
    WaitUntil([] { return !EventCounts::FollowedRaids().empty(); }, "the raid");
    // The entry holds this same raid, so what is written to it below is what the popup has to
    // show.
    const auto raid = EventCounts::FollowedRaids().front();
    const Guid own = Game().Pipeline->PublicId();
    ASSERT_FALSE(raid->IsStarted());
    // The player takes part, and wounding the target is a goal.
    raid->Participants.Set(own, New<Raid::Participant>());
    // A goal that any damage reaches, so that the player will have something to claim at the end.
    raid->MissionsGoals.at(0).GoalID = Raid::GoalId::Raid_Wound;
    Headless.RunFor(0.5);

    Ui.Tap("StreetHUD/EventsButton");
    WaitForPopup<EventsPopup>();
    Ui.Tap("EventsPopup/RaidTab");
    Headless.RunFrame();
    // Waiting to be started, it shows its length and asks for attention.
    EXPECT_TRUE(Ui.IsShown("EventsPopup/Raids/Caption"));
    EXPECT_EQ(Ui.TextOf("EventsPopup/Raids/TimerHolder/Text"), UXHelpers::FormatTime(raid->Duration));
    EXPECT_EQ(Ui.TextOf("RaidTab/Bubble/Count"), "1");
    EXPECT_EQ(Ui.TextOf("EventsPopup/Raids/Go"), Texts().GetText("LOC_UI_GO"));

    // Starts the raid in the model directly, without a battle. The popup is then opened again,
    // because the caption is set only when the entry is set up.
    raid->StartTime = Game().Pipeline->Time();
    Ui.Tap("EventsPopup/Close");
    WaitUntil([] { return !IsOpen<EventsPopup>(); }, "the events to close");
    Ui.Tap("StreetHUD/EventsButton");
    WaitForPopup<EventsPopup>();
    EXPECT_FALSE(Ui.IsShown("EventsPopup/Raids/Caption"));
    EXPECT_EQ(Ui.TextOf("EventsPopup/Raids/TimerHolder/Text"),
              UXHelpers::FormatTime(raid->TimeRemaining(Game().Pipeline->Time())));
    const int32_t max = raid->GetMaxHealth().ToInt32();
    // The list holds one amount for each target in order, so this takes 10 from the first and
    // leaves the raid at max - 10.
    raid->ContributeToMission(own, {Lumo::Sdk::FixedPoint(10)});
    Headless.RunFrame();
    EXPECT_EQ(Ui.TextOf("EventsPopup/Raids/Life/Value"),
              Texts().GetText("LOC_UI_HVT_HEALTH{amount}{max}", max - 10, max));

    List<Lumo::Sdk::FixedPoint> rest;
    // Exactly what each target has left, in the order of the targets, so that one contribution
    // beats them all.
    for (const auto& target : raid->Targets) rest.Add(target.GetCurrentHealth());
    raid->ContributeToMission(own, rest);
    ASSERT_TRUE(raid->IsCompleted() && raid->HasRewardsToClaim(own));
    // One frame without reopening: the entry has to see the end of the raid itself and turn from
    // the fight to the claim.
    Headless.RunFrame();
    EXPECT_EQ(Ui.TextOf("EventsPopup/Raids/Go"), Texts().GetText("LOC_UI_BUTTON_CLAIM"));
    EXPECT_TRUE(Ui.IsShown("EventsPopup/Raids/RewardTextObject"));
    EXPECT_TRUE(Ui.IsShown("EventsPopup/Raids/TargetCleared"));
    EXPECT_FALSE(Ui.IsShown("EventsPopup/Raids/TimerHolder"));
    Picture("EventsPopup-Raid");
}

// What an Underfire mission's entry shows follows from the player's place in it and from the mission's progress.
TEST_F(MissionListTest, AnUnderfireEntryFollowsThePlayersPlaceInTheMissionAndItsProgress) {
    using Underfire = Model::UnderfireMissionSharedModel;
    using States = EventSummary::States;
    // Builds a mission by hand for every case and asks for its summary, so no popup and no waiting
    // are involved.
    Enter();
    const Guid own = Game().Pipeline->PublicId(), other = Guid::NewGuid();
    // Taken once, so that all start times are reckoned from the same moment.
    const int64_t now = Game().Pipeline->Time();
    // Told apart by their amounts, of which the second item of each entry has none.
    const auto entryOf = [](int32_t amount) {
        const auto entry = New<Model::RewardEntry>();
        const auto item = New<Model::RewardItem>();
        item->RewardAmount = amount;
        entry->RewardItems = List<Shared<Model::RewardItem>>{item, New<Model::RewardItem>()};
        return entry;
    };
    // The owner called for help, a supporter has sent a team to the first support mission, and an
    // outsider has only received the call.
    enum class Place { Owner, Supporter, Outsider };
    // The fields up to IsCollected describe the mission to build; State, WantsAttention and
    // Rewards are what its summary must say.
    struct Case {
        const char* Name;
        Place Role;
        bool IsStarted;
        int64_t MinutesLeft;
        int32_t Supporters;
        bool IsCollected;
        States State;
        bool WantsAttention;
        List<int32_t> Rewards;
    };
    // The base rewards are 1 and 0, each support mission's 10 and 0 or 20 and 0; each support mission has one slot.
    const List<Case> cases{
        {"a call that can be answered", Place::Outsider, true, 30, 0, false, States::Available, true, {}},
        {"a call with no time left", Place::Outsider, true, 0, 0, false, States::Gone, false, {}},
        {"a call with no place left", Place::Outsider, true, 30, 3, false, States::Gone, false, {}},
        {"not started yet", Place::Owner, false, 0, 0, false, States::Available, false, {}},
        {"the owner's under way", Place::Owner, true, 30, 1, false, States::Engaged, false, {}},
        {"a supporter's under way", Place::Supporter, true, 30, 1, false, States::Engaged, false, {}},
        {"the owner's over, one support filled",
         Place::Owner,
         true,
         0,
         1,
         false,
         States::Finished,
         true,
         {1, 0, 10, 0}},
        {"the owner's over, both filled",
         Place::Owner,
         true,
         0,
         2,
         false,
         States::Finished,
         true,
         {1, 0, 10, 0, 20, 0}},
        {"a supporter's over", Place::Supporter, true, 0, 1, false, States::Finished, true, {10}},
        {"collected", Place::Supporter, true, 0, 1, true, States::Gone, false, {}},
    };
    for (const Case& test : cases) {
        const auto mission = New<Underfire>();
        mission->OwnerId = test.Role == Place::Owner ? own : other;
        mission->SupportCalled = true;
        // The owner and one supporter in each of the two support missions.
        mission->MaxParticipants = 3;
        mission->IsStarted = test.IsStarted;
        mission->Duration = 60 * 60'000;
        // Reckoned back from the time left: with 30 of 60 minutes left it began 30 minutes ago,
        // and with 0 left it began an hour ago and ends right now. 0 means not started.
        mission->StartTime = test.IsStarted ? now + test.MinutesLeft * 60'000 - mission->Duration : 0;
        mission->Rewards = entryOf(1);
        for (const int32_t amount : {10, 20}) {
            auto& support = mission->SupportMissions.emplace_back();
            support.Slots = 1;
            support.Rewards = entryOf(amount);
        }
        auto& owner = mission->Participants.emplace_back();
        owner.PlayerId = mission->OwnerId;
        owner.PlayerName = "Ada";
        for (int32_t k = 1; k <= test.Supporters; ++k) {
            auto& supporter = mission->Participants.emplace_back();
            // The first supporter is the player where the case says so; all others are strangers
            // with new ids. Supporter k joins support mission k, counted from 1.
            supporter.PlayerId = k == 1 && test.Role == Place::Supporter ? own : Guid::NewGuid();
            supporter.SupportMission = k;
        }
        // The owner is the first participant. An outsider is not found and gets a negative index,
        // so there is no place to mark as collected.
        const int index = test.Role == Place::Owner ? 0 : mission->IndexOfParticipant(own);
        if (index >= 0) mission->Participants[index].RewardsCollected = test.IsCollected;

        const EventSummary summary = EventSummary::Of(mission);
        EXPECT_EQ(summary.State, test.State) << test.Name;
        EXPECT_EQ(summary.WantsAttention, test.WantsAttention) << test.Name;
        // The owner gets the base rewards and those of each support mission that was filled: with
        // one filled, 1 and 0, then 10 and 0. A supporter gets only the 10; the item without an
        // amount is left out there.
        EXPECT_EQ(summary.Rewards.Select([](const auto& item) { return item->RewardAmount; }), test.Rewards)
            << test.Name;
        EXPECT_EQ(summary.CanGo, test.State != States::Gone) << test.Name;
        // There is a clock only while time is left on a mission that still concerns the player.
        // The call with no place left has 30 minutes to run and yet shows none.
        EXPECT_EQ(bool(summary.Countdown), test.MinutesLeft > 0 && test.State != States::Gone) << test.Name;
    }
}

// Sets out for the same raid twice. The first time it is over and must be refused, the second time
// it is fresh and must lead into battle.
TEST_F(MissionListTest, ARaidIsPublishedAndAdmitsItsCreatorOrRefuses) {
    Enter();
    Escalate(Escalation::HighValueTarget);
    WaitUntil([] { return !EventCounts::FollowedRaids().empty(); }, "the raid");
    const auto raid = EventCounts::FollowedRaids().front();
    const auto setOut = [&] {
        Open<TeamSelectionPopup3D>([&](auto& popup) { popup.Init(raid); });
        Put(1, 0);
        Headless.RunFor(0.5);
        Picture("TeamSelectionPopup3D-Raid");
        // The button depends on whether the raid costs anything, so the test follows the raid's
        // own cost.
        Ui.Tap(raid->Cost > 0 ? "TeamSelectionPopup3D/Start" : "TeamSelectionPopup3D/StartFree");
    };

    raid->StartTime = 1;  // long over
    setOut();
    WaitUntil([] { return !IsOpen<TeamSelectionPopup3D>(); }, "the refusal");
    // A battle takes a while to load, so this waits before stating that none has begun and that no
    // loading screen was left behind.
    Headless.RunFor(2);
    EXPECT_FALSE(IsOpen<LoadingScreen>());
    EXPECT_FALSE(Root().Combat);

    // The raid is published before the team that begins it is stored.
    raid->StartTime = 0;
    Root().Blackboard->LongValues = {};
    // Records the order of the three kinds of command that matter here; all others are ignored.
    List<std::string> sent;
    const auto recording = Game().Pipeline->OnCommandExecuted.Add([&](const Shared<Model::ModelCommand>& command) {
        if (command.Is<Model::PublishHVTMissionCommand>()) sent.Add("publish");
        if (command.Is<Model::StoreTeamCompositionCommand>()) sent.Add("store");
        if (command.Is<Model::BeginHVTCombatCommand>()) sent.Add("begin");
    });
    setOut();
    WaitForBattle();
    // Removed once the battle is there, so that later commands are not recorded and the callback
    // does not outlive the list.
    Game().Pipeline->OnCommandExecuted.Remove(recording);
    // The order is strict: the raid has to be published and a team stored before the combat
    // begins. A second store follows the beginning.
    EXPECT_THAT(sent, testing::ElementsAre("publish", "store", "begin", "store"));
    EXPECT_TRUE(raid->IsStarted());
    // Beginning the combat already costs one attempt, before the battle is decided.
    EXPECT_EQ(raid->GetRemainingAttempts(Game().Pipeline->PublicId()), raid->MaxAttempts - 1);
}

}  // namespace
}  // namespace Testing
