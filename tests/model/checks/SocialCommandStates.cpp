/*
 * Lists the states in which the leaderboard, chat and discovery commands are tried on a plain
 * TestPlayer. Loading a leaderboard is the one command with a refused state; the others have a
 * single state each, made by Runs.
 */
#include "model/checks/CommandStates.h"
#include "model/player/PlayerModel.h"
#include "model/social/Chat.h"
#include "model/social/Discovery.h"
#include "model/social/DiscoveryCommands.h"
#include "model/social/LeaderboardCommands.h"

namespace Velmora::Model {
namespace {

using Testing::TestPlayer;

// Wraps one function as a command's only state, without a refusal text.
List<CommandState> Runs(std::function<Shared<ModelCommand>(TestPlayer&)> make) {
    return {{"", std::move(make)}};
}

}  // namespace

CommandStates SocialCommandStates() {
    // One new id per call of this function, shared by the entries that name a board. Their lambdas
    // copy it with [=], which they must: they are called after this function has returned, when a
    // reference to the local would dangle. The refused load uses a default-constructed Guid
    // instead.
    const Guid board = Guid::NewGuid();
    return {
        {"CreateSharedLeaderboardCommand",
         Runs([](TestPlayer&) { return New<CreateSharedLeaderboardCommand>("Power"); })},
        {"LoadSharedLeaderboardCommand",
         {{"Unable to load invalid leaderboard id",
           [](TestPlayer&) { return New<LoadSharedLeaderboardCommand>(Guid()); }},
          {"", [=](TestPlayer&) { return New<LoadSharedLeaderboardCommand>(board); }}}},
        {"JoinLeaderboardCommand",
         Runs([=](TestPlayer& p) { return New<JoinLeaderboardCommand>(p.Root()->Player, board); })},
        {"AddLeaderboardScoreCommand",
         Runs([=](TestPlayer& p) { return New<AddLeaderboardScoreCommand>(p.Root()->Player, board, 7); })},
        {"SendChatMessageCommand",
         Runs([=](TestPlayer& p) { return New<SendChatMessageCommand>(p.Root()->Player, board, "Hello"); })},
        {"SavePlayerInfoCommand",
         Runs([](TestPlayer&) { return New<SavePlayerInfoCommand>(New<Discovery::PlayerDataInfoDiscovery>()); })},
        {"SavePlayerCharacterDiscoveryCommand", Runs([](TestPlayer&) {
             return New<SavePlayerCharacterDiscoveryCommand>(New<Discovery::PlayerCharacterDiscovery>());
         })},
        {"RemovePlayerCharacterDiscoveryCommand",
         Runs([](TestPlayer&) { return New<RemovePlayerCharacterDiscoveryCommand>("0001_Ada"); })},
    };
}

}  // namespace Velmora::Model
