/*
 * Stands in for the services that commands call, and writes down what they were asked to do. One
 * private `Recorder` implements all the interfaces, and each accessor of `FakeServices` returns
 * that same object under a different type. It keeps no data of its own: calls go into the public
 * lists of its owner, which a test reads, and it answers from those that a test fills, such as
 * `Downloads` and `StoredModels`.
 */
#include "support/service/FakeServices.h"

#include "core/types/Json.h"
#include "service/messages/LumoMessageBuilder.h"

using namespace Lumo::Sdk;

namespace Testing {

struct FakeServices::Recorder final : IAnalyticService,
                                      IBrokerService,
                                      IContentService,
                                      ILoggingService,
                                      IDiscoveryService,
                                      IInboxService,
                                      ISupportService,
                                      ISharedModelService,
                                      ICommunicationService,
                                      ILeaderboardService,
                                      IStorageService {
    // The owner holds the recorder and is held by reference here, so the two live and end
    // together.
    FakeServices& Seen;

    explicit Recorder(FakeServices& seen) : Seen(seen) {}

    // Appends the arguments from left to right, each after a blank; without arguments the entry is
    // the bare name. Blanks inside an argument are not marked, so a title "Hi you" reads like two
    // arguments.
    void Call(std::string name, const auto&... arguments) {
        ((name += ' ' + ToText(arguments)), ...);
        Seen.Calls.Add(std::move(name));
    }

    // Returns an empty id for each event, so events cannot be told apart by it.
    Guid SendEvent(const std::string& eventType, const StringDictionary& properties) override {
        SendEvent({eventType, properties, {}});
        return {};
    }
    void SendEvent(const AnalyticsEvent& event) override { Seen.AnalyticsEvents.Add(event); }

    void Subscribe(Guid id) override { Call("Subscribe", id); }
    void CreateAndSubscribe(int64_t requestId) override { Call("CreateAndSubscribe", requestId); }
    void Unsubscribe(Guid id) override { Call("Unsubscribe", id); }
    void Sync(Guid id, int64_t from, int64_t to) override { Call("Sync", id, from, to); }
    void Publish(Guid id, Guid sender, ByteView payload) override { Seen.Messages.Add({id, sender, ToBytes(payload)}); }
    // The extra byte is not kept: in `Messages` both overloads look the same.
    void Publish(Guid id, Guid sender, uint8_t, ByteView payload) override { Publish(id, sender, payload); }

    void Execute(Guid id, Guid sender, ByteView payload) override {
        Seen.SharedCommands.Add({id, sender, ToBytes(payload)});
    }
    void CreateSharedModel(ByteView data) override { Seen.CreatedSharedModels.Add(ToBytes(data)); }
    void LoadSharedModel(Guid id) override { Call("LoadSharedModel", id); }
    void UnloadSharedModel(Guid id) override { Call("UnloadSharedModel", id); }

    std::optional<Bytes> GetContent(Guid transactionId) override {
        // An id that the test has not put into `Downloads` gives no content, rather than empty
        // content.
        const Bytes* content = Seen.Downloads.Find(transactionId);
        return content ? std::optional(*content) : std::nullopt;
    }

    // The entry is built at every level, even for a trace, so a delegate that throws while making
    // its text shows up in a test.
    void Trace(const LogEntryDelegate& entry) override { Seen.Notes.Add(entry()); }
    void Debug(const LogEntryDelegate& entry) override { Seen.Notes.Add(entry()); }
    void Info(const LogEntryDelegate& entry) override { Seen.Notes.Add(entry()); }
    void Warn(const LogEntryDelegate& entry) override { Seen.Warnings.Add(entry()); }
    void Error(const LogEntryDelegate& entry) override { Seen.Errors.Add(entry()); }
    // Shares a list with `Error`, so a test cannot tell the two levels apart.
    void Fatal(const LogEntryDelegate& entry) override { Seen.Errors.Add(entry()); }

    // The sink is ignored throughout, so one id means one record whichever sink it was meant for.
    // A `Guid` is turned into its text, which lets both kinds of id meet under the same key.
    bool TryCreateDiscoverable(DiscoverySink sink, Guid id, const IDiscoverable& record) override {
        return TryCreateDiscoverable(sink, id.ToString(), record);
    }
    bool TryCreateDiscoverable(DiscoverySink, const std::string& id, const IDiscoverable& record) override {
        return Seen.Discoverables.TryAdd(id, Json::Write(record));
    }
    void SaveDiscoverable(DiscoverySink, Guid id, const IDiscoverable& record) override {
        SaveDiscoverable(id, record);
    }
    void SaveDiscoverable(DiscoverySink, const std::string& id, const IDiscoverable& record) override {
        SaveDiscoverable(id, record);
    }
    void SaveDiscoverable(Guid id, const IDiscoverable& record) override { SaveDiscoverable(id.ToString(), record); }
    void SaveDiscoverable(const std::string& id, const IDiscoverable& record) override {
        // Replaces the record under this id, where creating goes through `TryAdd` and reports its
        // result.
        Seen.Discoverables.Set(id, Json::Write(record));
    }

    // Named differently from the broker's "Subscribe <id>" so that the entries stay distinct.
    void Subscribe() override { Call("SubscribeInbox"); }
    Bytes GetPayload() override {
        // A copy, since the removal destroys the element. An item must be waiting.
        Bytes item = Seen.Inbox.front();
        Seen.Inbox.RemoveAt(0);
        return item;
    }
    // Goes into the list that `GetPayload` takes from, so a sent item comes back to the same
    // player.
    void Send(ByteView item) override { Seen.Inbox.Add(ToBytes(item)); }
    void Send(InboxMessageType type, ByteView payload) override {
        // Writes the type as one byte before the payload, so `Inbox` holds framed items only. The
        // temporary builder lives until `Send` returns, and `Send` has made its own copy by then.
        Send(LumoMessageBuilder::Command().Write(static_cast<uint8_t>(type)).Write(payload).Build());
    }

    // The id is left out of the entry, here and in the next two, so a test can count these calls
    // but not match them to items.
    void Received(Guid) override { Call("Received"); }
    void Consumed(Guid) override { Call("Consumed"); }
    void Failed(Guid, const std::exception& failure) override { Call("Failed", failure.what()); }

    void SendPush(const std::string& message, const std::string& title, int32_t badge, const std::vector<Guid>& players,
                  int64_t scheduledTime) override {
        // One entry for each player: a push to two players gives two entries, and a push to nobody
        // leaves no trace.
        for (const Guid player : players) Call("SendPush", message, title, badge, player, scheduledTime);
    }
    void CancelPush(const std::vector<std::string>& ids) override {
        for (const std::string& id : ids) Call("CancelPush", id);
    }

    void Get(Guid id, int32_t count) override { Call("GetLeaderboard", id, count); }
    void UpdateOrAdd(Guid id, const std::string& entry, int32_t change) override {
        Call("UpdateOrAdd", id, entry, change);
    }

    Bytes LoadModel(const std::string& id) override {
        // Checked before the lookup, so a disk that does not answer is not mistaken for a model
        // that was never stored.
        if (!Seen.IsDiskAnswering) throw DiskNotAnsweringException();
        return Seen.StoredModels.ValueOr(id);
    }
    std::optional<Bytes> GetModelChecksum(const std::string& id) override {
        if (!Seen.IsDiskAnswering) throw DiskNotAnsweringException();
        const Bytes* model = Seen.StoredModels.Find(id);
        // The checksum covers the stored envelope as it is, not the model inside it.
        return model ? std::optional(Md5(*model)) : std::nullopt;
    }
};

// `Recorder` is incomplete in the header, and `unique_ptr` needs the whole type to delete it, so
// the constructor and destructor are defined here.
FakeServices::FakeServices() : _recorder(std::make_unique<Recorder>(*this)) {}
FakeServices::~FakeServices() = default;

// clang-format off
IAnalyticService& FakeServices::AnalyticService() { return *_recorder; }
IBrokerService& FakeServices::BrokerService() { return *_recorder; }
IContentService& FakeServices::ContentService() { return *_recorder; }
ILoggingService& FakeServices::LoggingService() { return *_recorder; }
IDiscoveryService& FakeServices::DiscoveryService() { return *_recorder; }
IInboxService& FakeServices::InboxService() { return *_recorder; }
ISupportService& FakeServices::SupportService() { return *_recorder; }
ISharedModelService& FakeServices::SharedModelService() { return *_recorder; }
ICommunicationService& FakeServices::CommunicationService() { return *_recorder; }
ILeaderboardService& FakeServices::LeaderboardService() { return *_recorder; }
IStorageService& FakeServices::StorageService() { return *_recorder; }
// clang-format on

}  // namespace Testing
