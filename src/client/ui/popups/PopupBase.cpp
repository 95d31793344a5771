/*
 * Gives each screen its start-up, its event hooks, its drawing depth and its insets for certain
 * devices. While the scene loads, the popup gathers its cameras, insets its canvases, hides itself
 * if it is not yet visible and subscribes to language changes; afterwards the manager drives it
 * through the virtual hooks. The default hooks raise events and the default transitions are empty,
 * so a subclass overrides just what it needs. The depth follows from the stack index at every
 * sorting, whereas the insets are applied a single time.
 */
#include "client/ui/popups/PopupBase.h"

#include "client/ui/localization/Localization.h"
#include "core/logging/Console.h"
#include "core/types/Describe.h"
#include "engine/platform/Device.h"
#include "engine/render/Camera.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Guarded.h"
#include "engine/ui/Canvas.h"
#include "runtime/ShortTypeName.h"

namespace Kestrix::Sdk::UX::Popup {
namespace {

using namespace Engine;

constexpr float c_depthPerPopup = 0.1f;
constexpr float c_depthPerCamera = 0.001f;
constexpr float c_onTopDepth = 50;

void InsetContent(SceneObject& canvas, const PopupBorderSetting& insets) {
    const Handle<Widget> adjuster = Widget::Create("BorderAdjuster", canvas);
    adjuster->SetOffsets({insets.Left, insets.Bottom}, {-insets.Right, -insets.Top});
    // Each pass moves the first child under the adjuster, which keeps the children in order. The
    // loop ends when the adjuster alone is left and relies on it being the canvas's last child.
    while (canvas.ChildCount() > 1) {
        SceneObject& child = canvas.Child(0);
        const Handle<Widget> widget = child.GetComponent<Widget>();
        const Vec2 anchored = widget ? widget->AnchoredPosition() : Vec2();
        child.SetParent(&adjuster->Owner(), Keep::Local);
        if (widget) widget->SetAnchoredPosition(anchored);
    }
}

}  // namespace

DESCRIBE(PopupBase) {
    type.Base<Component>()
        .FIELDS(Cameras, ForceKeepOpen, Additive, SortOnTopDepth, PauseGame, KeepActive, FlagsImmutable)
        .FIELDS(HideLayers, BorderDebugMode, BorderSettings);
}

void PopupBase::OnCreate() {
    if (Cameras.empty()) Cameras = GetComponentsInChildren<Camera>(Inactive::Include);
    OnCreated();
}

void PopupBase::OnCreated() {
    AdjustBorders(GetBorderSetting(), BorderDebugMode);
    // A popup that was authored inactive gets here only as the manager shows it.
    if (!Visible) Owner().SetActive(false);
    // One popup that fails must not leave the others in the old language.
    const auto refresh = [this](const std::string&) { Guarded([this] { OnLanguageChanged(); }); };
    Globalization::Localization::Instance()->OnLanguageChanged.Add(this, refresh);
}

void PopupBase::OnDestroy() {
    Destroyed.Raise();
}

void PopupBase::OnOpen() {
    Opened.Raise();
}

void PopupBase::OnClose() {
    Closed.Raise();
}

Routine PopupBase::TransitionIn() {
    return {};
}

Routine PopupBase::TransitionOut() {
    return {};
}

OrderedMap<std::string, std::string> PopupBase::GetPopupInfo() const {
    return {{"popup_name", ShortTypeName(typeid(*this))}};
}

void PopupBase::SetSortingOrder(int order) {
    // The popup at index 3 gets 0.3 and its second camera 0.301; with SortOnTopDepth these are
    // 50.3 and 50.301. Bands stay apart up to 100 cameras in a popup and 500 popups on the stack.
    BaseSortingDepth = float(order) * c_depthPerPopup + (SortOnTopDepth ? c_onTopDepth : 0);
    for (int i = 0; i < Cameras.Count(); ++i) {
        if (Cameras[i]) Cameras[i]->Depth = BaseSortingDepth + float(i) * c_depthPerCamera;
    }
}

const PopupBorderSetting* PopupBase::GetBorderSetting() const {
    if (BorderSettings.empty()) return nullptr;

    const std::string model = Device::Model();
    List<const PopupBorderSetting*> matches;
    for (const PopupBorderSetting& setting : BorderSettings) {
        if (setting.IsActive && setting.Matches(model)) matches.Add(&setting);
    }
    if (matches.Count() > 1) {
        Console::LogWarning(Format(
            "Multiple border check matches on device {0} on popup {1} check definitions, potential errors happening",
            model, Owner().Name()));
    }
    // When several match, the later entry wins, so a special case belongs after the general one.
    // The pointer leads into BorderSettings and holds only while that list is unchanged.
    return matches.empty() ? nullptr : matches.back();
}

void PopupBase::AdjustBorders(const PopupBorderSetting* setting, bool debugMode) {
    if (!setting || _bordersAdjusted) return;
    if (!debugMode && !(setting->IsActive && setting->Matches(Device::Model()))) return;

    _bordersAdjusted = true;
    for (const Handle<Canvas>& canvas : GetComponentsInChildren<Canvas>()) InsetContent(canvas->Owner(), *setting);
}

}  // namespace Kestrix::Sdk::UX::Popup
