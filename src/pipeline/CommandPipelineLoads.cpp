// The requests that fetch something: models, content and discovery records.

#include "core/text/Strings.h"
#include "pipeline/ClientServices.h"
#include "pipeline/CommandPipeline.h"
#include "pipeline/ICommandPipelineFilter.h"
#include "service/messages/LumoMessageReader.h"
#include "service/session/GameManager.h"
#include "service/session/IGameEntryPoint.h"

namespace Lumo::Sdk {

// Fetches models, content and discovery records, and hands the results to the callbacks that asked
// for them. Model loads are keyed by id, the empty id being the primary model, and callers that
// ask for the same id meanwhile share one request. Content and discovery requests are keyed by
// transaction id, and their entry keeps the callback until the reply is dealt with. The primary
// model has to load first, because that creates the game manager through which the other replies
// are read. A model load that the disk does not answer is set aside until Update retries it.
void CommandPipeline::LoadModel(const ModelRefBase& reference, Action<> callback,
                                const Optional<std::string>& modelName) {
    _link.Log->Trace([] { return "LoadModel()"; });
    const std::string id = reference ? ToText(reference.RefId()) : "";
    if (reference.IsAttached()) {
        _link.Log->Trace([&] { return Format("Model id={0} already loaded", id); });
        return callback();
    }

    // Has to be asked before GetOrAdd creates the entry. Two calls for model 42 send one request,
    // and its reply runs both callbacks in the order they were added.
    const bool isUnderWay = _ongoingModelLoads.Contains(id);
    _ongoingModelLoads.GetOrAdd(id).Add(std::move(callback));
    if (isUnderWay) return;

    RequestModel(id, {.ClientEventType = "LoadModelStart",
                      .DataType = reference ? "DynamicModel" : "PrimaryModel",
                      .ModelName = modelName,
                      .ModelRef = reference ? Optional<int64_t>(reference.RefId()) : std::nullopt});
}

/// A stored copy that the disk does not answer is neither one that is there nor one that is not: its checksum, or the
/// copy itself, waits for the disk, and the load with it, as a reply that reads the save does offline.
void CommandPipeline::RetryModelsWaitingForTheDisk() {
    // The list is emptied before the loop: a load that gets no answer again adds itself to the new
    // list and waits for the next Update, while this pass still ends.
    for (ModelWaitingForTheDisk& model : std::exchange(_modelsWaitingForTheDisk, {})) {
        if (model.IsAnswered) {
            LoadStoredModel(model.Id, std::move(model.Event));
        } else {
            RequestModel(model.Id, std::move(model.Event));
        }
    }
}

void CommandPipeline::RequestModel(const std::string& id, PipelineEvent event) {
    // Read before NextRequest, so that a load which has to wait for the disk takes no number yet.
    // It stays unset when caching is off.
    std::optional<Bytes> checksum;
    try {
        if (EnableModelCaching) checksum = _context->StorageService().GetModelChecksum(id);
    } catch (const DiskNotAnsweringException&) {
        _link.Log->Warn([&] { return Format("LoadModel({0}): the disk does not answer; the request waits", id); });
        // The id keeps its entry in _ongoingModelLoads while it waits, so later callers join this
        // load and do not start another.
        return _modelsWaitingForTheDisk.Add({.Id = id, .Event = std::move(event)});
    }
    ModelLoadBuilder builder{_link.NextRequest(), id};
    builder.Checksum = std::move(checksum);
    for (const auto& filter : _filters) filter->FilterModelLoad(builder);

    // The request leaves before its event, which has the higher number: a resume resends only what lies above the
    // highest number that arrived.
    _link.QueueAndDispatch(builder.SequenceNumber, builder.Build(),
                           Bind(this, [this, id, event](LumoMessageReader& reply) { OnModelData(id, event, reply); }));
    _link.Track(event);
}

/// A reply without data means the stored copy; one with empty data means a new player.
void CommandPipeline::OnModelData(const std::string& id, PipelineEvent event, LumoMessageReader& reply) {
    if (!reply.HasMoreData()) return LoadStoredModel(id, std::move(event));
    const Bytes data = reply.ReadBytesCopy();
    _link.Log->Trace([&] { return Format("LoadModel({0}): Load from server {1} bytes", id, data.size()); });
    LoadModelData(id, std::move(event), data);
}

void CommandPipeline::LoadStoredModel(const std::string& id, PipelineEvent event) {
    Bytes data;
    try {
        data = _context->StorageService().LoadModel(id);
    } catch (const DiskNotAnsweringException&) {
        _link.Log->Warn([&] { return Format("LoadModel({0}): the disk does not answer; the model waits", id); });
        // The flag makes the retry read the stored copy again; the service has already replied, so
        // no second request is sent.
        return _modelsWaitingForTheDisk.Add({.Id = id, .Event = std::move(event), .IsAnswered = true});
    }
    // Empty data means that there is no copy to use. Removing the entry drops the waiting
    // callbacks without running them, and lets a later LoadModel for this id send a new request.
    if (data.empty()) {
        _ongoingModelLoads.Remove(id);
        _link.Log->Trace([] { return "Unable to load cached model"; });
        return _link.Report(SdkTransportError::Unknown, "Unable to load cached model");
    }
    _link.Log->Trace([&] { return Format("LoadModel({0}): Get from cache {1} bytes", id, data.size()); });
    LoadModelData(id, std::move(event), data);
}

void CommandPipeline::LoadModelData(const std::string& id, PipelineEvent event, ByteView data) {
    // The event started out in LoadModel and is reused, so the start, the arrival and the end of
    // the deserialization carry the same model name and reference.
    event.Size = data.size();
    event.ClientEventType = "LoadModelComplete";
    _link.Track(event);

    // Only the primary model has an empty id, and it brings a new game session with it. Any other
    // model goes into the session that already exists, so _gameManager must be set by then.
    if (id.empty()) {
        _link.Log->Debug([] { return "Primary model data received"; });
        StartGameSession(data);
    } else {
        _link.Log->Debug([&] { return "Model data received ID: " + id; });
        _gameManager->LoadModel(id, data);
    }
    event.ClientEventType = "DeserializeModelComplete";
    _link.Track(event);
    // Comes after the model is in place, because the typed LoadModel's callback reads the model
    // back through its reference.
    HandleCallbacks(id);
}

/// The session is kept only once its model has loaded, so that a damaged save is never written over.
void CommandPipeline::StartGameSession(ByteView primaryModel) {
    const Shared<GameManager> session = _game->CreateSession({.PublicId = Guid::NewGuid()});
    // Replaces the fresh Guid that CreateSession was given with the session's own public id.
    session->SetPublicId(PublicId());
    // Commands are only collected here; ExecuteCommand announces them, oldest first, once its
    // request is queued.
    session->ModelManager.OnCommandExecuted.Add(
        this, [this](const Shared<ModelCommand>& command) { _executedCommands.push_back(command); });
    // If this throws, neither member below has been changed, and the previous game manager stays
    // in use.
    session->LoadPrimaryModel(primaryModel);
    _sharedModelManager = session->CreateSharedModelManager();
    _gameManager = session;
}

void CommandPipeline::HandleCallbacks(const std::string& id) {
    // The list is copied and its entry removed before anything runs. A callback may then load the
    // same id again: that starts a new request and does not alter the list being walked.
    const List<Action<>> callbacks = _ongoingModelLoads.ValueOr(id);
    _ongoingModelLoads.Remove(id);
    for (const Action<>& callback : callbacks) callback();
}

Guid CommandPipeline::AddContentRequest(ContentRequest request, ContentsCallback callback) {
    const Guid transactionId = Guid::NewGuid();
    _contentRequests.Add(transactionId, {std::move(request), std::move(callback)});
    return transactionId;
}

void CommandPipeline::CancelContentRequest(Guid transactionId) {
    // Only the callback goes. The entry must stay, since the reply still looks it up with At. An
    // id that is unknown or already completed changes nothing.
    if (PendingContent* pending = _contentRequests.Find(transactionId)) pending->Callback = nullptr;
}

Guid CommandPipeline::LoadContent(const std::string& definitionType, const std::string& path, bool loadToServerModel,
                                  Action<const Content&> callback) {
    _link.Log->Trace([] { return "LoadContent"; });
    // Before the request takes its number: a failure here must leave no gap in the sequence.
    List<Bytes> checksums = _contentService.GetCachedChecksums(definitionType, path);
    const ContentRequest request{path, definitionType};
    // Shares the list-shaped callback of the discovery requests. OnContentLoaded passes a list of
    // exactly one item, which is what makes front() valid.
    const Guid transactionId = AddContentRequest(request, [callback = std::move(callback)](const List<Content>& one) {
        if (callback) callback(one.front());
    });

    ContentLoadBuilder builder{
        _link.NextRequest(), loadToServerModel ? PlatformCommand::LoadContent : PlatformCommand::LoadContentClientOnly,
        transactionId, request, std::move(checksums)};
    for (const auto& filter : _filters) filter->FilterContentLoad(builder);
    _link.QueueAndDispatch(builder.SequenceNumber, builder.Build(),
                           Bind(this, std::bind_front(&CommandPipeline::OnContentReply, this, transactionId)));
    _link.Track({"LoadContentStart", definitionType});
    return transactionId;
}

void CommandPipeline::OnContentReply(Guid transactionId, LumoMessageReader& reply) {
    // A copy, not a reference: the content service may call back at once, and OnContentLoaded then
    // removes the entry while the type and path are still in use.
    const ContentRequest request = _contentRequests.At(transactionId).Request;
    List<ClientContentItem> items;
    size_t inlineSize = 0;
    // The reply is a count followed by the items, each a flag, a checksum and then an address or
    // bytes, so the reads must keep this order. A count of 0 passes an empty list on.
    for (int32_t remaining = reply.ReadInt32(); remaining > 0; --remaining) {
        const bool isUrl = reply.ReadBool();
        ClientContentItem& item = items.emplace_back(ClientContentItem{.Checksum = reply.ReadBytesCopy()});
        if (isUrl) {
            // Empty bytes leave both Url and Content unset, and the item then carries only its
            // checksum.
            item.Url = ResolveCdnUrl(reply.ReadString());
        } else if (const ByteView content = reply.ReadBytes(); !content.empty()) {
            item.Content = ToBytes(content);
            // Counts only what came inside the reply: 300 bytes, one address and one empty item
            // give 300.
            inlineSize += content.size();
        }
    }

    _link.Track({"LoadContentComplete", request.Type, inlineSize});
    _contentService.LoadContent(transactionId, request.Type, request.Path, std::move(items),
                                Bind(this, std::bind_front(&CommandPipeline::OnContentLoaded, this, transactionId)));
}

void CommandPipeline::OnContentLoaded(Guid transactionId, bool isAvailable) {
    const Shared<CommandPipeline> self = Share(this);  // a handler may let go of the pipeline
    // Copies the entry and removes it first, so it is gone on the failure paths too, and the
    // callback is free to start or cancel requests.
    const auto [request, callback] = _contentRequests.At(transactionId);
    _contentRequests.Remove(transactionId);
    // A failed load is reported through the link, and the callback is not called.
    if (!isAvailable) {
        return _link.LogAndReport(SdkTransportError::Unknown,
                                  Format("Failed to download content {0} {1}", request.Type, request.Path));
    }

    _link.Log->Debug([&] { return Format("Content loaded {0} {1}", request.Type, request.Path); });
    // The callback is inside the try as well, so an exception from it is reported here and does
    // not reach the content service that called.
    try {
        _link.Track({"DeserializeContentStart", request.Type});
        // Has to come before GetContent, which looks the content up by this path.
        _gameManager->ConsumeContent(*_context, transactionId, request.Type, request.Path);
        _link.Track({"DeserializeContentComplete", request.Type});
        if (callback) callback({_gameManager->ContentManager.GetContent(request.Path)});
    } catch (const std::exception& error) {
        _link.LogAndReport(SdkTransportError::Unknown, Format("Failed to consume content {0} {1} {2}", request.Type,
                                                              request.Path, ErrorText(error)));
    }
}

std::string CommandPipeline::ResolveCdnUrl(const std::string& url) const {
    const std::string lower = Strings::ToLower(url);
    const bool isAbsolute = lower.starts_with("http://") || lower.starts_with("https://") || lower.starts_with("//");
    return url.empty() || isAbsolute ? url : _session.CdnUrlBaseAddress() + url;
}

void CommandPipeline::SendDiscovery(const auto& builder) {
    // Both kinds of discovery request share one reply handler; the transaction id bound here leads
    // it to the right entry.
    _link.QueueAndDispatch(builder.SequenceNumber, builder.Build(),
                           Bind(this, std::bind_front(&CommandPipeline::OnDiscover, this, builder.TransactionId)));
    _link.Track({"DiscoverStart", builder.Request.Type});
}

Guid CommandPipeline::Discover(const std::string& typeName, const std::string& queryName, List<std::string> parameters,
                               ContentsCallback callback) {
    // Discovery has no path of its own, so the type name fills both fields; OnDiscover uses the
    // Type to read the records.
    const ContentRequest request{typeName, typeName};
    const Guid transactionId = AddContentRequest(request, std::move(callback));
    _link.Log->Debug([&] { return Format("Discover {0}", transactionId); });

    DiscoveryBuilder builder{_link.NextRequest(), transactionId, typeName, queryName, std::move(parameters), request};
    // Must run before SendDiscovery, which builds the frame: a later change to the builder would
    // not travel.
    for (const auto& filter : _filters) filter->FilterDiscovery(builder);
    SendDiscovery(builder);
    return transactionId;
}

Guid CommandPipeline::GetDiscoverable(const std::string& typeName, List<std::string> ids, ContentsCallback callback) {
    const ContentRequest request{typeName, typeName};
    const Guid transactionId = AddContentRequest(request, std::move(callback));
    _link.Log->Debug([&] { return Format("Get discoverable {0}", transactionId); });

    GetDiscoverableBuilder builder{_link.NextRequest(), transactionId, request, std::move(ids)};
    for (const auto& filter : _filters) filter->FilterGetDiscoverable(builder);
    SendDiscovery(builder);
    return transactionId;
}

void CommandPipeline::OnDiscover(Guid transactionId, LumoMessageReader& reply) {
    _link.Log->Debug([&] { return Format("OnDiscover {0}", transactionId); });
    // Copies, so that a callback which cancels this request or adds others does not disturb the
    // values in use here.
    const auto [request, callback] = _contentRequests.At(transactionId);
    _link.Log->Debug([&] { return "request.Type " + request.Type; });

    List<Content> records;
    size_t size = 0;
    // Unlike a content reply, this one has no count: records follow one another to the end. An
    // empty reply gives an empty list, which still goes to the callback.
    while (reply.HasMoreData()) {
        const ByteView record = reply.ReadBytes();
        records.Add(_gameManager->ContentManager.GetContentForDefinitionType(request.Type, record));
        size += record.size();
    }
    _link.Track({"DiscoverComplete", request.Type, size});
    _link.Log->Debug([&] { return Format("{0} discovery results found", records.Count()); });

    if (callback) callback(records);
    _contentRequests.Remove(transactionId);
}

}  // namespace Lumo::Sdk
