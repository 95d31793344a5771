/*
 * Sends numbered requests through the transport and holds them in a map, ordered by number, until
 * the service acknowledges them. Sending depends on the shared State: while it is not Connected
 * nothing leaves, yet a queued request stays for the resend that follows a new or resumed session.
 * Analytics events take the same path as requests, so they wait for a connection too.
 */
#include "pipeline/link/ServiceLink.h"

#include "core/text/UtcText.h"
#include "service/analytics/AnalyticsExtensions.h"
#include "service/messages/LumoMessageBuilder.h"

namespace Lumo::Sdk {
namespace {

std::string Timestamp(int64_t unixMilliseconds) {
    return RoundTripText(std::chrono::system_clock::time_point(std::chrono::milliseconds(unixMilliseconds)));
}

}  // namespace

ServiceLink::ServiceLink(Shared<ICommandPipelineTransport> transport, Shared<ILoggingService> log, Clock deviceClock)
    : Transport(std::move(transport)), Log(std::move(log)), _deviceClock(std::move(deviceClock)) {}

void ServiceLink::Dispatch(ByteView frame) {
    if (State != ConnectionState::Connected) return;
    // Only reached when connected, so a dropped frame does not postpone the heartbeat or the idle
    // limit.
    LastSentMessageTime = Time();
    Transport->Send(frame);
}

void ServiceLink::QueueAndDispatch(int64_t sequence, Bytes frame, ResultCallback onResult) {
    Log->Trace([&] { return Format("Queueing command with sequence {0}", sequence); });
    // Stored before sending, so that a request made while disconnected is there for ResendAfter.
    const CommandWrapper& queued = _outgoingCommandQueue[sequence] = {std::move(frame), std::move(onResult)};
    try {
        Dispatch(queued.Payload);
    } catch (...) {
        // The caller learns of it, and nobody would answer the request later.
        _outgoingCommandQueue.erase(sequence);
        throw;
    }
}

void ServiceLink::Acknowledge(int64_t sequence, LumoMessageReader& result) {
    const auto request = _outgoingCommandQueue.find(sequence);
    // An acknowledgement for a number no longer queued, such as a repeated one, is ignored.
    if (request == _outgoingCommandQueue.end()) return;
    // The callback may queue further requests: inserting into a std::map leaves this iterator
    // valid.
    if (request->second.OnResult) request->second.OnResult(result);
    _outgoingCommandQueue.erase(request);
}

void ServiceLink::ResendAfter(int64_t sequence) {
    // A request that cannot leave is dropped, so that it holds up neither those behind it nor the session that is
    // being set up. The owner hears of it once the queue has been walked.
    List<std::string> failures;
    // Starts strictly after the number: with 5, 6 and 7 queued, 5 resends 6 and 7, while 5 stays
    // queued for its acknowledgement. Numbers begin at 1, so 0 resends everything.
    for (auto next = _outgoingCommandQueue.upper_bound(sequence); next != _outgoingCommandQueue.end();) {
        try {
            Dispatch(next->second.Payload);
            ++next;
        } catch (const std::exception& error) {
            // The text needs the entry's number, so it is built before the entry is erased.
            failures.Add(Format("Failed to send request {0}. {1}", next->first, ErrorText(error)));
            next = _outgoingCommandQueue.erase(next);
        }
    }
    for (const std::string& failure : failures) LogAndReport(SdkTransportError::Unknown, failure);
}

void ServiceLink::UploadAnalytics(const List<Bytes>& packages, ResultCallback onResult) {
    const CommandPipelineBuilderBase request = NextRequest();
    LumoMessageBuilder frame = request.Begin(PlatformCommand::ClientAnalytics);
    for (const Bytes& package : packages) frame.Write(package);
    QueueAndDispatch(request.SequenceNumber, frame.BuildCopy(), std::move(onResult));
}

void ServiceLink::Track(const PipelineEvent& event) {
    // An event marked SendForEveryPlayer goes out even with analytics events switched off.
    if (!EnableAnalyticsEvents && !event.SendForEveryPlayer) return;

    // Time is the device's own clock here, without the correction that Time() applies.
    StringDictionary properties{{"ClientEventType", std::string(event.ClientEventType)},
                                {"Time", Timestamp(_deviceClock())}};
    if (event.DataType) properties.Add("DataType", *event.DataType);
    if (event.Size) properties.Add("Size", ToText(*event.Size));
    if (event.ModelName) properties.Add("ModelName", *event.ModelName);
    if (event.ModelRef) properties.Add("ModelRef", ToText(*event.ModelRef));
    UploadAnalytics({Analytics::AnalyticsExtensions::GetClientAnalyticsPayload("ClientAnalytics", properties)}, {});
}

void ServiceLink::Report(SdkTransportError kind, const std::string& text) const {
    // A copy, since the owner may answer by setting the pipeline up again.
    if (const auto onError = Options.OnError) onError(kind, text);
}

void ServiceLink::LogAndReport(SdkTransportError kind, const std::string& text) const {
    Log->Error([&] { return text; });
    Report(kind, text);
}

}  // namespace Lumo::Sdk
