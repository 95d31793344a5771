/*
 * Turns a component's settings into one voice of the shared mixer. A start hands over the clip's
 * samples with a first set of settings and keeps just the voice's number, 0 meaning none. After
 * that, Refresh works out gains and pitch anew from the volume, the group, the listener's place
 * and the speed of approach, and sends them to the voice. Being in the system's list while enabled
 * is what gets a source refreshed.
 */
#include "engine/audio/AudioSource.h"

#include <cmath>

#include "core/types/Describe.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSystem.h"
#include "engine/scene/Time.h"

namespace Engine {
namespace {

// In metres per second, so distances in the scene count as metres.
constexpr float c_speedOfSound = 343;
// Anything faster is a camera cut or a pooled source being moved, which must not bend the pitch.
constexpr float c_fastestMotion = 50;

VoiceMixer& Voices() {
    return AudioSystem::Instance().Voices;
}

std::int64_t FrameAt(double time) {
    return std::llround(time * VoiceMixer::Rate);
}

/// The share of a sound that one ear hears when it is panned by `away` towards the other.
float EarGain(float away) {
    // Only the far ear is dimmed: at a pan of 0.75 the left gets sqrt(0.25) = 0.5 and the right
    // keeps 1.
    return away <= 0 ? 1 : std::sqrt(1 - Clamp01(away));
}

// A NaN pitch would make the voice's position NaN for good, since each step adds to the last
// position.
float FiniteOrZero(float value) {
    return std::isfinite(value) ? value : 0;
}

}  // namespace

DESCRIBE(AudioSource) {
    type.Base<Component>()
        .FIELDS(Clip, Output, PlayOnEnable, Loop, Priority)
        .FIELDS(SpatialBlend, DopplerLevel, Spread, Rolloff, MinDistance, MaxDistance)
        .PROPERTIES(Volume, Pitch, Pan)
        .HANDLERS(Play, Stop);
}

void AudioSource::Play() {
    PlayDelayed(0);
}

void AudioSource::PlayDelayed(float seconds) {
    PlayScheduled(Audio::Clock() + seconds);
}

void AudioSource::PlayScheduled(double time) {
    // Comes before the test, so a start without a clip, or while disabled, still ends what was
    // playing.
    Stop();
    if (Clip && IsActiveAndEnabled()) _voice = Voices().Start(Clip->LoadAudioData(), Settings(0), FrameAt(time));
}

void AudioSource::SetScheduledEnd(double time) {
    Voices().EndAt(_voice, FrameAt(time));
}

void AudioSource::Stop() {
    Voices().Stop(_voice);
    _voice = 0;
    // An old distance would give the next start a false speed.
    _lastDistance.reset();
}

bool AudioSource::IsPlaying() const {
    return _voice != 0 && Voices().IsPlaying(_voice);
}

void AudioSource::OnEnable() {
    AudioSystem::Instance().Sources.Add(this);
    if (PlayOnEnable) Play();
}

void AudioSource::OnDisable() {
    Stop();
    AudioSystem::Instance().Sources.Remove(this);
}

void AudioSource::Refresh() {
    // A voice that ended by itself is forgotten here, along with its last distance.
    if (!IsPlaying()) return Stop();

    float approachSpeed = 0;
    if (const Optional<Vec3> place = HeardFrom()) {
        const float distance = glm::length(*place);
        // Positive when coming nearer: from 12 to 11.5 in 0.05 s is 10 units a second. It needs an
        // earlier distance and some time passed, or there is nothing to divide by.
        if (_lastDistance && Time::UnscaledDelta() > 0)
            approachSpeed = (*_lastDistance - distance) / Time::UnscaledDelta();
        _lastDistance = distance;
    }
    Voices().Change(_voice, Settings(std::abs(approachSpeed) <= c_fastestMotion ? approachSpeed : 0));
}

VoiceSettings AudioSource::Settings(float approachSpeed) const {
    float gain = _volume * (Output ? Output->Gain() : 1);
    float pan = _pan;
    float pitch = _pitch;
    if (const Optional<Vec3> place = HeardFrom()) {
        gain *= Lerp(1, Attenuation(glm::length(*place)), SpatialBlend);
        // A spread of 180 makes the cosine 0, so the direction no longer pans.
        pan = Lerp(pan, Normalized(*place).x * std::cos(Spread / 2 * DegreesToRadians), SpatialBlend);
        // Approaching at 34.3 divides by 0.9 and raises the pitch by a ninth. The clamp keeps the
        // divisor between 0.5 and 1.5, so it cannot reach 0.
        pitch /= 1 - Clamp(approachSpeed * DopplerLevel * SpatialBlend / c_speedOfSound, -0.5f, 0.5f);
    }
    return {.LeftGain = FiniteOrZero(gain * EarGain(pan)),
            .RightGain = FiniteOrZero(gain * EarGain(-pan)),
            .Pitch = FiniteOrZero(pitch),
            .Loop = Loop,
            .Priority = Priority};
}

Optional<Vec3> AudioSource::HeardFrom() const {
    const auto& listeners = AudioSystem::Instance().Listeners;
    if (SpatialBlend <= 0 || listeners.empty()) return {};
    const SceneObject& ears = listeners.back()->Owner();
    return ears.InverseTransformDirection(Owner().Position() - ears.Position());
}

float AudioSource::Attenuation(float distance) const {
    if (distance <= MinDistance) return 1;
    // With a minimum of 1, a distance of 4 gives 0.25. Beyond the maximum the gain stays level and
    // does not drop to 0. The inner max keeps the result at 1 or less when the maximum is set
    // below the minimum.
    if (Rolloff == AudioRolloff::Logarithmic)
        return MinDistance / std::min(distance, std::max(MinDistance, MaxDistance));
    // From 1 to 5, a distance of 2 gives 0.75.
    return distance >= MaxDistance ? 0 : 1 - InverseLerp(MinDistance, MaxDistance, distance);
}

}  // namespace Engine
