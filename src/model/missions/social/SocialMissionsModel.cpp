/*
 * Keeps the lists of shared missions that a player follows, with the map coordinates of each. The
 * caller passes in the list to work on, and following, unfollowing and moving look an entry up by
 * its id through one search.
 */
#include "model/missions/social/SocialMissionsModel.h"

#include "model/missions/WireNames.h"

namespace Velmora::Model {

DESCRIBE(SocialMissionPosition) {
    InMissions(type).FIELDS(Id, MapCoordinateX, MapCoordinateY);
}

DESCRIBE(SocialMissionsModel) {
    InMissions(type).Base<Model>().FIELDS(UnderfireMissions, HighValueTargetMissions, RaidBossEvents,
                                          UnderfireRewardEntries, EscalatedCount, NextNoGroupSearch);
}

// With 3 targets followed and 1 open escalation of the player's own, this gives 3 with own ones
// included and 2 without.
int32_t SocialMissionsModel::GetHVTCount(bool includeOwn) const {
    return HighValueTargetMissions.Count() - (includeOwn ? 0 : EscalatedCount);
}

void SocialMissionsModel::Follow(Positions& followed, Guid id, int32_t x, int32_t y) {
    // Find gives a single entry, so an id may stand in a list only once.
    if (Find(followed, id)) return;
    followed.Add(New<SocialMissionPosition>());
    followed.back()->Id = id;
    Move(followed, id, x, y);
}

bool SocialMissionsModel::Unfollow(Positions& followed, Guid id) {
    return followed.Remove(Find(followed, id));
}

void SocialMissionsModel::Move(Positions& followed, Guid id, int32_t x, int32_t y) {
    if (const auto position = Find(followed, id)) {
        position->MapCoordinateX = x;
        position->MapCoordinateY = y;
    }
}

Shared<SocialMissionPosition> SocialMissionsModel::Find(const Positions& followed, Guid id) {
    return followed.Find([&](const auto& position) { return position->Id == id; });
}

}  // namespace Velmora::Model
