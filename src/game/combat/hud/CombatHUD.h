#pragma once

#include "client/ui/popups/PopupBase.h"
#include "game/combat/hud/CombatUISkillButton.h"

namespace Velmora::Model {
struct TurnAction;
}

namespace Velmora::Combat {
class CombatUICharacterInfoPopup;
class CombatUISkillButtons;
class RaidHealthBars;
class Unit;
}  // namespace Velmora::Combat

namespace Velmora::UX::Popup {

/// The banner that names an attack as it begins.
class CombatHUDAttackInfo final : public Engine::Component {
public:
    static void Describe(TypeBuilder<CombatHUDAttackInfo>& type);

    void ShowAttackInfo(std::string attackName, bool isFriendly);

private:
    Handle<Engine::Label> _attackInfoText;
    List<Handle<Engine::Image>> _rules;
    Engine::Color _friendlyColor;
    Engine::Color _hostileColor;
};

/// The battle's controls and notices. The director fills it and reads the player's choice of skill from it.
class CombatHUD final : public Kestrix::Sdk::UX::Popup::PopupBase {
public:
    using Actor = Combat::Actor;

    static void Describe(TypeBuilder<CombatHUD>& type);

    /// The skill row is shown.
    bool AttackSelectionActive = false;
    /// The selected skill has yet to be confirmed.
    bool IsWaitingSelection = false;
    Shared<Model::ISkill> SelectedAttack;
    Shared<Model::ISkill> PreviousAttack;

    void EnableAttackSelection(const Shared<Actor>& attacker, const Shared<Actor>& target,
                               const Shared<Model::ISkill>& currentAttack,
                               const Combat::SkillAvailabilityChecker& isAvailable);
    /// Cheap while attacker, target and skill stay the same.
    void UpdateAttackSelection(const Shared<Actor>& attacker, const Shared<Actor>& target,
                               const Shared<Model::ISkill>& currentAttack,
                               const Combat::SkillAvailabilityChecker& isAvailable);
    void DisableAttackSelection();

    void OnPerformTurnActionStart(const Model::TurnAction& action);
    void OnPerformTurnActionEnd(const Model::TurnAction& action);

    // These two do nothing outside a raid.
    void InitHVTTargets(const List<Shared<Combat::Unit>>& units);
    void SetHVTHealths(const List<Shared<Combat::Unit>>& units);

    void ShowAttackInfo(std::string skillName, bool isFriendly);
    void ShowCharacterInfo(const Shared<Actor>& actor);
    void HideRewindDimmer() { _rewindDimmer->SetActive(false); }
    /// Keeps the pause and autoplay buttons hidden for the next opening only.
    void ToggleLimitedWidgets(bool limited) { _showLimitedWidgets = limited; }

    void OnCreated() override;
    void OnOpen() override;

private:
    struct Choice {
        Shared<Actor> Attacker;
        Shared<Actor> Target;
        Shared<Model::ISkill> Skill;
        /// The attacker's, which the skills' pips show.
        int32_t Energy = 0;

        bool operator==(const Choice&) const = default;
    };

    void OnUpdate() override;
    void OnLateUpdate() override;
    Engine::Routine WaitForBattle();
    void ToggleWidgets(bool shown);
    void SetCamerasEnabled(bool enabled);
    void ShowAutoplayLock();
    void ShowTimeLeft();
    void CheckAndDisplayFTUE();

    void OnSelectSkill(int32_t index, Shared<Model::ISkill> attack);
    void OnConfirmSkill(int32_t index, Shared<Model::ISkill> attack);
    void OnAutoplayClicked();
    /// Lights the button's label and frame while autoplay is on.
    void ShowAutoplay(bool on);
    void OnPauseClicked();

    /// Each is shown and hidden with its parent.
    Handle<Engine::Label> _waveInfo;
    Handle<Engine::Label> _timeInfo;
    Handle<Engine::Label> _turnInfo;
    Handle<CombatHUDAttackInfo> _attackInfo;
    Handle<Combat::CombatUISkillButtons> _buttons;
    Handle<Combat::CombatUICharacterInfoPopup> _characterInfo;
    Handle<Combat::RaidHealthBars> _raidBars;
    Handle<Engine::SceneObject> _rewindDimmer;
    Handle<Engine::SceneObject> _combatPauseMenuButton;
    Handle<Engine::SceneObject> _combatAutoplayButton;
    Handle<Engine::SceneObject> _autoplayHighlight;
    Handle<Engine::Label> _autoplayButtonText;
    Engine::Color _autoplayHighlightColor;
    /// Swallows the taps that the rules would refuse.
    Handle<Engine::SceneObject> _autoplayLockedContainer;
    Handle<Engine::Label> _autoplayUnlockedAt;

    Choice _visible;
    bool _isAutoplayOn = false;
    bool _showLimitedWidgets = false;
};

}  // namespace Velmora::UX::Popup
