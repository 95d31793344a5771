#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/routines/RoutineHandle.h"
#include "engine/scene/SceneObject.h"

namespace Engine {

class Routine;

/// One job of a scene object. A subclass needs a description: scene files set, and copies keep, its described fields.
///
/// An exception that leaves a callback is logged, and the frame goes on.
class Component : public Object {
public:
    static void Describe(TypeBuilder<Component>& type);

    Component();
    ~Component() override;

    /// Not yet there in the constructor.
    SceneObject& Owner() const { return *_owner; }

    bool IsEnabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    /// True from OnEnable until OnDisable.
    bool IsActiveAndEnabled() const { return _running; }

    /// Removes this component, not its object, at the end of the frame.
    void Destroy();
    /// Whether it, its object or an ancestor is to go at the end of the frame.
    bool IsBeingDestroyed() const;

    /// Runs the first step now and the rest over the following frames, until the object is deactivated or the component
    /// destroyed; disabling the component does not stop it. Nothing is started on an inactive object.
    RoutineHandle StartRoutine(Routine routine);
    void StopAllRoutines();

    // clang-format off
    template <class T> Handle<T> GetComponent() const { return _owner->GetComponent<T>(); }
    template <class T> Handle<T> GetComponentInParent() const { return _owner->GetComponentInParent<T>(); }
    template <class T> Handle<T> GetComponentInChildren(Inactive inactive = Inactive::Skip) const {
        return _owner->GetComponentInChildren<T>(inactive);
    }
    template <class T> List<Handle<T>> GetComponentsInChildren(Inactive inactive = Inactive::Skip) const {
        return _owner->GetComponentsInChildren<T>(inactive);
    }
    // clang-format on

protected:
    /// Once, when the object is first active, enabled or not; its fields and those of its whole scene are set by then.
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    /// Once, after the first OnEnable and before the first OnUpdate, when everything that came with it has been
    /// created.
    virtual void OnStart() {}
    virtual void OnDisable() {}
    /// Only if OnCreate ran. Handles to the objects that go with it are still valid.
    virtual void OnDestroy() {}

    /// For every created component on an active object.
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

    // Changes to the tree. These reach inactive objects and templates too, before OnCreate as well as after, but not
    // while a copy is being put together. They must not add or move objects.

    /// The object's own local position, rotation or scale was written.
    virtual void OnTransformChanged() {}
    /// The object or one of its ancestors has a new parent.
    virtual void OnParentChanged() {}
    /// A child came, went or moved among its siblings.
    virtual void OnChildrenChanged() {}

private:
    friend class SceneObject;
    friend class Cloner;
    friend class Lifecycle;

    // Each frame while enabled. Override them freely; they are private because these defaults must not be called: they
    // take the component off the list, which is how a component without them costs nothing.
    virtual void OnUpdate();
    /// After every OnUpdate, routine and animation.
    virtual void OnLateUpdate();

    SceneObject* _owner = nullptr;
    std::vector<RoutineHandle> _routines;
    std::int32_t _updateSlot = -1;
    std::int32_t _lateUpdateSlot = -1;
    bool _enabled = true;
    bool _running = false;
    bool _created = false;
    bool _inCreate = false;
    bool _started = false;
    bool _doomed = false;
    bool _destroyed = false;
};

}  // namespace Engine
