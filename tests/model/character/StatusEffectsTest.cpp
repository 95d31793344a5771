/*
 * Drives status effects through a skirmish of allies against foes. An EffectRow says what a skill
 * does to its target and what it leaves there, Use applies it, and the checks read back remaining
 * turns, stat bonuses, wounds and groups in use. Time moves only where a test passes a turn, so a
 * status ages just when the test says so. Tests that run a table of cases on one character first
 * reset it to a copy of a neighbour, which therefore has to stay untouched.
 */
#include "model/character/effects/SkillEffect.h"
#include "support/model/Skirmish.h"

namespace Velmora::Model {
namespace {

using namespace Testing;
using enum StatName;

class StatusEffectsTest : public Skirmish {
protected:
    // Limit and group are fixed, so statuses made here share group 7 and the third application is
    // the first to find it full.
    static EffectRow Stacked(Stacking mode, float attack, float turns) {
        return {.Trigger = Lasts::ApplyForDuration,
                .Turns = turns,
                .Stat = Attack,
                .Value = attack,
                .Mode = mode,
                .Limit = 2,
                .Group = 7};
    }
};

TEST_F(StatusEffectsTest, StepsAndRollsAreExactlyThoseThatTheScreensRepeat) {
    const EffectRow stored{.Trigger = Lasts::ApplyForDuration, .Turns = 2};
    const auto with = [&](auto change) {
        // Works on a copy, so each case changes one or two fields of the same two-turn status and
        // no change leaks into the next case.
        EffectRow row = stored;
        change(row);
        return row;
    };
    const struct {
        const char* Name;
        EffectRow Effect;
        // Uses counts all applications, but steps and rolls are measured for the last one alone. A
        // hit costs two steps and one roll on top: "direct" goes from 1 step and 1 roll to 3 and
        // 2, "stored" from 1 and 2 to 3 and 3.
        int Uses, Steps, Rolls;
    } cases[] = {
        {"direct", {}, 1, 1, 1},
        {"direct hit", {.Physical = 1}, 1, 3, 2},
        {"direct, resisted", {.Chance = 0.5, .Physical = 1}, 1, 1, 1},
        {"stored", stored, 1, 1, 2},
        {"stored hit", with([](auto& row) { row.Physical = 1; }), 1, 3, 3},
        {"stored, resisted", with([](auto& row) { row.Chance = 0.5; }), 1, 1, 1},
        {"negative limit", with([](auto& row) { row.Limit = -1; }), 1, 0, 0},
        // NOLINTNEXTLINE(clang-analyzer-optin.core.EnumCastOutOfRange): a mode that no row can name
        {"unknown mode", with([](auto& row) { row.Mode = Stacking{9}; }), 1, 0, 1},
        {"ranked", with([](auto& row) { row.Mode = Stacking::KeepLongestDurations; }), 1, 0, 2},
        {"dropped", with([](auto& row) { row.Mode = Stacking::None, row.Limit = 1; }), 2, 1, 1},
        {"replacing", with([](auto& row) { row.Limit = 1, row.Physical = 1; }), 2, 2, 1},
        {"replacing without a hit", with([](auto& row) { row.Limit = 1, row.Trigger = Lasts::None; }), 2, 1, 1},
    };
    for (const auto& [name, effect, uses, steps, rolls] : cases) {
        const auto skill = SkillOf({effect});
        // Starts at 1, so a case with one use prepares nothing and a case with two fills its limit
        // of 1 beforehand.
        for (int i = 1; i < uses; ++i) Use(skill);
        // Cleared after the preparation, or the rolls of the earlier uses would count as well.
        RollsDrawn = 0;
        EXPECT_EQ(Use(skill), steps) << name;
        EXPECT_EQ(RollsDrawn, rolls) << name;
    }
}

// Rolls run on a scale where 65536 is 1, and the resistance is subtracted from the chance: 0.5 -
// 0.25 = 0.25, which is 16384. That roll still lands and 16385 does not. A chance of 0.125 falls
// below zero, so even roll 0 fails. A resistance of another kind changes nothing, and a chance of
// 1 lands at 65536 despite the matching resistance.
TEST_F(StatusEffectsTest, ResistanceLowersOnlyAnUncertainChance) {
    const struct {
        StatName Stat, Resistance;
        float Chance;
        int32_t Roll;
        bool Lands;
    } cases[] = {
        {DamageOverTime, BleedResistance, 0.5, 16384, true},      {DamageOverTime, BleedResistance, 0.5, 16385, false},
        {ConfusedDuration, ConfuseResistance, 0.5, 16385, false}, {DisabledDuration, StunResistance, 0.125, 0, false},
        {DisabledDuration, BleedResistance, 0.5, 32768, true},    {DisabledDuration, StunResistance, 1, 65536, true}};
    for (const auto& [stat, resistance, chance, roll, lands] : cases) {
        Foe().ResetToCopyOf(Foe(1));
        // Written after the reset, which would otherwise overwrite it with the neighbour's value.
        Foe()[resistance].Value = 0.25;
        Rolls = {roll};
        Use({.Trigger = Lasts::ApplyForDuration, .Chance = chance, .Stat = stat, .Value = 1});
        EXPECT_EQ(Foe()[stat].IsSet(), lands) << EnumName(stat) << " at roll " << roll;
    }
}

TEST_F(StatusEffectsTest, EachStackingModeTreatsTheLimitInItsOwnWay) {
    using enum Stacking;
    // Each application is {attack bonus, turns}. A replacement takes the old bonus back and never applies its own.
    const struct {
        // Replace overwrites the first status once two are held: bonuses 1 + 2 = 3, less the 1
        // taken back, leave 2. A fourth application overwrites the same place and finds no bonus
        // to take back, since the third never applied its 4, so 2 stands.
        Stacking Mode;
        List<std::pair<float, float>> Applications;
        // KeepLongestDurations orders by turns, longest first. At the limit a newcomer of 4 turns
        // takes the place of the one with 3, not of the shortest, which gives 4 and 2. A newcomer
        // that outlasts none is added behind them even past the limit: 3, 2, 2 with a bonus of 1 +
        // 2 + 4 = 7.
        List<int> Durations;
        // KeepHighestValues orders by value in the same manner: 4 takes the place of 2, so 3 - 2
        // leaves a bonus of 1. The value -2 is below both others and joins past the limit: 8 - 1 -
        // 2 = 5.
        int Bonus;
    } cases[] = {
        {None, {{1, 3}, {2, 2}, {4, 4}}, {3, 2}, 3},
        {Replace, {{1, 3}, {2, 2}, {4, 4}}, {4, 2}, 2},
        {Replace, {{1, 3}, {2, 2}, {4, 4}, {8, 5}}, {5, 2}, 2},
        {KeepLongestDurations, {{1, 2}, {2, 3}}, {3, 2}, 3},
        {KeepLongestDurations, {{1, 3}, {2, 2}, {4, 4}}, {4, 2}, 2},
        {KeepLongestDurations, {{1, 3}, {2, 2}, {4, 2}}, {3, 2, 2}, 7},
        {KeepHighestValues, {{1, 3}, {2, 2}, {4, 4}}, {4, 3}, 1},
        {KeepHighestValues, {{8, 3}, {-1, 2}, {-2, 4}}, {3, 2, 4}, 5},
    };
    for (const auto& [mode, applications, durations, bonus] : cases) {
        Foe().ResetToCopyOf(Foe(1));
        for (const auto& [attack, turns] : applications) Use(Stacked(mode, attack, turns));
        EXPECT_EQ(Durations(Foe()), durations) << EnumName(mode);
        EXPECT_EQ(Foe().Attack.Bonus, bonus) << EnumName(mode);
    }
}

TEST_F(StatusEffectsTest, EachTriggerActsAndEndsAtItsOwnMoments) {
    using enum Lasts;
    // The attack bonus and the wounds after landing, after another's turn, and after each of two own turns.
    const struct {
        Lasts Trigger;
        // Only ApplyForDuration gives its bonus back at the end; the other rows finish with 5 or
        // 10 although no status is left. ApplyOnExpire adds its bonus on landing and again on
        // expiry, but holds its wounds until the expiry. ApplyOncePerEveryTurn also counts the
        // other's turn, so its two turns are over one sample earlier and the wounds stop at 20.
        List<int> Bonus, Wounds;
    } cases[] = {
        {None, {5, 5, 5, 5}, {0, 0, 0, 0}},
        {ApplyForDuration, {5, 5, 5, 0}, {10, 10, 10, 10}},
        {ApplyOncePerTurn, {5, 5, 10, 10}, {10, 10, 20, 30}},
        {ApplyOnExpire, {5, 5, 5, 10}, {0, 0, 0, 10}},
        {ApplyDirect, {5, 5, 5, 5}, {10, 10, 10, 10}},
        {ApplyOncePerEveryTurn, {5, 10, 10, 10}, {0, 10, 20, 20}},
    };
    for (const auto& expected : cases) {
        Foe().ResetToCopyOf(Foe(1));
        List<int> bonus, wounds;
        Use({.Trigger = expected.Trigger, .Turns = 2, .Direct = 10, .Stat = Attack, .Value = 5});
        for (int turn = 0; turn < 4; ++turn) {
            // Sample 0 is taken right after landing. The flag is false for sample 1, another's
            // turn, and true for samples 2 and 3, the foe's own turns.
            if (turn > 0) PassTurn(Foe(), turn > 1);
            bonus.Add(Foe().Attack.Bonus.ToInt32());
            wounds.Add(Wounds(Foes)[0]);
        }
        EXPECT_EQ(bonus, expected.Bonus) << EnumName(expected.Trigger);
        EXPECT_EQ(wounds, expected.Wounds) << EnumName(expected.Trigger);
        EXPECT_TRUE(Durations(Foe()).empty()) << EnumName(expected.Trigger);
    }
}

/// The overlay shows a group's longest remaining duration. A group left empty stays until a dispel passes over it, and
/// a removal puts the group's last status in the place of the removed one.
TEST_F(StatusEffectsTest, AGroupShowsItsLongestTurnsLeftAndKeepsItsPlaceOnceEmpty) {
    // Reads the first group in use, so at least one has to exist. An emptied group still counts,
    // and shows -1.
    const auto turnsLeft = [&] { return Foe().ActiveStatusEffects().InUse().front()->CombinedDuration.ToInt32(); };
    Use({.Trigger = Lasts::ApplyForDuration, .Turns = 1, .Stat = Attack, .Value = 5});
    // Start and end of the turn are called apart to look between them: the start brings the one
    // turn down to 0 while the bonus still holds, and only the end removes the status and takes
    // the bonus back.
    Foe().UpdateUnitTurnStart(*Context(Foe(), Foe()), true);
    EXPECT_EQ(turnsLeft(), 0);
    EXPECT_EQ(Foe().Attack.Bonus, 5);
    Foe().UpdateUnitTurnEnd(*Context(Foe(), Foe()));
    EXPECT_EQ(turnsLeft(), -1);
    EXPECT_EQ(Foe().Attack.Bonus, 0);
    EXPECT_EQ(Foe().ActiveStatusEffectsCount(), 1);

    // Only the status of three turns has category 2, so the dispel below takes that one alone. The
    // last status, with one turn, then fills its place, which turns 3, 2, 1 into 1, 2.
    for (const auto& [turns, categories] : {std::pair{3.f, 2}, {2.f, 4}, {1.f, 4}}) {
        Use({.Trigger = Lasts::ApplyForDuration,
             .Turns = turns,
             .Mode = Stacking::None,
             .Limit = 3,
             .Group = 7,
             .Categories = categories});
    }
    ASSERT_EQ(Durations(Foe()), (List<int>{3, 2, 1}));
    Use({.Dispels = 2});
    EXPECT_EQ(Durations(Foe()), (List<int>{1, 2}));
    // The group emptied in the first half of the test is gone after this dispel, so the front
    // group is now group 7, whose longest status has two turns.
    EXPECT_EQ(Foe().ActiveStatusEffectsCount(), 1);
    EXPECT_EQ(turnsLeft(), 2);
}

TEST_F(StatusEffectsTest, AStatusThatLastsUntilAnEventEndsOnlyThroughItsOwnSkill) {
    using enum Lasts;
    for (const Lasts trigger : {ApplyUntilHit, ApplyUntilDamageTaken, ApplyUntilAllDamageTaken, ApplyUntilHittingEnemy,
                                ApplyUntilDamageDealt, ApplyUntilAllDamageDealt, ApplyNoDuration}) {
        SCOPED_TRACE(EnumName(trigger));
        Ally().ResetToCopyOf(Ally(1));
        // User and target are the same character, so the bearer both deals and takes the hit, and
        // for each trigger the status is gone by the time Use returns.
        Use(SkillOf({{.Trigger = trigger, .Direct = 1}}), Ally(), Ally());
        EXPECT_TRUE(Durations(Ally()).empty());
    }
    // Here the damage comes from a second skill, and the status stays, with -1 as its duration.
    Use({.Trigger = ApplyUntilDamageTaken});
    Use({.Physical = 1});
    EXPECT_EQ(Durations(Foe()), List<int>{-1});
}

TEST_F(StatusEffectsTest, DamageOverTimeKeepsTheAttackOfItsMomentAndOutlivesItsSource) {
    Use({.Trigger = Lasts::ApplyOncePerTurn, .Turns = 2, .Physical = 1});
    // The source leaves between the two hits, so the second has to work from what the status
    // itself kept.
    Allies->RemoveAt(0);
    Foe().Defence.Value = 1000;
    PassTurn(Foe());
    // The sum of both hits, one on landing and one at the foe's turn. The raised defence can touch
    // only the second.
    EXPECT_EQ(Wounds(Foes)[0], 150);
}

TEST_F(StatusEffectsTest, AnEveryTurnStatusDealsAtOnceOnlyWhenItIsInserted) {
    EffectRow effect{.Trigger = Lasts::ApplyOncePerEveryTurn,
                     .Turns = 1,
                     .Direct = 10,
                     .Mode = Stacking::KeepLongestDurations,
                     .Group = 1};
    Use(effect);
    EXPECT_EQ(Wounds(Foes)[0], 0);
    // Two turns outlast the stored one, so the new status is inserted ahead of it instead of being
    // added behind, and that is what deals the 10 at once. The first application met an empty
    // group and dealt nothing.
    effect.Turns = 2;
    Use(effect);
    EXPECT_EQ(Wounds(Foes)[0], 10);
}

TEST_F(StatusEffectsTest, DispellingRemovesACategoryAndAStoredDispelKeepsItOff) {
    const auto curse =
        SkillOf({{.Trigger = Lasts::ApplyForDuration, .Turns = 9, .Stat = Attack, .Value = -5, .Categories = 2},
                 {.Trigger = Lasts::ApplyForDuration, .Turns = 7, .Categories = 4}});
    Use(curse);
    // Categories are matched as bits: 3 covers 1 and 2 but not 4, so the status of nine turns
    // goes, its -5 attack is given back, and the one of seven turns stays.
    Use({.Dispels = 3});
    EXPECT_EQ(Durations(Foe()), List<int>{7});
    EXPECT_EQ(Foe().Attack.Bonus, 0);

    // This time the dispel is itself stored for a turn. The second curse then lands only with its
    // category 4 half, which is why 7 appears twice beside the 1 of the dispel.
    Use({.Trigger = Lasts::ApplyForDuration, .Turns = 1, .Dispels = 2});
    Use(curse);
    EXPECT_EQ(Durations(Foe()), (List<int>{7, 7, 1}));

    // The immunity outlasts its status until the next one is applied or taken back.
    PassTurn(Foe());
    EXPECT_FALSE(Foe().CanApplyCategories(2));
    Use(EffectRow{});
    EXPECT_TRUE(Foe().CanApplyCategories(2));
}

TEST_F(StatusEffectsTest, ADispelSetsOffWhatWaitsToExpireEvenIfThatDispelsItsOwnGroup) {
    Use({.Trigger = Lasts::ApplyOnExpire, .Turns = 5, .Direct = 30, .Group = 1, .Categories = 2, .Dispels = 4});
    // Applying the row above also made the foe immune to category 4, which would turn the next
    // status away. The copy keeps the stored status, as the durations 6 and 5 show.
    Foe().ResetToCopyOf(CharacterStats(Foe()));  // which forgets the immunity
    Use({.Trigger = Lasts::ApplyForDuration,
         .Turns = 6,
         .Mode = Stacking::KeepLongestDurations,
         .Group = 1,
         .Categories = 4});
    ASSERT_EQ(Durations(Foe()), (List<int>{6, 5}));

    // Removes the status of five turns, whose expiry deals 30 and dispels category 4. That is the
    // other member of its own group, so the group ends up empty and leaves too.
    Use({.Dispels = 2});
    EXPECT_EQ(Wounds(Foes)[0], 30);
    EXPECT_EQ(Foe().ActiveStatusEffectsCount(), 0);
}

/// The expiry dispels the status before it, which moves it forward in its group: what goes is the status that expired,
/// not the one that now stands where it stood.
TEST_F(StatusEffectsTest, AnExpiryThatMovesItsOwnStatusTakesOnlyThatOne) {
    Use({.Trigger = Lasts::ApplyOnExpire, .Turns = 5, .Limit = 3, .Group = 1, .Categories = 2, .Dispels = 4});
    Foe().ResetToCopyOf(CharacterStats(Foe()));  // which forgets the immunity
    // A limit of 3 leaves room for all the statuses of the test, so none is replaced on the way
    // in, and the order by turns puts the expiring one last.
    const auto lasting = [](float turns, int categories) {
        return EffectRow{.Trigger = Lasts::ApplyForDuration,
                         .Turns = turns,
                         .Mode = Stacking::KeepLongestDurations,
                         .Limit = 3,
                         .Group = 1,
                         .Categories = categories};
    };
    Use(lasting(7, 4));
    Use(lasting(6, 8));
    ASSERT_EQ(Durations(Foe()), (List<int>{7, 6, 5}));

    // The status at the end, 5, expires and dispels the 7 in front, whose place it then takes: 7,
    // 6, 5 becomes 5, 6. Removing by the old position would miss it; removing the status itself
    // leaves 6.
    Use({.Dispels = 2});
    EXPECT_EQ(Durations(Foe()), List<int>{6});
    PassTurn(Foe());
    EXPECT_EQ(Durations(Foe()), List<int>{5});
}

/// The same a group further: the expiry empties the group before the expiring one, and the last group in use takes
/// that place. The emptied group that leaves is the one that expired, and the lasting buff stays and ends in time.
TEST_F(StatusEffectsTest, AnExpiryThatMovesItsOwnGroupDropsOnlyThatGroup) {
    Use({.Trigger = Lasts::ApplyForDuration, .Turns = 9, .Categories = 8});
    Use(Buff(Defence, 50, 2));
    Use({.Trigger = Lasts::ApplyOnExpire, .Turns = 5, .Categories = 2, .Dispels = 4});
    Foe().ResetToCopyOf(CharacterStats(Foe()));  // which forgets the immunity
    Use({.Trigger = Lasts::ApplyForDuration, .Turns = 7, .Categories = 4});
    Use({.Dispels = 8});  // the last group takes the first one's place: 7, then the buff, then the expiry
    ASSERT_EQ(Durations(Foe()), (List<int>{7, 2, 5}));

    // The expiring group stands third. Its expiry empties the first group, and as the last one it
    // moves into that place, so the order is 5, 2 before it leaves itself.
    Use({.Dispels = 2});
    EXPECT_EQ(Durations(Foe()), List<int>{2});
    // Tells the buff from any other status that might have two turns left.
    EXPECT_TRUE(Foe().HasEffectOn(Defence));
    PassTurn(Foe());
    PassTurn(Foe());
    EXPECT_TRUE(Durations(Foe()).empty());
}

TEST_F(StatusEffectsTest, AnExpiryThatDispelsItselfIsRefused) {
    // Dispelling its own category on expiry would set the same expiry off again without end, so
    // the application fails instead.
    EXPECT_THAT(FailureOf([&] { Use({.Trigger = Lasts::ApplyOnExpire, .Categories = 1, .Dispels = 1}); }),
                testing::StartsWith("Status effect dispels itself on expiry"));

    // Through another status whose expiry dispels the first in turn.
    Use(SkillOf({{.Trigger = Lasts::ApplyOnExpire, .Group = 1, .Categories = 1, .Dispels = 2}}), Ally(), Foe(1));
    // The first status made the foe immune to category 2, and the second would be turned away
    // before the circle could be noticed.
    Foe(1).ResetToCopyOf(CharacterStats(Foe(1)));  // which forgets the immunity
    // Each row is acceptable alone; only with both on one target does the expiry of one lead back
    // to itself.
    const auto second = SkillOf({{.Trigger = Lasts::ApplyOnExpire, .Group = 2, .Categories = 2, .Dispels = 1}});
    EXPECT_THAT(FailureOf([&] { Use(second, Ally(), Foe(1)); }),
                testing::StartsWith("Status effect dispels itself on expiry"));
}

TEST_F(StatusEffectsTest, AReusedGroupStillShowsWhatItsLastStatusLeftBehind) {
    Use({.Trigger = Lasts::ApplyOncePerTurn, .Turns = 1, .Stat = TauntDuration, .Value = 1});
    // With a source given, the question is whether that character caused the effect, so the other
    // ally gets no for an answer.
    EXPECT_TRUE(Foe().HasEffectOn(TauntDuration, &Ally()));
    EXPECT_FALSE(Foe().HasEffectOn(TauntDuration, &Ally(1)));
    PassTurn(Foe());
    Use(EffectRow{});
    EXPECT_FALSE(Foe().HasEffectOn(TauntDuration));

    Use(Buff(Defence, 1, 1));
    // The buff touches only defence, but it takes over the emptied group, which still answers for
    // the taunt.
    EXPECT_TRUE(Foe().HasEffectOn(TauntDuration));
    // An effect no longer counts for its source once that source is dead.
    Ally().Health.Value = 0;
    EXPECT_FALSE(Foe().HasEffectOn(Defence, &Ally()));
}

TEST_F(StatusEffectsTest, AReadOnlyApplicationChangesNoStatAndStoresNothing) {
    Use({.Trigger = Lasts::ApplyForDuration, .Turns = 3, .Stat = Attack, .Value = 5, .Categories = 1});
    // If it landed for real, the skill below would leave a trace in each check: wounds, a changed
    // bonus, a granted skill, and the loss of this status, whose category 1 it dispels.
    const auto skill = SkillOf({{.Trigger = Lasts::ApplyForDuration,
                                 .Chance = 0.1f,
                                 .Physical = 1,
                                 .Stat = Attack,
                                 .Value = 9,
                                 .Dispels = 1,
                                 .Grants = "Strike_0001"}});
    int hits = 0;
    Foe().OnTakeDamage.Add([&](CharacterStats&, const Damage&) { ++hits; });
    // Apply hands back a run of steps, which has to be driven to its end before the results are
    // read. The hit is still announced to listeners, though no health is lost.
    skill->Apply(*Context(Ally(), Foe(), true), true).RunToEnd();

    EXPECT_EQ(hits, 1);
    EXPECT_EQ(Wounds(Foes)[0], 0);
    EXPECT_EQ(Foe().Attack.Bonus, 5);
    EXPECT_EQ(Durations(Foe()), List<int>{3});
    EXPECT_TRUE(Foe().Skills.empty());
}

// The second granted skill stands in for the first, so only taking them back last first empties the slot.
TEST_F(StatusEffectsTest, GrantedSkillsAreTakenBackLastFirst) {
    AddSkill(Content, {.Id = "Smash_0003", .Effects = {{}}});
    AddSkill(Content, {.Id = "Crush_0004", .Replaces = "Smash_0003", .Effects = {{}}});
    const int before = Foe().Skills.Count();
    Use({.Trigger = Lasts::ApplyForDuration, .Turns = 1, .Grants = "Smash_0003,Crush_0004"});
    // Two skills are granted but only one slot is added, because Crush sits over Smash in the same
    // slot and is its current skill.
    ASSERT_EQ(Foe().Skills.Count(), before + 1);
    EXPECT_EQ(Foe().Skills.back().CurrentSkill()->Id(), 4);

    PassTurn(Foe());
    EXPECT_EQ(Durations(Foe()), List<int>{});
    EXPECT_EQ(Foe().Skills.Count(), before);
}

TEST_F(StatusEffectsTest, TauntsAndStealthDecideWhereAnEffectCanBeAimed) {
    // Gives one number for each foe in order, 1 where the effect may be aimed at it.
    const auto aimable = [&](EffectTargets flags, CharacterStats& user) {
        SkillEffect effect;
        effect.Target = flags;
        return Foes->Select([&](const auto& foe) { return effect.CanApply(Parties(user, *foe)) ? 1 : 0; });
    };
    using enum EffectTargets;
    Foe(0).StealthDuration.Value = Foe(1).StealthDuration.Value = 1;
    EXPECT_EQ(aimable(Target, Ally()), (List<int>{0, 0, 1}));
    EXPECT_EQ(aimable(Target | Stealth, Ally()), (List<int>{1, 1, 1}));
    // With the only visible foe dead, stealth no longer shields the other two. If the dead may be
    // aimed at, that foe counts again and the hidden ones are out of reach.
    Foe(2).Health.Value = 0;
    EXPECT_EQ(aimable(Target, Ally()), (List<int>{1, 1, 0}));
    EXPECT_EQ(aimable(Target | Dead, Ally()), (List<int>{0, 0, 1}));

    // The taunt narrows an enemy's choice to the taunting foe, even though it is hidden. It does
    // not bind a user of its own side, for whom both living foes stay open.
    Use(Buff(TauntDuration, 1, 1));
    EXPECT_EQ(aimable(Target | Dead, Ally()), (List<int>{1, 0, 0}));
    EXPECT_EQ(aimable(Target, Foe(1)), (List<int>{1, 1, 0}));
}

}  // namespace
}  // namespace Velmora::Model
