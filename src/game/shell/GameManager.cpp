// The controller's life and its sessions. What it does for screens is in GameServices.cpp.

#include "game/shell/GameManager.h"

#include "client/media/analytics/ClientAnalyticsManager.h"
#include "client/ui/localization/ContentLocalizationProvider.h"
#include "client/ui/localization/Localization.h"
#include "core/types/Describe.h"
#include "engine/platform/Device.h"
#include "engine/platform/PatientReader.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/SaveHealth.h"
#include "engine/platform/Screen.h"
#include "engine/scene/PerHost.h"
#include "engine/scene/Time.h"
#include "game/location/travel/TransitionManager.h"
#include "game/map/SocialMissionsController.h"
#include "game/shell/AutoSave.h"
#include "game/shell/LeaderboardController.h"
#include "game/shell/PresenceRefresher.h"
#include "game/shell/ShellPreferences.h"
#include "game/shell/failures/FailureHandler.h"
#include "game/shell/failures/GameReloader.h"
#include "game/shell/flow/SceneFlow.h"
#include "game/shell/flow/TutorialTriggers.h"
#include "game/shell/services/SDKManager.h"
#include "game/shell/startup/LoadingProgress.h"
#include "game/shell/startup/LoadingSequence.h"
#include "game/shell/startup/SessionOptions.h"
#include "game/shell/utilities/ClientUtils.h"
#include "game/ux/Localization.h"
#include "game/ux/Popups.h"
#include "game/ux/hud/ChatTicker.h"
#include "game/ux/popups/LoadingScreen.h"
#include "model/content/SocialTables.h"
#include "pipeline/device/DeviceCommandPipeline.h"
#include "pipeline/device/services/DeviceStorageService.h"
#include "runtime/BuildConfiguration.h"
#include "service/serialization/JsonSerializer.h"

namespace Velmora {

using namespace Engine;
using Kestrix::Sdk::BuildConfiguration;
using Kestrix::Sdk::Analytics::ClientAnalyticsManager;

namespace {

/// How long the start waits for the analytics' first pass, in real time, since the disk may not answer at all.
constexpr std::chrono::seconds c_analyticsPatience{3};

/// Looks into the data folder for the start, which reads the save there on the main thread: a disk that does not
/// answer is told as one that does not answer a save, and its coming back as saved again.
struct DataFolderReader {
    PatientReader Reader{[](bool isAnswering) {
        SaveHealth::Tell("data folder", isAnswering ? SaveProblem::None : SaveProblem::NoAnswer);
    }};
};

void ConfigureProcess() {
    LogManager::SetLogLevel(BuildConfiguration::Active()->DefaultLogLevel);
    LogManager::SetUdpEndpoint(BuildConfiguration::Active()->LogUdpEndpoint);
    Screen::SetVerticalSync(false);
    Host::SetTargetFrameRate(GameManager::TargetFrameRate);
}

/// Packaged, because support must be within reach when the service is not.
Shared<Model::SupportDeskConfigList> ReadPackagedSupportDeskConfig() {
    using Table = Model::SupportDeskConfigList;
    return Lumo::Sdk::JsonSerializer::Default().DeserializeWithType<Table>(
        ClientUtils::LoadFileFromStreamingAssets(Table::Path()));
}

void UsePackagedTexts(const Shared<Lumo::Sdk::CommandPipeline>& pipeline) {
    using namespace Kestrix::Sdk::UX::Globalization;
    const auto provider = Localization::Instance().Cast<ContentLocalizationProvider>();
    provider->Initialize(pipeline, Localization::DefaultLanguage());
}

Optional<Bytes> ReadDeviceToken() {
    const std::string stored = Preferences::GetString(ShellPreferences::DeviceToken);
    if (stored.empty()) return {};
    try {
        return FromBase64(stored);
    } catch (const FormatException&) {
        return {};
    }
}

/// The preferences hold who the player is, online too; the models are the player's only copy offline. A save that
/// cannot be read at all is left to the session, which reports it as it loads.
Optional<Path> FindDamagedSave() {
    if (Optional<Path> preferences = Preferences::FindDamage()) return preferences;
    if (!BuildConfiguration::Active()->OfflineMode) return std::nullopt;
    try {
        return Lumo::Sdk::DeviceStorageService::FindDamage();
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

void StoreDeviceToken(const Bytes& token) {
    Preferences::SetString(ShellPreferences::DeviceToken, ToBase64(token));
    Preferences::Save();
}

}  // namespace

DESCRIBE(GameManager) {
    type.Base<SingletonBehaviour>().FIELDS(OnlineUpdateInterval, ChatTickerTemplate).REQUIRED_FIELDS(TransitionManager);
}

GameManager& Game() {
    return *GameManager::Instance();
}

void GameManager::OnCreate() {
    SetInstance(this);
    _progress = New<LoadingProgress>();
    _failures = New<FailureHandler>(*this);
    _reloader = New<GameReloader>(*this);
    OnCreated();
}

void GameManager::OnStart() {
    StartRoutine(StartLogging());
}

/// Everything that comes before a session is asked for, at the start and in every reload.
void GameManager::OnCreated() {
    StopAllRoutines();
    ConfigureProcess();
    // `ShouldUpdateApp` stays: no reload makes this version of the application one that the service takes.
    GameWillRestart = SecondaryAuthenticatorLoginPromptDone = false;
    _progress->Restart();
    SupportDeskConfig = ReadPackagedSupportDeskConfig();

    CreatePipeline();
    UsePackagedTexts(Pipeline);
    OpenOnTop<LoadingScreen>();
    UpdateLoadingStep("Awake");
    ClientUtils::SendClientDeviceAnalytics();

    LeaderboardController = New<Velmora::LeaderboardController>(Pipeline);
    SocialMissionsController = New<Velmora::SocialMissionsController>(Pipeline);
    _presence = New<PresenceRefresher>(*this);
    _tutorial = New<TutorialTriggers>(*this);
    _scenes = New<SceneFlow>(*this, *_presence);
    _loading = New<LoadingSequence>(*this, *_progress, *_scenes, *_presence);
    _autoSave = nullptr;
}

void GameManager::CreatePipeline() {
    Lumo::Sdk::PipelineOptions options = DescribeSession();
    options.OnSessionCreated = Bind(this, [this](const auto& primary, const auto&) { LoginCallback(primary); });
    options.OnDeviceTokenCreated = StoreDeviceToken;
    options.OnServiceTokensCreated = Bind(this, &GameManager::OnServiceTokensCreated);
    options.OnError = Bind(this, &GameManager::ErrorCallback);
    options.OnServerStatus = Bind(this, &GameManager::ServerStatusCallback);

    const bool offline = BuildConfiguration::Active()->OfflineMode;
    Pipeline = Lumo::Sdk::DeviceCommandPipeline::Create(New<Model::VelmoraModel>(), offline);
    Pipeline->Setup(std::move(options));
    ClientAnalyticsManager::Instance()->SetCommandPipeline(Pipeline);
}

void GameManager::DropSession() {
    VelmoraModel = nullptr;
    PlayerInfoController = nullptr;
    InboxController = nullptr;
    GuildController = nullptr;
    SecondaryAuthenticatorController = nullptr;
    ServiceTokens.Clear();
    if (ChatTicker) ChatTicker->Owner().Destroy();
}

/// What an earlier run could not upload goes first, unless the disk does not answer the analytics: then the start goes
/// on, and the player hears that the disk does not answer, as of a save, until the analytics have done their pass. A
/// data folder that does not answer at all is waited for, and told the same way.
Routine GameManager::StartLogging() {
    struct Flush {
        bool IsDone = false;
        bool IsLate = false;
    };
    const auto flush = std::make_shared<Flush>();
    ClientAnalyticsManager::Instance()->FlushCache([flush] {
        flush->IsDone = true;
        if (flush->IsLate) SaveHealth::Tell("analytics", SaveProblem::None);
    });
    const auto patienceEnds = std::chrono::steady_clock::now() + c_analyticsPatience;
    co_await Until([&] { return flush->IsDone || std::chrono::steady_clock::now() >= patienceEnds; });
    if (!flush->IsDone) {
        flush->IsLate = true;
        LogManager::GetLogger<GameManager>().Warn(
            "The disk has not answered the analytics for {0} s; the start goes on", c_analyticsPatience.count());
        SaveHealth::Tell("analytics", SaveProblem::NoAnswer);
    }
    StartRoutine(InitializeOnceTheDiskAnswers());
}

/// The save is read on the main thread, so a start or a reload first looks for its first file without waiting, and
/// while the disk does not answer it waits with every frame drawn, as one that holds a change holds every look into its
/// folder.
Routine GameManager::InitializeOnceTheDiskAnswers() {
    PatientReader& dataFolder = PerHost<DataFolderReader>().Reader;
    const auto began = std::chrono::steady_clock::now();
    while (dataFolder.Read(Preferences::DamagedFile()).Outcome == PatientReader::Outcome::NoAnswer) {
        LogManager::GetLogger<GameManager>().Warn("The disk does not answer the data folder; the start waits for it");
        // A disk that is merely slow answers meanwhile, and is not told as one that has stopped.
        co_await Until([&] {
            return dataFolder.IsAnswering() || std::chrono::steady_clock::now() - began >= PatientReader::c_unanswered;
        });
        // On the loading screen, since notices are told from the start of the session, which this waits for.
        if (!dataFolder.IsAnswering() &&
            Kestrix::Sdk::UX::Globalization::Localization::Instance()->AppPackageLoaded()) {
            SetLoadingState(Texts().GetText("LOC_LOADING_DISK_NO_ANSWER"));
        }
        co_await Until([&] { return dataFolder.IsAnswering(); });
    }
    InitializeGame();
}

void GameManager::InitializeGame() {
    LogManager::GetLogger<GameManager>().Debug("Loading Game");
    const Optional<Bytes> deviceToken = ReadDeviceToken();
    _failures->OnSessionRequested(deviceToken.has_value());
    UpdateLoadingStep("InitializeGame");

    if (const Optional<std::string> unreadable = Preferences::Unreadable()) {
        return _failures->OnUnreadableSave(Preferences::File(), *unreadable);
    }
    if (const Optional<Path> damaged = FindDamagedSave()) return _failures->OnDamagedSave(*damaged);
    if (!BuildConfiguration::Active()->OfflineMode && Device::Reachability() == NetworkReachability::NotReachable) {
        return ErrorCallback(Lumo::Sdk::SdkTransportError::Connection, "NoInternetConnection");
    }
    Pipeline->CreateSession(deviceToken);
}

void GameManager::OnServiceTokensCreated(const OrderedMap<std::string, std::string>& tokens) {
    for (const auto& [service, token] : tokens) SDKManager::Instance()->SetUserIdService(token, service);
    ServiceTokens = tokens;
}

void GameManager::LoginCallback(const Shared<Lumo::Sdk::PrimaryModel>& primaryModel) {
    PipelineActive = true;
    UpdateLoadingStep("LoginCompleted");
    VelmoraModel = primaryModel.Cast<Model::VelmoraModel>();
    _failures->OnSessionCreated();
    if (BuildConfiguration::Active()->OfflineMode) _autoSave = New<AutoSave>(Pipeline, VelmoraModel);
    _failures->WatchSaves();
    StartRoutine(_loading->LoadGame());
}

void GameManager::OnUpdate() {
    ShowTheDiskWaitedFor();
    if (!PipelineActive) return;
    _presence->Update();
    if (_autoSave) _autoSave->Update();
}

/// Offline the session reads the save on the main thread, and waits for a disk that does not answer with every frame
/// drawn: the loading screen says so meanwhile, as the start does before the session, once a read has been out for as
/// long as a disk that is merely slow takes.
void GameManager::ShowTheDiskWaitedFor() {
    const auto now = std::chrono::steady_clock::now();
    if (!BuildConfiguration::Active()->OfflineMode || Lumo::Sdk::DeviceStorageService::IsAnswering()) {
        _diskUnansweredSince.reset();
    } else if (!_diskUnansweredSince) {
        _diskUnansweredSince = now;
    }
    const bool isWaiting = _diskUnansweredSince && now - *_diskUnansweredSince >= PatientReader::c_unanswered &&
                           Kestrix::Sdk::UX::Globalization::Localization::Instance()->AppPackageLoaded();
    if (isWaiting == _stateBeforeTheDisk.has_value()) return;
    const std::string& waiting = Texts().GetText("LOC_LOADING_DISK_NO_ANSWER");
    if (isWaiting) {
        _stateBeforeTheDisk = GetLoadingState();
        SetLoadingState(waiting);
    } else if (GetLoadingState() == waiting) {
        SetLoadingState(*std::exchange(_stateBeforeTheDisk, std::nullopt));
    } else {
        _stateBeforeTheDisk.reset();
    }
}

void GameManager::OnApplicationPause(bool paused) {
    if (paused && PipelineActive && BuildConfiguration::Active()->OfflineMode) Pipeline->SaveModels();
}

void GameManager::OnApplicationQuit() {
    Lumo::Sdk::DeviceCommandPipeline::Destroy(Pipeline);
}

void GameManager::ErrorCallback(Lumo::Sdk::SdkTransportError errorType, const std::string& error) {
    _lastError = error;
    _failures->OnError(errorType, error);
}

void GameManager::ServerStatusCallback(const Lumo::Sdk::ServerStatus& status) {
    if (status.Type == Lumo::Sdk::ServerStatusKind::AccountRestore) {
        _progress->ReadyToEnter = false;
        _reloader->FollowsAccountRestore = true;
    }
    _failures->OnServerStatus(status);
}

void GameManager::Reload() {
    _reloader->Start();
}

void GameManager::ResetPlayer() {
    _reloader->ForgetsPlayer = true;
    Time::SetScale(1);
    Reload();
}

}  // namespace Velmora
