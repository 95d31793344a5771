/*
 * Carries the effects of a model command to the services of the command now running. `Begin` has
 * to come first, since it supplies those services and the time; the methods after it turn their
 * arguments into service calls, serializing commands, messages and new shared models on the way.
 * None of them hands a result back to the command.
 */
#include "service/commands/ModelCommandContext.h"

#include "service/commands/Services.h"
#include "service/models/SharedModel.h"
#include "service/serialization/ISerializer.h"

namespace Lumo::Sdk {

ModelCommandContext::ModelCommandContext(Guid publicId, IContentManager& contentManager,
                                         Analytics::IAnalyticsManager& analyticsManager, IModelManager& modelService,
                                         const ISerializer& serializer)
    : CommandContext(publicId, serializer),
      ContentManager(contentManager),
      AnalyticsManager(analyticsManager),
      ModelService(modelService) {}

// The time is copied, while the services and the sequence are read through the kept pointer
// whenever they are needed.
void ModelCommandContext::Begin(ICommandExecutionContext2& context) {
    _lumoContext = &context;
    Time = context.Time;
}

// A command goes to the shared model service and a message to the broker service, though both take
// a broker id.
void ModelCommandContext::PublishCommand(Guid brokerId, const ISharedCommand& command) {
    Forward(brokerId, command);
}

void ModelCommandContext::PublishMessage(Guid brokerId, const ISharedMessage& message) {
    Forward(brokerId, message);
}

void ModelCommandContext::RequestMessages(Guid brokerId, int64_t from, int64_t to) {
    LumoContext().BrokerService().Sync(brokerId, from, to);
}

// The model is serialized during the call, so changes made to `sharedModel` afterwards are not in
// what was sent.
void ModelCommandContext::CreateSharedModel(const SharedModel& sharedModel) {
    LumoContext().SharedModelService().CreateSharedModel(_serializer.SerializeWithType(sharedModel));
}

void ModelCommandContext::LoadSharedModel(Guid sharedModelId) {
    LumoContext().SharedModelService().LoadSharedModel(sharedModelId);
}

void ModelCommandContext::UnloadSharedModel(Guid sharedModelId) {
    LumoContext().SharedModelService().UnloadSharedModel(sharedModelId);
}

void ModelCommandContext::SaveDiscoverable(const IDiscoverable& discoverable) {
    LumoContext().DiscoveryService().SaveDiscoverable(PublicId, discoverable);
}

void ModelCommandContext::SaveDiscoverable(const IDiscoverable& discoverable, const std::string& id) {
    LumoContext().DiscoveryService().SaveDiscoverable(id, discoverable);
}

// The same as the scheduled form with a time of 0.
void ModelCommandContext::NotificationSendPush(const std::string& message, const std::string& androidTitle,
                                               int32_t iosBadgeNumber, const std::vector<Guid>& publicIds) {
    NotificationSendPushScheduled(message, androidTitle, iosBadgeNumber, publicIds, 0);
}

// The schedule is in seconds but `Time` is in milliseconds, so divide first: with `Time` at
// 1700000000000, one hour later is 1700000000 + 3600 = 1700003600.
void ModelCommandContext::NotificationSendPushScheduled(const std::string& message, const std::string& androidTitle,
                                                        int32_t iosBadgeNumber, const std::vector<Guid>& publicIds,
                                                        int64_t scheduledTimeEpochSeconds) {
    LumoContext().CommunicationService().SendPush(message, androidTitle, iosBadgeNumber, publicIds,
                                                  scheduledTimeEpochSeconds);
}

void ModelCommandContext::SendTrustedCommand(const TrustedCommand& command) {
    Forward(command);
}

}  // namespace Lumo::Sdk
