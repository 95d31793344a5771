#pragma once

#include "core/Core.h"
#include "engine/scene/Component.h"

namespace Engine {
class Image;
class Label;
class Sprite;
class Widget;
}  // namespace Engine

namespace Velmora::Combat {

class Actor;
struct StatusSummary;

// Scenes name the component so.
// NOLINTNEXTLINE(readability-identifier-naming)
class CombatUICharacterInfoPopup_StatusEffect final : public Engine::Component {
public:
    static void Describe(TypeBuilder<CombatUICharacterInfoPopup_StatusEffect>& type);

    void SetValues(const StatusSummary& status);

private:
    Handle<Engine::Label> _name;
    Handle<Engine::Label> _durationText;
    Handle<Engine::Label> _stackCount;
    Handle<Engine::Image> _statusEffectIcon;
    Handle<Engine::Image> _statusEffectIconBG;
};

/// The card of a held unit, on a widget that fills the screen. It goes when its unit falls.
class CombatUICharacterInfoPopup final : public Engine::Component {
public:
    static void Describe(TypeBuilder<CombatUICharacterInfoPopup>& type);

    void Show(const Shared<Actor>& actor);
    void Hide();

private:
    void OnUpdate() override;
    /// Opens it from the unit towards the middle of the screen.
    void PlaceAt(const Actor& actor);
    void SetStatusEffects(const Actor& actor);

    Handle<Engine::Widget> _popup;
    Handle<Engine::Label> _nameText;
    Handle<Engine::Label> _levelCurrentText;
    List<Handle<Engine::SceneObject>> _rarityStars;
    Handle<Engine::Image> _alignmentIcon;
    List<Shared<Engine::Sprite>> _alignmentIcons;
    Handle<Engine::SceneObject> _statusEffectContainer;
    Handle<CombatUICharacterInfoPopup_StatusEffect> _statusEffectTemplate;

    List<Handle<CombatUICharacterInfoPopup_StatusEffect>> _statusEffects;
    Shared<Actor> _actor;
};

}  // namespace Velmora::Combat
