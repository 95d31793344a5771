#include "game/shell/failures/GameReloader.h"

#include "client/media/bundles/AssetBundleManager.h"
#include "engine/assets/Resources.h"
#include "engine/platform/Preferences.h"
#include "game/assets/CharacterLoader.h"
#include "game/assets/IconHolders.h"
#include "game/shell/GameManager.h"
#include "game/shell/ShellPreferences.h"
#include "game/shell/failures/FailureHandler.h"
#include "game/shell/utilities/Signal.h"
#include "game/tutorial/FTUEManager.h"
#include "game/ux/Popups.h"
#include "game/ux/widgets/LoadingIndicator.h"
#include "pipeline/device/DeviceCommandPipeline.h"
#include "pipeline/device/services/DeviceStorageService.h"

namespace Velmora {

using namespace Engine;

namespace {

constexpr float c_secondsBetweenLooksAtTheBundles = 1;

Routine ClearScreen() {
    LoadingIndicator::Reset();
    const auto emptyScene = Scenes::LoadAsync("DummyLoadingScene");
    Popups().DestroyPopups();
    co_await emptyScene;

    // The scene that has just gone may have opened more on its way out.
    Popups().DestroyPopups();
    co_await Until([] { return Popups().Owner().ChildCount() == 0; });
}

Routine ResetAssetBundleManager() {
    const auto bundles = Kestrix::Sdk::AssetBundleManager::AssetBundleManager::Instance();
    bundles->CancelAllAssetBundleDownloads();
    // In real time, for a notice may have paused the game.
    while (bundles->HasActiveHandlers()) co_await RealSeconds(c_secondsBetweenLooksAtTheBundles);

    const Signal unloaded;
    bundles->UnloadAllAssetBundles(true, unloaded);
    co_await unloaded.Called();
    bundles->UnloadCollection();
}

/// The deletion of the player's files is waited for with frames drawn, and a short while at most: on a disk that does
/// not answer it is done in turn when it does, and the start's reads find the files gone meanwhile.
Routine ForgetPlayer() {
    using namespace ShellPreferences;
    using Lumo::Sdk::DeviceStorageService;
    for (const char* key : {DeviceToken, PlayerId, PlayerFullName, FTUEChoice}) Preferences::DeleteKey(key);
    const DeviceStorageService::Change forgetting = DeviceStorageService::HandForgettingThePlayer();
    const auto patienceEnds = std::chrono::steady_clock::now() + DeviceStorageService::c_patience;
    const auto isDone = [&] { return forgetting.Done.wait_for(std::chrono::seconds(0)) == std::future_status::ready; };
    co_await Until([&] { return isDone() || std::chrono::steady_clock::now() >= patienceEnds; });
    if (!isDone()) forgetting.GiveUp();
    forgetting.Get();
}

}  // namespace

void GameReloader::Start() {
    if (_reloading.IsRunning()) return;
    _game.PipelineActive = false;
    _game.StopAllRoutines();
    Lumo::Sdk::DeviceCommandPipeline::Destroy(_game.Pipeline);
    _reloading = _game.StartRoutine(ReloadRoutine());
}

Routine GameReloader::ReloadRoutine() {
    co_await ClearScreen();
    _game._failures->OnScreenCleared();
    co_await ResetAssetBundleManager();
    ResetIconHolders();
    CharacterLoader::Instance()->ClearCache();
    FTUEManager::Instance()->ForgetProgress();
    Resources::ReleaseUnused();
    if (std::exchange(ForgetsPlayer, false)) co_await ForgetPlayer();
    UpdatePreferences();

    _game.SetLoadingState("Reloading");
    _game.DropSession();
    // This stops the routine too, which runs on to its end because it does not wait again.
    _game.OnCreated();
    _game.StartRoutine(_game.InitializeOnceTheDiskAnswers());
}

void GameReloader::UpdatePreferences() {
    if (std::exchange(FollowsAccountRestore, false)) Preferences::SetString(ShellPreferences::FTUEChoice, "Play");
    Preferences::Save();
}

}  // namespace Velmora
