/*
 * Turns a time on the timeline into poses and events for the objects its outputs name. `Advance`
 * moves the time, has `Evaluate` write the poses, then sends the events passed; scrubbing uses
 * `SetTime` and `Evaluate` alone and sends none. Both paths look up their objects through
 * `TargetOf`.
 */
#include "engine/animation/Director.h"

#include <algorithm>

#include "core/types/Describe.h"
#include "engine/animation/ClipMixer.h"
#include "engine/animation/Timeline.h"

namespace Engine {
namespace {

void AddCues(ClipMixer& mixer, const std::vector<Timeline::Cue>& cues, float time) {
    float left = 1;
    for (auto cue = cues.rbegin(); cue != cues.rend() && left > 0; ++cue) {
        const bool first = cue + 1 == cues.rend();
        if (time < cue->Start && !first) continue;
        const float played = std::max(time - cue->Start, 0.f);
        const float weight = left * (first || cue->Fade <= 0 ? 1 : Eased(Ease::InOutSine, played / cue->Fade));
        mixer.Add(cue->Clip, cue->Clip->Wrap(played * cue->Speed), weight);
        left -= weight;
    }
}

std::vector<AnimationEvent> EventsOf(const Timeline::Output& output, float from, float to) {
    std::vector<AnimationEvent> events;
    output.Keyed->CollectEvents(from, to, events);
    for (std::size_t i = 0; i < output.Cues.size(); ++i) {
        const Timeline::Cue& cue = output.Cues[i];
        // A cue sends events until the next one starts, even though it still shows during that
        // one's fade.
        const float end = i + 1 < output.Cues.size() ? std::min(to, output.Cues[i + 1].Start) : to;
        // Timeline time becomes clip time: for a cue at 4 with speed 2, the span 5 to 5.5 is 2 to
        // 3 in the clip.
        cue.Clip->CollectEvents(std::max(from - cue.Start, 0.f) * cue.Speed, (end - cue.Start) * cue.Speed, events);
    }
    return events;
}

}  // namespace

DESCRIBE(Timeline) {
    type.Base<Asset>();
}

DESCRIBE(Director::Binding) {
    type.FIELDS(Stream, Target);
}

DESCRIBE(Director) {
    type.Base<AnimationPlayer>()
        .FIELDS(Timeline, PlayOnEnable, Loops)
        .Field("Bindings", &Director::_bindings)
        .HANDLERS(Play, Stop);
}

void Director::Play() {
    if (_time >= Duration()) _time = 0;
    _playing = bool(Timeline);
}

void Director::Stop() {
    _playing = false;
    _time = 0;
}

float Director::Duration() const {
    return Timeline ? Timeline->Duration : 0;
}

void Director::Evaluate() {
    // Held here, since a write may run callbacks that replace `Timeline`.
    const Shared<Engine::Timeline> timeline = Timeline;
    const float time = _time;
    for (std::size_t i = 0; timeline && i < timeline->Outputs.size(); ++i) {
        const Engine::Timeline::Output& output = timeline->Outputs[i];
        const Handle<SceneObject> target = TargetOf(output.StreamName);
        if (!target) continue;
        if (_stages[i].Target != target) {
            _stages[i] = {target, std::make_shared<ClipMixer>(*target, ClipMixer::Unanimated::ReturnsToRest),
                          std::make_shared<ClipMixer>(*target, ClipMixer::Unanimated::Stays)};
        }
        // A copy: what the writes set off may bind the output anew.
        const Stage stage = _stages[i];
        // The keyed clip is written second, so its value stays on a field that a cue animates too.
        AddCues(*stage.Cues, output.Cues, time);
        stage.Cues->Apply();
        stage.Keyed->Add(output.Keyed, time);
        stage.Keyed->Apply();
    }
}

List<std::string> Director::StreamNames() const {
    List<std::string> names;
    if (!Timeline) return names;
    for (const Engine::Timeline::Output& output : Timeline->Outputs) names.Add(output.StreamName);
    return names;
}

void Director::Bind(const std::string& streamName, Handle<SceneObject> target) {
    std::erase_if(_bindings, [&](const Binding& binding) { return binding.Stream == streamName; });
    _bindings.Add({streamName, std::move(target)});
}

void Director::Advance(float seconds) {
    if (!_playing) return;
    const float from = _time, duration = Duration(), to = std::min(from + seconds, duration);
    // With a duration of 10, a step of 0.5 from 9.8 stops `to` at 10 and wraps `now` to 0.3; the
    // events go out as 9.8 to 10, then 0 to 0.3.
    const bool wraps = Loops && duration > 0 && to >= duration;
    const float now = _time = wraps ? Repeat(from + seconds, duration) : to;
    // Settled before any callback can run, so a `Play`, `Pause` or `Stop` called from one is not
    // overwritten.
    _playing = wraps || to < duration;

    Evaluate();
    SendEvents(from, to);
    if (wraps) SendEvents(0, now);
}

void Director::OnEnable() {
    AnimationPlayer::OnEnable();
    if (PlayOnEnable) Play();
}

void Director::OnDisable() {
    AnimationPlayer::OnDisable();
    Stop();
}

Handle<SceneObject> Director::TargetOf(const std::string& streamName) const {
    const auto bound = std::ranges::find(_bindings, streamName, &Binding::Stream);
    // A binding to no object still counts: the output then animates nothing and the name is not
    // searched for.
    return bound != _bindings.end() ? bound->Target : FindAnimationTarget(Owner(), streamName);
}

void Director::SendEvents(float from, float to) {
    const Shared<Engine::Timeline> timeline = Timeline;
    if (!timeline) return;
    for (const Engine::Timeline::Output& output : timeline->Outputs) {
        for (const AnimationEvent& event : EventsOf(output, from, to)) {
            // Looked up again for each event, as the one before may have changed the binding.
            if (const Handle<SceneObject> target = TargetOf(output.StreamName)) event.SendTo(*target);
        }
    }
}

}  // namespace Engine
