#pragma once

#include "core/Core.h"

namespace Lumo::Sdk {

using PipelineTransportDataDelegate = Action<ByteView>;
using PipelineTransportErrorDelegate = Action<const std::string&>;

/// Carries frames to the game service and back. It calls back on the main thread, and never from inside one of its own
/// operations.
class ICommandPipelineTransport : public Object {
public:
    /// Counts the parts of an unfinished frame too, so that a slow link is told from a dead one.
    virtual int64_t BytesReceived() const = 0;
    virtual int64_t BytesSent() const = 0;

    virtual void Setup(PipelineTransportDataDelegate onData, PipelineTransportErrorDelegate onError) = 0;

    /// Replaces any earlier connection. Success shows only as frames arriving.
    virtual void Open(const std::string& host, uint32_t port, const std::string& authToken) = 0;
    virtual void Close() = 0;
    virtual void Send(ByteView data) = 0;
};

}  // namespace Lumo::Sdk
