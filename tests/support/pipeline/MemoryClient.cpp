/*
 * Runs a real `CommandPipeline` without a network or disk, so that a test can play the server.
 * Frames that the pipeline sends pile up in `MemoryTransport::Sent`, and the test answers through
 * `Deliver`, which calls the handler that `Setup` stored, so `Setup` has to come first. The
 * services, the save context and the log share one `FakeServices`, where saved models and warnings
 * end up. Errors, notices and the device token reach the fields of `PipelineOwner` through the
 * callbacks in its options.
 */
#include "support/pipeline/MemoryClient.h"

#include "pipeline/ClientServices.h"
#include "service/serialization/JsonSerializer.h"
#include "service/session/IGameEntryPoint.h"
#include "support/service/FakeServices.h"

namespace Testing {
namespace {

using namespace Lumo::Sdk;

// Accepts a transaction only if each item carries its own bytes, and joins them in item order:
// items of {1, 2} and {3} are kept as {1, 2, 3}. If one has none, nothing is kept.
class InlineContent final : public IClientContentService {
public:
    void LoadContent(Guid transactionId, const std::string&, const std::string&, List<ClientContentItem> items,
                     Action<bool> onLoaded) override {
        const bool isWhole = items.All([](const ClientContentItem& item) { return item.Content.has_value(); });
        if (isWhole) {
            Bytes& joined = _contents.Add(transactionId, {});
            for (const ClientContentItem& item : items)
                joined.insert(joined.end(), item.Content->begin(), item.Content->end());
        }
        // Runs before `LoadContent` returns, but after the bytes are stored, so the callback can
        // already fetch them with `GetContent`.
        onLoaded(isWhole);
    }
    std::optional<Bytes> GetContent(Guid transactionId) override { return _contents.At(transactionId); }
    List<Bytes> GetCachedChecksums(const std::string&, const std::string&) override { return {}; }
    void AbortRequests() override {}

private:
    OrderedMap<Guid, Bytes> _contents;
};

/// Hands out what the service pushed. What commands send goes nowhere, as on a device that is online.
class PushedInbox final : public IClientInboxService {
public:
    void Subscribe() override {}
    void Send(ByteView) override {}
    void Send(InboxMessageType, ByteView) override {}
    void StorePayload(Bytes payload) override { _payloads.Add(std::move(payload)); }
    // Takes the oldest payload out of the queue, so call it only while one waits. The copy comes
    // first because the removal destroys the element.
    Bytes GetPayload() override {
        Bytes oldest = _payloads.front();
        _payloads.RemoveAt(0);
        return oldest;
    }

private:
    List<Bytes> _payloads;
};

// Replaces two services; the others still come from the recorder in `FakeServices`. Pushed
// payloads are therefore not in `Inbox`, nor is inline content in `Downloads`.
class ClientServices final : public FakeServices {
public:
    IContentService& ContentService() override { return _content; }
    IInboxService& InboxService() override { return _inbox; }

private:
    InlineContent _content;
    PushedInbox _inbox;
};

class Saves final : public IClientSaveContext {
public:
    explicit Saves(Shared<FakeServices> services) : _services(std::move(services)) {}

    ILoggingService& LoggingService() override { return _services->LoggingService(); }
    // Runs the save at once and groups nothing: if it throws halfway, the models saved before that
    // stay stored.
    void SaveTogether(const Action<>& save) override { save(); }
    void FinishSaving() override {}
    void SaveModel(ByteView data) override { _services->SaveModel(data); }
    void SaveModel(const std::string& id, ByteView data) override { _services->SaveModel(id, data); }

private:
    Shared<FakeServices> _services;
};

/// Keeps warnings. The pipeline's errors reach its owner anyway.
class WarningLog final : public ILoggingService {
public:
    explicit WarningLog(Shared<FakeServices> services) : _services(std::move(services)) {}

    void Trace(const LogEntryDelegate&) override {}
    void Debug(const LogEntryDelegate&) override {}
    void Info(const LogEntryDelegate&) override {}
    // The one level that calls its delegate; for the others the text is not even built.
    void Warn(const LogEntryDelegate& entry) override { _services->Warnings.Add(entry()); }
    void Error(const LogEntryDelegate&) override {}
    void Fatal(const LogEntryDelegate&) override {}

private:
    Shared<FakeServices> _services;
};

}  // namespace

void MemoryTransport::Deliver(ByteView frame) {
    // Counted before the handler runs, so a handler that asks for `BytesReceived` finds this frame
    // included.
    Received += std::ssize(frame);
    _onData(frame);
}

// The error handler is dropped, so this transport reports a failure only by throwing from `Send`.
void MemoryTransport::Setup(PipelineTransportDataDelegate onData, PipelineTransportErrorDelegate) {
    _onData = std::move(onData);
}

void MemoryTransport::Open(const std::string&, uint32_t, const std::string& authToken) {
    IsOpen = true;
    Tokens.Add(FromBase64(authToken));
}

void MemoryTransport::Send(ByteView data) {
    // Comes before the bookkeeping: a refused frame is neither counted nor kept in `Sent`.
    if (Refusal) throw IOException(*Refusal);
    _bytesSent += std::ssize(data);
    Sent.Add(ToBytes(data));
}

// The callbacks hold `this`, so the owner must stay in place for as long as a pipeline uses them.
// The serializer is static because the options carry only its address.
PipelineOptions PipelineOwner::Options() {
    static const JsonSerializer s_serializer;
    return {
        .ServerEndpoint = "localhost",
        .ServerPort = 443,
        .GameCode = "abc",
        .GameVersion = "1.0",
        .DeviceOperatingSystem = "",
        .OnSessionCreated = [this](const Shared<PrimaryModel>&, const std::string&) { ++SessionsCreated; },
        .OnDeviceTokenCreated = [this](const Bytes& token) { DeviceToken = token; },
        .OnServiceTokensCreated = [](const StringDictionary&) {},
        .OnError = [this](SdkTransportError kind,
                          const std::string& text) { Errors.Add(Format("{0}: {1}", kind, text)); },
        .OnServerStatus = [this](const ServerStatus& notice) { Notices.Add(notice); },
        .Serializer = &s_serializer,
    };
}

// `Pipeline` is the last member declared and so the first released, while `Now` and the owner's
// fields, which its callbacks use, still exist.
MemoryClient::MemoryClient(Shared<IGameEntryPoint> game) : Services(New<ClientServices>()) {
    Pipeline = New<CommandPipeline>(CommandPipeline::Dependencies{
        .Game = std::move(game),
        .DeviceOSFamily = "Unknown",
        .Context = Services,
        .SaveContext = New<Saves>(Services),
        .Transport = Transport,
        .Log = New<WarningLog>(Services),
        .DeviceClock = [this] { return Now; },
    });
    Pipeline->Setup(Options());
}

MemoryClient::~MemoryClient() = default;

}  // namespace Testing
