#pragma once

#include "game/ux/Popups.h"

namespace Velmora {

/// Whether the main camera keeps what it drew of the still scenery from frame to frame (`Camera::KeepsStillScenery`).
void KeepStillScenery(bool keep);

/// The copy of the kept scenery holds a whole scene of memory, which is worth it only while the player looks at the
/// scene itself: under its own HUD, with nothing over it. A scene that has such a HUD calls this late in every frame,
/// and `KeepStillScenery(false)` as it goes.
template <class Hud>
void KeepStillSceneryUnder() {
    KeepStillScenery(Popups().FindTopmostPopup().Is<Hud>());
}

}  // namespace Velmora
