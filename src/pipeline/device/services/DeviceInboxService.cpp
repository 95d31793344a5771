/*
 * Hands payloads out oldest first, and packs a typed item into one buffer for sending.
 */
#include "pipeline/device/services/DeviceInboxService.h"

#include "service/messages/LumoMessageBuilder.h"

namespace Lumo::Sdk {

// Needs a stored payload, since emptiness is not checked here.
Bytes DeviceInboxService::GetPayload() {
    Bytes oldest = std::move(_payloads.front());
    _payloads.RemoveAt(0);
    return oldest;
}

// The type goes first, as one byte; the other overload then raises `OnSend`.
void DeviceInboxService::Send(InboxMessageType type, ByteView payload) {
    LumoMessageBuilder item = LumoMessageBuilder::Package(LumoMessageBuilder::DefaultBufferSize);
    Send(item.Write(static_cast<uint8_t>(type)).Write(payload).BuildCopy());
}

}  // namespace Lumo::Sdk
