#pragma once

#include "game/ux/Popups.h"

namespace Engine {
class Camera;
}  // namespace Engine

namespace Velmora {

/// Whether a camera keeps what it drew of the still scenery from frame to frame (`Camera::KeepsStillScenery`): the
/// main camera, unless another is given.
void KeepStillScenery(bool keep, Engine::Camera* camera = nullptr);

/// The copy of the kept scenery holds a whole scene of memory, which is worth it only while the player looks at the
/// scene itself: under the popup that shows it, with nothing over it. A scene that has such a HUD calls this late in
/// every frame, and `KeepStillScenery(false)` as it goes; a popup with a stage of its own calls it for the stage's
/// camera, which goes with it.
template <class Shows>
void KeepStillSceneryUnder(Engine::Camera* camera = nullptr) {
    KeepStillScenery(Popups().FindTopmostPopup().Is<Shows>(), camera);
}

}  // namespace Velmora
