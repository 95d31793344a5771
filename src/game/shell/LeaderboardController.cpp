/*
 * Looks a leaderboard up by name and has the pipeline load or create it. The result comes back not
 * from that call but through the pipeline's shared-model event, which the constructor subscribes
 * to before a load can be asked for.
 */
#include "game/shell/LeaderboardController.h"

#include "model/VelmoraModel.h"
#include "model/player/PlayerModel.h"
#include "model/social/Discovery.h"
#include "model/social/LeaderboardCommands.h"
#include "model/social/SharedLeaderboardModel.h"
#include "pipeline/CommandPipeline.h"

namespace Velmora {

LeaderboardController::LeaderboardController(Shared<Lumo::Sdk::CommandPipeline> pipeline)
    : _pipeline(std::move(pipeline)) {
    _pipeline->OnSharedModel.Add(this, &LeaderboardController::OnSharedModel);
}

void LeaderboardController::LoadSharedLeaderboard(const std::string& name) {
    const auto onFound = [this, name](const auto& records) {
        if (records.empty()) return _pipeline->ExecuteCommand(New<Model::CreateSharedLeaderboardCommand>(name));
        // If several records share the name, the first is taken.
        _pipeline->ExecuteCommand(New<Model::LoadSharedLeaderboardCommand>(records.front()->LeaderboardId));
    };
    _pipeline->Discover<Model::Discovery::LeaderboardDiscovery>("GetByName", {name}, Bind(this, onFound));
}

void LeaderboardController::OnSharedModel(Guid id, const Shared<Lumo::Sdk::SharedModel>& model) {
    // The event also brings shared models of other kinds, and the cast filters them out.
    const auto leaderboard = model.As<Model::SharedLeaderboardModel>();
    if (!leaderboard) return;

    if (leaderboard->Entries.empty()) {
        const auto root = _pipeline->Primary().Cast<Model::VelmoraModel>();
        _pipeline->ExecuteCommand(New<Model::JoinLeaderboardCommand>(root->Player, id));
    }
    // Set before the model is published in `Leaderboard`, because the score command takes its id
    // from there.
    leaderboard->LeaderboardId = id;
    Leaderboard = leaderboard;
}

}  // namespace Velmora
