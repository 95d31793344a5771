#pragma once

#include "core/Core.h"
#include "engine/scene/Component.h"
#include "service/math/FixedPoint.h"

namespace Engine {
class Image;
class Label;
}  // namespace Engine

namespace Velmora {
class SkillEnergyHelper;
namespace Model {
class ISkill;
}
}  // namespace Velmora

namespace Velmora::Combat {

class Actor;

/// Asked with the attacker, the target, which may be empty, and the skill.
using SkillAvailabilityChecker =
    std::function<bool(const Shared<Actor>&, const Shared<Actor>&, const Shared<Model::ISkill>&)>;

/// The box that says what a held skill does.
class CombatUISkillPopup final : public Engine::Component {
public:
    static void Describe(TypeBuilder<CombatUISkillPopup>& type);

    void SetSkillDetails(std::string name, std::string description);
    /// Its height as authored, for one line of description, and a line's spacing for each further line.
    void SetBoxHeight();
    void SetSkillButtonActive(bool isActive) { Owner().SetActive(isActive); }

private:
    void OnStart() override { SetBoxHeight(); }
    float PopupOriginalHeight();

    Handle<Engine::Label> _skillNameField;
    Handle<Engine::Label> _skillDescriptionField;
    /// Taken on first use, which may come before the box is first shown.
    Optional<float> _popupOriginalHeight;
    float _descriptionSpacing = 0;
    float _descriptionHeight = 0;
};

/// The picture of one skill. Its row handles the pointer.
class CombatUISkillButton final : public Engine::Component {
public:
    static void Describe(TypeBuilder<CombatUISkillButton>& type);

    /// Of its skill among the attacker's `AvailableSkills`.
    int32_t CurrentIndex() const { return _currentIndex; }
    const Shared<Model::ISkill>& CurrentSkill() const { return _currentSkill; }
    bool IsAvailable() const { return _isAvailable; }

    void SetCurrentSkill(int32_t index, const Actor& attacker);
    void UpdateCurrentSkill(bool isAvailable, bool isSelected);
    /// While the pointer is on it.
    void SetHighlighted(bool isHighlighted);
    void PopulateSkillButtonPopup(CombatUISkillPopup& popup) const;

private:
    Handle<Engine::Image> _skillImage;
    Handle<Engine::Label> _activeNameText;
    Handle<Engine::Label> _energyCostText;
    Handle<SkillEnergyHelper> _energy;
    Handle<Engine::SceneObject> _selection;
    Engine::Color _disabledColor;
    float _highlightedScale = 0.94f;

    int32_t _currentIndex = 0;
    Shared<Model::ISkill> _currentSkill;
    std::string _skillId;
    float _attack = 0;
    bool _isAvailable = false;
};

}  // namespace Velmora::Combat
