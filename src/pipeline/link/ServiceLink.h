#pragma once

#include <map>

#include "pipeline/ICommandPipelineTransport.h"
#include "pipeline/PipelineOptions.h"
#include "pipeline/Requests.h"
#include "service/commands/ILoggingService.h"

namespace Lumo::Sdk {

class LumoMessageReader;

/// One of the pipeline's own analytics events.
struct PipelineEvent {
    std::string_view ClientEventType;
    Optional<std::string> DataType;
    Optional<size_t> Size;
    Optional<std::string> ModelName;
    Optional<int64_t> ModelRef;
    bool SendForEveryPlayer = false;
};

/// What the parts of the pipeline share: the transport, the state of the connection, the synchronised clock, the
/// numbered requests that wait for their acknowledgement, and the way to report a failure.
class ServiceLink {
public:
    /// The device's UTC time in Unix milliseconds.
    using Clock = std::function<int64_t()>;

    /// Receives the acknowledgement, positioned at its result.
    using ResultCallback = Action<LumoMessageReader&>;

    ServiceLink(Shared<ICommandPipelineTransport> transport, Shared<ILoggingService> log, Clock deviceClock);

    const Shared<ICommandPipelineTransport> Transport;
    const Shared<ILoggingService> Log;
    PipelineOptions Options;
    ConnectionState State = ConnectionState::Disconnected;
    bool EnableAnalyticsEvents = true;
    int64_t LastSentMessageTime = 0;
    int64_t LastReceivedMessageTime = 0;

    int64_t Time() const { return _deviceClock() - _utcDelta; }
    void SynchroniseClock(int64_t serviceTime) { _utcDelta = _deviceClock() - serviceTime; }

    /// Of the latest request. It is never reset, so a number is used once for as long as the pipeline lives.
    int64_t Sequence() const { return _sequence; }
    CommandPipelineBuilderBase NextRequest() { return NextRequest(Time()); }
    CommandPipelineBuilderBase NextRequest(int64_t time) { return {++_sequence, time}; }

    /// Sends the frame if connected, and drops it otherwise.
    void Dispatch(ByteView frame);

    /// Dispatches a request and keeps it, through reconnects and new sessions, until it is acknowledged. A request that
    /// the transport refuses at once is not kept, and the failure reaches the caller.
    void QueueAndDispatch(int64_t sequence, Bytes frame, ResultCallback onResult = {});

    /// If the request's callback throws, the request stays queued.
    void Acknowledge(int64_t sequence, LumoMessageReader& result);

    /// In ascending order: commands depend on those before them. Requests that the transport refuses are dropped and
    /// reported.
    void ResendAfter(int64_t sequence);

    void UploadAnalytics(const List<Bytes>& packages, ResultCallback onResult);
    void Track(const PipelineEvent& event);

    void Report(SdkTransportError kind, const std::string& text) const;
    void LogAndReport(SdkTransportError kind, const std::string& text) const;

private:
    struct CommandWrapper {
        Bytes Payload;
        ResultCallback OnResult;
    };

    Clock _deviceClock;
    int64_t _utcDelta = 0;
    int64_t _sequence = 0;
    std::map<int64_t, CommandWrapper> _outgoingCommandQueue;
};

}  // namespace Lumo::Sdk
