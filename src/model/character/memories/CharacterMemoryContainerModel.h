#pragma once

#include "model/character/memories/MemoryModel.h"

namespace Velmora::Model {

/// The memories of one character.
class CharacterMemoryContainerModel : public Model {
public:
    /// A place, which may be empty, for each `MemorySlotType`. There are none before `Init`.
    List<Shared<MemoryModel>> MemorySlots;
    /// Whether the two slots of a period are separate places.
    bool AdvancedMemories = false;

    void Init(bool useAdvancedMemories);

    /// The memory that was in its place is lost.
    void ChooseMemory(Shared<MemoryModel> memory);
    void RemoveMemory(MemorySlotType slot);
    void RemoveMemory(const MemoryModel& memory);

    /// The place in which a memory of that slot type goes.
    MemorySlotType GetSlotForMemory(MemorySlotType slot) const;
    bool HasMemory(const MemoryModel& memory) const { return PlaceOf(memory) >= 0; }
    Shared<MemoryModel> GetMemoryInSlot(MemorySlotType slot) const { return MemorySlots[PlaceOf(slot)]; }
    bool IsSlotAvailableForMemory(MemorySlotType slot) const { return !GetMemoryInSlot(slot); }
    int32_t GetInstalledMemoryCount() const { return GetAllMemories().Count(); }
    List<Shared<MemoryModel>> GetAllMemories() const;
    List<MemorySlotType> GetMemorySlotsForCharacter() const;

    /// The changes of all memories and of the sets that they complete, merged. Reads no table while empty.
    StatList GetMemoryStats(const IContentManager& content) const;

    ModelList GetModels() const override { return {MemorySlots}; }

    static void Describe(TypeBuilder<CharacterMemoryContainerModel>& type);

private:
    int32_t PlaceOf(MemorySlotType slot) const { return static_cast<int32_t>(GetSlotForMemory(slot)); }
    int32_t PlaceOf(const MemoryModel& memory) const;
};

}  // namespace Velmora::Model
