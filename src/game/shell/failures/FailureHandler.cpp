#include "game/shell/failures/FailureHandler.h"

#include "core/logging/Console.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/Application.h"
#include "engine/platform/PatientReader.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/SaveHealth.h"
#include "engine/routines/Routine.h"
#include "engine/routines/Wait.h"
#include "game/shell/GameManager.h"
#include "game/ux/Localization.h"
#include "game/ux/Popups.h"
#include "game/ux/UXHelpers.h"
#include "game/ux/popups/ConfirmationPopup.h"
#include "game/ux/popups/NotificationPopup.h"
#include "pipeline/device/services/DeviceStorageService.h"
#include "runtime/BuildConfiguration.h"

namespace Velmora {

using Lumo::Sdk::SdkTransportError;
using Lumo::Sdk::ServerStatus;
using Lumo::Sdk::ServerStatusKind;

namespace {

struct Notice {
    std::string Title;
    std::string Message;
    std::string Button = Texts().GetText("LOC_UI_NETWORK_ERROR_RELOAD");
    Action<> OnButton = [] { Game().Reload(); };
    OpenFlags Flags = OpenFlags::Default;
    /// The help topic that it offers.
    std::string SupportDeskId{};
};

/// A failure that nobody is told of leaves the game without a way on.
Engine::Routine ShowInTurn(Notice notice) {
    while (IsAnotherKeptOpen()) co_await Engine::NextFrame();
    OpenOnTop<NotificationPopup>([notice](NotificationPopup& popup) {
        // Not as flags: the popup is shared with every other screen, and keeps those of its first opening.
        popup.ForceKeepOpen = notice.Flags == OpenFlags::ForceKeepOpen;
        popup.PauseGame = notice.Flags == OpenFlags::PauseGame;
        popup.Init(
            notice.Title, notice.Message, notice.Button, [notice](bool) { notice.OnButton(); }, notice.SupportDeskId);
    });
}

void Show(Notice notice) {
    Game().StartRoutine(ShowInTurn(std::move(notice)));
}

const char* TitleKeyOf(SdkTransportError kind) {
    switch (kind) {
        case SdkTransportError::Connection: return "LOC_UI_NETWORK_ERROR_TITLE_CONNECTION";
        case SdkTransportError::CreateSession: return "LOC_UI_NETWORK_ERROR_TITLE_CREATE_SESSION";
        case SdkTransportError::ExecuteCommand: return "LOC_UI_NETWORK_ERROR_TITLE_EXECUTE_COMMAND";
        case SdkTransportError::Unknown: return "LOC_UI_NETWORK_ERROR_TITLE_UNKNOWN";
        default: return "LOC_UI_NETWORK_ERROR_TITLE";
    }
}

Notice NoticeOf(SdkTransportError kind, const std::string& error) {
    const bool showsError = Kestrix::Sdk::BuildConfiguration::Active()->ShowDebugMenu;
    Notice notice{.Title = "Connection error",
                  .Message = Format("Problem connecting to server.\nError Type: {0}", kind),
                  .Button = "Reload",
                  .Flags = OpenFlags::ForceKeepOpen,
                  .SupportDeskId = Format("Error.{0}", kind)};
    if (Texts().LocalizationsLoaded()) {
        notice.Title = Texts().GetText(TitleKeyOf(kind));
        notice.Message = Texts().GetText("LOC_UI_NETWORK_ERROR_TEXT", kind, showsError ? error : "-");
        notice.Button = Texts().GetText("LOC_UI_NETWORK_ERROR_RELOAD");
    } else if (showsError) {
        notice.Message += "\nError Message: " + error;
    }
    return notice;
}

Notice UpdateNotice(bool sessionHasEnded) {
    const auto openStore = [sessionHasEnded] {
        Engine::Application::OpenUrl("market://details?id=" + Engine::Application::PackageId());
        // There is no game to go back to.
        if (sessionHasEnded) Show(UpdateNotice(true));
    };
    return {Texts().GetText("LOC_UI_UPDATE_APP_TITLE"), Texts().GetText("LOC_UI_UPDATE_APP_BODY"),
            Texts().GetText("LOC_UI_UPDATE_APP_BUTTON_LABEL"), openStore, OpenFlags::ForceKeepOpen};
}

Notice MaintenanceNotice(const ServerStatus& status, bool hasBegun) {
    std::string duration = UXHelpers::FormatTime(status.RelativeTime);
    if (duration.empty()) duration = "0";

    const std::string title = ToText(status.Type);
    if (hasBegun) return {title, Texts().GetText("LOC_UI_SERVER_STATUS_MAINTENANCE_MESSAGE", duration)};
    return {title, Texts().GetText("LOC_UI_SERVER_STATUS_MAINTENANCE_COMING_MESSAGE", duration),
            Texts().GetText("LOC_OK"), [] {}};
}

bool IsReady(const std::shared_future<Path>& future) {
    return future.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

/// Waits with every frame drawn until `isDone`, and says on the loading screen that the disk does not answer once it
/// has kept the game waiting as long as a read may be out before the disk is told as not answering: a disk that is
/// merely slow is not told as one that has stopped.
Engine::Routine WaitForTheDisk(std::function<bool()> isDone) {
    const auto patienceEnds = std::chrono::steady_clock::now() + Engine::PatientReader::c_unanswered;
    co_await Engine::Until([&] { return isDone() || std::chrono::steady_clock::now() >= patienceEnds; });
    if (isDone()) co_return;
    Console::LogWarning("The disk does not answer a change to the save; the game waits for it");
    Game().SetLoadingState(Texts().GetText("LOC_LOADING_DISK_NO_ANSWER"));
    co_await Engine::Until(isDone);
}

}  // namespace

Engine::Routine FailureHandler::BeginAnew() {
    using Lumo::Sdk::DeviceStorageService;
    try {
        const DeviceStorageService::Change forgetting = DeviceStorageService::HandForgettingTheSave();
        co_await WaitForTheDisk(
            [forgetting] { return forgetting.Done.wait_for(std::chrono::seconds(0)) == std::future_status::ready; });
        forgetting.Get();
    } catch (const std::exception& error) {
        Console::LogError(Format("Cannot begin anew: {0}", error.what()));
        co_return Game().Reload();
    }
    Game().ResetPlayer();
}

namespace {

/// A failure offline may come of a stored model that the session could not read, which the start could not see.
Optional<Path> FindDamageMet() {
    if (!Kestrix::Sdk::BuildConfiguration::Active()->OfflineMode) return std::nullopt;
    return Lumo::Sdk::DeviceStorageService::TakeDamageMet();
}

const char* SaveFailureKeyOf(Engine::SaveProblem problem) {
    switch (problem) {
        case Engine::SaveProblem::NoSpace: return "LOC_UI_SAVE_FAILED_NO_SPACE";
        case Engine::SaveProblem::NoPermission: return "LOC_UI_SAVE_FAILED_NO_PERMISSION";
        case Engine::SaveProblem::NoAnswer: return "LOC_UI_SAVE_FAILED_NO_ANSWER";
        default: return "LOC_UI_SAVE_FAILED_OTHER";
    }
}

}  // namespace

void FailureHandler::WatchSaves() {
    if (!_isWatchingSaves) {
        _isWatchingSaves = true;
        _watchingSaves =
            Engine::SaveHealth::Changed().Add([this](Engine::SaveProblem problem) { OnSaveProblem(problem); });
    }
    // The preferences are saved before the session starts as well, and a reload may have closed the notice of a save
    // that still fails before the player read it: either is told now, or never.
    const Engine::SaveProblem problem = Engine::SaveHealth::Now();
    if (problem != Engine::SaveProblem::None && problem != _toldSaveProblem) OnSaveProblem(problem);
}

FailureHandler::~FailureHandler() {
    if (_isWatchingSaves) Engine::SaveHealth::Changed().Remove(_watchingSaves);
}

void FailureHandler::OnSaveProblem(Engine::SaveProblem problem) {
    _toldSaveProblem = problem;
    *_isSaveNoticeOpen = true;
    const bool works = problem == Engine::SaveProblem::None;
    Show({.Title = Texts().GetText(works ? "LOC_UI_SAVE_RESTORED_TITLE" : "LOC_UI_SAVE_FAILED_TITLE"),
          .Message = Texts().GetText(works ? "LOC_UI_SAVE_RESTORED_BODY" : SaveFailureKeyOf(problem)),
          .Button = Texts().GetText("LOC_OK"),
          .OnButton = [open = _isSaveNoticeOpen] { *open = false; }});
}

void FailureHandler::OnScreenCleared() {
    if (std::exchange(*_isSaveNoticeOpen, false)) _toldSaveProblem = Engine::SaveProblem::None;
}

void FailureHandler::OnDamagedSave(const Path& file) {
    _game.PipelineActive = false;
    _game.StartRoutine(SetAsideAndAsk(file));
}

/// The copy is made on the save's writer, and waited for with every frame drawn: a disk that does not answer is told on
/// the loading screen, and the window closes meanwhile as ever.
Engine::Routine FailureHandler::SetAsideAndAsk(Path file) {
    using Lumo::Sdk::DeviceStorageService;
    // Without its preferences the game goes on from the save, but forgets this device's settings and, online, who the
    // player is.
    const bool isPreferences = file == Engine::Preferences::File();
    Optional<Path> copy;
    const char* uncopied = "LOC_UI_SAVE_DAMAGED_UNCOPIED_TEXT";
    try {
        const std::shared_future<Path> copying = DeviceStorageService::SetDamagedSaveAside();
        co_await WaitForTheDisk([copying] { return IsReady(copying); });
        copy = copying.get();
    } catch (const std::exception& error) {
        Console::LogError(Format("Cannot set the damaged save aside: {0}", error.what()));
        if (Engine::SaveProblemOf(error) == Engine::SaveProblem::NoAnswer)
            uncopied = "LOC_UI_SAVE_DAMAGED_UNANSWERED_TEXT";
    }
    Console::LogError(Format("The save is damaged: {0} (a copy: {1})", file.native(), copy.value_or("none").native()));
    _game.SetLoadingState(Format("Loading failed\nThe save is damaged\n{0}", file.native()));

    const std::string title = Texts().GetText("LOC_UI_SAVE_DAMAGED_TITLE");
    const std::string tryAgain = Texts().GetText("LOC_UI_SAVE_DAMAGED_TRY_AGAIN");
    // Beginning anew deletes the save, which is only safe once a copy of it is kept.
    if (!copy) {
        co_return Show({.Title = title,
                        .Message = Texts().GetText(uncopied, file.filename().native()),
                        .Button = tryAgain,
                        .Flags = OpenFlags::ForceKeepOpen});
    }
    const auto answer = [](bool tryAgain) {
        if (tryAgain) return Game().Reload();
        Game().StartRoutine(FailureHandler::BeginAnew());
    };
    const char* message = isPreferences ? "LOC_UI_PREFERENCES_DAMAGED_TEXT" : "LOC_UI_SAVE_DAMAGED_TEXT";
    OpenOnTop<ConfirmationPopup>([=](ConfirmationPopup& popup) {
        popup.Show(title, Texts().GetText(message, file.filename().native(), copy->native()), tryAgain,
                   Texts().GetText("LOC_UI_SAVE_DAMAGED_BEGIN_ANEW"), answer);
    });
}

void FailureHandler::OnUnreadableSave(const Path& file, const std::string& reason) {
    Console::LogError(Format("The save cannot be read: {0}", reason));
    _game.SetLoadingState(Format("Loading failed\nThe save cannot be read\n{0}", file.native()));
    _game.PipelineActive = false;
    Show({.Title = Texts().GetText("LOC_UI_SAVE_UNREADABLE_TITLE"),
          .Message = Texts().GetText("LOC_UI_SAVE_UNREADABLE_TEXT", file.filename().native(), reason),
          .Button = Texts().GetText("LOC_UI_SAVE_DAMAGED_TRY_AGAIN"),
          .OnButton =
              [] {
                  Engine::Preferences::Reload();
                  Game().Reload();
              },
          .Flags = OpenFlags::ForceKeepOpen});
}

void FailureHandler::OnError(SdkTransportError kind, const std::string& error) {
    Console::LogError(Format("Server error type: {0} error:{1}", kind, error));
    if (const Optional<Path> damaged = FindDamageMet()) {
        // What the session holds stands on a damaged save, and no save may now vouch for it.
        _game.Pipeline->EnableSaving = false;
        _game.Pipeline->Logout();
        return OnDamagedSave(*damaged);
    }
    _game.SetLoadingState(Format("Loading failed\n{0}\n{1}", kind, error));
    _game.PipelineActive = false;

    switch (kind) {
        case SdkTransportError::ForcedDisconnect: return _game.Reload();
        case SdkTransportError::CreateSession:
            if (_firstLoad && !std::exchange(_hasRetriedFirstLoad, true)) return _game.Reload();
            _game.UpdateLoadingStep("LoginError");
            _game.SetLoadingState(Format("Login failed\n{0}\n{1}", kind, error));
            [[fallthrough]];
        case SdkTransportError::Connection:
        case SdkTransportError::ExecuteCommand:
        case SdkTransportError::Unknown: _game.Pipeline->Logout();
    }
    Show(NoticeOf(kind, error));
    Engine::Analytics::CustomEvent("SdkTransportError", {{"ErrorType", ToText(kind)}, {"Error", error}});
}

void FailureHandler::OnServerStatus(const ServerStatus& status) {
    const bool endsSession = status.Severity == Lumo::Sdk::ServerStatusSeverity::Error;
    switch (status.Type) {
        case ServerStatusKind::UpgradeVersion: _game.ShouldUpdateApp = true; return Show(UpdateNotice(endsSession));
        case ServerStatusKind::Maintenance: return Show(MaintenanceNotice(status, endsSession));
        case ServerStatusKind::HostMaintenance:
            return Show({Texts().GetText("LOC_UI_SERVER_STATUS_HOST_MAINTENANCE_TITLE"),
                         Texts().GetText("LOC_UI_SERVER_STATUS_HOST_MAINTENANCE_MESSAGE")});
        case ServerStatusKind::AccountRestore:
            return Show({.Title = Texts().GetText("LOC_UI_GAME_RESTORED_TITLE"),
                         .Message = Texts().GetText("LOC_UI_GAME_RESTORED_BODY"),
                         .Flags = OpenFlags::PauseGame});
        default:
            if (!endsSession) return;
            _game.PipelineActive = false;
            // A session that is refused at its creation would otherwise be asked for again and again.
            _game.Pipeline->Logout();
            return Show({ToText(status.Type), status.Message});
    }
}

}  // namespace Velmora
