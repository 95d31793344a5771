#pragma once

#include "game/social/SocialPopup.h"
#include "game/social/SocialWidgets.h"

namespace Engine {
class Label;
class Slider;
class TextField;
}  // namespace Engine

namespace Velmora {

class GuildBadgeEditor;

/// One form: it founds a guild for a player without one, and edits the guild of a member.
class GuildCreationPopup final : public SocialPopup {
public:
    static void Describe(TypeBuilder<GuildCreationPopup>& type);
    static void Open();

    void Init();

private:
    void UpdateForm();
    void Fill(const Guilds::GuildDetails& details);
    Guilds::GuildDetails Details() const;
    void SetBadge(BadgeDesign design);
    /// Tells the player what is wrong, if anything is.
    bool CheckInput() const;
    void OnGuildStateChanged();

    void UpdateCounters();
    void OnLevelSelectChange();
    void OnBadgeClick();
    void OnBadgeDoneClick();
    void OnSaveClick();
    void OnCloseClicked();

    Handle<Engine::Label> _title;
    Handle<Engine::TextField> _name;
    Handle<Engine::Label> _nameCharacterCount;
    Handle<Engine::TextField> _description;
    Handle<Engine::Label> _descriptionCharacterCount;
    Handle<GuildBadge> _badge;
    Handle<GuildBadgeEditor> _badgeEditor;
    /// In both, a position stands for the enumeration's value one higher.
    Handle<TabChoice> _ambitions;
    Handle<TabChoice> _types;
    Handle<Engine::Slider> _levelSelector;
    Handle<Engine::Label> _levelAmount;
    Handle<Engine::SceneObject> _currencyContainer;
    Handle<Engine::Label> _buttonText;
    Handle<Engine::Label> _cost;
    Handle<Engine::Image> _costIcon;
    Handle<Engine::Button> _saveButton;
    Handle<Engine::SceneObject> _loadingIndicator;

    BadgeDesign _selectedBadge;
    BadgeDesign _originalBadge;
    /// A creation was sent from this form, and has not been answered.
    bool _isCreating = false;
};

}  // namespace Velmora
