/*
 * Builds scenes from their files, swaps them in and out, and settles queued requests in
 * CompleteRequests. Direct and requested loads meet in Activate; unloading goes through Unload,
 * which buries a scene instead of freeing it. The persistent scene stands outside _scenes, so a
 * single-mode load leaves it alone. Scene callbacks may re-enter these methods, so the loops that
 * run them use copies or test their condition afresh.
 */
#include "engine/scene/SceneList.h"

#include "engine/assets/Resources.h"
#include "engine/assets/markup/Loading.h"
#include "engine/scene/Guarded.h"
#include "engine/scene/Lifecycle.h"

namespace Engine {
namespace {

AssetFile SceneFile(std::string_view name) {
    if (std::optional<AssetFile> file = Resources::FindFile(name, ".scene")) return *file;
    throw KeyNotFoundException(Format("There is no scene '{0}', built in or in a loaded bundle", name));
}

Shared<Scene> Build(std::string_view name) {
    const AssetFile file = SceneFile(name);
    const auto scene = New<Scene>(file.Stem());
    Markup::BuildScene(file, *scene);
    return scene;
}

Shared<Scene> EmptyScene(std::string name) {
    const auto scene = New<Scene>(std::move(name));
    scene->GoLive();
    return scene;
}

}  // namespace

SceneList::SceneList() : _persistent(EmptyScene("Persistent")) {}

// When the handle is empty, the first loaded scene takes over, or a new empty one if none is
// loaded.
Scene& SceneList::Active() {
    if (_active) return *_active;
    if (_scenes.empty()) _scenes.Add(EmptyScene("Untitled"));
    _active = _scenes.front();
    return *_active;
}

std::vector<Scene*> SceneList::All() const {
    std::vector<Scene*> all;
    for (const Shared<Scene>& scene : _scenes) all.push_back(scene.Get());
    all.push_back(_persistent.Get());
    return all;
}

Handle<Scene> SceneList::Load(std::string_view name, LoadMode mode) {
    const Shared<Scene> scene = Build(name);
    Activate(scene, mode);
    return scene;
}

Shared<SceneLoad> SceneList::RequestLoad(std::string_view name, LoadMode mode) {
    // Looking the file up now makes an unknown name throw at the caller, not frames later.
    _loads.Add(New<LoadRequest>(SceneFile(name).Name(), mode));
    return _loads.back()->Operation;
}

Shared<AsyncOperation> SceneList::RequestUnload(Handle<Scene> scene) {
    _unloads.Add({std::move(scene)});
    return _unloads.back().Operation;
}

void SceneList::CompleteRequests() {
    for (const UnloadRequest& request : std::exchange(_unloads, {})) {
        // A target already gone, or the persistent scene, is skipped, yet its operation still
        // completes.
        if (request.Target && request.Target != _persistent.Get()) Unload(Share(request.Target.Get()));
        Guarded([&] { request.Operation->Complete(); });
    }
    CompleteLoads();
}

void SceneList::CompleteLoads() {
    bool anyArrived = false;
    for (const Shared<LoadRequest>& request : List(_loads)) {
        // Asked for by a network reply. A routine begun in this frame would not see the scene before the next.
        if (request->AskedInFrame == Time::FrameCount()) return;
        if (!request->Built) Prepare(*request);
        if (request->Built) {
            // Stays queued with its built scene, while later loads may overtake it.
            if (!request->Operation->AllowActivation) continue;
            // It would take away a scene that nobody has seen yet, so it waits a frame, and later loads with it.
            if (request->Mode == LoadMode::Single && anyArrived) return;
            // Entered before activation, because a callback in there may call Load in single mode,
            // which spares arrivals.
            if (request->Mode == LoadMode::Additive) _arrivals.Add(request->Built);
            anyArrived = true;
            Activate(request->Built, request->Mode);
            Guarded([&] { request->Operation->Complete(); });
        }
        // A failed build leaves the queue too; Prepare has already completed it with the error.
        _loads.Remove(request);
    }
}

void SceneList::Prepare(LoadRequest& request) {
    try {
        request.Built = Build(request.Name);
        request.Operation->SetProgress(SceneLoad::Ready);
    } catch (const std::exception& error) {
        LogCurrentException();
        Guarded([&] { request.Operation->Complete(error.what()); });
    }
}

void SceneList::Activate(const Shared<Scene>& scene, LoadMode mode) {
    if (mode == LoadMode::Single) {
        for (const Shared<Scene>& old : List(_scenes)) {
            if (!_arrivals.Contains(old)) Unload(old);
        }
        _active = scene;
        _replaced = true;
        ++_replacements;
    } else {
        // New roots must not land in a scene that is only passing through.
        Active();
    }
    // Listed before going live, so that callbacks already find it in All.
    _scenes.Add(scene);
    scene->GoLive();
    Guarded([&] { Loaded.Raise(scene->Name(), mode); });
}

// Taken by value: UnloadAll passes an element of _scenes, which Remove erases while the scene is
// still needed.
void SceneList::Unload(Shared<Scene> scene) {
    scene->Unload();
    _scenes.Remove(scene);
    Lifecycle::Get().Bury(scene.Pointer());
}

// Callbacks on one side may load scenes or add roots on the other, so this repeats until both are
// empty.
void SceneList::UnloadAll() {
    while (!_scenes.empty() || !_persistent->Roots().empty()) {
        while (!_scenes.empty()) Unload(_scenes.back());
        _persistent->Unload();
    }
}

}  // namespace Engine
