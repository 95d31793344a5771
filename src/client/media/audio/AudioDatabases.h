#pragma once

#include "client/media/audio/AudioComponent.h"
#include "client/media/audio/AudioEvent.h"

// Each of these builds its index at the first look-up; of two entries with one key, the later is left out.

namespace Kestrix::Sdk::Audio {

/// Its own events, and then those of the sound banks.
class AudioEventHolder final : public AudioAssetHolder<AudioEventHolder> {
public:
    static void Describe(TypeBuilder<AudioEventHolder>& type);

    List<Shared<AudioEvent>> Events;

    Shared<AudioEvent> FindEventByDefinitionId(const std::string& definitionId);

private:
    Optional<OrderedMap<std::string, Shared<AudioEvent>>> _index;
};

/// Its own components, and then those of the sound banks.
class AudioComponentHolder final : public AudioAssetHolder<AudioComponentHolder> {
public:
    static void Describe(TypeBuilder<AudioComponentHolder>& type);

    List<Shared<AudioComponent>> Components;

    Shared<AudioComponent> FindComponentByGuidHash(int32_t guidHash);
    Shared<AudioComponent> FindComponentByDefinitionId(const std::string& definitionId) const;

private:
    List<Shared<AudioComponent>> All() const;

    Optional<OrderedMap<int32_t, Shared<AudioComponent>>> _index;
};

class RuntimeParameterHolder final : public AudioAssetHolder<RuntimeParameterHolder> {
public:
    static void Describe(TypeBuilder<RuntimeParameterHolder>& type);

    List<Shared<RuntimeParameter>> Parameters;

    Shared<RuntimeParameter> FindParameterByDefinitionId(const std::string& definitionId);

private:
    Optional<OrderedMap<std::string, Shared<RuntimeParameter>>> _index;
};

}  // namespace Kestrix::Sdk::Audio
