/*
 * Builds twelve random skills from a seed, hands them to two teams of three and lets the battle
 * play itself for up to 30 advances. The test body has no expectation of its own and rests on the
 * checks that the fixture makes along the way. Every draw comes from one generator, so a seed
 * stands for one battle, and adding, removing or reordering draws changes the battles of all
 * seeds.
 */
#include "ArenaTest.h"
#include "core/text/Strings.h"
#include "model/content/CombatTables.h"

namespace Velmora::Model {
namespace {

using namespace Testing;
using SkillExpression::Operator;

/// Battles between characters whose skills are drawn at random, sense or no sense: they find the ways in which statuses
/// dispel, replace and grant one another while their pools are being walked.
class WildSkillsTest : public ArenaTest, public testing::WithParamInterface<int> {
protected:
    WildSkillsTest() {
        using enum StatName;
        // WildEffect refers to expressions by number, with Sort drawn from 0 and 1 and Condition
        // from 0, 2 and 3, so keep their order.
        AddExpression(Content, Operand::OfUser(Health), Operator::Subtract, Operand::OfTarget(Health));
        AddExpression(Content, Operand::OfTarget(Health), Operator::GreaterThan, 300);
        AddExpression(Content, Operand::OfUser(LastSkillId), Operator::Modulo, 2);
        SetRows<AIValuesList>(R"(
            Selection  Damage  DamageAxis                Healing  HealingAxis  Buff  DeBuff  Taunt  EnergySaving  EnergySavingAxis
            70,20,10   100     [2/1/THealth/TMaxHealth]  60       [1/1/1/1]    9     7       3      2             [1/0/UEnergy/UMaxEnergy])");
        while (_skills.Count() < 12) AddWildSkill();
    }

    List<std::string> WildTeam(int firstNumber) {
        List<std::string> team;
        for (int number = firstNumber; number < firstNumber + 3; ++number) {
            // Strike comes first, so each unit has a skill that is not left to chance. The draws
            // may repeat a skill. Braced lists are evaluated from left to right, which keeps the
            // order of draws the same with every compiler.
            const List<std::string> skills{"Strike_0001", OneOf(_skills), OneOf(_skills), OneOf(_skills)};
            team.Add(Enlist({Format("{0:D4}_Wild", number), Strings::Join(skills, ","), 600, OneOf<int>({20, 35}),
                             OneOf<int>({200, 330, 470}), 2}));
        }
        return team;
    }

private:
    // A value that is listed more than once is drawn more often. Callers with a braced list must
    // name T, as it cannot be deduced from one.
    template <class T>
    T OneOf(const List<T>& choices) {
        return _random.GetRandomElement(choices);
    }

    /// Now and then one of the skills made so far.
    std::string EarlierSkill(int oneIn) { return !_skills.empty() && _random.Next(oneIn) == 0 ? OneOf(_skills) : ""; }

    EffectRow WildEffect() {
        using enum StatName;
        // Drawn ahead of the rest because Dispels needs it: an effect never dispels its own
        // categories. With categories 2, a drawn 6 becomes 6 & ~2 = 4.
        const int32_t categories = OneOf<int32_t>({0, 1, 2, 4});
        return {.Reaches = static_cast<EffectTargets>(OneOf<int>({1, 2, 2, 2, 3, 4, 10, 10, 266, 514, 65546, 65551})),
                .Trigger = static_cast<Lasts>(OneOf<int>({0, 1, 1, 2, 2, 3, 3, 4, 5, 6, 7, 8, 9, 9, 10, 11, 12})),
                .Turns = OneOf<float>({-1, 0, 1, 2, 3}),
                .Chance = OneOf<float>({1, 1, 0.6f}),
                .Physical = OneOf<float>({0, 0, 0.7f}),
                .Direct = OneOf<float>({0, 0, 0, 9}),
                .Heal = OneOf<float>({0, 0, 0, 0.02f}),
                .Stat = OneOf<StatName>({None, Attack, Attack, Defence, Speed, Energy, CriticalChance, TauntDuration,
                                         StealthDuration, DisabledDuration, ConfusedDuration}),
                .Op = static_cast<StatOperator>(OneOf<int>({1, 1, 1, 4, 7})),
                .Value = OneOf<float>({1, 2, 3}),
                .Mode = static_cast<Stacking>(_random.Next(4)),
                .Limit = _random.Next(3),
                .Group = OneOf<int32_t>({0, 0, 1, 2}),
                .Categories = categories,
                .Dispels = OneOf<int32_t>({0, 0, 1, 2, 6}) & ~categories,
                .MaxTargets = _random.Next(3),
                .Condition = OneOf<int32_t>({0, 0, 0, 2, 3}),
                .Sort = _random.Next(2),
                .Proxy = EarlierSkill(12),
                .Grants = EarlierSkill(4)};
    }

    void AddWildSkill() {
        SkillRow skill{.Id = Format("Wild_01{0:D2}", _skills.Count()),
                       .Aim = static_cast<PrimaryTargets>(OneOf<int>({1, 2, 2, 5, 258, 516})),
                       .Trigger = static_cast<SkillTriggerType>(OneOf<int>({1, 1, 1, 1, 1, 1, 2, 3, 4, 9})),
                       .Cost = OneOf<float>({0, 1, 3}),
                       .Replaces = EarlierSkill(5)};
        for (int effects = 1 + _random.Next(3); effects > 0; --effects) skill.Effects.Add(WildEffect());
        AddSkill(Content, skill);
        // Added only when the skill is complete, so Replaces, Proxy and Grants can name earlier
        // skills but not the skill itself, and the references never form a circle.
        _skills.Add(skill.Id);
    }

    // Both members are initialised before the constructor body, which already draws from one and
    // fills the other.
    RandomModel _random{GetParam()};
    List<std::string> _skills;
};

// Another seed may be refused for a sound reason, such as reactions that nest too deep. These are not.
TEST_P(WildSkillsTest, TheBattleReplaysAtEveryWait) {
    MirrorCommands = false;
    const List<std::string> team = WildTeam(20);
    const List<std::string> enemies = WildTeam(30);
    Start(team, {enemies});
    // Begin-combat passives can end it at once; nothing but the end may follow the outcome.
    if (!IsOver(Combat())) Run<StartAutoplayCommand>(Root());
    // The bound ends battles in which neither side can win; running out of moves is not a failure.
    for (int move = 0; move < 30 && !IsOver(Combat()); ++move) Run<AdvanceCombatCommand>(Root());
}
// Range leaves out its end, so the seeds are 1 to 12.
INSTANTIATE_TEST_SUITE_P(Seeds, WildSkillsTest, testing::Range(1, 13));

}  // namespace
}  // namespace Velmora::Model
