#pragma once

#include "devtools/battle/BeginDebugCombatCommand.h"
#include "engine/scene/Component.h"

namespace Engine {
class Button;
class Image;
class Label;
}  // namespace Engine

namespace Velmora {

/// The highest level that a curve of levels by rarity has for that rarity, or 1. No battle can be built beyond it.
int32_t TopLevelOf(const auto& curve, int32_t rarity) {
    int32_t top = 1;
    for (const auto& row : curve) {
        if (row->Rarity == rarity) top = std::max(top, row->Level);
    }
    return top;
}

/// A character's card in the battle tester, with its rarity and level kept within what a character can have.
class DebugCharacterRosterItem final : public Engine::Component {
public:
    using PressAction = Action<const std::string&, DebugCharacterRosterItem&>;

    static void Describe(TypeBuilder<DebugCharacterRosterItem>& type);

    /// `alignment` picks the background's colour. A press calls `onClick` with the id and the card.
    void Init(const std::string& id, int32_t rarity, int32_t level, int32_t alignment, PressAction onClick = {});
    void SetRarity(int32_t rarity);
    void SetLevel(int32_t level);
    /// Ten levels a star, as far as the tables go.
    int32_t GetMaxLevel() const;
    void UpdateVisualization();
    void UpdateAlignmentColor(int32_t alignmentID);

    const std::string& Id() const { return _id; }
    int32_t Rarity() const { return _rarityValue; }
    int32_t ClassId() const { return _alignment; }
    int32_t Level() const { return _level; }

private:
    void OnCreate() override;

    int32_t _classAlignment = 0;
    Handle<Engine::Label> _levelText;
    Handle<Engine::Label> _rarityText;
    Handle<Engine::Label> _idText;
    Handle<Engine::Label> _nameText;
    /// The card's own.
    Handle<Engine::Button> _selectItemButton;
    Handle<Engine::Image> _cardBackground;
    List<Handle<Engine::SceneObject>> _rarity;

    int32_t _level = 1;
    int32_t _rarityValue = 1;
    std::string _id;
    int32_t _alignment = 0;
};

/// A memory that the battle tester has given to a character. Its buttons change what it shows and report the change.
class MemorySlotItem final : public Engine::Component {
public:
    static void Describe(TypeBuilder<MemorySlotItem>& type);

    /// With the memory's id.
    Event<std::string, int32_t> RarityChanged;
    Event<std::string, int32_t> LevelChanged;
    Event<Handle<Engine::SceneObject>, std::string> Removed;

    Model::MemorySlotType Slot() const { return _slot; }
    void SetSlot(Model::MemorySlotType slot);
    /// Within `Rarities`, unless there are none.
    int32_t Rarity() const { return _rarity; }
    void SetRarity(int32_t rarity);
    /// Zero or more.
    int32_t Level() const { return _level; }
    void SetLevel(int32_t level);
    const std::string& Name() const { return _name; }
    void SetName(std::string name);
    const std::string& Id() const { return _id; }
    void SetId(std::string id) { _id = std::move(id); }
    const List<int32_t>& Rarities() const { return _rarities; }
    void SetRarities(List<int32_t> rarities) { _rarities = std::move(rarities); }

    int32_t ClampRarity(int32_t rarity) const { return DebugMemory::ClampRarity(rarity, _rarities); }

private:
    void OnCreate() override;

    Handle<Engine::Label> _slotTxt;
    Handle<Engine::Label> _nameTxt;
    Handle<Engine::Label> _rarityTxt;
    Handle<Engine::Label> _levelTxt;
    Handle<Engine::Button> _increaseRarityBtn;
    Handle<Engine::Button> _decreaseRarityBtn;
    Handle<Engine::Button> _increaseLevelBtn;
    Handle<Engine::Button> _decreaseLevelBtn;
    Handle<Engine::Button> _removeBtn;

    int32_t _rarity = 0;
    int32_t _level = 0;
    std::string _name;
    std::string _id;
    Model::MemorySlotType _slot{};
    List<int32_t> _rarities;
};

}  // namespace Velmora
