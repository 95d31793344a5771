#pragma once

#include <memory>
#include <vector>

#include "engine/scene/Component.h"

namespace Engine {

/// Calls the components' callbacks at the right moments, and destroys objects. Internal to the object tree.
///
/// Callbacks may do anything to the tree. That is safe because memory is only freed by `FreeDestroyed`, which the Host
/// calls when no callback is running.
class Lifecycle {
public:
    static Lifecycle& Get();

    /// After a change of flag, parent or scene: updates the subtree's activity and tells its components, in tree order.
    void RefreshActivity(SceneObject& object);
    void Activate(const Scene& scene);
    /// Calls whichever of OnCreate, OnEnable and OnDisable the component is owed.
    void Refresh(Component& component);

    void RunStarts();
    void RunUpdates() { Run(_updates); }
    void RunLateUpdates() { Run(_lateUpdates); }
    void SkipUpdates(Component& component) { _updates.Remove(component); }
    void SkipLateUpdates(Component& component) { _lateUpdates.Remove(component); }

    void NotifyPause(bool paused);
    void NotifyQuit();

    void DestroyLater(SceneObject& object);
    void DestroyLater(Component& component);
    void DestroyNow(SceneObject& object);
    void DestroyPending();
    /// Keeps the memory of something that has ended until `FreeDestroyed`.
    void Bury(std::shared_ptr<Object> ended) { _destroyed.push_back(std::move(ended)); }
    void FreeDestroyed();

private:
    /// The components that get one per-frame callback. Each knows its slot, so leaving costs no search.
    struct CallList {
        void (Component::*Callback)();
        std::int32_t Component::* Slot;
        std::vector<Component*> Members{};
        bool HasGaps = false;

        void Add(Component& component);
        void Remove(Component& component);
        void CloseGaps();
    };

    static void SpreadActivity(SceneObject& object, bool active, std::vector<Component*>& affected);
    static std::vector<Component*> CreatedAndActive();
    void Refresh(const std::vector<Component*>& components);
    bool IsDoomed(const Component& component) const;
    void Schedule(Component& component);
    void Run(CallList& list);
    void DestroyNow(Component& component);
    void NotifyDestroyed(Component& component);

    CallList _updates{&Component::OnUpdate, &Component::_updateSlot};
    CallList _lateUpdates{&Component::OnLateUpdate, &Component::_lateUpdateSlot};
    std::vector<Handle<Component>> _toStart;
    std::vector<Handle<SceneObject>> _doomedObjects;
    std::vector<Handle<Component>> _doomedComponents;
    std::vector<std::shared_ptr<Object>> _destroyed;
};

}  // namespace Engine
