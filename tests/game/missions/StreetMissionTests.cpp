/*
 * Plays missions that begin in the street: a lead is offered, a team chosen, the battle fought and
 * the chain of wins shown and rewarded, with timed errands, tutorial battles and the case sharing
 * the same team screen. The tests act mainly by taps on named paths and compare what is shown with
 * the models under Root(). State that would take long to play for is written through Change or
 * directly into a model, before the popup that shows it is opened or drawn again. Each test calls
 * Enter first, since the helpers read the current street and its chain.
 */
#include <gmock/gmock.h>

#include "MissionScreenTest.h"
#include "client/media/audio/AudioEventManager.h"
#include "core/ScopeExit.h"
#include "engine/platform/Screen.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/Label.h"
#include "game/assets/CharacterHelpers.h"
#include "game/assets/CharacterLoader.h"
#include "game/collection/cards/CharacterRosterItem.h"
#include "game/map/MapPopup.h"
#include "game/missions/MissionScreens.h"
#include "game/missions/street/LocationCharacterPopup.h"
#include "game/missions/street/MissionChainPopup.h"
#include "game/missions/team/TeamStage.h"
#include "game/missions/timed/TimedMissionListPopup.h"
#include "game/ux/Localization.h"
#include "game/ux/animation/UIAnimationSequencer.h"
#include "game/ux/popups/NotificationPopup.h"
#include "game/ux/rewards/LevelupPopup.h"
#include "model/character/CharacterInventoryModel.h"
#include "model/character/CharacterProgressionModel.h"
#include "model/combat/CombatModel.h"
#include "model/combat/commands/BeginCommands.h"
#include "model/content/Config.h"
#include "model/content/MapTables.h"
#include "model/content/MissionTables.h"
#include "model/content/StoryTables.h"
#include "model/economy/CashierModel.h"
#include "model/economy/RewardEntry.h"
#include "model/missions/cases/CaseContainerModel.h"
#include "model/missions/solo/SoloClueModel.h"
#include "model/missions/timed/TimedMissionModel.h"
#include "model/player/AnalyticsCommands.h"
#include "model/player/BlackboardModel.h"
#include "model/player/PlayerCommands.h"
#include "model/player/PlayerModel.h"
#include "model/social/Discovery.h"

namespace Testing {
namespace {

using namespace Velmora;

// The helpers look their models up again on each call and keep nothing, so they can be used again
// after a battle or a Restart.
class StreetMissionTest : public MissionScreenTest {
protected:
    // Dereferences the set found for the current street, so it needs a street that has a chain.
    static Model::SoloClueMissionSet& Chain() {
        return *Root().SoloClueModelDynamic->GetMissionSetByLocationId(Place().CurrentLocationId, Now());
    }

    static int64_t Now() { return Game().Pipeline->Time(); }
    static int32_t Held(Model::CurrencyType currency) { return Root().Cashier->GetCurrencyAmount(currency, Now()); }

    // Reads the keys Team_0.Slot_0 to Team_0.Slot_4 for team 0. A key that was never stored reads
    // as 0, while a slot stored empty is -1, so the two can be told apart.
    static List<int64_t> Saved(int team) {
        List<int64_t> slots;
        for (int slot = 0; slot < 5; ++slot)
            slots.Add(Root().Blackboard->LongValues.ValueOr(Format("Team_{0}.Slot_{1}", team, slot), 0));
        return slots;
    }

    // The index counts in the inventory. It names the tray's card of the same index once the team
    // screen has sorted the roster; before that it may be another character.
    static int64_t Card(int index) { return Root().CharacterInventoryDynamic->Inventory[index]->RefId; }

    // Of the givers that have a lead, the one nearest to the eye along x is tapped. Tests that
    // need to know who it was ask WasSelectedNode afterwards.
    void TapGiver() {
        const auto distance = [](const auto& giver) { return std::abs(giver->Owner().Position().x - Eye().x); };
        // At least one giver must be left here, as std::ranges::min has no result for an empty
        // range.
        const auto givers = Givers().Where([](const auto& giver) { return bool(giver->SoloClue()); });
        Ui.TapAt(PixelOf(*std::ranges::min(givers, {}, distance), 1));
        WaitForPopup<LocationCharacterPopup>();
    }

    void AcceptOffer() {
        Ui.Tap("LocationCharacterPopup/Continue");
        WaitForPopup<TeamSelectionPopup3D>();
    }
};

TEST_F(StreetMissionTest, ALeadGoesFromTheStreetThroughABattleAndBack) {
    Enter();
    // Both are read before the launch takes its price, so that the check after it can work out
    // what must be left: 50 held and a cost of 8 would leave 42.
    const int32_t energy = Held(Model::CurrencyType::Gas);
    const int32_t cost = Chain().NextMission->Cost;
    // Players choose their own names, and none of it is markup.
    for (const auto& giver : Givers()) {
        if (const auto& record = giver->PlayerProfile.PlayerDiscovery) record->PlayerName = "<b>Ada";
    }
    TapGiver();
    Picture("LocationCharacterPopup");
    const auto name = Ui.Find("LocationCharacterPopup/AllyPlayerNameText")->GetComponent<Engine::Label>();
    EXPECT_EQ(name->Text(), "<b>Ada");
    EXPECT_FALSE(name->Rich());
    // What the alignments mean is not written yet, and the popup says so.
    Ui.Tap("LocationCharacterPopup/AlignmentInfo");
    WaitForPopup<NotificationPopup>();
    EXPECT_EQ(Ui.TextOf("NotificationPopup/Ok"), Texts().GetText("LOC_UI_BUTTON_CONTINUE"));
    Picture("LocationCharacterPopup-AlignmentInfo");
    Ui.Tap("NotificationPopup/Ok");
    WaitUntil([] { return !IsOpen<NotificationPopup>(); }, "the notice to close");
    AcceptOffer();
    // The tap must leave the screen open, since FillTeam needs its slots and tray next.
    Ui.Tap("TeamSelectionPopup3D/Start");  // with nobody to send
    Picture("TeamSelectionPopup3D-Empty");
    FillTeam(4);
    // The fifth card stands in no slot, as FillTeam(4) has used cards 0 to 3. Holding it opens its
    // details.
    Ui.Hold(Tray().Child(4).FindChild("Card"), 1);
    Picture("TeamSelectionPopup3D-Card");
    // FillTeam ended on Slot4, so this moves the pointer back by two slots, and the half second
    // gives it time to arrive before its place is compared.
    Ui.Tap("TeamSelectionPopup3D/Slot2");
    Headless.RunFor(0.5);
    Picture("TeamSelectionPopup3D");
    // The tray points at the slot that it fills, the last one filled before it.
    const auto centreOf = [this](const char* path) { return Ui.Find(path)->ScreenRect().Center().x; };
    EXPECT_NEAR(centreOf("TeamSelectionPopup3D/TrayPointer"), centreOf("TeamSelectionPopup3D/Slot2"), 1);
    // It keeps pointing there when the window changes its shape.
    const glm::ivec2 usual = Engine::Screen::Size();
    Engine::Screen::SetSize({1024, 768});
    // The rects are read only after two frames, so that the layout can follow the new size.
    Headless.RunFrames(2);
    EXPECT_NEAR(centreOf("TeamSelectionPopup3D/TrayPointer"), centreOf("TeamSelectionPopup3D/Slot2"), 1);
    Engine::Screen::SetSize(usual);
    Headless.RunFrames(2);

    // The launch reports the battery level once, with the arena and the battle's logic loaded, before the battle
    // begins.
    List<std::string> launch;
    // Both commands write into one list, so ElementsAre checks their order and that each came
    // exactly once. A battery report sent before Combat_Logic is loaded gets the other text and
    // fails the match.
    const auto recording = Game().Pipeline->OnCommandExecuted.Add([&](const Shared<Model::ModelCommand>& command) {
        if (command.Is<Model::BatteryLevelAnalyticsCommand>())
            launch.Add(Engine::Scenes::IsLoaded("Combat_Logic") ? "battery" : "battery before the scenes");
        if (command.Is<Model::BeginCombatCommand>()) launch.Add("begin");
    });
    Ui.Tap("TeamSelectionPopup3D/Start");
    WaitForBattle();
    // The handler refers to the local list, so it must be gone before the test ends.
    Game().Pipeline->OnCommandExecuted.Remove(recording);
    EXPECT_THAT(launch, testing::ElementsAre("battery", "begin"));
    EXPECT_FALSE(IsOpen<StreetHUD>());
    EXPECT_EQ(Held(Model::CurrencyType::Gas), energy - cost);
    Picture("TeamSelectionPopup3D-Battle");
    FightAndReturn();

    // Needs autoplay to win with this team; a lost battle would not make the streak 1.
    EXPECT_EQ(Chain().WinStreak, 1);
    EXPECT_FALSE(Root().Combat);
    EXPECT_TRUE(IsOpen<StreetHUD>());
    EXPECT_TRUE(MainCamera::Instance()->Camera->IsEnabled());
}

TEST_F(StreetMissionTest, TeamsAreEditedAndKeptAndEveryWayOutLeadsToTheHud) {
    Enter();
    TapGiver();
    Ui.Tap("LocationCharacterPopup/Close");
    WaitForPopup<StreetHUD>();
    // TapGiver aims at a pixel worked out from where the giver stands at that moment, so the
    // street gets a second to settle first.
    Headless.RunFor(1);

    TapGiver();
    AcceptOffer();
    FillTeam(3);
    // FillTeam(3) leaves cards 0, 1, 2 in the first three slots. Card 2 put on slot 0 trades
    // places with card 0, giving 2, 1, 0. Card 1 put on slot 1, where it already stands, is taken
    // off, giving 2, empty, 0.
    Put(0, 2);  // swaps
    Put(1, 1);  // removes
    // Taken while the first team is shown, so that the switch to the still empty second team must
    // change the text.
    const std::string power = Ui.TextOf("TeamSelectionPopup3D/TeamPower");
    Ui.Tap("TeamSelectionPopup3D/Team2");
    EXPECT_NE(Ui.TextOf("TeamSelectionPopup3D/TeamPower"), power);
    // Fills the fourth slot alone, so the empty ones before it must be kept as gaps and not closed
    // up.
    Put(3, 4);
    Ui.Tap("TeamSelectionPopup3D/Close");
    WaitForPopup<StreetHUD>();
    EXPECT_TRUE(MainCamera::Instance()->Camera->IsEnabled());
    // The ids are taken before the restart, because Card goes by the inventory's order, which may
    // differ until the screen sorts it again.
    const List<int64_t> first{Card(2), -1, Card(0), -1, -1};
    const List<int64_t> second{-1, -1, -1, Card(4), -1};

    // After a restart the models are not there yet, and a screen that is closed at once has nothing to store.
    Restart();
    OpenOnTop<TeamSelectionPopup3D>();
    // Waits just until the screen counts as open, so that the close can come before its setup is
    // done. Storing blank slots then would overwrite both teams, and the checks below would show
    // it.
    WaitUntil(IsOpen<TeamSelectionPopup3D>);
    Popups().Close<TeamSelectionPopup3D>();
    EXPECT_EQ(Saved(0), first);
    EXPECT_EQ(Saved(1), second);
}

// The errand's team is its own: the saved team that the next lead offers is the one the player left, without whoever is
// away on the errand.
TEST_F(StreetMissionTest, AnErrandLeavesTheSavedTeamsAsTheyWereAndTakesOnlyItsRecruitAway) {
    Enter();
    // Opens the list and returns the errand at its front, the one whose card is tapped later as
    // the list's first child.
    const auto openErrands = [this] {
        Ui.Tap("StreetHUD/TimedMissionsButton");
        WaitForPopup<TimedMissionListPopup>();
        return Root().TimedMissionsDynamic->CurrentMissions.front();
    };
    // The errand is looked at before the team is put together, because its range of rarities
    // decides who may lead.
    const auto errand = openErrands();
    Ui.Tap("TimedMissionListPopup/Close");
    WaitForPopup<StreetHUD>();

    TapGiver();
    AcceptOffer();
    // The screen has put the roster in the tray's order; the leader is one whom the errand takes.
    const auto& row = *errand->MissionData;
    const auto& roster = Root().CharacterInventoryDynamic->Inventory;
    // Takes the first character whose rarity lies within the errand's range, both ends included,
    // so that the errand will accept the saved team's leader.
    const auto suited = std::ranges::find_if(roster, [&](const auto& character) {
        return character->Progression->Rarity >= row.RarityMin && character->Progression->Rarity <= row.RarityMax;
    });
    ASSERT_NE(suited, roster.end());
    const int away = int(suited - roster.begin());
    // Picks two cards other than the leader's: 1 and 2 when away is 0, 0 and 1 when it is 2, and 0
    // and 2 for any other index. A card used twice would swap or be removed instead of filling its
    // slot.
    const int second = away == 0 ? 1 : 0, third = away == 2 ? 1 : 2;
    Put(0, away);
    Put(1, second);
    Put(2, third);
    Ui.Tap("TeamSelectionPopup3D/Close");
    WaitForPopup<StreetHUD>();
    const List<int64_t> saved{Card(away), Card(second), Card(third), -1, -1};
    ASSERT_EQ(Saved(0), saved);

    // The tap below goes to the list's first card, so the errand must still be the front one.
    ASSERT_EQ(openErrands(), errand);
    auto& card = Popups().GetFromCache<TimedMissionListPopup>()->Owner().FindDescendant("Missions")->Child(0);
    Ui.Tap(card.FindDescendant("Action"));
    WaitForPopup<TeamSelectionPopup3D>();
    // Relies on the errand's tray having the same order as the roster, so that this index is the
    // same character as before.
    Put(0, away);
    Ui.WaitFor("TeamSelectionPopup3D/StartFree");
    Ui.Tap("TeamSelectionPopup3D/StartFree");
    WaitUntil([] { return !IsOpen<TeamSelectionPopup3D>(); }, "the errand to set out");
    ASSERT_TRUE(errand->IsStarted);
    // The errand's screen has had a team of one in it, and neither that nor its closing may reach
    // the saved slots.
    EXPECT_EQ(Saved(0), saved);
    Ui.Tap("TimedMissionListPopup/Close");
    WaitForPopup<StreetHUD>();

    TapGiver();
    AcceptOffer();
    Headless.RunFor(0.5);
    Picture("TeamSelectionPopup3D-AfterAnErrand");
    // A slot can hold a roster item that is merely hidden, so the item counts when it is active in
    // the hierarchy. Otherwise the slot reads as null, the same as one without an item.
    const auto standing = [this](int slot) -> Shared<Model::CharacterModel> {
        const auto card = Ui.Find(Format("TeamSelectionPopup3D/Slot{0}", slot + 1))
                              ->Owner()
                              .GetComponentInChildren<CharacterRosterItem>();
        return card && card->Owner().IsActiveInHierarchy() ? card->Character : nullptr;
    };
    EXPECT_EQ(standing(0), nullptr) << "the leader is away";
    // roster refers to the live inventory, so these indices rely on the screen sorting it the same
    // way when it opens again.
    EXPECT_EQ(standing(1), roster[second]);
    EXPECT_EQ(standing(2), roster[third]);
}

TEST_F(StreetMissionTest, TheAllyIsWhoStandsInTheStreetAlsoForARecordWithoutALeader) {
    Enter();
    // Such a record comes with the leader's level and rarity at 0, for which no character can be rated.
    for (const auto& giver : Givers()) {
        if (const auto& record = giver->PlayerProfile.PlayerDiscovery) {
            // Done for all givers with a record, since TapGiver decides by position which of them
            // is tapped.
            record->LeaderCharacterLevel = record->LeaderCharacterRarity = 0;
        }
    }
    TapGiver();
    const auto giver = LocationController::Instance()->WasSelectedNode();
    const auto& record = giver->PlayerProfile.PlayerDiscovery;
    // With 0 for both in the record, the popup is expected to rate the ally at level 1 and rarity
    // 1.
    EXPECT_EQ(Ui.TextOf("LocationCharacterPopup/AllyPowerText"),
              ToText(CharacterHelpers::GetCharacterPowerRating(record->LeaderCharacterId, 1, 1).ToInt32()));
    // Emptied only now, because the power compared above is worked out from this id. From here on
    // the giver in the street is what can tell who the ally is.
    record->LeaderCharacterId = "";
    AcceptOffer();
    FillTeam(1);
    Headless.RunFor(0.5);
    Picture("TeamSelectionPopup3D-Ally");
    // The ally stands one place after the player's own slots, and paths count from 1: a maximum of
    // 5 gives Slot6.
    const int allySlot = MissionScreens::Settings().CampaignTeamSizeMax + 1;
    ASSERT_TRUE(Ui.IsShown(Format("TeamSelectionPopup3D/Slot{0}/AllyText", allySlot)));
    EXPECT_FALSE(Ui.Find(Format("TeamSelectionPopup3D/Slot{0}/AllyText", allySlot))
                     ->ScreenRect()
                     .Overlaps(Ui.Find(Format("TeamSelectionPopup3D/Slot{0}/IdText", allySlot))->ScreenRect()))
        << "the chip leaves the card's id line to be read";
    // The expected name comes from the giver's own character by way of its visual id, not from the
    // record, whose leader is empty by now.
    EXPECT_EQ(Ui.TextOf(Format("TeamSelectionPopup3D/Slot{0}/Face/Name", allySlot)),
              Texts().GetCharacterName(CharacterHelpers::GetCharacterVisualId(giver->CharacterId())));

    Ui.Tap("TeamSelectionPopup3D/Start");
    WaitForBattle();
    EXPECT_EQ(Root().CurrentBattleType, Model::VelmoraModel::CombatMissionType::SoloClueMission);
}

TEST_F(StreetMissionTest, ALeadThatFindsNoArenaInTheStreetLeadsBackToTheMap) {
    Enter();
    TapGiver();
    AcceptOffer();
    FillTeam(1);
    // A street that content names no arena for, or no longer knows at all.
    const auto& street = *Game().Content().Table<Model::MapLocationsList>().Get(Place().CurrentLocationId);
    // Empties the arenas in the loaded content and keeps the old value. This comes after the offer
    // and the team, so the launch is the step that meets the gap.
    const OptionalText arenas = std::exchange(const_cast<Model::MapLocations&>(street).BattleScenes, OptionalText());
    // Puts the arenas back however the test is left, as the table may be read again after it.
    const ScopeExit restore([&] { const_cast<Model::MapLocations&>(street).BattleScenes = arenas; });
    Ui.Tap("TeamSelectionPopup3D/Start");
    WaitUntil([] { return IsOpen<MapPopup>() && !IsOpen<LoadingScreen>(); }, "the way back to the map");
    EXPECT_FALSE(IsOpen<TeamSelectionPopup3D>());
    EXPECT_FALSE(Root().Combat);
    // The failed launch must leave an error behind as well as lead back.
    EXPECT_FALSE(TakeErrors().empty());
}

TEST_F(StreetMissionTest, ACaseBattleInAnArenaThatCannotBeFetchedLeadsBackToTheMap) {
    Enter();
    const auto& wave = *Root().CaseContainerDynamic->GetCurrentCase()->GetFirstWave(Game().Content());
    // Names an arena that does not exist, instead of emptying the field as the lead's test does.
    // Here there is a name to load, and it is the loading that fails.
    const OptionalText arena = std::exchange(const_cast<Model::StoryBattles&>(wave).BattleScene, "Arena_Nowhere");
    const ScopeExit restore([&] { const_cast<Model::StoryBattles&>(wave).BattleScene = arena; });
    // Opened without Init, the screen serves the current case, whose first wave was changed above.
    Open<TeamSelectionPopup3D>();
    FillTeam(1);
    Ui.Tap("TeamSelectionPopup3D/Start");
    WaitUntil([] { return IsOpen<MapPopup>() && !IsOpen<LoadingScreen>(); }, "the way back to the map");
    EXPECT_FALSE(Root().Combat);
    EXPECT_FALSE(TakeErrors().empty());
}

TEST_F(StreetMissionTest, ACharacterThatNoTableKnowsIsLeftOutAndTheRestOfTheTeamIsShown) {
    Enter();
    const auto gone = GiveCharacter("0032_Character_Kettle");
    // The id changes while the RefId stays, so a saved team can still point at a character whom no
    // table describes.
    Change([&](auto&) { gone->Id = "0999_Character_Gone"; });
    // Kept as a number, because the screen sorts the inventory when it opens and index 0 may then
    // be someone else.
    const int64_t kept = Card(0);
    // The unknown character is stored first and the known one second, so that leaving the first
    // out could wrongly move the second up.
    Game().Execute<Model::StoreTeamCompositionCommand>(Root().Blackboard, 0, List<int64_t>{gone->RefId, kept});
    Open<TeamSelectionPopup3D>();
    EXPECT_EQ(Tray().GetComponentsInChildren<CharacterRosterItem>().Count(),
              Root().CharacterInventoryDynamic->Inventory.Count() - 1);
    EXPECT_TRUE(Ui.IsShown("TeamSelectionPopup3D/Slot2/Face"));
    EXPECT_FALSE(Ui.IsShown("TeamSelectionPopup3D/Slot1/Face"));
    Ui.Tap("TeamSelectionPopup3D/Close");
    WaitForPopup<StreetHUD>();
    // Closing stores the team as it is shown: the unknown character's slot becomes -1, and the
    // other keeps the second slot. The slots that the stored list of two did not name are -1 too.
    EXPECT_EQ(Saved(0), (List<int64_t>{-1, kept, -1, -1, -1}));
}

TEST_F(StreetMissionTest, TheOfferOfATutorialBattleLetsThePlayerTurnToTheOtherAllies) {
    Enter();
    TapGiver();
    const auto profile = LocationController::Instance()->WasSelectedNode()->PlayerProfile.PlayerDiscovery;
    // Makes sure that there are other allies to turn to, without which the checks after the second
    // opening would say nothing.
    ASSERT_TRUE(Ui.IsShown("LocationCharacterPopup/NextAlly"));
    // Opens the offer again for the same ally, this time with a tutorial battle's id.
    Open<LocationCharacterPopup>([&](auto& popup) { popup.Init(std::string("FTUE_Battle_First"), profile); });
    EXPECT_TRUE(Ui.IsShown("LocationCharacterPopup/NextAlly"));
    EXPECT_TRUE(Ui.IsShown("LocationCharacterPopup/PreviousAlly"));
}

TEST_F(StreetMissionTest, ATeamHoldsOneCopyOfACharacter) {
    Enter();
    TapGiver();
    const std::string ally = LocationController::Instance()->WasSelectedNode()->CharacterId();
    const auto own = GiveCharacter(ally);
    // Must be someone other than the ally's character, or all three given copies would be the same
    // character and the taps below would push each other out.
    const std::string other = ally == "0032_Character_Kettle" ? "0013_Character_InesCalloway" : "0032_Character_Kettle";
    const auto first = GiveCharacter(other, 5), second = GiveCharacter(other, 4);
    AcceptOffer();
    // Compares the model and not the id, since two of the copies share one id. It throws when
    // there is no match, because a made up index would tap the wrong card and hide the reason.
    const auto cardOf = [](const Shared<Model::CharacterModel>& character) {
        for (int i = 0; i < Tray().ChildCount(); ++i) {
            if (Tray().Child(i).GetComponentInChildren<CharacterRosterItem>()->Character == character) return i;
        }
        throw Exception("no card for " + character->Id);
    };

    // Step by step the slots hold: first; then empty, second; then empty, second, own; then
    // second, empty, own. The last line is what must be saved.
    Put(0, cardOf(first));
    Put(1, cardOf(second));  // takes the first one out
    Put(2, cardOf(own));     // the ally's character, of the player's own
    Put(0, cardOf(second));  // moves it, as itself
    Ui.Tap("TeamSelectionPopup3D/Close");
    WaitForPopup<StreetHUD>();
    EXPECT_EQ(Saved(0), (List<int64_t>{second->RefId, -1, own->RefId, -1, -1}));
}

TEST_F(StreetMissionTest, APedestalShowsOnlyWhoStandsOnItNow) {
    Enter();
    const auto screen = Open<TeamSelectionPopup3D>();
    Headless.RunFor(1);
    const auto stage = screen->Owner().GetComponentInChildren<TeamStage>();
    // A figure that has been replaced can still hang on its anchor while it is being destroyed, so
    // those are passed over.
    const auto figures = [&](int slot) {
        List<std::string> names;
        for (const auto& figure : screen->Owner().FindDescendant(Format("Anchor{0}", slot + 1))->Children()) {
            if (!figure->IsBeingDestroyed()) names.Add(figure->Name());
        }
        return names;
    };
    const auto idOf = [](int card) { return Root().CharacterInventoryDynamic->Inventory[card]->GetId(); };
    // A figure is named after the number of its look.
    const auto lookOf = [&](int card) {
        // A visual id such as 0032_Character_Kettle gives "_0032_". The underscores keep the
        // number from matching inside a longer one.
        return "_" + CharacterHelpers::GetCharacterVisualId(idOf(card)).substr(0, 4) + "_";
    };

    // Replaced, or taken off again, before the first figure has come.
    CharacterLoader::Instance()->ClearCache();
    // No frame runs between these four calls, so both requests for a slot are under way together.
    // The empty id takes the character off again.
    stage->ShowCharacter(0, idOf(0));
    stage->ShowCharacter(0, idOf(1));
    stage->ShowCharacter(1, idOf(2));
    stage->ShowCharacter(1, "");
    Headless.RunFor(1);
    // Exactly one figure may stand here. A late arrival of the first character would add a second
    // name and fail the match.
    EXPECT_THAT(figures(0), testing::ElementsAre(testing::HasSubstr(lookOf(1))));
    EXPECT_THAT(figures(1), testing::IsEmpty());
}

// A switch stands the other team on the stage afresh, also a character who stands in the same slot of both; the loaned
// ally is no member of either and stays as it stood.
TEST_F(StreetMissionTest, ATeamSwitchStandsEveryMemberAnewAndLeavesTheAlly) {
    Enter();
    TapGiver();
    AcceptOffer();
    const auto screen = Popups().GetFromCache<TeamSelectionPopup3D>();
    // Gives an empty handle when no living figure stands on the anchor, which the checks below
    // read as false.
    const auto figureOn = [&](int slot) {
        Handle<Engine::SceneObject> figure;
        for (const auto& child : screen->Owner().FindDescendant(Format("Anchor{0}", slot + 1))->Children()) {
            if (!child->IsBeingDestroyed()) figure = child.get();
        }
        return figure;
    };
    // Counted from 0 for figureOn, which adds the 1 for the anchor's name itself.
    const int allySlot = MissionScreens::Settings().CampaignTeamSizeMax;
    // The same card goes into slot 0 of both teams, so the switch meets a character who seems to
    // need no change.
    Put(0, 0);
    Ui.Tap("TeamSelectionPopup3D/Team2");
    Put(0, 0);
    Headless.RunFor(1);
    // Taken while the second team is shown. The handles do not keep their objects alive: member is
    // expected to turn false once its figure has been destroyed.
    const Handle<Engine::SceneObject> member = figureOn(0), ally = figureOn(allySlot);
    ASSERT_TRUE(member && ally);

    Ui.Tap("TeamSelectionPopup3D/Team1");
    Headless.RunFor(1);
    EXPECT_FALSE(member) << "the figure of the team left";
    EXPECT_TRUE(figureOn(0)) << "the member's figure, shown again";
    // Compares the object itself, so an ally that was taken down and loaded again would fail even
    // if it looked the same.
    EXPECT_EQ(figureOn(allySlot), ally);
}

TEST_F(StreetMissionTest, TheCardOfACharacterAtItsLastLevelShowsItsIdAndAFullExperienceBar) {
    Enter();
    Open<TeamSelectionPopup3D>();
    // The screen has put the roster in the tray's order, and the first card stays first at a higher level.
    const auto character = Root().CharacterInventoryDynamic->Inventory[0];
    const int32_t maxLevel = character->Progression->GetMaxLevel(Game().Content());
    // Goes straight to the last level that this character's own progression allows, which is why
    // the limit is asked of it and not written as a number.
    Change([&](auto&) { character->Progression->Level = maxLevel; });
    Ui.Tap("TeamSelectionPopup3D/Slot1");
    Ui.Hold(Tray().Child(0).FindChild("Card"), 1);
    ASSERT_TRUE(Ui.IsShown("TeamSelectionPopup3D/InfoPopup"));
    EXPECT_EQ(Ui.TextOf("TeamSelectionPopup3D/InfoPopup/CharacterId"), character->GetId());
    // The one argument is used twice: a last level of 40 reads "40/40".
    EXPECT_EQ(Ui.TextOf("TeamSelectionPopup3D/InfoPopup/Progress/Value"), Format("{0}/{0}", maxLevel));
    EXPECT_EQ(Ui.Get<Engine::Image>("TeamSelectionPopup3D/InfoPopup/Progress/Fill")->FillAmount(), 1);
}

TEST_F(StreetMissionTest, TheReusedScreenServesATutorialBattleAndThenTheCase) {
    Enter();
    Popups().Close<StreetHUD>();
    for (const std::string id : {"FTUE_Battle_First", "FTUE_Battle_Second"}) {
        Open<TeamSelectionPopup3D>([&](auto& popup) { popup.Init(id); });
        EXPECT_TRUE(Ui.IsShown("TeamSelectionPopup3D/StartFree"));
        if (id == "FTUE_Battle_First") Picture("TeamSelectionPopup3D-Tutorial");
        Ui.Tap("TeamSelectionPopup3D/Close");
        WaitForPopup<StreetHUD>();
    }
    // The tutorial's team ends up in the first saved team, cards 1 and 2 in the first two slots.
    // The case's screen below starts from it, so no card needs to be tapped there.
    EXPECT_EQ(Saved(0), (List<int64_t>{Card(1), Card(2), -1, -1, -1}));

    // Without energy the tap on Start must do nothing, and the half second gives a wrong launch
    // time to show its loading screen.
    Root().Cashier->DebugSet(Model::CurrencyType::Gas, Now(), 0);
    Open<TeamSelectionPopup3D>();
    Ui.Tap("TeamSelectionPopup3D/Start");
    Headless.RunFor(0.5);
    EXPECT_FALSE(IsOpen<LoadingScreen>());
    // The price is weighed as the screen is set up, and again with each change of the team.
    Root().Cashier->DebugSet(Model::CurrencyType::Gas, Now());
    Headless.RunFrame();
    // Still locked although the energy is there again, because the team has not changed since.
    EXPECT_FALSE(Ui.Get<Engine::Button>("TeamSelectionPopup3D/Start")->Interactable());
    // Going to the other team and back makes the screen weigh the price twice and ends on the team
    // that has members.
    Ui.Tap("TeamSelectionPopup3D/Team2");
    Ui.Tap("TeamSelectionPopup3D/Team1");
    Ui.Tap("TeamSelectionPopup3D/Start");
    WaitUntil([] { return bool(Root().Combat); }, "the battle");
    EXPECT_EQ(Root().CurrentBattleType, Model::VelmoraModel::CombatMissionType::CaseFileMission);
}

TEST_F(StreetMissionTest, TheFirstTutorialBattlePicksItsTeamAsTheTapsWouldWithASoundForEach) {
    Enter();
    Popups().Close<StreetHUD>();
    // Counts the sounds that are playing at this moment, so both picks are seen only while both
    // still sound. That is why the count follows directly on the first one heard, before the wait
    // for the popup.
    const auto picks = [] {
        return Kestrix::Sdk::Audio::AudioEventManager::Instance()->PlayingEvents().Count(
            [](const auto& sound) { return sound->DefinitionID == "Common/UI/UI_SelectObject"; });
    };
    OpenOnTop<TeamSelectionPopup3D>([](auto& popup) { popup.Init(std::string("FTUE_Battle_First")); });
    WaitUntil([&] { return picks() > 0; }, "the sound of a pick");
    EXPECT_EQ(picks(), 2);
    WaitForPopup<TeamSelectionPopup3D>();
    // The second card is among those that the tutorial picks, and it must look selected as it
    // would after a tap.
    EXPECT_TRUE(Tray().Child(1).GetComponentInChildren<CharacterRosterItem>()->IsSelected());
}

TEST_F(StreetMissionTest, ATutorialBattleWithoutDetailsLeavesTheScreenToTheCase) {
    Enter();
    Popups().Close<StreetHUD>();
    // Counts how often the team screen reports that it is ready. Turning from the unknown tutorial
    // battle to the case must not make it report twice, nor not at all.
    int ready = 0;
    const EventToken token =
        Game().PopupUIReady.Add([&](const auto& popup) { ready += popup.template Is<TeamSelectionPopup3D>(); });
    // The handler refers to the local counter, so it is removed on any way out of the test.
    const ScopeExit stopListening([&] { Game().PopupUIReady.Remove(token); });
    Open<TeamSelectionPopup3D>([](auto& popup) { popup.Init(std::string("FTUE_Battle_Unknown")); });

    EXPECT_EQ(ready, 1);
    EXPECT_EQ(Tray().GetComponentsInChildren<CharacterRosterItem>().Count(),
              Root().CharacterInventoryDynamic->Inventory.Count());
    EXPECT_EQ(Ui.TextOf("TeamSelectionPopup3D/Page/Title"),
              Texts().GetCaseFileTitle(Root().CaseContainerDynamic->GetCurrentCase()->CaseId));
    EXPECT_TRUE(Ui.IsShown("TeamSelectionPopup3D/Enemies"));
    // Matches the whole list, so a second error on the way to the case would fail as well.
    EXPECT_THAT(TakeErrors(), testing::ElementsAre("Cannot find details for FTUEBattle with Id: FTUE_Battle_Unknown"));
}

TEST_F(StreetMissionTest, AChainPaysItsMilestonesAndABrokenOneIsKeptOrGivenUp) {
    Enter();
    const int32_t streak = Chain().MilestoneRewardPoints.front();
    // Stands in for the won battles: the streak is set first, because the rewards to be given
    // depend on it.
    Change([&](auto& context) {
        Chain().WinStreak = streak;
        Chain().GiveMilestones(context, *Root().Cashier);
    });
    Ui.Tap("StreetHUD/MissionInfo");
    WaitForPopup<MissionChainPopup>();
    Headless.RunFor(2);
    Picture("MissionChainPopup");
    // The street's name heads it; it has no title of its own, nor an empty place for one.
    EXPECT_FALSE(Ui.IsShown("MissionChainPopup/Frame/Title"));
    EXPECT_EQ(Ui.TextOf("MissionChainPopup/Place"), "Lantern Quay");
    EXPECT_TRUE(Ui.IsShown("MissionChainPopup/MissionNumber"));
    EXPECT_FALSE(Ui.IsShown("MissionChainPopup/Completed"));
    // The clock counts whole hours past a day, from the chain's end in each frame.
    const auto clock = [this] {
        return Ui.TextOf("MissionChainPopup/Clock/Hours") + ":" + Ui.TextOf("MissionChainPopup/Clock/Minutes") + ":" +
               Ui.TextOf("MissionChainPopup/Clock/Seconds");
    };
    const int64_t hour = 3'600'000;
    // The spare 30 seconds keep the clock at 26:00 while the next frame runs. With exactly 26
    // hours, the time that the frame takes would bring it to 25:59.
    Chain().ExpirationTime = Now() + 26 * hour + 30'000;
    Headless.RunFrame();
    EXPECT_THAT(clock(), testing::StartsWith("26:00:"));
    // Half an hour less the time of one frame reads 00:29 and some seconds, which is why 30
    // minutes are not expected.
    Chain().ExpirationTime = Now() + hour / 2;
    Headless.RunFrame();
    EXPECT_THAT(clock(), testing::StartsWith("00:29:"));
    Ui.Tap("MissionChainPopup/Claim");
    EXPECT_TRUE(Root().Cashier->GetRewardEntryById(Chain().Ms1RewardEntryId)->IsConsumed());
    Ui.Tap("MissionChainPopup/Find");
    WaitForPopup<LocationCharacterPopup>();
    EXPECT_TRUE(Ui.IsShown("LocationCharacterPopup/StreakIcon"));
    // The badge shows once for each opening that asks for it.
    Popups().GetFromCache<LocationCharacterPopup>()->OnLanguageChanged();
    EXPECT_FALSE(Ui.IsShown("LocationCharacterPopup/StreakIcon"));

    // Leaves the chain as a lost battle does. Both flags are needed, since a loss that is already
    // settled offers no price.
    const auto lose = [] {
        Chain().LastMissionFailed = true;
        Chain().LastMissionResultSolved = false;
    };
    const auto& config = Model::GetConfig(Game().Content());
    // Read before the tap on Keep, to check that exactly the price in the config is taken.
    const int32_t funds = Held(config.LocationChallengeCurrencyType);
    lose();
    // With a loss to settle, closing the offer leads to the chain's popup.
    Ui.Tap("LocationCharacterPopup/Close");
    WaitForPopup<MissionChainPopup>();
    Ui.Tap("MissionChainPopup/Keep");
    EXPECT_EQ(Held(config.LocationChallengeCurrencyType), funds - config.LocationChallengeContinuePrice);
    EXPECT_EQ(Chain().WinStreak, streak);

    lose();
    Open<MissionChainPopup>();
    // Closing without paying gives the streak up, whereas Keep above left it as it was.
    Ui.Tap("MissionChainPopup/Close");
    EXPECT_EQ(Chain().WinStreak, 0);
    // After the chain starts over, no giver may hold on to a lead of the old run: each has either
    // none or the chain's new next mission.
    for (const auto& giver : Givers()) EXPECT_TRUE(!giver->SoloClue() || giver->SoloClue() == Chain().NextMission);

    // A chain that is won through says so instead of its length, and offers nothing to pay for.
    Change([](auto&) {
        Chain().WinStreak = Chain().MissionCount;
        Chain().LastMissionFailed = true;
    });
    Open<MissionChainPopup>();
    Headless.RunFor(2);
    Picture("MissionChainPopup-Completed");
    EXPECT_TRUE(Ui.IsShown("MissionChainPopup/Completed"));
    EXPECT_FALSE(Ui.IsShown("MissionChainPopup/MissionNumber"));
    EXPECT_FALSE(Ui.IsShown("MissionChainPopup/Keep"));
}

TEST_F(StreetMissionTest, FindWithoutAChainInTheStreetOnlyCloses) {
    Enter();
    Ui.Tap("StreetHUD/MissionInfo");
    WaitForPopup<MissionChainPopup>();
    Ui.WaitFor("MissionChainPopup/Find");
    // The player is taken to a street that has never had a chain while the popup is open.
    Change([](auto&) { Place().CurrentLocationId = "Location_Nowhere"; });
    Ui.Tap("MissionChainPopup/Find");
    // Time is simply left to pass, because a popup that must not open cannot be waited for.
    Headless.RunFor(2);
    EXPECT_FALSE(IsOpen<MissionChainPopup>());
    EXPECT_FALSE(IsOpen<LocationCharacterPopup>());
}

TEST_F(StreetMissionTest, AStreakThatCannotBePaidForIsToldInTheNameOfItsCurrencyAndStaysBroken) {
    Enter();
    const auto& config = Model::GetConfig(Game().Content());
    // One short of the price, the nearest amount that must still be refused: a price of 10 gives
    // 9.
    const int32_t funds = config.LocationChallengeContinuePrice - 1;
    Change([&](auto& context) {
        Chain().WinStreak = 1;
        Chain().LastMissionFailed = true;
        Chain().LastMissionResultSolved = false;
        Root().Cashier->DebugSet(config.LocationChallengeCurrencyType, context.Time, funds);
    });
    Ui.Tap("StreetHUD/MissionInfo");
    WaitForPopup<MissionChainPopup>();
    // No milestone was given, so there is nothing to claim, and the next battle is held back while
    // the price is on offer.
    EXPECT_FALSE(Ui.IsShown("MissionChainPopup/Claim"));
    EXPECT_FALSE(Ui.IsShown("MissionChainPopup/Find"));
    Ui.Tap("MissionChainPopup/Keep");
    WaitForPopup<NotificationPopup>();
    Headless.RunFor(0.5);
    Picture("MissionChainPopup-CannotPay");
    EXPECT_EQ(Ui.TextOf("NotificationPopup/Notification"),
              Format("This costs {0} {1}, and you have {2}.", config.LocationChallengeContinuePrice,
                     EnumName(config.LocationChallengeCurrencyType), funds));
    Ui.Tap("NotificationPopup/Ok");
    Headless.RunFor(0.5);
    EXPECT_TRUE(IsOpen<MissionChainPopup>());
    EXPECT_EQ(Held(config.LocationChallengeCurrencyType), funds);
    // The refusal settles nothing, so the player can still come back and pay.
    EXPECT_FALSE(Chain().LastMissionResultSolved);
    EXPECT_EQ(Chain().WinStreak, 1);
}

// The price is offered for a streak that a lost battle broke and that is not settled yet; otherwise the next battle is.
TEST_F(StreetMissionTest, OnlyALostBattleThatIsNotSettledOffersToKeepTheStreak) {
    Enter();
    struct Case {
        bool Lost, Settled, Offered;
    };
    for (const auto [lost, settled, offered] : {Case{true, false, true}, {false, false, false}, {true, true, false}}) {
        // Names the case in a failure's output, as the three share the same lines.
        SCOPED_TRACE(testing::Message() << "lost " << lost << ", settled " << settled);
        Change([&](auto&) {
            Chain().WinStreak = 1;
            Chain().LastMissionFailed = lost;
            Chain().LastMissionResultSolved = settled;
        });
        Open<MissionChainPopup>();
        // Waits for whichever button comes, so that a wrong one fails in the comparison below and
        // not by running out of time.
        WaitUntil([this] { return Ui.IsShown("MissionChainPopup/Keep") || Ui.IsShown("MissionChainPopup/Find"); });
        EXPECT_EQ(Ui.IsShown("MissionChainPopup/Keep"), offered);
        EXPECT_EQ(Ui.IsShown("MissionChainPopup/Find"), !offered);
        // Closed in code and not by a tap on Close, which would give up a streak that is not
        // settled.
        Popups().Close<MissionChainPopup>();
    }
}

TEST_F(StreetMissionTest, AClaimedMilestoneShowsThatItIsClaimedFromTheClaimOnAndAfterARestart) {
    Enter();
    const int32_t streak = Chain().MilestoneRewardPoints.front();
    Change([&](auto& context) {
        Chain().WinStreak = streak;
        Chain().GiveMilestones(context, *Root().Cashier);
        // Rewards claimed long ago, which the wallet keeps before later ones when it clears claimed entries at the
        // start.
        const auto& config = Model::GetConfig(Game().Content());
        // Fills the wallet's limit with entries consumed at times 1, 2, 3 and so on. With a limit
        // of 20 the entry claimed below is the 21st, one too many, so the restart clears it.
        for (int32_t i = 0; i < config.MaxNumberOfConsumedRewardsToKeep; ++i) {
            const auto old = New<Model::RewardEntry>();
            old->RewardConsumeTime = i + 1;
            Root().Cashier->AddRewardEntry(old);
        }
    });
    // Returns whether the step shows its waiting milestone and whether it shows the claimed mark.
    // A step is named after the streak that its milestone needs.
    const auto milestone = [this](int32_t step) {
        const std::string at = Format("MissionChainPopup/Chain/Step{0}/", step);
        return std::pair(Ui.IsShown(at + "Milestone"), Ui.IsShown(at + "Claimed"));
    };
    // The second milestone is not reached, and it serves as the comparison: claiming the first
    // must not mark it.
    const int32_t next = Chain().MilestoneRewardPoints[1];
    Ui.Tap("StreetHUD/MissionInfo");
    WaitForPopup<MissionChainPopup>();
    EXPECT_EQ(milestone(streak), std::pair(true, false)) << "the reward waits";
    EXPECT_EQ(milestone(next), std::pair(true, false));

    Ui.Tap("MissionChainPopup/Claim");
    Headless.RunFor(0.5);
    ASSERT_TRUE(Root().Cashier->GetRewardEntryById(Chain().Ms1RewardEntryId)->IsConsumed());
    EXPECT_EQ(milestone(streak), std::pair(false, true)) << "claimed at once";
    EXPECT_EQ(milestone(next), std::pair(true, false));

    Restart();
    // The street must be there and the flight over before the HUD can be tapped.
    WaitUntilLanded();
    WaitForTheFlight();
    // Makes sure that the entry is gone, so the claimed mark below cannot come from it and has to
    // rest on something else.
    ASSERT_FALSE(Root().Cashier->GetRewardEntryById(Chain().Ms1RewardEntryId)) << "cleared from the wallet";
    Ui.Tap("StreetHUD/MissionInfo");
    WaitForPopup<MissionChainPopup>();
    Headless.RunFor(2);
    Picture("StreetChallenge-ClaimedAfterRestart");
    EXPECT_EQ(milestone(streak), std::pair(false, true)) << "claimed after a restart";
    EXPECT_EQ(milestone(next), std::pair(true, false));
}

TEST_F(StreetMissionTest, ALevelPendingAsALeadSetsOutIsShownOnlyBackOnTheStreet) {
    Enter();
    TapGiver();
    AcceptOffer();
    FillTeam(4);
    Root().Player->PendingLevels = 1;  // as a reward claimed over the HUD leaves it
    Ui.Tap("TeamSelectionPopup3D/Start");
    bool shownOnTheWay = false;
    // The condition also notes the popup at each poll, since one that opened and closed again on
    // the way would be missed by a look at the end.
    WaitUntil(
        [&] {
            shownOnTheWay |= IsOpen<LevelupPopup>();
            return bool(Root().Combat);
        },
        "the battle");
    // Gives the popup a second of the battle in which it could wrongly appear.
    Headless.RunFor(1);
    EXPECT_FALSE(shownOnTheWay || IsOpen<LevelupPopup>()) << "neither over the team screen leaving nor over the battle";
    FightAndReturn();
    WaitForPopup<LevelupPopup>();
}

TEST_F(StreetMissionTest, AClaimThatLeavesTheChainNothingToOfferKeepsItsPopupWhereItIs) {
    Enter();
    Change([&](auto& context) {
        // A streak as long as the chain reaches its milestones and leaves no next battle to find.
        Chain().WinStreak = Chain().MissionCount;
        Chain().GiveMilestones(context, *Root().Cashier);
    });
    Ui.Tap("StreetHUD/MissionInfo");
    WaitForPopup<MissionChainPopup>();
    // Taken before the first claim, while the popup still has a button to offer.
    const Engine::Rect close = Ui.Find("MissionChainPopup/Close")->ScreenRect();
    // Several rewards may wait, and each tap claims one; the pause lets the popup catch up before
    // the button is looked for again.
    while (Ui.IsShown("MissionChainPopup/Claim")) {
        Ui.Tap("MissionChainPopup/Claim");
        Headless.RunFor(0.3);
    }
    // Without this the popup would still have something to offer, and its unmoved close button
    // would prove nothing.
    ASSERT_FALSE(Ui.IsShown("MissionChainPopup/Find"));
    const Engine::Rect after = Ui.Find("MissionChainPopup/Close")->ScreenRect();
    EXPECT_NEAR(after.X, close.X, 0.5);
    EXPECT_NEAR(after.Y, close.Y, 0.5) << "the close button stays where the player found it";
}

TEST_F(StreetMissionTest, AMilestoneLeftWaitingWhenItsStreakWasGivenUpCanStillBeClaimed) {
    Enter();
    const int32_t streak = Chain().MilestoneRewardPoints.front();
    Change([&](auto& context) {
        Chain().WinStreak = streak;
        Chain().GiveMilestones(context, *Root().Cashier);
        // The loss comes after the milestone was given, so the reward already waits when the
        // streak is given up.
        Chain().LastMissionFailed = true;
        Chain().LastMissionResultSolved = false;
    });
    Open<MissionChainPopup>();
    Ui.Tap("MissionChainPopup/Close");
    Headless.RunFor(0.6);
    // Shows that the streak is really gone, so the claim below can rest on the waiting reward
    // alone.
    ASSERT_EQ(Chain().WinStreak, 0);

    Open<MissionChainPopup>();
    ASSERT_TRUE(Ui.IsShown("MissionChainPopup/Claim"));
    Ui.Tap("MissionChainPopup/Claim");
    Headless.RunFor(0.3);
    EXPECT_TRUE(Root().Cashier->GetRewardEntryById(Chain().Ms1RewardEntryId)->IsConsumed());
    EXPECT_FALSE(Ui.IsShown("MissionChainPopup/Claim"));
    // With the reward taken and the loss settled by giving up, the next battle is on offer again.
    EXPECT_TRUE(Ui.IsShown("MissionChainPopup/Find"));
}

TEST_F(StreetMissionTest, TheChainPlaysOnlyTheWinsThatItHasNotShownYet) {
    Enter();
    // The streak of 3 below expects Step4 to be shown as the next one, so the chain must have it.
    ASSERT_GE(Chain().MissionCount, 4);
    // The steps whose animations that event of the chain's opening holds, from 1.
    const auto queued = [](std::string_view event) {
        const auto sequencer = Popups().GetFromCache<MissionChainPopup>()->GetComponent<UIAnimationSequencer>();
        List<std::string> steps;
        for (const auto& part : sequencer->Sequence) {
            if (part.Name != event) continue;
            // The animated object lies two levels below its step, so the step's name is found at
            // the parent's parent.
            for (const auto& animation : part.Animation) steps.Add(animation->Owner().Parent()->Parent()->Name());
        }
        return steps;
    };
    // Opens the popup once at that streak and closes it again. What it played then counts as
    // shown, so the order of the calls matters.
    const auto showAt = [&](int32_t streak) {
        Change([&](auto&) { Chain().WinStreak = streak; });
        Open<MissionChainPopup>();
        Popups().Close<MissionChainPopup>();
        Headless.RunFor(0.6);
    };

    // The first opening plays Step1. At a streak of 3 that win is already known, so Step2 and
    // Step3 are played and Step4 comes up as next. A second opening at 3 has no win left to play.
    showAt(1);
    EXPECT_EQ(queued("ShowCompleted"), (List<std::string>{"Step1"}));
    showAt(3);
    EXPECT_EQ(queued("ShowCompleted"), (List<std::string>{"Step2", "Step3"}));
    EXPECT_EQ(queued("ShowNext"), (List<std::string>{"Step4"}));
    showAt(3);
    EXPECT_TRUE(queued("ShowCompleted").empty());
}

}  // namespace
}  // namespace Testing
