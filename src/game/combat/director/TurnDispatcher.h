#pragma once

#include "game/combat/director/BattleStage.h"
#include "model/combat/TurnAction.h"

namespace Velmora::Combat {

struct BattleCrew;

/// Reads the model's script, and hands each step to whoever plays it.
class TurnDispatcher final : public Object {
public:
    explicit TurnDispatcher(BattleCrew& crew);

    /// Performs one step if it is due. Other players' damage and a forfeit do not wait for what is playing.
    void PerformNextAction(const Shared<Model::CombatModel>& combat);
    /// The step is a copy, as playing it may send commands that make the script grow.
    void PerformTurnAction(const Shared<Model::CombatModel>& combat, Model::TurnAction action);

    bool HasReadAllOf(const Model::CombatModel& combat) const;
    /// Leaves `PerformNextAction` only what is recorded from now on.
    void SkipToEndOf(const Model::CombatModel& combat);

private:
    void Dispatch(const Shared<Model::CombatModel>& combat, const Model::TurnAction& action);
    void Initialize(int32_t seed);
    void SetWave(const Model::CombatModel& combat, int32_t wave);
    void MoveToCombat(const Actor& actor);
    void GetReady();
    void StartTurn(const Shared<Actor>& actor);
    void AskPlayer(const Shared<Actor>& actor);
    void UseSkill(const Model::TurnAction& action);
    void End(const Shared<Model::CombatModel>& combat, bool victory);
    void StartEnding(bool victory);

    BattleCrew& _crew;
    BattleStage& _stage;
    int32_t _turnActionIndex = 0;
};

}  // namespace Velmora::Combat
