/*
 * Keeps a character's memories in a fixed list indexed by slot type and turns them into stat
 * changes. Lookups by slot type go through `GetSlotForMemory`, which folds a period's two slots
 * into one place unless advanced memories are on; lookups by memory go by `RefId`. `Init` must run
 * first, because before it the list has no places to index.
 */
#include "model/character/memories/CharacterMemoryContainerModel.h"

#include "core/types/Describe.h"
#include "model/content/MemoryTables.h"

namespace Velmora::Model {
namespace {

// `Recent` is the last slot type, with value 8, so there are 9 places; a type added after it must
// take over its role here.
constexpr int32_t c_placeCount = static_cast<int32_t>(MemorySlotType::Recent) + 1;

/// What one complete set gives.
StatList GetMemorySetBonusStats(const MemoryTags& tag, const IContentManager& content) {
    const Shared<MemoryStatBonuses> bonus = content.Table<MemoryStatBonusesList>().Find(tag.SetBonusSkill);
    const StatName name = bonus ? ParseEnum<StatName>(bonus->StatEffect) : StatName::None;
    // A missing row also ends here, so `bonus` is not null below.
    if (name == StatName::None) return {};
    if (!bonus->SetBonus) {
        throw Exception("Stat that is not marked as set bonus, is tried to use as set bonus!, stat id: " + bonus->Id);
    }
    StatList stats;
    stats.Entries.Add({.Name = name,
                       .Op = StatOperator::AddPermanent,
                       .Field = bonus->SetIsPercentage ? StatField::Multiplier : StatField::Value,
                       .Value = bonus->SetBonusAmount});
    return stats;
}

}  // namespace

DESCRIBE(CharacterMemoryContainerModel) {
    type.Base<Model>().FIELDS(MemorySlots, AdvancedMemories);
}

void CharacterMemoryContainerModel::Init(bool useAdvancedMemories) {
    // Without advanced memories only places 6 to 8 are filled, but all 9 exist so that the enum
    // value can serve as the index. A repeated call drops the memories held.
    MemorySlots.assign(c_placeCount, nullptr);
    AdvancedMemories = useAdvancedMemories;
}

void CharacterMemoryContainerModel::ChooseMemory(Shared<MemoryModel> memory) {
    const int32_t place = PlaceOf(memory->Slot);
    MemorySlots[place] = std::move(memory);
}

void CharacterMemoryContainerModel::RemoveMemory(MemorySlotType slot) {
    MemorySlots[PlaceOf(slot)] = nullptr;
}

void CharacterMemoryContainerModel::RemoveMemory(const MemoryModel& memory) {
    if (const int32_t place = PlaceOf(memory); place >= 0) MemorySlots[place] = nullptr;
}

MemorySlotType CharacterMemoryContainerModel::GetSlotForMemory(MemorySlotType slot) const {
    using enum MemorySlotType;
    // `RecentB` keeps place 5 here; without advanced memories it shares place 8 with `RecentA`, so
    // one replaces the other.
    if (AdvancedMemories) return slot;
    if (slot == ChildhoodA || slot == ChildhoodB) return Childhood;
    if (slot == AdolescentA || slot == AdolescentB) return Adolescent;
    if (slot == RecentA || slot == RecentB) return Recent;
    return slot;
}

int32_t CharacterMemoryContainerModel::PlaceOf(const MemoryModel& memory) const {
    // Empty places are skipped, and a result below 0 means that the memory is not held.
    return MemorySlots.FindIndex([&](const Shared<MemoryModel>& held) { return held && held->RefId == memory.RefId; });
}

List<Shared<MemoryModel>> CharacterMemoryContainerModel::GetAllMemories() const {
    return MemorySlots.Where([](const Shared<MemoryModel>& held) { return static_cast<bool>(held); });
}

List<MemorySlotType> CharacterMemoryContainerModel::GetMemorySlotsForCharacter() const {
    using enum MemorySlotType;
    if (AdvancedMemories) return {ChildhoodA, ChildhoodB, AdolescentA, AdolescentB, RecentA, RecentB};
    return {Childhood, Adolescent, Recent};
}

StatList CharacterMemoryContainerModel::GetMemoryStats(const IContentManager& content) const {
    StatList stats;
    OrderedMap<std::string, int32_t> tagTally;
    for (const Shared<MemoryModel>& memory : GetAllMemories()) {
        ++tagTally.GetOrAdd(content.Table<MemoriesList>().Get(memory->Id)->TagId);
        stats.Add(memory->GetMemoryStats(content));
    }
    for (const auto& [tagId, count] : tagTally) {
        const MemoryTags& tag = *content.Table<MemoryTagsList>().Get(tagId);
        // Each complete set counts: 6 memories of a tag that needs 3 add its bonus twice.
        for (int sets = Divide(count, tag.AmountRequiredForBonus); sets > 0; --sets) {
            stats.Add(GetMemorySetBonusStats(tag, content));
        }
    }
    return stats;
}

}  // namespace Velmora::Model
