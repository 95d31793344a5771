#pragma once

#include <memory>

#include "engine/scene/Component.h"
#include "game/combat/director/Actor.h"
#include "game/combat/director/BattleSettings.h"

namespace Velmora::Combat {

struct BattleCrew;

/// The director of a battle, in the scene "Combat_Logic". It plays the model's script step by step and decides nothing.
/// This class is the frame loop and what other screens may ask; docs/battle.md lists those that do the work.
class CombatVisualization final : public Engine::Component {
public:
    using Actor = Combat::Actor;
    using Team = Combat::Team;
    using Unit = Combat::Unit;

    static void Describe(TypeBuilder<CombatVisualization>& type);

    CombatVisualization();
    ~CombatVisualization() override;

    /// Empty outside a battle.
    static Handle<CombatVisualization> Instance();

    /// Whether the next director rebuilds the stored battle instead of waiting for a new one.
    static void SetResume(bool resume);

    /// Battles play themselves, and end with `TestBattleEnded` instead of their result.
    static bool RunInTestMode();
    static void SetRunInTestMode(bool runInTestMode);
    static Event<>& TestBattleEnded();

    /// True while a resumed battle is being caught up with.
    bool PlaybackOn() const;
    /// In the order of the model's units.
    const List<Shared<Actor>>& Actors() const;
    /// Everything recorded so far has been shown, and the battle waits for the player's choice or is over.
    bool HasCaughtUp() const;

    bool IsAutoplayOn() const;
    /// Does nothing in a raid.
    void ToggleAutoplay(bool autoplay);

    // The choice in hand. All are empty while there is none.

    Shared<Actor> CurrentAttacker() const;
    Shared<Actor> CurrentSelectedTarget() const;
    Shared<Model::ISkill> CurrentSkill() const;

    // For the tutorial. Sides and vulnerability are as the current attacker sees them.

    Shared<Actor> GetCurrentlySelectedActor() const;
    Shared<Actor> GetEnemyWithActiveStatusEffects() const;
    Shared<Actor> GetMostVulnerableEnemy() const;
    Shared<Actor> GetMostVulnerableAlly() const;
    Shared<Actor> GetLeastVulnerableEnemy() const;
    Shared<Actor> GetLeastVulnerableAlly() const;

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnLateUpdate() override;

    BattleSettings _settings;
    std::unique_ptr<BattleCrew> _crew;
};

}  // namespace Velmora::Combat
