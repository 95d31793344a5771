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

    /// Delivers the oldest waiting reply, if there is one. One that waits for the disk to answer keeps those behind it
    /// back, but for heartbeats.
    void ProcessQueue();
    bool IsIdle() const { return _queue.empty() && _acknowledgements.empty(); }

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

        /// Builds the frame of a reply that reads the save, which waits in its place while the disk does not answer.
        std::function<Bytes()> Read;
        /// Unnumbered, so that it may pass one that waits: the pipeline sees life only through the replies.
        bool IsHeartbeat = false;
    };

    /// Builds a reply that reads the save with its number, and whether it is built after the request has returned.
    using ReadReply = std::function<Bytes(int64_t sequence, bool isLate)>;

    /// Queues a reply that reads the save, numbered now. One that the disk does not answer waits in its place, and is
    /// built once it does; what else the build throws meanwhile is thrown here, as if nothing was queued.
    void QueueRead(const ReadReply& read);
    /// Whether the reply is built; one that the disk does not answer is not yet.
    static bool TryToBuild(Reply& reply);
    Bytes ModelReply(int64_t sequence, const Request& request, const std::string& id) const;
    Bytes DiscoveryReply(int64_t sequence, const Request& request, bool isQuery, const DiscoveryQuery& query,
                         bool isLate) const;
    void AnswerContentRequest(const Request& request, LumoMessageReader& fields);
    void AnswerDiscovery(const Request& request, bool isQuery, LumoMessageReader& fields);
    void Deliver(std::deque<Reply>::iterator reply);
    void CopyFromPackagedData(const std::string& path);
    void NumberSharedCommand();

    void OnPublish(PlatformCommand type, Guid id, Guid senderId, ByteView payload);
    void OnLoadSharedModel(Guid id, ByteView data);
    void OnLoadStoredSharedModel(Guid id, const std::function<Bytes()>& read);
    void OnSubscribe(Guid id, int64_t requestId);
    void OnUnsubscribe(Guid id);
    void OnSendInbox(ByteView data);
    void OnSharedModelChanged(const std::string& id, const Bytes& data);

    /// The next numbered message, which must then be queued.
    LumoMessageBuilder Message(PlatformCommand type) const;
    LumoMessageBuilder Answer(const Request& request,
                              PlatformCommand type = PlatformCommand::CommandAcknowledgement) const;
    static LumoMessageBuilder Answer(int64_t sequence, const Request& request, PlatformCommand type);
    void Queue(LumoMessageBuilder& message, bool isSharedCommand = false);

    Shared<DeviceCommandExecutionContext> _context;
    std::string _applicationVersion;
    Handle<CommandPipeline> _pipeline;
    PipelineTransportDataDelegate _onData;
    std::deque<Reply> _queue;
    /// Of analytics uploads, unnumbered: all go out at the next frame.
    std::deque<Bytes> _acknowledgements;
    int64_t _sequence = 0;
    int64_t _highestRequestSequence = 0;
    int64_t _sharedCommandSequence = 0;
    ILog& _log = LogManager::GetLogger<DeviceOfflineTransport>();
};

}  // namespace Lumo::Sdk
