/*
 * Holds an event's live volume, pitch and pan and tracks which of its components play. Parameters
 * move a live value's target, and steps bring the current value there; `AudioComponentManager`
 * reports starts and stops.
 */
#include "client/media/audio/AudioEvent.h"

#include "client/media/audio/AudioComponentManager.h"
#include "core/types/Describe.h"
#include "engine/scene/Time.h"

namespace Kestrix::Sdk::Audio {

DESCRIBE(RuntimeParameter) {
    type.REQUIRED_FIELDS(DefinitionID, Value).FIELDS(Seek, Type);
}

DESCRIBE(AudioComponentReference) {
    type.FIELDS(GuidHash, Delay);
}

DESCRIBE(AudioEvent) {
    type.FIELDS(DefinitionID, Components);
}

void AudioEvent::LiveValue::Apply(const RuntimeParameter& parameter, bool reverse) {
    // Reversing divides the factor out again: 0.5 takes a target of 1 to 0.5, and its reverse back
    // to 1.
    const float wanted = (reverse ? 1 / parameter.Value : parameter.Value) * Target;
    // Unlike a clamp, these two turn the NaN of undoing a factor of 0 into a number.
    Target = std::fmin(std::fmax(wanted, Lowest), Highest);
    // At an equal frame time, a `Seek` of 1 covers the distance in one step, and 0.5 only 1/1024
    // of it.
    Seek = std::abs(wanted - Current) / (Engine::Time::UnscaledDelta() / std::pow(parameter.Seek, 10.f));
}

void AudioEvent::LiveValue::Step() {
    const float step = Seek * Engine::Time::UnscaledDelta();
    // Never overshoots the target.
    Current = Target > Current ? std::fmin(Target, Current + step) : std::fmax(Target, Current - step);
}

// Live values and playing components are not copied; the instance starts with fresh ones.
Shared<AudioEvent> AudioEvent::NewInstance() const {
    const auto instance = New<AudioEvent>();
    instance->DefinitionID = DefinitionID;
    instance->Components = Components;
    return instance;
}

AudioEvent::LiveValue* AudioEvent::ValueOf(ParameterType type) {
    switch (type) {
        case ParameterType::Volume: return &Volume;
        case ParameterType::Pitch: return &Pitch;
        case ParameterType::Pan: return &Pan;
    }
    return nullptr;
}

void AudioEvent::SetComponentStarted(AudioSourceAndComponent& record) {
    PlayingComponents.Add(&record);
}

void AudioEvent::SetComponentStopped(AudioSourceAndComponent* record) {
    // Null stands for a start that was refused.
    if (record) PlayingComponents.Remove(record);
    if (PlayingComponents.empty()) OnEventStopped.Raise(*this);
}

}  // namespace Kestrix::Sdk::Audio
