/*
 * Turns event names into playing instances and keeps a list of those instances until they end.
 * Playing takes a new instance of the authored event, hands its components to the component
 * manager, and lists the instance only if something of it is playing; its stop notification takes
 * it off the list again. Stopping and parameter changes find their instances in that list by name.
 * A routine begun in `OnStart` steps the active parameters of the listed instances at a configured
 * interval.
 */
#include "client/media/audio/AudioEventManager.h"

#include "client/media/audio/AudioComponentManager.h"
#include "client/media/audio/AudioDatabases.h"
#include "core/logging/Console.h"
#include "core/types/Describe.h"
#include "engine/routines/Routine.h"

namespace Kestrix::Sdk::Audio {

using namespace Engine;

DESCRIBE(AudioEventManager) {
    type.Base<SingletonBehaviour>();
}

void AudioEventManager::OnCreate() {
    Owner().KeepAcrossScenes();
}

void AudioEventManager::OnStart() {
    StartRoutine(CoUpdateParameters());
}

void AudioEventManager::PlayEvent(const std::string& eventName, const Target& target) {
    const Shared<AudioEvent> authored = AudioEventHolder::Instance()->FindEventByDefinitionId(eventName);
    // The component manager is asked for only when the event exists; without either, the call ends
    // with no warning.
    const Handle<AudioComponentManager> components = authored ? AudioComponentManager::Instance() : nullptr;
    if (!components) return;

    const Shared<AudioEvent> instance = authored->NewInstance();
    instance->Target = target;
    for (const AudioComponentReference& reference : instance->Components) {
        if (const auto component = AudioComponentHolder::Instance()->FindComponentByGuidHash(reference.GuidHash)) {
            components->PlayComponent(*component, reference.Delay, instance, target);
        } else {
            // A reference that leads nowhere costs only its own layer: the loop goes on and the
            // other components still play.
            Console::LogWarning("Event " + eventName + " contains false component references!");
        }
    }

    // Listed only now, so that one layer failing its chance does not put the other layers beyond stopping.
    if (instance->PlayingComponents.empty()) return;
    _playingEvents.Add(instance);
    // Subscribed after the loop, so a stop raised while the components are being started does not
    // reach this manager, which has not listed the instance yet.
    instance->OnEventStopped.Add(this, &AudioEventManager::OnEventStopped);
}

void AudioEventManager::PlayEvent(const std::string& eventName, float delay, const Target& target) {
    StartRoutine(CoPlayDelayed(eventName, delay, target));
}

// The name and the target are taken by value, because the routine runs on after the caller's
// arguments may be gone.
Routine AudioEventManager::CoPlayDelayed(std::string eventName, float delay, Target target) {
    co_await RealSeconds(delay);
    PlayEvent(eventName, target);
}

void AudioEventManager::OnEventStopped(AudioEvent& stoppedEvent) {
    // Unsubscribing comes first: the list may hold the last reference, and then removing the event
    // frees it.
    stoppedEvent.OnEventStopped.RemoveAll(this);
    _playingEvents.Remove(&stoppedEvent);
}

void AudioEventManager::StopEvent(const std::string& eventName, bool stopAllInstances) {
    if (!stopAllInstances) return StopEvent(eventName, Target());
    // Loops over the matches and not over `_playingEvents` itself, because stopping an instance
    // can take it off that list.
    for (const auto& event : _playingEvents.Where([&](const auto& each) { return each->DefinitionID == eventName; })) {
        StopEvent(event);
    }
}

void AudioEventManager::StopEvent(const std::string& eventName, const Target& target) {
    // One that is already fading out must not shield the next, which would then never be stopped.
    const Shared<AudioEvent> event = _playingEvents.Find([&](const Shared<AudioEvent>& each) {
        return each->DefinitionID == eventName && each->Target == target.Get() && !each->Stopping;
    });
    if (event) StopEvent(event);
}

void AudioEventManager::StopEvent(const Shared<AudioEvent>& eventToStop) {
    if (!eventToStop) return Console::LogWarning("AudioEventManager trying to stop null event");
    // Set before the first component is stopped, so anything that runs in response already sees
    // the event as stopping.
    eventToStop->Stopping = true;
    // Stopping a record changes the event's list, and may free the event.
    for (const auto& record : List<Handle<AudioSourceAndComponent>>(eventToStop->PlayingComponents)) {
        // Each handle is tested at its turn, as stopping an earlier record may have emptied it.
        // While the host is ending, the component manager is not asked for at all.
        if (record && !Host::IsEnding()) AudioComponentManager::Instance()->StopComponent(*record);
    }
}

Shared<AudioEvent> AudioEventManager::FirstNamed(const std::string& eventName) const {
    return _playingEvents.Find([&](const Shared<AudioEvent>& event) { return event->DefinitionID == eventName; });
}

void AudioEventManager::ApplyParameter(const std::string& eventName, const std::string& parameterName, bool reverse) {
    const auto parameter = RuntimeParameterHolder::Instance()->FindParameterByDefinitionId(parameterName);
    const Shared<AudioEvent> event = FirstNamed(eventName);
    if (!parameter || !event) return Console::LogWarning("Failed to apply runtime parameter!");

    AudioEvent::LiveValue* value = event->ValueOf(parameter->Type);
    if (!value) {
        return Console::LogWarning(
            Format("Failed to apply parameter {0}. Key not found in dictionary!", parameter->Type));
    }
    value->Apply(*parameter, reverse);
    // From here on `CoUpdateParameters` does the stepping, and `UpdateParameter` takes the entry
    // out again.
    event->ActiveParameters.Add(parameter);
}

void AudioEventManager::UpdateParameter(AudioEvent& event, const Shared<RuntimeParameter>& parameter) {
    AudioEvent::LiveValue* value = event.ValueOf(parameter->Type);
    if (!value) {
        return Console::LogWarning(
            Format("Failed to update parameter {0}. Key not found in dictionary!", parameter->Type));
    }
    value->Step();
    // The comparison is exact, so the parameter stays active until a step makes both numbers
    // equal. Of two parameters on one value, each is dropped at its own turn.
    if (value->Current == value->Target) event.ActiveParameters.Remove(parameter);
}

Routine AudioEventManager::CoUpdateParameters() {
    // Worked out once before the loop, so a later change of the setting does not reach the running
    // routine.
    const Wait interval = RealSeconds(AudioConfigurationData::Instance()->RuntimeParameterUpdateRateMs / 1000);
    for (;;) {
        for (const Shared<AudioEvent>& event : _playingEvents) {
            // `UpdateParameter` may remove the entry it is given, so this loop walks a copy.
            // Nothing in a pass changes `_playingEvents`, which is walked directly.
            for (const auto& parameter : List<Shared<RuntimeParameter>>(event->ActiveParameters)) {
                UpdateParameter(*event, parameter);
            }
        }
        co_await interval;
    }
}

}  // namespace Kestrix::Sdk::Audio
