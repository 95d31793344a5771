#pragma once

#include "core/Core.h"
#include "engine/scene/Component.h"
#include "model/Forward.h"
#include "service/math/FixedPoint.h"

namespace Lumo::Sdk {
class IContentManager;
}

namespace Velmora::Model {
struct TurnAction;
}

namespace Velmora {

/// Picks the one piece of advice that follows a lost battle. A tip's text is "LOC_UI_DEFEAT_TIP_" and its id.
class DefeatTipAnalyzer final : public Engine::Component {
public:
    using Characters = List<Shared<Model::CharacterModel>>;

    static void Describe(TypeBuilder<DefeatTipAnalyzer>& type);

    /// Localised; empty when there is nothing to say. The player's roster and inventories must be loaded.
    std::string GetOnDefeatTip(const Model::VelmoraModel& player, const Lumo::Sdk::IContentManager& content,
                               const Characters& playerTeam, int32_t enemyWaveMaxSize,
                               const List<Model::TurnAction>& turnActions) const;

    // These two give an id, or nothing. The characters' stats must be built.
    std::string GetBattleTip(const Characters& playerTeam, const Characters& roster, int32_t enemyWaveMaxSize,
                             const List<Model::TurnAction>& turnActions) const;
    static std::string GetGenericTip(const Model::VelmoraModel& player, const Lumo::Sdk::IContentManager& content,
                                     const Characters& playerTeam);

private:
    std::string GetClassTip(const Characters& playerTeam, const Characters& roster) const;
    bool ShouldUseAoEAbilities(const Characters& playerTeam, int32_t enemyWaveMaxSize) const;
    bool ShouldUseEnergyManipulation(const Characters& playerTeam) const;

    int32_t _aoeRequiredEnemyThreshold = 3;
    int32_t _highEnergyCostSkillThreshold = 2;
    // What the stat `CharacterType` holds for each part in a team.
    Lumo::Sdk::FixedPoint _dpsValue = 1;
    Lumo::Sdk::FixedPoint _tankValue = 2;
    Lumo::Sdk::FixedPoint _assassinValue = 3;
    Lumo::Sdk::FixedPoint _casterValue = 4;
    Lumo::Sdk::FixedPoint _supportValue = 5;
};

}  // namespace Velmora
