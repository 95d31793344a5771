#pragma once

#include "pipeline/CommandPipeline.h"
#include "service/messages/LumoMessageBuilder.h"

namespace Testing {

class FakeServices;

/// A transport whose other end is the test.
class MemoryTransport final : public Lumo::Sdk::ICommandPipelineTransport {
public:
    /// The token frame of every `Open`, and every frame sent, until the test takes them.
    List<Bytes> Tokens;
    List<Bytes> Sent;
    int64_t Received = 0;
    bool IsOpen = false;
    /// While set, `Send` refuses every frame with this message, as a transport that cannot hand it over.
    Optional<std::string> Refusal;

    void Deliver(ByteView frame);

    int64_t BytesReceived() const override { return Received; }
    int64_t BytesSent() const override { return _bytesSent; }
    void Setup(Lumo::Sdk::PipelineTransportDataDelegate onData, Lumo::Sdk::PipelineTransportErrorDelegate) override;
    void Open(const std::string& host, uint32_t port, const std::string& authToken) override;
    void Close() override { IsOpen = false; }
    void Send(ByteView data) override;

private:
    Lumo::Sdk::PipelineTransportDataDelegate _onData;
    int64_t _bytesSent = 0;
};

/// Options that pass validation, and what the pipeline has said through them.
class PipelineOwner {
public:
    /// Each as "<kind>: <text>".
    List<std::string> Errors;
    List<Lumo::Sdk::ServerStatus> Notices;
    Optional<Bytes> DeviceToken;
    int SessionsCreated = 0;

    Lumo::Sdk::PipelineOptions Options();
};

/// A real pipeline with everything around it in memory, set up and ready for `CreateSession`. It takes content inline
/// only.
class MemoryClient : public PipelineOwner {
public:
    explicit MemoryClient(Shared<Lumo::Sdk::IGameEntryPoint> game);
    MemoryClient(const MemoryClient&) = delete;
    ~MemoryClient();

    /// The device's clock.
    int64_t Now = 1'700'000'000'000;

    Shared<MemoryTransport> Transport = New<MemoryTransport>();
    Shared<FakeServices> Services;
    Shared<Lumo::Sdk::CommandPipeline> Pipeline;
};

}  // namespace Testing
