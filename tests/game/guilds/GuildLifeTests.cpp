/*
 * Plays the life of guilds with up to three clients on one service: founding, joining, chat,
 * invitations, ranks, kicks and leaving. A call on a client's Guilds or Execute starts an action,
 * Settle carries it to the service and the other clients, and the checks then compare roster,
 * chat, inbox and guild state on the sides concerned. Where the order of arrival is the point,
 * Settle is held back and Link.Upload sends one client's messages ahead of another's.
 * ExpectAgreement is called after steps where the clients' copies and the service's must match.
 */
#include "GuildTest.h"
#include "model/economy/CashierModel.h"
#include "model/guilds/commands/ChatCommands.h"
#include "model/guilds/commands/GuildCommands.h"
#include "model/guilds/commands/MembershipCommands.h"
#include "model/missions/raids/RaidCommands.h"

namespace {

using namespace Testing;
using namespace Velmora::Model;
using namespace Velmora::Model::Guilds;
using testing::ElementsAre;
using testing::IsEmpty;

using GuildLife = GuildTest;

TEST_F(GuildLife, ThreePlayersGoThroughAllOfItDespiteACut) {
    GuildClient& ada = Clients.Add("Ada");
    GuildClient& ben = Clients.Add("Ben");
    GuildClient& cleo = Clients.Add("Cleo");
    // Settles before looking, so it can follow directly on a call. The guild is taken to be the
    // last of the service's models, which holds here as only one is founded.
    const auto step = [&](const List<std::string>& roster) {
        Settle();
        ExpectAgreement();
        const Guid guild = Service.Brokers.Models.Keys().back();
        EXPECT_EQ(Roster(guild), roster);
    };

    Guid created;
    ada.Guilds->GuildCreated.Add([&](Guid id, const auto&) { created = id; });
    const Guid guild = Found(ada, JoinType::Open);
    // The event must have told the same id as the one the guild was founded under.
    EXPECT_EQ(created, guild);
    EXPECT_EQ(ada.Root()->Cashier->GetCurrencyAmount(CurrencyType::Cash, 0), 200);
    step({"Ada Leader"});

    const auto joinFirst = [&](const auto& found, bool) { ben.Guilds->JoinGuild(*found.front()); };
    ben.Shell->StartRoutine(ben.Guilds->CoDiscoverGuildsByName(joinFirst, "T, wat", {}, {}, 0));
    step({"Ada Leader", "Ben Member"});

    SetJoinType(ada, JoinType::RequestOnly);
    // JoinGuild goes by the join type in the record it is given: the open guild took Ben in at
    // once, but now the same call only files a request and the roster stays as it was.
    cleo.Guilds->GetGuildInfoById(guild, [&](const auto& found, bool) { cleo.Guilds->JoinGuild(*found); });
    step({"Ada Leader", "Ben Member"});
    // Ben is a plain member and may not accept anyone, so this changes nothing; the same call by
    // the leader lets Cleo in.
    ben.Guilds->AcceptJoinRequest(cleo.Id(), cleo.InboxId());
    step({"Ada Leader", "Ben Member"});
    ada.Guilds->AcceptJoinRequest(cleo.Id(), cleo.InboxId());
    step({"Ada Leader", "Ben Member", "Cleo Member"});

    // Ben's first line arrives but its answer does not, his second is lost, and so is all that is pushed to him.
    ben.Guilds->SendChatMessage("One");
    // Only what was sent so far reaches the service. "One" must stand in the chat a single time
    // although Ben never saw it confirmed, and "Three", sent after the cut, must still get there.
    ben.Link.Upload();
    ben.Link.Cut();
    ben.Guilds->SendChatMessage("Three");
    cleo.Guilds->SendChatMessage("Two");
    Settle();
    ada.Guilds->Promote(ben.Id());
    Settle();
    // The service has promoted him already, but with his link cut his own copy cannot know it yet.
    EXPECT_EQ(ben.Guilds->Guild()->GetRank(ben.Id()), GuildRank::Member);
    // Gives Ben's client time to come back. Settling after every second lets what one step sends
    // be answered before the next.
    for (int second = 0; second < 12; ++second) {
        Headless.RunFor(1);
        Settle();
    }
    step({"Ada Leader", "Ben Officer", "Cleo Member"});

    // The last argument tells a kick from a ban. With false, Cleo is put out but not marked as
    // banned, which is why the invitation below can bring her back.
    ben.Guilds->KickOrBanMember(cleo.Id(), cleo.InboxId(), false);
    step({"Ada Leader", "Ben Officer"});
    EXPECT_EQ(cleo.Inbox->GetKickAmount(), 1);
    EXPECT_FALSE(cleo.Player().IsBanned(guild));

    ben.Guilds->InviteToGuild(cleo.Id(), cleo.InboxId());
    Settle();
    // A copy, since accepting takes the entry out of the inbox it was read from.
    const PendingGuildInvite invite = cleo.Inbox->Inbox()->GuildInvitations.At(guild);
    EXPECT_EQ(invite.InvitorId, ben.Id());
    // The guild still takes members by request only; an invitation lets her in without one.
    cleo.Guilds->AcceptGuildInvite(guild, invite);
    step({"Ada Leader", "Ben Officer", "Cleo Member"});
    // Neither count can be negative, so a sum of 0 means that both the copy in her inbox and the
    // one kept by the guild are gone.
    EXPECT_EQ(cleo.Inbox->GetInvitationsAmount() + ada.Guilds->GetSentInvitestCount(), 0);
    EXPECT_EQ(Chat(cleo), Chat(ada));

    ada.Guilds->KickOrBanMember(cleo.Id(), cleo.InboxId(), true);
    step({"Ada Leader", "Ben Officer"});
    EXPECT_TRUE(cleo.Player().IsBanned(guild));
    EXPECT_EQ(cleo.Inbox->GetBanAmount(), 1);
    // The record comes from Ada's own model, so the attempt does not depend on a search finding
    // the guild. The ban is what stops it, with exactly one error.
    cleo.Guilds->JoinGuild(*ada.Guilds->Guild()->CreateDiscovery(guild));
    EXPECT_THAT(TakeErrors(), ElementsAre(testing::HasSubstr("You are banned from the guild")));
    cleo.Inbox->ClearKickNotifications();
    cleo.Inbox->ClearBanNotifications();

    // One promotion more than there are ranks to gain: Officer to Elder, Elder to CoLeader, and
    // the third does nothing. Leadership passes only by TransferLeader, and the chat below lists
    // just two of these promotions.
    for (int promotion = 0; promotion < 3; ++promotion) {
        ada.Guilds->Promote(ben.Id());
        Settle();
    }
    step({"Ada Leader", "Ben CoLeader"});
    ada.Guilds->TransferLeader(ben.Id());
    step({"Ada CoLeader", "Ben Leader"});
    ben.Guilds->Demote(ada.Id());
    step({"Ada Elder", "Ben Leader"});
    // The leader goes without naming an heir, and Ada, the only one left, moves up from Elder to
    // Leader. No line in the chat tells of it.
    ben.Guilds->LeaveGuild();
    step({"Ada Leader"});

    EXPECT_EQ(cleo.Inbox->GetKickAmount() + cleo.Inbox->GetBanAmount(), 0);
    // One note for each event: neither the cut nor the return after it made Ben's client announce
    // the joining again.
    EXPECT_THAT(ben.Shell->Notes, ElementsAre("joined", "left"));
    // The order is left open, but each line has to appear exactly as often as listed. Putting
    // someone out leaves two lines, one by whoever did it and one for the player leaving, and an
    // accepted request is also reported as cancelled. Refused attempts, such as Ben's accepting or
    // Cleo's joining while banned, leave none.
    EXPECT_THAT(Chat(ada), testing::UnorderedElementsAreArray({"Ben PlayerJoinedGuild",
                                                               "Ada GuildInfoWasEdited",
                                                               "Cleo PlayerRequestedToJoin",
                                                               "Cleo RequestToJoinCanceled",
                                                               "Cleo PlayerJoinedGuild",
                                                               "Ben: One",
                                                               "Cleo: Two",
                                                               "Ada PlayerPromoted Ben Officer",
                                                               "Ben: Three",
                                                               "Ben PlayerKickedFromTheGuild Cleo",
                                                               "Cleo PlayerLeftTheGuild",
                                                               "Ben PlayerInvitedToGuild Cleo",
                                                               "Cleo PlayerJoinedGuild",
                                                               "Ada PlayerBannedFromTheGuild Cleo",
                                                               "Cleo PlayerLeftTheGuild",
                                                               "Ada PlayerPromoted Ben Elder",
                                                               "Ada PlayerPromoted Ben CoLeader",
                                                               "Ada NewLeader Ben",
                                                               "Ben PlayerDemoted Ada Elder",
                                                               "Ben PlayerLeftTheGuild"}));
    // A leaver no longer holds the line that says so.
    EXPECT_THAT(Chat(ben), testing::ElementsAreArray(Chat(ada).data(), Chat(ada).size() - 1));
}

TEST_F(GuildLife, ARequestIsReplacedRejectedOrLetInByOpeningTheGuild) {
    GuildClient& ada = Clients.Add("Ada");
    GuildClient& ben = Clients.Add("Ben");
    GuildClient& cleo = Clients.Add("Cleo");
    const Guid first = Found(ada, JoinType::RequestOnly);
    const Guid second = Found(ben, JoinType::RequestOnly);
    int changes = 0;
    ada.Guilds->GuildRequestsChanged.Add([&] { ++changes; });

    cleo.Guilds->RequestJoinGuild(first);
    // A player has one request open at a time, so asking the second guild withdraws the request to
    // the first.
    cleo.Guilds->RequestJoinGuild(second);
    Settle();
    EXPECT_THAT(cleo.Player().GuildJoinRequests.Keys(), ElementsAre(second));
    EXPECT_THAT(Chat(ada), ElementsAre("Cleo PlayerRequestedToJoin", "Cleo RequestToJoinCanceled"));
    // Once for the request coming in and once for its withdrawal.
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(ada.Guilds->GetPendingRequestCount(), 0);

    ben.Guilds->RejectJoinRequest(cleo.Id(), cleo.InboxId());
    Settle();
    EXPECT_FALSE(cleo.Guilds->GetPendingRequestStatus(second));
    // Cleo's client has dealt with the refusal by itself, without any call from the test.
    EXPECT_TRUE(cleo.Inbox->Inbox()->GuildResponses.front().Processed);
    EXPECT_THAT(Chat(ben), ElementsAre("Cleo PlayerRequestedToJoin", "Ben RequestRejected Cleo"));

    cleo.Guilds->RequestJoinGuild(first);
    Settle();
    // Nobody accepts her; opening the guild is enough to let in those who are waiting. The check
    // follows without a Settle, so SetJoinType has to have carried the change through when it
    // returns.
    SetJoinType(ada, JoinType::Open);
    EXPECT_EQ(cleo.Player().GuildId, first);
}

TEST_F(GuildLife, AFullGuildTurnsEveryWayInDown) {
    // Room for Ada and one more, so Ben's joining fills the guild.
    Config().GuildMemberCap = 2;
    GuildClient& ada = Clients.Add("Ada");
    GuildClient& ben = Clients.Add("Ben");
    GuildClient& cleo = Clients.Add("Cleo");
    const Guid guild = Found(ada, JoinType::RequestOnly);
    // The answers Cleo has received so far, oldest first, as plain yes or no.
    const auto accepted = [&] {
        return cleo.Inbox->Inbox()->GuildResponses.Select(&InboxModel::GuildResponse::Accepted);
    };

    ben.Guilds->RequestJoinGuild(guild);
    cleo.Guilds->RequestJoinGuild(guild);
    Settle();
    // Both are accepted before anything settles. Ben's comes first and takes the last place, so
    // Cleo's turns into a refusal although the leader said yes.
    for (const GuildClient* applicant : {&ben, &cleo})
        ada.Guilds->AcceptJoinRequest(applicant->Id(), applicant->InboxId());
    Settle();
    // With no place left the guild refuses this request unasked, which makes the second false. The
    // invitation is still delivered, and only accepting it shows that the guild is full.
    cleo.Guilds->RequestJoinGuild(guild);
    ada.Guilds->InviteToGuild(cleo.Id(), cleo.InboxId());
    Settle();
    EXPECT_THAT(accepted(), ElementsAre(false, false));
    EXPECT_TRUE(cleo.Player().GuildJoinRequests.empty());

    cleo.Guilds->AcceptGuildInvite(guild, cleo.Inbox->Inbox()->GuildInvitations.At(guild));
    Settle();
    EXPECT_THAT(cleo.Shell->Notes, ElementsAre("full"));

    Guid failed;
    cleo.Guilds->JoinFailed.Add([&](Guid id) { failed = id; });
    SetJoinType(ada, JoinType::Open);
    // An open guild is the last way in. The failure is told by an event with the guild's id, and
    // the roster stays at two.
    cleo.Guilds->JoinOpenGuild(guild);
    Settle();
    EXPECT_EQ(failed, guild);
    EXPECT_THAT(Roster(guild), ElementsAre("Ada Leader", "Ben Member"));
}

TEST_F(GuildLife, AnInvitationIsWithdrawnRejectedOrTooOld) {
    GuildClient& ada = Clients.Add("Ada");
    GuildClient& ben = Clients.Add("Ben");
    const Guid guild = Found(ada, JoinType::InviteOnly);
    // Invites Ben, lets him or Ada answer, and adds up the guild's copy and the one in his inbox:
    // 0 when both are gone, 2 when both remain.
    const auto copiesAfter = [&](const Action<>& answer) {
        ada.Guilds->InviteToGuild(ben.Id(), ben.InboxId());
        Settle();
        answer();
        Settle();
        return ada.Guilds->GetSentInvitestCount() + ben.Inbox->GetInvitationsAmount();
    };
    // The earliest time still accepted. It is read once for all four cases, so the limit is only
    // met exactly while the pipeline's clock stands still.
    const int64_t oldest = ben.Pipeline->Time() - 3'600'000;

    EXPECT_EQ(copiesAfter([&] { ada.Guilds->CancelGuildInvite(ben.Id(), ben.InboxId()); }), 0);
    EXPECT_EQ(copiesAfter([&] { ben.Guilds->RejectGuildInvite(guild, ben.InboxId()); }), 0);
    // The age is judged by the time handed in, not by the invitation just sent, which is new. One
    // unit below the limit is refused and leaves both copies in place; the limit itself passes.
    EXPECT_EQ(copiesAfter([&] { ben.Guilds->AcceptGuildInvite(guild, {.Time = oldest - 1}); }), 2);
    EXPECT_THAT(TakeErrors(), ElementsAre(testing::HasSubstr("Invitation has expired")));
    EXPECT_EQ(copiesAfter([&] { ben.Guilds->AcceptGuildInvite(guild, {.Time = oldest}); }), 0);

    // Four invitations but three lines: the last was sent while the refused one was still open,
    // and repeating an open invitation adds nothing to the chat.
    EXPECT_THAT(Chat(ada), ElementsAre("Ada PlayerInvitedToGuild Ben", "Ada JoinInvitationCanceled Ben",
                                       "Ada PlayerInvitedToGuild Ben", "Ben PlayerRejectedInvite",
                                       "Ada PlayerInvitedToGuild Ben", "Ben PlayerJoinedGuild"));
}

TEST_F(GuildLife, WhatHappenedWhileAPlayerWasAwayIsCaughtUpWith) {
    GuildClient& ada = Clients.Add("Ada");
    const Guid guild = Found(ada, JoinType::RequestOnly);
    // A pointer, as every return makes a new client. The ids are copied because they are needed
    // while no client of Ben's exists.
    GuildClient* ben = &Clients.Add("Ben");
    const Guid id = ben->Id();
    const Guid inbox = ben->InboxId();
    const auto whileAway = [&](const Action<>& happening) {
        // Ben's own messages must be through before he quits; the bytes he leaves behind then
        // start the new client as the same player.
        Settle();
        const Bytes device = Clients.Quit(*ben);
        happening();
        Settle();
        ben = &Clients.Add("", device);
        ExpectAgreement();
    };

    ben->Guilds->RequestJoinGuild(guild);
    whileAway([&] { ada.Guilds->AcceptJoinRequest(id, inbox); });
    EXPECT_EQ(ben->Player().GuildId, guild);

    whileAway([&] {
        // More lines than he is given on his return: he holds the last 101 of Ada's messages and
        // nothing older.
        for (int line = 1; line <= 150; ++line) ada.Guilds->SendChatMessage(ToText(line));
    });
    EXPECT_EQ(Chat(*ben), Chat(ada, ada.Guilds->Messages().Count() - 101));

    whileAway([&] { ada.Guilds->KickOrBanMember(id, inbox, true); });
    EXPECT_TRUE(ben->Player().GuildId.IsEmpty());
    EXPECT_TRUE(ben->Player().IsBanned(guild));
}

TEST_F(GuildLife, NoCallThatCannotBeAnsweredLeavesTheStateOfRest) {
    GuildClient& ada = Clients.Add("Ada");
    GuildClient& ben = Clients.Add("Ben");
    const Guid guild = Found(ada, JoinType::RequestOnly);
    List<GuildState> states;
    // Both clients report into one list, so an empty list speaks for both.
    for (const GuildClient* client : {&ada, &ben})
        client->Guilds->GuildStateChanged.Add([&](GuildState state, auto&) { states.Add(state); });

    ben.Guilds->RequestJoinGuild(guild);
    Settle();
    // Ben has only asked to join, so he has no guild to leave, and the id raised next belongs to
    // none he is waiting for. Neither may start a change of state, as no answer would come to end
    // it.
    ben.Guilds->LeaveGuild();
    ben.Pipeline->OnSubscribeBroker.Raise(Guid::NewGuid(), 5, 0);
    EXPECT_THAT(states, IsEmpty());

    ada.Guilds->LeaveGuild();
    // The second call falls into the leaving already begun and must not report it again.
    ada.Guilds->LeaveGuild();
    Settle();
    EXPECT_THAT(states, ElementsAre(GuildState::Leaving, GuildState::None));
}

TEST_F(GuildLife, AFoundingThatCannotBePaidWithdrawsTheRequestsAndCreatesNothing) {
    GuildClient& ada = Clients.Add("Ada");
    GuildClient& ben = Clients.Add("Ben");
    const Guid guild = Found(ada, JoinType::RequestOnly);
    ben.Execute<SetStandingCommand>(ben.Root(), 3, 99);
    ben.Guilds->RequestJoinGuild(guild);
    Settle();

    // Withdrawing the open request comes first and stays done even though the founding then fails.
    ben.Guilds->CreateNewGuild({.Name = "Paupers"});
    Settle();
    EXPECT_FALSE(ben.Guilds->GetPendingRequestStatus(guild));
    // No refusal reaches the client, so it goes on waiting. The one guild counted below is Ada's.
    EXPECT_EQ(ben.Guilds->GuildState(), GuildState::Creating);
    EXPECT_EQ(Service.Brokers.Models.Values().Count([](const auto& model) { return model.template Is<GuildModel>(); }),
              1);
    // Nothing ends the wait.
    Clients.Quit(ben);
}

TEST_F(GuildLife, AKickThatOvertakesTheJoinStillEndsOutsideTheGuild) {
    GuildClient& ada = Clients.Add("Ada");
    GuildClient& ben = Clients.Add("Ben");
    const Guid guild = Found(ada, JoinType::Open);

    ben.Guilds->JoinOpenGuild(guild);
    // The join has to reach the service first, or there would be nobody to kick. Ada's kick
    // follows before Ben has received any answer, so he learns of both during the same Settle.
    ben.Link.Upload();
    ada.Guilds->KickOrBanMember(ben.Id(), ben.InboxId(), false);
    ada.Link.Upload();
    Settle();

    EXPECT_EQ(ben.Guilds->GuildState(), GuildState::None);
    EXPECT_TRUE(ben.Player().GuildId.IsEmpty());
    EXPECT_THAT(Roster(guild), ElementsAre("Ada Leader"));
    ExpectAgreement();
}

TEST_F(GuildLife, AKickBeforeTheChatAnswersStillEndsOutsideTheGuild) {
    GuildClient& ada = Clients.Add("Ada");
    GuildClient& ben = Clients.Add("Ben");
    const Guid guild = Found(ada, JoinType::Open);
    bool kicked = false;
    // Ben's own join has been applied and his chat subscription is on its way when the kick reaches the service.
    ben.Guilds->GuildCommandExecuted.Add([&](const Shared<ISharedCommand>& command) {
        // The handler runs for other commands too, and the flag keeps the kick to a single time.
        if (kicked || !command.Is<JoinOpenGuildSharedCommand>()) return;
        kicked = true;
        ada.Guilds->KickOrBanMember(ben.Id(), ben.InboxId(), false);
        // Sent from inside the handler, so that the kick does not wait for the next round, by
        // which time the chat might have answered.
        ada.Link.Upload();
    });

    ben.Guilds->JoinOpenGuild(guild);
    Settle();

    // Without this the test would not show that the kick was really sent in between.
    EXPECT_TRUE(kicked);
    EXPECT_EQ(ben.Guilds->GuildState(), GuildState::None);
    EXPECT_THAT(Roster(guild), ElementsAre("Ada Leader"));
}

// The guild just left reports what its members do until the service lets go of it, a channel being set there too.
TEST_F(GuildLife, AChannelSetInTheGuildJustLeftLeavesANewFoundingToGoOn) {
    GuildClient& ada = Clients.Add("Ada");
    const Guid left = Found(ada, JoinType::Open);
    GuildClient& ben = AddMember("Ben", left);

    ben.Execute<SetGuildChatCommand>(left, Guid::NewGuid());
    // Puts the new channel at the service ahead of Ada's leaving, so word of it comes to her from
    // the old guild while she is already founding the next.
    ben.Link.Upload();
    ada.Guilds->LeaveGuild();
    // Called without a Settle after leaving, so the founding begins while the old guild has yet to
    // let go.
    ada.Guilds->CreateNewGuild({.Name = "Day Watch", .Purpose = GuildPurpose::Casual, .JoinType = JoinType::Open});
    Settle();

    EXPECT_EQ(ada.Guilds->GuildState(), GuildState::Normal);
    EXPECT_NE(ada.Guilds->GuildId(), left);
    EXPECT_EQ(ada.Player().GuildId, ada.Guilds->GuildId()) << "the founder never joined";
}

TEST_F(GuildLife, NothingLoadedForAnEmptyIdIsNoFullGuild) {
    // One client with a guild and one without, since a load that fails must not be mistaken for a
    // failed joining in either state. A mistake would show as a note such as "full", or as Ada
    // losing her normal state.
    GuildClient& ada = Clients.Add("Ada");
    GuildClient& ben = Clients.Add("Ben");
    Found(ada, JoinType::Open);

    // As the map loads a raid whose record, written by another player, names no model.
    for (GuildClient* client : {&ada, &ben}) client->Execute<LoadHVTMission>(Guid());
    Settle();

    EXPECT_THAT(ada.Shell->Notes, IsEmpty());
    EXPECT_THAT(ben.Shell->Notes, IsEmpty());
    EXPECT_EQ(ada.Guilds->GuildState(), GuildState::Normal);
}

TEST_F(GuildLife, MembersWhoFindNoChannelEndUpOnTheSameOne) {
    GuildClient& ada = Clients.Add("Ada");
    GuildClient& ben = Clients.Add("Ben");
    const Guid guild = Guid::NewGuid();
    // Put into the service by hand, as an open guild that has neither members nor a chat channel
    // yet.
    const auto model = New<GuildModel>();
    model->JoinType = JoinType::Open;
    Service.Brokers.Models.Add(guild, model);

    // In step, so that each creates a channel before either is set.
    ada.Guilds->JoinOpenGuild(guild);
    ben.Guilds->JoinOpenGuild(guild);
    Settle();
    // Had the two stayed on different channels, Ada would never see this line.
    ben.Guilds->SendChatMessage("Hello");
    Settle();
    EXPECT_THAT(Chat(ada), ElementsAre("Ben: Hello"));
    EXPECT_THAT(Chat(ben), ElementsAre("Ben: Hello"));
}

TEST_F(GuildLife, UnreadLinesAreCountedFromTheFirstNewOne) {
    GuildClient& ada = Clients.Add("Ada");
    const Guid guild = Found(ada, JoinType::Open);
    GuildClient& ben = AddMember("Ben", guild);
    GuildClient& cleo = AddMember("Cleo", guild);
    // First all unread messages, then only those that somebody wrote.
    const auto unread = [&] { return std::pair(ada.Guilds->NewMessageCount(), ada.Guilds->NewChatMessageCount()); };

    ben.Guilds->SendChatMessage("Heard");
    cleo.Guilds->SendChatMessage("Muted");
    Settle();
    // Two joinings and two written lines make 4 and 2. Muting Cleo hides her joining as well as
    // her line, which leaves 2 and 1, and the counts follow at once as they are worked out on each
    // call.
    EXPECT_EQ(unread(), std::pair(4, 2));
    ada.Player().MutedPlayers.Add(cleo.Id(), 1);
    EXPECT_EQ(unread(), std::pair(2, 1));
    ada.Player().MutedPlayers.Clear();

    ada.Guilds->MarkAllChatMessagesAsRead();
    EXPECT_EQ(unread(), std::pair(0, 0));
    ada.Guilds->DebugChatMessage(ada.Pipeline->Time() + 1, "Newer");
    // Its time lies before the last reading, but it stands behind a new line, so it counts as
    // unread too.
    ada.Guilds->DebugChatMessage(0, "Older, but later");
    EXPECT_EQ(unread(), std::pair(2, 2));
    Settle();
}

TEST_F(GuildLife, AnOfficerEditsTheDetailsButNotTheJoinType) {
    GuildClient& ada = Clients.Add("Ada");
    GuildClient& ben = AddMember("Ben", Found(ada, JoinType::Open));
    ada.Guilds->Promote(ben.Id());
    Settle();

    // Ben's client refuses by itself, with an error and no change to the guild.
    SetJoinType(ben, JoinType::InviteOnly);
    EXPECT_THAT(TakeErrors(), ElementsAre(testing::HasSubstr("You are not allowed to edit join type")));
    // The guild decides the same when the controller is passed by.
    ben.Execute<EditGuildCommand>(ben.Root()->Player,
                                  GuildDetails{.Name = "Day Watch", .JoinType = JoinType::InviteOnly});
    Settle();
    // The command is not thrown out as a whole: the new name is taken, and only the join type is
    // kept as it was.
    EXPECT_EQ(ada.Guilds->Guild()->Name, "Day Watch");
    EXPECT_EQ(ada.Guilds->Guild()->JoinType, JoinType::Open);
}

}  // namespace
