#pragma once

#include "engine/scene/Component.h"

namespace Engine {
class Label;
}  // namespace Engine

namespace Velmora::Model {
class CharacterModel;
class MemoryModel;
}  // namespace Velmora::Model

namespace Velmora {

class RarityHelper;

/// What a memory does, and what can be done with it: `cards/MemoryDetails`.
class MemoryDetails final : public Engine::Component {
public:
    static void Describe(TypeBuilder<MemoryDetails>& type);

    /// With the character who carries the memory it offers to remove it, without one to assign it.
    void Init(Shared<Model::MemoryModel> memory, Shared<Model::CharacterModel> character, Action<> onAssignMemory,
              Action<> onRemoveMemory);

    void OnStrengthenPressed();
    void OnAssignPressed();
    void OnRemovePressed();
    void OnClosePressed() { Owner().SetActive(false); }

    const Shared<Model::MemoryModel>& Memory() const { return _memory; }

private:
    Handle<Engine::Label> _memoryName;
    /// By slot type: the one of the memory's slot is shown.
    List<Handle<Engine::SceneObject>> _memoryPieces;
    Handle<RarityHelper> _rarity;
    Handle<Engine::Label> _memoryLevel;
    Handle<Engine::Label> _effects;
    Handle<Engine::Label> _tagNameAndBonus;
    Handle<Engine::SceneObject> _assignButton;
    Handle<Engine::SceneObject> _removeButton;

    Shared<Model::MemoryModel> _memory;
    Shared<Model::CharacterModel> _character;
    Action<> _onAssignMemory;
    Action<> _onRemoveMemory;
};

}  // namespace Velmora
