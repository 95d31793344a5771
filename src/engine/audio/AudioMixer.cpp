/*
 * Works out how loud a mixer group is: a parameter that was set wins over a snapshot transition,
 * and that over the group's own volume. A transition stores only its two levels, its start and its
 * duration, so nothing needs updating each frame; the level is computed from the audio clock when
 * asked for.
 */
#include "engine/audio/AudioMixer.h"

#include <cmath>

#include "core/types/Describe.h"
#include "engine/audio/Audio.h"
#include "engine/scene/Maths.h"

namespace Engine {
namespace {

constexpr float c_loudest = 20;

float LevelIn(const AudioSnapshot& snapshot, const Shared<AudioMixerGroup>& group) {
    for (const auto& level : snapshot.Levels) {
        if (level.Group == group) return level.Volume;
    }
    return group->Volume;
}

}  // namespace

DESCRIBE(AudioMixerGroup) {
    type.Base<DataAsset>().FIELDS(Parent, Volume, Parameter);
}

DESCRIBE(AudioSnapshot::GroupLevel) {
    type.REQUIRED_FIELDS(Group, Volume);
}

DESCRIBE(AudioSnapshot) {
    type.REQUIRED_FIELDS(Name).FIELDS(Levels);
}

DESCRIBE(AudioMixer) {
    type.Base<DataAsset>().FIELDS(Groups, Snapshots);
}

float AudioMixerGroup::Level() const {
    return _parameterValue ? *_parameterValue : SnapshotLevel();
}

float AudioMixerGroup::Gain() const {
    const float level = Level();
    // -20 decibels give 0.1 and the cap of 20 gives 10. At `Silence` the factor is exactly 0,
    // where the formula would leave 0.0001.
    const float own = level > Silence ? std::pow(10.f, std::min(level, c_loudest) / 20) : 0;
    // The recursion ends at a group without a parent, so the parents must not form a ring.
    return Parent ? own * Parent->Gain() : own;
}

float AudioMixerGroup::SnapshotLevel() const {
    if (!_transition) return Volume;
    const auto [from, to, start, duration] = *_transition;
    // From -80 to 0 over 4 seconds, the level is -60 after one second. A duration of 0 jumps to
    // the end and avoids the division.
    return duration > 0 ? Lerp(from, to, static_cast<float>(Audio::Clock() - start) / duration) : to;
}

Optional<float> AudioMixer::GetFloat(std::string_view parameter) const {
    if (const auto group = Exposing(parameter)) return group->Level();
    return {};
}

void AudioMixer::SetFloat(std::string_view parameter, float decibels) {
    if (const auto group = Exposing(parameter)) group->_parameterValue = decibels;
}

void AudioMixer::ClearFloat(std::string_view parameter) {
    // The level goes back at once to where the snapshots have it by now, as a transition runs on
    // beneath a set parameter.
    if (const auto group = Exposing(parameter)) group->_parameterValue.reset();
}

const AudioSnapshot* AudioMixer::FindSnapshot(std::string_view name) const {
    const auto found = std::ranges::find(Snapshots, name, &AudioSnapshot::Name);
    return found == Snapshots.end() ? nullptr : &*found;
}

void AudioMixer::TransitionTo(const AudioSnapshot& snapshot, float seconds) {
    for (const auto& group : Groups) {
        // Starts from the snapshot level, not from `Level`, so a set parameter does not leak into
        // the transition. One begun halfway through another goes on from there.
        group->_transition =
            AudioMixerGroup::Transition{group->SnapshotLevel(), LevelIn(snapshot, group), Audio::Clock(), seconds};
    }
}

Shared<AudioMixerGroup> AudioMixer::Exposing(std::string_view parameter) const {
    // Groups that expose nothing have an empty name, which an empty parameter would otherwise
    // match.
    return Groups.Find([&](const auto& group) { return !parameter.empty() && group->Parameter == parameter; });
}

}  // namespace Engine
