/*
 * Checks how a lost battle is turned into a tip, and how won experience is laid out across levels.
 * The tip table needs no running game: small builders make skills, fighters and moves by hand, and
 * every row goes through the same analyzer. The other two tests start a game past the tutorial,
 * because they need its content for experience and level limits.
 */
#include "game/combat/results/DefeatTipAnalyzer.h"
#include "game/combat/results/MissionEndSlot.h"
#include "model/character/CharacterModel.h"
#include "model/character/CharacterStatsModel.h"
#include "model/character/effects/SkillEffect.h"
#include "model/character/stats/CharacterStats.h"
#include "model/combat/TurnAction.h"
#include "model/combat/skills/Skill.h"
#include "support/game/GameTest.h"

namespace Velmora {
namespace {

using namespace Model;
using Characters = DefeatTipAnalyzer::Characters;

// Fighter stores these numbers unchanged as the character type, so their order, from Dps at 1 to
// Support at 5, has to agree with the types that the analyzer reads.
enum Part { Dps = 1, Tank, Assassin, Caster, Support };

Shared<ISkill> MakeSkill(int cost, PrimaryTargets aim, int targets, List<StatListEntry> changes = {}) {
    const auto skill = New<Skill>(Skill::Traits{.EnergyCost = cost, .PrimaryTarget = aim});
    SkillEffect& effect = skill->Effects().emplace_back();
    effect.MaxTargetCount = targets;
    if (!changes.empty()) effect.ApplyStatusEffects.emplace_back().Stats.Entries = changes;
    return skill;
}

Shared<CharacterModel> Fighter(Part part,
                               const List<Shared<ISkill>>& skills = {MakeSkill(0, PrimaryTargets::Enemy, 1)}) {
    const auto character = New<CharacterModel>();
    character->StatsModel = New<CharacterStatsModel>();
    character->StatsModel->Stats = New<CharacterStats>();
    character->StatsModel->Stats->CharacterType.Value = int(part);
    for (const Shared<ISkill>& skill : skills) character->StatsModel->Skills.emplace_back().Skill = skill;
    return character;
}

TurnAction Move(int skill, bool byPlayer = true) {
    TurnAction move;
    move.Type = ActionType::UnitSkill;
    move.SkillIndex = skill;
    move.PlayerControlled = byPlayer;
    return move;
}

TEST(DefeatTips, TheFirstRuleThatAppliesGivesTheTip) {
    using enum PrimaryTargets;
    const auto basic = MakeSkill(0, Enemy, 1), costly = MakeSkill(3, Enemy, 1), sweep = MakeSkill(0, Enemy, 3);
    const auto hex = MakeSkill(1, Enemy, 1, {{.Name = StatName::Attack, .Value = -1}});
    const auto refill = [](PrimaryTargets aim) {
        return MakeSkill(3, aim, 1, {{.Name = StatName::Energy, .Value = 1}});
    };
    // A row's roster is its team and bench together. Support is asked for before Tank, and Tank
    // before Dps. A move whose index is past the skills, such as 4 for a fighter with one, or that
    // points at a null skill, does not count as using a stronger ability. A refill that reaches
    // only its user does not help a teammate with a costly skill, while one for the whole team
    // does.
    const struct {
        std::string Tip;
        Characters Team, Bench;
        int Enemies;
        List<TurnAction> Moves;
    } cases[] = {
        {"USE_SUPPORT", {Fighter(Dps)}, {Fighter(Tank), Fighter(Support)}, 3, {Move(0)}},
        {"USE_TANK", {Fighter(Support)}, {Fighter(Tank), Fighter(Dps)}, 1, {}},
        {"USE_DPS_OR_ASSASSIN", {Fighter(Tank)}, {Fighter(Dps), Fighter(Assassin)}, 1, {}},
        {"USE_DPS", {Fighter(Tank)}, {Fighter(Dps), Fighter(Caster)}, 1, {}},
        {"USE_ASSASSIN", {Fighter(Tank)}, {Fighter(Assassin)}, 1, {}},
        {"USE_CASTER", {Fighter(Assassin)}, {Fighter(Dps), Fighter(Caster)}, 1, {}},
        {"USE_NON_BASIC_ABILITIES", {Fighter(Dps, {hex, costly})}, {}, 3, {Move(0), Move(1)}},
        {"USE_NON_BASIC_ABILITIES", {Fighter(Dps)}, {}, 1, {Move(4)}},
        {"USE_NON_BASIC_ABILITIES", {Fighter(Dps, {basic, nullptr})}, {}, 1, {Move(1)}},
        {"", {Fighter(Dps, {basic, hex})}, {}, 2, {Move(0), Move(1)}},
        {"USE_AOE_ABILITIES", {Fighter(Dps, {MakeSkill(0, Enemy, INT32_MAX)})}, {}, 3, {Move(0, false)}},
        {"", {Fighter(Dps, {sweep})}, {}, 3, {}},
        {"USE_ENERGY_ABILITIES", {Fighter(Dps, {costly}), Fighter(Tank, {refill(User)})}, {}, 1, {}},
        {"", {Fighter(Dps, {costly, refill(User)})}, {}, 1, {}},
        {"", {Fighter(Dps, {costly}), Fighter(Tank, {refill(UserTeam)})}, {}, 1, {}},
    };
    const auto analyzer = New<DefeatTipAnalyzer>();
    for (const auto& each : cases) {
        Characters roster = each.Team;
        roster.AddRange(each.Bench);
        // The rows are walked by reference, so a row's address less the start of the array is its
        // index, which names the row that failed.
        EXPECT_EQ(analyzer->GetBattleTip(each.Team, roster, each.Enemies, each.Moves), each.Tip) << &each - cases;
    }
}

using AftermathTest = Testing::GameTest;

TEST_F(AftermathTest, ExperienceIsCountedAcrossLevels) {
    StartPastTutorial();
    const auto& content = Game().Content();
    const auto now = New<CharacterProgressionModel>();
    now->Init(5, 2);
    const int32_t need = now->XpRequiredForLevel(content);
    const int32_t before = need / 2;
    // Enough for all of level 5 and all of level 6, so what was there before is left over at level
    // 7. With needs of 100 and 120, 50 is there before and 220 is gained: 270 less 220 leaves 50.
    const int32_t gained = need + CharacterProgressionModel::XpRequiredForLevel(6, 2, content);
    now->AddXp(before + gained, content);

    const XpProgress progress = XpProgress::Since(5, before, *now, content);
    EXPECT_EQ(progress.Gained, gained);
    EXPECT_NEAR(progress.BarStart, 0.5, 0.05);
    // Each level passed adds a whole bar, and the rest is measured against the need of the level
    // reached.
    EXPECT_FLOAT_EQ(progress.BarEnd, 2 + float(before) / float(now->XpRequiredForLevel(content)));
}

TEST_F(AftermathTest, WithoutABattleTipATeamThatCanGrowIsToldTo) {
    StartPastTutorial();
    const auto member = GiveCharacter("0013_Character_InesCalloway");
    EXPECT_EQ(DefeatTipAnalyzer::GetGenericTip(Root(), Game().Content(), {member}), "LEVEL_UP");
    // Only the level differs between the two calls, so the empty tip shows that the level alone
    // called for the first one.
    member->Progression->Level = member->Progression->GetMaxLevel(Game().Content());
    EXPECT_EQ(DefeatTipAnalyzer::GetGenericTip(Root(), Game().Content(), {member}), "");
}

}  // namespace
}  // namespace Velmora
