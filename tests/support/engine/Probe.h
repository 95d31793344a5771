#pragma once

#include <gmock/gmock.h>

#include "core/text/Strings.h"
#include "engine/scene/Component.h"
#include "support/engine/HeadlessEngine.h"

namespace Testing {

/// Notes each of its callbacks as "Object.callback", then runs what the test has hooked to that note.
class Probe : public Engine::Component {
public:
    struct Journal {
        List<std::string> Notes;
        std::map<std::string, std::function<void(Probe&)>> Hooks;
    };

    static void Describe(TypeBuilder<Probe>& type);

    Handle<Probe> Partner;
    List<Handle<Engine::SceneObject>> Watched;

private:
    void OnCreate() override { Note("create"); }
    void OnEnable() override { Note("enable"); }
    void OnStart() override { Note("start"); }
    void OnUpdate() override { Note("update"); }
    void OnLateUpdate() override { Note("late"); }
    void OnDisable() override { Note("disable"); }
    void OnDestroy() override { Note("destroy"); }
    void OnApplicationPause(bool paused) override { Note(paused ? "pause" : "resume"); }
    void OnApplicationQuit() override { Note("quit"); }

    void Note(const std::string& callback);
};

class ProbeTest : public EngineTest {
protected:
    ~ProbeTest() override { Engine::PerHost<Probe::Journal>().Hooks.clear(); }

    /// What was noted since the last call, separated by spaces.
    static std::string Notes() {
        return Strings::Join(std::exchange(Engine::PerHost<Probe::Journal>().Notes, {}), " ");
    }
    static void Note(std::string note) { Engine::PerHost<Probe::Journal>().Notes.Add(std::move(note)); }
    static void On(const std::string& note, std::function<void(Probe&)> hook) {
        Engine::PerHost<Probe::Journal>().Hooks[note] = std::move(hook);
    }

    /// A frame's notes, without those from before it.
    std::string Frame() {
        Notes();
        Headless.RunFrame();
        return Notes();
    }
};

}  // namespace Testing
