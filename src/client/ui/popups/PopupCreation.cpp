// The popup manager's cache: each popup is taken out of its scene once.

#include "client/ui/popups/PopupManager.h"
#include "core/logging/Log.h"
#include "engine/routines/Routine.h"

namespace Kestrix::Sdk::UX::Popup {
namespace {

using namespace Engine;

Handle<PopupBase> FindPopup(const Scene& scene, bool (*matches)(const PopupBase*)) {
    for (const auto& root : scene.Roots()) {
        for (const Handle<PopupBase>& popup : root->GetComponentsInChildren<PopupBase>(Inactive::Include)) {
            if (matches(popup.Get())) return popup;
        }
    }
    return {};
}

}  // namespace

void PopupManager::Get(PopupClass popupClass, Callback callback) {
    if (const Handle<PopupBase> popup = GetFromCache(popupClass)) {
        if (callback) callback(*popup);
        return;
    }

    // Without an entry a load starts. An entry that DestroyPopups gave up on is taken over with
    // the new callback, and IsWanted becomes true again by default. A wanted entry keeps its first
    // callback.
    Creation* underWay = _createRoutines.Find(popupClass.Id);
    if (!underWay) {
        StartRoutine(CreatePopupRoutine(popupClass, std::move(callback)));
    } else if (!underWay->IsWanted) {
        *underWay = {std::move(callback)};
    } else if (callback) {
        LogManager::GetLogger<PopupManager>().Warn(
            "Popup {0} is already being created. You will lose this call to popupAvailableCallback.",
            ShortTypeName(popupClass.Id));
    }
}

Handle<PopupBase> PopupManager::GetFromCache(PopupClass popupClass) const {
    // A cached subclass of the requested class counts too, whereas the loads under way are looked
    // up by the exact class.
    return _instantiatedPopups.Find([&](const Handle<PopupBase>& popup) { return popupClass.Includes(popup.Get()); });
}

bool PopupManager::IsBeingCreated(PopupClass popupClass) const {
    const Creation* creation = _createRoutines.Find(popupClass.Id);
    return creation && creation->IsWanted;
}

Routine PopupManager::CreatePopupRoutine(PopupClass popupClass, Callback callback) {
    const std::string name = ShortTypeName(popupClass.Id);
    const Shared<SceneLoad> load = Scenes::LoadAsync(name, LoadMode::Additive);
    // Entered before the first wait, so that a Get during the load finds it and does not load the
    // scene again.
    _createRoutines.Add(popupClass.Id, {std::move(callback)});
    co_await load;

    // Read after the wait, because Get and DestroyPopups may have changed the entry meanwhile. It
    // is removed before the code below can throw or call back, so the class can be requested
    // again.
    const Creation creation = std::move(_createRoutines.At(popupClass.Id));
    _createRoutines.Remove(popupClass.Id);
    const Handle<Scene> scene = Scenes::Find(name);
    // Unloaded even if nobody wants the popup any more. No wait follows, so a wanted popup is
    // moved out in the same step.
    if (scene) Scenes::UnloadAsync(*scene);
    if (!creation.IsWanted) co_return;

    const Handle<PopupBase> popup = scene ? FindPopup(*scene, popupClass.Includes) : nullptr;
    if (!popup) throw Exception(Format("Could not find a scene setup with '{0}' class in it.", name));
    Adopt(*popup);
    if (creation.OnAvailable) creation.OnAvailable(*popup);
}

void PopupManager::Adopt(PopupBase& popup) {
    _instantiatedPopups.Add(&popup);
    popup.Owner().SetParent(&Owner());
    popup.Destroyed.Add(this, [this, adopted = Handle(&popup)] { Forget(adopted); });
    PopupCreated.Raise(&popup);
}

// Reached through Destroyed and directly from DestroyPopups, so the popup may be gone from these
// lists already.
void PopupManager::Forget(Handle<PopupBase> popup) {
    _openPopups.Remove(popup);
    for (auto* list : {&_instantiatedPopups, &_openHuds, &_visiblePopups, &_transitioningPopups}) list->Remove(popup);
    if (_focused == popup) _focused = nullptr;
    _transitions.ValueOr(popup).Stop();
    _transitions.Remove(popup);
}

}  // namespace Kestrix::Sdk::UX::Popup
