/*
 * Each loaded shared model is kept in a mirror, which is also the context its commands run in.
 * Commands arrive as payloads, run on the mirror and are then passed to its watchers. The highest
 * sequence executed is recorded on the primary model, so that a later load can tell which commands
 * were already run. Failures while executing are logged and not thrown.
 */
#include "service/host/SharedModelManager.h"

#include "core/text/Format.h"
#include "service/SdkException.h"
#include "service/commands/Services.h"
#include "service/commands/SharedCommandContext.h"
#include "service/serialization/ISerializer.h"

namespace Lumo::Sdk {

struct SharedModelManager::Mirror : SharedCommandContext {
    using SharedCommandContext::SharedCommandContext;
    // Shared, so that whoever got it from WatchersOf can still hold it after the mirror is
    // unloaded.
    Shared<SharedCommandExecuted> Watchers = New<SharedCommandExecuted>();
};

SharedModelManager::SharedModelManager(const ISerializer& serializer, Guid publicId, Shared<PrimaryModel> primary)
    : _serializer(serializer), _publicId(publicId), _primary(std::move(primary)) {}

SharedModelManager::~SharedModelManager() = default;

void SharedModelManager::LoadModel(const LoadSharedModelDescription& description) {
    const std::optional<Guid> id = Guid::TryParse(description.Id);
    if (!id) throw SdkException("Unable to support shared model not using GUID as id");
    // A repeated load is ignored here, while the overload that takes a Guid throws.
    if (IsLoaded(*id)) return;
    // Suppose 7 is recorded: data at sequence 9 makes the record obsolete, and data at 5 keeps it.
    // The mirror starts from 7 in both cases. The record goes only after Add succeeds, so data
    // that is no shared model leaves it alone.
    const int64_t recorded = RecordedSequence(*id);
    Add(*id, _serializer.DeserializeWithType<SharedModel>(description.Data), recorded);
    // The data already contains those commands, so they will not come again.
    if (recorded <= description.Sequence) _primary->HighestExecutedSharedCommand.Remove(*id);
}

void SharedModelManager::LoadModel(Guid id, ByteView data) {
    auto model = _serializer.DeserializeWithType<SharedModel>(data);
    if (IsLoaded(id)) throw Exception(Format("Already loaded {0} {1}", id, model->GetType().FullName()));
    // Starts at sequence 0 and ignores any record on the primary model.
    Add(id, std::move(model), 0);
}

void SharedModelManager::Add(Guid id, Shared<SharedModel> model, int64_t highestExecutedSequence) {
    // An empty mirror would count as loaded, and keep the real model out for the rest of the session.
    if (!model) throw InvalidCastException(Format("The data of {0} is not a shared model", id));
    _mirrors.Add(id, New<Mirror>(_publicId, id, std::move(model), highestExecutedSequence, _serializer));
}

void SharedModelManager::UnloadModel(Guid id) {
    _mirrors.Remove(id);
}

bool SharedModelManager::IsLoaded(Guid id) const {
    return _mirrors.Contains(id);
}

bool SharedModelManager::Authorize(Guid id) {
    const bool authorized = ModelOf(id)->Authorize(_publicId);
    // A refused model is dropped at once, so it has to be loaded again before another attempt.
    if (!authorized) UnloadModel(id);
    return authorized;
}

void SharedModelManager::ExecuteCommand(Guid id, Guid senderId, ByteView data, ICommandExecutionContext2& context) {
    // Declared outside the try block so that the log can name the type. It stays unknown when the
    // payload itself cannot be read.
    std::string typeName = "<unknown>";
    try {
        const auto command = _serializer.DeserializeWithType<ISharedCommand>(data);
        typeName = command->GetType().FullName();
        if (!IsLoaded(id)) throw Exception(Format("SharedModel {0} not loaded for executing {1}", id, typeName));

        // Held, since the command or a watcher may unload the model.
        const Shared<Mirror> mirror = _mirrors.At(id);
        mirror->Begin(context, senderId);
        command->Execute(*mirror);
        mirror->PostExecute();
        // Compared after PostExecute, and written only when the sequence has grown: 6 replaces 5,
        // but a second 6 changes nothing.
        if (mirror->HighestExecutedSequence > RecordedSequence(id)) {
            _primary->HighestExecutedSharedCommand.Set(id, mirror->HighestExecutedSequence);
        }
        // Comes last, so watchers see the updated record, and an exception from one of them does
        // not undo it.
        mirror->Watchers->Raise(senderId, command);
    } catch (const std::exception& error) {
        context.LoggingService().Error([&] {
            return Format("Uncaught exception while executing shared command type {0} id={1} senderId={2}: {3}",
                          typeName, id, senderId, ErrorText(error));
        });
    }
}

Bytes SharedModelManager::GetData(Guid id) const {
    // Written with its type, as both LoadModel overloads expect to read it.
    return _serializer.SerializeWithType(*ModelOf(id));
}

Shared<SharedModel> SharedModelManager::ModelOf(Guid id) const {
    return _mirrors.At(id)->SharedModel;
}

Shared<SharedModelManager::SharedCommandExecuted> SharedModelManager::WatchersOf(
    const Shared<SharedModel>& model) const {
    for (const auto& [id, mirror] : _mirrors) {
        // Matches the object itself, not its id. A model that was unloaded and loaded again has a
        // new mirror with no watchers, so they must be added anew.
        if (mirror->SharedModel == model) return mirror->Watchers;
    }
    // No command can reach a model that is not loaded, so its watchers need not be kept.
    return New<SharedCommandExecuted>();
}

int64_t SharedModelManager::RecordedSequence(Guid id) const {
    const int64_t* recorded = _primary->HighestExecutedSharedCommand.Find(id);
    // No record counts as 0, so any first sequence above 0 gets recorded.
    return recorded ? *recorded : 0;
}

}  // namespace Lumo::Sdk
