#pragma once

#include "model/Sdk.h"

namespace Velmora::Model {

/// A stack of one kind of evolution material.
class EvolutionMaterialModel : public Model, public IAnalyzable {
public:
    OptionalText Id;
    int32_t Amount = 0;
    int32_t Alignment = 0;
    int32_t Rarity = 0;

    void Add(int32_t amount) { Amount += amount; }
    void Remove(int32_t amount);

    Shared<IEmitsRecords> GetAnalyticsView() override;
    static void Describe(TypeBuilder<EvolutionMaterialModel>& type);
};

/// The player's materials: one stack for each id, alignment and rarity. An emptied stack stays.
class EvolutionMaterialContainerModel : public Model, public IAnalyzable {
public:
    List<Shared<EvolutionMaterialModel>> Materials;

    void Init() { Materials.clear(); }
    void Add(Shared<EvolutionMaterialModel> material);
    void Remove(const std::string& id, int32_t alignment, int32_t rarity, int32_t amount);
    int32_t GetAmount(const std::string& id, int32_t alignment, int32_t rarity) const;
    /// Empty when there is no such stack.
    Shared<EvolutionMaterialModel> Find(const std::string& id, int32_t alignment, int32_t rarity) const;

    ModelList GetModels() const override { return {Materials}; }

    Shared<IEmitsRecords> GetAnalyticsView() override;
    static void Describe(TypeBuilder<EvolutionMaterialContainerModel>& type);
};

}  // namespace Velmora::Model
