/*
 * Offers scene handling as free functions over the SceneList that PerHost supplies, so nothing is
 * stored here. Loading, unloading and the choice of active scene are passed straight on, while
 * searches walk the loaded scenes and numbering goes by the scene files among the resources.
 */
#include "engine/scene/Scenes.h"

#include "engine/assets/Resources.h"
#include "engine/scene/PerHost.h"
#include "engine/scene/SceneList.h"

namespace Engine::Scenes {
namespace {

List<AssetFile> BuiltInScenes() {
    return Resources::BuiltIn() ? Resources::Files(".scene", Resources::BuiltIn()) : Resources::Files(".scene");
}

Handle<SceneObject> FindActive(const std::string& (SceneObject::*label)() const, std::string_view wanted) {
    SceneObject* found = nullptr;
    for (const Scene* scene : All()) {
        for (const auto& root : scene->Roots()) {
            root->Walk(Inactive::Skip, [&](SceneObject& object) {
                // Walk cannot be stopped, so the test of `found` keeps the first match. Activity
                // is tested as well because Walk visits the root whatever its own flag says.
                if (!found && object.IsActiveInHierarchy() && (object.*label)() == wanted) found = &object;
            });
            if (found) return found;
        }
    }
    return {};
}

}  // namespace

Handle<Scene> Load(std::string_view name, LoadMode mode) {
    return PerHost<SceneList>().Load(name, mode);
}

Shared<SceneLoad> LoadAsync(std::string_view name, LoadMode mode) {
    return PerHost<SceneList>().RequestLoad(name, mode);
}

Shared<AsyncOperation> UnloadAsync(std::string_view name) {
    // Find gives an empty handle for a name that is not loaded, and that is passed on as it is.
    return PerHost<SceneList>().RequestUnload(Find(name));
}

Shared<AsyncOperation> UnloadAsync(Scene& scene) {
    return PerHost<SceneList>().RequestUnload(&scene);
}

Event<const std::string&, LoadMode>& Loaded() {
    return PerHost<SceneList>().Loaded;
}

std::uint64_t Replacements() {
    return PerHost<SceneList>().Replacements();
}

bool CanLoad(std::string_view name) {
    return Resources::FindFile(name, ".scene").has_value();
}

int IndexOf(std::string_view nameOrPath) {
    // The argument is cut down by the same Stem that the files are compared by, so a path and a
    // bare name meet the same test.
    const std::string stem = AssetFile{nullptr, std::string(nameOrPath)}.Stem();
    const List<AssetFile> files = BuiltInScenes();
    const auto found = std::ranges::find(files, stem, &AssetFile::Stem);
    return found == files.end() ? -1 : int(found - files.begin());
}

std::string NameAt(int index) {
    // Counts into the same list as IndexOf, so the two agree while the resources stay the same.
    // The index must lie within that list.
    return BuiltInScenes()[index].Stem();
}

Handle<Scene> Find(std::string_view name) {
    const std::vector<Scene*> all = All();
    // Searched from the back: the persistent scene comes first, then the others from newest to
    // oldest. With the same name at 0 and 2, the one at 2 is found.
    const auto found = std::ranges::find(all.rbegin(), all.rend(), name, &Scene::Name);
    return found == all.rend() ? nullptr : *found;
}

bool IsLoaded(std::string_view name) {
    return bool(Find(name));
}

Scene& Active() {
    return PerHost<SceneList>().Active();
}

void SetActive(Scene& scene) {
    PerHost<SceneList>().SetActive(scene);
}

Scene& Persistent() {
    return PerHost<SceneList>().Persistent();
}

std::vector<Scene*> All() {
    return PerHost<SceneList>().All();
}

Handle<SceneObject> FindObject(std::string_view name) {
    return FindActive(&SceneObject::Name, name);
}

Handle<SceneObject> FindWithTag(std::string_view tag) {
    return FindActive(&SceneObject::Tag, tag);
}

}  // namespace Engine::Scenes
