#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/Core.h"
#include "engine/assets/Asset.h"

namespace Engine {

/// A bus that sources play into; its level applies to them and to every group below it. Levels are in decibels: 0
/// leaves the sound as it is, and `Silence` or less mutes it.
class AudioMixerGroup final : public DataAsset {
public:
    static void Describe(TypeBuilder<AudioMixerGroup>& type);

    static constexpr float Silence = -80;

    Shared<AudioMixerGroup> Parent;
    /// The level wherever no snapshot or parameter says otherwise.
    float Volume = 0;
    /// The name under which the mixer exposes the level; empty for none.
    std::string Parameter;

    float Level() const;
    /// The factor by which this group and those above it scale a sample.
    float Gain() const;

private:
    friend class AudioMixer;

    struct Transition {
        float From;
        float To;
        double Start;
        float Duration;
    };

    float SnapshotLevel() const;

    std::optional<Transition> _transition;
    std::optional<float> _parameterValue;
};

/// A set of levels; a group that it leaves out has its own `Volume`.
struct AudioSnapshot {
    struct GroupLevel {
        static void Describe(TypeBuilder<GroupLevel>& type);

        Shared<AudioMixerGroup> Group;
        float Volume = 0;
    };

    static void Describe(TypeBuilder<AudioSnapshot>& type);

    std::string Name;
    List<GroupLevel> Levels;
};

class AudioMixer final : public DataAsset {
public:
    static void Describe(TypeBuilder<AudioMixer>& type);

    List<Shared<AudioMixerGroup>> Groups;
    List<AudioSnapshot> Snapshots;

    // An unknown parameter has no value, and setting or clearing it does nothing.
    Optional<float> GetFloat(std::string_view parameter) const;
    /// Holds the level there, whatever the snapshots say, until it is cleared.
    void SetFloat(std::string_view parameter, float decibels);
    void ClearFloat(std::string_view parameter);

    /// Null when there is none of that name.
    const AudioSnapshot* FindSnapshot(std::string_view name) const;
    /// Moves every group evenly from where it is, on the audio clock.
    void TransitionTo(const AudioSnapshot& snapshot, float seconds);

private:
    Shared<AudioMixerGroup> Exposing(std::string_view parameter) const;
};

}  // namespace Engine
