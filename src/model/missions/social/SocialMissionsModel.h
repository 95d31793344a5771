#pragma once

#include "model/Sdk.h"

namespace Velmora::Model {

/// A social mission that the player follows, and where their map shows it.
struct SocialMissionPosition : Object {
    /// Of the shared model.
    Guid Id;
    int32_t MapCoordinateX = 0;
    int32_t MapCoordinateY = 0;

    static void Describe(TypeBuilder<SocialMissionPosition>& type);
};

/// The player's side of the missions shared with other players. The missions themselves are shared models.
class SocialMissionsModel : public Model {
public:
    using Positions = List<Shared<SocialMissionPosition>>;

    Positions UnderfireMissions;
    Positions HighValueTargetMissions;
    /// Only stored.
    Positions RaidBossEvents;
    /// By collected Underfire mission, the reward entries that it gave.
    OrderedMap<Guid, List<int64_t>> UnderfireRewardEntries;
    /// The player's own escalations that are still open. No other happens while there is one.
    int32_t EscalatedCount = 0;
    /// When a player without a guild may search for raids again.
    int64_t NextNoGroupSearch = 0;

    // These are empty for a mission that is not followed.
    Shared<SocialMissionPosition> GetUnderFireById(Guid id) const { return Find(UnderfireMissions, id); }
    Shared<SocialMissionPosition> GetHVTById(Guid id) const { return Find(HighValueTargetMissions, id); }
    int32_t GetHVTCount(bool includeOwn) const;

    /// A mission that is followed already keeps its place.
    static void Follow(Positions& followed, Guid id, int32_t x, int32_t y);
    /// Tells whether the mission was followed.
    static bool Unfollow(Positions& followed, Guid id);
    static void Move(Positions& followed, Guid id, int32_t x, int32_t y);

    static void Describe(TypeBuilder<SocialMissionsModel>& type);

private:
    static Shared<SocialMissionPosition> Find(const Positions& followed, Guid id);
};

}  // namespace Velmora::Model
