#pragma once

#include "engine/scene/Component.h"

namespace Engine {
class Image;
class Label;
}  // namespace Engine

namespace Velmora::Model {
class CharacterModel;
class MemoryModel;
enum class MemorySlotType : int32_t;
}  // namespace Velmora::Model

namespace Velmora {

class RarityHelper;

namespace UX {
class ButtonAnalytics;
}

/// The card of a memory, or of a free slot: `cards/MemoryPolaroid`.
class MemoryPolaroid final : public Engine::Component {
public:
    using MemoryHandler = Action<Shared<Model::MemoryModel>, Shared<Model::CharacterModel>>;

    static void Describe(TypeBuilder<MemoryPolaroid>& type);

    /// Without a memory it shows its slot as free. `inCharacter` is who carries the memory, if anybody does.
    void Init(const Shared<Model::MemoryModel>& memoryModel, const Shared<Model::CharacterModel>& inCharacter = {},
              Action<Model::MemorySlotType> emptyMemoryPressed = {}, MemoryHandler memoryPressed = {});

    Model::MemorySlotType SlotType() const { return _slotType; }
    /// A value for which the card has no decoration changes nothing.
    void SetSlotType(Model::MemorySlotType slotType);

private:
    /// Shows the decorations of the slot type that the card was made with.
    void OnCreate() override { ShowSlotPieces(_slotType, true); }
    void ShowSlotPieces(Model::MemorySlotType slotType, bool shown) const;
    void ShowMemory(const Model::MemoryModel& memory);

    Handle<UX::ButtonAnalytics> _button;
    Handle<Engine::SceneObject> _emptyRoot;
    Handle<Engine::SceneObject> _hasMemoryRoot;
    Handle<Engine::SceneObject> _rarityRoot;
    /// By slot type.
    List<Engine::Color> _slotColors;
    Handle<Engine::Image> _emptyImageToTint;
    /// By slot type: what marks a filled card, and a free slot, as of that type.
    List<Handle<Engine::SceneObject>> _hasMemorySlotPieces;
    List<Handle<Engine::SceneObject>> _noMemorySlotPieces;
    Handle<Engine::Image> _tag;
    Handle<Engine::Label> _memoryLevelText;
    Handle<Engine::Label> _memoryNameText;
    Handle<RarityHelper> _rarity;
    Model::MemorySlotType _slotType{};
};

}  // namespace Velmora
