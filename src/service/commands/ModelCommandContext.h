#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/Guid.h"
#include "service/analytics/IAnalyticsManager.h"
#include "service/commands/CommandContext.h"
#include "service/content/IContentManager.h"
#include "service/models/IModelManager.h"

namespace Lumo::Sdk {

class SharedModel;

/// All that a model command may see of the world: the time, the player, the content, and the ways to cause effects
/// outside the player's models.
class ModelCommandContext : public CommandContext {
public:
    /// The command's time in Unix milliseconds: the only clock that rules may read.
    int64_t Time = 0;
    IContentManager& ContentManager;
    Analytics::IAnalyticsManager& AnalyticsManager;
    IModelManager& ModelService;

    ModelCommandContext(Guid publicId, IContentManager& contentManager, Analytics::IAnalyticsManager& analyticsManager,
                        IModelManager& modelService, const ISerializer& serializer);

    /// For the host, before each command. `context` must outlive the command.
    void Begin(ICommandExecutionContext2& context);

    void PublishCommand(Guid brokerId, const ISharedCommand& command);
    void PublishMessage(Guid brokerId, const ISharedMessage& message);
    void RequestMessages(Guid brokerId, int64_t from, int64_t to);
    void CreateSharedModel(const SharedModel& sharedModel);
    void LoadSharedModel(Guid sharedModelId);
    void UnloadSharedModel(Guid sharedModelId);
    /// Under the player's id.
    void SaveDiscoverable(const IDiscoverable& discoverable);
    void SaveDiscoverable(const IDiscoverable& discoverable, const std::string& id);
    void NotificationSendPush(const std::string& message, const std::string& androidTitle, int32_t iosBadgeNumber,
                              const std::vector<Guid>& publicIds);
    void NotificationSendPushScheduled(const std::string& message, const std::string& androidTitle,
                                       int32_t iosBadgeNumber, const std::vector<Guid>& publicIds,
                                       int64_t scheduledTimeEpochSeconds);
    void SendTrustedCommand(const TrustedCommand& command);
};

}  // namespace Lumo::Sdk
