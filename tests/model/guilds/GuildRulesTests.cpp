/*
 * Checks the guild rules on models that players share: who may do what, how ranks move and leaders
 * are replaced, how an inbox is worked off, and what the JSON looks like. A test puts a model up
 * under one fixed id, runs commands on it in a player's name, then reads the live model, the chat
 * messages sent and the log. Rights are a table handed to the check or the command, so the tests
 * bring a small one of their own.
 */
#include "core/types/Json.h"
#include "model/content/Config.h"
#include "model/guilds/commands/GuildCommands.h"
#include "model/guilds/commands/InboxSharedCommands.h"
#include "model/guilds/commands/JoinRequestCommands.h"
#include "model/guilds/commands/MembershipCommands.h"
#include "model/guilds/commands/RankCommands.h"
#include "service/serialization/JsonSerializer.h"
#include "support/model/RulesTest.h"

namespace {

using namespace Velmora::Model;
using namespace Velmora::Model::Guilds;
using Lumo::Sdk::JsonSerializer;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using enum GuildRank;

// Pads to the 32 digits of a Guid without dashes: Id(7) is 31 zeros and a 7.
Guid Id(int number) {
    return Guid::Parse(Format("{0:D32}", number));
}

/// Players 1, 2, 3... with these ranks, where `None` is an outsider. Player 1 is the test's own.
GuildModel GuildOf(const List<GuildRank>& ranks) {
    // The place in the list gives the id, also past an outsider: {None, Leader} makes player 2 the
    // leader and leaves player 1 out.
    GuildModel guild;
    for (int i = 0; i < ranks.Count(); ++i) {
        if (ranks[i] != None) guild.AddMember(Id(i + 1), ranks[i]);
    }
    return guild;
}

// Leader, CoLeader and Member have no row. The leader may act without one, but a CoLeader may not.
const List<GuildRanksCopy> c_rights{
    {.Id = "None", .Kick = true, .SendInvitationOpen = true},
    {.Id = "Officer", .Accept = true, .SendInvitationClosed = true},
    {.Id = "Elder", .Promote = true, .Demote = true, .Kick = true, .EditGuild = true},
};

struct GuildRules : Testing::RulesTest {
    const Guid GuildId = Id(100);

    template <class T>
    Shared<T> Hold(const T& model) {
        // Frees the id first, so that one test can put up several models in turn.
        SharedModels().UnloadModel(GuildId);
        return LoadShared(GuildId, model).template Cast<T>();
    }

    /// As "PlayerPromoted Elder".
    std::string TakeLines() {
        std::string text;
        // Empties the list as it is read, so a call tells only what was sent since the last one.
        for (const auto& sent : std::exchange(Services.Messages, {})) {
            const auto line = JsonSerializer::Default().DeserializeWithType<ChatSharedMessage>(sent.Payload);
            text += ToText(line->SystemMessageType);
            for (const std::string& item : line->ItemIds.value_or(List<std::string>())) text += ' ' + item;
        }
        return text;
    }
};

TEST(GuildRights, FollowTheActorsRowAndRank) {
    using Action = GuildRankAction;
    // Player 1 acts on player 2. To kick or demote, the Elder must outrank the target, while
    // Accept makes no such comparison, so an Officer may name even the Leader. An outsider may not
    // kick, although the None row has Kick set.
    const struct {
        GuildRank Actor, Target;
        Action Asked;
        bool Allowed;
    } cases[] = {
        {Leader, CoLeader, Action::Ban, true},      {Leader, None, Action::SetLocation, true},
        {Elder, Officer, Action::Kick, true},       {Elder, None, Action::Promote, true},
        {Elder, Elder, Action::Demote, false},      {Elder, Member, Action::Ban, false},
        {Elder, None, Action::EditGuild, false},    {CoLeader, Member, Action::Kick, false},
        {Officer, Leader, Action::Accept, true},    {Officer, None, Action::InviteClosed, true},
        {Officer, None, Action::InviteOpen, false}, {None, None, Action::InviteOpen, true},
        {None, None, Action::Kick, false},
    };
    for (const auto& [actor, target, action, allowed] : cases) {
        EXPECT_EQ(GuildOf({actor, target}).IsActionAllowed(Id(1), Id(2), action, c_rights), allowed)
            << Format("{0} {1} {2}", actor, action, target);
    }

    const GuildModel guild = GuildOf({Leader, Elder});
    // The check for edits goes by the row, so the Leader, who has none here, is turned down.
    EXPECT_FALSE(guild.IsEditActionAllowed(Id(1), Action::EditGuild, c_rights));
    EXPECT_TRUE(guild.IsEditActionAllowed(Id(2), Action::EditGuild, c_rights));
    EXPECT_FALSE(guild.IsEditActionAllowed(Id(2), Action::ToggleOpen, c_rights));
    // Two rows for the same rank throw; the first is not simply taken.
    EXPECT_ANY_THROW(guild.IsActionAllowed(Id(2), Id(3), Action::Kick, {c_rights[2], c_rights[2]}));
}

TEST_F(GuildRules, TheEarliestOfTheHighestRankSucceedsTheLeaderAlsoOnAMirror) {
    GuildModel stored;
    // Members keep this order whatever their ids. When 3 leaves, Elder 9 goes before Elder 2
    // because it stands earlier, and Officer 5, though first in the list, comes last by rank.
    stored.Members = {{Id(5), Officer}, {Id(9), Elder}, {Id(3), Leader}, {Id(2), Elder}};
    const auto guild = Hold(stored);

    for (const auto [leaver, successor] : {std::pair(3, 9), {9, 2}, {2, 5}}) {
        guild->RemoveMember(Id(leaver));
        EXPECT_TRUE(guild->IsLeader(Id(successor))) << leaver;
    }
    // The last to leave has no successor, which must not throw.
    guild->RemoveMember(Id(5));
    EXPECT_TRUE(guild->Members.empty());
}

// Promoting the CoLeader makes the two trade ranks. A Leader going up or a Member going down has
// no step left, so nothing changes and no line is sent.
TEST_F(GuildRules, RanksMoveOneStepWithinTheLadder) {
    const struct {
        List<GuildRank> Before;
        int Target;
        bool IsPromotion;
        List<GuildRank> After;
        std::string Line;
    } cases[] = {
        {{Elder, Officer}, 2, true, {Elder, Elder}, "PlayerPromoted Elder"},
        {{Elder, Elder}, 2, true, {Elder, Elder}, ""},
        {{Leader, CoLeader}, 2, true, {CoLeader, Leader}, "NewLeader"},
        {{Leader}, 1, true, {Leader}, ""},
        {{Leader}, 2, true, {Leader}, "PlayerPromoted Member"},
        {{Elder, Officer}, 2, false, {Elder, Member}, "PlayerDemoted Member"},
        {{Leader, Member}, 2, false, {Leader, Member}, ""},
        {{Leader}, 1, false, {CoLeader}, "PlayerDemoted CoLeader"},
    };
    // Taken by reference, since the trace finds the case's index from its address in the array.
    for (const auto& each : cases) {
        SCOPED_TRACE(&each - cases);
        const auto guild = Hold(GuildOf(each.Before));
        SetGuildRankSharedCommand change;
        change.TargetId = Id(each.Target);
        change.IsPromotion = each.IsPromotion;
        change.GuildRanks = c_rights;
        RunShared(GuildId, PublicId, change);
        EXPECT_EQ(guild->Members.Values(), each.After);
        EXPECT_EQ(TakeLines(), each.Line);
    }
    // This comes from the second case, where an Elder tries to raise an equal. The steps past
    // either end of the ladder log nothing.
    EXPECT_THAT(Services.Warnings,
                ElementsAre(Format(
                    "SetGuildRankSharedCommand: Unallowed action GuildId:{0} UserId:{1} TargetId:{2} Action:Promote ",
                    GuildId, Id(1), Id(2))));
}

TEST_F(GuildRules, ACommandOnTheWrongKindOfModelIsLogged) {
    Hold(GuildOf({Leader}));
    // Sent by player 2, so the log has to tell the sender from the test's own player 1.
    RunShared(GuildId, Id(2), AddGuildKickSharedCommand(GuildId, true));
    EXPECT_THAT(
        std::exchange(Services.Errors, {}),
        ElementsAre(Format(
            "AddGuildKickSharedCommand: Public id: {0} Shared model id: {1} Sender id:{2} Shared model is wrong type ",
            Id(1), GuildId, Id(2))));
}

// Each run closes one answer of guild 7, first index 2 and then 0; the third run finds none and
// changes nothing. Guild 8's answer at index 1 stays open throughout.
TEST_F(GuildRules, AnswersAreProcessedNewestFirstAndGuildByGuild) {
    const auto inbox = Hold(InboxModel());
    for (const int guild : {7, 8, 7})
        RunShared(GuildId, Id(2), AddGuildResponseSharedCommand(Id(guild), true, Time, {}));
    const auto processOne = [&] {
        RunShared(GuildId, PublicId, ProcessGuildResponseSharedCommand(Id(7)));
        return inbox->GuildResponses.Select(&InboxModel::GuildResponse::Processed);
    };
    EXPECT_THAT(processOne(), ElementsAre(false, false, true));
    EXPECT_THAT(processOne(), ElementsAre(true, false, true));
    EXPECT_THAT(processOne(), ElementsAre(true, false, true));
}

TEST_F(GuildRules, TheWaysInNeedTheLevelTheMoneyAndNoBan) {
    EXPECT_EQ(Refusal<JoinOpenGuildCommand>(Root()->Player, GuildId), "Feature Guilds not unlocked");
    EXPECT_EQ(Refusal<RequestJoinGuildCommand>(Root()->Player, GuildId, Id(9)), "Feature Guilds not unlocked");

    // One more than the player has, so neither a model is made nor a command sent.
    Row<ConfigList>().GuildCreationCost = Balance(CurrencyType::Cash) + 1;
    Run<CreateGuildCommand>(Root()->Player, Root()->Cashier, GuildDetails(), 1);
    EXPECT_THAT(Services.CreatedSharedModels, IsEmpty());
    EXPECT_THAT(Services.SharedCommands, IsEmpty());

    const auto guild = Hold(GuildOf({None, Leader}));
    // Without the level, the refusal for the locked feature would come before the ban.
    Player().Level = 3;
    Player().BannedFromGuilds.Add(GuildId);
    Run<JoinOpenGuildCommand>(Root()->Player, GuildId);
    Deliver();
    EXPECT_FALSE(guild->HasMember(PublicId));
    EXPECT_THAT(std::exchange(Services.Errors, {}), ElementsAre("Trying to join a guild the player is banned from"));
}

TEST_F(GuildRules, OnlyARareCharacterIsAnnouncedAndOnlyByAMember) {
    const auto collect = [&](int32_t rarity) {
        // The override fixes the rarity but leaves the character to chance, hence the pattern for
        // the id below.
        Consume(Cashier().PullGachabox(Context(), {.BoxId = "Character", .RarityOverride = rarity})->Id);
        Deliver();
        return TakeLines();
    };
    const auto guild = Hold(GuildOf({Member}));
    Player().GuildId = GuildId;

    EXPECT_EQ(collect(2), "");
    EXPECT_THAT(collect(3), testing::MatchesRegex("PlayerGotCharacter [0-9]+_[A-Za-z]+ 3"));
    // The player's own GuildId stays set, so it is the guild's list of members that decides.
    guild->RemoveMember(PublicId);
    EXPECT_EQ(collect(3), "");
}

// Type names are written with dots, nulls are written out, and a message type goes as its number.
// PlayerLeftTheGuild is 8, so a new value placed before it would change the JSON.
TEST(GuildWire, NamesAndNullsAreThoseThatTheServiceKnows) {
    const KickGuildMemberCommand kick;
    EXPECT_EQ(kick.GetType().FullName(), "Velmora.Model.Guilds.KickGuildMemberCommand");
    EXPECT_THAT(Json::Write(kick), HasSubstr(R"("Message":null,"Permanent":false})"));

    const std::string line = Json::Write(SystemLine{SystemMessageType::PlayerLeftTheGuild, 5}.From(Id(1)));
    EXPECT_THAT(line, HasSubstr(R"({"Message":null,"Time":5,"IsSystemMessage":true)"));
    EXPECT_THAT(line, HasSubstr(R"("ItemIds":null,"SystemMessageType":8})"));

    // A guild can arrive with null for its requests; removing one then reports false.
    const auto old = Json::Read<Shared<GuildModel>>(R"({"Name":"Old","PendingRequests":null})");
    EXPECT_FALSE(old->RemoveJoinRequest(Id(1)));
}

}  // namespace
