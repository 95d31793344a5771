#pragma once

#include "service/Sdk.h"

/// A tiny game, for testing what lies beneath the real rules.
namespace Sample {

using Lumo::Sdk::ModelCommandContext;
using Lumo::Sdk::ModelList;
using Lumo::Sdk::ModelRef;
using Lumo::Sdk::ModelRefList;

struct Purse : Lumo::Sdk::Model {
    int64_t Coins = 0;

    static void Describe(TypeBuilder<Purse>& type);
};

/// Has a member of every kind that a payload can hold.
struct Item : Lumo::Sdk::Model {
    enum class Grade { Plain, Fine };

    OptionalText Name;
    Grade Quality = Grade::Plain;
    bool IsNew = true;
    float Weight = 0;
    Lumo::Sdk::FixedPoint Power;
    Guid Maker;
    Bytes Seal;
    Optional<List<int32_t>> Slots;
    OrderedMap<int32_t, std::string> Notes;
    Shared<Item> Inside;

    ModelList GetModels() const override { return {Inside}; }
    static void Describe(TypeBuilder<Item>& type);
};

struct Chest : Lumo::Sdk::Model {
    List<Shared<Item>> Items;

    ModelList GetModels() const override { return {Items}; }
    static void Describe(TypeBuilder<Chest>& type);
};

/// The root: a purse stored inside it and, once bought, a chest stored on its own.
struct Hero : Lumo::Sdk::PrimaryModel {
    Shared<Sample::Purse> Purse = New<Sample::Purse>();
    ModelRef<Sample::Chest> Chest;

    ModelList GetModels() const override { return {Purse}; }
    ModelRefList GetDynamicRefs() const override { return {Chest}; }
    static void Describe(TypeBuilder<Hero>& type);
};

/// Refuses to leave the purse in debt.
struct EarnCommand : Lumo::Sdk::ModelCommand {
    ModelRef<Sample::Purse> Purse;
    int64_t Coins = 0;
    /// Set by the run.
    int64_t EarnedAt = 0;

    EarnCommand() = default;
    EarnCommand(const Shared<Sample::Purse>& purse, int64_t coins) : Purse(purse), Coins(coins) {}

    void Execute(ModelCommandContext& context) override;
    static void Describe(TypeBuilder<EarnCommand>& type);
};

/// Puts a new item into the chest, which it creates if need be.
struct StoreItemCommand : Lumo::Sdk::ModelCommand {
    ModelRef<Sample::Hero> Hero;

    StoreItemCommand() = default;
    explicit StoreItemCommand(const Shared<Sample::Hero>& hero) : Hero(hero) {}

    void Execute(ModelCommandContext& context) override;
    static void Describe(TypeBuilder<StoreItemCommand>& type);
};

struct GrantCommand : Lumo::Sdk::SupportCommand {
    ModelRef<Sample::Purse> Purse;
    int64_t Coins = 0;

    void Execute(ModelCommandContext&) override { Purse->Coins += Coins; }
    void SetModelRefs(Lumo::Sdk::ModelManager& models) override;
    static void Describe(TypeBuilder<GrantCommand>& type);
};

struct Club : Lumo::Sdk::SharedModel {
    int32_t Visits = 0;
    Guid Banned;

    bool Authorize(Guid playerId) const override { return playerId != Banned; }
    static void Describe(TypeBuilder<Club>& type);
};

/// Counts a visit, and sends the reward if there is one.
struct VisitSharedCommand : Lumo::Sdk::SharedCommand {
    Shared<GrantCommand> Reward;
    bool ForEverybody = false;

    void Execute(Lumo::Sdk::SharedCommandContext& context) override;
    static void Describe(TypeBuilder<VisitSharedCommand>& type);
};

}  // namespace Sample
