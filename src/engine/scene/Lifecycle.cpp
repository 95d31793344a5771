/*
 * Takes components from OnCreate to OnDestroy. A change of activity spreads down the tree, then
 * Refresh compares each component's flags with its state and calls what is due. Newly enabled
 * components wait for RunStarts, which starts them and enters them in the update lists.
 * DestroyLater only queues; DestroyPending carries the destruction out, and FreeDestroyed later
 * lets go of what was buried. Callbacks may change the tree and the lists while these are being
 * worked through, which shapes most of the loops here.
 */
#include "engine/scene/Lifecycle.h"

#include <algorithm>

#include "engine/scene/Guarded.h"
#include "engine/scene/PerHost.h"
#include "engine/scene/Scenes.h"

namespace Engine {
namespace {

// A list taken beforehand, since callbacks may move or remove components while the caller goes
// through it.
std::vector<Component*> ComponentsWithin(const SceneObject& root) {
    std::vector<Component*> components;
    root.Walk(Inactive::Include, [&](SceneObject& object) {
        for (const auto& component : object.Components()) components.push_back(component.Get());
    });
    return components;
}

}  // namespace

Lifecycle& Lifecycle::Get() {
    return PerHost<Lifecycle>();
}

void Lifecycle::RefreshActivity(SceneObject& object) {
    // A child follows its parent; a root follows its scene, and without a live scene it is
    // inactive.
    const bool surroundingsActive =
        object._parent ? object._parent->_activeInHierarchy : object._scene && object._scene->IsLive();
    const bool active = surroundingsActive && object._activeSelf && !object._destroyed;
    if (active == object._activeInHierarchy) return;

    std::vector<Component*> affected;
    // The whole subtree gets its new flags before the first callback, so no callback sees it half
    // switched.
    SpreadActivity(object, active, affected);
    Refresh(affected);
}

void Lifecycle::Activate(const Scene& scene) {
    std::vector<Component*> affected;
    for (const auto& root : scene.Roots()) {
        if (root->_activeSelf) SpreadActivity(*root, true, affected);
    }
    Refresh(affected);
}

void Lifecycle::Refresh(const std::vector<Component*>& components) {
    for (Component* component : components) {
        // Routines stop when the object turns inactive; disabling just the component does not stop
        // them here.
        if (!component->_owner->_activeInHierarchy) component->StopAllRoutines();
        Refresh(*component);
    }
}

void Lifecycle::SpreadActivity(SceneObject& object, bool active, std::vector<Component*>& affected) {
    object._activeInHierarchy = active;
    for (const auto& component : object._components) affected.push_back(component.Get());
    for (const auto& child : object._children) {
        // A child switched off by itself is inactive either way, and so is all below it.
        if (child->_activeSelf && !child->_destroyed) SpreadActivity(*child, active, affected);
    }
}

void Lifecycle::Refresh(Component& component) {
    // Changes made inside OnCreate wait until it returns and are then judged together below. A
    // component that disables itself there never gets OnEnable for it.
    if (component._inCreate) return;
    const auto isActive = [&] { return component._owner->_activeInHierarchy && !component._destroyed; };

    // The enabled flag is not asked, so a disabled component on an active object is created too.
    // The mark is set before the call, so an OnCreate that throws is not repeated.
    if (!component._created && isActive() && !IsDoomed(component)) {
        component._created = component._inCreate = true;
        Guarded([&] { component.OnCreate(); });
        component._inCreate = false;
    }

    // Worked out only now, because OnCreate may have changed the flags.
    const bool shouldRun = component._created && component._enabled && isActive();
    if (shouldRun && !component._running && !IsDoomed(component)) {
        component._running = true;
        Schedule(component);
        Guarded([&] { component.OnEnable(); });
    } else if (!shouldRun && component._running) {
        // State and lists are settled before OnDisable, so a callback that enables the component
        // again starts from a consistent state. An entry in _toStart is left for RunStarts to
        // drop.
        component._running = false;
        _updates.Remove(component);
        _lateUpdates.Remove(component);
        Guarded([&] { component.OnDisable(); });
    }
}

bool Lifecycle::IsDoomed(const Component& component) const {
    // With no object waiting for destruction, the owner need not be asked.
    return component._doomed || (!_doomedObjects.empty() && component._owner->IsBeingDestroyed());
}

void Lifecycle::Schedule(Component& component) {
    if (component._started) {
        _updates.Add(component);
        _lateUpdates.Add(component);
    } else {
        // Switched off and on again before its start, a component is queued twice; the _started
        // check in RunStarts still starts it once.
        _toStart.emplace_back(&component);
    }
}

void Lifecycle::RunStarts() {
    // A start may enable more components; they start in the same pass.
    for (std::size_t i = 0; i < _toStart.size(); ++i) {
        Component* component = _toStart[i].Get();
        if (!component || !component->_running || component->_started || IsDoomed(*component)) continue;
        component->_started = true;
        // Joins the update lists before OnStart runs, so that an OnStart that disables the
        // component also takes it out again.
        Schedule(*component);
        Guarded([&] { component->OnStart(); });
    }
    // What is about to be destroyed keeps its turn, for it may yet be moved to safety.
    std::erase_if(_toStart, [](const Handle<Component>& each) { return !each || !each->_running || each->_started; });
}

void Lifecycle::Run(CallList& list) {
    RunStarts();
    // The count is fixed at the start, so members added by a callback wait for the next run.
    // Removed ones leave a null: if the first of three removes the second, the third is still
    // found at index 2.
    for (std::size_t i = 0, count = list.Members.size(); i < count; ++i) {
        Component* component = list.Members[i];
        if (component && !IsDoomed(*component)) Guarded([&] { (component->*list.Callback)(); });
    }
    list.CloseGaps();
}

std::vector<Component*> Lifecycle::CreatedAndActive() {
    std::vector<Component*> components;
    for (const Handle<Component>& component : Scenes::FindComponents<Component>()) {
        if (component->_created) components.push_back(component.Get());
    }
    return components;
}

void Lifecycle::NotifyPause(bool paused) {
    for (Component* component : CreatedAndActive()) {
        // An earlier callback in this loop may have destroyed it.
        if (!component->_destroyed) Guarded([&] { component->OnApplicationPause(paused); });
    }
}

void Lifecycle::NotifyQuit() {
    for (Component* component : CreatedAndActive()) {
        if (!component->_destroyed) Guarded([&] { component->OnApplicationQuit(); });
    }
}

void Lifecycle::DestroyLater(SceneObject& object) {
    // The flag lets an object into the queue once, however often this is called.
    if (!std::exchange(object._doomed, true)) _doomedObjects.emplace_back(&object);
}

void Lifecycle::DestroyLater(Component& component) {
    if (!std::exchange(component._doomed, true)) _doomedComponents.emplace_back(&component);
}

void Lifecycle::DestroyPending() {
    // Whatever a callback destroys meanwhile goes in the same pass.
    std::size_t objects = 0, components = 0;
    while (objects < _doomedObjects.size() || components < _doomedComponents.size()) {
        if (components < _doomedComponents.size()) {
            // The handle is empty if the component already went with its object.
            if (Component* component = _doomedComponents[components++].Get()) DestroyNow(*component);
        } else if (SceneObject* object = _doomedObjects[objects++].Get()) {
            DestroyNow(*object);
        }
    }
    // Cleared only at the end, since the loop counts by index and IsDoomed looks at whether
    // _doomedObjects is empty.
    _doomedObjects.clear();
    _doomedComponents.clear();
}

void Lifecycle::DestroyNow(SceneObject& object) {
    if (std::exchange(object._destroyed, true)) return;
    object._doomed = true;
    // With _destroyed set this can only switch off, so an active tree gets all its OnDisable calls
    // before the first OnDestroy.
    RefreshActivity(object);
    for (Component* component : ComponentsWithin(object)) {
        // An earlier callback may have moved it to safety.
        if (component->_owner->IsWithin(object)) NotifyDestroyed(*component);
    }

    // Read after the callbacks, which may have moved the object, and before Detach cuts the link.
    SceneObject* parent = object._parent;
    Bury(object.Detach());
    // Handles expire only here, so they still worked during the callbacks above.
    object.Walk(Inactive::Include, [](SceneObject& each) {
        each._destroyed = true;
        each.ExpireHandles();
        for (const auto& component : each._components) component->ExpireHandles();
    });
    if (parent) parent->Notify(&Component::OnChildrenChanged);
}

void Lifecycle::DestroyNow(Component& component) {
    NotifyDestroyed(component);
    auto& siblings = component._owner->_components;
    // Looked up after the callbacks, which may have changed the owner's list.
    const auto place = std::ranges::find(siblings, &component, &Shared<Component>::Get);
    // Put aside before the erase, so the component still exists when its handles expire below.
    Bury(place->Pointer());
    siblings.erase(place);
    component.ExpireHandles();
}

void Lifecycle::NotifyDestroyed(Component& component) {
    if (std::exchange(component._destroyed, true)) return;
    component.StopAllRoutines();
    // Now that it is marked destroyed, this can only lead to OnDisable, which therefore comes
    // before OnDestroy.
    Refresh(component);
    // Without an OnCreate there is no OnDestroy.
    if (component._created) Guarded([&] { component.OnDestroy(); });
}

// Empties a list that has been swapped out, so whatever is buried during the clearing lands in a
// new one and the loop takes that next.
void Lifecycle::FreeDestroyed() {
    while (!_destroyed.empty()) std::exchange(_destroyed, {}).clear();
}

void Lifecycle::CallList::Add(Component& component) {
    component.*Slot = std::int32_t(Members.size());
    Members.push_back(&component);
}

void Lifecycle::CallList::Remove(Component& component) {
    if (component.*Slot < 0) return;
    // Leaves a null instead of erasing, which would shift the members under a Run in progress.
    Members[std::exchange(component.*Slot, -1)] = nullptr;
    HasGaps = true;
}

void Lifecycle::CallList::CloseGaps() {
    if (!std::exchange(HasGaps, false)) return;
    std::erase(Members, nullptr);
    // Slots must match positions again: from A, null, C the last moves from slot 2 to slot 1.
    for (std::size_t i = 0; i < Members.size(); ++i) Members[i]->*Slot = std::int32_t(i);
}

}  // namespace Engine
