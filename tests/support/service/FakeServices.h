#pragma once

#include "core/Core.h"
#include "service/analytics/AnalyticsEvent.h"
#include "service/commands/Services.h"
#include "service/host/ModelStorage.h"

namespace Testing {

/// Every service of an execution context, in memory. Nothing is delivered by itself: it is kept for the test to see.
class FakeServices : public Lumo::Sdk::IClientCommandExecutionContext, public Lumo::Sdk::ISaveContext {
public:
    struct Published {
        Guid Id;
        Guid SenderId;
        Bytes Payload;
    };

    List<Published> SharedCommands;
    List<Published> Messages;
    /// Typed payloads.
    List<Bytes> CreatedSharedModels;
    /// Framed items, oldest first.
    List<Bytes> Inbox;
    /// The JSON of each saved discovery record, by id.
    OrderedMap<std::string, std::string> Discoverables;
    List<Lumo::Sdk::AnalyticsEvent> AnalyticsEvents;
    /// Envelopes by id; the primary model's id is empty.
    OrderedMap<std::string, Bytes> StoredModels;
    /// While false, reading them throws as a disk that does not answer.
    bool IsDiskAnswering = true;
    OrderedMap<Guid, Bytes> Downloads;
    /// Every other call, as its name and arguments with blanks between: "Sync <id> 1 5".
    List<std::string> Calls;
    List<std::string> Errors;
    List<std::string> Warnings;
    /// What was logged below the warning level.
    List<std::string> Notes;

    FakeServices();
    ~FakeServices() override;

    Lumo::Sdk::IAnalyticService& AnalyticService() override;
    Lumo::Sdk::IBrokerService& BrokerService() override;
    Lumo::Sdk::IContentService& ContentService() override;
    Lumo::Sdk::ILoggingService& LoggingService() override;
    Lumo::Sdk::IDiscoveryService& DiscoveryService() override;
    Lumo::Sdk::IInboxService& InboxService() override;
    Lumo::Sdk::ISupportService& SupportService() override;
    Lumo::Sdk::ISharedModelService& SharedModelService() override;
    Lumo::Sdk::ICommunicationService& CommunicationService() override;
    Lumo::Sdk::ILeaderboardService& LeaderboardService() override;
    Lumo::Sdk::IStorageService& StorageService() override;

    void SaveModel(ByteView data) override { SaveModel("", data); }
    void SaveModel(const std::string& id, ByteView data) override { StoredModels.Set(id, ToBytes(data)); }

private:
    struct Recorder;
    std::unique_ptr<Recorder> _recorder;
};

}  // namespace Testing
