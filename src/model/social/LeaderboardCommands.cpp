/*
 * Runs leaderboard work in two steps. A model command packs the player, the full name and the
 * leaderboard id into a shared command and publishes it to that leaderboard. The shared command
 * then changes the SharedLeaderboardModel in its context, with the sender's id as the member.
 * Creating and loading go straight to the context instead.
 */
#include "model/social/LeaderboardCommands.h"

#include "core/types/Describe.h"
#include "model/player/PlayerModel.h"
#include "model/social/SharedLeaderboardModel.h"

namespace Velmora::Model {
namespace {

// Fills what both shared commands have in common, so Command needs these three members. The player
// reference is read for the name and must be set.
template <class Command>
Command OnBehalfOf(const ModelRef<PlayerModel>& player, Guid leaderboardId) {
    Command command;
    command.LeaderboardId = leaderboardId;
    command.PlayerName = player->GetFullName();
    command.Player = player;
    return command;
}

// An id that begins with 7f3a gives "Player 7f3". Such names can coincide, which does no harm to
// the entries because they are found by id.
std::string ListedName(const std::string& name, Guid playerId) {
    return name.empty() ? Format("Player {0}", playerId.ToString().substr(0, 3)) : name;
}

}  // namespace

DESCRIBE(CreateSharedLeaderboardCommand) {
    type.Base<ModelCommand>().FIELDS(Name);
}

void CreateSharedLeaderboardCommand::Execute(ModelCommandContext& context) {
    SharedLeaderboardModel leaderboard;
    leaderboard.LeaderboardName = Name;
    context.CreateSharedModel(leaderboard);
}

DESCRIBE(LoadSharedLeaderboardCommand) {
    type.Base<ModelCommand>().FIELDS(LeaderboardId);
}

std::optional<Refusal> LoadSharedLeaderboardCommand::Check(const CheckContext&) const {
    if (!LeaderboardId.IsEmpty()) return std::nullopt;
    return Refuse<ArgumentException>("LOC_ERROR_NO_LEADERBOARD", "Unable to load invalid leaderboard id");
}

void LoadSharedLeaderboardCommand::Execute(ModelCommandContext& context) {
    // Stands ahead of the load, which uses the id without testing it.
    RequireAccepted(context);
    context.LoadSharedModel(LeaderboardId);
}

DESCRIBE(JoinLeaderboardCommand) {
    type.Base<ModelCommand>().FIELDS(Player, LeaderboardId);
}

void JoinLeaderboardCommand::Execute(ModelCommandContext& context) {
    context.PublishCommand(LeaderboardId, OnBehalfOf<JoinLeaderboardSharedCommand>(Player, LeaderboardId));
}

DESCRIBE(AddLeaderboardScoreCommand) {
    type.Base<ModelCommand>().FIELDS(Player, LeaderboardId, Score);
}

void AddLeaderboardScoreCommand::Execute(ModelCommandContext& context) {
    auto post = OnBehalfOf<AddLeaderboardScoreSharedCommand>(Player, LeaderboardId);
    post.Score = Score;
    context.PublishCommand(LeaderboardId, post);

    auto& record = context.AnalyticsManager.Analytics();
    record.RecordField("leaderboard_guid", LeaderboardId);
    record.RecordField("leaderboard_score", Score);
    // Taken from the published command, so this is the name as sent, before ListedName replaces an
    // empty one.
    record.RecordField("leaderboard_playername", post.PlayerName);
}

DESCRIBE(JoinLeaderboardSharedCommand) {
    type.Base<ISharedCommand>().FIELDS(LeaderboardId, PlayerName, Player);
}

void JoinLeaderboardSharedCommand::Execute(SharedCommandContext& context) {
    const auto leaderboard = context.SharedModel.Cast<SharedLeaderboardModel>();
    // Joining again leaves the existing entry as it is, even if the name has changed since;
    // posting a score is what refreshes the name.
    leaderboard->AddMember(context.SenderId, ListedName(PlayerName, context.SenderId));
}

DESCRIBE(AddLeaderboardScoreSharedCommand) {
    type.Base<ISharedCommand>().FIELDS(LeaderboardId, PlayerName, Score, Player);
}

void AddLeaderboardScoreSharedCommand::Execute(SharedCommandContext& context) {
    const auto leaderboard = context.SharedModel.Cast<SharedLeaderboardModel>();
    const std::string name = ListedName(PlayerName, context.SenderId);
    // AddScore only updates entries that exist, so without this step a newcomer's first score
    // would be lost. A new entry starts at 0: a first score of 120 is listed as 120, but one of -5
    // stays at 0.
    leaderboard->AddMember(context.SenderId, name);
    leaderboard->AddScore(context.SenderId, name, Score);
}

}  // namespace Velmora::Model
