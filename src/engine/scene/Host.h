#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>

#include "core/Event.h"
#include "engine/scene/PerHost.h"

namespace Engine {

/// The steps of a frame, in order. Within a phase the engine's own work comes first, then hooks, then listeners.
enum class Phase {
    Platform,    // what other threads posted: network completions, log messages
    Loading,     // scene loads and unloads complete
    Input,       // pointer and key events are delivered
    Update,      // OnStart, OnUpdate
    Routines,    // routines whose wait is over
    Animation,   // clips, state machines, timelines, tweens
    LateUpdate,  // OnLateUpdate
    Layout,      // destroyed objects have gone; layout and geometry are brought up to date
    Audio,
    Render,
    EndOfFrame,  // routines that waited for the picture
};

/// Declared at namespace scope, it has a function called in one phase of every frame of every Host.
class FrameHook {
public:
    FrameHook(Phase phase, void (*run)());
};

struct HostOptions {
    /// Where resources are found; empty for none.
    std::filesystem::path DataFolder{};
    /// Of the general generator; without one, every run differs.
    std::optional<std::uint64_t> Seed{};
};

/// One run of the engine; there is one at a time. When it ends every scene object is destroyed, then all `PerHost`
/// state, so that the next Host in the process starts from nothing.
class Host {
public:
    explicit Host(const HostOptions& options = {});
    ~Host();
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;

    /// Runs one frame that took so long in real time.
    void RunFrame(double seconds);

    /// Raised in that phase of every frame, until the Host ends.
    static Event<>& On(Phase phase);

    /// Frames a second that the program aims for; -1 leaves it to the display.
    static int TargetFrameRate();
    static void SetTargetFrameRate(int framesPerSecond);

    /// True while the Host is destroying what is left, when nothing new should be made.
    static bool IsEnding();

    /// Hands all that the heap holds free back to the system at the end of this frame, once however many ask. The heap
    /// keeps the free top of each arena for the frames to come (see the constructor), which is worth it while the same
    /// screen is drawn, but not once much has been let go: a scene replaced, a screen closed, a link dropped. The frame
    /// after pays the page faults of its own memory once.
    static void GiveBackFreeMemory();
};

}  // namespace Engine
