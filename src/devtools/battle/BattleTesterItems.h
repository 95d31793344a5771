#pragma once

#include "devtools/battle/BeginDebugCombatCommand.h"
#include "engine/scene/Component.h"

namespace Engine {
class Image;
class Label;
}  // namespace Engine

namespace Velmora {

/// A character's card in the battle tester. It keeps its rarity and level within what a character can have.
class DebugCharacterRosterItem final : public Engine::Component {
public:
    static void Describe(TypeBuilder<DebugCharacterRosterItem>& type);

    void Init(const DebugFighter& fighter, Action<DebugCharacterRosterItem&> onClick = {});
    const DebugFighter& Fighter() const { return _fighter; }

    void SetRarity(int32_t rarity);
    void SetLevel(int32_t level);
    /// Ten levels a star, as far as the tables go.
    int32_t GetMaxLevel() const;

private:
    void OnClick();

    Handle<Engine::Image> _cardBackground;
    Handle<Engine::Image> _portrait;
    Handle<Engine::Label> _nameText;
    Handle<Engine::Label> _levelText;
    List<Handle<Engine::SceneObject>> _rarity;

    DebugFighter _fighter;
    Action<DebugCharacterRosterItem&> _onClick;
};

/// A memory that the battle tester has given to a character, with buttons that edit it.
class MemorySlotItem final : public Engine::Component {
public:
    static void Describe(TypeBuilder<MemorySlotItem>& type);

    void Init(Shared<DebugMemory> memory, Action<> onRemoved);

private:
    void ChangeRarity(int32_t amount);
    void ChangeLevel(int32_t amount);
    void Remove();
    void Refresh();

    Handle<Engine::Label> _nameTxt;
    Handle<Engine::Label> _rarityTxt;
    Handle<Engine::Label> _levelTxt;

    Shared<DebugMemory> _memory;
    Action<> _onRemoved;
};

}  // namespace Velmora
