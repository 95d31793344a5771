#pragma once

#include "model/content/MapTables.h"

namespace Velmora::Model {

/// Whether the player has come far enough in the case that unlocks a location, if it needs unlocking.
bool IsLocationOpen(const MapLocations& location, const CaseContainerModel& cases);

}  // namespace Velmora::Model
