#pragma once

#include <chrono>

#include "engine/routines/Wait.h"
#include "model/VelmoraModel.h"
#include "pipeline/CommandPipeline.h"
#include "runtime/SingletonBehaviour.h"

namespace Kestrix::Sdk::UX::Popup {
class PopupBase;
}

namespace Velmora {

namespace Guilds {
class GuildController;
class InboxController;
}  // namespace Guilds

namespace Model {
class DailyDungeonMission;
struct SupportDeskConfig;
template <class Row>
class ContentTable;
}  // namespace Model

class AutoSave;
class ChatTicker;
class FailureHandler;
class GameReloader;
class LeaderboardController;
class LoadingProgress;
class LoadingSequence;
class PlayerInfoController;
class PresenceRefresher;
class SceneFlow;
class SecondaryAuthenticatorController;
class SocialMissionsController;
class TransitionManager;
class TutorialTriggers;

/// The application controller: it lives in the first scene for as long as the process does, and through it every screen
/// reaches the running session. A routine started on it outlives scenes and popups, but not a reload. Its jobs are done
/// by the classes that docs/shell.md lists.
class GameManager final : public Kestrix::Sdk::Core::SingletonBehaviour<GameManager> {
public:
    static void Describe(TypeBuilder<GameManager>& type);

    static constexpr int TargetFrameRate = 30;

    // The session. A reload replaces all of these, so ask again instead of keeping one.

    Shared<Lumo::Sdk::CommandPipeline> Pipeline;
    /// Empty until the session has been created, and during a reload.
    Shared<Model::VelmoraModel> VelmoraModel;
    Shared<Velmora::LeaderboardController> LeaderboardController;
    Shared<Velmora::SocialMissionsController> SocialMissionsController;
    Shared<Velmora::PlayerInfoController> PlayerInfoController;
    Shared<Guilds::InboxController> InboxController;
    /// Empty when guilds are switched off.
    Shared<Guilds::GuildController> GuildController;
    /// Empty offline, and when the sign-in is switched off.
    Shared<Velmora::SecondaryAuthenticatorController> SecondaryAuthenticatorController;
    Shared<Model::ContentTable<Model::SupportDeskConfig>> SupportDeskConfig;
    /// By the outside service's key.
    OrderedMap<std::string, std::string> ServiceTokens;

    /// From the login until the first failure.
    bool PipelineActive = false;
    /// The service has refused this version of the application. No reload clears it.
    bool ShouldUpdateApp = false;
    bool SecondaryAuthenticatorLoginPromptDone = false;
    /// A saved game is being restored, so the running one must not be entered.
    bool GameWillRestart = false;
    /// Between refreshes of the player's public record, in milliseconds.
    int64_t OnlineUpdateInterval = 60'000;

    Handle<Velmora::TransitionManager> TransitionManager;
    Handle<Velmora::ChatTicker> ChatTickerTemplate;
    Handle<Velmora::ChatTicker> ChatTicker;

    // Commands, content and models

    template <class Command, class... Args>
    void Execute(Args&&... arguments) {
        Pipeline->ExecuteCommand(New<Command>(std::forward<Args>(arguments)...));
    }

    /// Why the command would be refused now, or nothing. A refused command ends the session, so a screen asks first.
    template <class Command, class... Args>
    std::optional<Lumo::Sdk::Refusal> Check(Args&&... arguments) const {
        return Check(Command(std::forward<Args>(arguments)...));
    }
    std::optional<Lumo::Sdk::Refusal> Check(const Lumo::Sdk::ModelCommand& command) const {
        return command.Check({Content(), Pipeline->Time()});
    }

    Lumo::Sdk::IContentManager& Content() const { return Pipeline->ContentManager(); }

    /// Calls back at once when the model is loaded, else when it arrives, which may be never: `Bind` the callback.
    template <class T>
    void SubscribeToModelLoading(const Lumo::Sdk::ModelRef<T>& model,
                                 std::type_identity_t<Action<Shared<T>>> callback) {
        Pipeline->LoadModel(model, std::move(callback));
    }

    /// The same for any number of models, with one call that receives them all:
    ///
    ///     SubscribeToMultipleModelLoading(std::tuple(root.ShopModelDynamic, root.Gacha), Bind(this, &Shop::Fill));
    template <class... T>
    void SubscribeToMultipleModelLoading(const std::tuple<Lumo::Sdk::ModelRef<T>...>& models,
                                         std::type_identity_t<Action<Shared<T>...>> callback) {
        const auto onArrival = AfterCalls(sizeof...(T), [models, callback = std::move(callback)] {
            std::apply([&](const auto&... model) { callback(model.Ref()...); }, models);
        });
        std::apply([&](const auto&... model) { (Pipeline->LoadModel(model, [=](auto) { onArrival(); }), ...); },
                   models);
    }

    /// For routines: `co_await Game().WhenLoaded(root.ShopModelDynamic, root.Gacha);`
    template <class... T>
    Engine::Wait WhenLoaded(const Lumo::Sdk::ModelRef<T>&... models) {
        (Pipeline->LoadModel(models, [](auto) {}), ...);
        return Engine::Until([=] { return (models.IsAttached() && ...); });
    }

    static bool CheckModelsAreNotNull(const auto&... models) { return (static_cast<bool>(models) && ...); }

    /// Grants what the cashier's entry holds, unless its command would refuse it (done already, not the player's yet,
    /// or no such entry), and calls back.
    void ConsumeReward(int64_t rewardEntryId, Action<> callback = {});
    /// Publishes the sum of the ten highest power ratings, if there is a leaderboard.
    void UpdateTeamPowerToLeaderboard();

    // Loading

    /// What the loading screen shows.
    const std::string& GetLoadingState() const;
    void SetLoadingState(std::string state);
    /// Shows the step and reports it to analytics, unless it is the last one again.
    void UpdateLoadingStep(const std::string& stepName, const std::string& sceneName = {});
    bool IsReadyToEnter();
    /// Stores and applies a language; without a code, that of the player's settings.
    void UpdateLanguage(std::string code = {});

    // Scenes

    /// Leaves for the street, and reopens on the map whichever mission is given.
    void ReturnToStreet(Guid hvtMissionToReturnTo = {},
                        Shared<Model::DailyDungeonMission> dailyDungeonMissionToReturnTo = {});
    /// Enters the player's current street once the game is ready.
    void LoadScene();
    /// Plays the opening sequence instead if that is due.
    void GoToVerdictSceneOrFirstLocation();
    /// Makes the one chat ticker, or moves it.
    void SetChatTicker(Engine::SceneObject& position);

    // The tutorial

    /// Raised at the end of the frame in which a popup called `NotifyUIReady`.
    Event<Handle<Kestrix::Sdk::UX::Popup::PopupBase>> PopupUIReady;

    /// For a popup whose intro has ended and whose content is in place.
    void NotifyUIReady(Handle<Kestrix::Sdk::UX::Popup::PopupBase> popup);
    /// Opens the tutorial's overlay if the current step waits for the game, or for the battle on top.
    void CheckAndDisplayFTUE();
    void OpenFTUEPopup();
    /// Asks for the player's name where one is due. After the tutorial it only calls back if it did not have to ask.
    void BeginCheckPlayerName(Action<> callback);
    /// Completes the verdict step where it is the next one, and only then calls `completed`.
    void MarkFTUEVerdictDone(Action<> completed = {});

    // Shortcuts through the opening, for developers.
    void SkipOpeningSequence();
    /// Gives a player who has no character yet the first of the opening's candidates, as if chosen there.
    void AutopickPlayerCharacter();
    void ProgressCaseFileMission(int32_t caseMissionId);

    // Failures and the reload

    void ErrorCallback(Lumo::Sdk::SdkTransportError errorType, const std::string& error);
    /// The text of the last failure reported through `ErrorCallback`.
    const std::string& GetLastError() const { return _lastError; }
    void ServerStatusCallback(const Lumo::Sdk::ServerStatus& status);
    /// Tears the game down to an empty scene and starts it again.
    void Reload();
    /// The same, as a device that has never played.
    void ResetPlayer();

private:
    friend class GameReloader;

    /// A callback that runs `action` on its last call.
    static Action<> AfterCalls(int count, Action<> action);

    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

    void OnCreated();
    void CreatePipeline();
    void DropSession();
    Engine::Routine StartLogging();
    Engine::Routine InitializeOnceTheDiskAnswers();
    void ShowTheDiskWaitedFor();
    void InitializeGame();
    void LoginCallback(const Shared<Lumo::Sdk::PrimaryModel>& primaryModel);
    void OnServiceTokensCreated(const OrderedMap<std::string, std::string>& tokens);

    Shared<LoadingProgress> _progress;
    Shared<FailureHandler> _failures;
    std::string _lastError;
    Shared<GameReloader> _reloader;

    // These belong to one session, so that what is bound to them ends with it.
    Shared<LoadingSequence> _loading;
    Shared<SceneFlow> _scenes;
    Shared<TutorialTriggers> _tutorial;
    Shared<PresenceRefresher> _presence;
    /// Offline only: online, the service keeps the player.
    Shared<AutoSave> _autoSave;
    /// What the loading screen said before it told that the disk does not answer the save, while it does.
    Optional<std::string> _stateBeforeTheDisk;
    /// Since when the save's reads have gone unanswered, offline.
    Optional<std::chrono::steady_clock::time_point> _diskUnansweredSince;
};

/// `*GameManager::Instance()`.
GameManager& Game();

}  // namespace Velmora
