#pragma once

#include "model/VelmoraModel.h"
#include "model/character/memories/MemoryModel.h"

namespace Velmora {

struct DebugMemory {
    std::string Id{};
    int32_t Rarity = 0;
    int32_t Level = 0;
    Model::MemorySlotType Slot{};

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
    Lumo::Sdk::ModelRefList GetModelRefs() const override { return {Root}; }
    static void Describe(TypeBuilder<BeginDebugCombatCommand>& type);
};

}  // namespace Velmora
