#pragma once

#include "engine/scene/Component.h"

namespace Engine {
class Button;
class Label;
}  // namespace Engine

namespace Velmora {

class NumberNotificationBadge;

/// The street's way to the guild: locked, loading, looking for one, or named after the player's own.
class StreetHudGuildButton final : public Engine::Component {
public:
    static void Describe(TypeBuilder<StreetHudGuildButton>& type);

    void CheckGuildState();
    /// Requests to join the player's guild, and invitations to the player.
    void UpdateGuildNotificationAmount();

private:
    void OnEnable() override;
    void OnDisable() override;
    void ButtonGuildsClick();

    Handle<Engine::Button> _button;
    Handle<Engine::Label> _caption;
    Handle<NumberNotificationBadge> _notification;
    Handle<Engine::SceneObject> _loadingIndicator;
    Handle<Engine::SceneObject> _stateNotInGuild;
    Handle<Engine::SceneObject> _lockedContainer;
    Handle<Engine::Label> _unlockedAtText;
};

}  // namespace Velmora
