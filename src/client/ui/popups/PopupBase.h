#pragma once

#include "client/ui/popups/PopupBorderSetting.h"
#include "engine/scene/Component.h"
#include "engine/scene/Layers.h"

namespace Engine {
class Camera;
}

namespace Kestrix::Sdk::UX::Popup {

/// The base of every screen. A popup lies in a scene named after its class, is made once by the `PopupManager` and is
/// reused for every opening, so whatever an opening does not set is left from the one before. See docs/popups.md.
class PopupBase : public Engine::Component {
public:
    enum class PopupState { Unknown, Open, Closed };

    static void Describe(TypeBuilder<PopupBase>& type);

    Event<> Opened;
    Event<> Closed;
    /// Where a subclass cleans up; its objects are still there.
    Event<> Destroyed;

    /// Their depths follow its place on the stack, the first lowest. When the scene names none, all that lie below it.
    List<Handle<Engine::Camera>> Cameras;

    // The first opening adds its own flags to these five, for good.

    /// Nothing opens on top of it, and only closing this very popup closes it.
    bool ForceKeepOpen = false;
    /// It does not hide the popups below, and is closed alone.
    bool Additive = false;
    /// It is drawn over every popup that lacks this flag.
    bool SortOnTopDepth = false;
    bool PauseGame = false;
    /// Its object stays active, and its routines run on, while it is hidden.
    bool KeepActive = false;
    bool FlagsImmutable = false;

    /// What every `PopupFilter` hides while this popup is visible.
    Engine::LayerMask HideLayers;

    // Only the manager writes these. A covered popup is open but not visible; a closed one is visible until its
    // transition has ended.
    float BaseSortingDepth = 0;
    PopupState State = PopupState::Unknown;
    bool Visible = false;

    bool BorderDebugMode = false;
    List<PopupBorderSetting> BorderSettings;

    /// Runs while its scene loads. An override calls this one, which hides the popup; the components below it are
    /// created when it is first shown.
    virtual void OnCreated();
    virtual void OnLanguageChanged() {}
    /// Runs after the opener's callback. These two raise `Opened` and `Closed`.
    virtual void OnOpen();
    virtual void OnClose();
    /// The manager runs these, and drops one that is overtaken by the other.
    virtual Engine::Routine TransitionIn();
    virtual Engine::Routine TransitionOut();
    virtual void OnFocus() {}
    virtual void OnUnfocus() {}
    /// For analytics.
    virtual OrderedMap<std::string, std::string> GetPopupInfo() const;

    /// `order` is its index on the stack, from the bottom.
    void SetSortingOrder(int order);

    /// The last active setting that matches this device, or null.
    const PopupBorderSetting* GetBorderSetting() const;
    /// Insets the content of its canvases, once.
    void AdjustBorders(const PopupBorderSetting* setting, bool debugMode);

private:
    void OnCreate() final;
    void OnDestroy() final;

    bool _bordersAdjusted = false;
};

ENUM_NAMES(PopupBase::PopupState, Unknown, Open, Closed);

}  // namespace Kestrix::Sdk::UX::Popup
