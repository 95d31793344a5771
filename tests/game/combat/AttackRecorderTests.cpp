/*
 * Records the use of a skill on six units and checks the playback that comes out: its impacts, the
 * reactions it set off, its first blow and the camera shot chosen from these. Recording changes
 * the units' stats at once, while what the actors show stays as it was until the impacts are
 * played. A test therefore prepares stats, skills or rolls first, records, and then compares the
 * playback with the actors. Two tests stand apart from this: the sums of a hit by kind, and the
 * estimates, which try a skill without changing anybody.
 */
#include "game/combat/attacks/AttackPlayer.h"
#include "game/combat/attacks/AttackRecorder.h"
#include "game/combat/camera/CombatCameraController.h"
#include "model/combat/skills/Skill.h"

#include "game/combat/targeting/DamageEstimates.h"
#include "support/model/Skirmish.h"

namespace Velmora::Combat {
namespace {

using namespace Testing;
using Model::Damage;
using Model::FixedPoint;
using testing::ElementsAre;

/// The three allies and the three foes, as actors 0 to 5.
class OnStage : public Skirmish {
public:
    // Allies come first, so team 0 holds actors 0 to 2 and team 1 holds actors 3 to 5, and each
    // Index equals the place in its list. The tests rely on this when they name Actors[0] as the
    // user and Actors[3] as the target.
    OnStage() {
        for (const auto& members : {Allies, Foes}) {
            const Shared<Team>& team = _teams.emplace_back(New<Team>());
            team->Index = _teams.Count() - 1;
            // The inner loop adds to Actors alone, so the reference into _teams stays good
            // throughout. Each actor is handed the skirmish's own shared stats, which is how a
            // change made through Foe() reaches Actors[3].
            for (const Shared<CharacterStats>& stats : *members) {
                const Shared<Actor>& actor = Actors.emplace_back(New<Actor>(stats));
                actor->Index = Actors.Count() - 1;
                actor->Team = team;
            }
        }
    }

    /// The first ally uses it on the first foe.
    Shared<SkillPlayback> Record(const Shared<ISkill>& skill) {
        // The lambda holds the context itself, which keeps it alive for as long as the recorder
        // draws rolls from it.
        const auto rolls = Context(Ally(), Foe());
        return AttackRecorder(Actors, [rolls] { return rolls->RandomInt(); }).Record(Parties(Ally(), Foe()), *skill);
    }

    List<Shared<Actor>> Actors;

private:
    List<Shared<Team>> _teams;
};

TEST_F(OnStage, OneWhoHasHelpedItsSideTurnsToTheFirstOpponentFromARandomPlaceOn) {
    // Whoever follows a run of allies is the more likely to be faced.
    for (const auto [start, faced] : {std::pair{0, 3}, {2, 3}, {3, 3}, {4, 4}, {5, 5}}) {
        // Starts 0 and 2 fall among the allies and run on to actor 3, while 3, 4 and 5 are
        // opponents already and are taken as they are.
        EXPECT_EQ(OpponentFrom(Actors, *Actors[0], start), Actors[faced]) << start;
    }
    Actors[4]->Stats()->Health.Value = 0;
    EXPECT_EQ(OpponentFrom(Actors, *Actors[0], 4), Actors[4]) << "a fallen one is faced as well";
    const List<Shared<Actor>> allies =
        Actors.Where([&](const Shared<Actor>& actor) { return actor->IsAllyOf(*Actors[0]); });
    // With nobody but allies in the list, the search must come to an end and give nothing, not
    // settle for an ally.
    EXPECT_FALSE(OpponentFrom(allies, *Actors[0], 1));
}

TEST_F(OnStage, AnAttackHasAnImpactForEachEffectOnEachUnitAndHidesThemUntilThen) {
    // Both flags are needed to reach all three foes, since TargetTeam by itself leaves out the
    // target.
    const auto attack = Record(SkillOf({{.Reaches = EffectTargets::Target | EffectTargets::TargetTeam, .Physical = 1},
                                        Buff(StatName::Speed, -1, 2),
                                        {.Physical = 20}}));

    // What the impact takes from the first foe, turned positive. An impact that does not change
    // this foe counts as 0.
    const auto lost = [&](const Impact& impact) { return -impact.Changes.ValueOr(Actors[3]).Health.ToInt32(); };
    // The first effect gives three impacts, of which only the first is on this foe, the status
    // gives one and the last blow one. That blow can take no more than the 900 left of 1000 after
    // the first 100.
    EXPECT_THAT(attack->Impacts.Select(lost), ElementsAre(100, 0, 0, 0, 900));
    EXPECT_THAT(attack->Impacts[1].HitTargets.Keys(), ElementsAre(Actors[4]));
    // The foe has already fallen in its stats, but it still appears alive and at full health,
    // because no impact has been played yet.
    EXPECT_FALSE(Actors[3]->IsAlive());
    EXPECT_TRUE(Actors[3]->SeemsAlive());
    EXPECT_EQ(Actors[3]->Shown().Health, 1000);
}

TEST_F(OnStage, ARiposteSetsOffFromTheBlowThatProvokesItAndRollsBeforeIt) {
    Foe().AddSkill(SkillOf({{.Physical = 1}}, SkillTriggerType::OnBeingHit));
    // At a half chance the riposte's critical hangs on its roll. The fourth in the list below is 0
    // and makes it critical.
    Foe().CriticalChance.Value = 0.5;
    // The heal's two, the blow's attack, the riposte's attack and defence, the blow's defence.
    Rolls = {65536, 65536, 65536, 0, 65536, 65536};
    const auto attack = Record(SkillOf({{.Reaches = EffectTargets::User, .Heal = 0.1}, {.Physical = 1}}));

    // All six are used up. The riposte draws its two before the blow draws its last, so another
    // order would give the 0 to a different roll.
    EXPECT_EQ(RollsDrawn, 6);
    ASSERT_EQ(attack->Triggered.Count(), 1);
    const SkillPlayback& riposte = *attack->Triggered[0];
    EXPECT_EQ(riposte.Attacker, Actors[3]);
    // An index into the attack's own impacts: 0 is the heal, 1 the blow.
    EXPECT_EQ(riposte.SetOffAt, 1) << "the blow, and not the heal before it";
    EXPECT_EQ(riposte.FirstBlowIsCritical, Optional<bool>(true));
    EXPECT_EQ(attack->FirstBlowIsCritical, Optional<bool>(false)) << "the heal";
    // Each playback keeps to its own changes, although the riposte was worked out in the middle of
    // the blow.
    EXPECT_THAT(attack->Impacts[1].Changes.Keys(), ElementsAre(Actors[3]));
    EXPECT_THAT(riposte.Impacts[0].Changes.Keys(), ElementsAre(Actors[0]));
}

TEST_F(OnStage, AnAttacksShotGoesByItsFirstBlowTheSkillsOwnSequenceAndWhoControlsTheTarget) {
    // A critical blow, before or after a status.
    Ally().CriticalChance.Value = 1;
    const auto firstBlowIsCritical = [&](List<EffectRow> effects) {
        // Filled afresh for each recording, so that none depends on what the one before it left
        // over.
        Rolls = std::deque<int32_t>(8, 0);
        return Record(SkillOf(std::move(effects)))->FirstBlowIsCritical;
    };
    EXPECT_EQ(firstBlowIsCritical({{.Physical = 1}, Buff(StatName::Speed, -1, 2)}), Optional<bool>(true));
    // Only the first effect counts: the blow that follows the status does not make this true.
    EXPECT_EQ(firstBlowIsCritical({Buff(StatName::Speed, -1, 2), {.Physical = 1}}), Optional<bool>(false));
    EXPECT_EQ(firstBlowIsCritical({{.Reaches = EffectTargets::Stealth, .Physical = 1}}), Optional<bool>())
        << "nobody is reached";

    const auto attack = Record(SkillOf({{.Physical = 1}}));
    // Asks anew at each call, so that what is changed below in the teams or in the playback is
    // seen without recording again.
    const auto shot = [&] { return CombatCameraController::ShotOf(*attack, "Pike"); };
    ASSERT_TRUE(shot());
    // A side that nobody steers is a computer's, whichever side it is.
    EXPECT_TRUE(shot()->Traits.NpcTarget);
    Actors[3]->Team->IsPlayerControlled = true;
    EXPECT_FALSE(shot()->Traits.NpcTarget);

    // The skill leaves the choice to its user, and the shot keeps to the skill.
    attack->Skill = New<Model::Skill>(Model::Skill::Traits{.Sequence = Model::SkillSequence::Preferred});
    // The user's own preference has to be something else, or the next line could not tell whether
    // the shot had replaced the skill's choice with it.
    ASSERT_EQ(Ally().PreferredSequence, Model::SkillSequence::Melee);
    EXPECT_EQ(shot()->Traits.Sequence, Model::SkillSequence::Preferred);

    // The shot is of whom the first blow reaches, who need not be the one chosen.
    Actors[0]->Team->IsPlayerControlled = true;
    // Control is now the other way round: the user is steered and the foe is not, so NpcTarget
    // reveals which of the two the shot went by.
    Actors[3]->Team->IsPlayerControlled = false;
    const auto healFirst = Record(SkillOf({{.Reaches = EffectTargets::User, .Heal = 0.1}, {.Physical = 1}}));
    EXPECT_EQ(healFirst->FirstBlowTarget, Actors[0]);
    EXPECT_FALSE(CombatCameraController::ShotOf(*healFirst, "Pike")->Traits.NpcTarget);
    const auto sweep = Record(SkillOf({{.Reaches = EffectTargets::TargetTeam, .Physical = 1}}));
    EXPECT_EQ(sweep->FirstBlowTarget, Actors[4]) << "the first of the target's side but the target";

    attack->FirstBlowTarget = {};
    EXPECT_FALSE(shot()) << "nobody reached";
}

TEST_F(OnStage, AReactionThatReachesNobodyIsStillAnAttackOfItsOwn) {
    // Nobody is hidden.
    Foe().AddSkill(SkillOf({{.Reaches = EffectTargets::Stealth, .Physical = 1}}, SkillTriggerType::OnBeingHit));
    const auto attack = Record(SkillOf({{.Physical = 1}}));
    // The reaction is kept with its attacker even though it has no impact, so whoever plays it
    // must not count on a first one.
    ASSERT_EQ(attack->Triggered.Count(), 1);
    EXPECT_EQ(attack->Triggered[0]->Attacker, Actors[3]);
    EXPECT_TRUE(attack->Triggered[0]->Impacts.empty());
}

TEST_F(OnStage, OnlyAStatusOfASkillSetOffInTheAttackerItselfTellsThatItFailed) {
    // Each roll fails a chance of a half: the attack's own status on the foe, and its user's reaction to hitting
    // itself.
    Ally().AddSkill(SkillOf({{.Reaches = EffectTargets::User, .Chance = 0.5, .Stat = StatName::Speed, .Value = 1}},
                            SkillTriggerType::OnBeingHit));
    List<Shared<Actor>> resisted;
    // The recorder is built by hand here because Record passes no callback for a status that
    // failed.
    const auto rolls = Context(Ally(), Foe());
    AttackRecorder(
        Actors, [rolls] { return rolls->RandomInt(); },
        [&](const Shared<Actor>& actor, const Model::StatusEffect&) { resisted.Add(actor); })
        .Record(Parties(Ally(), Foe()), *SkillOf({{.Chance = 0.5, .Stat = StatName::Speed, .Value = 1},
                                                  {.Reaches = EffectTargets::User, .Physical = 1}}));
    EXPECT_THAT(resisted, ElementsAre(Actors[0]));
}

TEST_F(OnStage, ASkillSetOffInTheAttackerItselfMovesTheBarsWithTheBlowAndFloatsNoNumber) {
    Ally().AddSkill(SkillOf({{.Reaches = EffectTargets::User, .Heal = 0.1}}, SkillTriggerType::OnBeingHit));
    const auto attack = Record(SkillOf({{.Reaches = EffectTargets::User, .Physical = 1}, {.Physical = 1}}));

    ASSERT_EQ(attack->Impacts.Count(), 2) << "one for each of the attack's own effects";
    EXPECT_TRUE(attack->Triggered.empty());
    // The blow on the user sets off the heal, which gets neither an impact nor a playback of its
    // own. It goes into this impact's Changes, which move the bars, and stays out of the numbers
    // that float up.
    const Impact& blow = attack->Impacts[0];
    ASSERT_THAT(blow.HitTargets.Keys(), ElementsAre(Actors[0]));
    // A heal is negative direct damage, so any sum below 0 would be the heal showing through.
    for (const Damage& number : blow.HitTargets.Values()[0].Buckets()) EXPECT_GE(number.Direct, 0) << "no heal";
    EXPECT_THAT(blow.Changes.Keys(), ElementsAre(Actors[0]));
}

TEST(HitDamage, SumsEachKindOfHitApart) {
    HitDamage hit(Model::SkillSequence::Melee);
    for (const Damage& damage : {Damage{.Physical = 5, .IsCriticalAttack = true}, Damage{.Physical = 1},
                                 Damage{.Physical = 7, .IsCriticalDefence = true}, Damage{.Physical = 2}}) {
        hit.Add(damage);
    }
    // The ordinary hits come first with 1 + 2 = 3, then the critical defence with 7 and the
    // critical attack with 5.
    EXPECT_THAT(hit.Buckets().Select([](const Damage& sum) { return sum.Physical.ToInt32(); }), ElementsAre(3, 7, 5));
}

TEST_F(OnStage, AnEstimateCountsOnlyWhatIsCertainAndChangesNobody) {
    // Gives the foe a status of two turns for the skill's dispel to work on, so that a dispel
    // carried out in earnest would be noticed below.
    Use({.Trigger = Lasts::ApplyForDuration, .Turns = 2, .Stat = StatName::Speed, .Value = 1, .Categories = 1});
    const auto skill = SkillOf({{.Physical = 1, .Dispels = 1},
                                {.Chance = 0.5, .Physical = 3},
                                {.Stat = StatName::Energy, .Op = StatOperator::AddPermanent, .Value = -2},
                                {.Reaches = EffectTargets::User, .Heal = 0.25}});
    UpdateDamageEstimates(Actors, *Actors[0], *Actors[3], *skill);

    // Only the certain blow counts. The one with a half chance is three times as strong and would
    // have raised the 100 far higher.
    EXPECT_EQ(Actors[3]->DamageEstimate.Physical, 100);
    EXPECT_EQ(Actors[3]->EnergyEstimate, -2);
    // The heal of 0.25 is entered as negative damage, a quarter of 1000.
    EXPECT_EQ(Actors[0]->DamageEstimate.Direct, -250);
    EXPECT_THAT(Durations(Foe()), ElementsAre(2)) << "the dispel was only tried";
    EXPECT_THAT(Wounds(Foes), ElementsAre(0, 0, 0));
}

}  // namespace
}  // namespace Velmora::Combat
