/*
 * Checks what a unit's overlay and the numbers that float up in battle show for given model
 * values. The overlay cases set health, class or statuses on one instance and read its images,
 * marks and summary rows. The number cases take instances from an ObjectPool, play them and read
 * their labels; a finished number goes back to its pool and is handed out again, so labels can
 * still hold text from an earlier play.
 */
#include "engine/assets/Resources.h"
#include "engine/scene/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/Label.h"
#include "game/combat/numbers/CombatUnitDamageEffect.h"
#include "game/combat/numbers/CombatUnitStatEffect.h"
#include "game/combat/overlay/CombatUnitUIOverlay.h"
#include "game/combat/overlay/StatusSummary.h"
#include "game/ux/Localization.h"
#include "model/character/effects/StatusEffect.h"
#include "model/character/stats/CharacterStats.h"
#include "model/combat/skills/Skill.h"
#include "support/game/GameTest.h"

namespace Velmora::Combat {
namespace {

using namespace Engine;
using Model::StatName;
using ::testing::ElementsAre;
using ::testing::FloatEq;

class UnitOverlayTest : public Testing::GameTest {
protected:
    void SetUp() override {
        StartPastTutorial();
        _overlay = Instantiate(Resources::LoadTemplate<CombatUnitUIOverlay>("UnitOverlay"));
    }

    /// The value, the loss and the gain.
    List<float> HealthFills() const {
        const Handle<SceneObject> bar = _overlay->Owner().FindDescendant("HealthBar");
        return List<std::string>{"Fill", "Loss", "Gain"}.Select(
            [&](const std::string& part) { return bar->FindChild(part)->GetComponent<Image>()->FillAmount(); });
    }

    // FloatEq allows for rounding in the last places, which plain equality of the fills would not.
    static auto Are(float value, float loss, float gain) {
        return ElementsAre(FloatEq(value), FloatEq(loss), FloatEq(gain));
    }

    Handle<CombatUnitUIOverlay> _overlay;
};

TEST_F(UnitOverlayTest, TheHealthBarShowsLossesGainsAndPreviewsAndGoesWithItsUnit) {
    _overlay->SetNormalizedHealth(0.8f);
    EXPECT_THAT(HealthFills(), Are(0.8f, 0, 0));
    // The loss keeps the old 0.8 in view behind the new 0.5. A preview set while that loss is
    // still showing is ignored, and it is not made up for once the loss has run out.
    _overlay->SetNormalizedHealth(0.5f);
    _overlay->SetNormalizedPreviewHealth(0.1f);
    EXPECT_THAT(HealthFills(), Are(0.5f, 0.8f, 0));
    Headless.RunFor(1);
    EXPECT_THAT(HealthFills(), Are(0.5f, 0, 0));

    // With nothing else showing, a preview puts the health that would be left in the value and the
    // present health in the loss.
    _overlay->SetNormalizedPreviewHealth(0.1f);
    EXPECT_THAT(HealthFills(), Are(0.1f, 0.5f, 0));
    // The 7 is cut to 1. For a gain the order is turned round: the gain jumps to the new health
    // while the value starts from the true 0.5, not from the previewed 0.1, and catches up within
    // the second.
    _overlay->SetNormalizedHealth(7);
    EXPECT_THAT(HealthFills(), Are(0.5f, 0, 1));
    Headless.RunFor(1);
    EXPECT_THAT(HealthFills(), Are(1, 0, 0));

    const auto canvas = _overlay->Owner().FindChild("Canvas")->GetComponent<Canvas>();
    // At no health the canvas is switched off, except while a target is being selected. Ending the
    // selection does not matter here, as any health above 0 brings the canvas back.
    _overlay->SetNormalizedHealth(0);
    EXPECT_FALSE(canvas->IsEnabled());
    _overlay->SetIsSelectionActive(true);
    EXPECT_TRUE(canvas->IsEnabled()) << "a revival could not be aimed";
    _overlay->SetIsSelectionActive(false);
    _overlay->SetNormalizedHealth(0.3f);
    EXPECT_TRUE(canvas->IsEnabled());
}

TEST_F(UnitOverlayTest, TheMarkFollowsTheAlignments) {
    const auto user = New<Model::CharacterStats>();
    const auto best = _overlay->MostEffectiveTarget(), even = _overlay->ModeratelyEffectiveTarget(),
               worst = _overlay->LeastEffectiveTarget();
    // Class 1 is strong against 3, and 2 against 1; turned round, 1 against 2 is the worst case.
    // Equal classes and the unknown class 9 count as even. For the own team the mark is the best
    // one whatever the classes are.
    for (const auto& [attacker, target, isOwnTeam, mark] : {std::tuple(1, 3, false, best),
                                                            {2, 1, false, best},
                                                            {1, 2, false, worst},
                                                            {3, 3, false, even},
                                                            {9, 2, false, even},
                                                            {1, 2, true, best}}) {
        user->CharacterClass.Value = attacker;
        _overlay->SetCharacterClass(target);
        _overlay->SetTargetEffectiveness(*user, isOwnTeam);
        // One overlay serves all the cases, so all three marks are checked: the one from the case
        // before must have gone out.
        for (const auto& each : {best, even, worst})
            EXPECT_EQ(each->IsActiveSelf(), each == mark) << attacker << target;
    }
}

TEST_F(UnitOverlayTest, OnlyStatusesThatDoSomethingAreShown) {
    const auto stats = New<Model::CharacterStats>();
    // The combined duration and stats are written by hand, because no battle is running that would
    // work them out from the effects.
    const auto add = [&](const std::string& id, Model::Damage damage, int attack, int turns) {
        const auto effect = New<Model::StatusEffect>();
        effect->Id = effect->IconId = id;
        effect->Trigger = Model::StatusEffect::TriggerType::ApplyOncePerTurn;
        effect->Damage = damage;
        Model::ActiveStatusEffect& active = stats->FindOrOpenActiveEffect(*effect);
        active.Effects.Take().StatusEffect = effect;
        active.CombinedDuration = turns;
        active.CombinedStats.Entries = {{.Name = StatName::Attack, .Value = attack}};
    };
    // This status lasts three turns but does no harm and changes Attack by 0, so there is nothing
    // to show.
    add("Marked", {}, 0, 3);
    _overlay->SetEffects(*stats);
    EXPECT_FALSE(_overlay->HasActiveStatusEffects());

    add("Poison", {.Direct = 5}, 0, 1);
    _overlay->SetEffects(*stats);
    EXPECT_TRUE(_overlay->HasActiveStatusEffects()) << "harm without a physical part is shown, though not named";

    add("Regeneration", {.Direct = -5}, 4, 2);
    // Three statuses give two rows. Marked is left out altogether, Poison has a row with an empty
    // text, and the negative direct damage of the third counts as healing.
    EXPECT_THAT(StatusSummary::AllOf(*stats).Select(&StatusSummary::Text), ElementsAre("", "Regeneration + Attack"));
}

// Each stack is named, and counted besides.
TEST_F(UnitOverlayTest, AStatusOfTwoStacksOfHarmNamesItTwice) {
    const auto stats = New<Model::CharacterStats>();
    const auto bleed = New<Model::StatusEffect>();
    bleed->Id = bleed->IconId = "Bleed";
    bleed->Trigger = Model::StatusEffect::TriggerType::ApplyOncePerTurn;
    bleed->Damage = {.Physical = 8};
    Model::ActiveStatusEffect& active = stats->FindOrOpenActiveEffect(*bleed);
    // Both stacks go into one active status, which is why they make a single row with a count of
    // 2.
    active.Effects.Take().StatusEffect = bleed;
    active.Effects.Take().StatusEffect = bleed;
    active.CombinedDuration = 2;

    const List<StatusSummary> rows = StatusSummary::AllOf(*stats);
    ASSERT_EQ(rows.Count(), 1);
    EXPECT_EQ(rows[0].Text, "Damage over time + Damage over time");
    EXPECT_EQ(rows[0].StackCount, 2);
}

// The skills that a status grants are named with the harm or healing that it does every turn; a guard that lasts a
// while and grants a riposte is told by the stat that it changes.
TEST_F(UnitOverlayTest, AGrantedSkillIsNamedOnlyWithWhatItsStatusDoesEveryTurn) {
    const auto stats = New<Model::CharacterStats>();
    // The effects hold the address of this skill, so it has to live until the summary rows have
    // been read.
    Model::Skill riposte({.Id = 22});
    const auto add = [&](const std::string& id, Model::StatusEffect::TriggerType trigger, Model::Damage damage) {
        const auto effect = New<Model::StatusEffect>();
        effect->Id = effect->IconId = id;
        effect->Trigger = trigger;
        effect->Damage = damage;
        effect->Skills.Add(&riposte);
        Model::ActiveStatusEffect& active = stats->FindOrOpenActiveEffect(*effect);
        active.Effects.Take().StatusEffect = effect;
        active.CombinedDuration = 2;
        active.CombinedStats.Entries = {{.Name = StatName::Attack, .Value = 1}};
    };
    // Both statuses grant the skill and change Attack. Only the second also does harm every turn,
    // so only its row names the harm and the skill before the stat.
    add("OnGuard", Model::StatusEffect::TriggerType::ApplyForDuration, {});
    add("Scald", Model::StatusEffect::TriggerType::ApplyOncePerTurn, {.Physical = 4});

    const std::string attack = Texts().GetStatName(StatName::Attack);
    const std::string harm = Texts().GetDamageTypeName(UX::Localization::DamageName::PhysicalDamageOverTime);
    EXPECT_THAT(StatusSummary::AllOf(*stats).Select(&StatusSummary::Text),
                ElementsAre(attack, Format("{0} + {1} + {2}", harm, Texts().GetSkillName(22), attack)));
}

TEST_F(UnitOverlayTest, NumbersAreSignedRoundedAndReusedOnTheBattlesClock) {
    Core::ObjectPool pool(Resources::LoadTemplate<CombatUnitDamageEffect>("DamageNumber"));
    // Returns the texts of the labels that the number shows, in their order in the template. The
    // pool's count moves each number to a place of its own.
    const auto play = [&](Model::Damage damage, const std::string& contributor = {}) {
        const auto number = pool.CreateInstance();
        number->Play({}, pool.Count() * 5, damage, contributor);
        return number->GetComponentsInChildren<Label>().Select(
            [](const Handle<Label>& label) { return label->Text(); });
    };
    // Damage is shown as a loss, so the sign is turned: 12.6 becomes -13 and a direct -12.4
    // becomes +12. A half is rounded away from zero, 2.5 to -3.
    EXPECT_THAT(play({.Physical = 12.6, .IsCriticalAttack = true}), ElementsAre("Critical", "-13"));
    EXPECT_THAT(play({.Direct = -12.4}), ElementsAre("+12"));
    EXPECT_THAT(play({.Direct = 2.5}, "Ada "), ElementsAre("Ada -3"));
    EXPECT_THAT(play({.Physical = 20, .Direct = 6.4}), ElementsAre("-26", "-6")) << "the burn under the total";
    // The total adds the sizes of both parts, 20 + 6 = 26, even though the direct part heals; the
    // healing then stands below it with its own sign.
    EXPECT_THAT(play({.Physical = 20, .Direct = -6, .IsCriticalAttack = true}, "Ada "),
                ElementsAre("Critical", "Ada -26", "Ada +6"));

    // With the time scale at 0, two seconds bring none of the five numbers to their end. At the
    // normal scale they all finish and return to the pool.
    Time::SetScale(0);
    Headless.RunFor(2);
    EXPECT_EQ(pool.Count(), 5);
    Time::SetScale(1);
    Headless.RunFor(2);
    EXPECT_EQ(pool.Count(), 0);
    // A sixth number is played, but the capacity stays at 5, so a returned one was used. Here a
    // small loss keeps its sign and reads -0.
    EXPECT_THAT(play({.Physical = 0.2}), ElementsAre("-0"));
    EXPECT_EQ(pool.Capacity(), 5);
}

TEST_F(UnitOverlayTest, ANumberCarriesItsTotalAndItsDirectPartWhicheverOfThemShows) {
    Core::ObjectPool pool(Resources::LoadTemplate<CombatUnitDamageEffect>("DamageNumber"));
    const auto number = pool.CreateInstance();
    // Plays the same number again and again and reads its labels by name, whether or not they are
    // shown.
    const auto texts = [&](Model::Damage damage) {
        number->Play({}, 0, damage);
        return List<std::string>{"PhysicalText", "CriticalText", "DamageOverTimeText", "HealOverTimeText"}.Select(
            [&](const std::string& name) {
                return number->Owner().FindDescendant(name)->GetComponent<Label>()->Text();
            });
    };
    // A direct part of 0 is written to the healing label as +0, while the label for harm stays
    // empty. The critical label gets the same total as the plain one, though this hit is not
    // critical.
    EXPECT_THAT(texts({.Physical = 30}), ElementsAre("-30", "-30", "", "+0"));
    EXPECT_THAT(texts({.Direct = -12}), ElementsAre("+12", "+12", "", "+12"));
    // The label of the other kind of direct part keeps what it had.
    EXPECT_THAT(texts({.Direct = 5}), ElementsAre("+5", "+5", "-5", "+12"));
    // The total is 20 + 6 = 26 again. The -5 is left over from the play before, since healing
    // writes only its own label.
    EXPECT_THAT(texts({.Physical = 20, .Direct = -6}), ElementsAre("-26", "-26", "-5", "+6"));
}

TEST_F(UnitOverlayTest, APoolHandsOutItsFirstFreeNumberAndTakesOneBackByASwapWithTheLastInUse) {
    Core::ObjectPool pool(Resources::LoadTemplate<CombatUnitDamageEffect>("DamageNumber"));
    for (int i = 0; i < 3; ++i) pool.CreateInstance();
    // The handles are taken before anything is released, because a release changes which number
    // stands at an index.
    const auto first = pool[0], last = pool[2];
    for (int i = 0; i < 3; ++i) EXPECT_EQ(pool[i]->PoolIndex(), i);

    // The pool keeps the numbers in use before Count() and the free ones from there on. Releasing
    // index 0 of three swaps it with index 2 and lowers the count to 2, so the released number is
    // the first free one and is the next to be handed out.
    first->Release();
    EXPECT_EQ(pool.Count(), 2);
    EXPECT_EQ(pool[0], last);
    EXPECT_EQ(last->PoolIndex(), 0);
    EXPECT_EQ(pool[2], first);
    EXPECT_EQ(first->PoolIndex(), 2);
    EXPECT_FALSE(first->Owner().IsActiveSelf());
    EXPECT_EQ(pool.CreateInstance(), first);
    EXPECT_EQ(pool.Capacity(), 3);

    // The last in use swaps with itself.
    first->Release();
    EXPECT_EQ(pool[2], first);
    EXPECT_EQ(pool.Count(), 2);
}

TEST_F(UnitOverlayTest, AStatChangeShowsItsRoundedAmountWithASignOnlyForALossAndWhatTheStatHasComeTo) {
    Core::ObjectPool pool(Resources::LoadTemplate<CombatUnitStatEffect>("StatLabel"));
    // The value that the stat has come to is passed before the change, but the change comes first
    // in the text returned. A label that is switched off reads as hidden, which tells it from an
    // empty one.
    const auto play = [&](StatName stat, Lumo::Sdk::FixedPoint value, Lumo::Sdk::FixedPoint change) {
        const auto label = pool.CreateInstance();
        label->Play({}, 0, stat, value, change);
        const auto shown = [&](std::string_view name) {
            const Handle<SceneObject> text = label->Owner().FindDescendant(name);
            return text->IsActiveSelf() ? text->GetComponent<Label>()->Text() : "hidden";
        };
        return shown("DeltaText") + " " + shown("ValueText");
    };
    // Value and change are rounded separately: 105.4 gives 105 and 5.4 gives 5, without a plus. A
    // loss of 3.6 becomes -4.
    EXPECT_EQ(play(StatName::Attack, 105.4, 5.4), "5 105");
    EXPECT_EQ(play(StatName::Attack, 96.4, -3.6), "-4 96");
    EXPECT_EQ(play(StatName::Speed, -0.4, -1.2), "-1 0") << "never -0";
    // A change that rounds to 0 is still shown, as 0.
    EXPECT_EQ(play(StatName::Defence, 1.2, 0.2), "0 1");
    EXPECT_EQ(play(StatName::DisabledDuration, 2, 2), "2 2");
    EXPECT_EQ(play(StatName::MaxHealth, 12.6, 12.4), "12 13") << "a stat without a row";
}

}  // namespace
}  // namespace Velmora::Combat
