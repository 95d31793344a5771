/*
 * Tests the rules for characters: how their stats and skills come about, and how they are
 * levelled, evolved and scrapped. A test edits rows of the content tables, gives the player
 * characters and items, then builds stats or runs a command and looks at the models. Content edits
 * reach a character only when its stats are built again, so the order of these steps counts.
 * Refusals by a command and failures caused by the content are told apart by the helper that
 * catches them.
 */
#include "model/character/CharacterCommands.h"
#include "model/character/CharacterInventoryModel.h"
#include "model/character/CharacterStatsModel.h"
#include "model/character/EvolutionMaterialModel.h"
#include "model/character/XpItemModel.h"
#include "model/character/memories/CharacterMemoryContainerModel.h"
#include "model/content/CharacterTables.h"
#include "model/content/CombatTables.h"
#include "model/content/GachaTables.h"
#include "model/content/ProgressionTables.h"
#include "support/model/RulesTest.h"
#include "support/model/Skirmish.h"

namespace Velmora::Model {
namespace {

using Testing::FailureOf;

class CharactersTest : public Testing::RulesTest {
protected:
    // The reference leads into the character's own stats model, so it shows the stats as they are
    // now, not a copy from the time of the call.
    CharacterStats& BuildStats(const Shared<CharacterModel>& character) {
        character->UpdateStats(Content);
        return *character->StatsModel->Stats;
    }
    Shared<CharacterInventoryModel> Roster() { return Root()->CharacterInventoryDynamic.Ref(); }
    Shared<XpItemInventoryModel> XpItems() { return Root()->XpItemInventoryDynamic.Ref(); }
    Shared<EvolutionMaterialContainerModel> Materials() { return Root()->EvolutionMaterialsDynamic.Ref(); }

    // The rarity is fixed at 1, which is what the MaterialRarity columns in the tests below ask
    // for.
    void GiveMaterial(const std::string& id, int32_t amount) {
        const auto stack = Models().Create<EvolutionMaterialModel>();
        stack->Id = id;
        stack->Rarity = 1;
        stack->Amount = amount;
        Materials()->Add(stack);
    }
};

TEST_F(CharactersTest, StatsAreTheRowTimesTheCurveInSinglePrecision) {
    Row<CharactersList>("0002_Ben").Attack = 1234.567f;
    // Index 2 is the row for level 3, the level of the character built below.
    Content.Edit<CharacterCurveList>()[2]->Attack = 3.3f;
    Row<StatLimitsList>("Defence").MaxValue = 25;
    // Just below the largest float, so the attack is not cut off by its limit.
    Row<StatLimitsList>("Attack").MaxValue = 3e38f;
    const CharacterStats& stats = BuildStats(GiveCharacter("0002_Ben", 3));

    // 1234.567 * 3.3 * 65536 is about 266,998,323.6. Floats of that size lie 16 apart, and the
    // nearest is 266,998,320; a calculation in double precision would give a different number.
    EXPECT_EQ(stats.Attack.FinalValue().Value, 266998320);
    // The limit of 25 applies to Defence, while DefenceBase keeps the full 100.
    EXPECT_EQ((List<FixedPoint>{stats.Health, stats.MaxHealth, stats.Defence, stats.DefenceBase, stats.CharacterId,
                                stats.CharacterClass}),
              (List<FixedPoint>{750, 750, 25, 100, 2, 2}));

    // Renaming the row makes the lookup by stat name fail, and the message has to name the stat
    // that was looked for.
    Row<StatLimitsList>("Speed").Id = "Pace";
    EXPECT_EQ(FailureOf([&] { BuildStats(GiveCharacter("0001_Ada")); }),
              "Stat limit missing from kep, stat name: Speed");
}

TEST_F(CharactersTest, OverridesPinStatsAndStayUntilOthersAreGiven) {
    const auto healthWith = [&](const StatOverrides& overrides) {
        const auto boss = CharacterModel::CreateForBattle(Context(), "0005_Thug", 1, 1, overrides);
        BuildStats(boss);
        // Initialized a second time without any overrides: those given when the boss was created
        // must still hold.
        boss->StatsModel->Init(1, 1, boss->Id, Content, *boss->MemoryContainer, false);
        return boss->StatsModel->Stats->Health.Value;
    };
    const StatOverride huge{StatName::MaxHealth, {.Value = 90000}};
    EXPECT_EQ(healthWith({}), 100);
    // Raising the maximum alone lifts the health with it. Health can then be set lower, to 40, but
    // not above the maximum: 400 on its own ends at the usual 100.
    EXPECT_EQ(healthWith(List<StatOverride>{huge}), 90000);
    EXPECT_EQ(healthWith(List<StatOverride>{huge, {StatName::Health, {.Value = 40}}}), 40);
    EXPECT_EQ(healthWith(List<StatOverride>{{StatName::Health, {.Value = 400}}}), 100);
}

// Leader skills replace by position and do not add to the list: with L and M unlocked, A and B go
// and C stays.
TEST_F(CharactersTest, UnlockedLeaderSkillsTakeThePlaceOfTheFirstSkills) {
    Characters& row = Row<CharactersList>("0001_Ada");
    row.Skills = "A,B,C";
    const auto ada = GiveCharacter("0001_Ada");
    const struct {
        const char* LeaderSkills;
        bool IsUnlocked;
        List<OptionalText> Skills;
    } cases[] = {{"L", true, {"L", "B", "C"}},
                 {"L,M", true, {"L", "M", "C"}},
                 {"L", false, {"A", "B", "C"}},
                 {"", true, {"A", "B", "C"}}};
    for (const auto& [leaderSkills, isUnlocked, skills] : cases) {
        row.LeaderSkills = leaderSkills;
        // Called again for each case, because the skills are read from the row when the stats
        // model is initialized.
        ada->StatsModel->Init(1, 1, "0001_Ada", Content, *ada->MemoryContainer, isUnlocked);
        EXPECT_EQ(ada->StatsModel->Skills.Select(&SkillModel::Id), skills) << leaderSkills << " " << isUnlocked;
    }
}

TEST_F(CharactersTest, ADummyComesFromTheCurveAloneAtHalfHealth) {
    CharacterStatsModel dummy;
    dummy.Stats = New<CharacterStats>();
    // No character id is passed in, so the stats carry -1 for it; the last argument comes back as
    // the character's class.
    dummy.UpdateDummyStats(1, 2, Content, {}, 3);
    const CharacterStats& stats = *dummy.Stats;
    EXPECT_EQ(
        (List<FixedPoint>{stats.Health.Value, stats.Attack.Value, stats.CharacterId.Value, stats.CharacterClass.Value}),
        (List<FixedPoint>{10000, 200, -1, 3}));
    EXPECT_EQ(dummy.Skills[0].Id, "Attack_Punch_0001");
}

TEST_F(CharactersTest, BattleCharactersTakeTheirIdsInOrderAndAnUnknownOneIsDrawn) {
    // The unknown id is replaced by a drawn character, and the expected one belongs to this time.
    Time = 7;
    const auto enemy = CharacterModel::CreateForBattle(Context(), "9999_Nobody", 1, 1);
    EXPECT_EQ(enemy->Id, "0003_Cleo");
    EXPECT_EQ(enemy->VisualId, enemy->Id);
    // RefIds are handed out in order of creation: the character, then its stats, progression and
    // memories. Creating them in another order would change the ids.
    EXPECT_EQ((List<int64_t>{enemy->StatsModel->RefId, enemy->Progression->RefId, enemy->MemoryContainer->RefId}),
              (List<int64_t>{enemy->RefId + 1, enemy->RefId + 2, enemy->RefId + 3}));
}

TEST_F(CharactersTest, ThePowerRatingWeighsStoredValuesAndEverySkillButTheFirst) {
    Row<CharactersList>("0001_Ada").Skills = "Strike_0001,Strike_0001,Strike_0001";
    Row<StatLimitsList>("Attack").MaxValue = 1;
    // The sum is 352. Of the three skills in the row two are counted, and the attack limit of 1
    // does not lower the result, as the rating works on the values before they are limited.
    EXPECT_EQ(GiveCharacter("0001_Ada")->GetPowerRating(Content), 400 * 0.25 + 10 + 100 * 2 + 12 + 2 * 10 + 2 * 5);
}

TEST_F(CharactersTest, ExperienceCarriesOverLevelsAndStopsAtTheLast) {
    CharacterProgressionModel progression;
    progression.Init(1, 1);
    // AddXp returns the number of levels gained, here 2, which use up 300 of the 350 and leave 50.
    EXPECT_EQ(progression.AddXp(350, Content), 2);
    EXPECT_EQ(progression.CurrentLevelXP, 50);
    progression.Init(9, 1);
    EXPECT_EQ(progression.AddXp(5000, Content), 1);
    // At the last level further experience is dropped: after a second 5000 the count still stands
    // at 4100.
    EXPECT_EQ(progression.AddXp(5000, Content), 0);
    EXPECT_EQ(progression.CurrentLevelXP, 4100);
    EXPECT_EQ(progression.GetMaxLevel(Content), 10);
}

TEST_F(CharactersTest, TheRosterIsOrderedByRarityThenLevelThenNewestFirst) {
    // Each one has to come before its predecessor. The first two differ only in age, the third has
    // the higher level, and the last beats that level 9 with its rarity alone.
    const List<Shared<CharacterModel>> worstFirst{GiveCharacter("0001_Ada", 1, 1), GiveCharacter("0001_Ada", 1, 1),
                                                  GiveCharacter("0001_Ada", 9, 1), GiveCharacter("0001_Ada", 1, 2)};
    for (int i = 1; i < worstFirst.Count(); ++i) EXPECT_LT(worstFirst[i]->CompareTo(*worstFirst[i - 1]), 0);
}

TEST_F(CharactersTest, AnUpgradeSpendsItemsAndCashAndUnlocksLeaderSkills) {
    Characters& row = Row<CharactersList>("0001_Ada");
    row.Skills = "A,B";
    row.LeaderSkills = "L";
    row.LeaderSkillUnlock = 2;
    const auto ada = GiveCharacter("0001_Ada");
    const auto ben = GiveCharacter("0002_Ben");
    // The stats are rebuilt before the skills are read, or the list would still be that of the
    // earlier level.
    const auto skillsOfAda = [&] { return BuildStats(ada), ada->StatsModel->Skills.Select(&SkillModel::Id); };
    EXPECT_EQ(skillsOfAda(), (List<OptionalText>{"A", "B"}));

    const int64_t notes = GiveXpItem("Notes")->RefId;
    // An id stands for one piece and not for the whole stack, so spending two notes means naming
    // their id twice.
    const List<int64_t> forAda{GiveXpItem("Manual")->RefId, notes, notes};
    const List<int64_t> forBen{GiveXpItem("Manual")->RefId};
    Run<UpgradeCharacterCommand>(forAda, ada, XpItems(), Root()->Cashier);
    Run<UpgradeCharacterCommand>(forBen, ben, XpItems(), Root()->Cashier);

    // The manual alone takes Ben to level 2 with nothing over. The same manual and two notes leave
    // Ada at level 2 with 150, so what exceeds a level is kept.
    EXPECT_TRUE(ada->Progression->Level == 2 && ada->Progression->CurrentLevelXP == 150);
    EXPECT_TRUE(ben->Progression->Level == 2 && ben->Progression->CurrentLevelXP == 0);
    EXPECT_EQ(Balance(CurrencyType::Cash), 1000 - 40 - 20);
    EXPECT_TRUE(XpItems()->IsEmpty());
    // Level 2 is where the row unlocks the leader skill, so L now stands in the place of A.
    EXPECT_EQ(skillsOfAda(), (List<OptionalText>{"L", "B"}));
}

TEST_F(CharactersTest, AnUpgradeIsRefusedWithoutItemsOrCash) {
    const auto ada = GiveCharacter("0001_Ada");
    const int64_t notes = GiveXpItem("Notes")->RefId;
    const auto refusal = [&](List<int64_t> items) {
        return Refusal<UpgradeCharacterCommand>(items, ada, XpItems(), Root()->Cashier);
    };
    EXPECT_EQ(refusal({}), "Need at least one xp item to upgrade character");
    // The second id is a real one, but it belongs to a character and not to an item.
    EXPECT_EQ(refusal({notes, ada->RefId}), "XpItem not in inventory");
    // The list names the same item 101 times, and the answer is about cash: the price is checked
    // before the amount that is held.
    EXPECT_EQ(refusal(List<int64_t>(101, notes)), "Cannot afford character upgrade!");
}

/// A material named in two columns is needed with the sum of both, and a refusal names the material that is short.
TEST_F(CharactersTest, EvolutionNeedsTheLastLevelAndTheSumOfEachMaterial) {
    // The first row needs 3 + 2 = 5 glass. The second, for Ben's alignment, needs one glass and
    // one ink.
    AddRows<EvolutionAmountsList>(R"(
        CharacterRarity AlignmentId RequiredMaterial1 MaterialRarity1 RequiredMaterialAmount1 RequiredMaterial4 MaterialRarity4 RequiredMaterialAmount4
        1               1           Glass             1               3                       Glass             1               2
        1               2           Glass             1               1                       Ink               1               1)");
    const auto refusal = [&](const auto& character) { return Refusal<EvolveCharacterCommand>(character, Materials()); };
    const auto ada = GiveCharacter("0001_Ada", 10);
    // Four would cover either column alone but not the two together, so a check made column by
    // column would let this pass.
    GiveMaterial("Glass", 4);
    EXPECT_EQ(refusal(GiveCharacter("0001_Ada", 9)), "Character needs to be max level for evolution");
    EXPECT_EQ(refusal(GiveCharacter("0001_Ada", 10, 5)), "Character is already max rarity");
    EXPECT_EQ(refusal(ada), "Material missing id:Glass");
    EXPECT_EQ(refusal(GiveCharacter("0002_Ben", 10)), "Material missing id:Ink");

    // Joins the stack that is there and makes it 6, of which 5 are spent and 1 is left.
    GiveMaterial("Glass", 2);
    // Set so that the test can see evolution reset it: the experience gathered at the old rarity
    // is lost, and the level goes back to 1.
    ada->Progression->CurrentLevelXP = 30;
    Run<EvolveCharacterCommand>(ada, Materials());
    EXPECT_TRUE(ada->Progression->Rarity == 2 && ada->Progression->Level == 1 && ada->Progression->CurrentLevelXP == 0);
    EXPECT_EQ(Materials()->Materials.Select([](const auto& stack) { return stack->Amount; }), List<int32_t>{1});
}

/// A column that asks for nothing, or for less than nothing, neither needs a stack nor adds to one.
TEST_F(CharactersTest, AnEvolutionColumnWithoutAPositiveAmountIsPassedOver) {
    // Ink is asked for with 0 and never given; coal is asked for with -3.
    AddRows<EvolutionAmountsList>(R"(
        CharacterRarity AlignmentId RequiredMaterial1 MaterialRarity1 RequiredMaterialAmount1 RequiredMaterial2 MaterialRarity2 RequiredMaterialAmount2 RequiredMaterial3 MaterialRarity3 RequiredMaterialAmount3
        1               1           Glass             1               2                       Ink               1               0                       Coal              1               -3)");
    GiveMaterial("Glass", 2);
    GiveMaterial("Coal", 5);
    const auto ada = GiveCharacter("0001_Ada", 10);
    Run<EvolveCharacterCommand>(ada, Materials());
    EXPECT_EQ(ada->Progression->Rarity, 2);
    // The used-up glass stays as a stack of 0. Coal stays at 5, where subtracting -3 would have
    // made it 8.
    EXPECT_EQ(Materials()->Materials.Select([](const auto& stack) { return stack->Amount; }), (List<int32_t>{0, 5}));
}

TEST_F(CharactersTest, NoCharacterIsTakenWhereTheCurveHasNoRow) {
    // A row without materials, so that nothing but the curve can stand in the way of the
    // evolution.
    AddRows<EvolutionAmountsList>("CharacterRarity AlignmentId\n1 1");
    const auto novice = GiveCharacter("0001_Ada", 1);
    const auto veteran = GiveCharacter("0001_Ada", 10);
    const List<int64_t> manual{GiveXpItem("Manual")->RefId};
    // Takes away both rows that would be reached: level 2 at rarity 1 by the upgrade, and level 1
    // at rarity 2 by the evolution.
    Content.Edit<CharacterCurveList>().RemoveAll([](const auto& row) { return row->Level == 2 || row->Rarity == 2; });

    EXPECT_THAT(ContentFailure<UpgradeCharacterCommand>(manual, novice, XpItems(), Root()->Cashier),
                testing::EndsWith("level 2, rarity 1"));
    EXPECT_THAT(Refusal<EvolveCharacterCommand>(veteran, Materials()), testing::EndsWith("level 1, rarity 2"));
}

TEST_F(CharactersTest, OnlyADuplicateIsScrappedOnlyOnceAndNeverForNothing) {
    const auto worse = GiveCharacter("0002_Ben", 1, 2);
    const auto better = GiveCharacter("0002_Ben", 1, 3);
    const auto refusal = [&](const auto& character) {
        return Refusal<ScrapCharacterCommand>(Roster(), Root()->Cashier, character);
    };
    // The better of the two cannot go, although there are two of the kind: only a copy that has an
    // equal or better one beside it counts as a duplicate.
    EXPECT_EQ(refusal(better), "Character doesn't have duplicates");
    // Without a box for the reward the command fails and the character stays, which is why the
    // same one can be scrapped further down.
    EXPECT_EQ(ContentFailure<ScrapCharacterCommand>(Roster(), Root()->Cashier, worse),
              "Gachabox not found, id: GachaBox_CharacterScrapEliteRarity2");

    AddRows<GachaBoxList>(R"(
        Id  BoxId                                ItemType  ItemId  ItemRarity  AmountMin
        s   GachaBox_CharacterScrapEliteRarity2  Currency  Cash    1           5)");
    Run<ScrapCharacterCommand>(Roster(), Root()->Cashier, worse);
    EXPECT_FALSE(Roster()->Contains(worse));
    EXPECT_EQ(Cashier().GetUnconsumedRewardEntries().back()->RewardSource, RewardSource::ScrappingCharacter);
    // The character has left the roster, so a second try does not find it and gives no second
    // reward.
    EXPECT_THAT(refusal(worse), testing::StartsWith("Could not find item with Refid:"));
}

}  // namespace
}  // namespace Velmora::Model
