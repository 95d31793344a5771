#pragma once

#include "game/social/SocialWidgets.h"

namespace Engine {
class Sprite;
}

namespace Velmora {

/// One choice for one layer of a badge.
class GuildBadgeItem final : public Engine::Component {
public:
    static void Describe(TypeBuilder<GuildBadgeItem>& type);

    void Init(Shared<Engine::Sprite> sprite, Action<> callback);
    void SetSelected(bool selected) { _indicator->SetActive(selected); }

private:
    void OnClick() {
        if (_callback) _callback();
    }

    Handle<Engine::Image> _image;
    Handle<Engine::SceneObject> _indicator;
    Action<> _callback;
};

/// The panel in which a badge is put together.
class GuildBadgeEditor final : public Engine::Component {
public:
    static void Describe(TypeBuilder<GuildBadgeEditor>& type);

    /// Shows the panel with `selected`; its reset button goes back to `original`.
    void Open(BadgeDesign selected, BadgeDesign original);
    const BadgeDesign& Selected() const { return _selected; }

private:
    struct Picker {
        int32_t BadgeDesign::* Layer;
        List<Handle<GuildBadgeItem>> Items;
    };

    template <class Set>
    void AddPicker(int32_t BadgeDesign::* layer, Engine::SceneObject& row);
    void Select(BadgeDesign design);
    void OnBadgeRandomizeClick();
    void OnBadgeResetClick() { Select(_original); }

    Handle<GuildBadge> _preview;
    Handle<GuildBadgeItem> _badgeItemTemplate;
    Handle<Engine::SceneObject> _badgeIconButtonContainer;
    Handle<Engine::SceneObject> _badgeStyleButtonContainer;
    Handle<Engine::SceneObject> _badgeColorButtonContainer;

    List<Picker> _pickers;
    BadgeDesign _selected;
    BadgeDesign _original;
};

}  // namespace Velmora
