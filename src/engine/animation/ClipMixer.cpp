#include "engine/animation/ClipMixer.h"

#include "core/logging/Console.h"
#include "engine/scene/SceneObject.h"

namespace Engine {

Handle<SceneObject> FindAnimationTarget(SceneObject& root, const std::string& name) {
    if (name.empty()) return &root;
    const Handle<SceneObject> child = root.FindChild(name);
    return child ? child : root.FindDescendant(name);
}

void ClipMixer::Slot::Add(Vec4 value, float weight) {
    // Two opposite quaternions are the same rotation; only those on one side blend the short way.
    if (Field.IsQuaternion() && glm::dot(value, Sum) < 0) value = -value;
    Sum += value * weight;
    Weight += weight;
}

void ClipMixer::Add(const Shared<AnimationClip>& clip, float time, float weight) {
    if (!clip || !_root || weight <= 0) return;
    const Binding& binding = Bind(clip);
    for (std::size_t i = 0; i < binding.size(); ++i) {
        if (!binding[i]) continue;
        const AnimationTrack& track = clip->Tracks[i];
        Slot& slot = _slots[*binding[i]];
        slot.Add(track.At(time) + (track.Relative ? slot.Rest : Vec4()), weight);
    }
}

void ClipMixer::Apply() {
    // By index: a write may run callbacks that play further clips.
    for (std::size_t i = 0; i < _slots.size(); ++i) {
        Slot& slot = _slots[i];
        const bool animated = slot.Weight > 0;
        if (!animated && (slot.IsAtRest || _unanimated == Unanimated::Stays)) continue;
        if (slot.Weight < 1) slot.Add(slot.Rest, 1 - slot.Weight);
        slot.IsAtRest = !animated;
        slot.Field.Write(std::exchange(slot.Sum, {}) / std::exchange(slot.Weight, 0));
    }
}

const ClipMixer::Binding& ClipMixer::Bind(const Shared<AnimationClip>& clip) {
    for (const auto& [known, binding] : _bindings) {
        if (known == clip) return binding;
    }
    // A clip that only this mixer still holds cannot be added again: a player that loads its clip anew each time would
    // otherwise keep every copy.
    std::erase_if(_bindings, [](const auto& entry) { return entry.first.Pointer().use_count() == 1; });
    Binding binding;
    for (const AnimationTrack& track : clip->Tracks) binding.push_back(SlotOf(*clip, track));
    return _bindings.emplace_back(clip, std::move(binding)).second;
}

std::optional<std::size_t> ClipMixer::SlotOf(const AnimationClip& clip, const AnimationTrack& track) try {
    const std::pair name(track.Target, track.Field);
    if (const auto known = _slotsByName.find(name); known != _slotsByName.end()) return known->second;

    const Handle<SceneObject> target = FindAnimationTarget(*_root, track.Target);
    if (!target && track.Optional) return {};
    if (!target) throw ArgumentException("nothing below " + _root->Path() + " is named " + track.Target);
    const AnimatedField field(*target, track.Field);
    _slots.push_back({field, field.Read()});
    return _slotsByName[name] = _slots.size() - 1;
} catch (const ArgumentException& error) {
    Console::LogError("Clip " + clip.Name() + ": " + error.what());
    return {};
}

}  // namespace Engine
