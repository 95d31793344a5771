#pragma once

#include "engine/scene/Component.h"

namespace Engine {
class Image;
class Label;
class Sprite;
}  // namespace Engine

namespace Velmora::Model {
class CharacterModel;
}  // namespace Velmora::Model

namespace Velmora {

namespace UX {
class ButtonAnalytics;
}

/// The card that stands for a character wherever characters are listed or picked: `cards/CharacterRosterItem`.
class CharacterRosterItem final : public Engine::Component {
public:
    /// Receives the character's reference id, or a friend's index, and the card.
    using Handler = Action<int64_t, CharacterRosterItem&>;

    static void Describe(TypeBuilder<CharacterRosterItem>& type);

    /// Set by `Init` only.
    Shared<Model::CharacterModel> Character;

    /// One of the player's own. It takes no press when it is reserved or unsuitable.
    void Init(Shared<Model::CharacterModel> characterModel, Handler onClick = {}, Handler onLongPress = {},
              bool isReserved = false, bool isSuitable = true);
    /// Another player's, under that player's name.
    void InitAsFriend(const std::string& characterId, Handler onClick, int32_t index, int32_t level, int32_t rarity,
                      std::string playerName);
    /// Without stars or level.
    void InitAsEnemy(const std::string& characterId, int32_t classId);
    void InitAsHVTEnemy(const std::string& characterId, int32_t rarity, int32_t level, bool isEliminated);
    /// Shows `Character` as it is now.
    void UpdateVisualization();

    bool IsSelected() const;
    void SetSelected(bool isSelected);
    /// Hidden below 1.
    void SetBonus(int32_t bonus);

    const std::string& FriendCharacterId() const { return _characterId; }
    Shared<Engine::Sprite> GetAlignmentIcon() const;
    /// In the roster's order.
    int32_t CompareTo(const CharacterRosterItem& other) const;

private:
    void ShowCharacter(const std::string& characterId);
    void ShowRank(int32_t rarity, Optional<int32_t> level);
    void ShowAlignment(int32_t alignment);
    void ShowOwner(std::string playerName);
    void Listen(Event<>& event, Handler handler, int64_t id);

    Handle<UX::ButtonAnalytics> _selectItemButton;
    Handle<Engine::Image> _back;
    Handle<Engine::Image> _frame;
    Handle<Engine::Image> _portrait;
    Handle<Engine::Image> _alignmentIcon;
    List<Shared<Engine::Sprite>> _alignmentIcons;
    Handle<Engine::Label> _nameText;
    Handle<Engine::Label> _playerNameText;
    Handle<Engine::Label> _levelText;
    // Of the player's own characters only.
    Handle<Engine::Label> _rarityText;
    Handle<Engine::Label> _idText;
    Handle<Engine::Label> _bonusText;
    List<Handle<Engine::SceneObject>> _rarity;
    Handle<Engine::SceneObject> _selectedMarker;
    Handle<Engine::SceneObject> _reservedIndicator;
    Handle<Engine::SceneObject> _unsuitedIndicator;
    Handle<Engine::SceneObject> _eliminatedIndicator;

    bool _isReserved = false;
    bool _isSuitable = true;
    std::string _characterId;
};

}  // namespace Velmora
