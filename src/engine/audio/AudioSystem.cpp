/*
 * Joins sources, voices and output, and drives them from the audio phase of the frame. An open
 * device pulls sound through `Render`, which also moves the clock. Without one, FollowFrameClock
 * brings the clock up to the frames' time, rendering only while a recording is on.
 */
#include "engine/audio/AudioSystem.h"

#include <cmath>
#include <utility>

#include "core/logging/Console.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/platform/SoundDevice.h"
#include "engine/scene/Host.h"
#include "engine/scene/Time.h"

namespace Engine {
namespace {

const FrameHook s_update{Phase::Audio, [] { AudioSystem::Instance().Update(); }};

}  // namespace

AudioSystem& AudioSystem::Instance() {
    return PerHost<AudioSystem>();
}

AudioSystem::AudioSystem() = default;
AudioSystem::~AudioSystem() = default;

void AudioSystem::Update() {
    for (AudioSource* source : Sources) source->Refresh();
    if (!Device) FollowFrameClock();
    // Finished voices go first, since they hold their clips' samples and would keep UnloadIdle
    // from freeing them.
    Voices.DropFinished();
    AudioClip::UnloadIdle();
}

void AudioSystem::FollowFrameClock() {
    // Measured against the whole time so far, not the last frame's, so rounding errors do not add
    // up.
    const std::int64_t frames = std::llround(Time::PreciseUnscaledNow() * VoiceMixer::Rate) - Voices.Clock();
    if (frames <= 0) return;
    if (!Recording) return Voices.Skip(frames);
    Recording->resize(Recording->size() + 2 * frames);
    // Each frame is two floats; only the newly added tail is rendered, as `Render` overwrites what
    // it is given.
    Voices.Render(std::span(*Recording).last(2 * frames));
}

void Audio::OpenDevice() {
    AudioSystem& system = AudioSystem::Instance();
    if (system.Device) return;
    try {
        system.Device =
            std::make_unique<SoundDevice>(VoiceMixer::Rate, std::bind_front(&VoiceMixer::Render, &system.Voices));
    } catch (const std::exception& error) {
        Console::Log(std::string("Playing without sound: ") + error.what());
    }
}

double Audio::Clock() {
    return static_cast<double>(AudioSystem::Instance().Voices.Clock()) / VoiceMixer::Rate;
}

void Audio::StartRecording() {
    AudioSystem::Instance().Recording.emplace();
}

std::vector<float> Audio::TakeRecording() {
    // Leaves an empty buffer behind, so recording goes on. Before StartRecording, `value` throws.
    return std::exchange(AudioSystem::Instance().Recording.value(), {});
}

}  // namespace Engine
