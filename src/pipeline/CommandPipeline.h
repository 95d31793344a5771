#pragma once

#include <deque>

#include "core/types/TypeInfo.h"
#include "pipeline/link/Session.h"
#include "service/commands/ModelCommand.h"
#include "service/content/IContentManager.h"
#include "service/host/SharedModelManager.h"
#include "service/models/ModelRef.h"

namespace Lumo::Sdk {

class GameManager;
class IClientCommandExecutionContext;
class IClientContentService;
class IClientInboxService;
class IClientSaveContext;
class ICommandPipelineFilter;
class IGameEntryPoint;
class ISharedMessage;
struct LeaderboardEntry;

/// The client's end of the game service: everything else executes commands, reads the time and loads models, content
/// and discovery records through it. Trouble with the service is never thrown; it goes to the options' `OnError`.
/// Main thread only. Callbacks may run at once or much later: bind them to their owner.
class CommandPipeline final : public Object {
public:
    struct Dependencies {
        Shared<IGameEntryPoint> Game;
        std::string DeviceOSFamily;

        /// Its content and inbox services must be of the client kinds.
        Shared<IClientCommandExecutionContext> Context;
        Shared<IClientSaveContext> SaveContext;
        Shared<ICommandPipelineTransport> Transport;
        Shared<ILoggingService> Log;
        ServiceLink::Clock DeviceClock;
    };

    explicit CommandPipeline(Dependencies dependencies);
    ~CommandPipeline() override;

    /// After a command has run on the device and been queued for the service.
    Event<Shared<ModelCommand>> OnCommandExecuted;

    /// The model's id and its mirror, which is empty when the service has no such model for this player.
    Event<Guid, Shared<SharedModel>> OnSharedModel;

    /// The model's id as text, and its typed payload.
    Event<std::string, Bytes> OnSharedModelChanged;

    /// The model's id. The command is always empty: watch the model to learn what ran.
    Event<Guid, Shared<ISharedCommand>> OnSharedCommandExecuted;

    /// The broker, its sequence, the sender and the message.
    Event<Guid, int64_t, Guid, Shared<ISharedMessage>> OnSharedMessage;

    /// The broker, its current sequence and the subscriber's request id.
    Event<Guid, int64_t, int64_t> OnSubscribeBroker;

    /// A broker or a shared model; a model's mirror is already unloaded.
    Event<Guid> OnUnsubscribeBroker;

    /// The leaderboard, the count, the number skipped and the entries.
    Event<Guid, int32_t, int32_t, List<LeaderboardEntry>> OnGetLeaderboard;

    /// Whether a model request carries the stored copy's checksum, so that the service may answer without data.
    bool EnableModelCaching = false;

    /// Cleared while the models are not fit to be stored.
    bool EnableSaving = true;

    // Sessions

    /// Only while disconnected.
    CommandPipeline& Setup(PipelineOptions options);
    void AddFilter(Shared<ICommandPipelineFilter> filter);
    void SetEnableAnalyticsEvents(bool enable) { _link.EnableAnalyticsEvents = enable; }

    /// Without a token the service makes a new player.
    void CreateSession(Optional<Bytes> deviceToken);

    /// Checks the time-outs, and tries again the model loads that wait for the disk. To be called about once a second.
    void Update();
    void ForceReconnect() { _session.Reconnect(); }
    /// Hands the loaded models over to be stored, and returns while they are written: for saves during play.
    void StartSavingModels();
    /// Stores the loaded models, and returns once they and every earlier save are on the disk, or have failed: before
    /// the process may end.
    void SaveModels();

    /// Saves and disconnects. Unacknowledged requests are kept for the next session.
    void Logout();

    /// Lets go of the filters.
    void Dispose();

    ConnectionState State() const { return _link.State; }
    Guid PublicId() const { return _session.PublicId(); }
    const Bytes& SessionToken() const { return _session.Id(); }

    /// The service's clock, in Unix milliseconds.
    int64_t Time() const { return _link.Time(); }
    int64_t TimeSinceLastMessage() const { return Time() - _link.LastReceivedMessageTime; }

    // Commands and models. Each new session replaces the models, the content and the mirrors.

    /// Runs the command on the local models at once and queues it for the service. A refusal goes to `OnError`.
    void ExecuteCommand(const Shared<ModelCommand>& command);

    /// Empty until a session has been created.
    Shared<PrimaryModel> Primary() const;

    /// Calls back at once when the reference is attached already.
    template <class T>
    void LoadModel(const ModelRef<T>& reference, std::type_identity_t<Action<Shared<T>>> callback) {
        if (const Shared<T> model = reference.Ref()) return callback(model);
        LoadModel(
            reference, [reference, callback = std::move(callback)] { callback(reference.Ref()); },
            TypeOf<T>().FullName());
    }

    /// An absent reference stands for the primary model.
    void LoadModel(const ModelRefBase& reference, Action<> callback, const Optional<std::string>& modelName);

    /// `watcher` is whatever `Event::Add` and `Event::Remove` take; it receives the sender and the command.
    template <class... Watcher>
    auto RegisterOnSharedCommandExecuted(const Shared<SharedModel>& model, Watcher&&... watcher) {
        return _sharedModelManager->RegisterOnSharedCommandExecuted(model, std::forward<Watcher>(watcher)...);
    }
    template <class... Watcher>
    void UnregisterOnSharedCommandExecuted(const Shared<SharedModel>& model, Watcher&&... watcher) {
        _sharedModelManager->UnregisterOnSharedCommandExecuted(model, std::forward<Watcher>(watcher)...);
    }

    // Content and discovery. Each request returns its transaction id.

    /// Throws until a session has been created.
    IContentManager& ContentManager() const;

    /// A path can be loaded once in a session.
    Guid LoadContent(const std::string& definitionType, const std::string& path, bool loadToServerModel,
                     Action<const Content&> callback);

    template <class T>
    void LoadContent(const std::string& path, bool loadToServerModel, Action<Shared<T>> callback) {
        LoadContent(ShortName<T>(), path, loadToServerModel,
                    [callback = std::move(callback)](const Content& content) { callback(content.Cast<T>()); });
    }

    /// The request still completes, without its callback.
    void CancelContentRequest(Guid transactionId);

    /// Prefixes a relative address with the session's content base address.
    std::string ResolveCdnUrl(const std::string& url) const;

    template <class Record>
    Guid Discover(const std::string& queryName, List<std::string> parameters, Action<List<Shared<Record>>> callback) {
        return Discover(ShortName<Record>(), queryName, std::move(parameters), AsRecords(std::move(callback)));
    }

    template <class Record>
    Guid GetDiscoverable(List<std::string> ids, Action<List<Shared<Record>>> callback) {
        return GetDiscoverable(ShortName<Record>(), std::move(ids), AsRecords(std::move(callback)));
    }

    // Analytics, notifications and accounts

    void SendClientAnalytics(const List<Bytes>& clientPackages, ServiceLink::ResultCallback callback);
    void RegisterPnsHandle(const std::string& pnsHandle);

    /// Calls back with a restore token and a result, either of which may be empty; never for a refusal. The three
    /// account requests are lost when made while not connected.
    template <class Result>
    void AccountEnable(AccountType type, const std::string& id, Action<Guid, Shared<Result>> onEnableAccount) {
        AccountEnable(type, id, {ShortName<Result>(), [onEnableAccount](Guid restoreToken, const Content& result) {
                                     onEnableAccount(restoreToken, result.Cast<Result>());
                                 }});
    }
    void AccountRestore(Guid restoreToken);
    void AccountOverwrite(Guid restoreToken);

private:
    using ContentsCallback = Action<const List<Content>&>;

    struct PendingContent {
        ContentRequest Request;
        ContentsCallback Callback;
    };

    struct AccountRequest {
        std::string ResultType;
        Action<Guid, const Content&> Callback;
    };

    template <class T>
    static std::string ShortName() {
        return std::string(TypeOf<T>().Name());
    }

    template <class Record>
    static ContentsCallback AsRecords(Action<List<Shared<Record>>> callback) {
        return [callback = std::move(callback)](const List<Content>& records) {
            if (callback) callback(records.Select([](const Content& record) { return record.Cast<Record>(); }));
        };
    }

    // CommandPipeline.cpp
    void OnSessionCreated(const std::string& applicationVersion);
    void AccountEnable(AccountType type, const std::string& id, AccountRequest request);

    // CommandPipelineMessages.cpp
    void HandleMessage(PlatformCommand type, LumoMessageReader& message);
    void OnAcknowledgement(LumoMessageReader& message);
    void OnCommandFailed(LumoMessageReader& message);
    void OnSharedCommand(LumoMessageReader& message);
    void OnSharedMsg(LumoMessageReader& message);
    void OnLoadSharedModel(LumoMessageReader& message);
    void OnSubscribed(LumoMessageReader& message);
    void OnUnsubscribed(LumoMessageReader& message);
    void OnInboxMessage(LumoMessageReader& message);
    void OnAccountEnable(LumoMessageReader& message);
    void HandleGetLeaderboard(LumoMessageReader& message);
    void AnnounceChange(Guid sharedModelId);

    // CommandPipelineLoads.cpp
    /// A model load that waits for the disk: to send its request with the stored copy's checksum, or, `IsAnswered`,
    /// to read the stored copy that the service's answer names as current.
    struct ModelWaitingForTheDisk {
        std::string Id;
        PipelineEvent Event;
        bool IsAnswered = false;
    };
    void RetryModelsWaitingForTheDisk();
    void RequestModel(const std::string& id, PipelineEvent event);
    void OnModelData(const std::string& id, PipelineEvent event, LumoMessageReader& reply);
    void LoadStoredModel(const std::string& id, PipelineEvent event);
    void LoadModelData(const std::string& id, PipelineEvent event, ByteView data);
    void StartGameSession(ByteView primaryModel);
    void HandleCallbacks(const std::string& id);
    Guid AddContentRequest(ContentRequest request, ContentsCallback callback);
    void OnContentReply(Guid transactionId, LumoMessageReader& reply);
    void OnContentLoaded(Guid transactionId, bool isAvailable);
    Guid Discover(const std::string& typeName, const std::string& queryName, List<std::string> parameters,
                  ContentsCallback callback);
    Guid GetDiscoverable(const std::string& typeName, List<std::string> ids, ContentsCallback callback);
    void SendDiscovery(const auto& builder);
    void OnDiscover(Guid transactionId, LumoMessageReader& reply);

    Shared<IGameEntryPoint> _game;
    Shared<IClientCommandExecutionContext> _context;
    Shared<IClientSaveContext> _saveContext;
    IClientContentService& _contentService;
    IClientInboxService& _inboxService;
    List<Shared<ICommandPipelineFilter>> _filters;

    ServiceLink _link;
    IncomingMessages _incoming;
    Session _session;

    Shared<GameManager> _gameManager;
    Shared<SharedModelManager> _sharedModelManager;
    std::deque<Shared<ModelCommand>> _executedCommands;
    OrderedMap<std::string, List<Action<>>> _ongoingModelLoads;
    List<ModelWaitingForTheDisk> _modelsWaitingForTheDisk;
    OrderedMap<Guid, PendingContent> _contentRequests;
    Optional<AccountRequest> _accountRequest;
};

}  // namespace Lumo::Sdk
