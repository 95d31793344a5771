#include "engine/scene/Host.h"

#include <malloc.h>

#include <array>

#include "engine/assets/AssetSource.h"
#include "engine/assets/Resources.h"
#include "engine/platform/Application.h"
#include "engine/platform/MainThread.h"
#include "engine/routines/RoutineScheduler.h"
#include "engine/scene/Guarded.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/LogRelay.h"
#include "engine/scene/Random.h"
#include "engine/scene/SceneList.h"
#include "engine/scene/Time.h"

namespace Engine {
namespace {

constexpr std::size_t c_phaseCount = std::size_t(Phase::EndOfFrame) + 1;

constexpr int c_ownPagesFrom = 256 << 10;
constexpr int c_keptHeapTop = 64 << 20;

bool s_running = false;
bool s_ending = false;
bool s_givingBack = false;

std::vector<void (*)()>& Hooks(Phase phase) {
    static std::array<std::vector<void (*)()>, c_phaseCount> s_hooks;
    return s_hooks[std::size_t(phase)];
}

std::vector<void (*)()>& Releases() {
    static std::vector<void (*)()> s_releases;
    return s_releases;
}

/// Listens to the application for as long as the Host runs.
struct FrameLoop : Object {
    std::array<Event<>, c_phaseCount> Listeners;
    int TargetFrameRate = -1;

    void FollowApplication() {
        Application::PauseChanged().Add(this, [](bool paused) { Lifecycle::Get().NotifyPause(paused); });
        Application::Quitting().Add(this, [] { Lifecycle::Get().NotifyQuit(); });
    }
};

void RunOwnWork(Phase phase) {
    switch (phase) {
        case Phase::Platform:
            MainThread::RunPosted();
            PerHost<LogRelay>().Deliver();
            break;
        case Phase::Loading: PerHost<SceneList>().CompleteRequests(); break;
        case Phase::Update: Lifecycle::Get().RunUpdates(); break;
        case Phase::Routines:
            PerHost<RoutineScheduler>().ResumeDue();
            PerHost<SceneList>().ForgetArrivals();
            break;
        case Phase::LateUpdate: Lifecycle::Get().RunLateUpdates(); break;
        case Phase::Layout:
            Lifecycle::Get().RunStarts();
            Lifecycle::Get().DestroyPending();
            break;
        case Phase::EndOfFrame: PerHost<RoutineScheduler>().ResumeEndOfFrame(); break;
        case Phase::Input:
        case Phase::Animation:
        case Phase::Audio:
        case Phase::Render: break;
    }
}

void RunPhase(Phase phase) {
    Guarded([phase] { RunOwnWork(phase); });
    for (const auto hook : Hooks(phase)) Guarded(hook);
    Guarded([phase] { Host::On(phase).Raise(); });
}

void ReleaseEverything() {
    s_ending = true;
    PerHost<SceneList>().UnloadAll();
    Lifecycle::Get().FreeDestroyed();
    while (!Releases().empty()) {
        const auto release = Releases().back();
        Releases().pop_back();
        release();
    }
    s_ending = false;
}

}  // namespace

void Detail::AtHostEnd(void (*release)()) {
    Releases().push_back(release);
}

FrameHook::FrameHook(Phase phase, void (*run)()) {
    Hooks(phase).push_back(run);
}

Host::Host(const HostOptions& options) {
    if (s_running) throw InvalidOperationException("There is already a Host");
    // Pictures, sounds and the renderer's buffers come and go with the screens. Each large block gets pages of its own,
    // which go back to the system when it is freed, instead of leaving holes in the heap that it keeps.
    mallopt(M_MMAP_THRESHOLD, c_ownPagesFrom);
    // Fixing that threshold also fixes the one above which the free top of the heap goes back to the system, at
    // 128 KiB. A software renderer fills and frees megabytes of smaller blocks in every frame, which the next frame
    // would then take back one page fault at a time.
    mallopt(M_TRIM_THRESHOLD, c_keptHeapTop);
    // Code that ran without a Host may have left state behind.
    ReleaseEverything();
    PerHost<LogRelay>();
    PerHost<FrameLoop>().FollowApplication();
    if (options.Seed) Random::Seed(*options.Seed);
    if (!options.DataFolder.empty()) Resources::MountBuiltIn(New<FolderSource>(options.DataFolder));
    s_running = true;
}

Host::~Host() {
    ReleaseEverything();
    s_running = false;
}

void Host::RunFrame(double seconds) {
    Time::Advance(seconds);
    for (std::size_t phase = 0; phase < c_phaseCount; ++phase) RunPhase(Phase(phase));
    Lifecycle::Get().DestroyPending();
    Lifecycle::Get().FreeDestroyed();
    // The objects of scenes that a load took away are gone now, and the next frame frees what only they used, which
    // then goes back to the system with all else that the old scenes left free.
    if (PerHost<SceneList>().TakeReplaced()) Resources::ReleaseUnused()->Completed.Add(GiveBackFreeMemory);
    if (std::exchange(s_givingBack, false)) malloc_trim(0);
}

void Host::GiveBackFreeMemory() {
    s_givingBack = true;
}

Event<>& Host::On(Phase phase) {
    return PerHost<FrameLoop>().Listeners[std::size_t(phase)];
}

int Host::TargetFrameRate() {
    return PerHost<FrameLoop>().TargetFrameRate;
}

void Host::SetTargetFrameRate(int framesPerSecond) {
    PerHost<FrameLoop>().TargetFrameRate = framesPerSecond;
}

bool Host::IsEnding() {
    return s_ending;
}

}  // namespace Engine
