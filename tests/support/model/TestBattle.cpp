/*
 * Provides what a test needs to fight a whole battle: five characters with their skills, a command
 * that starts the fight, and a check for its end. `AddVeterans` fills the tables and returns the
 * character ids, which can serve as entries of `Waves`. `BeginTestBattleCommand` turns its lists
 * into an `Encounter` and hands that to the `CombatModel`, whose latest turn action `IsOver`
 * inspects.
 */
#include "support/model/TestBattle.h"

#include "core/types/Describe.h"
#include "model/character/CharacterInventoryModel.h"
#include "model/content/CharacterTables.h"
#include "model/content/CombatTables.h"
#include "support/model/FixtureTables.h"
#include "support/model/SkillRows.h"

using namespace Velmora::Model;

namespace Testing {
namespace {

using enum StatName;
using Aim = PrimaryTargets;
using Reach = EffectTargets;
using SkillExpression::Operator;

// Ties the ailments to their cure: `Ailment`, "Cut_0106" and "Bomb_0107" put their effects in this
// category, and "Mend_0201" dispels it.
constexpr int32_t c_harmful = 1;

// The amount may be negative, as in "Daze_0109", which adds -2 to speed for two turns.
EffectRow Ailment(StatName stat, float amount, float chance) {
    return {.Trigger = Lasts::ApplyForDuration,
            .Turns = 2,
            .Chance = chance,
            .Stat = stat,
            .Value = amount,
            .Mode = Stacking::KeepLongestDurations,
            .Limit = 2,
            .Categories = c_harmful};
}

// Works on its own copy of the effect. It is needed with `Buff`, whose result otherwise reaches
// the skill's target.
EffectRow On(Reach units, EffectRow effect) {
    effect.Reaches = units;
    return effect;
}

// Adds its two expression rows to the content at once, but only returns the skills; the caller has
// to add those. The expressions come first because the skills below embed their ids.
List<SkillRow> Attacks(FakeContent& content) {
    // The difference grows as the target weakens: for a user with 1000 health, targets with 300
    // and 800 give 700 and 200. "Finish_0104" sorts by it and takes one target.
    const int32_t weakestFirst =
        AddExpression(content, Operand::OfUser(Health), Operator::Subtract, Operand::OfTarget(Health));
    // The plain 1 converts to a constant `Operand`, so this compares the user's final `Role` value
    // with 1. It is the proxy condition of "Gang_0105", which names "Jab_0101" as its proxy.
    const int32_t isLeader = AddExpression(content, Operand::OfUser(Role), Operator::Equal, 1);
    const Reach side = Reach::Target | Reach::TargetTeam;
    return {
        {.Id = "Jab_0101", .Effects = {{.Physical = 1}}},
        {.Id = "Sweep_0102", .Cost = 3, .Effects = {{.Reaches = side, .Physical = 0.7f}}},
        {.Id = "Spray_0103",
         .Cost = 2,
         .Effects = {{.Reaches = side | Reach::Random, .Physical = 0.9f, .MaxTargets = 2}}},
        {.Id = "Finish_0104",
         .Cost = 2,
         .Effects = {{.Reaches = side, .Physical = 1.8f, .MaxTargets = 1, .Sort = weakestFirst}}},
        {.Id = "Gang_0105", .Cost = 3, .Effects = {{.Physical = 1, .Proxy = "Jab_0101", .ProxyCondition = isLeader}}},
        {.Id = "Cut_0106",
         .Cost = 2,
         .Effects = {{.Physical = 0.8f},
                     {.Trigger = Lasts::ApplyOncePerTurn,
                      .Turns = 3,
                      .Chance = 0.8f,
                      .Physical = 0.3f,
                      .Stat = DamageOverTime,
                      .Value = 1,
                      .Mode = Stacking::None,
                      .Limit = 3,
                      .Categories = c_harmful}}},
        {.Id = "Bomb_0107",
         .Cost = 2,
         .Effects = {{.Trigger = Lasts::ApplyOnExpire, .Turns = 1, .Physical = 2, .Categories = c_harmful}}},
        {.Id = "Stun_0108", .Cost = 3, .Effects = {{.Physical = 1}, Ailment(DisabledDuration, 1, 0.5f)}},
        {.Id = "Daze_0109",
         .Cost = 2,
         .Effects = {{.Physical = 0.6f}, Ailment(ConfusedDuration, 1, 0.4f), Ailment(Speed, -2, 1)}},
    };
}

// Skills that leave out `Aim` are aimed at an enemy, as "Vanish_0205" is: its damage goes to that
// enemy, while `On` turns the stealth to the user. None of the characters below lists
// "Brace_0206"; it is granted by the effect of "Guard_0207", so the two ids must stay in step.
List<SkillRow> Supports() {
    const Aim anyAlly = Aim::User | Aim::UserTeam;
    return {
        {.Id = "Mend_0201", .Aim = anyAlly, .Cost = 3, .Effects = {{.Heal = 0.2f, .Dispels = c_harmful}}},
        {.Id = "Raise_0202",
         .Aim = Aim::UserTeam | Aim::Dead,
         .Cost = 5,
         .Effects = {{.Reaches = Reach::Target | Reach::Dead, .Heal = 0.1f}}},
        {.Id = "Rally_0203",
         .Aim = Aim::User,
         .Cost = 3,
         .Effects = {{.Reaches = Reach::User | Reach::TargetTeam,
                      .Trigger = Lasts::ApplyForDuration,
                      .Turns = 2,
                      .Stat = Attack,
                      .Field = StatField::Multiplier,
                      .Value = 0.3f,
                      .Mode = Stacking::KeepHighestValues,
                      .Limit = 1}}},
        {.Id = "Taunt_0204",
         .Aim = Aim::User,
         .Cost = 2,
         .Effects = {Buff(TauntDuration, 1, 2), Buff(Defence, 100, 2)}},
        {.Id = "Vanish_0205", .Cost = 2, .Effects = {{.Physical = 1.2f}, On(Reach::User, Buff(StealthDuration, 1, 2))}},
        {.Id = "Brace_0206",
         .Aim = Aim::User,
         .Trigger = SkillTriggerType::OnDamageTaken,
         .Effects = {On(Reach::User, Buff(Defence, 10, 1))}},
        {.Id = "Guard_0207",
         .Aim = Aim::User,
         .Trigger = SkillTriggerType::OnBeginCombat,
         .Cost = 1,
         .Effects = {{.Reaches = Reach::User,
                      .Trigger = Lasts::ApplyForDuration,
                      .Turns = 3,
                      .Mode = Stacking::None,
                      .Limit = 1,
                      .Grants = "Brace_0206"}}},
    };
}

}  // namespace

// Adds the command's own fields to those of its base in the type description; a new field has to
// be named here too to be part of it.
DESCRIBE(BeginTestBattleCommand) {
    type.Base<CombatCommand>().FIELDS(PlayerCharacterRefIds, Waves, Levels, Rarities);
}

BeginTestBattleCommand::BeginTestBattleCommand(const Shared<VelmoraModel>& root, List<int64_t> playerCharacterRefIds,
                                               List<List<std::string>> waves, List<List<int32_t>> levels,
                                               List<List<int32_t>> rarities)
    : CombatCommand(root),
      PlayerCharacterRefIds(std::move(playerCharacterRefIds)),
      Waves(std::move(waves)),
      Levels(std::move(levels)),
      Rarities(std::move(rarities)) {}

void BeginTestBattleCommand::ExecuteCombatCommand(ModelCommandContext& context) {
    // The seed is the command's time, so running it again with the same time gives the same seed.
    Encounter encounter{.RandomSeed = context.Time,
                        .PlayerCharacters = Velmora->CharacterInventoryDynamic->GetTeam(PlayerCharacterRefIds)};
    CombatModel& combat = CombatModel::GetOrCreate(*Velmora, context);
    // A wave without a row of values gets 1 for every slot, so an empty list means level 1 and
    // rarity 1 throughout. A row that is present must cover each slot of its wave: with two waves
    // and levels {{5, 6}}, the first wave gets 5 and 6 and the second gets 1.
    const auto at = [](const List<List<int32_t>>& values, int wave, int slot) {
        return values.HasIndex(wave) ? values[wave][slot] : 1;
    };
    for (int wave = 0; wave < Waves.Count(); ++wave) {
        // The reference stays valid while the slots are filled, because no further wave is
        // appended until the inner loop ends.
        EnemyWave& enemies = encounter.EnemyWaves.emplace_back();
        for (int slot = 0; slot < Waves[wave].Count(); ++slot) {
            enemies.EnemyCharacters.Add(CharacterModel::CreateForBattle(
                context, Waves[wave][slot], at(Levels, wave, slot), at(Rarities, wave, slot)));
        }
    }
    // Has to be set before the call below, which passes it on as an argument.
    Velmora->CurrentBattleType = VelmoraModel::CombatMissionType::Debug;
    combat.StartEncounter(std::move(encounter), context, Velmora->CurrentBattleType);
}

List<std::string> AddVeterans(FakeContent& content) {
    // `Attacks` runs once, before the first pass of the loop, so both expression rows exist by the
    // time any skill is stored.
    for (const SkillRow& skill : Attacks(content)) AddSkill(content, skill);
    for (const SkillRow& skill : Supports()) AddSkill(content, skill);
    // Blanks separate the cells, so the skills of a character are joined by commas alone. Each id
    // must match one from `Attacks` or `Supports`.
    AddRows<CharactersList>(content, R"(
        Id           Skills                                     ClassId  Health  Attack  Defence  Speed  Energy  InitialEnergy  CriticalChance  CriticalDamage  Clone
        0101_Chief   Jab_0101,Sweep_0102,Rally_0203,Stun_0108   1        1500    40      100      9      5       2              0.2             1.5             true
        0102_Wall    Jab_0101,Taunt_0204,Guard_0207,Gang_0105   2        2000    30      150      7      5       2              0.1             1.5             true
        0103_Medic   Jab_0101,Mend_0201,Raise_0202,Daze_0109    3        1200    30      80       8      5       2              0.1             1.5             true
        0104_Knife   Jab_0101,Cut_0106,Vanish_0205,Finish_0104  1        1100    50      50       11     5       2              0.3             2               true
        0105_Gunner  Jab_0101,Spray_0103,Bomb_0107,Sweep_0102   2        1300    45      60       10     5       2              0.2             1.5             true)");
    // Changes the curve rows that are in the table now; rows added later keep their own value.
    for (const auto& curve : content.Edit<CharacterCurveList>()) curve->CriticalChance = 1;

    // `AddRows` only appends, so the table is emptied first to leave "AI_Default" as its single
    // row.
    content.Edit<AIValuesList>().clear();
    AddRows<AIValuesList>(content, R"(
        Id          Selection  Damage  DamageAxis                Healing  HealingAxis               Buff  DeBuff  Taunt  EnergySaving  EnergySavingAxis
        AI_Default  70,20,10   100     [2/1/THealth/TMaxHealth]  60       [2/0/THealth/TMaxHealth]  15    15      15     2             [1/0/UEnergy/UMaxEnergy])");
    // The same ids in the same order as in the grid above; a change to one needs the other.
    return {"0101_Chief", "0102_Wall", "0103_Medic", "0104_Knife", "0105_Gunner"};
}

bool IsOver(const CombatModel& combat) {
    // Needs at least one recorded action, so ask only after the encounter has produced some. Only
    // the latest action counts, whichever side it favours, and a forfeit ends the battle as well.
    const ActionType last = combat.TurnActions.back().Type;
    return last == ActionType::Victory || last == ActionType::Defeat || last == ActionType::Forfeit;
}

}  // namespace Testing
