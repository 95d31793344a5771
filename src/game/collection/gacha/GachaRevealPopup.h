#pragma once

#include "game/ux/BakedLightPopupBase.h"

namespace Engine {
class Animator;
class Label;
}  // namespace Engine

namespace Velmora {

namespace Model {
class CharacterModel;
class RewardItem;
}  // namespace Model

namespace UX {
class ButtonAnalytics;
}

class CharacterAnimation;
class IconHelper;
class RarityHelper;
class RewardItemHelper;

/// The stage on which a pull is shown. Its state machine does the staging; this only tells it what there is to show.
class GachaRevealPopup final : public BakedLightPopupBase {
public:
    enum class CharacterAnimationState { Reset, Idle, Walk, Unlock };
    using Items = List<Shared<Model::RewardItem>>;

    static void Describe(TypeBuilder<GachaRevealPopup>& type);

    /// Called once, when the player closes the reveal.
    Action<> ReturnToMenu;

    void Init(const Items& items, bool skipIntro);

    /// `items` may be empty. Without a character a stand-in takes the stage.
    void Init(const Shared<Model::CharacterModel>& character, const Items& items, bool duplicate, bool skipIntro);

    bool IsRevealActive() const { return _isRevealActive; }

    /// Ends the reveal that is shown, if any.
    void ResetScreen();

    void OnOpen() override;
    void OnClose() override;

private:
    void ShowCharacter(Model::CharacterModel& character);
    void ResetPulltypes();
    Engine::Routine LoadCharacter(std::string id);
    Engine::Routine ChangeAnimation(CharacterAnimationState state);

    // For the buttons and the state machine.
    void CloseClicked();
    void SkipClicked();
    void RevealNameAndRarity();
    void ShowRewards();
    void CharacterAnimation(CharacterAnimationState state);

    Handle<Engine::Animator> _animator;
    Handle<Engine::Label> _characterName;
    Handle<RarityHelper> _rarity;
    Handle<UX::ButtonAnalytics> _claimButton;
    Handle<Engine::Label> _claimButtonText;
    Handle<Engine::SceneObject> _characterSeat;
    Handle<Engine::Label> _statsCharacterName;
    Handle<RarityHelper> _statsRarity;
    Handle<IconHelper> _statsAlignmentIcon;
    Handle<Engine::Label> _statsAlignment;
    Handle<Engine::Label> _statsHealthValue;
    Handle<Engine::Label> _statsPAtkValue;
    Handle<Engine::Label> _statsPDefValue;
    Handle<RewardItemHelper> _rewardItems;

    bool _isRevealActive = false;
    Handle<Velmora::CharacterAnimation> _characterAnimation;
    CharacterAnimationState _currentAnim = CharacterAnimationState::Idle;
    /// Counts the figures asked for: only the last one asked for takes the seat.
    int _latestLoad = 0;
};
ENUM_NAMES(GachaRevealPopup::CharacterAnimationState, Reset, Idle, Walk, Unlock);

}  // namespace Velmora
