#pragma once

#include "core/Core.h"
#include "core/logging/Log.h"
#include "service/commands/Services.h"
#include "service/messages/PlatformCommand.h"

namespace Lumo::Sdk {

/// Turns what commands ask of brokers and shared models into events. Online nobody listens, as the game service makes
/// the same calls when it runs the same command; offline the transport answers them in its place.
class DeviceBrokerService final : public IBrokerService {
public:
    explicit DeviceBrokerService(IStorageService& storage) : _storageService(storage) {}

    /// The kind of message, the channel or model, the sender and the payload.
    Event<PlatformCommand, Guid, Guid, ByteView> OnPublish;

    /// A model created.
    Event<Guid, ByteView> OnLoadSharedModel;
    /// A stored model to load, with its read: empty for a model that is not stored, and one that the disk does not
    /// answer throws `DiskNotAnsweringException`, so that the listener reads it again later rather than load no model.
    Event<Guid, const std::function<Bytes()>&> OnLoadStoredSharedModel;

    /// The channel and the caller's request id.
    Event<Guid, int64_t> OnSubscribe;
    Event<Guid> OnUnsubscribe;

    void Subscribe(Guid id) override;
    void CreateAndSubscribe(int64_t requestId) override;
    void Unsubscribe(Guid id) override;
    void Publish(Guid id, Guid senderId, ByteView payload) override;
    void Sync(Guid id, int64_t from, int64_t to) override;
    void Publish(Guid id, Guid senderId, uint8_t commandType, ByteView payload) override;
    void CreateSharedModel(ByteView data) override;
    void LoadSharedModel(Guid id) override;
    void UnloadSharedModel(Guid id) override;

private:
    IStorageService& _storageService;
    ILog& _log = LogManager::GetLogger<DeviceBrokerService>();
};

/// On the device a shared model is only another kind of broker channel.
class DeviceSharedModelService final : public ISharedModelService {
public:
    explicit DeviceSharedModelService(DeviceBrokerService& broker) : _broker(broker) {}

    void Execute(Guid id, Guid senderId, ByteView payload) override {
        _broker.Publish(id, senderId, static_cast<uint8_t>(PlatformCommand::SharedCommand), payload);
    }
    void CreateSharedModel(ByteView data) override { _broker.CreateSharedModel(data); }
    void LoadSharedModel(Guid id) override { _broker.LoadSharedModel(id); }
    void UnloadSharedModel(Guid id) override { _broker.UnloadSharedModel(id); }

private:
    DeviceBrokerService& _broker;
};

}  // namespace Lumo::Sdk
