#pragma once

#include "model/Sdk.h"
#include "model/social/Discovery.h"

namespace Velmora::Model {

struct LeaderboardEntry {
    Guid PlayerGUID;
    OptionalText PlayerName;
    /// The best so far.
    int64_t Score = 0;

    static void Describe(TypeBuilder<LeaderboardEntry>& type);
};

/// A named ranking with one entry for each member.
class SharedLeaderboardModel : public SharedModel {
public:
    /// In no particular order until `SortList` is called.
    List<LeaderboardEntry> Entries;
    OptionalText LeaderboardName;
    /// Filled in by the client when the model arrives.
    Guid LeaderboardId;

    bool HasMember(Guid id) const;
    /// Changes nothing for a member.
    void AddMember(Guid id, const std::string& name);
    /// Keeps the better score, and the name in any case. Changes nothing for a stranger.
    void AddScore(Guid id, const std::string& name, int64_t score);
    /// Highest first; equals keep their order.
    void SortList();
    Discovery::LeaderboardDiscovery CreateDiscovery(Guid id) const;

    static void Describe(TypeBuilder<SharedLeaderboardModel>& type);
};

}  // namespace Velmora::Model
