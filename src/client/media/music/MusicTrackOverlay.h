#pragma once

#include "engine/ui/DeveloperOverlay.h"

namespace Kestrix::Sdk::Audio::Experimental {

/// Shows what the track on its object is doing.
class MusicTrackOverlay final : public Engine::DeveloperOverlay {
public:
    static void Describe(TypeBuilder<MusicTrackOverlay>& type);

    void OnGui() override;
};

}  // namespace Kestrix::Sdk::Audio::Experimental
