/*
 * Plays a battle that has already been begun, step by step until it is over, then closes it and
 * adds the result to the tallies. Fight sends one command per round, mostly through TakeTurn,
 * which looks at the last recorded step to choose between advancing, autoplay and a skill. A wild
 * player may also forfeit, restart the game in mid-battle or try a move at random, while any other
 * makes no random choice here. FightLastBattle sets up the closing battle of a case route and
 * sends it through Fight. Both sides' power travels in _powers, which Fight fills before its first
 * command and FightLastBattle reads afterwards.
 */
#include "SimulatedPlayer.h"
#include "core/text/Strings.h"
#include "core/types/Json.h"
#include "model/character/CharacterStatsModel.h"
#include "model/combat/commands/BattleCommands.h"
#include "model/combat/commands/CombatReadyCommand.h"
#include "model/combat/commands/RaidReports.h"
#include "support/model/BattleChecks.h"
#include "support/model/TestBattle.h"

using namespace Velmora::Model;

namespace Testing {
namespace {

/// Two sides of menders need never finish.
constexpr int c_maxCommands = 300;

// What a person takes.
constexpr int64_t c_timePerMove = 5 * c_second;
constexpr int64_t c_timeBetweenBattles = 45 * c_second;
/// From where the enemies' panel rates a character with its leader skill.
constexpr int32_t c_firstLeaderSkillLevel = 10;

}  // namespace

bool SimulatedPlayer::Fight(const std::string& kind, const Shared<Raid>& raid) {
    // Needs Root()->Combat to exist already, so the command that begins the battle must come
    // before Fight.
    _powers = Powers();
    Optional<List<Raid::Target>> targets;
    if (raid) targets = raid->Targets;
    Do<CombatReadyCommand>(Root(), Root()->SoloClueModelDynamic, Root()->CaseContainerDynamic,
                           Root()->DailyDungeonDynamic, targets);

    // IsOver is asked again after each command. At command 300 the player forfeits, so that a
    // battle neither side can win still comes to an end.
    for (int commands = 0; !IsOver(*Root()->Combat); ++commands) {
        const bool isWaiting = Root()->Combat->TurnActions.back().Type == ActionType::PlayerInput;
        if (commands == c_maxCommands || (IsWild() && OneIn(150))) {
            Do<ForfeitCombatCommand>(Root());
        } else if (IsWild() && isWaiting && !raid && OneIn(40)) {
            // Only while the battle waits for a move, and never in a raid.
            RestartAndResume();
        } else {
            TakeTurn(!raid);
        }
    }

    // The result and the number of moves are read out here, before the two end commands below
    // close the battle.
    const CombatModel& combat = *Root()->Combat;
    const bool isWon = combat.Victory;
    const int32_t teamSize = combat.Teams[Velmora::Model::Team::Player].Units.Count();
    // The player's units hold the lowest indices, so with a team of 5 the indices 0 to 4 count and
    // 5 is an enemy. Moves made by autoplay count as well.
    const int moves = combat.TurnActions.Count(
        [&](const TurnAction& step) { return step.Type == ActionType::UnitSkill && step.UnitIndex < teamSize; });
    if (isWon && Root()->CurrentBattleType == VelmoraModel::CombatMissionType::CaseFileMission) ChooseRoute();
    Do<EndHVTCombatCommand>(Root());
    Do<EndCombatCommand>(Root());

    // Kinds are tallied separately, and a kind's first battle adds its entry.
    Tally& tally = Battles.GetOrAdd(kind);
    ++tally.Fought;
    tally.Won += isWon;
    tally.Moves += moves;
    // A raid's enemies stand at what is left of them, and its screen shows no power.
    if (!raid && _powers.first != _powers.second) {
        // Counts when the outcome agrees with the ratings. A team of 500 that loses to 800 gives
        // false == false and adds 1, and so does a team of 800 that beats 500.
        ++tally.Unequal;
        tally.WonByStronger += isWon == (_powers.first > _powers.second);
    }
    if (!isWon) _shyness.Set(kind, kind.starts_with("dungeon") ? 15 : 5);
    // Twelve moves take 12 * 5 + 45 = 105 seconds of game time.
    Game.Wait(moves * c_timePerMove + c_timeBetweenBattles);
    return isWon;
}

std::pair<int32_t, int32_t> SimulatedPlayer::Powers() const {
    const auto& content = Game.Content();
    const Encounter& encounter = *Root()->Combat->CurrentEncounter;
    // The team's stats are built as the battle begins; the later waves' are not yet, and must not be built here.
    FixedPoint team;
    for (const auto& character : encounter.PlayerCharacters) team += character->GetPowerRating(content);
    FixedPoint enemies;
    for (const EnemyWave& wave : encounter.EnemyWaves) {
        for (const auto& enemy : wave.EnemyCharacters) {
            // Enemies are rated from temporary stats, which leaves the encounter as it is. An
            // enemy at level 9 is rated without its leader skill, one at level 10 with it.
            const int32_t level = enemy->Progression->Level;
            CharacterMemoryContainerModel memories;
            memories.Init(false);
            CharacterStatsModel stats;
            stats.Init(level, enemy->Progression->Rarity, enemy->Id, content, memories,
                       level >= c_firstLeaderSkillLevel);
            enemies += CharacterModel::GetPowerRating(content, stats, nullptr);
        }
    }
    return {team.ToInt32(), enemies.ToInt32()};
}

/// At the first difficulty, as a case starts out.
SimulatedPlayer::LastBattle SimulatedPlayer::FightLastBattle(int32_t caseId, int32_t route) {
    const auto& content = Game.Content();
    const auto definition = content.Table<StoryMissionsList>().Find(
        [&](const auto& row) { return row->CaseFile == caseId && row->Route == route; });
    // Missions of a route are numbered from 1, so the number of targets is also the id of the last
    // one.
    const int32_t last = definition->GetTargetIds().Count();
    List<List<std::string>> waves;
    List<List<int32_t>> levels;
    List<List<int32_t>> rarities;
    // The three lists grow together: entry i of each describes the same wave.
    for (const auto& wave : content.Table<StoryBattlesList>()) {
        if (wave->CaseFile != caseId || wave->Route != route || wave->MissionId != last) continue;
        waves.Add(wave->GetEnemyId());
        levels.Add(CaseProgressionModel::GetEnemyLevel(*wave, 0));
        rarities.Add(CaseProgressionModel::GetEnemyRarity(*wave, 0));
    }
    // Read before the fight, so that the result shows the level at which the battle was entered.
    const int32_t level = Root()->Player->Level;
    Do<BeginTestBattleCommand>(Root(), Team(), waves, levels, rarities);
    const bool isWon = Fight(Format("last battle of case {0}", caseId));
    return {.Level = level, .IsWon = isWon, .Power = _powers.first, .EnemyPower = _powers.second};
}

void SimulatedPlayer::TakeTurn(bool mayAutoplay) {
    const CombatModel& combat = *Root()->Combat;
    if (combat.TurnActions.back().Type != ActionType::PlayerInput) {
        if (IsWild() && OneIn(4)) Do<EndAutoplayCommand>(Root());
        return Do<AdvanceCombatCommand>(Root());
    }
    // Outside raids a steady player always hands over to autoplay, so it picks its own moves only
    // in raids.
    if (mayAutoplay && (!IsWild() || OneIn(4))) return Do<StartAutoplayCommand>(Root());

    if (IsWild() && OneIn(12)) {
        // The skill may be too dear and the target on the wrong side, or neither may exist.
        const int32_t target = Roll(combat.Units.Count() + 2) - 1;
        // With 10 units the target runs from -1 to 10, one beyond the valid indices at either end,
        // and the skill from -1 to 3. Try is used because a refusal is expected here.
        Try<UseSkillCommand>(Root(), target, Roll(5) - 1, "Tester");
        return;
    }
    const List<Move> moves = OfferedMoves(combat);
    // A steady player takes the last move on offer. Both ways need at least one offered move.
    const Move move = IsWild() ? AnyOf(moves) : moves.back();
    Do<UseSkillCommand>(Root(), move.TargetIndex, move.SkillIndex, "Tester");
}

void SimulatedPlayer::RestartAndResume() {
    // Kept as text, because the restart replaces the running game. The resumed battle must come
    // out equal to it, or the exception lists the differences.
    const std::string live = StateOf(*Root()->Combat);
    Game.Restart();
    Resume(Root(), {}, [this](const OfflineGame::Command& command) { Game.Do(command); });
    const std::string resumed = StateOf(*Root()->Combat);
    if (live != resumed) throw Exception("live != resumed:\n" + Strings::Join(Json::Differences(live, resumed), "\n"));
}

}  // namespace Testing
