#pragma once

#include "model/combat/CombatModel.h"
#include "model/combat/commands/CombatCommand.h"
#include "support/service/FakeContent.h"

namespace Testing {

/// Begins a battle that belongs to no mission: roster characters against waves of enemies, named by their ids, at
/// level and rarity 1 unless they are given in the same shape.
class BeginTestBattleCommand : public Velmora::Model::CombatCommand {
public:
    List<int64_t> PlayerCharacterRefIds;
    List<List<std::string>> Waves;
    List<List<int32_t>> Levels;
    List<List<int32_t>> Rarities;

    BeginTestBattleCommand() = default;
    BeginTestBattleCommand(const Shared<Velmora::Model::VelmoraModel>& root, List<int64_t> playerCharacterRefIds,
                           List<List<std::string>> waves, List<List<int32_t>> levels = {},
                           List<List<int32_t>> rarities = {});

    static void Describe(TypeBuilder<BeginTestBattleCommand>& type);

private:
    void ExecuteCombatCommand(Lumo::Sdk::ModelCommandContext& context) override;
};

/// Adds five characters of four skills each, who between them use every kind of effect, and returns their ids.
List<std::string> AddVeterans(FakeContent& content);

/// Whether the last step is an outcome.
bool IsOver(const Velmora::Model::CombatModel& combat);

}  // namespace Testing
