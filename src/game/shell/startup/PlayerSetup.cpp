#include "game/shell/startup/PlayerSetup.h"

#include "core/ScopeExit.h"
#include "engine/platform/Preferences.h"
#include "game/guilds/IShell.h"
#include "game/guilds/PlayerInfoController.h"
#include "game/shell/GameManager.h"
#include "game/shell/KillswitchManager.h"
#include "game/shell/ShellPreferences.h"
#include "game/shell/startup/ContentLoader.h"
#include "game/shell/startup/TutorialSetup.h"
#include "game/shell/utilities/Signal.h"
#include "game/ux/Popups.h"
#include "game/ux/popups/LoadingScreen.h"
#include "model/character/CharacterInventoryModel.h"
#include "model/character/EvolutionMaterialModel.h"
#include "model/character/XpItemModel.h"
#include "model/character/memories/MemoryModel.h"
#include "model/economy/CashierModel.h"
#include "model/economy/RewardCommands.h"
#include "model/economy/SoftSubscriptionsModel.h"
#include "model/missions/cases/CaseContainerModel.h"
#include "model/missions/dungeons/DailyDungeonModel.h"
#include "model/missions/social/SocialMissionsModel.h"
#include "model/missions/solo/SoloClueModel.h"
#include "model/missions/timed/TimedMissionModel.h"
#include "model/player/CreatePlayerCommand.h"
#include "model/player/PlayerModel.h"
#include "model/shop/ShopModel.h"
#include "model/support/FixCommands.h"
#include "model/tutorial/FTUEBattlesModel.h"
#include "model/tutorial/FTUEModel.h"
#include "model/world/EvidenceModel.h"
#include "model/world/LocationModel.h"
#include "pipeline/device/services/DeviceStorageService.h"

namespace Velmora {

using Engine::Routine;

namespace {

void ShowPlayerId() {
    // One that is still being made reads the id when it opens.
    if (const auto screen = Popups().GetFromCache<LoadingScreen>()) screen->UpdatePlayerID();
}

}  // namespace

Routine PlayerSetup::InitializePrimaryModelAndPlayerInfo() {
    _game.UpdateLoadingStep("InitializePrimaryModelAndPlayerInfo");
    _game.PlayerInfoController = New<PlayerInfoController>(_game.Pipeline, Guilds::ApplicationShell());

    if (!_game.VelmoraModel->Player) {
        // Nothing is saved until the player has been made: a refusal logs out, which would save half a player whom no
        // later start would complete.
        _game.Pipeline->EnableSaving = false;
        co_await _content.LoadKepForCreatePlayer();
        CreatePlayer();
        co_return;
    }

    RestorePlayerId();
    co_await CheckFixes();
    if (_game.VelmoraModel->RunFixes && !IsKillswitched(GameFeature::RunHotfixes)) {
        co_await CoRunFixes();
        co_return;
    }
    // Offline, the player's own record is a file of the save, read on the main thread: while the disk does not answer,
    // the start waits for it with every frame drawn.
    while (!TryToQueryOwnInfo()) co_await Engine::Until([] { return Lumo::Sdk::DeviceStorageService::IsAnswering(); });
    ShowPlayerId();
    _game.Execute<Model::ClearConsumedRewardsCommand>(_game.VelmoraModel->Cashier);
    co_await FetchTutorial(_game);
}

bool PlayerSetup::TryToQueryOwnInfo() {
    try {
        _game.PlayerInfoController->QueryPlayersOwnInfo();
        return true;
    } catch (const Lumo::Sdk::DiskNotAnsweringException&) {
        return false;
    }
}

void PlayerSetup::CreatePlayer() {
    _game.Execute<Model::CreatePlayerCommand>(_game.VelmoraModel);
    if (!_game.PipelineActive) return _game.SetLoadingState("Failed to create a new player\n" + _game.GetLastError());
    _game.Pipeline->EnableSaving = true;

    Engine::Preferences::SetString(ShellPreferences::PlayerId, _game.VelmoraModel->Player->Identifier);
    ShowPlayerId();
    PublishNewPlayer();
}

/// The id is stored as the player is created; preferences that were found damaged and begun anew lack it, though the
/// player's save is there.
void PlayerSetup::RestorePlayerId() {
    const std::string& identifier = _game.VelmoraModel->Player->Identifier;
    if (Engine::Preferences::GetString(ShellPreferences::PlayerId) != identifier) {
        Engine::Preferences::SetString(ShellPreferences::PlayerId, identifier);
    }
}

void PlayerSetup::PublishNewPlayer() {
    _game.PlayerInfoController->CacheOwnInfo(_game.PlayerInfoController->CreateOwnPlayerInfoDiscovery());
    _game.PlayerInfoController->UpdatePlayerInfo({}, true);
}

/// Ends when the service's answer has set, or cleared, the root's `RunFixes`.
Routine PlayerSetup::CheckFixes() {
    _game.UpdateLoadingStep("CheckFixes");
    if (IsKillswitched(GameFeature::RunHotfixes)) co_return;

    const Signal answered;
    const auto pipeline = _game.Pipeline;
    const EventToken listening = pipeline->OnCommandExecuted.Add([answered](const auto& command) {
        if (command.template Is<Model::CheckFixesResultsCommand>()) answered();
    });
    const ScopeExit stopListening([&] { pipeline->OnCommandExecuted.Remove(listening); });

    _game.Execute<Model::CheckFixesCommand>(_game.VelmoraModel);
    co_await answered.Called();
}

Routine PlayerSetup::CoRunFixes() {
    co_await _content.LoadKepForCreatePlayer();
    co_await _content.LoadRemainingKep();

    const Model::VelmoraModel& root = *_game.VelmoraModel;
    co_await _game.WhenLoaded(root.ShopModelDynamic, root.SoftSubscriptionsModelDynamic, root.CharacterInventoryDynamic,
                              root.XpItemInventoryDynamic, root.MemoryInventoryDynamic, root.EvolutionMaterialsDynamic,
                              root.TimedMissionsDynamic, root.CaseContainerDynamic, root.DailyDungeonDynamic,
                              root.LocationModelDynamic, root.EvidenceModelDynamic, root.SoloClueModelDynamic,
                              root.SocialMissonsModelDynamic, root.FTUEModelDynamic, root.FTUEBattlesModelDynamic);
    _game.Execute<Model::RunFixesCommand>(_game.VelmoraModel);
    // A refusal has its notice. Reloading over it would meet the same refusal for ever.
    if (_game.PipelineActive) _game.Reload();
}

}  // namespace Velmora
