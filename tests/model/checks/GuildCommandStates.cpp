/*
 * Gives guild, chat and inbox commands the states in which the player's side refuses or runs them.
 * Joining an open guild and requesting to join are built by NeedsGuilds, which pairs a refusal at
 * the starting level with a run at level 3. The rest go through Runs and have a single running
 * state. The guild, inbox and chat ids are made up and nothing is created under them here, so
 * these states cover what happens on the player's side and not the outcome in a guild.
 */
#include "model/checks/CommandStates.h"
#include "model/economy/CashierModel.h"
#include "model/guilds/commands/ChatCommands.h"
#include "model/guilds/commands/GuildCommands.h"
#include "model/guilds/commands/InboxCommands.h"
#include "model/guilds/commands/InvitationCommands.h"
#include "model/guilds/commands/JoinRequestCommands.h"
#include "model/guilds/commands/MembershipCommands.h"
#include "model/guilds/commands/RankCommands.h"
#include "model/player/PlayerModel.h"

namespace Velmora::Model {
namespace {

using namespace Guilds;
using Testing::TestPlayer;

// Pads the number with zeros to the 32 digits of a Guid, so Id(9) is 31 zeros and a 9. Equal
// numbers give equal ids, which keeps the states repeatable. The number must not be negative, as a
// sign would add a character.
Guid Id(int number) {
    return Guid::Parse(Format("{0:D32}", number));
}

// The numbers differ from one another, so a guild, an inbox and another player are never the same
// id in these states.
const Guid c_guild = Id(100);
const Guid c_inbox = Id(200);
const Guid c_other = Id(2);

/// Commands that only publish to a guild, an inbox or a chat, whose shared commands judge them there.
List<CommandState> Runs(std::function<Shared<ModelCommand>(TestPlayer&)> make) {
    // The empty refusal marks a state in which the command is expected to run.
    return {{"", std::move(make)}};
}

// Called inside the lambdas, when a state is made: while the table is being built there is no
// player to refer to yet.
ModelRef<PlayerModel> Player(TestPlayer& p) {
    return p.Root()->Player;
}

/// Refused below the level that unlocks guilds, which a new player has not reached.
template <class Command, class... Args>
List<CommandState> NeedsGuilds(Args... args) {
    // The lambdas are called long after this function has returned, so they capture the arguments
    // by copy. Both states pass the same arguments, which leaves the level as the one difference
    // between them.
    return {{"Feature Guilds not unlocked", [=](TestPlayer& p) { return New<Command>(Player(p), args...); }},
            {"", [=](TestPlayer& p) {
                 // Set before the command is made and checked. A new player is refused and level 3
                 // is enough, so the unlocking level must stay at 3 or below for this state to
                 // run.
                 p.Root()->Player->Level = 3;
                 return New<Command>(Player(p), args...);
             }}};
}

}  // namespace

CommandStates GuildCommandStates() {
    // The keys must be the exact type names of the commands: the test looks states up by that name
    // and then compares the type of the command that Make returned.
    return {
        {"JoinOpenGuildCommand", NeedsGuilds<JoinOpenGuildCommand>(c_guild)},
        {"RequestJoinGuildCommand", NeedsGuilds<RequestJoinGuildCommand>(c_guild, Id(9))},
        {"CreateGuildCommand",
         Runs([](TestPlayer& p) { return New<CreateGuildCommand>(Player(p), p.Root()->Cashier, GuildDetails(), 1); })},
        {"LoadGuildCommand", Runs([](TestPlayer&) { return New<LoadGuildCommand>(c_guild); })},
        {"EditGuildCommand", Runs([](TestPlayer& p) { return New<EditGuildCommand>(Player(p), GuildDetails()); })},
        {"SetGuildChatCommand", Runs([](TestPlayer&) { return New<SetGuildChatCommand>(c_guild, Id(300)); })},
        {"SubscribeGuildChatCommand", Runs([](TestPlayer&) { return New<SubscribeGuildChatCommand>(c_guild); })},
        {"SyncBrokerCommand", Runs([](TestPlayer&) { return New<SyncBrokerCommand>(Id(300), 0, 10); })},
        {"SetLastMessageTimeCommand",
         Runs([](TestPlayer& p) { return New<SetLastMessageTimeCommand>(Player(p), p.Time); })},
        {"LoadInboxCommand", Runs([](TestPlayer& p) { return New<LoadInboxCommand>(Player(p)); })},
        {"SetInboxCommand", Runs([](TestPlayer& p) { return New<SetInboxCommand>(Player(p), c_inbox); })},
        {"ClearKickNotificationsCommand",
         Runs([](TestPlayer& p) { return New<ClearKickNotificationsCommand>(Player(p)); })},
        {"ClearBanNotificationsCommand",
         Runs([](TestPlayer& p) { return New<ClearBanNotificationsCommand>(Player(p)); })},
        {"ConsumeGuildKicksCommand",
         Runs([](TestPlayer& p) { return New<ConsumeGuildKicksCommand>(Player(p), List<InboxModel::GuildKick>{}); })},
        {"ProcessGuildResponseCommand",
         Runs([](TestPlayer&) { return New<ProcessGuildResponseCommand>(c_guild, c_inbox); })},
        {"InviteToGuildCommand",
         Runs([](TestPlayer& p) { return New<InviteToGuildCommand>(Player(p), c_other, c_inbox, Id(9)); })},
        {"CancelGuildInvitationCommand",
         Runs([](TestPlayer& p) { return New<CancelGuildInvitationCommand>(Player(p), c_other, c_inbox); })},
        {"RejectGuildInvitationCommand",
         Runs([](TestPlayer&) { return New<RejectGuildInvitationCommand>(c_guild, c_inbox); })},
        {"AddPlayerToInviteOnlyGuildCommand",
         Runs([](TestPlayer& p) { return New<AddPlayerToInviteOnlyGuildCommand>(Player(p), c_guild); })},
        {"AddPlayerToOpenGuildCommand",
         Runs([](TestPlayer& p) { return New<AddPlayerToOpenGuildCommand>(Player(p), c_guild); })},
        {"CancelRequestJoinGuildCommand",
         Runs([](TestPlayer& p) { return New<CancelRequestJoinGuildCommand>(Player(p), c_guild, true); })},
        {"AcceptJoinRequestCommand", Runs([](TestPlayer&) {
             // A default request is enough here, as the player's side runs the command without a
             // matching request having been made.
             return New<AcceptJoinRequestCommand>(c_other, c_guild, c_inbox, PendingGuildJoinRequest());
         })},
        {"RejectJoinRequestCommand", Runs([](TestPlayer&) {
             return New<RejectJoinRequestCommand>(c_other, c_guild, c_inbox, PendingGuildJoinRequest());
         })},
        {"LeaveGuildCommand", Runs([](TestPlayer& p) { return New<LeaveGuildCommand>(Player(p)); })},
        {"ForceLeaveGuildCommand", Runs([](TestPlayer& p) { return New<ForceLeaveGuildCommand>(c_guild, Player(p)); })},
        {"PromoteDemoteGuildRankCommand",
         Runs([](TestPlayer& p) { return New<PromoteDemoteGuildRankCommand>(Player(p), c_other, true); })},
        {"KickGuildMemberCommand",
         Runs([](TestPlayer& p) { return New<KickGuildMemberCommand>(Player(p), c_other, c_inbox, false); })},
    };
}

}  // namespace Velmora::Model
