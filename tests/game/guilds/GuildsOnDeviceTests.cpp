/*
 * Runs the guild controllers over a device's command pipeline, once offline with restarts in
 * between and once over a socket to a test service. Start builds the session and takes a settle
 * function from the test, because the two cases know in different ways when work is done: offline
 * by a run of idle frames, on the socket by a series of answered requests.
 */
#include <gmock/gmock.h>

#include "engine/platform/Application.h"
#include "engine/platform/Folders.h"
#include "pipeline/device/DeviceCommandPipeline.h"
#include "support/engine/HeadlessEngine.h"
#include "support/game/service/GuildClient.h"
#include "support/game/service/SocketLink.h"

namespace {

using namespace Testing;
using Lumo::Sdk::DeviceCommandPipeline;
using Velmora::Guilds::GuildState;
using Velmora::Model::GuildJoinType;

/// The controllers on the device's own pipeline, with the shipped tables.
struct GuildsOnDevice : EngineTest, PipelineOwner {
    GuildsOnDevice() : EngineTest(Engine::Folders::ReadOnlyData()) {}

    void TearDown() override { EXPECT_THAT(Errors, testing::IsEmpty()); }

    /// Offline without a port.
    void Start(const Action<>& settle, uint32_t port = 0) {
        // Assigned to the fixture before Start runs, because the settle functions reach the
        // session through this member.
        Client = New<GuildSession>();
        Client->Shell->Offline = port == 0;
        // The shell and the pipeline get the same answer to whether they are offline, both from
        // the port.
        Client->Pipeline = DeviceCommandPipeline::Create(New<Velmora::Model::VelmoraModel>(), port == 0);
        Lumo::Sdk::PipelineOptions options = Options();
        if (port != 0) options.ServerPort = port;
        Client->Pipeline->Setup(options).CreateSession(DeviceToken);
        Client->Start("Ada", settle);
    }

    Shared<GuildSession> Client;
};

TEST_F(GuildsOnDevice, AGuildFoundedOfflineIsStillThereAfterARestart) {
    const auto settle = [&] {
        // Looked up on each call, since a restart replaces the pipeline and its transport.
        const auto transport = DeviceCommandPipeline::OfflineTransportOf(Client->Pipeline);
        // Ends after five idle frames in a row. Idle, idle, busy counts 1, 2, 0, so a request that
        // an answer sets off within those frames is waited for as well.
        for (int quietFrames = 0; quietFrames < 5; quietFrames = transport->IsIdle() ? quietFrames + 1 : 0) {
            Headless.RunFrame();
            Client->Shell->StepRoutines();
        }
    };
    const auto restart = [&] {
        // Quit comes while the session still exists. Releasing it before the engine restarts means
        // that the new session can't lean on the old one's memory, just on what was stored.
        Engine::Application::Quit();
        Client = nullptr;
        Headless.Restart();
        Start(settle);
    };
    const auto chat = [&](const std::string& text) {
        Client->Guilds->SendChatMessage(text);
        settle();
        return Client->Guilds->Messages().back().Message->Message;
    };

    Start(settle);
    Client->Guilds->CreateNewGuild({.Name = "Night Watch", .JoinType = GuildJoinType::Open});
    settle();
    Client->Guilds->EditGuild({.Name = "Day Watch", .BadgeIconId = 3, .JoinType = GuildJoinType::InviteOnly});
    settle();
    EXPECT_EQ(chat("Anybody?"), "Anybody?");
    const Guid guild = Client->Guilds->GuildId();

    restart();
    ASSERT_EQ(Client->Guilds->GuildState(), GuildState::Normal);
    EXPECT_TRUE(Client->Guilds->Guild()->IsLeader(Client->Id()));
    EXPECT_EQ(Client->Guilds->Guild()->JoinType, GuildJoinType::InviteOnly);

    List<std::string> names;
    // Neither answer is waited for here: the chat below settles, and the names are compared after
    // that.
    Client->Guilds->GetGuildInfoById(guild, [&](const auto& record, bool) { names.Add(record->Name); });
    Client->PlayerInfo->GetPlayerInfo(Client->Id().ToString(),
                                      [&](const auto& record) { names.Add(record->PlayerName); });
    EXPECT_EQ(chat("Still nobody"), "Still nobody");
    // Ada stands here twice because the player callback runs once before the guild's record
    // arrives and once after it.
    EXPECT_THAT(names, testing::ElementsAre("Ada", "Day Watch", "Ada"));

    Client->Guilds->LeaveGuild();
    settle();
    EXPECT_EQ(Client->Guilds->GuildState(), GuildState::None);
    // The second restart shows that leaving is kept just as founding was.
    restart();
    EXPECT_EQ(Client->Guilds->GuildState(), GuildState::None);
}

TEST_F(GuildsOnDevice, ADeviceOnTheSocketChatsWithAnotherClientAcrossACut) {
    // Reads the same folder as the fixture's engine, so both ends work from the same tables.
    TestService service(Engine::Folders::ReadOnlyData());
    SocketLink link(service);
    GuildClients others(service);
    const auto runUntil = [&](const std::function<bool()>& condition) {
        // A turn moves the link, the other clients and the device, as an answer may need all
        // three. A failed assertion leaves this lambda but not the test, which goes on to its next
        // line.
        ASSERT_TRUE(PumpUntil([&] {
            link.Pump();
            others.Settle();
            Headless.RunFrame(0.001);
            return condition();
        }));
    };
    // Answers come in order, so one that was asked for last ends a round. A chain takes a few.
    const auto settle = [&] {
        runUntil([&] { return SessionsCreated > 0; });
        for (int round = 0; round < 6; ++round) {
            // The callback writes to this local by reference, so the wait below has to see the
            // answer before the round ends.
            bool answered = false;
            Client->Pipeline->GetDiscoverable<Velmora::PlayerDataInfoDiscovery>({},
                                                                                [&](const auto&) { answered = true; });
            runUntil([&] { return answered; });
        }
    };

    GuildClient& ben = others.Add("Ben");
    ben.Guilds->CreateNewGuild({.Name = "Night Watch", .JoinType = GuildJoinType::Open});
    Start(settle, link.Port());
    Client->Guilds->JoinOpenGuild(ben.Guilds->GuildId());
    settle();
    ASSERT_EQ(Client->Guilds->GuildState(), GuildState::Normal);

    link.Cut();
    ben.Guilds->SendChatMessage("Are you there?");
    // Ben's message reaches the service while the link is cut, so the device can get it only after
    // reconnecting.
    others.Settle();
    Client->Pipeline->ForceReconnect();
    runUntil([&] { return Client->Guilds->NewChatMessageCount() == 1; });
    Client->Guilds->SendChatMessage("Again");
    // Read from Ben's side, so the text has gone from the device through the service to another
    // client.
    runUntil([&] { return ben.Guilds->Messages().back().Message->Message == "Again"; });
    EXPECT_THAT(service.Errors(), testing::IsEmpty());
}

}  // namespace
