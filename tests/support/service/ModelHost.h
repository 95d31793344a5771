#pragma once

#include "service/Sdk.h"
#include "service/analytics/AnalyticsManager.h"
#include "service/host/ModelManager.h"
#include "service/host/SharedModelManager.h"
#include "support/service/FakeContent.h"
#include "support/service/FakeServices.h"

namespace Testing {

/// A new player's models on the real model host, with the clock, the content and the services in the test's hands.
class ModelHost {
public:
    /// Unix milliseconds of the next command.
    int64_t Time = 1'700'000'000'000;
    const Guid PublicId;
    FakeContent Content;
    FakeServices Services;
    /// Unlike the client's, it keeps what commands record; see `Services.AnalyticsEvents` after RunFromBytes.
    Lumo::Sdk::Analytics::AnalyticsManager Analytics;

    using Keep = Lumo::Sdk::ModelManager::Keep;

    /// A device's host unless it is told to keep every model as the service does.
    explicit ModelHost(Lumo::Sdk::PrimaryModelFactory createPrimary, Guid publicId = DefaultPlayerId(),
                       Keep keep = Keep::LiveModels);
    static Guid DefaultPlayerId();

    Lumo::Sdk::ModelManager& Models() { return *_models; }
    Lumo::Sdk::SharedModelManager& SharedModels() { return *_sharedModels; }
    /// For calling model methods outside a command; it carries the current `Time`.
    Lumo::Sdk::ModelCommandContext& Context();

    /// Runs a command as the device does, and returns its payload. A refusal is thrown.
    Bytes Execute(const Shared<Lumo::Sdk::ModelCommand>& command);
    /// Makes a command, runs it and returns it.
    template <class Command, class... Args>
    Shared<Command> Run(Args&&... args) {
        auto command = New<Command>(std::forward<Args>(args)...);
        Execute(command);
        return command;
    }
    /// Runs a command as the service does, from its payload alone, so a field left out of its description shows.
    /// A refusal is thrown as the command threw it.
    void RunFromBytes(const Lumo::Sdk::ModelCommand& command);
    void RunFromBytes(ByteView payload);

    /// Loads a copy of `model` as the mirror of that id.
    Shared<Lumo::Sdk::SharedModel> LoadShared(Guid id, const Lumo::Sdk::SharedModel& model);
    void RunShared(Guid id, Guid senderId, const Lumo::Sdk::ISharedCommand& command);
    /// Plays the service until nothing waits: runs published shared commands on the loaded mirrors, and inbox items.
    /// Commands for a model that is not loaded stay in `Services.SharedCommands`. Failures go to `Services.Errors`.
    void Deliver();

    /// Saves into `Services.StoredModels`, and returns those envelopes.
    const OrderedMap<std::string, Bytes>& Save();
    /// Starts a new session from stored envelopes. Models of the old one are no longer live.
    void Load(const OrderedMap<std::string, Bytes>& stored);
    void SaveAndReload() { Load(Save()); }

private:
    FakeServices& NextCommand();
    bool DeliverSharedCommand();

    Lumo::Sdk::PrimaryModelFactory _createPrimary;
    Keep _keep;
    Shared<Lumo::Sdk::ModelManager> _models;
    Shared<Lumo::Sdk::SharedModelManager> _sharedModels;
};

template <class RootModel>
class ModelHostOf : public ModelHost {
public:
    explicit ModelHostOf(Guid publicId = DefaultPlayerId(), Keep keep = Keep::LiveModels)
        : ModelHost(&New<RootModel>, publicId, keep) {}

    Shared<RootModel> Root() { return Models().Primary().template Cast<RootModel>(); }
};

}  // namespace Testing
