#pragma once

#include "service/analytics/AnalyticsManager.h"
#include "service/host/ModelManager.h"
#include "support/pipeline/ServiceFrames.h"
#include "support/service/FakeServices.h"

namespace Velmora::Model {
class VelmoraModel;
}

namespace Testing {

class Brokers;

/// One player as the test service knows them: its own copy of their models, their queue of trusted replies and their
/// one session. As an execution context it hands what their commands publish to the brokers.
class ServedPlayer final : public FakeServices,
                           private Lumo::Sdk::IBrokerService,
                           private Lumo::Sdk::ISharedModelService,
                           private Lumo::Sdk::IInboxService {
public:
    using Connection = Action<const Bytes&>;

    const Guid PublicId = Guid::NewGuid();
    const Bytes DeviceToken = ToBytes(Guid::NewGuid().ToByteArray());

    // Of the session.
    Bytes SessionId;
    Connection SendFrame;
    int64_t HighestRequest = 0;
    /// Shared models and channels.
    List<Guid> Following;

    ServedPlayer(Brokers& brokers, Lumo::Sdk::IContentManager& content);

    Velmora::Model::VelmoraModel& Root() const;

    /// Ends the earlier session, and loads the models afresh as a new client does.
    void BeginSession(Connection connection);
    /// Sends again what the client has not handled.
    void Resume(Connection connection, int64_t lastHandled);

    /// The next numbered message.
    template <class... Fields>
    void Push(Lumo::Sdk::PlatformCommand type, const Fields&... fields) {
        PushFrame(ServiceMessage(NextNumber(), type, fields...));
    }
    int64_t NextNumber() const { return _pushed.Count() + 1; }
    void PushFrame(Bytes frame);

    /// Empty for a player who has not been created.
    Bytes Envelope(const std::string& modelId);
    /// A refusal is thrown.
    void RunCommand(ByteView payload, int64_t sequence, int64_t time);

    Lumo::Sdk::IBrokerService& BrokerService() override { return *this; }
    Lumo::Sdk::ISharedModelService& SharedModelService() override { return *this; }
    Lumo::Sdk::IInboxService& InboxService() override { return *this; }

private:
    void Subscribe(Guid id) override;
    void CreateAndSubscribe(int64_t requestId) override;
    void Unsubscribe(Guid id) override;
    void Publish(Guid id, Guid senderId, ByteView payload) override;
    void Publish(Guid id, Guid senderId, uint8_t, ByteView payload) override { Publish(id, senderId, payload); }
    void Sync(Guid id, int64_t from, int64_t to) override;

    void Execute(Guid id, Guid senderId, ByteView payload) override;
    void CreateSharedModel(ByteView data) override;
    void LoadSharedModel(Guid id) override;
    void UnloadSharedModel(Guid id) override { Unsubscribe(id); }

    void Subscribe() override;
    Bytes GetPayload() override { return FakeServices::InboxService().GetPayload(); }
    void Send(ByteView item) override;
    void Send(Lumo::Sdk::InboxMessageType type, ByteView payload) override;

    void SaveModels();

    Brokers& _brokers;
    Lumo::Sdk::IContentManager& _content;
    Lumo::Sdk::Analytics::AnalyticsManager _analytics;
    Shared<Lumo::Sdk::ModelManager> _models;
    List<Bytes> _pushed;
    bool _followsInbox = false;
};

}  // namespace Testing
