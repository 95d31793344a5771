/*
 * Runs the start of a session as one coroutine: content first, then the player, the tutorial, the
 * terms and the sign-in, and at the end the flag that lets LoadingProgress report completion.
 * Initial assets, the first scene and the additional downloads run beside it as routines of their
 * own. The controllers made on the way are stored in the game, and later steps take them from
 * there, so the order of the steps matters.
 */
#include "game/shell/startup/LoadingSequence.h"

#include "client/ui/localization/Localization.h"
#include "game/guilds/GuildController.h"
#include "game/guilds/IShell.h"
#include "game/guilds/InboxController.h"
#include "game/guilds/OfflineDiscovery.h"
#include "game/guilds/PlayerInfoController.h"
#include "game/map/SocialMissionsController.h"
#include "game/shell/GameManager.h"
#include "game/shell/KillswitchManager.h"
#include "game/shell/PresenceRefresher.h"
#include "game/shell/device/DeviceInfoHelper.h"
#include "game/shell/flow/SceneFlow.h"
#include "game/shell/services/SDKManager.h"
#include "game/shell/signin/SecondaryAuthenticatorController.h"
#include "game/shell/startup/AssetDownloads.h"
#include "game/shell/startup/Language.h"
#include "game/shell/startup/LoadingProgress.h"
#include "game/shell/startup/PlayerSetup.h"
#include "game/shell/startup/TutorialSetup.h"
#include "game/shell/terms/GdprManager.h"
#include "game/ux/Popups.h"
#include "game/ux/SoundSwitch.h"
#include "game/ux/popups/NotificationPopup.h"
#include "model/missions/social/SocialMissionsModel.h"
#include "model/player/AnalyticsCommands.h"
#include "model/player/PlayerModel.h"
#include "model/social/Discovery.h"
#include "model/support/ClearBattleSupportCommand.h"
#include "runtime/BuildConfiguration.h"
#include "service/commands/InboxCommands.h"

namespace Velmora {

using Engine::Routine;
using Kestrix::Sdk::UX::Globalization::Localization;
using Lumo::Sdk::SdkTransportError;

Routine LoadingSequence::LoadGame() {
    try {
        // Awaited inside the try, so that what a step throws, even after a suspension, still
        // reaches the error callback.
        co_await RunSteps();
    } catch (const std::exception& error) {
        _game.ErrorCallback(SdkTransportError::Unknown, ErrorText(error));
    }
}

Routine LoadingSequence::RunSteps() {
    co_await _content.LoadKillswitches();
    _game.Execute<Model::DeviceInfoAnalyticsCommand>(DeviceInfoHelper::GetDeviceInfo());
    _content.LoadSupportDeskKep();
    co_await _content.LoadInitialKep();
    // Only started here. The sequence goes on without waiting for the texts, and
    // LocalizationLoaded tells IsComplete when they have come.
    BeginLoadingLocalization();
    co_await _content.LoadAssetBundleCollection();

    SubscribeToPlatformInbox();
    co_await PlayerSetup(_game, _content).InitializePrimaryModelAndPlayerInfo();
    // It has failed, or it has fixed the save and begun a reload.
    if (!_game.PipelineActive) co_return;
    // From here on the player model exists, and the terms check, the inbox and the guilds below
    // read it without a test.
    _presence.WatchLevel();
    co_await SetFtueSteps(_game);

    // The popups that follow would cover a notice from the service, or be refused by it and never answered.
    co_await Engine::While([] { return Popups().IsOpen<NotificationPopup>(); });
    // Runs while the player may still be reading the terms or signing in. Nothing below waits for
    // it; IsComplete refuses entry until InitialAssetsLoaded is set.
    _game.StartRoutine(LoadInitialAssets(_game, _progress));
    co_await GdprCheck();
    // The inbox controller has to exist before the guild step, which passes it to the guild
    // controller and starts a routine on it.
    InitializeGameInbox();
    InitializeGuild();
    Guilds::AnswerDiscoveryOffline(_game.Pipeline, _game.PlayerInfoController, _game.GuildController);
    co_await BeginSecondaryAuthentication();

    // Not awaited, so the scene loads while the remaining content does.
    _game.StartRoutine(_scenes.BeginInitialSceneLoad());
    co_await _content.LoadRemainingKep();
    co_await _content.LoadKepForCreatePlayer();
    _content.LoadShopConfig();
    LoadSocialMissions();
    SetAudioSettings();

    // Comes after every step that entry depends on, because IsComplete returns false without
    // looking further until this flag is set. The downloads started after it do not hold up entry.
    _game.UpdateLoadingStep("ReadyToEnter");
    _progress.ReadyToEnter = true;
    _game.StartRoutine(DownloadAdditionalAssets(_game));
}

void LoadingSequence::BeginLoadingLocalization() {
    _game.UpdateLoadingStep("InitializeLocalization");
    // The handler is added before the language is applied, so that a change reported during that
    // call is not missed.
    Localization::Instance()->OnLanguageChanged.Add(this, &LoadingSequence::OnLanguageChanged);
    Language::ApplyStored();
}

void LoadingSequence::OnLanguageChanged(const std::string& code) {
    // One report is enough to mark the texts as loaded. Without the removal, each later change of
    // language would run this handler again.
    Localization::Instance()->OnLanguageChanged.RemoveAll(this);
    _progress.LocalizationLoaded = true;
    SDKManager::Instance()->SetLanguage(code);
}

void LoadingSequence::SubscribeToPlatformInbox() {
    _game.UpdateLoadingStep("SubscribeToPlatformInbox");
    // Support has taken the battle away from under the screens.
    _game.Pipeline->OnCommandExecuted.Add(this, [this](const Shared<Lumo::Sdk::ModelCommand>& command) {
        // Compares the addresses of the type descriptors, so only this exact command matches and
        // one derived from it would not.
        if (&command->GetType() != &TypeOf<Model::SupportCommands::ClearBattleSupportCommand>()) return;
        _game.ErrorCallback(SdkTransportError::ForcedDisconnect, "ClearBattleSupportCommand");
    });
    _game.Execute<Lumo::Sdk::SubscribeInboxCommand>();
}

void LoadingSequence::InitializeGameInbox() {
    _game.UpdateLoadingStep("InitializeGameInbox");
    _game.InboxController = New<Guilds::InboxController>(_game.Pipeline, _game.VelmoraModel->Player);
    // The inbox id is known only once the inbox has loaded, so the player's info receives it from
    // this event and not during the step itself. The inner function holds its own copy of the id.
    _game.InboxController->InboxLoaded.Add(this, [this](Guid inboxId, const auto&) {
        const auto setInbox = [inboxId](Model::Discovery::PlayerDataInfoDiscovery& info) { info.InboxId = inboxId; };
        _game.PlayerInfoController->UpdatePlayerInfo(setInbox, true);
    });
}

void LoadingSequence::InitializeGuild() {
    // With guilds switched off no controller is created here, and RunSteps passes on whatever the
    // game's GuildController then holds.
    if (IsKillswitched(GameFeature::Guilds)) return;
    _game.UpdateLoadingStep("InitializeGuild");
    _game.GuildController =
        New<Guilds::GuildController>(_game.VelmoraModel->Player, _game.Pipeline, _game.InboxController,
                                     _game.PlayerInfoController, Guilds::ApplicationShell());
    _game.GuildController->Init();
    // Started only after Init, and left to run by itself so that loading does not wait for answers
    // to join requests.
    _game.StartRoutine(_game.InboxController->CoProcessJoinRequestResponses(_game.GuildController));
}

Routine LoadingSequence::BeginSecondaryAuthentication() {
    if (IsKillswitched(GameFeature::SecondaryAuthentication) ||
        Kestrix::Sdk::BuildConfiguration::Active()->OfflineMode) {
        // Nobody is asked in this case, yet the flag must be set: it means that the prompt is
        // settled, and without a controller nothing else here would set it.
        _game.SecondaryAuthenticatorLoginPromptDone = true;
        co_return;
    }
    _game.UpdateLoadingStep("InitializeSecondaryAuthenticator");
    const auto signIn = _game.SecondaryAuthenticatorController = New<SecondaryAuthenticatorController>(_game);
    // The prompt appears only if the automatic login returns false. In both cases the sequence
    // stays at the wait below until the flag is set, so a path that never sets it would stop the
    // start here.
    if (!signIn->AutoLogin()) signIn->AskLogin(false);
    co_await Engine::Until([this] { return _game.SecondaryAuthenticatorLoginPromptDone; });
}

void LoadingSequence::LoadSocialMissions() {
    _game.UpdateLoadingStep("LoadSocialMissions");
    // The callback receives the missions when their model has loaded. The sequence does not wait
    // for that, so both mission lists may be filled after the game is ready to enter.
    _game.SubscribeToModelLoading(_game.VelmoraModel->SocialMissonsModelDynamic,
                                  Bind(this, [this](const auto& missions) {
                                      _game.SocialMissionsController->LoadCurrentUnderfireMissions(missions);
                                      _game.SocialMissionsController->LoadCurrentHVTMissions(missions);
                                  }));
}

void LoadingSequence::SetAudioSettings() {
    _game.UpdateLoadingStep("SetAudioSettings");
    SoundSwitch::Music.Apply();
    SoundSwitch::Effects.Apply();
}

}  // namespace Velmora
