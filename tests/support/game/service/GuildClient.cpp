/*
 * Sets up guild clients without the application around them and runs them until nothing moves. A
 * session's Start loads the tables, creates a player where there is none and then the controllers;
 * GuildClient adds a device and a link to the test service, and GuildClients runs several
 * together. Nothing happens in the background: Pump does one round of work and tells whether there
 * was or will be more, and the loops around it repeat until it says no.
 */
#include "support/game/service/GuildClient.h"

#include "core/types/Describe.h"
#include "engine/platform/WallClock.h"
#include "game/guilds/OfflineDiscovery.h"
#include "model/content/Config.h"
#include "model/content/TableGroups.h"
#include "model/economy/CashierModel.h"
#include "model/player/CreatePlayerCommand.h"
#include "model/player/PlayerCommands.h"
#include "model/player/PlayerLevelFeatures.h"
#include "service/commands/InboxCommands.h"

namespace Testing {

using namespace Velmora;
using Engine::WallClock::UnixMilliseconds;

DESCRIBE(SetStandingCommand) {
    type.Base<ModelCommand>().Name("Velmora.Model.TestSetStandingCommand").FIELDS(Root, Level, Cash);
}

void SetStandingCommand::Execute(Lumo::Sdk::ModelCommandContext& context) {
    Root->Player->Level = Level;
    Root->Cashier->DebugSet(Model::CurrencyType::Cash, context.Time, Cash);
}

void TestShell::StartRoutine(Engine::Routine routine) {
    // The first step runs at once. A routine that ends with it is never stored, so each stored one
    // is at a wait.
    if (routine.Step()) _routines.Add(New<Engine::Routine>(std::move(routine)));
}

bool TestShell::StepRoutines() {
    // The conditions are checked before the first routine is stepped, so one that becomes ready
    // through another's step has its turn in the next call. Stepping from this separate list also
    // lets a routine start or end others without upsetting the loop.
    const auto ready = _routines.Where([](const auto& routine) {
        const Engine::Wait& wait = routine->Current();
        return !wait.Condition || wait.Condition();
    });
    for (const auto& routine : ready) {
        if (!routine->Step()) _routines.Remove(routine);
    }
    return !ready.empty();
}

// The order matters: the first settle completes the session that Root needs, and the tables must
// be there before CreatePlayer reads its level and cost from them. A returning player is already
// in the root and is not created again.
void GuildSession::Start(const std::string& name, const Action<>& settle) {
    settle();
    Execute<Lumo::Sdk::SubscribeInboxCommand>();
    LoadTables();
    settle();

    PlayerInfo = New<PlayerInfoController>(Pipeline, Shell);
    if (!Root()->Player) CreatePlayer(name);
    PlayerInfo->QueryPlayersOwnInfo();
    CreateControllers();
    settle();
}

void GuildSession::LoadTables() {
    for (const auto& group : {Model::InitialTables(), Model::CreatePlayerTables(), Model::RemainingTables()}) {
        for (const std::string& path : group) Pipeline->LoadContent("BinaryKep", path, true, {});
    }
}

void GuildSession::CreatePlayer(const std::string& name) {
    const auto& content = Pipeline->ContentManager();
    const int32_t level = Model::PlayerLevelFeatures::GetLevelForLevelupFeature(content, Model::LevelupFeature::Guilds);
    Execute<Model::CreatePlayerCommand>(Root());
    Execute<Model::SetNameCommand>(Root()->Player, name);
    // The level is at least 1, even if the tables name 0 for the guild feature. A creation cost of
    // 500 gives 1500 in cash.
    Execute<SetStandingCommand>(Root(), std::max(level, 1), 3 * Model::GetConfig(content).GuildCreationCost);

    const auto introduce = [player = Root()->Player](PlayerDataInfoDiscovery& info) {
        info.PlayerName = player->Name;
        info.PlayerIdentifier = player->Identifier;
        info.PlayerLevel = player->Level;
    };
    // Comes after the commands, so that the published record has the final name and level.
    PlayerInfo->UpdatePlayerInfo(introduce, true);
}

// Each controller is handed those made before it, which fixes the order. The inbox handler is in
// place before Start settles for the last time, so the inbox id reaches the player's record when
// the inbox loads.
void GuildSession::CreateControllers() {
    Inbox = New<Guilds::InboxController>(Pipeline, Root()->Player);
    Inbox->InboxLoaded.Add(this, [this](Guid id, const auto&) {
        PlayerInfo->UpdatePlayerInfo([id](PlayerDataInfoDiscovery& info) { info.InboxId = id; }, true);
    });
    Guilds = New<Guilds::GuildController>(Root()->Player, Pipeline, Inbox, PlayerInfo, Shell);
    Guilds->Init();
    Shell->StartRoutine(Inbox->CoProcessJoinRequestResponses(Guilds));
    // Offline is read here once, so it has to be set before Start for discovery to be answered
    // offline.
    if (Shell->Offline) Guilds::AnswerDiscoveryOffline(Pipeline, PlayerInfo, Guilds);
}

GuildClient::GuildClient(TestService& service, const std::string& name, Optional<Bytes> deviceToken)
    : Device(New<Model::VelmoraModel>()), Link(service, Device.Transport) {
    Device.Now = UnixMilliseconds();
    Device.DeviceToken = deviceToken;
    Pipeline = Device.Pipeline;
    Pipeline->CreateSession(deviceToken);
    Start(name, [this] {
        while (Pump()) {
        }
    });
}

bool GuildClient::Pump() {
    Device.Now = UnixMilliseconds();
    const bool talked = Link.Pump();
    const bool stepped = Shell->StepRoutines();
    Pipeline->Update();
    // Update may have queued frames or a token that the link carries only in the next round, so a
    // client with something left to send is not at rest.
    return talked || stepped || !Device.Transport->Sent.empty() || !Device.Transport->Tokens.empty();
}

GuildClient& GuildClients::Add(const std::string& name, Optional<Bytes> deviceToken) {
    _clients.Add(New<GuildClient>(_service, name, std::move(deviceToken)));
    // The new client is at rest already, but its arrival may have left frames for the others.
    Settle();
    return *_clients.back();
}

Bytes GuildClients::Quit(GuildClient& client) {
    // Copied first, since removing the client from the list may destroy it.
    const Bytes deviceToken = *client.Device.DeviceToken;
    _clients.Remove(Share(&client));
    return deviceToken;
}

void GuildClients::Settle() {
    // Counting pumps each client in every round, where a search for the first busy one would stop
    // early and starve the rest.
    while (_clients.Count([](const auto& client) { return client->Pump(); }) > 0) {
    }
}

}  // namespace Testing
