#include "game/location/camera/CameraEntryController.h"

#include "core/types/Describe.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Time.h"
#include "game/location/camera/CameraController.h"
#include "game/location/camera/CameraSpline.h"
#include "game/shell/GameManager.h"
#include "game/shell/utilities/Signal.h"
#include "game/tutorial/FTUEManager.h"
#include "game/tutorial/FTUEVocabulary.h"
#include "game/ux/Popups.h"
#include "game/ux/popups/InputBlocker.h"
#include "model/content/TutorialTables.h"

namespace Velmora {
namespace {

using namespace Engine;
using Navigation::CameraPose;
using Navigation::CameraSpline;

bool IsTutorialRunning() {
    return GameManager::Existing() && !FTUEManager::Instance()->IsFTUEComplete();
}

bool TutorialWaitsForTheStreet() {
    if (!IsTutorialRunning()) return false;
    const FTUEManager& tutorial = *FTUEManager::Instance();
    const auto& step = tutorial.CurrentFTUEStep();
    return tutorial.HasRemainingFTUEBattles() || (step && step->Context == FTUEVocabulary::ContextInGameEventTrigger &&
                                                  step->SceneName == FTUEVocabulary::StreetHUDPopupName);
}

}  // namespace

DESCRIBE(CameraEntryController) {
    type.Base<Component>().FIELDS(_focusEasing, _focusDuration);
}

void CameraEntryController::OnStart() {
    StartRoutine(FocusCamera());
}

Routine CameraEntryController::FocusCamera() {
    const bool blocksInput = IsTutorialRunning();
    const Signal blocked;
    if (blocksInput) OpenOnTop<InputBlocker>(blocked);

    const Handle<CameraController> street = CameraController::Instance();
    const CameraPose target = street->Spline()->GetPose(street->StartDistance());
    if (!CameraPose::OfMainCamera().StandsAt(target)) {
        street->UpdateEnabled = false;
        for (float time = 0; time < _focusDuration; time += Time::Delta()) {
            PoseOnTheWay(target, _focusEasing.Evaluate(time / _focusDuration)).ApplyToMainCamera();
            co_await NextFrame();
        }
        target.ApplyToMainCamera();
        // What was dragged during the flight would make the camera jump once it lands.
        street->SettleAt(street->StartDistance());
        street->UpdateEnabled = true;
    }

    if (blocksInput) {
        // A popup that is still being made cannot be closed, and would block for good. One refused, as under a notice
        // that keeps itself on top, is neither being made nor open, and there is nothing to wait for.
        co_await Until([&] { return blocked.WasCalled() || !Popups().IsOpen<InputBlocker>(); });
        Popups().Close<InputBlocker>();
    }
    OnMovementComplete();
}

/// The entry path and the straight line from its end to the target are flown at one speed.
CameraPose CameraEntryController::PoseOnTheWay(const CameraPose& target, float offset) const {
    const CameraSpline& path = *GetComponent<CameraSpline>();
    const CameraPose end = path.GetPose(path.TotalDistance());
    const float straight = glm::distance(end.Position, target.Position);
    const float flown = offset * (path.TotalDistance() + straight);
    if (flown < path.TotalDistance()) return path.GetPose(flown);
    return CameraPose::Blend(end, target, straight > 0 ? (flown - path.TotalDistance()) / straight : 1);
}

void CameraEntryController::OnMovementComplete() {
    if (!GameManager::Existing()) return;
    Game().BeginCheckPlayerName([] {
        if (TutorialWaitsForTheStreet()) Game().CheckAndDisplayFTUE();
    });
}

}  // namespace Velmora
