#include "game/tutorial/opening/FTUEOpeningEstablishingShot.h"

#include "core/types/Describe.h"
#include "engine/animation/Director.h"
#include "engine/scene/Scenes.h"
#include "game/shell/camera/MainCamera.h"

namespace Velmora {

DESCRIBE(FTUEOpeningEstablishingShot) {
    type.Base<Component>().REQUIRED_FIELDS(OpeningDirector);
}

Handle<FTUEOpeningEstablishingShot> FTUEOpeningEstablishingShot::Instance() {
    return Engine::Scenes::FindComponent<FTUEOpeningEstablishingShot>();
}

void FTUEOpeningEstablishingShot::OnStart() {
    OpeningDirector->Bind("Camera", &MainCamera::Instance()->Owner());
    // The first frame has the camera in place and the caption hidden.
    OpeningDirector->Evaluate();
}

}  // namespace Velmora
