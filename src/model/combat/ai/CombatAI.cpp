/*
 * Picks a move for a unit under the current logic. `SelectSkillAndTarget` has each allowed move
 * scored by a `MoveEstimator`, sorts them and draws a rank, while a move set through `Override` is
 * handed out separately by `TakeOverride`.
 */
#include "model/combat/ai/CombatAI.h"

#include "model/ModelExtensions.h"
#include "model/combat/ai/MoveEstimator.h"
#include "model/content/CombatTables.h"

namespace Velmora::Model {
namespace {

struct SkillUsageResult {
    FixedPoint Score;
    struct Move Move;
};

/// The best first. Scores less than 1 apart count as equal.
List<SkillUsageResult> RankMoves(const CombatModel& combat, const Unit& unit, const AiData& logic) {
    MoveEstimator estimator(combat, logic);
    List<SkillUsageResult> results;
    for (const Move& move : combat.GetAllowedMoves(unit)) {
        if (unit.Skills[move.SkillIndex]->Trigger() == SkillTriggerType::Use) {
            results.Add({estimator.Score(unit, move), move});
        }
    }
    // The sort is stable, so near ties keep the order of `GetAllowedMoves`: 10.4 listed before
    // 10.9 stays in front.
    ModelExtensions::StableSort(results, [](const auto& a, const auto& b) { return (b.Score - a.Score).ToInt32(); });
    return results;
}

}  // namespace

CombatAI::CombatAI(const IContentManager& content)
    : _aiDatas(content.Table<AIValuesList>().Select([](const Shared<AIValues>& row) { return AiData(*row); })) {}

void CombatAI::SetCurrentAiLogic(std::string_view id) {
    // `FindIndex` gives -1 for an unknown id, which `max` turns into 0.
    _currentAi = std::max(0, _aiDatas.FindIndex([id](const AiData& logic) { return logic.Id == id; }));
}

void CombatAI::Override(Move move) {
    OverriddenTargetIndex = move.TargetIndex;
    OverriddenSkillIndex = move.SkillIndex;
    ShouldOverrideAI = true;
}

Optional<Move> CombatAI::TakeOverride() {
    // An incomplete override keeps its flag, so it can still be taken once both indices are set.
    if (!ShouldOverrideAI || OverriddenTargetIndex == -1 || OverriddenSkillIndex == -1) return {};
    ShouldOverrideAI = false;
    return Move{std::exchange(OverriddenTargetIndex, -1), std::exchange(OverriddenSkillIndex, -1)};
}

Optional<Move> CombatAI::SelectSkillAndTarget(CombatModel& combat, const Unit& unit) const {
    // The index must not be negative here; `ChooseAiMove` handles that case before calling.
    const AiData& logic = _aiDatas[_currentAi];
    if (!combat.CanAct(unit)) return {};
    const List<SkillUsageResult> results = RankMoves(combat, unit, logic);
    if (results.empty()) return {};
    // The rank may exceed the moves at hand: rank 2 with two moves takes index 1, the worse one.
    return results[std::min(logic.DrawRank(*combat.AiRandom), results.Count() - 1)].Move;
}

}  // namespace Velmora::Model
