/*
 * Keeps a leaderboard's entries, found by player id with a linear search. Adding members and
 * scores does not sort them; that is a separate call.
 */
#include "model/social/SharedLeaderboardModel.h"

#include "core/types/Describe.h"
#include "model/ModelExtensions.h"

namespace Velmora::Model {

DESCRIBE(LeaderboardEntry) {
    type.FIELDS(PlayerGUID, PlayerName, Score);
}

DESCRIBE(SharedLeaderboardModel) {
    type.Base<SharedModel>().FIELDS(Entries, LeaderboardName, LeaderboardId);
}

bool SharedLeaderboardModel::HasMember(Guid id) const {
    return Entries.Any([id](const LeaderboardEntry& entry) { return entry.PlayerGUID == id; });
}

void SharedLeaderboardModel::AddMember(Guid id, const std::string& name) {
    if (!HasMember(id)) Entries.Add({id, name});
}

void SharedLeaderboardModel::AddScore(Guid id, const std::string& name, int64_t score) {
    for (LeaderboardEntry& entry : Entries) {
        // Replaces the whole entry, so a post of 250 against a stored 300 keeps the 300 but still
        // brings in the new name.
        if (entry.PlayerGUID == id) entry = {id, name, std::max(entry.Score, score)};
    }
}

void SharedLeaderboardModel::SortList() {
    ModelExtensions::StableSort(Entries, [](const auto& a, const auto& b) { return b.Score <=> a.Score; });
}

// Takes the id from the caller, as the model's own LeaderboardId may not be filled in yet.
Discovery::LeaderboardDiscovery SharedLeaderboardModel::CreateDiscovery(Guid id) const {
    Discovery::LeaderboardDiscovery record;
    record.LeaderboardName = LeaderboardName;
    record.LeaderboardId = id;
    return record;
}

}  // namespace Velmora::Model
