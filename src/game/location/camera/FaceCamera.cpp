#include "game/location/camera/FaceCamera.h"

#include "core/types/Describe.h"
#include "game/shell/camera/MainCamera.h"

namespace Velmora {

DESCRIBE(FaceCamera) {
    type.Base<Component>();
}

void FaceCamera::OnLateUpdate() {
    if (const auto rig = MainCamera::Instance()) Owner().SetRotation(rig->Rotation());
}

}  // namespace Velmora
