/*
 * Drives the real device pipeline over an offline transport and keeps a second host in step that
 * plays the service. Connect wires the two together: shared models and content go to both sides,
 * and accepted commands are replayed on the service at the device's time. Try and Do both end in
 * Execute, which sends one command, delivers what it sets off, throws on logged errors, and at
 * intervals compares the models of the two sides. Restart rebuilds the device's side from the save
 * and must load things in the order shown.
 */
#include "OfflineGame.h"

#include "Models.h"
#include "core/text/Strings.h"
#include "core/types/Json.h"
#include "engine/platform/Application.h"
#include "engine/platform/WallClock.h"
#include "model/content/TableGroups.h"
#include "model/economy/RewardCommands.h"
#include "model/guilds/commands/GuildCommands.h"
#include "model/guilds/commands/InboxCommands.h"
#include "model/missions/raids/RaidCommands.h"
#include "model/missions/underfire/UnderfireCommands.h"
#include "model/player/CreatePlayerCommand.h"
#include "model/shop/ShopConfig.h"
#include "model/support/FixCommands.h"
#include "model/tutorial/TutorialCommands.h"
#include "pipeline/device/DeviceCommandPipeline.h"
#include "service/commands/InboxCommands.h"
#include "support/model/Snapshots.h"

using namespace Velmora::Model;
using Lumo::Sdk::DeviceCommandPipeline;

namespace Testing {
namespace {

/// A difference does not heal, and comparing is slow. Set it to 1 to find the command at fault.
constexpr int c_commandsPerComparison = 50;

void ThrowIfAny(const List<std::string>& faults, std::string_view what) {
    if (!faults.empty()) throw Exception(Format("{0}:\n{1}", what, Strings::Join(faults, "\n")));
}

}  // namespace

OfflineGame::OfflineGame(int64_t now)
    : _engine(Engine::Folders::ReadOnlyData()),
      _service(Lumo::Sdk::DeviceOfflineTransport::PublicId(), ModelHost::Keep::EveryModel) {
    // The clock stands still from here on, so that time moves only as Wait advances it, and it
    // must be frozen before Connect opens the session.
    Engine::WallClock::Freeze(Engine::WallClock::TimePoint(std::chrono::milliseconds(now)));
    Connect();
    // Before the other tables are loaded, as in the shell.
    Do(New<CreatePlayerCommand>(Root()));
    LoadContent("BinaryKep", RemainingTables());
    Do(New<Guilds::LoadInboxCommand>(Root()->Player));
    // Do has already delivered the inbox's shared model, so its id is the first key in the
    // mirrors.
    Do(New<Guilds::SetInboxCommand>(Root()->Player, _mirrors.Keys().front()));
}

OfflineGame::~OfflineGame() {
    // The pipeline's handlers capture this, so it goes while the members that they use are still
    // alive.
    DeviceCommandPipeline::Destroy(_pipeline);
}

void OfflineGame::Connect() {
    _pipeline = DeviceCommandPipeline::Create(New<VelmoraModel>(), true);
    _pipeline->OnSharedModel.Add([this](Guid id, const auto& model) {
        _mirrors.Set(id, model);
        _service.LoadShared(id, *model);
    });
    _pipeline->OnCommandExecuted.Add([this](const Command& command) {
        ++Accepted.GetOrAdd(std::string(command->GetType().Name()));
        // Set before the replay, so that rules that depend on the time come out the same on both
        // sides.
        _service.Time = Now();
        // The service fills its inbox itself, from its own copies of the shared models.
        const TypeInfo& type = command->GetType();
        const bool isReply = type.Is<Lumo::Sdk::ExecuteInboxCommand>() || type.Is<TrustedCommand>();
        // While Compares is off the service misses these commands, so switching it on again later
        // would compare with outdated models.
        if (Compares && !isReply) _service.RunFromBytes(*command);
    });
    _pipeline->Setup(_owner.Options()).CreateSession(_owner.DeviceToken);
    Deliver();
    LoadContent("BinaryKep", InitialTables());
    LoadContent("BinaryKep", CreatePlayerTables());
    LoadContent("ShopConfigV2", {ShopConfigV2::Path()});
}

void OfflineGame::LoadContent(const std::string& type, const List<std::string>& paths) {
    int waiting = paths.Count();
    for (const std::string& path : paths) {
        // The callback holds references to path and to the local counter, which is why the
        // function waits below until every path has arrived.
        _pipeline->LoadContent(type, path, true, [&](const Lumo::Sdk::Content& content) {
            _service.Content.Set(path, content);
            --waiting;
        });
    }
    Deliver();
    if (!_engine.RunUntil([&] { return waiting == 0; })) ThrowIfAny(_log.Errors(), "Content is missing");
}

void OfflineGame::LoadModels() {
    for (const auto& reference : Root()->GetDynamicRefs()) _pipeline->LoadModel(reference, [] {}, {});
    Deliver();
}

void OfflineGame::Restart() {
    // Settles the commands since the last comparison while both sides still hold the models that
    // these ran on.
    Compare();
    Engine::Application::Quit();
    // Must come before Connect, whose handler fills the mirrors with the models of the new
    // session.
    _mirrors.Clear();
    _engine.Restart();
    _service.SaveAndReload();
    Connect();
    LoadContent("BinaryKep", RemainingTables());
    LoadModels();

    // The shared models come first: the invariants count on them.
    const auto root = Root();
    // These two go past Execute, so Settled is not raised between them; the Do that follows
    // delivers both before anyone is told.
    _pipeline->ExecuteCommand(New<LoadUnderFireMissions>(root->SocialMissonsModelDynamic));
    _pipeline->ExecuteCommand(New<LoadHVTMissions>(root->SocialMissonsModelDynamic));
    Do(New<Guilds::LoadInboxCommand>(root->Player));
    if (!root->Player->GuildId.IsEmpty()) Do(New<Guilds::LoadGuildCommand>(root->Player->GuildId));
    Do(New<ClearConsumedRewardsCommand>(root->Cashier));
    Do(New<CheckFixesCommand>(root));
    Do(New<RunFixesCommand>(root));
    Do(New<FetchFTUEStepsCommand>(root->FTUEModelDynamic));
    Do(New<FetchFTUEBattlesCommand>(root->FTUEBattlesModelDynamic, root->Cashier));
    Do(New<SyncFTUEStepsToCheckpointCommand>(root->FTUEModelDynamic, root->Cashier));
}

Shared<VelmoraModel> OfflineGame::Root() const {
    return _pipeline->Primary().Cast<VelmoraModel>();
}

void OfflineGame::Wait(int64_t milliseconds) {
    Engine::WallClock::Advance(std::chrono::milliseconds(milliseconds));
}

void OfflineGame::Deliver() {
    // Processing a message can queue another, so this goes on until the transport is idle, and
    // only then is it the service's turn.
    const auto transport = DeviceCommandPipeline::OfflineTransportOf(_pipeline);
    while (!transport->IsIdle()) transport->ProcessQueue();
    _service.Deliver();
}

// The snapshots cover the root model alone, not the shared models. The differences are worked out
// only when the two texts are unequal.
bool OfflineGame::Try(const Command& command) {
    const std::string before = Compares ? SnapshotOf(*Root()) : "";
    const Optional<std::string> refusal = Execute(command);
    if (refusal && Compares) {
        if (const std::string after = SnapshotOf(*Root()); after != before)
            ThrowIfAny(Json::Differences(before, after), "Changed before " + *refusal);
    }
    return !refusal;
}

void OfflineGame::Do(const Command& command) {
    if (const Optional<std::string> refusal = Execute(command)) throw Exception(*refusal);
}

Optional<std::string> OfflineGame::Execute(const Command& command) {
    const std::string name(command->GetType().Name());
    LastCommand = name;
    Optional<std::string> refusal;
    _pipeline->ExecuteCommand(command);
    // A refusal shows up in the owner's errors by the time ExecuteCommand returns. They are
    // emptied here, or the next command would count as refused too.
    if (!_owner.Errors.empty()) {
        ++Refused.GetOrAdd(name);
        refusal = std::exchange(_owner.Errors, {}).front();
        // What a refusal logs is expected; if it stayed, the check after Deliver would throw.
        _log.Entries.clear();
    }
    Deliver();
    ThrowIfAny(_log.Errors(), "Errors after " + name);
    ThrowIfAny(_service.Services.Errors, "Errors on the service after " + name);
    _log.Entries.clear();

    // Refused commands count towards the fifty as well, since they too could have changed
    // something.
    _uncompared.Add(name);
    if (_uncompared.Count() >= c_commandsPerComparison) Compare();
    Settled.Raise();
    return refusal;
}

void OfflineGame::Compare() {
    // The list is emptied even when nothing is compared, or it would grow for the whole game.
    const std::string commands = Strings::Join(std::exchange(_uncompared, {}), ", ");
    if (!Compares) return;
    List<std::string> differences = DifferencesFromService(*Root(), SnapshotOf(*Root()), *_service.Root());
    // The two stand-ins for the service number their shared commands differently.
    differences.RemoveAll([](const auto& line) { return line.starts_with("Root.HighestExecutedSharedCommand"); });
    // A forgotten model is no longer in the mirrors and so drops out of the comparison.
    for (const auto& [id, mirror] : _mirrors)
        differences.AddRange(
            Json::Differences(Json::Write(*mirror), Json::Write(*_service.SharedModels().GetModel(id))));
    ThrowIfAny(differences, "device != service after " + commands);
}

}  // namespace Testing
