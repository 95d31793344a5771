#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/Event.h"
#include "core/Shared.h"
#include "engine/routines/AsyncOperation.h"
#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"

namespace Engine {

/// A single-mode load unloads every other scene first and makes the new one the active scene.
enum class LoadMode { Single, Additive };

class SceneLoad : public AsyncOperation {
public:
    /// The progress of a load that is ready but held.
    static constexpr float Ready = 0.9f;

    /// Clear it to hold the load just before its objects appear. A held load delays no other.
    bool AllowActivation = true;
};

/// The loaded scenes. Scenes are found by name among the resources, mounted bundles included.
namespace Scenes {

/// Loads before it returns. Throws, and changes nothing, when the scene is missing or its file is bad.
Handle<Scene> Load(std::string_view name, LoadMode mode = LoadMode::Single);
/// Loads in a later frame, in the order asked. Throws when the scene is missing; a bad file is logged and fails the
/// load. Whoever waits for a load sees its scene before any single-mode load takes it away.
Shared<SceneLoad> LoadAsync(std::string_view name, LoadMode mode = LoadMode::Single);
/// Unloads in the next frame. A scene that is not loaded is no error.
Shared<AsyncOperation> UnloadAsync(std::string_view name);
Shared<AsyncOperation> UnloadAsync(Scene& scene);

/// Raised when a scene's objects have been created and enabled, before they start.
Event<const std::string&, LoadMode>& Loaded();

/// How many single-mode loads have taken other scenes away.
std::uint64_t Replacements();

bool CanLoad(std::string_view name);
/// Numbers the built-in scenes; takes a name or a path, and gives -1 for neither.
int IndexOf(std::string_view nameOrPath);
std::string NameAt(int index);

/// The most recently loaded of that name.
Handle<Scene> Find(std::string_view name);
bool IsLoaded(std::string_view name);
/// Where new root objects go.
Scene& Active();
void SetActive(Scene& scene);
/// Holds the objects that are kept across scenes.
Scene& Persistent();
/// In load order, the persistent one last.
std::vector<Scene*> All();

/// In load order, then tree order.
template <class T>
List<Handle<T>> FindComponents(Inactive inactive = Inactive::Skip) {
    List<Handle<T>> found;
    for (const Scene* scene : All()) {
        for (const auto& root : scene->Roots()) {
            if (!root->IsActiveSelf() && inactive == Inactive::Skip) continue;
            for (Handle<T>& component : root->GetComponentsInChildren<T>(inactive))
                found.push_back(std::move(component));
        }
    }
    return found;
}

template <class T>
Handle<T> FindComponent(Inactive inactive = Inactive::Skip) {
    for (const Scene* scene : All()) {
        for (const auto& root : scene->Roots()) {
            if (!root->IsActiveSelf() && inactive == Inactive::Skip) continue;
            if (Handle<T> found = root->GetComponentInChildren<T>(inactive)) return found;
        }
    }
    return {};
}

/// The first active object of that name, or with that tag.
Handle<SceneObject> FindObject(std::string_view name);
Handle<SceneObject> FindWithTag(std::string_view tag);

}  // namespace Scenes
}  // namespace Engine
