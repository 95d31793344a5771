#include "game/shell/camera/KeptScenery.h"

#include "engine/render/Camera.h"
#include "game/shell/camera/MainCamera.h"

namespace Velmora {

void KeepStillScenery(bool keep) {
    if (const auto rig = MainCamera::Instance(); rig && rig->Camera) rig->Camera->KeepsStillScenery = keep;
}

}  // namespace Velmora
