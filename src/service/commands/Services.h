#pragma once

#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "core/Guid.h"
#include "core/OrderedMap.h"
#include "core/io/Bytes.h"
#include "core/io/Files.h"
#include "service/commands/ILoggingService.h"
#include "service/models/Discovery.h"

// Everything outside the models that a command can affect. The device and the game service each supply their own.

namespace Lumo::Sdk {

struct AnalyticsEvent;

/// The first byte of an inbox item.
enum class InboxMessageType : uint8_t { TrustedCommand = 1, SupportCommand = 2 };

class IAnalyticService {
public:
    virtual ~IAnalyticService() = default;
    virtual Guid SendEvent(const std::string& eventType, const OrderedMap<std::string, std::string>& properties) = 0;
    virtual void SendEvent(const AnalyticsEvent& analyticsEvent) = 0;
};

class IBrokerService {
public:
    virtual ~IBrokerService() = default;
    virtual void Subscribe(Guid id) = 0;
    virtual void CreateAndSubscribe(int64_t requestId) = 0;
    virtual void Unsubscribe(Guid id) = 0;
    virtual void Publish(Guid id, Guid senderId, ByteView payload) = 0;
    virtual void Sync(Guid id, int64_t from, int64_t to) = 0;
    virtual void Publish(Guid id, Guid senderId, uint8_t commandType, ByteView payload) = 0;
    virtual void CreateSharedModel(ByteView data) = 0;
    virtual void LoadSharedModel(Guid id) = 0;
    virtual void UnloadSharedModel(Guid id) = 0;
};

class IContentService {
public:
    virtual ~IContentService() = default;
    /// The downloaded bytes of a transaction; none when nothing arrived.
    virtual std::optional<Bytes> GetContent(Guid transactionId) = 0;
};

class IDiscoveryService {
public:
    virtual ~IDiscoveryService() = default;
    virtual bool TryCreateDiscoverable(DiscoverySink sink, Guid id, const IDiscoverable& record) = 0;
    virtual bool TryCreateDiscoverable(DiscoverySink sink, const std::string& id, const IDiscoverable& record) = 0;
    virtual void SaveDiscoverable(DiscoverySink sink, Guid id, const IDiscoverable& record) = 0;
    virtual void SaveDiscoverable(DiscoverySink sink, const std::string& id, const IDiscoverable& record) = 0;
    virtual void SaveDiscoverable(Guid id, const IDiscoverable& record) = 0;
    virtual void SaveDiscoverable(const std::string& id, const IDiscoverable& record) = 0;
};

class IInboxService {
public:
    virtual ~IInboxService() = default;
    virtual void Subscribe() = 0;
    /// Takes the oldest waiting item.
    virtual Bytes GetPayload() = 0;
    virtual void Send(ByteView payload) = 0;
    virtual void Send(InboxMessageType type, ByteView payload) = 0;
};

class ISupportService {
public:
    virtual ~ISupportService() = default;
    virtual void Received(Guid actionId) = 0;
    virtual void Consumed(Guid actionId) = 0;
    virtual void Failed(Guid actionId, const std::exception& failure) = 0;
};

class ISharedModelService {
public:
    virtual ~ISharedModelService() = default;
    virtual void Execute(Guid id, Guid senderId, ByteView payload) = 0;
    virtual void CreateSharedModel(ByteView data) = 0;
    virtual void LoadSharedModel(Guid id) = 0;
    virtual void UnloadSharedModel(Guid id) = 0;
};

class ICommunicationService {
public:
    virtual ~ICommunicationService() = default;
    virtual void SendPush(const std::string& message, const std::string& androidTitle, int32_t iosBadgeNumber,
                          const std::vector<Guid>& publicIds, int64_t scheduledTimeEpochSeconds) = 0;
    virtual void CancelPush(const std::vector<std::string>& scheduledNotificationIds) = 0;
};

struct LeaderboardEntry {
    std::string Id;
    int32_t Score = 0;
};

class ILeaderboardService {
public:
    virtual ~ILeaderboardService() = default;
    virtual void Get(Guid leaderboardId, int32_t count) = 0;
    virtual void UpdateOrAdd(Guid leaderboardId, const std::string& entryId, int32_t change) = 0;
};

/// A read of the stored models that the disk did not answer within the patience: the file is neither missing nor
/// damaged, and reads again once the disk answers.
class DiskNotAnsweringException : public FileSystemException {
public:
    DiskNotAnsweringException()
        : FileSystemException("The disk does not answer", std::make_error_code(std::errc::timed_out)) {}
};

class IStorageService {
public:
    virtual ~IStorageService() = default;
    /// Empty when nothing is stored. Both throw `DiskNotAnsweringException` while the disk does not answer, rather than
    /// give no model for one that is stored.
    virtual Bytes LoadModel(const std::string& id) = 0;
    virtual std::optional<Bytes> GetModelChecksum(const std::string& id) = 0;
};

/// A host that lacks one of these services throws from its accessor.
class ICommandExecutionContext {
public:
    virtual ~ICommandExecutionContext() = default;
    virtual IAnalyticService& AnalyticService() = 0;
    virtual IBrokerService& BrokerService() = 0;
    virtual IContentService& ContentService() = 0;
    virtual ILoggingService& LoggingService() = 0;
    virtual IDiscoveryService& DiscoveryService() = 0;
    virtual IInboxService& InboxService() = 0;
    virtual ISupportService& SupportService() = 0;
    virtual ISharedModelService& SharedModelService() = 0;
    virtual ICommunicationService& CommunicationService() = 0;
    virtual ILeaderboardService& LeaderboardService() = 0;
};

/// The services, with the sequence and time of the command now running.
class ICommandExecutionContext2 : public ICommandExecutionContext {
public:
    int64_t Sequence = 0;
    /// Unix milliseconds.
    int64_t Time = 0;
};

class IClientCommandExecutionContext : public ICommandExecutionContext2 {
public:
    virtual IStorageService& StorageService() = 0;
};

}  // namespace Lumo::Sdk
