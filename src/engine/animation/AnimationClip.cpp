/*
 * Evaluates tracks at a time, finds the events passed between two times and delivers them to
 * component handlers by name. FitToContents sets the order and the length that the rest relies on:
 * Wrap and CollectEvents count loops by that length.
 */
#include "engine/animation/AnimationClip.h"

#include <algorithm>
#include <cmath>

#include "core/SortBy.h"
#include "core/types/Describe.h"
#include "engine/scene/Component.h"
#include "engine/scene/Guarded.h"

namespace Engine {
namespace {

// A leap over more loops than this repeats no events of the earlier ones.
constexpr float c_maxLoopsWithEvents = 4;

void Call(Component& receiver, const HandlerInfo& handler, const AnimationEvent& event) {
    void* address = dynamic_cast<void*>(&receiver);
    if (!handler.Parameter) return handler.Invoke(address);
    const auto* form = handler.Parameter->As<ScalarShape>();
    if (!form) throw ArgumentException("An animation event cannot supply the argument of " + event.Method);
    const Boxed argument = form->Make();
    // A string parameter gets the event's text even when it is empty, instead of the number as
    // text.
    const bool takesText = !event.Text.empty() || form->Id == typeid(std::string);
    form->Parse(argument.Data.get(), takesText ? event.Text : std::to_string(event.Number));
    handler.Invoke(address, argument.Data.get());
}

}  // namespace

DESCRIBE(AnimationClip) {
    type.Base<Asset>();
}

Vec4 AnimationTrack::At(float time) const {
    // A key exactly at the time counts as passed, so the two key times below differ and the
    // division holds even with duplicate keys. Between keys at 1 and 3, time 1.5 gives a share of
    // 0.25.
    const auto next = std::ranges::upper_bound(Keys, time, {}, &Key::Time);
    if (next == Keys.begin()) return next->Value;
    const Key& last = next[-1];
    if (next == Keys.end()) return last.Value;
    return LerpUnclamped(last.Value, next->Value, Eased(Ease, (time - last.Time) / (next->Time - last.Time)));
}

void AnimationEvent::SendTo(const SceneObject& object) const {
    for (const Handle<Component>& receiver : object.GetComponents<Component>()) {
        const HandlerInfo* handler = receiver ? receiver->GetType().FindHandler(Method) : nullptr;
        if (handler) Guarded([&] { Call(*receiver, *handler, *this); });
    }
}

void AnimationClip::FitToContents() {
    // Sorting comes first, since the last event is then the latest.
    SortBy(Events, &AnimationEvent::Time);
    Length = Events.empty() ? 0 : Events.back().Time;
    for (const AnimationTrack& track : Tracks) Length = std::max(Length, track.Keys.back().Time);
}

float AnimationClip::Wrap(float time) const {
    // A clip without length is clamped to 0, not divided into loops.
    return Loops && Length > 0 ? Repeat(time, Length) : Clamp(time, 0, Length);
}

void AnimationClip::CollectEvents(float from, float to, std::vector<AnimationEvent>& events) const {
    if (to <= from || Events.empty()) return;
    const bool repeats = Loops && Length > 0;
    const float lastLoop = repeats ? std::floor(to / Length) : 0;
    const float firstLoop =
        repeats ? std::max({std::floor(from / Length) - 1, lastLoop - c_maxLoopsWithEvents, 0.f}) : 0;
    // With a length of 2, going from 3 to 5 tries loops 0 to 2; an event at 1 falls at 1, 3 and 5,
    // and only 5 is kept.
    for (int i = 0; i <= int(lastLoop - firstLoop); ++i) {
        for (const AnimationEvent& event : Events) {
            // An event at the very start is met on leaving it, any other on reaching it.
            const float time = (firstLoop + float(i)) * Length + event.Time;
            if ((time > from || (time == 0 && from == 0)) && time <= to) events.push_back(event);
        }
    }
}

}  // namespace Engine
