/*
 * Gathers the device's services into the one context that commands run against. The constructor's
 * flag sets up content, discovery and storage for offline or online play, and the accessors then
 * hand out the same service objects for the context's whole life.
 */
#pragma once

#include "pipeline/device/services/DeviceBrokerService.h"
#include "pipeline/device/services/DeviceContentService.h"
#include "pipeline/device/services/DeviceDiscoveryService.h"
#include "pipeline/device/services/DeviceInboxService.h"
#include "pipeline/device/services/DeviceLoggingService.h"
#include "pipeline/device/services/DeviceStorageService.h"
#include "pipeline/device/services/ServiceOnlyServices.h"

namespace Lumo::Sdk {

/// The services that a command finds when it runs on the device.
class DeviceCommandExecutionContext final : public IClientCommandExecutionContext {
public:
    explicit DeviceCommandExecutionContext(bool offline) : _discovery(offline) {
        // The content service is a shared instance, so this setting reaches everyone who uses it,
        // and the context built last decides it.
        _content->ReadsLocalFiles = offline;
        // This is a static call: it acts on the storage class as a whole, not on this context's
        // storage object.
        if (!offline) DeviceStorageService::KeepOnlyACopy();
    }

    DeviceAnalyticService& AnalyticService() override { return _analytics; }
    DeviceStorageService& StorageService() override { return *_storage; }
    DeviceBrokerService& BrokerService() override { return _broker; }
    DeviceContentService& ContentService() override { return *_content; }
    DeviceLoggingService& LoggingService() override { return _logging; }
    DeviceDiscoveryService& DiscoveryService() override { return _discovery; }
    DeviceInboxService& InboxService() override { return _inbox; }
    DeviceSharedModelService& SharedModelService() override { return _sharedModels; }
    DeviceCommunicationService& CommunicationService() override { return _communication; }
    DeviceLeaderboardService& LeaderboardService() override { return _leaderboards; }
    // A command that asks for support on the device fails with an exception, because there is no
    // object to return.
    ISupportService& SupportService() override { throw NotSupportedException("The device has no support service"); }

    /// Valid for as long as this context is.
    Shared<IClientSaveContext> SaveContext() const { return _storage; }

private:
    // The order of these members matters, since they are built from top to bottom: storage takes
    // the logging service, the broker takes storage, and shared models take the broker. Moving one
    // above what it depends on would pass it an object not yet built.
    DeviceAnalyticService _analytics;
    Shared<DeviceContentService> _content = DeviceContentService::Instance();
    DeviceLoggingService _logging{"DeviceCommandExecutionContext"};
    DeviceInboxService _inbox;
    Shared<DeviceStorageService> _storage = New<DeviceStorageService>(_logging);
    DeviceBrokerService _broker{*_storage};
    DeviceSharedModelService _sharedModels{_broker};
    DeviceDiscoveryService _discovery;
    DeviceCommunicationService _communication;
    DeviceLeaderboardService _leaderboards;
};

}  // namespace Lumo::Sdk
