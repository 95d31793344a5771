#pragma once

#include <deque>

#include "core/logging/Log.h"
#include "pipeline/ICommandPipelineTransport.h"
#include "service/messages/PlatformCommand.h"

namespace Lumo::Sdk {

class CommandPipeline;
class DeviceCommandExecutionContext;
class IDiscoverable;
class LumoMessageBuilder;
class LumoMessageReader;

/// A request for discovery records: a named query with its parameters or, without a name, a fetch by ids.
struct DiscoveryQuery {
    std::string TypeName;
    std::string QueryName;
    List<std::string> Parameters;
};

/// Stands in for the game service, so that the pipeline runs unchanged without one. Models come from the device's
/// files and content from the package; commands are acknowledged without being run again; what they publish comes back
/// as if the service had relayed it.
class DeviceOfflineTransport final : public ICommandPipelineTransport {
public:
    static Guid PublicId();

    DeviceOfflineTransport(Shared<DeviceCommandExecutionContext> context, std::string applicationVersion);

    /// The records that the game knows locally, as plain JSON. When it gives none, a fetch by ids is answered with
    /// those that commands have saved.
    std::function<List<Bytes>(const DiscoveryQuery&)> LocalRecords;

    /// The records that the device keeps in the service's place, saved without a sink and read back as plain JSON.
    /// They are files of the player's save. A save returns at once and is written meanwhile (`DeviceDiscoveryService`);
    /// a read throws when the file cannot be read or is damaged, and refusing one that cannot be used throws
    /// `DamagedFileException`, so that the session ends and the save is told as damaged rather than written over.
    void SaveRecord(const std::string& id, const IDiscoverable& record);
    Optional<Bytes> SavedRecord(std::string_view typeName, const std::string& id) const;
    [[noreturn]] void RefuseRecord(std::string_view typeName, const std::string& id, const std::string& why);

    /// Ties the transport to the pipeline that it carries, whose shared models it then keeps in the service's place.
    void Serve(CommandPipeline& pipeline);

    /// Delivers the oldest waiting reply, if there is one.
    void ProcessQueue();
    bool IsIdle() const { return _queue.empty(); }

    int64_t BytesSent() const override { return 0; }
    int64_t BytesReceived() const override { return 0; }
    void Setup(PipelineTransportDataDelegate onData, PipelineTransportErrorDelegate onError) override;
    void Open(const std::string& host, uint32_t port, const std::string& authToken) override;
    void Close() override {}
    void Send(ByteView data) override;

private:
    struct Request {
        int64_t Sequence;
        int64_t Time;
    };

    struct Reply {
        Bytes Frame;
        bool IsSharedCommand = false;

        /// Of the shared model that it carries, if any.
        std::optional<Guid> SharedModelId;
    };

    void AnswerModelRequest(const Request& request, const std::string& id);
    void AnswerContentRequest(const Request& request, LumoMessageReader& fields);
    void AnswerDiscovery(const Request& request, bool isQuery, LumoMessageReader& fields);
    void CopyFromPackagedData(const std::string& path);
    void NumberSharedCommand();

    void OnPublish(PlatformCommand type, Guid id, Guid senderId, ByteView payload);
    void OnLoadSharedModel(Guid id, ByteView data);
    void OnSubscribe(Guid id, int64_t requestId);
    void OnUnsubscribe(Guid id);
    void OnSendInbox(ByteView data);
    void OnSharedModelChanged(const std::string& id, const Bytes& data);

    /// The next numbered message, which must then be queued.
    LumoMessageBuilder Message(PlatformCommand type) const;
    LumoMessageBuilder Answer(const Request& request,
                              PlatformCommand type = PlatformCommand::CommandAcknowledgement) const;
    void Queue(LumoMessageBuilder& message, bool isSharedCommand = false);

    Shared<DeviceCommandExecutionContext> _context;
    std::string _applicationVersion;
    Handle<CommandPipeline> _pipeline;
    PipelineTransportDataDelegate _onData;
    std::deque<Reply> _queue;
    int64_t _sequence = 0;
    int64_t _highestRequestSequence = 0;
    int64_t _sharedCommandSequence = 0;
    ILog& _log = LogManager::GetLogger<DeviceOfflineTransport>();
};

}  // namespace Lumo::Sdk
