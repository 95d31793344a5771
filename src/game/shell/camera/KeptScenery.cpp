/*
 * Sets the flag on the given camera, else on the rig's main one; with neither, it does nothing.
 */
#include "game/shell/camera/KeptScenery.h"

#include "engine/render/Camera.h"
#include "game/shell/camera/MainCamera.h"

namespace Velmora {

void KeepStillScenery(bool keep, Engine::Camera* camera) {
    if (const auto rig = MainCamera::Instance(); !camera && rig) camera = rig->Camera.Get();
    if (camera) camera->KeepsStillScenery = keep;
}

}  // namespace Velmora
