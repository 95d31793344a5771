#pragma once

#include "client/media/audio/AudioComponent.h"
#include "client/media/audio/AudioEvent.h"

namespace Kestrix::Sdk::Audio {

/// The short way to author events: a line for each component, named like its event. Lines of one name sound together.
class SoundBank final : public Engine::DataAsset {
public:
    static void Describe(TypeBuilder<SoundBank>& type);

    List<Shared<AudioComponent>> Sounds;

    void OnLoaded() override;
};

/// What the data folder's "audio/events" holds: its banks, and as events of their own the clips that no bank names.
struct BankedSounds {
    static const BankedSounds& Get();

    BankedSounds();

    List<Shared<AudioEvent>> Events;
    List<Shared<AudioComponent>> Components;

private:
    void Add(const List<Shared<AudioComponent>>& sounds);
};

}  // namespace Kestrix::Sdk::Audio
