/*
 * Lets a shared command run on many holders and be replayed while its side effects happen once.
 * Each effect passes through `Once`, which compares the sender and sequence set by `Begin` with
 * the local player and the highest sequence already done. `PostExecute` must follow the command,
 * because only there does that highest sequence rise.
 */
#include "service/commands/SharedCommandContext.h"

#include <algorithm>
#include <utility>

#include "service/commands/Services.h"

namespace Lumo::Sdk {

SharedCommandContext::SharedCommandContext(Guid publicId, Guid sharedModelId, Shared<Sdk::SharedModel> sharedModel,
                                           int64_t highestExecutedSequence, const ISerializer& serializer)
    : CommandContext(publicId, serializer),
      SharedModelId(sharedModelId),
      SharedModel(std::move(sharedModel)),
      HighestExecutedSequence(highestExecutedSequence) {}

void SharedCommandContext::Begin(ICommandExecutionContext2& context, Guid senderId) {
    _lumoContext = &context;
    SenderId = senderId;
}

// With the highest at 12, a replay of 9 that finds the flag still set leaves 12 in place; taking 9
// would let 10 to 12 repeat their effects.
void SharedCommandContext::PostExecute() {
    if (!std::exchange(_causedSideEffect, false)) return;
    // The flag may be left from a command that failed, and this one may be an older one replayed.
    HighestExecutedSequence = std::max(HighestExecutedSequence, LumoContext().Sequence);
}

// The comparison is strict: after 7 has had its effects, 7 is turned away and 8 passes.
bool SharedCommandContext::CanExecute(bool allowEverybody) const {
    return (SenderId == PublicId || allowEverybody) && LumoContext().Sequence > HighestExecutedSequence;
}

// One command may cause several effects, since the first only sets the flag and leaves the
// sequence alone. An effect that throws does not set it.
void SharedCommandContext::Once(auto sideEffect, bool allowEverybody) {
    if (!CanExecute(allowEverybody)) return;
    sideEffect();
    _causedSideEffect = true;
}

void SharedCommandContext::SaveDiscoverable(const IDiscoverable& discoverable) {
    Once([&] { LumoContext().DiscoveryService().SaveDiscoverable(SharedModelId, discoverable); });
}

void SharedCommandContext::SaveDiscoverable(const IDiscoverable& discoverable, const std::string& id) {
    Once([&] { LumoContext().DiscoveryService().SaveDiscoverable(id, discoverable); });
}

// `sendEverybodyOnline` lifts only the sender condition; a sequence already done still sends
// nothing.
void SharedCommandContext::SendTrustedCommand(const TrustedCommand& command, bool sendEverybodyOnline) {
    Once([&] { Forward(command); }, sendEverybodyOnline);
}

void SharedCommandContext::PublishCommand(Guid brokerId, const ISharedCommand& command) {
    Once([&] { Forward(brokerId, command); });
}

void SharedCommandContext::PublishMessage(Guid brokerId, const ISharedMessage& message) {
    Once([&] { Forward(brokerId, message); });
}

void SharedCommandContext::CreateAndSubscribeBroker(int64_t requestId) {
    Once([&] { LumoContext().BrokerService().CreateAndSubscribe(requestId); });
}

void SharedCommandContext::SubscribeBroker(Guid brokerId) {
    Once([&] { LumoContext().BrokerService().Subscribe(brokerId); });
}

void SharedCommandContext::UnsubscribeBroker(Guid brokerId) {
    Once([&] { LumoContext().BrokerService().Unsubscribe(brokerId); });
}

}  // namespace Lumo::Sdk
