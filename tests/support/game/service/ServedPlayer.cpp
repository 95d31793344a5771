/*
 * Holds the service's side of one player: the connection, the models, the inbox and the frames
 * pushed in this session. It is also what executed commands turn to for side effects, and it
 * queues these with the brokers instead of acting at once. BeginSession builds the model manager,
 * so it has to come before RunCommand. A lost connection is taken up again with Resume, which
 * keeps the session's state, while BeginSession starts anew from the saved models.
 */
#include "support/game/service/ServedPlayer.h"

#include "model/VelmoraModel.h"
#include "service/serialization/JsonSerializer.h"
#include "support/game/service/Brokers.h"
#include "support/service/KeptRecord.h"

namespace Testing {

using namespace Lumo::Sdk;
using Velmora::Model::VelmoraModel;

ServedPlayer::ServedPlayer(Brokers& brokers, IContentManager& content)
    : _brokers(brokers), _content(content), _analytics(std::make_unique<KeptRecord>()) {}

VelmoraModel& ServedPlayer::Root() const {
    return *_models->Primary().Cast<VelmoraModel>();
}

void ServedPlayer::BeginSession(Connection connection) {
    SessionId = ToBytes(Guid::NewGuid().ToByteArray());
    SessionId.resize(SessionIdSize);
    SendFrame = std::move(connection);
    HighestRequest = 0;
    Following.clear();
    _pushed.clear();
    _followsInbox = false;

    // Saves from the old manager before it is replaced, since the new one loads its models from
    // what is stored here. The inbox isn't reset, so items not yet run carry over to the new
    // session.
    SaveModels();
    _models = New<ModelManager>(JsonSerializer::Default(), &New<VelmoraModel>, _content, _analytics, nullptr,
                                ModelManager::Keep::EveryModel);
    _models->SetPublicId(PublicId);
    _models->LoadPrimaryModel(StoredModels.ValueOr(""));
    for (const auto& [id, envelope] : StoredModels) {
        if (!id.empty()) _models->LoadPrivateModel(envelope);
    }
}

void ServedPlayer::Resume(Connection connection, int64_t lastHandled) {
    SendFrame = std::move(connection);
    SendFrame(ResumeReply(HighestRequest));
    // The client's count of handled frames is the index of the first one it missed: with 3 handled
    // out of 5 pushed, indices 3 and 4 are sent again. They go out directly, because PushFrame
    // would add them to the list a second time and shift the count.
    for (int64_t i = lastHandled; i < _pushed.Count(); ++i) SendFrame(_pushed[i]);
}

void ServedPlayer::PushFrame(Bytes frame) {
    // Sent before it is stored, as storing moves the bytes away.
    SendFrame(frame);
    _pushed.Add(std::move(frame));
}

void ServedPlayer::SaveModels() {
    StoredModels.Clear();
    // Before the first session, or while the root has no player, the store is left empty.
    if (_models && Root().Player) _models->SaveModels(*this);
}

Bytes ServedPlayer::Envelope(const std::string& modelId) {
    // Saving first brings the envelope up to the latest command.
    SaveModels();
    return StoredModels.ValueOr(modelId);
}

void ServedPlayer::RunCommand(ByteView payload, int64_t sequence, int64_t time) {
    Sequence = sequence;
    Time = time;
    _models->ExecuteCommand(*this, payload, false);
}

void ServedPlayer::Subscribe(Guid id) {
    // Request id 0 is for a subscription that doesn't answer a request to create a channel.
    _brokers.Later([=, this] { _brokers.Subscribe(*this, id, 0); });
}

void ServedPlayer::CreateAndSubscribe(int64_t requestId) {
    _brokers.Later([=, this] { _brokers.Subscribe(*this, _brokers.CreateChannel(), requestId); });
}

void ServedPlayer::Unsubscribe(Guid id) {
    _brokers.Later([=, this] { _brokers.Unsubscribe(*this, id); });
}

void ServedPlayer::Publish(Guid id, Guid senderId, ByteView payload) {
    // The payload is only a view and the effect runs later, so the bytes are copied into the
    // closure. The other effects that take a view do the same.
    _brokers.Later([=, this, message = ToBytes(payload)] { _brokers.Post(id, senderId, message); });
}

void ServedPlayer::Sync(Guid id, int64_t from, int64_t to) {
    _brokers.Later([=, this] { _brokers.Sync(*this, id, from, to); });
}

void ServedPlayer::Execute(Guid id, Guid, ByteView payload) {
    _brokers.Later([=, this, command = ToBytes(payload)] { _brokers.RunSharedCommand(*this, id, command); });
}

void ServedPlayer::CreateSharedModel(ByteView data) {
    _brokers.Later([this, model = ToBytes(data)] { _brokers.CreateModel(*this, model); });
}

void ServedPlayer::LoadSharedModel(Guid id) {
    _brokers.Later([=, this] { _brokers.LoadModel(*this, id); });
}

void ServedPlayer::Subscribe() {
    _brokers.Later([this] {
        // The first subscription of a session sends the whole queue and later ones do nothing. As
        // this runs in the order of effects, an item sent earlier is already in the queue, and one
        // sent later is pushed by Send, so neither is missed or doubled.
        if (std::exchange(_followsInbox, true)) return;
        for (const Bytes& item : Inbox) Push(PlatformCommand::InboxMessage, item);
    });
}

/// The item stays in the queue until the client says that it has run it.
void ServedPlayer::Send(ByteView item) {
    _brokers.Later([this, item = ToBytes(item)] {
        Inbox.Add(item);
        if (_followsInbox) Push(PlatformCommand::InboxMessage, item);
    });
}

void ServedPlayer::Send(InboxMessageType type, ByteView payload) {
    Send(LumoMessageBuilder::Command().Write(static_cast<uint8_t>(type)).Write(payload).Build());
}

}  // namespace Testing
