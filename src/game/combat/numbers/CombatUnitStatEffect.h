#pragma once

#include "game/combat/numbers/CombatEffect.h"
#include "model/character/stats/StatName.h"

namespace Engine {
class Label;
}

namespace Velmora::Combat {

/// Names a stat that has changed, with its change and what it has come to, and plays the effect that goes with it: the
/// template "StatLabel".
class CombatUnitStatEffect final : public CombatEffect {
public:
    struct StatData {
        static void Describe(TypeBuilder<StatData>& type);

        // Scenes set these by name.
        // NOLINTBEGIN(readability-identifier-naming)
        Model::StatName statName = Model::StatName::None;
        Engine::Color statColor;
        std::string statEffectUp;
        std::string statEffectDown;
        // NOLINTEND(readability-identifier-naming)
    };

    static void Describe(TypeBuilder<CombatUnitStatEffect>& type);

    void Play(Engine::Vec3 position, int positionIndex, Model::StatName statName, Lumo::Sdk::FixedPoint statValue,
              Lumo::Sdk::FixedPoint statDelta);

private:
    /// Rounded to a whole number, which is never "-0".
    static std::string WithSign(Lumo::Sdk::FixedPoint amount);
    void PlayEffect(const StatData* row, Lumo::Sdk::FixedPoint statDelta);

    Handle<Engine::Label> _nameText;
    Handle<Engine::Label> _deltaText;
    Handle<Engine::Label> _valueText;
    Handle<Engine::SceneObject> _effectSpawnLocation;
    Engine::Color _defaultStatColor;
    /// The first row of a stat holds.
    List<StatData> _statData;
};

}  // namespace Velmora::Combat
