#pragma once

#include <concepts>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/Core.h"
#include "engine/scene/Maths.h"

namespace Engine {

class Component;
class Scene;

/// Whether a search looks at inactive objects.
enum class Inactive { Skip, Include };

/// What stays as it is when an object gets a new parent.
enum class Keep { World, Local };

/// A node of a scene: a name, a place relative to its parent, ordered children and components. Its parent (or its
/// scene) owns it; everybody else holds a `Handle`.
class SceneObject final : public Object {
public:
    static void Describe(TypeBuilder<SceneObject>& type);

    /// An empty, active object at the root of the active scene.
    static Handle<SceneObject> Create(std::string name);
    /// An empty, active last child, on its parent's layer.
    static Handle<SceneObject> Create(std::string name, SceneObject& parent);
    ~SceneObject() override;

    /// Removes the object with everything below it at the end of the frame, before the frame is drawn. Until then it
    /// can be used and found, but its components get no more callbacks other than OnDisable and OnDestroy.
    void Destroy();
    void DestroyChildren();
    /// The same at once. Handles test as empty afterwards; references stay usable until the frame ends.
    void DestroyNow();
    bool IsBeingDestroyed() const;

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    /// The names from the root down, joined by "/".
    std::string Path() const;
    const std::string& Tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    int Layer() const { return _layer; }
    void SetLayer(int layer);
    void SetLayerRecursively(int layer);

    bool IsActiveSelf() const { return _activeSelf; }
    /// Whether it and all its ancestors are active, in a loaded scene.
    bool IsActiveInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool active);

    Scene& GetScene() const;
    /// Whether it belongs to a stored template rather than to a scene. A template is never active in the hierarchy.
    bool IsTemplate() const;
    /// Moves the tree that it belongs to out of reach of single-mode scene loads.
    void KeepAcrossScenes();
    /// Makes it the last root of that scene, where it is in the world.
    void MoveToScene(Scene& scene);

    // The tree

    /// Null for a root.
    SceneObject* Parent() const { return _parent; }
    SceneObject& Root() const;
    /// Makes it the last child; null makes it a root of its scene. Throws for a parent that lies below it.
    void SetParent(SceneObject* parent, Keep keep = Keep::World);
    /// True for the object itself too.
    bool IsWithin(const SceneObject& ancestor) const;

    /// Do not add or move children while walking this list; `Destroy` is safe.
    const std::vector<std::unique_ptr<SceneObject>>& Children() const { return _children; }
    int ChildCount() const { return int(_children.size()); }
    SceneObject& Child(int index) const;
    /// By a path of names from here, such as "Header/Title".
    Handle<SceneObject> FindChild(std::string_view path) const;
    /// The first of that name at any depth below, in tree order.
    Handle<SceneObject> FindDescendant(std::string_view name) const;

    int SiblingIndex() const;
    /// Clamped to the siblings that there are.
    void SetSiblingIndex(int index);
    void SetAsLastSibling();

    /// Visits the object and everything below it in tree order. The visitor must not change the tree.
    template <class Visitor>
    void Walk(Inactive inactive, Visitor&& visit) const;

    // Placement

    Vec3 LocalPosition() const { return _position; }
    Quat LocalRotation() const { return _rotation; }
    Vec3 LocalScale() const { return _scale; }
    Vec3 LocalEulerAngles() const { return Engine::EulerAngles(_rotation); }
    void SetLocalPosition(Vec3 position);
    void SetLocalRotation(Quat rotation);
    void SetLocalScale(Vec3 scale);
    void SetLocalEulerAngles(Vec3 degrees) { SetLocalRotation(Euler(degrees)); }
    void SetLocalPose(Vec3 position, Quat rotation, Vec3 scale);

    Vec3 Position() const { return LocalToWorld()[3]; }
    Quat Rotation() const;
    Vec3 EulerAngles() const { return Engine::EulerAngles(Rotation()); }
    /// Exact unless an ancestor is both turned and scaled unevenly.
    Vec3 WorldScale() const;
    void SetPosition(Vec3 position);
    void SetRotation(Quat rotation);
    void SetEulerAngles(Vec3 degrees) { SetRotation(Euler(degrees)); }

    Vec3 Right() const { return Rotation() * Axis::Right; }
    Vec3 Up() const { return Rotation() * Axis::Up; }
    Vec3 Forward() const { return Rotation() * Axis::Forward; }
    void LookAt(Vec3 target, Vec3 up = Axis::Up);
    /// Along and about its own axes.
    void Translate(Vec3 offset) { SetPosition(Position() + Rotation() * offset); }
    void Rotate(Vec3 degrees) { SetLocalRotation(_rotation * Euler(degrees)); }

    const Mat4& LocalToWorld() const;
    /// An axis that is scaled to nothing maps to 0.
    Mat4 WorldToLocal() const;
    Vec3 TransformPoint(Vec3 local) const { return Engine::TransformPoint(LocalToWorld(), local); }
    Vec3 InverseTransformPoint(Vec3 world) const { return Engine::TransformPoint(WorldToLocal(), world); }
    Vec3 TransformDirection(Vec3 local) const { return Rotation() * local; }
    Vec3 InverseTransformDirection(Vec3 world) const { return Inverse(Rotation()) * world; }
    /// Changes whenever LocalToWorld may have, and is never 0: for caches.
    std::uint32_t WorldVersion() const { return LocalToWorld(), _worldVersion; }

    // Components. A search by T finds its subclasses too.

    /// On an active object, OnCreate and OnEnable run inside the call.
    template <std::derived_from<Component> T>
    Handle<T> AddComponent();
    Component& AddComponent(Shared<Component> component);
    template <std::derived_from<Component> T>
    Handle<T> GetOrAddComponent();

    const std::vector<Shared<Component>>& Components() const { return _components; }
    /// For use on the spot; T may be any interface that a component implements.
    template <class T>
    T* FindComponent() const;
    template <class T>
    Handle<T> GetComponent() const;
    template <class T>
    List<Handle<T>> GetComponents() const;
    /// From the object itself upwards.
    template <class T>
    Handle<T> GetComponentInParent() const;
    /// From the object itself downwards, in tree order. Skipping goes by the descendants' own flags, so it also works
    /// within a template or below an inactive object.
    template <class T>
    Handle<T> GetComponentInChildren(Inactive inactive = Inactive::Skip) const;
    template <class T>
    List<Handle<T>> GetComponentsInChildren(Inactive inactive = Inactive::Skip) const;

private:
    friend class Cloner;
    friend class Lifecycle;
    friend class Scene;

    explicit SceneObject(std::string name);
    SceneObject& Self() const { return const_cast<SceneObject&>(*this); }
    std::vector<std::unique_ptr<SceneObject>>& Siblings() const;
    std::unique_ptr<SceneObject> Detach();
    void Attach(std::unique_ptr<SceneObject> self, SceneObject* parent, Scene* scene);
    void Move(SceneObject* parent, Scene& scene, Keep keep);
    void InvalidateWorld();
    void Notify(void (Component::*callback)());
    template <class T>
    void CollectComponents(List<Handle<T>>& found) const;

    std::string _name;
    std::string _tag;
    SceneObject* _parent = nullptr;
    Scene* _scene = nullptr;  // of a root only
    std::vector<std::unique_ptr<SceneObject>> _children;
    std::vector<Shared<Component>> _components;
    Vec3 _position;
    Quat _rotation;
    Vec3 _scale{1};
    mutable Mat4 _world;
    mutable std::uint32_t _worldVersion = 0;
    mutable bool _worldIsStale = true;
    std::uint8_t _layer = 0;
    bool _activeSelf = true;
    bool _activeInHierarchy = false;
    bool _doomed = false;
    bool _destroyed = false;
};

template <class Visitor>
void SceneObject::Walk(Inactive inactive, Visitor&& visit) const {
    visit(Self());
    for (const auto& child : _children) {
        if (child->_activeSelf || inactive == Inactive::Include) child->Walk(inactive, visit);
    }
}

template <std::derived_from<Component> T>
Handle<T> SceneObject::AddComponent() {
    return Handle<T>(static_cast<T*>(&AddComponent(New<T>())));
}

template <std::derived_from<Component> T>
Handle<T> SceneObject::GetOrAddComponent() {
    T* found = FindComponent<T>();
    return found ? Handle<T>(found) : AddComponent<T>();
}

template <class T>
T* SceneObject::FindComponent() const {
    for (const auto& component : _components) {
        if (T* found = dynamic_cast<T*>(component.Get())) return found;
    }
    return nullptr;
}

template <class T>
Handle<T> SceneObject::GetComponent() const {
    return Handle<T>(FindComponent<T>());
}

template <class T>
void SceneObject::CollectComponents(List<Handle<T>>& found) const {
    for (const auto& component : _components) {
        if (T* match = dynamic_cast<T*>(component.Get())) found.emplace_back(match);
    }
}

template <class T>
List<Handle<T>> SceneObject::GetComponents() const {
    List<Handle<T>> found;
    CollectComponents(found);
    return found;
}

template <class T>
Handle<T> SceneObject::GetComponentInParent() const {
    for (const SceneObject* object = this; object; object = object->_parent) {
        if (T* found = object->FindComponent<T>()) return Handle<T>(found);
    }
    return {};
}

template <class T>
Handle<T> SceneObject::GetComponentInChildren(Inactive inactive) const {
    if (T* own = FindComponent<T>()) return Handle<T>(own);
    for (const auto& child : _children) {
        if (!child->_activeSelf && inactive == Inactive::Skip) continue;
        if (Handle<T> found = child->template GetComponentInChildren<T>(inactive)) return found;
    }
    return {};
}

template <class T>
List<Handle<T>> SceneObject::GetComponentsInChildren(Inactive inactive) const {
    List<Handle<T>> found;
    Walk(inactive, [&](SceneObject& object) { object.CollectComponents(found); });
    return found;
}

}  // namespace Engine
