#pragma once

#include "game/collection/roster/tabs/RosterTab.h"

namespace Engine {
class Button;
class Image;
}  // namespace Engine

namespace Velmora {

namespace Model {
class MemoryModel;
}

class MemoryDetails;
class MemoryPolaroid;

/// The character's memory slots, the sets that they complete, and the memories that nobody carries.
class RosterMemoriesTab final : public RosterTab {
public:
    static void Describe(TypeBuilder<RosterMemoriesTab>& type);

    /// Hides the shelf and both details panels.
    void Leave() override;

private:
    void Refresh() override;
    void UpdateChosenMemories();
    void UpdateMemoryEffects();
    /// Lists the memories of one slot type, or all for -1.
    void MemoryFilterSelected(int slot);
    void OpenMemoryDetails(Shared<Model::MemoryModel> memory, Shared<Model::CharacterModel> carrier);
    void AskToAssign(const Shared<Model::MemoryModel>& memory);
    void Remove(const Shared<Model::MemoryModel>& memory, const Shared<Model::CharacterModel>& carrier);

    /// By slot type.
    List<Handle<MemoryPolaroid>> _memorySlots;
    /// By slot type, and then the one for all.
    List<Handle<Engine::Button>> _filterButtons;
    List<Handle<Engine::Image>> _effectTags;
    /// Has a `MemoryPolaroid` in it.
    Handle<Engine::SceneObject> _memoryItemTemplate;
    Handle<Engine::SceneObject> _memoryInventoryContainer;
    Handle<Engine::SceneObject> _memoryInventoryRoot;
    /// Of a memory in one of the character's slots, and of one on the shelf.
    Handle<MemoryDetails> _characterMemoryDetails;
    Handle<MemoryDetails> _newMemoryDetails;
};

}  // namespace Velmora
