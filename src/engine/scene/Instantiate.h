#pragma once

#include "engine/scene/Component.h"

// Copies of templates and of live objects. A copy has the described members of every component, transient ones aside;
// references to something inside the original lead to the same thing inside the copy. It keeps the original's name and
// local placement, and when it is active its OnCreate and OnEnable callbacks run inside the call.
namespace Engine {

/// A null parent makes it a root of the active scene.
Handle<SceneObject> Instantiate(const SceneObject& original, SceneObject* parent = nullptr);
/// At a place in the world.
Handle<SceneObject> Instantiate(const SceneObject& original, Vec3 position, Quat rotation,
                                SceneObject* parent = nullptr);

/// Copies the component's whole object and returns the component's counterpart.
Component& InstantiateOwnerOf(const Component& original, SceneObject* parent = nullptr);
Component& InstantiateOwnerOf(const Component& original, Vec3 position, Quat rotation, SceneObject* parent = nullptr);

/// Gives an inactive object that is being built the placement, and copies of the components and children, of another.
void CopyInto(const SceneObject& original, SceneObject& target);

/// By handle, to an object or a component: `Instantiate(_rowTemplate, _list.Get())`.
template <class T>
Handle<T> Instantiate(const Handle<T>& original, SceneObject* parent = nullptr) {
    if constexpr (std::same_as<T, SceneObject>) {
        return Instantiate(*original, parent);
    } else {
        return Handle<T>(static_cast<T*>(&InstantiateOwnerOf(*original, parent)));
    }
}

template <class T>
Handle<T> Instantiate(const Handle<T>& original, Vec3 position, Quat rotation, SceneObject* parent = nullptr) {
    if constexpr (std::same_as<T, SceneObject>) {
        return Instantiate(*original, position, rotation, parent);
    } else {
        return Handle<T>(static_cast<T*>(&InstantiateOwnerOf(*original, position, rotation, parent)));
    }
}

}  // namespace Engine
