#pragma once

#include <string>

#include "core/List.h"

// The paths of the content tables, in the three groups in which the shell loads them.

namespace Velmora::Model {

/// Needed before the player is set up.
List<std::string> InitialTables();
/// Needed to create a player or to fix one's data.
List<std::string> CreatePlayerTables();
/// Loaded while the first scene loads.
List<std::string> RemainingTables();

}  // namespace Velmora::Model
