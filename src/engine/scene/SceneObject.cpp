/*
 * Maintains the scene tree: which parent or scene owns an object, its place among its siblings,
 * its layer and its pose. Ownership sits in the sibling lists, and every change of parent runs
 * through Move, which carries the owning pointer from one list to another, recomputes the local
 * pose and only then calls back into components. Activity and destruction are handed to Lifecycle.
 * World matrices are computed when read and marked stale from the changed object downwards, so
 * setters stay cheap and readers pay for the update.
 */
#include "engine/scene/SceneObject.h"

#include <algorithm>

#include "core/Errors.h"
#include "core/types/Describe.h"
#include "engine/scene/Guarded.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/Scenes.h"

namespace Engine {
namespace {

// Only the root of a template is refused. An object inside one has a parent and passes.
void RefuseTemplateRoot(const SceneObject& object) {
    if (!object.Parent() && object.IsTemplate()) {
        throw InvalidOperationException("The template '" + object.Name() +
                                        "' cannot be moved or destroyed, only its copies");
    }
}

/// Nothing is created or enabled below an object that is to be destroyed, so what leaves it may be owed both.
void CatchUpOnCallbacks(const SceneObject& root) {
    // The handles are collected before the first Refresh and each is tested again, because a
    // callback run by one Refresh may destroy a component further along. Inactive descendants are
    // skipped.
    for (const Handle<Component>& component : root.GetComponentsInChildren<Component>()) {
        if (component) Lifecycle::Get().Refresh(*component);
    }
}

float Reciprocal(float value) {
    // A scale of 0 has no inverse, so it gives 0 instead of infinity: (2, 0, 4) becomes (0.5, 0,
    // 0.25).
    return value == 0 ? 0 : 1 / value;
}

Vec3 Reciprocal(Vec3 scale) {
    return {Reciprocal(scale.x), Reciprocal(scale.y), Reciprocal(scale.z)};
}

}  // namespace

DESCRIBE(SceneObject) {
    // The pose properties are local and go through their setters, so that setting one by name also
    // marks matrices stale and notifies components. The tag has no such effects and is bound to
    // its field.
    type.Base<Object>()
        .Property("Active", &SceneObject::IsActiveSelf, &SceneObject::SetActive)
        .Property("Position", &SceneObject::LocalPosition, &SceneObject::SetLocalPosition)
        .Property("Rotation", &SceneObject::LocalEulerAngles, &SceneObject::SetLocalEulerAngles)
        .Property("Scale", &SceneObject::LocalScale, &SceneObject::SetLocalScale)
        .Field("Tag", &SceneObject::_tag)
        .Handler("SetActive", &SceneObject::SetActive);
}

SceneObject::SceneObject(std::string name) : _name(std::move(name)) {}
SceneObject::~SceneObject() = default;

Handle<SceneObject> SceneObject::Create(std::string name) {
    return Handle<SceneObject>(&Scenes::Active().CreateRoot(std::move(name)));
}

Handle<SceneObject> SceneObject::Create(std::string name, SceneObject& parent) {
    auto* object = new SceneObject(std::move(name));
    // A new object is active itself and has no components yet, so copying the parent's state is
    // enough and no activity refresh is needed.
    object->_layer = parent._layer;
    object->_activeInHierarchy = parent._activeInHierarchy;
    object->Attach(std::unique_ptr<SceneObject>(object), &parent, nullptr);
    parent.Notify(&Component::OnChildrenChanged);
    return Handle<SceneObject>(object);
}

void SceneObject::Destroy() {
    if (_destroyed) return;
    RefuseTemplateRoot(*this);
    Lifecycle::Get().DestroyLater(*this);
}

void SceneObject::DestroyChildren() {
    // Destroy only schedules the removal, so the list keeps its elements during the loop.
    for (const auto& child : _children) child->Destroy();
}

void SceneObject::DestroyNow() {
    if (_destroyed) return;
    RefuseTemplateRoot(*this);
    Lifecycle::Get().DestroyNow(*this);
}

bool SceneObject::IsBeingDestroyed() const {
    // A mark on an ancestor counts too, so an unmarked object stops being destroyed once it is
    // moved out from under the marked one. Move depends on this.
    return _doomed || (_parent && _parent->IsBeingDestroyed());
}

std::string SceneObject::Path() const {
    return _parent ? _parent->Path() + "/" + _name : _name;
}

void SceneObject::SetLayer(int layer) {
    // Checked before the cast to eight bits, which would turn 256 into 0.
    if (layer < 0 || layer >= Layers::Count)
        throw ArgumentOutOfRangeException("There is no layer " + std::to_string(layer));
    _layer = std::uint8_t(layer);
}

void SceneObject::SetLayerRecursively(int layer) {
    // Walk visits this object first, so a bad layer throws before any object has been changed.
    Walk(Inactive::Include, [layer](SceneObject& object) { object.SetLayer(layer); });
}

void SceneObject::SetActive(bool active) {
    _activeSelf = active;
    Lifecycle::Get().RefreshActivity(*this);
}

Scene& SceneObject::GetScene() const {
    // Only roots store their scene, hence the climb. A root without one is in no scene any more.
    if (Scene* scene = Root()._scene) return *scene;
    throw InvalidOperationException("'" + Path() + "' has been destroyed");
}

bool SceneObject::IsTemplate() const {
    const Scene* scene = Root()._scene;
    return scene && scene->Name().empty();
}

void SceneObject::KeepAcrossScenes() {
    if (&GetScene() != &Scenes::Persistent()) Root().MoveToScene(Scenes::Persistent());
}

void SceneObject::MoveToScene(Scene& scene) {
    Move(nullptr, scene, Keep::World);
}

SceneObject& SceneObject::Root() const {
    return _parent ? _parent->Root() : Self();
}

void SceneObject::SetParent(SceneObject* parent, Keep keep) {
    // Returning here keeps the sibling place: setting the same parent again does not make the
    // object the last child.
    if (parent == _parent) return;
    // IsWithin also holds for the object itself, so this refuses both itself and its descendants
    // as parent, either of which would close a loop.
    if (parent && parent->IsWithin(*this))
        throw InvalidOperationException("'" + Path() + "' cannot be put below itself");
    Move(parent, (parent ? parent : this)->GetScene(), keep);
}

void SceneObject::Move(SceneObject* parent, Scene& scene, Keep keep) {
    if (_destroyed) return;
    RefuseTemplateRoot(*this);
    SceneObject* const oldParent = _parent;
    const bool wasBeingDestroyed = IsBeingDestroyed();
    const bool changesPose = keep == Keep::World && parent != oldParent;
    // The world pose is read through the current parent, so it must be saved before Detach clears
    // that link.
    const Vec3 position = Position(), scale = WorldScale();
    const Quat rotation = Rotation();

    Attach(Detach(), parent, &scene);
    // Once is enough, although the local pose changes below: until it is stored, only the new
    // parent's matrices are read, never this object's own.
    InvalidateWorld();
    if (changesPose) {
        // Undoes the new parent's transform. Under an unrotated parent at (10, 0, 0) with scale 2,
        // an object at (14, 0, 0) with scale 1 gets local position (2, 0, 0) and local scale 0.5.
        _position = parent ? parent->InverseTransformPoint(position) : position;
        _rotation = parent ? Inverse(parent->Rotation()) * rotation : rotation;
        _scale = parent ? scale * Reciprocal(parent->WorldScale()) : scale;
        Notify(&Component::OnTransformChanged);
    }

    if (oldParent) oldParent->Notify(&Component::OnChildrenChanged);
    // Descendants are told as well, inactive ones included. A root that only changes scene sends
    // nothing here.
    if (parent != oldParent)
        Walk(Inactive::Include, [](SceneObject& each) { each.Notify(&Component::OnParentChanged); });
    if (parent) parent->Notify(&Component::OnChildrenChanged);
    Lifecycle::Get().RefreshActivity(*this);
    if (wasBeingDestroyed) CatchUpOnCallbacks(*this);
}

std::vector<std::unique_ptr<SceneObject>>& SceneObject::Siblings() const {
    return _parent ? _parent->_children : GetScene()._roots;
}

std::unique_ptr<SceneObject> SceneObject::Detach() {
    auto& siblings = Siblings();
    const auto place = siblings.begin() + SiblingIndex();
    // The pointer is moved out before the erase, which would otherwise delete the object.
    std::unique_ptr<SceneObject> self = std::move(*place);
    siblings.erase(place);
    _parent = nullptr;
    _scene = nullptr;
    return self;
}

void SceneObject::Attach(std::unique_ptr<SceneObject> self, SceneObject* parent, Scene* scene) {
    // Both links are set before Siblings is called, because it picks the list to append to by
    // following them.
    _parent = parent;
    _scene = parent ? nullptr : scene;
    Siblings().push_back(std::move(self));
}

bool SceneObject::IsWithin(const SceneObject& ancestor) const {
    return this == &ancestor || (_parent && _parent->IsWithin(ancestor));
}

SceneObject& SceneObject::Child(int index) const {
    if (index < 0 || index >= ChildCount())
        throw ArgumentOutOfRangeException("'" + Path() + "' has no child " + std::to_string(index));
    return *_children[index];
}

Handle<SceneObject> SceneObject::FindChild(std::string_view path) const {
    const std::size_t slash = path.find('/');
    for (const auto& child : _children) {
        if (child->_name != path.substr(0, slash)) continue;
        if (slash == path.npos) return Handle<SceneObject>(child.get());
        // Siblings may share a name, so a failed branch does not end the search: for
        // "Header/Title", a first Header without a Title gives way to the next Header.
        if (Handle<SceneObject> found = child->FindChild(path.substr(slash + 1))) return found;
    }
    return {};
}

Handle<SceneObject> SceneObject::FindDescendant(std::string_view name) const {
    for (const auto& child : _children) {
        if (child->_name == name) return Handle<SceneObject>(child.get());
        // Depth first: a match below the first child wins over the second child itself.
        if (Handle<SceneObject> found = child->FindDescendant(name)) return found;
    }
    return {};
}

int SceneObject::SiblingIndex() const {
    const auto& siblings = Siblings();
    return int(std::ranges::find(siblings, this, &std::unique_ptr<SceneObject>::get) - siblings.begin());
}

void SceneObject::SetSiblingIndex(int index) {
    auto& siblings = Siblings();
    const auto from = siblings.begin() + SiblingIndex();
    // The list holds at least this object, so the upper bound is never negative. Among four
    // siblings, index 99 becomes 3.
    const auto to = siblings.begin() + std::clamp(index, 0, int(siblings.size()) - 1);
    if (from == to) return;
    if (from < to) {
        // Rotating shifts those in between by one and keeps their order. In A B C D, moving A to 2
        // gives B C A D; moving D to 1 takes the other branch and gives A D B C.
        std::rotate(from, from + 1, to + 1);
    } else {
        std::rotate(to, from, from + 1);
    }
    if (_parent) _parent->Notify(&Component::OnChildrenChanged);
}

void SceneObject::SetAsLastSibling() {
    SetSiblingIndex(int(Siblings().size()));
}

void SceneObject::SetLocalPosition(Vec3 position) {
    SetLocalPose(position, _rotation, _scale);
}

void SceneObject::SetLocalRotation(Quat rotation) {
    // Normalised so that rounding errors do not build up over repeated turns, as in Rotate.
    // SetLocalPose stores a rotation as given.
    SetLocalPose(_position, glm::normalize(rotation), _scale);
}

void SceneObject::SetLocalScale(Vec3 scale) {
    SetLocalPose(_position, _rotation, scale);
}

void SceneObject::SetLocalPose(Vec3 position, Quat rotation, Vec3 scale) {
    // An equal pose returns early, so it neither marks matrices stale nor notifies. Otherwise only
    // this object's components are called; descendants show the change through WorldVersion.
    if (position == _position && rotation == _rotation && scale == _scale) return;
    _position = position;
    _rotation = rotation;
    _scale = scale;
    InvalidateWorld();
    Notify(&Component::OnTransformChanged);
}

Quat SceneObject::Rotation() const {
    return _parent ? _parent->Rotation() * _rotation : _rotation;
}

Vec3 SceneObject::WorldScale() const {
    return _parent ? _parent->WorldScale() * _scale : _scale;
}

void SceneObject::SetPosition(Vec3 position) {
    SetLocalPosition(_parent ? _parent->InverseTransformPoint(position) : position);
}

void SceneObject::SetRotation(Quat rotation) {
    SetLocalRotation(_parent ? Inverse(_parent->Rotation()) * rotation : rotation);
}

void SceneObject::LookAt(Vec3 target, Vec3 up) {
    // A target at the object's own position gives no direction, so the rotation is left alone.
    if (!Approximately(target, Position())) SetRotation(LookRotation(target - Position(), up));
}

const Mat4& SceneObject::LocalToWorld() const {
    if (_worldIsStale) {
        const Mat4 local = Compose(_position, _rotation, _scale);
        // Reading the parent's matrix refreshes all ancestors first. A fresh object therefore
        // never has a stale ancestor, which is what lets InvalidateWorld stop at the first stale
        // object.
        _world = _parent ? _parent->LocalToWorld() * local : local;
        _worldIsStale = false;
        // When the counter wraps round to 0 it is stepped on to 1, so a cache can use 0 for
        // "nothing yet".
        if (++_worldVersion == 0) ++_worldVersion;
    }
    return _world;
}

Mat4 SceneObject::WorldToLocal() const {
    // Inverts each part in reverse order instead of inverting the matrix, which would fail for a
    // scale of 0. The result is not cached.
    const Mat4 local =
        Compose({}, {}, Reciprocal(_scale)) * Compose(Inverse(_rotation) * -_position, Inverse(_rotation), Vec3(1));
    return _parent ? local * _parent->WorldToLocal() : local;
}

void SceneObject::InvalidateWorld() {
    // Everything below a stale object is stale already.
    if (std::exchange(_worldIsStale, true)) return;
    for (const auto& child : _children) child->InvalidateWorld();
}

Component& SceneObject::AddComponent(Shared<Component> component) {
    Component& added = *_components.emplace_back(std::move(component));
    // The owner is set before Refresh, which may run the component's first callbacks. The
    // reference is to the component, not to its slot, so it survives growth of the list.
    added._owner = this;
    Lifecycle::Get().Refresh(added);
    return added;
}

void SceneObject::Notify(void (Component::*callback)()) {
    // Goes by index and reads the size each time, because a callback may add components and so
    // reallocate the list. Those added are called too.
    for (std::size_t i = 0; i < _components.size(); ++i) Guarded([&] { (*_components[i].*callback)(); });
}

}  // namespace Engine
