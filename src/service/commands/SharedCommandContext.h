#pragma once

#include <cstdint>
#include <string>

#include "core/Shared.h"
#include "service/commands/CommandContext.h"
#include "service/models/SharedModel.h"

namespace Lumo::Sdk {

/// What a shared command sees. The command changes the model on every holder, but its side effects happen once: on the
/// sender's device, and only for a sequence whose side effects have not happened yet. Elsewhere they do nothing.
class SharedCommandContext : public CommandContext {
public:
    const Guid SharedModelId;
    const Shared<Sdk::SharedModel> SharedModel;
    /// The player who published the command now running.
    Guid SenderId;
    int64_t HighestExecutedSequence;

    SharedCommandContext(Guid publicId, Guid sharedModelId, Shared<Sdk::SharedModel> sharedModel,
                         int64_t highestExecutedSequence, const ISerializer& serializer);

    /// For the manager, around each command. `context` must outlive the command.
    void Begin(ICommandExecutionContext2& context, Guid senderId);
    void PostExecute();

    /// Under the shared model's id.
    void SaveDiscoverable(const IDiscoverable& discoverable);
    void SaveDiscoverable(const IDiscoverable& discoverable, const std::string& id);
    /// With `sendEverybodyOnline`, every holder gets the command, whoever the sender is.
    void SendTrustedCommand(const TrustedCommand& command, bool sendEverybodyOnline = false);
    void PublishCommand(Guid brokerId, const ISharedCommand& command);
    void PublishMessage(Guid brokerId, const ISharedMessage& message);
    void CreateAndSubscribeBroker(int64_t requestId);
    void SubscribeBroker(Guid brokerId);
    void UnsubscribeBroker(Guid brokerId);

private:
    bool CanExecute(bool allowEverybody) const;
    void Once(auto sideEffect, bool allowEverybody = false);

    bool _causedSideEffect = false;
};

}  // namespace Lumo::Sdk
