#pragma once

#include <vector>

#include "service/analytics/AnalyticsManager.h"
#include "service/content/ContentManager.h"
#include "service/host/ModelManager.h"
#include "service/session/IGameEntryPoint.h"
#include "service/session/Support.h"

namespace Lumo::Sdk {

class ICommandExecutionContext;
class SharedModelManager;

/// One player's game session: the content, the model host and their analytics, and what customer support asks of them.
class GameManager final : public ISupportViewsFeature,
                          public ISupportCommandFeature,
                          public ISupportSearchIndexFeature {
public:
    Analytics::AnalyticsManager AnalyticsManager;
    Sdk::ContentManager ContentManager;
    Sdk::ModelManager ModelManager;
    /// Left unset: the migration service given to the constructor is the model host's alone.
    IModelMigrationService* ModelMigrationService = nullptr;

    /// The serializer and the migration service, which may be null, must outlive the session.
    GameManager(const ISerializer& serializer, const std::vector<ContentDefinition>& contentDefinitions,
                std::vector<SupportViewDefinition> supportViews, SupportSearchIndexDefinition searchIndex,
                PrimaryModelFactory createPrimary, const CreateSessionContext& context,
                IModelMigrationService* migrationService = nullptr);

    void SetPublicId(Guid publicId) { ModelManager.SetPublicId(publicId); }
    /// The service's host calls it as a session starts; a session has nothing to do then.
    void LoadSession() {}
    const Shared<PrimaryModel>& Primary() const { return ModelManager.Primary(); }

    template <class T = PrimaryModel>
    std::optional<Bytes> LoadPrimaryModel(ByteView data) {
        return ModelManager.LoadPrimaryModel<T>(data);
    }
    std::optional<Bytes> LoadModel(const std::optional<std::string>& id, ByteView data) {
        return ModelManager.LoadModel(id, data);
    }
    LoadModelResult LoadModel(const LoadModelDescription& description);
    void Save(ISaveContext& context) const { ModelManager.SaveModels(context); }

    Bytes ExecuteCommand(ICommandExecutionContext2& context, const Shared<ModelCommand>& command) {
        return ModelManager.ExecuteCommand(context, command);
    }
    /// The service's way of running a command, which a device refuses.
    [[noreturn]] void ExecuteCommand(ICommandExecutionContext& context, int64_t time, ByteView data);

    void ConsumeContent(ICommandExecutionContext& context, Guid transactionId, const std::string& definitionType,
                        const std::string& path);
    /// The primary model must be loaded.
    Shared<SharedModelManager> CreateSharedModelManager() const;

    template <class Feature>
    Feature* GetFeature() {
        return dynamic_cast<Feature*>(this);
    }
    std::vector<std::string> SupportViews() const override;
    Bytes BuildSupportView(std::string_view view) override;
    std::optional<Bytes> BuildSupportSearchIndex(ByteView previousIndex) override;
    void ExecuteSupportCommand(ISupportContext& context) override;

private:
    void SendSupportCommand(ISupportContext& context);

    const ISerializer& _serializer;
    std::vector<SupportViewDefinition> _supportViews;
    SupportSearchIndexDefinition _searchIndex;
};

}  // namespace Lumo::Sdk
