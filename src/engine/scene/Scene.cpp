#include "engine/scene/Scene.h"

#include <algorithm>

#include "engine/scene/Lifecycle.h"

namespace Engine {
namespace {

/// Callbacks move roots about, so they are visited from a copy of the list.
std::vector<Handle<SceneObject>> HandlesTo(const std::vector<std::unique_ptr<SceneObject>>& objects) {
    std::vector<Handle<SceneObject>> handles;
    handles.reserve(objects.size());
    for (const auto& object : objects) handles.emplace_back(object.get());
    return handles;
}

}  // namespace

Scene::Scene(std::string name) : _name(std::move(name)) {}

Scene::~Scene() = default;

SceneObject& Scene::CreateRoot(std::string name) {
    auto* root = new SceneObject(std::move(name));
    root->_activeInHierarchy = _live;
    root->Attach(std::unique_ptr<SceneObject>(root), nullptr, this);
    return *root;
}

void Scene::GoLive() {
    _live = true;
    Lifecycle::Get().Activate(*this);
}

void Scene::Unload() {
    // Callbacks may add roots meanwhile. One that is already on its way out, further up the stack, removes itself.
    while (std::ranges::any_of(_roots, [](const auto& root) { return !root->_destroyed; })) {
        for (const Handle<SceneObject>& root : HandlesTo(_roots)) {
            if (root && root->_scene == this) Lifecycle::Get().DestroyNow(*root);
        }
    }
    ExpireHandles();
}

}  // namespace Engine
