#pragma once

#include "game/combat/director/Actor.h"

/// Whom the tutorial points at, going by what the overlays show. Each gives the first that fits, or none.
namespace Velmora::Combat::TutorialQueries {

Shared<Actor> FindCurrent(const List<Shared<Actor>>& actors);
Shared<Actor> FindWithStatus(const List<Shared<Actor>>& actors);
Shared<Actor> FindMostVulnerable(const List<Shared<Actor>>& actors);
Shared<Actor> FindLeastVulnerable(const List<Shared<Actor>>& actors);

}  // namespace Velmora::Combat::TutorialQueries
