#include "SimulatedPlayer.h"
#include "core/text/Strings.h"
#include "core/types/Json.h"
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

}  // namespace

bool SimulatedPlayer::Fight(const std::string& kind, const Shared<Raid>& raid) {
    Optional<List<Raid::Target>> targets;
    if (raid) targets = raid->Targets;
    Do<CombatReadyCommand>(Root(), Root()->SoloClueModelDynamic, Root()->CaseContainerDynamic,
                           Root()->DailyDungeonDynamic, targets);

    for (int commands = 0; !IsOver(*Root()->Combat); ++commands) {
        const bool isWaiting = Root()->Combat->TurnActions.back().Type == ActionType::PlayerInput;
        if (commands == c_maxCommands || (IsWild() && OneIn(150))) {
            Do<ForfeitCombatCommand>(Root());
        } else if (IsWild() && isWaiting && !raid && OneIn(40)) {
            RestartAndResume();
        } else {
            TakeTurn(!raid);
        }
    }

    const CombatModel& combat = *Root()->Combat;
    const bool isWon = combat.Victory;
    const int32_t teamSize = combat.Teams[Velmora::Model::Team::Player].Units.Count();
    const int moves = combat.TurnActions.Count(
        [&](const TurnAction& step) { return step.Type == ActionType::UnitSkill && step.UnitIndex < teamSize; });
    if (isWon && Root()->CurrentBattleType == VelmoraModel::CombatMissionType::CaseFileMission) ChooseRoute();
    Do<EndHVTCombatCommand>(Root());
    Do<EndCombatCommand>(Root());

    Tally& tally = Battles.GetOrAdd(kind);
    ++tally.Fought;
    tally.Won += isWon;
    tally.Moves += moves;
    if (!isWon) _shyness.Set(kind, kind.starts_with("dungeon") ? 15 : 5);
    Game.Wait(moves * c_timePerMove + c_timeBetweenBattles);
    return isWon;
}

void SimulatedPlayer::TakeTurn(bool mayAutoplay) {
    const CombatModel& combat = *Root()->Combat;
    if (combat.TurnActions.back().Type != ActionType::PlayerInput) {
        if (IsWild() && OneIn(4)) Do<EndAutoplayCommand>(Root());
        return Do<AdvanceCombatCommand>(Root());
    }
    if (mayAutoplay && (!IsWild() || OneIn(4))) return Do<StartAutoplayCommand>(Root());

    if (IsWild() && OneIn(12)) {
        // The skill may be too dear and the target on the wrong side, or neither may exist.
        const int32_t target = Roll(combat.Units.Count() + 2) - 1;
        Try<UseSkillCommand>(Root(), target, Roll(5) - 1, "Tester");
        return;
    }
    const List<Move> moves = OfferedMoves(combat);
    const Move move = IsWild() ? AnyOf(moves) : moves.back();
    Do<UseSkillCommand>(Root(), move.TargetIndex, move.SkillIndex, "Tester");
}

void SimulatedPlayer::RestartAndResume() {
    const std::string live = StateOf(*Root()->Combat);
    Game.Restart();
    Resume(Root(), {}, [this](const OfflineGame::Command& command) { Game.Do(command); });
    const std::string resumed = StateOf(*Root()->Combat);
    if (live != resumed) throw Exception("live != resumed:\n" + Strings::Join(Json::Differences(live, resumed), "\n"));
}

}  // namespace Testing
