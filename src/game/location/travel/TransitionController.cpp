/*
 * Restarts the timelines of the skycar's scene and returns their length, which the travel routine
 * uses as the time to wait before its next step; the component makes itself the instance when it
 * is created.
 */
#include "game/location/travel/TransitionController.h"

#include "core/types/Describe.h"
#include "engine/animation/Director.h"
#include "engine/scene/PerHost.h"

namespace Velmora {
namespace {

using namespace Engine;

float PlayFromStart(Director& director) {
    // The tutorial deactivates each director that it has finished with.
    director.Owner().SetActive(true);
    // Stopping comes before Play so that a timeline that is still running, or has played before,
    // begins again instead of carrying on.
    director.Stop();
    director.Evaluate();
    director.Play();
    return director.Duration();
}

}  // namespace

DESCRIBE(TransitionController) {
    type.Base<Component>().REQUIRED_FIELDS(TransitionEndDirector, MonitorToSkycarDirector, SkycarToMonitorDirector);
    type.REQUIRED_FIELDS(BlackToSkycarDirector, CallStartDirector, CallEndDirector);
}

Handle<TransitionController> TransitionController::Instance() {
    return PerHost<Handle<TransitionController>>();
}

void TransitionController::OnCreate() {
    PerHost<Handle<TransitionController>>() = this;
}

float TransitionController::PlayStartTransition() {
    return PlayFromStart(*MonitorToSkycarDirector);
}

float TransitionController::PlayEndTransition() {
    return PlayFromStart(*TransitionEndDirector);
}

}  // namespace Velmora
