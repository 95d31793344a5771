#pragma once

#include "engine/scene/Scenes.h"
#include "engine/scene/Time.h"

namespace Engine {

/// The state behind `Scenes`: what is loaded, and what is to be. The Host drives it.
class SceneList {
public:
    SceneList();

    Event<const std::string&, LoadMode> Loaded;

    Scene& Active();
    void SetActive(Scene& scene) { _active = &scene; }
    Scene& Persistent() { return *_persistent; }
    std::vector<Scene*> All() const;

    Handle<Scene> Load(std::string_view name, LoadMode mode);
    Shared<SceneLoad> RequestLoad(std::string_view name, LoadMode mode);
    Shared<AsyncOperation> RequestUnload(Handle<Scene> scene);

    /// Completes the unloads, then the loads, that were asked for before this call.
    void CompleteRequests();
    /// Those who waited for this frame's loads have had their turn.
    void ForgetArrivals() { _arrivals.clear(); }
    void UnloadAll();
    /// Whether a single-mode load has taken other scenes away since the last call.
    bool TakeReplaced() { return std::exchange(_replaced, false); }
    std::uint64_t Replacements() const { return _replacements; }

private:
    struct LoadRequest {
        std::string Name;
        LoadMode Mode;
        Shared<SceneLoad> Operation = New<SceneLoad>();
        Shared<Scene> Built{};
        std::int64_t AskedInFrame = Time::FrameCount();
    };

    struct UnloadRequest {
        Handle<Scene> Target;
        Shared<AsyncOperation> Operation = New<AsyncOperation>();
    };

    void CompleteLoads();
    static void Prepare(LoadRequest& request);
    void Activate(const Shared<Scene>& scene, LoadMode mode);
    void Unload(Shared<Scene> scene);

    Shared<Scene> _persistent;
    List<Shared<Scene>> _scenes;
    Handle<Scene> _active;
    /// Came by request in this frame, and may not have been seen yet by whoever asked.
    List<Shared<Scene>> _arrivals;
    List<Shared<LoadRequest>> _loads;
    List<UnloadRequest> _unloads;
    bool _replaced = false;
    std::uint64_t _replacements = 0;
};

}  // namespace Engine
