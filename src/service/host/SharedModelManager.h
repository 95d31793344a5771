#pragma once

#include <cstdint>
#include <string>

#include "core/Event.h"
#include "core/Guid.h"
#include "core/OrderedMap.h"
#include "core/io/Bytes.h"
#include "service/commands/SharedCommand.h"
#include "service/models/PrimaryModel.h"
#include "service/models/SharedModel.h"

namespace Lumo::Sdk {

class ICommandExecutionContext2;
class ISerializer;

/// A shared model as it arrives from the service.
struct ModelWrapper {
    Guid Id;
    Bytes Payload;
};

struct LoadSharedModelDescription {
    std::string Id;
    /// Of the newest command that `Data` already contains.
    int64_t Sequence = 0;
    ByteView Data;
};

/// Holds the mirrors of the shared models that this player follows and runs shared commands on them. Which side effects
/// have already happened is kept in the primary model, so that it is saved with the player.
class SharedModelManager {
public:
    /// The sender and the command.
    using SharedCommandExecuted = Event<Guid, Shared<ISharedCommand>>;

    SharedModelManager(const ISerializer& serializer, Guid publicId, Shared<PrimaryModel> primary);
    ~SharedModelManager();

    /// A model that is already loaded stays as it is.
    void LoadModel(const LoadSharedModelDescription& description);
    /// Loads with no record of earlier side effects. Throws when the id is already loaded.
    void LoadModel(Guid id, ByteView data);
    void UnloadModel(Guid id);
    bool IsLoaded(Guid id) const;
    /// Unloads a model that the player may not hold.
    bool Authorize(Guid id);

    /// Never throws: a failure is logged, and the model keeps what the command changed before it.
    void ExecuteCommand(Guid id, Guid senderId, ByteView data, ICommandExecutionContext2& context);

    Bytes GetData(Guid id) const;
    template <class T = SharedModel>
    Shared<T> GetModel(Guid id) const {
        return ModelOf(id).template Cast<T>();
    }

    /// `watcher` is whatever Event::Add and Event::Remove take. The watchers of a model end when it is unloaded.
    template <class... Watcher>
    auto RegisterOnSharedCommandExecuted(const Shared<SharedModel>& model, Watcher&&... watcher) {
        return WatchersOf(model)->Add(std::forward<Watcher>(watcher)...);
    }
    template <class... Watcher>
    void UnregisterOnSharedCommandExecuted(const Shared<SharedModel>& model, Watcher&&... watcher) {
        WatchersOf(model)->Remove(std::forward<Watcher>(watcher)...);
    }

private:
    struct Mirror;

    void Add(Guid id, Shared<SharedModel> model, int64_t highestExecutedSequence);
    Shared<SharedModel> ModelOf(Guid id) const;
    Shared<SharedCommandExecuted> WatchersOf(const Shared<SharedModel>& model) const;
    int64_t RecordedSequence(Guid id) const;

    const ISerializer& _serializer;
    Guid _publicId;
    Shared<PrimaryModel> _primary;
    OrderedMap<Guid, Shared<Mirror>> _mirrors;
};

}  // namespace Lumo::Sdk
