/*
 * Gives guild tests a service, a group of clients on it, and short ways to found, join, edit and
 * read a guild. The helpers that change something settle before they return, so a test can check
 * the outcome on the next line. Reading goes two ways: Roster takes the service's shared model,
 * Chat one client's own messages. TearDown then holds each client against the service, so a
 * difference left behind by a test shows up there even if its body didn't look for it.
 */
#pragma once

#include <gmock/gmock.h>

#include "core/types/Json.h"
#include "model/content/Config.h"
#include "model/content/SocialTables.h"
#include "support/engine/HeadlessEngine.h"
#include "support/game/service/GuildClient.h"
#include "support/model/FixtureTables.h"

namespace Testing {

/// Clients on a test service with the fixture tables, where a guild holds four. At the end nobody has met an error and
/// every client agrees with the service.
class GuildTest : public EngineTest {
protected:
    using GuildModel = Velmora::Guilds::GuildModel;
    using GuildState = Velmora::Guilds::GuildState;
    using JoinType = Velmora::Model::GuildJoinType;

    // Declared before Clients, which is built from it: members are constructed in this order and
    // destroyed in reverse, so the service outlives its clients.
    TestService Service;
    GuildClients Clients{Service};

    GuildTest() {
        // Officer is the one row with limits: it accepts, kicks, edits and sends closed
        // invitations, but can't promote, demote, ban or toggle. CoLeader and Leader have the same
        // flags, so these columns can't tell them apart.
        AddRows<Velmora::Model::GuildRanksList>(Service.Content, R"(
            Id        Accept  Promote  Demote  Kick   Ban    EditGuild  ToggleOpen  SendInvitationClosed
            Officer   true    false    false   true   false  true       false       true
            CoLeader  true    true     true    true   true   true       true        true
            Leader    true    true     true    true   true   true       true        true)");
    }

    void TearDown() override {
        ExpectAgreement();
        EXPECT_THAT(Service.Errors(), testing::IsEmpty());
    }

    Velmora::Model::Config& Config() { return *Service.Content.Table<Velmora::Model::ConfigList>().First(); }
    void Settle() { Clients.Settle(); }

    Guid Found(GuildClient& founder, JoinType joinType, const std::string& name = "Night Watch") {
        founder.Guilds->CreateNewGuild(
            {.Name = name, .Purpose = Velmora::Model::GuildPurpose::Casual, .JoinType = joinType});
        // The id returned below is read from the founder's own controller, so the founding has to
        // be settled first.
        Settle();
        return founder.Guilds->GuildId();
    }

    GuildClient& AddMember(const std::string& name, Guid openGuild) {
        GuildClient& client = Clients.Add(name);
        client.Guilds->JoinOpenGuild(openGuild);
        Settle();
        return client;
    }

    void SetJoinType(GuildClient& member, JoinType joinType) {
        // A copy, since auto drops any reference. The guild itself changes through EditGuild, and
        // the other details go back as they were.
        auto details = member.Guilds->Guild()->Details();
        details.JoinType = joinType;
        member.Guilds->EditGuild(details);
        Settle();
    }

    std::string NameOf(Guid player) const { return Service.PlayerOf(player).Root().Player->Name; }

    /// As "Ada Leader".
    List<std::string> Roster(Guid guild) const {
        List<std::string> roster;
        for (const auto& [id, rank] : Service.SharedModel<GuildModel>(guild).Members)
            roster.Add(Format("{0} {1}", NameOf(id), rank));
        return roster;
    }

    /// The held lines after the first `skip`, as "Ada: Hello" and "Ada PlayerPromoted Ben Officer".
    List<std::string> Chat(const GuildClient& client, int skip = 0) const {
        List<std::string> lines;
        for (const auto& held : client.Guilds->Messages()) {
            // With a skip of 1 the first message sees 1 > 0 and is passed over, the second sees 0
            // > 0 and is kept. Further decrements below zero change nothing.
            if (skip-- > 0) continue;
            const auto& message = *held.Message;
            std::string line =
                NameOf(held.SenderId) +
                (message.IsSystemMessage ? ' ' + ToText(message.SystemMessageType) : ": " + message.Message);
            if (!message.TargetId.IsEmpty()) line += ' ' + NameOf(message.TargetId);
            // In "Ada PlayerPromoted Ben Officer" the rank comes from here and Ben from the
            // target. A message without a list adds nothing.
            for (const std::string& item : message.ItemIds.value_or(List<std::string>())) line += ' ' + item;
            lines.Add(line);
        }
        return lines;
    }

    void ExpectAgreement() {
        for (const auto& client : Clients.All()) {
            SCOPED_TRACE(std::string(client->Player().Name));
            EXPECT_THAT(client->Device.Errors, testing::IsEmpty());
            EXPECT_THAT(client->Device.Services->Errors, testing::IsEmpty());

            const auto& served = Service.PlayerOf(client->Id()).Root();
            // Comparing the written JSON covers the whole model at once, so a field added later
            // and written out is checked too.
            EXPECT_EQ(Json::Write(client->Player()), Json::Write(*served.Player));
            EXPECT_EQ(Json::Write(*client->Inbox->Inbox()), Json::Write(*Service.Brokers.Models.At(client->InboxId())));

            // The client's player, matched to the service above, is the yardstick for its
            // controller and for the directory. An empty id means no guild, and then there is no
            // guild model to compare.
            const Guid guild = client->Player().GuildId;
            EXPECT_EQ(client->Guilds->GuildState(), guild.IsEmpty() ? GuildState::None : GuildState::Normal);
            EXPECT_EQ(client->Guilds->GuildId(), guild);
            EXPECT_EQ(Service.Directory.Players.At(client->Id().ToString())->GuildId, guild);
            if (!guild.IsEmpty())
                EXPECT_EQ(Json::Write(*client->Guilds->Guild()), Json::Write(*Service.Brokers.Models.At(guild)));
        }
    }
};

}  // namespace Testing
