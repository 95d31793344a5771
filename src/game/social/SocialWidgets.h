#pragma once

#include "engine/scene/Component.h"

namespace Engine {
class Button;
class Image;
}  // namespace Engine

namespace Velmora {

/// Positions in the three sets of a badge's layers.
struct BadgeDesign {
    int32_t Color = 0;
    int32_t Style = 0;
    int32_t Icon = 0;

    /// From a guild or its public record.
    static BadgeDesign Of(const auto& guild) { return {guild.BadgeColorId, guild.BadgeStyleId, guild.BadgeIconId}; }
};

/// `social/GuildBadge` is one. A position that its set lacks shows the set's stand-in.
class GuildBadge final : public Engine::Component {
public:
    static void Describe(TypeBuilder<GuildBadge>& type);

    void Show(BadgeDesign design);
    /// As `Show`, but a layer whose position its set lacks keeps what it shows: the badge editor's preview.
    void ShowKnown(BadgeDesign design);

private:
    Handle<Engine::Image> _badgeColor;
    Handle<Engine::Image> _badgeStyle;
    Handle<Engine::Image> _badgeIcon;
};

/// Some `kit/Tab`s, of which one is chosen.
class TabChoice final : public Engine::Component {
public:
    static void Describe(TypeBuilder<TabChoice>& type);

    int Selected() const { return _selected; }
    /// Also a handler. An index outside the tabs chooses the nearest.
    void Select(int index);
    void SetInteractable(bool interactable);

private:
    List<Handle<Engine::Button>> _tabs;
    /// May be empty; else one is shown with each tab.
    List<Handle<Engine::SceneObject>> _pages;
    int _selected = 0;
};

}  // namespace Velmora
