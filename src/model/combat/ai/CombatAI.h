#pragma once

#include "model/combat/CombatModel.h"
#include "model/combat/ai/AiData.h"

namespace Velmora::Model {

/// Chooses the moves of the units that the player does not control: it scores every allowed move by trying it on copies
/// of the units, and draws one of the best.
class CombatAI {
public:
    /// The logic of raid targets.
    static constexpr std::string_view HVTAIIID = "AI_HVT";

    // The tutorial dictates the next move through these three. It waits while either index is -1.
    bool ShouldOverrideAI = false;
    int32_t OverriddenTargetIndex = -1;
    int32_t OverriddenSkillIndex = -1;

    explicit CombatAI(const IContentManager& content);

    /// An unknown id selects the first logic.
    void SetCurrentAiLogic(std::string_view id);
    /// A negative index makes the battle choose at random instead.
    void SetCurrentAiLogic(int32_t index) { _currentAi = index; }
    int32_t CurrentAi() const { return _currentAi; }

    void Override(Move move);
    /// The dictated move, once.
    Optional<Move> TakeOverride();

    /// Changes nothing in the battle but its `AiRandom`, which draws once if there is any move.
    Optional<Move> SelectSkillAndTarget(CombatModel& combat, const Unit& unit) const;

private:
    List<AiData> _aiDatas;
    int32_t _currentAi = 0;
};

}  // namespace Velmora::Model
