#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "core/Event.h"
#include "core/OrderedMap.h"
#include "core/types/TypeInfo.h"
#include "service/commands/ModelCommand.h"
#include "service/host/ModelStorage.h"
#include "service/models/IModelManager.h"
#include "service/models/PrimaryModel.h"

namespace Lumo::Sdk {

namespace Analytics {
class AnalyticsManager;
}
class ICommandExecutionContext2;
class IContentManager;
class IModelMigrationService;
class ISerializer;
class LumoMessageReader;

using PrimaryModelFactory = std::function<Shared<PrimaryModel>()>;

/// The model host: holds one player's models for a game session, loads and saves them, and runs commands on them.
/// It undoes nothing, so a command checks all that it needs before it changes anything.
class ModelManager final : public IModelManager {
public:
    /// Which models a host must keep for the commands that it may be given.
    enum class Keep {
        /// The device's: its own commands hold the models that they name, and the service's replies name only those
        /// that the primary model holds, so a model that the game lets go of (a battle just fought, its enemies) ends.
        LiveModels,
        /// The service's: the payload of a device's command may name any model that the device ever had, such as a
        /// character that the command before it scrapped.
        EveryModel,
    };

    Event<Shared<ModelCommand>> OnCommandExecuted;

    /// Without a migration service, stored models load at the version that they carry.
    ModelManager(const ISerializer& serializer, PrimaryModelFactory createPrimary, IContentManager& contentManager,
                 Analytics::AnalyticsManager& analyticsManager, IModelMigrationService* migrationService, Keep keep);
    ~ModelManager() override;

    /// Must come before the first command.
    void SetPublicId(Guid publicId);
    /// Empty until a primary model is loaded.
    const Shared<PrimaryModel>& Primary() const { return _primary; }
    /// The session's one context, as the last command left it.
    ModelCommandContext& Context() const;

    /// Returns the command's typed payload as it is after the run. A refusal passes through unchanged.
    Bytes ExecuteCommand(ICommandExecutionContext2& context, const Shared<ModelCommand>& command);
    /// Runs a typed payload and reports it to analytics. A refusal is wrapped in an SdkException.
    void ExecuteCommand(ICommandExecutionContext2& context, ByteView data, bool allowTrusted);

    /// Empty data makes a new player. Returns the envelope to store, if it differs from `data`.
    template <class T = PrimaryModel>
    std::optional<Bytes> LoadPrimaryModel(ByteView data) {
        return LoadPrimaryModel(data, TypeOf<T>());
    }
    /// The model that refers to this one must be loaded. Returns the envelope to store, if it differs from `data`.
    std::optional<Bytes> LoadPrivateModel(ByteView data);
    /// No id means the primary model.
    std::optional<Bytes> LoadModel(const std::optional<std::string>& id, ByteView data);
    /// The primary model, then each referenced model that is loaded.
    void SaveModels(ISaveContext& context) const;

    /// The typed payload that carries out a support action on this player's models.
    Bytes PrepareSupportCommand(SupportCommand& command, Guid actionId);

    void Adopt(const Shared<Model>& model) override;
    void SubscribeInbox() override;
    void ExecuteInboxCommand() override;

private:
    void RegisterModel(const Shared<Model>& model) override;
    void RegisterRef(const ModelRefBase& ref) override;

    std::optional<Bytes> LoadPrimaryModel(ByteView data, const TypeInfo& defaultType);
    struct Stored {
        Shared<Model> Content;
        std::optional<Bytes> Migrated;
    };
    Stored ReadStored(ByteView data, const TypeInfo* defaultType) const;
    Bytes Envelope(const Model& model) const;

    void AttachRefs(const ModelCommand& command) const;
    void Run(const Shared<ModelCommand>& command);
    void RunPendingInboxCommand(ICommandExecutionContext2& context);
    void RunInboxItem(ICommandExecutionContext2& context, ByteView item);
    Bytes ReadSupportCommand(LumoMessageReader& reader);

    const ISerializer& _serializer;
    PrimaryModelFactory _createPrimary;
    IContentManager& _contentManager;
    Analytics::AnalyticsManager& _analytics;
    IModelMigrationService* _migrationService;
    std::unique_ptr<ModelCommandContext> _context;

    /// The live model under an id, else null.
    Shared<Model> FindLive(int64_t refId) const;
    void ForgetEnded();

    Shared<PrimaryModel> _primary;
    /// Every registered model that is still there, for the references of commands.
    std::unordered_map<int64_t, Handle<Model>> _models;
    /// Their owner, when the host keeps every model.
    List<Shared<Model>> _kept;
    Keep _keep;
    /// The size at which the entries of ended models are next cleared away.
    std::size_t _forgetAt = c_firstForget;
    static constexpr std::size_t c_firstForget = 256;
    /// In the order of saving.
    OrderedMap<int64_t, ModelRefBase> _dynamicRefs;
    std::optional<Bytes> _pendingInboxCommand;
};

}  // namespace Lumo::Sdk
