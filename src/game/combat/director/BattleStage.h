#pragma once

#include "engine/routines/Routine.h"
#include "game/combat/director/Actor.h"
#include "game/combat/director/BattleSettings.h"
#include "model/RandomModel.h"
#include "model/character/effects/ISkillContext.h"

namespace Velmora::UX::Popup {
class CombatHUD;
}

namespace Velmora::Combat {

class CombatCameraController;

/// What all who play a battle's script have in common: who is on the field, and whether the next step may begin.
class BattleStage final : public Object {
public:
    /// For as long as one exists, the script waits.
    using Hold = std::shared_ptr<const void>;

    BattleStage(Engine::Component& director, const BattleSettings& settings);

    const BattleSettings& Settings;
    CombatCameraController& Camera;
    /// Empty until it has opened.
    Handle<UX::Popup::CombatHUD> Hud;

    List<Shared<Team>> Teams;
    List<Shared<Unit>> Units;
    /// Of the units that have spawned, in the same order.
    List<Shared<Actor>> Actors;
    int32_t CurrentWaveIndex = -1;
    /// Draws what the model's drew, so nothing but a skill or a turn's upkeep may touch it.
    Optional<Model::RandomModel> CombatRandom;

    /// While false, no step is taken from the script.
    bool CombatRunning = true;
    /// From the step that decides the battle.
    bool IsOver = false;
    /// The tutorial speaks before the result, and everything stands still.
    bool IsHeldByTutorial = false;

    bool PlaybackOn() const { return _playbackOn; }
    void SetPlaybackOn(bool on);

    [[nodiscard]] Hold HoldScript() const { return _hold; }
    bool IsPlaying() const { return _hold.use_count() > 1; }
    Engine::Wait WhilePlaying() const;
    /// The routine ends with the battle's scene.
    void Start(Engine::Routine routine) const;

    const Shared<Actor>& ActorOf(int32_t unitIndex) const { return Units[unitIndex]->Actor; }
    /// Empty for a block that belongs to nobody on the field.
    Shared<Actor> FindActor(const Model::CharacterStats& stats) const;
    Team& PlayerTeam() const;
    Team& EnemyTeam() const;
    Team& TeamAfter(const Team& team) const { return *Teams[(team.Index + 1) % Teams.Count()]; }
    Model::SkillParties PartiesOf(const Actor& user, const Actor& target) const;
    int32_t NextRoll() { return CombatRandom->GetRandomInRange(0, Model::FixedPoint::Scale); }

    bool ActorsEnabled() const { return _actorsEnabled; }
    /// Shows or hides every figure with its overlay. The fallen stay hidden.
    void SetActorsEnabled(bool enabled);
    void OpenHud();
    void CloseHud() const;

private:
    Engine::Component& _director;
    const Hold _hold = std::make_shared<char>();
    bool _playbackOn = false;
    bool _actorsEnabled = true;
};

}  // namespace Velmora::Combat
