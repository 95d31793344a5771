/*
 * Drives the battle tester through its own buttons and checks both what it shows and the battle it
 * starts. Each test begins with the popup open; tapping roster and enemy rows builds the two
 * sides, and tapping a chosen card opens its details. Start or Autoplay then hands the choice to
 * the game, where the tests read it back from the current encounter. Names are read before a
 * battle starts, as the popup closes with it. The waits between steps matter, since scenes and
 * popups arrive over several frames.
 */
#include "ToolTest.h"
#include "devtools/battle/BattleDebugSelectionPopup.h"
#include "devtools/battle/BeginDebugCombatCommand.h"
#include "engine/scene/Time.h"
#include "engine/ui/graphics/Image.h"
#include "game/combat/results/MissionEndPopup.h"
#include "game/ux/ColorHolder.h"
#include "game/ux/Localization.h"
#include "game/ux/hud/StreetHUD.h"
#include "model/character/CharacterModel.h"
#include "model/character/CharacterProgressionModel.h"
#include "model/character/memories/CharacterMemoryContainerModel.h"
#include "model/combat/CombatModel.h"
#include "model/content/CharacterTables.h"
#include "model/content/MemoryTables.h"
#include "model/player/AnalyticsCommands.h"

namespace Testing {
namespace {

using namespace Velmora;
using Combat::CombatVisualization;

class BattleTesterTest : public ToolTest {
protected:
    void SetUp() override {
        ToolTest::SetUp();
        ChooseInMenu({"Battle tester"});
        WaitForPopup<BattleDebugSelectionPopup>();
    }

    // Finds an entry by its position among the list's children, so the same index can mean another
    // card once one has been removed.
    Engine::SceneObject& Item(const std::string& list, int index) { return Ui.Find(list)->Owner().Child(index); }
    // A roster row's object is named after its character's id, which ties what is tapped here to
    // the models in the battle.
    std::string IdAt(int index) { return Item("BattleDebugSelectionPopup/Roster/Items", index).Name(); }
};

TEST_F(BattleTesterTest, WhatWasChosenReachesTheBattle) {
    // Five are tapped, but a team holds four: the encounter below has four player characters.
    for (const int index : {0, 1, 2, 3, 4}) Ui.Tap(Item("BattleDebugSelectionPopup/Roster/Items", index));
    Ui.Tap(Item("Enemies/Items", 1));
    Ui.Tap(Item("BattleDebugSelectionPopup/Wave", 0));
    Headless.RunFor(0.6);
    // One press raises the rarity from 1 to 2, and two jumps of ten levels run into the highest
    // level that two stars allow.
    for (const char* button : {"Stars/More", "TenLevels/More", "TenLevels/More"})
        Ui.Tap(std::string("Details/") + button);
    // The same memory is tapped twice but installed once, as the count in the battle shows.
    for (int i = 0; i < 2; ++i) Ui.Tap(Item("Details/Memories/Items", 0));
    // The memory shows its lowest rarity, and fights with one more after a press.
    Engine::SceneObject& memory = Item("Carried/Items", 0);
    EXPECT_EQ(Ui.TextOf(*memory.FindChild("Rarity/Value")), "1");
    Ui.Tap(*memory.FindChild("Rarity/More"));
    EXPECT_EQ(Ui.TextOf(*memory.FindChild("Level/Value")), "0");
    // The top level comes from the content, so it is read from the card and compared with the
    // fighter's level later.
    const std::string topLevel = Ui.TextOf("DetailsItem/LevelText");
    EXPECT_NE(topLevel, "1");
    Picture("BattleDebugSelectionPopup-Details");
    Ui.Tap("Details/Close");
    // Enemies tapped from here on go into the second wave, which ends up with two.
    Ui.Tap("AddWave");
    for (const int index : {2, 3}) Ui.Tap(Item("Enemies/Items", index));
    Ui.Tap("Arenas/Arena_Foundry");
    Ui.Type("BattleDebugSelectionPopup/Health", "3");
    Ui.Tap("FullEnergy");
    Picture("BattleDebugSelectionPopup");
    // The enemy came from row 1 of its own list, which has the same order as the roster, so the id
    // can be read there.
    const std::string firstEnemy = IdAt(1);
    // A mission's launch reports the battery level; the tester's does not.
    int begun = 0, batteryReports = 0;
    const auto recording = Game().Pipeline->OnCommandExecuted.Add([&](const Shared<Model::ModelCommand>& command) {
        // Is gives true or false, so each command adds 1 or 0 to its counter.
        begun += command.Is<BeginDebugCombatCommand>();
        batteryReports += command.Is<Model::BatteryLevelAnalyticsCommand>();
    });
    Ui.Tap("BattleDebugSelectionPopup/Start");
    ASSERT_TRUE(WaitForChoice());
    Game().Pipeline->OnCommandExecuted.Remove(recording);
    EXPECT_EQ(begun, 1);
    EXPECT_EQ(batteryReports, 0);

    EXPECT_FALSE(IsOpen<BattleDebugSelectionPopup>());
    // The arena tapped in the list is the battle scene that gets loaded.
    EXPECT_EQ(Root().CurrentBattleScene, "Arena_Foundry");
    const Model::Encounter& encounter = *Battle().CurrentEncounter;
    EXPECT_EQ(encounter.PlayerCharacters.Count(), 4);
    // The 3 typed as text arrives as the multiplier of the encounter.
    EXPECT_EQ(encounter.HealthMultiplier, 3);
    EXPECT_TRUE(encounter.FullEnergy);
    ASSERT_EQ(encounter.EnemyWaves.Count(), 2);
    EXPECT_EQ(encounter.EnemyWaves[1].EnemyCharacters.Count(), 2);
    // The first wave's cards were gone before the battle began.
    const Model::CharacterModel& enemy = *encounter.EnemyWaves[0].EnemyCharacters[0];
    EXPECT_EQ(enemy.Id, firstEnemy);
    EXPECT_EQ(enemy.Progression->Rarity, 2);
    EXPECT_EQ(ToText(enemy.Progression->Level), topLevel);
    ASSERT_EQ(enemy.MemoryContainer->GetInstalledMemoryCount(), 1);
    EXPECT_EQ(enemy.MemoryContainer->GetAllMemories()[0]->Rarity, 2);
    EXPECT_EQ(enemy.MemoryContainer->GetAllMemories()[0]->Level, 1) << "the lowest that the tables have";
}

// The tester and a card's details come and go without a motion of their own, and so do the other tools' screens.
TEST_F(BattleTesterTest, StandsStillAsItComesAndGoesAsDoTheOtherTools) {
    // SetUp has already opened the tester, so it is closed first to watch it appear from the
    // start.
    Ui.Tap("BattleDebugSelectionPopup/Close");
    Headless.RunFor(1);
    ChooseInMenu({"Battle tester"});
    ExpectWholeOnceShown("BattleDebugSelectionPopup");
    // The popup can be whole before its roster is filled, so the first row is waited for.
    Ui.WaitFor(Item("BattleDebugSelectionPopup/Roster/Items", 0));
    Ui.Tap(Item("BattleDebugSelectionPopup/Roster/Items", 0));
    Ui.Tap(Item("BattleDebugSelectionPopup/Team", 0));
    ExpectWholeOnceShown("Details");
    // The details lie within the tester and are closed first; closing the tester would take them
    // along.
    ExpectGoneOnceClosed("Details");
    ExpectGoneOnceClosed("BattleDebugSelectionPopup");

    ChooseInMenu({"Content", "Sheet viewer"});
    ExpectWholeOnceShown("DebugKepValidationPopup");
    ExpectGoneOnceClosed("DebugKepValidationPopup");
    ChooseInMenu({"Content", "Gacha simulator"});
    ExpectWholeOnceShown("GachaSimulatorPopup");
    ExpectGoneOnceClosed("GachaSimulatorPopup");
}

// A card shows the character's level, rarity, id and name, a star for each point of rarity and its class's colour.
TEST_F(BattleTesterTest, ACardShowsItsCharacterAsPicked) {
    const std::string id = IdAt(0);
    Ui.Tap(Item("BattleDebugSelectionPopup/Roster/Items", 0));
    Ui.Tap(Item("BattleDebugSelectionPopup/Team", 0));
    Headless.RunFor(0.6);
    // Two presses take the rarity from 1 to 3, and the single level press below takes the level
    // from 1 to 2.
    Ui.Tap("Details/Stars/More");
    Ui.Tap("Details/Stars/More");
    Ui.Tap("Details/Levels/More");
    const Engine::Color classColor =
        ColorHolder::Instance()->GetAlignmentColor(Game().Content().Table<Model::CharactersList>().Get(id)->ClassId);
    // The same character is shown in the details and in the team, and a change made in one has to
    // reach both cards.
    for (Engine::SceneObject* card : {&Ui.Find("DetailsItem")->Owner(), &Item("BattleDebugSelectionPopup/Team", 0)}) {
        EXPECT_EQ(Ui.TextOf(*card->FindDescendant("LevelText")), "2");
        EXPECT_EQ(Ui.TextOf(*card->FindDescendant("RarityText")), "3");
        EXPECT_EQ(Ui.TextOf(*card->FindDescendant("IdText")), id);
        EXPECT_EQ(Ui.TextOf(*card->FindDescendant("NameText")), Texts().GetCharacterName(id));
        // With a rarity of 3, stars 1 to 3 are active and stars 4 and 5 are not.
        for (int star = 1; star <= 5; ++star)
            EXPECT_EQ(card->FindDescendant("Star" + ToText(star))->IsActiveInHierarchy(), star <= 3) << star;
        EXPECT_EQ(card->FindDescendant("CardBackground")->GetComponent<Engine::Image>()->GetColor(), classColor);
    }
}

TEST_F(BattleTesterTest, ACardKeepsItsLevelWithinItsRarityAndACharacterCarriesSixMemories) {
    Ui.Tap(Item("BattleDebugSelectionPopup/Roster/Items", 0));
    Ui.Tap(Item("BattleDebugSelectionPopup/Team", 0));
    Headless.RunFor(0.6);
    // One row of the table: the button to press, how often, and what both cards have to show
    // afterwards.
    struct Case {
        const char* Button;
        int Presses;
        const char* Rarity;
        const char* Level;
    };
    // The level curve of three stars ends at level 15.
    for (const auto& [button, presses, rarity, level] :
         {Case{"Stars/More", 2, "3", "1"}, Case{"TenLevels/More", 4, "3", "15"}, Case{"Stars/More", 2, "5", "15"},
          Case{"Stars/Less", 4, "1", "10"}}) {
        for (int i = 0; i < presses; ++i) Ui.Tap(std::string("Details/") + button);
        for (Engine::SceneObject* card :
             {&Ui.Find("DetailsItem")->Owner(), &Item("BattleDebugSelectionPopup/Team", 0)}) {
            EXPECT_EQ(Ui.TextOf(*card->FindDescendant("RarityText")), rarity) << button;
            EXPECT_EQ(Ui.TextOf(*card->FindDescendant("LevelText")), level) << button;
        }
    }

    // Lists the slot names of the carried memories in the order in which they are shown.
    const auto slots = [this] {
        List<std::string> shown;
        for (int i = 0; i < Ui.Find("Carried/Items")->Owner().ChildCount(); ++i)
            shown.Add(Ui.TextOf(*Item("Carried/Items", i).FindDescendant("Slot")));
        return shown;
    };
    // Seven different memories are tapped for six slots, and the last finds no place.
    for (int row = 0; row < 7; ++row) Ui.Tap(Item("Details/Memories/Items", row));
    EXPECT_THAT(slots(),
                testing::ElementsAre("ChildhoodA", "ChildhoodB", "AdolescentA", "AdolescentB", "RecentA", "RecentB"));
    // Entry 1 is ChildhoodB; removing it frees the one slot that the refused memory can then take.
    Ui.Tap(*Item("Carried/Items", 1).FindDescendant("Remove"));
    Ui.Tap(Item("Details/Memories/Items", 6));
    // The newcomer fills the freed slot but is shown last, so the list follows the order of adding
    // and not that of the slots.
    EXPECT_EQ(slots().back(), "ChildhoodB");
    Picture("BattleDebugSelectionPopup-Memories");

    // The memories stay with the character, and the lists are built anew.
    Ui.Tap("Details/Close");
    Ui.Tap("BattleDebugSelectionPopup/Close");
    ChooseInMenu({"Battle tester"});
    WaitForPopup<BattleDebugSelectionPopup>();
    // One row for each memory in the table: a list that was added to instead of rebuilt would be
    // longer.
    EXPECT_EQ(Ui.Find("Details/Memories/Items")->Owner().ChildCount(),
              Game().Content().Table<Model::MemoriesList>().Count());
    // Reopening forgets the team, unlike the memories, so the character has to be picked again
    // before they can be counted.
    EXPECT_EQ(Ui.Find("BattleDebugSelectionPopup/Team")->Owner().ChildCount(), 0);
    Ui.Tap(Item("BattleDebugSelectionPopup/Roster/Items", 0));
    Ui.Tap(Item("BattleDebugSelectionPopup/Team", 0));
    // All six are still there, although the popup that gave them was closed.
    EXPECT_EQ(slots().Count(), 6);
}

TEST_F(BattleTesterTest, ABattleCanReplaceAnotherAndEndsInTheStreet) {
    // The second round opens the tester while the first battle is still running, so its Start has
    // to replace that battle.
    for (const int fighter : {0, 1}) {
        Ui.Tap(Item("BattleDebugSelectionPopup/Roster/Items", fighter));
        Ui.Tap(Item("Enemies/Items", 2));
        const std::string id = IdAt(fighter);
        Ui.Tap("BattleDebugSelectionPopup/Start");
        // On the second round a battle exists already, so the wait looks at the first unit's id
        // and not just for a battle.
        WaitUntil([&] { return Root().Combat && Battle().Units[0]->Id == id; }, "the battle");
        ASSERT_TRUE(WaitForChoice());
        // The last round stays in its battle, which is then played to its end.
        if (fighter == 1) break;
        ChooseInMenu({"Battle tester"});
        WaitForPopup<BattleDebugSelectionPopup>();
    }
    // Autoplay makes the choices and the time scale shortens the wait, so the battle ends without
    // further taps.
    Director().ToggleAutoplay(true);
    Engine::Time::SetScale(10);
    // The popup can exist before its button takes taps, so both are waited for.
    WaitUntil([this] { return Popups().GetFromCache<MissionEndPopup>() && Ui.CanTap("MissionEndPopup/Continue"); },
              "the result");
    Ui.Tap("MissionEndPopup/Continue");
    WaitUntil(IsOpen<StreetHUD>, "the street");
}

// A battle needs both sides: Start with either left empty begins nothing, and the tester stays as it was.
TEST_F(BattleTesterTest, StartWithoutATeamOrWithoutAnEnemyBeginsNothing) {
    int begun = 0;
    const auto recording = Game().Pipeline->OnCommandExecuted.Add(
        [&](const Shared<Model::ModelCommand>& command) { begun += command.Is<BeginDebugCombatCommand>(); });
    const auto expectNothingBegun = [&](const char* picked) {
        Ui.Tap("BattleDebugSelectionPopup/Start");
        // Gives a battle begun by mistake a second to show itself before the checks.
        Headless.RunFor(1);
        EXPECT_EQ(begun, 0) << picked;
        EXPECT_FALSE(Root().Combat) << picked;
        EXPECT_TRUE(IsOpen<BattleDebugSelectionPopup>()) << picked;
    };
    expectNothingBegun("nobody");
    Ui.Tap(Item("Enemies/Items", 1));
    expectNothingBegun("an enemy alone");

    // Closing and reopening drops the chosen enemy; with it still in place, the team picked next
    // would make a complete battle.
    Ui.Tap(Ui.Find("BattleDebugSelectionPopup/Close"));
    ChooseInMenu({"Battle tester"});
    WaitForPopup<BattleDebugSelectionPopup>();
    Ui.Tap(Item("BattleDebugSelectionPopup/Roster/Items", 0));
    expectNothingBegun("a team alone");
    // The handler refers to a local counter and has to be gone before the test returns.
    Game().Pipeline->OnCommandExecuted.Remove(recording);
}

TEST_F(BattleTesterTest, AnAutoplayTestFromBelowTheListStartsAtItsTop) {
    const std::string leader = IdAt(0), firstEnemy = IdAt(1);
    // An index below the list counts as 0, so row 0 leads the team and row 1 is the first enemy,
    // as in a test started at the top.
    Ui.Type("StartIndex", "-3");
    Ui.Tap("BattleDebugSelectionPopup/Autoplay");
    // Combat is checked first, so that Battle is asked for its encounter only once there is one.
    WaitUntil([] { return Root().Combat && Battle().CurrentEncounter; }, "the first battle");
    EXPECT_EQ(Battle().CurrentEncounter->PlayerCharacters[0]->Id, leader);
    EXPECT_EQ(Battle().CurrentEncounter->EnemyWaves[0].EnemyCharacters[0]->Id, firstEnemy);
}

TEST_F(BattleTesterTest, AnAutoplayTestWrapsRoundTheListAndComesBack) {
    const int count = Ui.Find("BattleDebugSelectionPopup/Roster/Items")->Owner().ChildCount();
    const std::string secondLeader = IdAt(count - 2), wrappedRound = IdAt(0);
    // With 20 characters, for example, the test starts at 12. The second battle is led by 18, six
    // further on, and its second fighter, two after the leader, is 20, which wraps round to 0.
    Ui.Type("StartIndex", ToText(count - 8));
    Ui.Tap("BattleDebugSelectionPopup/Autoplay");
    // Waits for the leader of the second battle, as the first one satisfies a mere check for
    // combat.
    WaitUntil([&] { return Root().Combat && Battle().CurrentEncounter->PlayerCharacters[0]->Id == secondLeader; },
              "the second battle");
    EXPECT_EQ(Battle().CurrentEncounter->PlayerCharacters[1]->Id, wrappedRound);

    // The end of test mode is the signal to look; the time scale has to be back at 1 by then, or
    // later tests would run at another speed.
    WaitUntil([] { return !CombatVisualization::RunInTestMode(); }, "the end of the test");
    EXPECT_EQ(Engine::Time::Scale(), 1);
    WaitForPopup<BattleDebugSelectionPopup>();
    Ui.Tap(Ui.Find("BattleDebugSelectionPopup/Close"));
    // Once the tester is closed, no battle may be left behind the street.
    WaitUntil([] { return !CombatVisualization::Instance() && IsOpen<StreetHUD>(); }, "the street");
}

}  // namespace
}  // namespace Testing
