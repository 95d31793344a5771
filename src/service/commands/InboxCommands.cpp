/*
 * Two commands that switch off their own analytics and then hand over to the model service, one to
 * run an inbox item and the other to subscribe to the inbox.
 */
#include "service/commands/InboxCommands.h"

#include "core/types/Describe.h"
#include "service/commands/ModelCommandContext.h"

namespace Lumo::Sdk {

DESCRIBE(ExecuteInboxCommand) {
    type.Base<ModelCommand>();
}

void ExecuteInboxCommand::Execute(ModelCommandContext& context) {
    context.AnalyticsManager.TrackAnalytics = false;
    context.ModelService.ExecuteInboxCommand();
}

DESCRIBE(SubscribeInboxCommand) {
    type.Base<ModelCommand>();
}

void SubscribeInboxCommand::Execute(ModelCommandContext& context) {
    context.AnalyticsManager.TrackAnalytics = false;
    context.ModelService.SubscribeInbox();
}

}  // namespace Lumo::Sdk
