/*
 * Plays a track by polling the audio clock and scheduling its parts ahead of time. Setup has to
 * come first, since it makes the parts and their pooled sources; StartTrack then runs the fade and
 * the metronome as routines. At a bar line the metronome moves NextBarTime on and OnBar chooses,
 * with StartPart scheduling the choice for that new time. The background part scheduled last sets
 * the tempo and the intensity that the rest works with.
 */
#include "client/media/music/MusicTrack.h"

#include <set>

#include "client/media/audio/AudioManager.h"
#include "client/media/music/MusicTrackOverlay.h"
#include "core/logging/Console.h"
#include "core/types/Describe.h"
#include "engine/audio/AudioListener.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Random.h"
#include "engine/scene/Time.h"

namespace Kestrix::Sdk::Audio::Experimental {
namespace {

using namespace Engine;
using Part = Handle<MusicPart>;

constexpr int c_sourcesPerPartType = 4;
/// Of the metronome and the fades, in seconds.
constexpr float c_step = 0.01f;

auto OfType(PartType type) {
    return [type](const Part& part) { return part->PartData.PartType == type; };
}

auto OfIntensity(PartIntensity intensity) {
    return [intensity](const Part& part) { return part->PartData.PartIntensity == intensity; };
}

/// The first and the last come up less often than the others; authored tracks count on that.
int PickAmong(const List<Part>& candidates) {
    // Needs at least one candidate. With three, the range is 0.3 to 2.3, so an even draw gives
    // index 0 35% of the time, 1 50% and 2 15%; with one, it can only give 0.
    return Truncate(Random::Range(0.3f, static_cast<float>(candidates.Count()) - 0.7f));
}

}  // namespace

DESCRIBE(MusicTrack) {
    type.Base<Component>().PROPERTIES(DrawDebug);
}

bool MusicTrack::DrawDebug() const {
    const auto overlay = GetComponent<MusicTrackOverlay>();
    return overlay && overlay->IsEnabled();
}

void MusicTrack::SetDrawDebug(bool draw) {
    if (draw != DrawDebug()) Owner().GetOrAddComponent<MusicTrackOverlay>()->SetEnabled(draw);
}

void MusicTrack::Setup(Shared<MusicTrackDefinition> trackData) {
    _trackData = std::move(trackData);
    _sourcePool = New<AudioSourcePool>(&Owner(), Scenes::FindComponent<AudioListener>());

    std::set<PartType> types;
    for (const MusicPartDefinition& definition : _trackData->TrackPartDefinitions) {
        const Part& part = _trackParts.emplace_back(Owner().AddComponent<MusicPart>());
        part->PartData = definition;
        part->Setup(*this, _sourcePool);
        types.insert(definition.PartType);
    }
    // The pool is sized after the loop because it goes by distinct types: five background parts
    // and two leads are two types, so 8 sources.
    const Shared<AudioMixerGroup>& group = _trackData->AudioMixerGroup;
    _sourcePool->CreateSources(c_sourcesPerPartType * static_cast<int>(types.size()),
                               group ? group : AudioConfigurationData::Instance()->DefaultMusicAudioMixerGroup);
}

void MusicTrack::StartTrack() {
    // Ends the routines of an earlier start, which would otherwise run beside the new ones, but
    // keeps the parts and the sources.
    StopImmediate(true);
    _fade = StartRoutine(CoFadeIn());
    if (_trackParts.empty()) return Console::LogWarning("Trying to start a music track with no parts defined!");

    for (const Part& part : _trackParts.Where(OfIntensity(PartIntensity::Start))) FollowTempoOf(*part);
    // SecondsOf divides by the tempo, so the metronome must not run without one. Starting parts of
    // other types than the background do not set it.
    if (CurrentTempo <= 0) return Console::LogWarning("Trying to start a music track with no starting parts defined!");
    StartRoutine(CoMetronome());
}

void MusicTrack::FollowTempoOf(const MusicPart& part) {
    if (part.PartData.PartType != PartType::Background) return;
    CurrentTempo = part.PartData.Tempo;
    CurrentBeatsPerBar = part.PartData.BeatsPerBar;
    CurrentIntensity = part.PartData.PartIntensity;
}

Routine MusicTrack::CoMetronome() {
    NextBarTime = AudioManager::DspTime() + SecondsOf(CurrentBeatsPerBar);
    for (bool isOpening = true;; co_await RealSeconds(c_step)) {
        if (AudioManager::DspTime() < NextBarTime) continue;
        for (const Part& part : CurrentParts) {
            if (part->CountsBars()) ++part->CurrentBar;
        }
        if (std::exchange(isOpening, false)) {
            NextBarTime += SecondsOf(1);
            for (const Part& part : _trackParts.Where(OfIntensity(PartIntensity::Start))) StartPart(part);
        } else {
            // Added to the planned time and not to the clock, so late polls do not add up. At 120
            // beats a minute and 4 to the bar, a start at 0 s schedules the opening parts at 2 s
            // for 2.5 s, and the line after that is at 4.5 s. It moves before OnBar, so that parts
            // chosen there begin when the bar now starting ends.
            NextBarTime += SecondsOf(CurrentBeatsPerBar);
            OnBar();
        }
    }
}

void MusicTrack::OnBar() {
    ++CurrentBar;
    if (RequestedRapidChange && RequestedIntensity != PartIntensity::Any) return ChangeRapidly();

    // Copied before the transitions below are scheduled, since these steps change CurrentParts.
    const Parts finished = CurrentParts.Where([](const Part& part) { return part->IsFinished(); });
    for (const Part& part : CurrentParts.Where(OfType(PartType::Background))) {
        // With 8 ActiveBars this holds when the count reaches 7, so the transition begins on the
        // line where it reaches 8.
        if (part->CurrentBar == part->PartData.ActiveBars - 1) ScheduleTransition(part->PartData.PartIntensity);
    }
    for (const Part& part : finished) {
        // An earlier step may have replaced it, or scheduled it anew.
        if (CurrentParts.Contains(part) && part->IsFinished()) Replace(*part);
    }
    RequestedRapidChange = false;
}

void MusicTrack::ChangeRapidly() {
    for (const PartType type : {PartType::Background, PartType::Lead}) {
        if (CurrentParts.Any(OfType(type))) ScheduleRandomPart(type, RequestedIntensity);
    }
    // Uses the request up. Unless a new one comes, the next bar then takes OnBar's normal path,
    // which clears the rapid flag.
    RequestedIntensity = PartIntensity::Any;
}

void MusicTrack::Replace(MusicPart& finished) {
    const MusicPartDefinition& data = finished.PartData;
    if (data.PartType == PartType::Transition) {
        CurrentParts.Remove(&finished);
        return finished.StopScheduled(SecondsOf(CurrentBeatsPerBar));
    }
    const PartIntensity own = data.PartIntensity == PartIntensity::Start ? PartIntensity::Low : data.PartIntensity;
    ScheduleRandomPart(data.PartType, RequestedIntensity == PartIntensity::Any ? own : RequestedIntensity);
}

void MusicTrack::StartPart(const Part& part) {
    part->Schedule(NextBarTime);
    CurrentParts.Add(part);
    FollowTempoOf(*part);
}

void MusicTrack::ScheduleRandomPart(PartType type, PartIntensity intensity) {
    const Parts ofType = _trackParts.Where(OfType(type));
    Parts candidates = ofType.Where(OfIntensity(intensity));
    // Without a part of that intensity, one of the type will do unless it is a starting one. If
    // that finds none either, the current part is left as it is.
    if (candidates.empty()) candidates = ofType.Where(std::not_fn(OfIntensity(PartIntensity::Start)));
    if (candidates.empty()) return;

    int pick = PickAmong(candidates);
    if (!_trackData->AllowConsequtivePlays && CurrentParts.Contains(candidates[pick])) {
        // Steps on once and wraps, so index 2 of three becomes 0; a lone candidate comes back to
        // itself and plays again.
        pick = (pick + 1) % candidates.Count();
    }
    // The stops come before StartPart, which can change the tempo they are measured in and may
    // schedule one of these same parts again.
    for (const Part& part : CurrentParts.Where(OfType(type)))
        part->StopScheduled(SecondsOf(part->PartData.BeatsPerBar));
    CurrentParts.RemoveAll(OfType(type));
    StartPart(candidates[pick]);
}

void MusicTrack::ScheduleTransition(PartIntensity intensity) {
    const auto isTransition = OfType(PartType::Transition);
    for (const Part& part : CurrentParts.Where(isTransition)) part->StopScheduled(0);
    CurrentParts.RemoveAll(isTransition);

    if (intensity == PartIntensity::Start) intensity = PartIntensity::Low;
    Parts candidates = _trackParts.Where(isTransition);
    if (intensity != PartIntensity::Any) candidates = candidates.Where(OfIntensity(intensity));
    if (!candidates.empty()) StartPart(candidates[PickAmong(candidates)]);
}

void MusicTrack::SetIntensity(PartIntensity intensity, bool rapidChange) {
    if (intensity == CurrentIntensity || _trackData->SingleIntensity) return;
    RequestedIntensity = intensity;
    RequestedRapidChange = rapidChange;
    // Once the track is under way, this transition starts at the next bar line. A rapid change is
    // acted on at that line too, but its parts are scheduled for the one after, so the transition
    // leads them by a bar.
    ScheduleTransition(intensity);
}

Routine MusicTrack::CoFadeIn() {
    const MusicTrackDefinition& track = *_trackData;
    // A fade of 0 seconds skips the loop, and with it the division.
    for (CurrentVolume = 0; CurrentVolume < track.TrackVolume && track.InitialFadeIn > 0;) {
        CurrentVolume += track.TrackVolume * Time::UnscaledDelta() / track.InitialFadeIn;
        co_await RealSeconds(c_step);
    }
    CurrentVolume = track.TrackVolume;
}

void MusicTrack::StopTrack() {
    _fade.Stop();
    _fade = StartRoutine(CoFadeOut());
}

Routine MusicTrack::CoFadeOut() {
    const MusicTrackDefinition& track = *_trackData;
    for (CurrentVolume = track.TrackVolume; CurrentVolume > 0 && track.InitialFadeOut > 0;) {
        CurrentVolume -= track.TrackVolume * Time::UnscaledDelta() / track.InitialFadeOut;
        co_await RealSeconds(c_step);
    }
    // Has to come last, as it stops this routine too and destroys the object.
    StopImmediate(false);
}

void MusicTrack::StopImmediate(bool keepAlive) {
    StopAllRoutines();
    for (const Part& part : _trackParts) part->StopAllImmediate();
    CurrentParts.clear();
    if (keepAlive) return;
    _sourcePool->DestroySources();
    Owner().Destroy();
}

}  // namespace Kestrix::Sdk::Audio::Experimental
