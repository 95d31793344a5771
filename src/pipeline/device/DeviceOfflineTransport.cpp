#include "pipeline/device/DeviceOfflineTransport.h"

#include "engine/platform/Folders.h"
#include "engine/platform/WallClock.h"
#include "pipeline/CommandPipeline.h"
#include "pipeline/device/DeviceCommandExecutionContext.h"
#include "pipeline/device/services/DeviceContentCache.h"
#include "pipeline/device/services/DeviceStorageService.h"
#include "service/messages/LumoMessageBuilder.h"
#include "service/messages/LumoMessageReader.h"
#include "service/models/PrimaryModel.h"

namespace Lumo::Sdk {
namespace {

/// For the fields that stand before a model in its message.
constexpr size_t c_roomForFields = 64;

/// Unlike other messages, one that carries a model is as large as it needs to be: whatever was saved must load.
LumoMessageBuilder ModelMessage(int64_t sequence, PlatformCommand type, ByteView model) {
    LumoMessageBuilder message = LumoMessageBuilder::Package(model.size() + c_roomForFields);
    message.Write(sequence).Write(type);
    return message;
}

Bytes SharedModelFrame(int64_t sequence, Guid id, ByteView model) {
    return ModelMessage(sequence, PlatformCommand::LoadSharedModel, model).Write(id).Write(model).BuildCopy();
}

}  // namespace

Guid DeviceOfflineTransport::PublicId() {
    return Guid::Parse("00ff00ff-00ff-00ff-00ff-00ff00ff00ff");
}

DeviceOfflineTransport::DeviceOfflineTransport(Shared<DeviceCommandExecutionContext> context,
                                               std::string applicationVersion)
    : _context(std::move(context)), _applicationVersion(std::move(applicationVersion)) {
    DeviceBrokerService& broker = _context->BrokerService();
    broker.OnPublish.Add(this, &DeviceOfflineTransport::OnPublish);
    broker.OnLoadSharedModel.Add(this, &DeviceOfflineTransport::OnLoadSharedModel);
    broker.OnLoadStoredSharedModel.Add(this, &DeviceOfflineTransport::OnLoadStoredSharedModel);
    broker.OnSubscribe.Add(this, &DeviceOfflineTransport::OnSubscribe);
    broker.OnUnsubscribe.Add(this, &DeviceOfflineTransport::OnUnsubscribe);
    _context->InboxService().OnSend.Add(this, &DeviceOfflineTransport::OnSendInbox);
}

void DeviceOfflineTransport::Serve(CommandPipeline& pipeline) {
    _pipeline = &pipeline;
    pipeline.OnSharedModelChanged.Add(this, &DeviceOfflineTransport::OnSharedModelChanged);
}

void DeviceOfflineTransport::Setup(PipelineTransportDataDelegate onData, PipelineTransportErrorDelegate) {
    _onData = std::move(onData);
}

void DeviceOfflineTransport::Open(const std::string&, uint32_t, const std::string& authToken) {
    const Bytes token = FromBase64(authToken);
    const auto type = static_cast<PlatformCommand>(LumoMessageReader(token).ReadByte());

    if (type == PlatformCommand::ResumeSession) {
        Queue(Message(type).Write(static_cast<uint8_t>(ResumeSessionStatus::OK)).Write(_highestRequestSequence));
    } else if (type == PlatformCommand::CreateSession) {
        LumoMessageBuilder reply = LumoMessageBuilder::CommandResponse(0);
        reply.Write(type).Write(static_cast<uint8_t>(CreateSessionStatus::DeviceTokenCreated));
        reply.WriteRaw(Bytes(SessionIdSize)).Write(Engine::WallClock::UnixMilliseconds()).Write(PublicId());
        reply.Write(Bytes{0}).Write(_applicationVersion).Write(Engine::Folders::TemporaryCache().native() + '/');
        _queue.push_back({reply.Write(StringDictionary()).BuildCopy()});
    }
}

void DeviceOfflineTransport::Send(ByteView data) {
    using enum PlatformCommand;
    LumoMessageReader fields(data);
    const auto type = static_cast<PlatformCommand>(fields.ReadByte());
    const auto readRequest = [&] {
        const Request request{fields.ReadInt64(), fields.ReadInt64()};
        _highestRequestSequence = std::max(_highestRequestSequence, request.Sequence);
        return request;
    };

    switch (type) {
        case Heartbeat:
            return _queue.push_back(
                {.Frame = LumoMessageBuilder::CommandResponse(0).Write(type).BuildCopy(), .IsHeartbeat = true});
        case GetModelData: {
            const Request request = readRequest();
            return QueueRead([this, request, id = fields.ReadString()](int64_t sequence, bool) {
                return ModelReply(sequence, request, id);
            });
        }
        case LoadContent:
        case LoadContentClientOnly: return AnswerContentRequest(readRequest(), fields);
        case DiscoverV3:
        case GetDiscoverableV3: return AnswerDiscovery(readRequest(), type == DiscoverV3, fields);
        case ClientAnalytics:
            // Unnumbered, it goes out with the next frame's reply: in turn with the others, the pipeline's own events
            // around every load would hold each reply behind them for frames, and the start would take three times
            // as long.
            _acknowledgements.push_back(Answer(0, readRequest(), CommandAcknowledgement).BuildCopy());
            return;
        case ModelCommand:
        case NotificationRegister: {
            LumoMessageBuilder answer = Answer(readRequest());
            return Queue(answer);
        }
        default: return;
    }
}

/// Empty data makes a new player, whose first save would replace the real one: only a missing file may give it, and
/// not a disk that does not answer, for which the reply waits.
Bytes DeviceOfflineTransport::ModelReply(int64_t sequence, const Request& request, const std::string& id) const {
    try {
        const Bytes data = _context->StorageService().ReadForSession(id);
        _log.Info("GetModelData {0} length {1}", id, data.size());
        LumoMessageBuilder answer = ModelMessage(sequence, PlatformCommand::CommandAcknowledgement, data);
        return answer.Write(request.Sequence).Write(request.Time).Write(data).BuildCopy();
    } catch (const DiskNotAnsweringException&) {
        throw;
    } catch (const std::exception& error) {
        return Answer(sequence, request, PlatformCommand::CommandFailed).Write(ErrorText(error)).BuildCopy();
    }
}

void DeviceOfflineTransport::QueueRead(const ReadReply& read) {
    const int64_t sequence = ++_sequence;
    _queue.push_back({.Read = [read, sequence] { return read(sequence, true); }});
    try {
        _queue.back().Frame = read(sequence, false);
        _queue.back().Read = nullptr;
    } catch (const DiskNotAnsweringException&) {
        _log.Warn("The disk does not answer; reply {0} waits for it", sequence);
    } catch (...) {
        _queue.pop_back();
        --_sequence;
        throw;
    }
}

bool DeviceOfflineTransport::TryToBuild(Reply& reply) {
    if (!reply.Read) return true;
    try {
        reply.Frame = reply.Read();
    } catch (const DiskNotAnsweringException&) {
        return false;
    }
    reply.Read = nullptr;
    return true;
}

void DeviceOfflineTransport::AnswerContentRequest(const Request& request, LumoMessageReader& fields) {
    const Guid transactionId = fields.ReadGuid();
    const std::string definitionType = fields.ReadString();
    const std::string path = fields.ReadString();
    _log.Info("LoadContent {0} from {1} [{2}]", definitionType, path, transactionId);

    CopyFromPackagedData(path);
    constexpr int32_t itemCount = 1;
    constexpr bool isUrl = true;
    Queue(Answer(request).Write(itemCount).Write(isUrl).Write(Bytes()).Write(path));
}

void DeviceOfflineTransport::CopyFromPackagedData(const std::string& path) {
    const Path source = Engine::Folders::ReadOnlyData() / path;
    const Path target = Engine::Folders::TemporaryCache() / path;
    _log.Info("Downloading {0} to {1}", source.native(), target.native());

    Bytes content;
    try {
        if (!Files::IsContainedPath(path)) throw IOException("The path leaves the data folder");
        content = Files::Read(source);
    } catch (const IOException& error) {
        throw IOException(Format("Failed to load {0}:{1}", source.native(), error.what()));
    }

    // Written by the content cache's writer, so that a disk that does not answer keeps no frame waiting; the download
    // reads it from there meanwhile, and the packaged file without a copy.
    try {
        Engine::SaveWriter::Save copy{.Folder = Engine::Folders::TemporaryCache()};
        copy.Files.Add(path, std::move(content));
        DeviceContentCache::Writer().Write(std::move(copy));
    } catch (const std::exception& error) {
        _log.Error(error.what());
    }
}

void DeviceOfflineTransport::AnswerDiscovery(const Request& request, bool isQuery, LumoMessageReader& fields) {
    fields.ReadGuid();
    const DiscoveryQuery query{fields.ReadString(), isQuery ? fields.ReadString() : "", fields.ReadStringArray()};

    QueueRead([this, request, isQuery, query](int64_t sequence, bool isLate) {
        return DiscoveryReply(sequence, request, isQuery, query, isLate);
    });
}

/// Saved records are files of the save. One that cannot be read fails the request; after a wait for the disk, when the
/// request has returned, the failure comes as the reply.
Bytes DeviceOfflineTransport::DiscoveryReply(int64_t sequence, const Request& request, bool isQuery,
                                             const DiscoveryQuery& query, bool isLate) const {
    List<Bytes> records = LocalRecords ? LocalRecords(query) : List<Bytes>();
    try {
        if (records.empty() && !isQuery) {
            for (const std::string& id : query.Parameters) {
                if (auto saved = SavedRecord(query.TypeName, id)) records.Add(*saved);
            }
        }
    } catch (const DiskNotAnsweringException&) {
        throw;
    } catch (const std::exception& error) {
        if (!isLate) throw;
        return Answer(sequence, request, PlatformCommand::CommandFailed).Write(ErrorText(error)).BuildCopy();
    }

    LumoMessageBuilder answer = Answer(sequence, request, PlatformCommand::CommandAcknowledgement);
    for (const Bytes& record : records) answer.Write(record);
    return answer.BuildCopy();
}

void DeviceOfflineTransport::SaveRecord(const std::string& id, const IDiscoverable& record) {
    _context->DiscoveryService().KeepDiscoverable(id, record);
}

Optional<Bytes> DeviceOfflineTransport::SavedRecord(std::string_view typeName, const std::string& id) const {
    return _context->DiscoveryService().FindDiscoverable(typeName, id);
}

void DeviceOfflineTransport::RefuseRecord(std::string_view typeName, const std::string& id, const std::string& why) {
    _context->DiscoveryService().RefuseDiscoverable(typeName, id, why);
}

void DeviceOfflineTransport::OnPublish(PlatformCommand type, Guid id, Guid senderId, ByteView payload) {
    LumoMessageBuilder message = Message(type);
    message.Write(int64_t{0}).Write(Engine::WallClock::UnixMilliseconds()).Write(id).Write(senderId).Write(payload);
    Queue(message, type == PlatformCommand::SharedCommand);
}

void DeviceOfflineTransport::OnLoadSharedModel(Guid id, ByteView data) {
    ++_sequence;
    _queue.push_back({.Frame = SharedModelFrame(_sequence, id, data), .SharedModelId = id});
}

/// A stored model that the disk does not answer waits in its place, as a model's reply does, rather than load as none.
void DeviceOfflineTransport::OnLoadStoredSharedModel(Guid id, const std::function<Bytes()>& read) {
    QueueRead([id, read](int64_t sequence, bool) { return SharedModelFrame(sequence, id, read()); });
    _queue.back().SharedModelId = id;
}

void DeviceOfflineTransport::OnSubscribe(Guid id, int64_t requestId) {
    Queue(Message(PlatformCommand::SubscribeBroker).Write(id).Write(int64_t{0}).Write(requestId));
}

void DeviceOfflineTransport::OnUnsubscribe(Guid id) {
    Queue(Message(PlatformCommand::UnsubscribeBroker).Write(id));
}

void DeviceOfflineTransport::OnSendInbox(ByteView data) {
    Queue(Message(PlatformCommand::InboxMessage).Write(data));
}

void DeviceOfflineTransport::OnSharedModelChanged(const std::string& id, const Bytes& data) {
    _context->StorageService().KeepForNextSave(id, data);

    // A load that waits behind the command that made this change was read too early, and would undo it. One that
    // waits for the disk reads what is kept for the next save.
    const Guid changed = Guid::Parse(id);
    for (Reply& reply : _queue) {
        if (reply.SharedModelId != changed || reply.Read) continue;
        reply.Frame = SharedModelFrame(LumoMessageReader(reply.Frame).ReadInt64(), changed, data);
    }
}

void DeviceOfflineTransport::ProcessQueue() {
    // Each leaves the queue before it is handed over, so that one whose handling throws holds back no other.
    while (!_acknowledgements.empty()) {
        const Bytes acknowledgement = std::move(_acknowledgements.front());
        _acknowledgements.pop_front();
        _onData(acknowledgement);
    }
    if (_queue.empty()) return;
    if (TryToBuild(_queue.front())) return Deliver(_queue.begin());
    const auto heartbeat = std::ranges::find_if(_queue, [](const Reply& reply) { return reply.IsHeartbeat; });
    if (heartbeat != _queue.end()) Deliver(heartbeat);
}

void DeviceOfflineTransport::Deliver(std::deque<Reply>::iterator reply) {
    const Reply delivered = std::move(*reply);
    _queue.erase(reply);
    if (delivered.IsSharedCommand) NumberSharedCommand();
    _onData(delivered.Frame);
}

/// A shared command's side effects pass only under a sequence above all that have had any, in this run or an earlier
/// one.
void DeviceOfflineTransport::NumberSharedCommand() {
    if (const Shared<PrimaryModel> primary = _pipeline ? _pipeline->Primary() : nullptr) {
        for (const auto& [id, executed] : primary->HighestExecutedSharedCommand) {
            _sharedCommandSequence = std::max(_sharedCommandSequence, executed);
        }
    }
    _context->Sequence = ++_sharedCommandSequence;
}

LumoMessageBuilder DeviceOfflineTransport::Message(PlatformCommand type) const {
    LumoMessageBuilder message = LumoMessageBuilder::CommandResponse(_sequence + 1);
    message.Write(type);
    return message;
}

LumoMessageBuilder DeviceOfflineTransport::Answer(const Request& request, PlatformCommand type) const {
    return Answer(_sequence + 1, request, type);
}

LumoMessageBuilder DeviceOfflineTransport::Answer(int64_t sequence, const Request& request, PlatformCommand type) {
    LumoMessageBuilder answer = LumoMessageBuilder::CommandResponse(sequence);
    answer.Write(type).Write(request.Sequence).Write(request.Time);
    return answer;
}

void DeviceOfflineTransport::Queue(LumoMessageBuilder& message, bool isSharedCommand) {
    _queue.push_back({message.BuildCopy(), isSharedCommand});
    ++_sequence;
}

}  // namespace Lumo::Sdk
