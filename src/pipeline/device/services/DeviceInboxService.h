#pragma once

#include "pipeline/ClientServices.h"

namespace Lumo::Sdk {

/// Keeps the inbox items that have arrived until the model host runs them. Sending is an event, which only the offline
/// transport answers.
class DeviceInboxService final : public IClientInboxService {
public:
    Event<ByteView> OnSend;

    /// The game service subscribes the player when it runs the same command.
    void Subscribe() override {}
    Bytes GetPayload() override;
    void Send(ByteView payload) override { OnSend.Raise(payload); }
    void Send(InboxMessageType type, ByteView payload) override;
    void StorePayload(Bytes payload) override { _payloads.Add(std::move(payload)); }

private:
    List<Bytes> _payloads;
};

}  // namespace Lumo::Sdk
