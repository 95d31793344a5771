/*
 * Drives the real model managers in place of a device or the service. Each command runs against
 * `Services` with a fresh time and sequence number; what it publishes waits there until `Deliver`
 * feeds it back. `Save` and `Load` carry the models over to a new session as envelopes.
 */
#include "support/service/ModelHost.h"

#include "service/SdkException.h"
#include "service/commands/InboxCommands.h"
#include "service/serialization/JsonSerializer.h"
#include "support/service/KeptRecord.h"

using namespace Lumo::Sdk;

namespace Testing {

ModelHost::ModelHost(PrimaryModelFactory createPrimary, Guid publicId, Keep keep)
    : PublicId(publicId),
      Analytics(std::make_unique<KeptRecord>()),
      _createPrimary(std::move(createPrimary)),
      _keep(keep) {
    // With nothing stored, this starts a new player.
    Load({});
}

Guid ModelHost::DefaultPlayerId() {
    return Guid::Parse("00000000-0000-0000-0000-000000000001");
}

// Takes `Time` over at the last moment, so a test may change it between commands. The first
// command has a sequence one above the initial value.
FakeServices& ModelHost::NextCommand() {
    Services.Time = Time;
    ++Services.Sequence;
    return Services;
}

// Begins the shared context anew on each call, but uses up no sequence number.
ModelCommandContext& ModelHost::Context() {
    Services.Time = Time;
    _models->Context().Begin(Services);
    return _models->Context();
}

Bytes ModelHost::Execute(const Shared<ModelCommand>& command) {
    return _models->ExecuteCommand(NextCommand(), command);
}

void ModelHost::RunFromBytes(const ModelCommand& command) {
    RunFromBytes(JsonSerializer::Default().SerializeWithType(command));
}

void ModelHost::RunFromBytes(ByteView payload) {
    try {
        _models->ExecuteCommand(NextCommand(), payload, true);
    } catch (const SdkException& failure) {
        // The manager may wrap what a command threw; the inner exception is rethrown so that a
        // test can catch the original type.
        if (failure.Inner()) std::rethrow_exception(failure.Inner());
        throw;
    }
}

Shared<SharedModel> ModelHost::LoadShared(Guid id, const SharedModel& model) {
    _sharedModels->LoadModel(id, JsonSerializer::Default().SerializeWithType(model));
    return _sharedModels->GetModel(id);
}

void ModelHost::RunShared(Guid id, Guid senderId, const ISharedCommand& command) {
    _sharedModels->ExecuteCommand(id, senderId, JsonSerializer::Default().SerializeWithType(command), NextCommand());
}

// Either kind of work can create more of the other, so the inbox is emptied again after each
// shared command. It ends when the inbox is empty and no waiting command has a loaded model.
void ModelHost::Deliver() {
    do {
        while (!Services.Inbox.empty()) Run<ExecuteInboxCommand>();
    } while (DeliverSharedCommand());
}

bool ModelHost::DeliverSharedCommand() {
    const int next =
        Services.SharedCommands.FindIndex([&](const auto& sent) { return _sharedModels->IsLoaded(sent.Id); });
    if (next < 0) return false;
    // Copied out before it runs, because the command may itself publish into this list and move
    // its elements.
    const FakeServices::Published sent = Services.SharedCommands[next];
    Services.SharedCommands.RemoveAt(next);
    _sharedModels->ExecuteCommand(sent.Id, sent.SenderId, sent.Payload, NextCommand());
    return true;
}

const OrderedMap<std::string, Bytes>& ModelHost::Save() {
    // Cleared first, so a model that is no longer saved does not linger from an earlier save.
    Services.StoredModels.Clear();
    _models->SaveModels(Services);
    return Services.StoredModels;
}

void ModelHost::Load(const OrderedMap<std::string, Bytes>& stored) {
    _models = New<ModelManager>(JsonSerializer::Default(), _createPrimary, Content, Analytics, nullptr, _keep);
    _models->SetPublicId(PublicId);
    _models->LoadPrimaryModel(stored.ValueOr(""));
    for (const auto& [id, envelope] : stored) {
        // The empty id is the primary model, which is already loaded above.
        if (!id.empty()) _models->LoadPrivateModel(envelope);
    }
    // Made last, as it needs the new primary model. Mirrors of the old session are gone and have
    // to be loaded again.
    _sharedModels = New<SharedModelManager>(JsonSerializer::Default(), PublicId, _models->Primary());
}

}  // namespace Testing
