#pragma once

#include "model/VelmoraModel.h"
#include "model/character/memories/MemoryModel.h"

namespace Velmora {

/// A memory that a character takes into a test battle.
struct DebugMemory {
    std::string Id{};
    /// The tag of the memory's row; only shown.
    std::string Name{};
    int32_t Rarity = 0;
    int32_t Level = 0;
    /// Those of the memory's row, from the lowest.
    List<int32_t> Rarities{};
    Model::MemorySlotType Slot{};

    /// Within `rarities`, unless there are none.
    static int32_t ClampRarity(int32_t rarity, const List<int32_t>& rarities) {
        return rarities.empty() ? rarity : std::clamp(rarity, rarities.front(), rarities.back());
    }

    static void Describe(TypeBuilder<DebugMemory>& type);
};

struct DebugFighter {
    std::string Id{};
    int32_t Rarity = 1;
    int32_t Level = 1;
    List<DebugMemory> Memories{};

    static void Describe(TypeBuilder<DebugFighter>& type);
};

/// Begins a battle that belongs to no mission. No service knows this command, so it is for offline games only.
class BeginDebugCombatCommand final : public Lumo::Sdk::ModelCommand {
public:
    Lumo::Sdk::ModelRef<Model::VelmoraModel> Root;
    std::string Scene;
    List<DebugFighter> Team;
    List<List<DebugFighter>> Waves;
    int32_t HealthMultiplier = 1;
    bool FullEnergy = false;

    BeginDebugCombatCommand() = default;
    explicit BeginDebugCombatCommand(const Shared<Model::VelmoraModel>& root) : Root(root) {}

    void Execute(Lumo::Sdk::ModelCommandContext& context) override;
    static void Describe(TypeBuilder<BeginDebugCombatCommand>& type);
};

}  // namespace Velmora
