#pragma once

#include "engine/input/PointerHandlers.h"
#include "game/combat/hud/CombatUISkillButton.h"

namespace Velmora::Combat {

/// The skills of the unit that is choosing. A press or a drag selects one, a tap on the selected one confirms it, and
/// holding still explains it.
class CombatUISkillButtons final : public Engine::Component, public Engine::IPressHandler, public Engine::IDragHandler {
public:
    /// With the skill's index among the attacker's `AvailableSkills`.
    using SkillSelectionEvent = Event<int32_t, Shared<Model::ISkill>>;

    static void Describe(TypeBuilder<CombatUISkillButtons>& type);

    SkillSelectionEvent OnSelectSkill;
    SkillSelectionEvent OnConfirmSkill;

    void ShowAvailableSkills(const Shared<Actor>& attacker, const Shared<Actor>& target,
                             const Shared<Model::ISkill>& currentSkill, const SkillAvailabilityChecker& isAvailable);
    /// Does nothing while the row is hidden.
    void UpdateAvailableSkills(const Shared<Actor>& attacker, const Shared<Actor>& target,
                               const Shared<Model::ISkill>& currentSkill, const SkillAvailabilityChecker& isAvailable);
    void HideAvailableSkills();
    /// Those that are shown. Each is named "Skill" and its index from 1.
    List<Handle<CombatUISkillButton>> Buttons() const;

    void OnPointerDown(const Engine::PointerEvent& event) override;
    void OnPointerUp(const Engine::PointerEvent& event) override;
    void OnPointerClick(const Engine::PointerEvent& event) override;
    void OnDrag(const Engine::PointerEvent& event) override;
    void OnEndDrag(const Engine::PointerEvent& event) override;

private:
    struct PointerData {
        bool IsPressed = false;
        bool IsLongPress = false;
        bool HasMoved = false;
        Engine::MouseButton Button = Engine::MouseButton::Left;
        /// Of the press or the last drag, on the unscaled clock.
        float Time = 0;
        Engine::Vec2 Position;
    };

    void OnUpdate() override;
    /// The button under the pointer, unless the tutorial forbids it.
    Handle<CombatUISkillButton> PointedButton() const;
    void Select(const Handle<CombatUISkillButton>& button);
    void Highlight(const Handle<CombatUISkillButton>& button);
    void Release();
    void ShowPopup(const Handle<CombatUISkillButton>& button);
    void ResetPopup();

    Handle<CombatUISkillButton> _skillButtonTemplate;
    Handle<CombatUISkillPopup> _skillPopup;
    float _longPressDuration = 0.4f;

    List<Handle<CombatUISkillButton>> _skillButtons;
    bool _skillButtonsVisible = false;
    PointerData _currentPointer;
    Handle<CombatUISkillButton> _currentPopupButton;
    /// Under the finger.
    Handle<CombatUISkillButton> _currentHighlightButton;
    Shared<Model::ISkill> _currentSkill;
    /// What was selected when the press began.
    Shared<Model::ISkill> _pointerDownSkill;
};

}  // namespace Velmora::Combat
