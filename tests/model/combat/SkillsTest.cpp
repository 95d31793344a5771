/*
 * Exercises skills from table row to effect on a skirmish of three allies and three foes. A row is
 * loaded into a skill, the skill is applied through a context that picks targets and calls back
 * for damage and status effects, and the wounds or stat bonuses left on the units tell what
 * happened. Several tests use more than one skill on the same units, so their wounds add up from
 * one check to the next. Others are about lifetime: who keeps a skill alive while it grants
 * itself, is copied, or is applied step by step.
 */
#include "model/character/CharacterStatsModel.h"
#include "model/combat/skills/Skill.h"
#include "model/combat/skills/SkillContext.h"
#include "model/content/MemoryTables.h"
#include "model/content/SkillTables.h"
#include "support/model/FixtureTables.h"
#include "support/model/Skirmish.h"

namespace Velmora::Model {
namespace {

using namespace Testing;
using enum EffectTargets;
using SkillExpression::Operator;
using SkillsTest = Skirmish;
using When = SkillTriggerType;

TEST_F(SkillsTest, RowsBecomeEffectsWithTheirDefaults) {
    const auto skill = Learn({.Id = "Big_0042",
                              .Cost = 1.5,
                              .Replaces = "Strike_0001",
                              .Effects = {{.Turns = 2.7f, .Physical = 0.1f, .MaxTargets = -3},
                                          {.Limit = 4, .MaxTargets = 2, .Grants = "Nothing,Strike_0001"}}});
    EXPECT_EQ(skill->Id(), 42);
    EXPECT_EQ(skill->ReplaceId(), 1);
    const SkillEffect& first = skill->Effects()[0];
    // Turns are cut to whole numbers, 2.7 giving 2, and a negative target count means no limit.
    EXPECT_TRUE(first.HasDuration && first.DurationInTurns == 2 && first.MaxTargetCount == INT32_MAX);
    // Fixed-point numbers count in units of 1/65536 and are cut, not rounded: 0.1 is 6553.6 units
    // and is stored as 6553.
    EXPECT_EQ(first.ApplyStatusEffects[0].Damage.Physical.Value, 6553);
    EXPECT_EQ(first.ApplyStatusEffects[0].StackingLimit, INT32_MAX);
    const SkillEffect& second = skill->Effects()[1];
    EXPECT_TRUE(!second.HasDuration && second.MaxTargetCount == 2 && second.ApplyStatusEffects[0].StackingLimit == 4);
    // An id that names no skill is dropped from the grants without an error, which leaves
    // Strike_0001.
    EXPECT_EQ(second.ApplyStatusEffects[0].Skills.Count(), 1);

    EXPECT_FALSE(Load("Nothing"));
    EXPECT_EQ(FailureOf([&] { Learn({.Id = "Bare_0002"}); }),
              "SkillEffect not found, skillEffectId: , SkillId: Bare_0002");
}

TEST_F(SkillsTest, TheGrowthCurveScalesOnlyTheSkillsOwnStatChanges) {
    AddRows<MemoryCurvesList>(Content, "Curve Level Rarity Multiplier\n0 2 1 1.5");
    // For StatOperator::Expression the value column carries the id of an expression, not an
    // amount.
    const auto four = static_cast<float>(AddExpression(Content, 2, Operator::Add, 2));
    AddSkill(Content, {.Id = "Gift_0003", .Effects = {Buff(StatName::Speed, 10, 1)}});
    AddSkill(Content, {.Id = "Grown_0002",
                       .Effects = {{.Direct = 10, .Stat = StatName::Attack, .Value = 10, .Grants = "Gift_0003"},
                                   {.Stat = StatName::Defence, .Op = StatOperator::Expression, .Value = four}}});
    SkillModel grown;
    grown.Init("Grown_0002", Content, 2, 1);
    Use(grown.Skill);
    // The gift was only granted to the foe so far. Using it shows its speed change, made without
    // the curve.
    Use(Foe().Skills[0].Skill, Foe(), Foe());
    // The curve gives 1.5 at level 2 and rarity 1. Attack 10 becomes 15 and the computed defence 4
    // becomes 6, while the granted skill's 10 speed and the 10 direct damage stay as they are.
    EXPECT_EQ((List<FixedPoint>{Foe().Attack.Bonus, Foe().Defence.Bonus, Foe().Speed.Bonus, Wounds(Foes)[0]}),
              (List<FixedPoint>{15, 6, 10, 10}));
}

TEST_F(SkillsTest, AChainOfSeventeenIsRefusedAndLeavesNoTrace) {
    for (int i = 1; i <= 17; ++i)
        AddSkill(Content, {.Id = Format("S{0:D4}", i), .Effects = {{.Proxy = Format("S{0:D4}", i + 1)}}});
    EXPECT_THAT(FailureOf([&] { Load("S0001"); }),
                testing::AllOf(testing::HasSubstr("Referring skill sequence: S0001 > S0002 > "),
                               testing::EndsWith("S0016 > S0017")));
    // One link shorter, sixteen skills are accepted. That this loads also shows that the failed
    // attempt left no half-built skills behind.
    EXPECT_TRUE(Load("S0002"));
}

TEST_F(SkillsTest, ACircularSkillLivesAsLongAsAnyPartOfItIsHeld) {
    Shared<ISkill> skill =
        Learn({.Id = "Loop_0002",
               .Trigger = When::OnBeingHit,
               .Effects = {{.Trigger = Lasts::ApplyForDuration, .Turns = 1, .Grants = "Loop_0002"}}});
    EXPECT_EQ(skill->Effects()[0].ApplyStatusEffects[0].Skills[0], skill.Get());
    // Following the grants of such a skill would go round without end, so copying it and
    // collecting its stats both stop with an error.
    EXPECT_EQ(FailureOf([&] { Skill().CopyFrom(*skill); }), "Skill 2 grants itself");
    StatList stats;
    EXPECT_EQ(FailureOf([&] { CharacterStatsModel::AddStatsFromSkill(stats, {}, *skill, When::OnBeingHit); }),
              "Skill 2 grants itself");

    const std::weak_ptr<const void> graph = skill->Graph;
    // The test gives up its own reference here. From then on the status on the foe is the only
    // holder, and when its one turn has passed the whole graph has to go, although the skill
    // points to itself.
    Use(std::exchange(skill, nullptr));
    EXPECT_FALSE(graph.expired());
    PassTurn(Foe());
    EXPECT_TRUE(graph.expired());
}

TEST_F(SkillsTest, ACopyOwnsItsGrantedSkillsAndOutlivesItsSource) {
    AddSkill(Content, {.Id = "Gift_0002", .Trigger = When::OnUseSkill, .Effects = {Buff(StatName::Speed, 3, 1)}});
    Shared<ISkill> source =
        SkillOf({{.Stat = StatName::Attack, .Value = 5, .Proxy = "Strike_0001", .Grants = "Gift_0002"}});
    const auto copy = New<Skill>();
    copy->CopyFrom(*source);
    // Emptying the granted skill in the source and then dropping the source would show up in the
    // copy if they shared anything. The copy still yields 5 from its own effect and 3 from its
    // gift.
    source->Effects()[0].ApplyStatusEffects[0].Skills[0]->Effects().clear();
    source = nullptr;

    StatList stats;
    CharacterStatsModel::AddStatsFromSkill(stats, {}, *copy, When::Use);
    EXPECT_EQ(stats.Entries.Select(&StatListEntry::Value), (List<FixedPoint>{5, 3}));
    Use(copy);
    // The proxy strike is used by both team mates, 100 from each.
    EXPECT_EQ(Wounds(Foes)[0], 200);
}

TEST_F(SkillsTest, EnergyIsTestedWithItsBonusAndPaidFromItsValue) {
    const auto skill = Learn({.Id = "Dear_0002", .Cost = 3, .Effects = {{}}});
    Ally().Energy.Value = 2;
    EXPECT_FALSE(skill->ApplyEnergyCost(Ally()));
    EXPECT_EQ(Ally().Energy.Value, 2);
    Ally().Energy.Bonus = 1;
    EXPECT_TRUE(skill->ApplyEnergyCost(Ally()));
    // The bonus helps to pass the test, 2 + 1 against a cost of 3, but the payment comes out of
    // the value alone and stops at 0 instead of going to -1.
    EXPECT_EQ(Ally().Energy.Value, 0);
}

TEST_F(SkillsTest, TheFlagsOfAnEffectChooseWhomItReaches) {
    Ally(2).StealthDuration.Value = 1;
    Foe(2).Health.Value = 0.5;
    // Hits lists the allies 0 to 2, then the foes 0 to 2. TargetTeam means the target's mates
    // without the target, and NonTargetTeam the other side without the user. A unit reached by two
    // flags is hit twice. Ally 2 is hidden and foe 2, at half a point of health, counts as dead,
    // so they are reached only with Stealth or Dead.
    const struct {
        EffectTargets Flags;
        bool AimedAtSelf;
        List<int> Hits;
    } cases[] = {{User, false, {1, 0, 0, 0, 0, 0}},          {User | Target, true, {2, 0, 0, 0, 0, 0}},
                 {TargetTeam, false, {0, 0, 0, 0, 1, 0}},    {Target | TargetTeam | Dead, false, {0, 0, 0, 1, 1, 1}},
                 {NonTargetTeam, false, {0, 1, 0, 0, 0, 0}}, {NonTargetTeam | Stealth, false, {0, 1, 1, 0, 0, 0}},
                 {NonTargetTeam, true, {0, 0, 0, 1, 1, 0}}};
    for (const auto& [flags, aimedAtSelf, hits] : cases) {
        Use(SkillOf({{.Reaches = flags, .Stat = StatName::MemoryAmount, .Value = 1}}), Ally(),
            aimedAtSelf ? Ally() : Foe());
        List<int> reached;
        for (const auto& team : {Allies, Foes}) {
            // Reading the bonus also sets it back to 0, so the next case starts from nothing.
            for (const auto& unit : *team) reached.Add(std::exchange(unit->MemoryAmount.Bonus, 0).ToInt32());
        }
        EXPECT_EQ(reached, hits) << static_cast<int>(flags);
    }
}

TEST_F(SkillsTest, CandidatesAreFilteredThenSortedOrShuffledThenLimited) {
    const EffectTargets side = Target | TargetTeam;
    Foe(0).Speed.Value = 30;
    Foe(1).Speed.Value = 10;
    Foe(2).Speed.Value = 20;
    const auto speed = Operand::OfTarget(StatName::Speed);
    const int32_t slowestFirst = AddExpression(Content, Operand::OfUser(StatName::Speed), Operator::Subtract, speed);
    const int32_t isQuick = AddExpression(Content, speed, Operator::GreaterThan, 15);
    // Foe 1 would sort first at speed 10, but the condition has already removed it. Of the other
    // two, foe 2 at 20 comes before foe 0 at 30 and takes the only place.
    Use({.Reaches = side, .Direct = 1, .MaxTargets = 1, .Condition = isQuick, .Sort = slowestFirst});
    EXPECT_EQ(Wounds(Foes), (List<int>{0, 0, 1}));

    // Only the low 32 bits of a comparison count, so a difference of -40000 sorts as a positive one.
    Use({.Reaches = side,
         .Direct = 10,
         .MaxTargets = 1,
         .Sort = AddExpression(Content, 0.f, Operator::Subtract, 40000)});
    // In units of 1/65536, -40000 is -2621440000, and its low 32 bits read as 1673527296. The sort
    // therefore puts the last foe first, and it takes the 10.
    EXPECT_EQ(Wounds(Foes), (List<int>{0, 0, 11}));

    // 0 1 2 -> 2 1 0 -> 1 2 0 -> 1 0 2
    Rolls = {5, 3, 4};
    // Step i swaps place i with the place given by the roll modulo 3, here 2, 0 and 1. The limit
    // applies after the shuffle, so foes 1 and 0 are hit.
    Use({.Reaches = side | Random, .Direct = 100, .MaxTargets = 2});
    EXPECT_EQ(Wounds(Foes), (List<int>{100, 100, 11}));
}

// A mate that uses a proxy skill fires its own skills of use, as if the skill were its own.
TEST_F(SkillsTest, TeamMatesUseTheProxySkillOnTheCandidatesInTurn) {
    Ally(2).Attack.Value = 7;
    Ally(2).AddSkill(SkillOf({{.Reaches = User, .Stat = StatName::MemoryAmount, .Value = 1}}, When::OnUseSkill));
    Use({.Reaches = Target | TargetTeam, .Direct = 1, .MaxTargets = 1, .Proxy = "Strike_0001"});
    // The limit of one target holds for the direct damage but not for the proxy. Ally 1 strikes
    // foe 0 for 100 and ally 2 strikes foe 1 for 7.
    EXPECT_EQ(Wounds(Foes), (List<int>{101, 7, 0}));

    const int32_t isWeak = AddExpression(Content, Operand::OfUser(StatName::Attack), Operator::LessThan, 10);
    Use({.Reaches = Target | TargetTeam, .Proxy = "Strike_0001", .ProxyCondition = isWeak});
    // A mate that fails the condition does not use up a candidate. Ally 2 is the only one left, so
    // it gets the first foe, and 101 becomes 108.
    EXPECT_EQ(Wounds(Foes), (List<int>{108, 7, 0}));
    EXPECT_EQ(Ally(2).MemoryAmount.Bonus, 2);
}

TEST_F(SkillsTest, AUnitReactsOnceToBeingHitAndOnceToEachDamage) {
    for (const int foe : {0, 1}) {
        Foe(foe).AddSkill(SkillOf({{.Direct = 1}}, When::OnBeingHit));
        Foe(foe).AddSkill(
            Learn({.Id = "Dear_0002", .Trigger = When::OnDamageTaken, .Cost = 2, .Effects = {{.Direct = 10}}}));
    }
    Foe().Energy.Value = 3;
    Use(SkillOf({{.Reaches = Target | TargetTeam}, {.Physical = 1}, {.Physical = 1}}));
    // Both foes answer the hit once, with 1 each, even foe 1, which took no damage. Only foe 0 was
    // damaged, twice, and answers each time with 10.
    EXPECT_EQ(Wounds(Allies)[0], 2 * 1 + 2 * 10);
    EXPECT_EQ(Foe().Energy.Value, 1) << "the second reaction fires without paying";
}

// A defence this high leaves nothing of a physical blow. The unit still reacts to each damage of a skill that also
// hurt it, the empty one included.
TEST_F(SkillsTest, DamageThatComesToNothingProvokesNoReactionUnlessTheSkillAlsoHurt) {
    Foe().AddSkill(SkillOf({{.Direct = 10}}, When::OnDamageTaken));
    Foe().DefenceBase.Value = 2'000'000'000;
    Use({.Physical = 1});
    EXPECT_EQ(Wounds(Foes)[0], 0);
    EXPECT_EQ(Wounds(Allies)[0], 0);

    Use(SkillOf({{.Physical = 1}, {.Direct = 1}}));
    EXPECT_EQ(Wounds(Foes)[0], 1);
    EXPECT_EQ(Wounds(Allies)[0], 2 * 10);
}

TEST_F(SkillsTest, AReactionToAReactionIsTooDeep) {
    const Shared<ISkill> strike = Load("Strike_0001");
    // A depth of 5 is still accepted and 6 is one too many. Below, two units that answer each
    // other's hits would go on for good without this limit.
    for (const int depth : {5, 6}) {
        const auto context = Context(Ally(), Foe());
        context->ApplyDepth = depth;
        EXPECT_THAT(FailureOf([&] { strike->Apply(*context, true).RunToEnd(); }),
                    testing::StartsWith(depth < 6 ? "(no error)" : "Maximum skill apply depth exceeded"));
    }

    Foe().AddSkill(SkillOf({{.Direct = 1}}, When::OnBeingHit));
    Ally().AddSkill(SkillOf({{.Direct = 1}}, When::OnBeingHit));
    EXPECT_THAT(FailureOf([&] { Use({.Physical = 1}); }),
                testing::StartsWith("Maximum skill apply depth exceeded, skipping skill effect."));
    // The records of running reactions must be cleared even when the skill ends in an error, or
    // the foe would carry them into later skills.
    EXPECT_TRUE(Foe().Reactions == CharacterStats::ReactionDepths());
}

TEST_F(SkillsTest, SkillsThatFireOnUseRunFirstAndMayRemoveTheSlotsBeingWalked) {
    for (const When trigger : {When::OnUseSkill, When::OnBeingHit}) {
        CharacterStats& holder = trigger == When::OnUseSkill ? Ally() : Foe(1);
        const std::string id = Format("Shed_000{0}", static_cast<int>(trigger));
        AddSkill(Content, {.Id = id,
                           .Trigger = trigger,
                           .Effects = {{.Reaches = User, .Stat = StatName::Attack, .Value = 50, .Dispels = 1}}});
        // The status grants the same skill twice and shares its category with what that skill
        // dispels. The first copy to fire removes both, so the second must not run and the bonus
        // stays at 50, not 100.
        Use(SkillOf({{.Trigger = Lasts::ApplyForDuration, .Categories = 1, .Grants = id + ',' + id}}), Ally(1), holder);
        Use(Load("Strike_0001"), Ally(), Foe(1));
        EXPECT_TRUE(holder.Skills.empty());
        EXPECT_EQ(holder.Attack.Bonus, 50);
        EXPECT_EQ(Ally().LastSkillId.Value, trigger == When::OnUseSkill ? 9 : 1);
    }
    // Ally 0 has its bonus of 50 before its own first strike lands, so both strikes deal 150. If
    // the skill ran after the blow, the total would be 250.
    EXPECT_EQ(Wounds(Foes)[1], 300);
}

TEST_F(SkillsTest, AReactionThatAppliesTheSameStatusOverwritesThePendingDamage) {
    const EffectRow burn{.Trigger = Lasts::ApplyForDuration, .Direct = 10, .Group = 1};
    EffectRow ember = burn;
    ember.Reaches = User;
    ember.Direct = 1;
    Foe().AddSkill(SkillOf({ember}, When::OnBeingHit));
    Use(burn);
    // Both statuses share a group. The reaction runs before the burn's damage is dealt and
    // replaces it, so 1 is taken twice instead of 10 and 1.
    EXPECT_EQ(Wounds(Foes)[0], 2);
}

TEST_F(SkillsTest, AProxyContextCanBeSteppedAndItsScopesKept) {
    List<Shared<ISkillContext>> hits;
    List<std::pair<Shared<ISkillContext>, Shared<const ISkill>>> deferred;
    const auto callbacks = New<ProxyContext::Callbacks>(ProxyContext::Callbacks{
        .Random = [] { return 0; },
        .SkillInvoker =
            [&](ISkillContext& scope, const ISkill& skill, bool) {
                // Both the scope and the skill have to be retained here, since they are used again
                // long after this callback has returned.
                deferred.Add({Share(&scope), Retain(skill)});
                return Steps();
            },
        .StatusEffectApplier = [](auto&&...) {},
        .StatusEffectDamageApplier = [&](ISkillContext& scope, const Damage&) { hits.Add(Share(&scope)); }});

    // Neither the skill nor the context is held here.
    Steps steps = SkillOf({{.Reaches = Target | TargetTeam, .Physical = 1, .Proxy = "Strike_0001"}})
                      ->Apply(*New<ProxyContext>(callbacks, Parties(Ally(), Foe()), false), true);
    // Apply has only prepared the steps, and no damage comes before the first Next. By then the
    // temporary skill and context are out of scope, so the steps must keep both alive themselves.
    EXPECT_TRUE(hits.empty());
    steps.Next();
    EXPECT_EQ(hits.Count(), 1);
    steps.RunToEnd();
    steps = {};
    // The mates' strikes run only now, after the outer steps have been destroyed, so the retained
    // scopes may not depend on them.
    for (const auto& [scope, skill] : deferred) skill->Apply(*scope, false).RunToEnd();

    // Three hits come from the effect itself, one for each foe, and two from the deferred strikes
    // of the mates. No unit is wounded, because damage goes to the callback and nowhere else.
    ASSERT_EQ(hits.Count(), 5);
    EXPECT_EQ(hits[0]->Parent->CurrentSkill->Id(), 9001);
    EXPECT_TRUE(hits[3]->User == &Ally(1) && hits[3]->Target == &Foe(0));
    EXPECT_TRUE(hits[4]->User == &Ally(2) && hits[4]->Target == &Foe(1));
    EXPECT_EQ(Wounds(Foes), (List<int>{0, 0, 0}));
}

}  // namespace
}  // namespace Velmora::Model
