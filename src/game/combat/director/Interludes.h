#pragma once

#include "game/combat/director/BattleStage.h"

namespace Velmora::Combat {

enum class Occasion { BeforeWave, AfterWave, AfterVictory };

/// A piece of story that interrupts a battle.
struct Moment {
    enum Kind : int32_t { Dialogue = 1, EvidenceGathering = 2 };

    /// Any other number shows nothing here.
    int32_t Type = 0;
    int32_t NarrativeId = 0;
    std::string EvidenceId;

    bool operator==(const Moment&) const = default;
};

/// The row goes by the model's wave, which is ahead of the screen's. The tables are written to that: a tutorial battle
/// takes the moment after a wave from the row of the next.
List<Moment> FindMoments(const Model::CombatModel& combat, const Lumo::Sdk::IContentManager& content,
                         Occasion occasion);

/// Plays the dialogues and the searches for evidence that cases and tutorial battles have around their waves.
class Interludes {
public:
    explicit Interludes(BattleStage& stage) : _stage(stage) {}

    /// The script waits until each is over. A resumed battle shows none again.
    void HandleMoment(const Model::CombatModel& combat, Occasion occasion) const;

private:
    Engine::Routine PlayDialogue(Moment moment) const;
    Engine::Routine GatherEvidence(Moment moment, Occasion occasion) const;

    BattleStage& _stage;
};

}  // namespace Velmora::Combat
