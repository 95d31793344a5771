#pragma once

#include "client/media/audio/AudioComponent.h"
#include "client/media/audio/AudioEvent.h"

namespace Kestrix::Sdk::Audio {

/// The short way to author events: a line for each component, named like its event. Lines of one name sound together.
class SoundBank final : public Engine::DataAsset {
public:
    static void Describe(TypeBuilder<SoundBank>& type);

    List<Shared<AudioComponent>> Sounds;
};

/// The events of all the banks in "audio/events". A bank may name a sound without giving it a clip: that sound is
/// silent until another bank, or a clip whose path below that folder is its name, fills it in.
struct BankedSounds {
    static const BankedSounds& Get();

    BankedSounds();

    List<Shared<AudioEvent>> Events;
    List<Shared<AudioComponent>> Components;
};

}  // namespace Kestrix::Sdk::Audio
