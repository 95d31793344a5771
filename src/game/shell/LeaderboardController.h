#pragma once

#include "core/Core.h"

namespace Lumo::Sdk {
class CommandPipeline;
class SharedModel;
}  // namespace Lumo::Sdk

namespace Velmora {

namespace Model {
class SharedLeaderboardModel;
}

/// Mirrors one shared leaderboard, and joins the player to one that arrives empty.
class LeaderboardController final : public Object {
public:
    explicit LeaderboardController(Shared<Lumo::Sdk::CommandPipeline> pipeline);

    /// The last that arrived, whichever it is; empty before the first.
    Shared<Model::SharedLeaderboardModel> Leaderboard;

    /// Creates it if there is none of that name.
    void LoadSharedLeaderboard(const std::string& name);

private:
    void OnSharedModel(Guid id, const Shared<Lumo::Sdk::SharedModel>& model);

    Shared<Lumo::Sdk::CommandPipeline> _pipeline;
};

}  // namespace Velmora
