#pragma once

#include "engine/routines/Routine.h"
#include "game/ux/Popups.h"
#include "model/economy/EconomyTypes.h"

namespace Engine {
class Camera;
class Image;
class Label;
}  // namespace Engine

namespace Velmora {

namespace Model {
class CharacterModel;
}

class CharacterRosterItem;
class CharacterRotator;
class CharacterStand;
class RosterTab;

/// The player's characters: their cards, the selected one on a stage, and the tabs that work on it.
class CharacterRosterPopup final : public PopupBase {
public:
    enum class Tab : int32_t { None = -1, MainStats, Upgrade, Memories, Evolution, Skills };

    /// A tab with its button. They are listed in the order of `Tab`.
    struct TabButton {
        static void Describe(TypeBuilder<TabButton>& type);

        Handle<RosterTab> View;
        std::string TitleKey;
        Handle<Engine::Label> Text;
        Handle<Engine::SceneObject> FrameHighlight;
        /// Lies over a tab that is not open.
        Handle<Engine::SceneObject> Noise;
        Handle<Engine::Image> Icon;
        Handle<Engine::SceneObject> IconHighlight;
        /// A tab that has them shows the first during the tutorial and the second after it. It is only a look.
        Handle<Engine::SceneObject> LockedContainer;
        Handle<Engine::SceneObject> UnlockedContainer;

        void SetState(bool state, Engine::Color textColor, Engine::Color iconColor) const;
        void SetLockedState(bool state) const;
    };

    static void Describe(TypeBuilder<CharacterRosterPopup>& type);

    /// Takes a `Tab`. Does nothing for the one that is open.
    void OpenTab(int newTab);
    /// Makes the cards anew, and selects the first.
    void UpdateRosterVisualisation();
    /// Shows the selected character as it is now.
    void UpdateTabVisualization();
    void Close();

    void OnCreated() override;
    void OnOpen() override;
    void OnLateUpdate() override;
    void OnClose() override;

private:
    Engine::Routine WaitForModels();
    void ClearCards();
    void CharacterSelected(int64_t refId, CharacterRosterItem& item);
    void OnCharacterImproved();
    void OnCurrencyChange(int32_t amount, Model::CurrencyType currencyType);
    void UpdateCurrencies();

    List<TabButton> _tabs;
    Engine::Color _tabSelected;
    Engine::Color _tabNotSelected;
    Engine::Color _tabSelectedText;
    Engine::Color _tabNotSelectedText;
    Handle<Engine::SceneObject> _loadingViewRoot;
    Handle<Engine::SceneObject> _emptyViewRoot;
    /// All that is about the selected character.
    Handle<Engine::SceneObject> _characterViewRoot;
    Handle<Engine::Label> _tabTitleText;
    Handle<Engine::Label> _nameText;
    OrderedMap<std::string, Handle<Engine::Label>> _currencies;
    Handle<CharacterRosterItem> _characterIconTemplate;
    Handle<Engine::SceneObject> _rosterContainer;
    Handle<CharacterStand> _stand;
    Handle<CharacterRotator> _characterRotator;
    Handle<Engine::Camera> _stageCamera;

    Tab _currentTab = Tab::None;
    Shared<Model::CharacterModel> _selectedCharacter;
    Handle<CharacterRosterItem> _selectedCard;
    List<Handle<CharacterRosterItem>> _characterRosterItems;
};

}  // namespace Velmora
