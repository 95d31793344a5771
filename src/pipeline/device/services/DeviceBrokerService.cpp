/*
 * Logs each call and, but for `Sync`, hands it to whoever listens to the matching event; no
 * channel or model is remembered here, so the listeners decide what follows.
 */
#include "pipeline/device/services/DeviceBrokerService.h"

namespace Lumo::Sdk {

void DeviceBrokerService::Subscribe(Guid id) {
    _log.Trace("Subscribe {0}", id);
    OnSubscribe.Raise(id, 0);
}

void DeviceBrokerService::CreateAndSubscribe(int64_t requestId) {
    _log.Trace("CreateAndSubscribe");
    // The caller learns the new id only from the reply, which the offline transport sends with
    // this request id; a plain `Subscribe` passes 0.
    OnSubscribe.Raise(Guid::NewGuid(), requestId);
}

void DeviceBrokerService::Unsubscribe(Guid id) {
    _log.Trace("Unsubscribe {0}", id);
    OnUnsubscribe.Raise(id);
}

void DeviceBrokerService::Publish(Guid id, Guid senderId, ByteView payload) {
    Publish(id, senderId, static_cast<uint8_t>(PlatformCommand::SharedMessage), payload);
}

void DeviceBrokerService::Sync(Guid id, int64_t from, int64_t to) {
    _log.Trace("Sync {0} {1} {2}", id, from, to);
}

void DeviceBrokerService::Publish(Guid id, Guid senderId, uint8_t commandType, ByteView payload) {
    _log.Trace("Publish {0}", id);
    OnPublish.Raise(static_cast<PlatformCommand>(commandType), id, senderId, payload);
}

void DeviceBrokerService::CreateSharedModel(ByteView data) {
    _log.Trace("CreateSharedModel");
    OnLoadSharedModel.Raise(Guid::NewGuid(), data);
}

void DeviceBrokerService::LoadSharedModel(Guid id) {
    _log.Trace("LoadSharedModel {0}", id);
    if (!OnLoadStoredSharedModel.HasListeners()) return;
    // The read captures the id by value because a listener may keep it and run it after this call
    // has returned; this service must outlive it.
    OnLoadStoredSharedModel.Raise(id, [this, id] { return _storageService.LoadModel(id.ToString()); });
}

void DeviceBrokerService::UnloadSharedModel(Guid id) {
    _log.Trace("UnloadSharedModel {0}", id);
    // A model shares its id with its channel, so unloading raises the same event as `Unsubscribe`.
    OnUnsubscribe.Raise(id);
}

}  // namespace Lumo::Sdk
