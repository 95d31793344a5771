#pragma once

#include "core/Core.h"
#include "engine/scene/Component.h"

namespace Engine {
class Canvas;
class Image;
class Label;
class Sprite;
class WidgetGroup;
}  // namespace Engine

namespace Velmora {
class LongPressButton;
}

namespace Velmora::Model {
class CharacterStats;
enum class StatName : int32_t;
}  // namespace Velmora::Model

namespace Velmora::Combat {

class CombatUnitHealthBar;
class UnitBillboard;
struct StatusSummary;

/// One status over a unit's head, with the turns that it has left.
class BattleEffectIcon final : public Engine::Component {
public:
    static void Describe(TypeBuilder<BattleEffectIcon>& type);

    void SetIcon(const StatusSummary& status);

private:
    Handle<Engine::Image> _icon;
    Handle<Engine::Image> _bg;
    Handle<Engine::Label> _duration;
};

/// What the player sees of a unit besides its figure, and what takes the taps on it: the template "UnitOverlay", to be
/// kept at the unit's feet. It vanishes while the health shown is 0.
class CombatUnitUIOverlay final : public Engine::Component {
public:
    static void Describe(TypeBuilder<CombatUnitUIOverlay>& type);

    /// A tap, while the selection is active; and a hold, at any time.
    Event<Handle<CombatUnitUIOverlay>> OnSelect;
    Event<Handle<CombatUnitUIOverlay>> OnLongPress;

    void SetCharacterName(std::string name);
    void SetCharacterLevel(std::string level);
    /// Its alignment.
    void SetCharacterClass(int32_t characterClass);
    void SetCharacterHeight(float height);

    float NormalizedHealth() const;
    void SetNormalizedHealth(float value);
    float NormalizedEnergy() const;
    void SetNormalizedEnergy(float value);
    void SetNormalizedInitiative(float value);
    void SetNormalizedPreviewHealth(float value);
    void SetNormalizedPreviewEnergy(float value);

    bool IsNPC() const { return _isNPC; }
    void SetIsNPC(bool isNPC) { SetFlag(_isNPC, isNPC); }
    /// It is the unit that is choosing.
    bool IsCurrent() const { return _isCurrent; }
    void SetIsCurrent(bool isCurrent) { SetFlag(_isCurrent, isCurrent); }
    /// It may be tapped as a target: only then does its select button take a press.
    bool IsSelectionActive() const { return _isSelectionActive; }
    void SetIsSelectionActive(bool isActive) { SetFlag(_isSelectionActive, isActive); }
    /// The choice in hand would reach it.
    bool IsSelected() const { return _isSelected; }
    void SetIsSelected(bool isSelected) { SetFlag(_isSelected, isSelected); }
    bool IsAttackPlaying() const { return _isAttackPlaying; }
    void SetIsAttackPlaying(bool isPlaying) { SetFlag(_isAttackPlaying, isPlaying); }
    void SetIsTargetFriendly(bool isFriendly) { SetFlag(_isTargetFriendly, isFriendly); }

    /// Shows how the alignment of the user of a skill fares against this unit's.
    void SetTargetEffectiveness(const Model::CharacterStats& userCharacter, bool isTargetOwnTeam);
    void TriggerResist(Model::StatName statusName);
    void SetEffects(const Model::CharacterStats& stats);
    bool HasActiveStatusEffects() const;

    // For the tutorial to point at. Of the three marks, one is active.
    Handle<Engine::SceneObject> LeastEffectiveTarget() const { return _targetIcons[0]; }
    Handle<Engine::SceneObject> ModeratelyEffectiveTarget() const { return _targetIcons[1]; }
    Handle<Engine::SceneObject> MostEffectiveTarget() const { return _targetIcons[2]; }
    Handle<Engine::SceneObject> TargetIconContainer() const { return _targetIconContainer; }
    Handle<Engine::SceneObject> EnergyBar() const;
    /// Of the rectangle that stands over the unit, from its feet to its head.
    std::array<Engine::Vec3, 4> WorldCorners() const;

private:
    void OnCreate() override;
    void Report(Event<Handle<CombatUnitUIOverlay>>& event);
    void SetFlag(bool& flag, bool value);
    void ShowState();
    Optional<Engine::Color> Highlight() const;

    Handle<Engine::Canvas> _canvas;
    Handle<UnitBillboard> _billboard;
    Handle<LongPressButton> _selectButton;
    /// Behind the select button: its hold opens the unit's card while the select button takes no press.
    Handle<LongPressButton> _infoButton;
    Handle<Engine::WidgetGroup> _selectGroup;
    Handle<Engine::WidgetGroup> _panel;
    Handle<Engine::Label> _characterName;
    Handle<Engine::Label> _characterLevel;
    Handle<Engine::Image> _alignmentIcon;
    List<Shared<Engine::Sprite>> _alignmentIcons;
    Handle<CombatUnitHealthBar> _healthBar;
    Handle<CombatUnitHealthBar> _energyBar;
    Handle<CombatUnitHealthBar> _initiativeBar;
    Handle<Engine::Image> _healthFill;
    Handle<Engine::SceneObject> _iconContainer;
    Handle<BattleEffectIcon> _iconTemplate;
    Handle<Engine::Label> _resistText;
    Handle<Engine::SceneObject> _targetIconContainer;
    /// Ineffective, neutral, effective.
    List<Handle<Engine::SceneObject>> _targetIcons;
    /// On the ground, and over the head of a chosen target.
    Handle<Engine::Image> _ring;
    Handle<Engine::Image> _pointer;
    Engine::Color _allyColor;
    Engine::Color _enemyColor;
    Engine::Color _currentColor;

    List<Handle<BattleEffectIcon>> _effectIcons;
    int32_t _characterClass = 0;
    bool _isDead = false;
    bool _isNPC = false;
    bool _isCurrent = false;
    bool _isSelectionActive = false;
    bool _isSelected = false;
    bool _isAttackPlaying = false;
    bool _isTargetFriendly = false;
};

}  // namespace Velmora::Combat
