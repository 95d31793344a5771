#pragma once

#include "engine/scene/Component.h"

namespace Engine {
class Button;
class Label;
}  // namespace Engine

namespace Velmora::Model {
class CharacterModel;
class MemoryModel;
enum class MemorySlotType : int32_t;
}  // namespace Velmora::Model

namespace Velmora {

/// One of a character's memory slots, as a button with a line of text.
class MemorySlotView final : public Engine::Component {
public:
    static void Describe(TypeBuilder<MemorySlotView>& type);

    /// The callback receives the slot's memory, which may be none.
    void Init(const Model::CharacterModel& selectedCharacter, Model::MemorySlotType slot,
              Action<Shared<Model::MemoryModel>> callback);

private:
    Handle<Engine::Label> _slotText;
    Handle<Engine::Button> _button;
};

}  // namespace Velmora
