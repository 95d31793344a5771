/*
 * Decides from a location's row and the player's case progress whether it is open.
 */
#include "model/world/LocationUnlock.h"

#include "model/missions/cases/CaseContainerModel.h"

namespace Velmora::Model {

bool IsLocationOpen(const MapLocations& location, const CaseContainerModel& cases) {
    if (!location.LockedAtStart) return true;
    const auto key = cases.GetCurrentCaseById(location.UnlockCaseFile);
    // No current case means locked; a Difficulty above 0 opens it whatever the mission count.
    return key && (key->Difficulty > 0 || key->CompletedMissions.Count() >= location.UnlockCaseMissionCount);
}

}  // namespace Velmora::Model
