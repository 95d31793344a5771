/*
 * Commands are run by attaching the models they refer to, executing them in the session's context
 * and then raising the event. One entry point takes a command object and returns its payload. The
 * other takes a payload, reports to analytics and wraps failures. An inbox item requested during a
 * command is only parked, and runs once that command is done. It goes through the payload entry
 * point, so it can itself request the next item.
 */
#include <utility>

#include "core/text/Format.h"
#include "service/SdkException.h"
#include "service/analytics/AnalyticsManager.h"
#include "service/commands/ModelCommandContext.h"
#include "service/commands/Services.h"
#include "service/host/ModelManager.h"
#include "service/messages/LumoMessageReader.h"
#include "service/serialization/ISerializer.h"
#include "service/serialization/SdkTypeResolver.h"

namespace Lumo::Sdk {

Bytes ModelManager::ExecuteCommand(ICommandExecutionContext2& context, const Shared<ModelCommand>& command) {
    // A missing model throws here, before the context is begun for this command.
    AttachRefs(*command);
    Context().Begin(context);
    Run(command);
    RunPendingInboxCommand(context);
    return _serializer.SerializeWithType(*command);
}

void ModelManager::ExecuteCommand(ICommandExecutionContext2& context, ByteView data, bool allowTrusted) {
    const auto command = _serializer.DeserializeWithType<ModelCommand>(data);
    if (!command) throw SdkSerializerException("Unable to deserialize command");
    const TypeInfo& type = command->GetType();
    // Checked before the context and analytics are touched, so this refusal is neither recorded
    // nor wrapped.
    if (!allowTrusted && command.As<TrustedCommand>()) {
        throw InvalidOperationException(Format("Client trying to execute TrustedCommand {0}", type.FullName()));
    }

    // Before the references are attached, so that a failure there is reported under this command and its time.
    Context().Begin(context);
    _analytics.RecordCommandInfo(std::string(type.Name()));
    try {
        AttachRefs(*command);
        Run(command);
    } catch (const std::exception& error) {
        // The events are sent here as well, because the throw skips the call below. The original
        // exception travels along as the cause.
        _analytics.RecordCommandFailure(error.what());
        _analytics.SendEvents();
        throw SdkException(Format("ExecuteCommand failed. commandType: {0}", type.Name()), std::current_exception());
    }
    _analytics.SendEvents();
    // A failed command does not get this far, so an item it had parked waits until a later command
    // succeeds.
    RunPendingInboxCommand(context);
}

void ModelManager::AttachRefs(const ModelCommand& command) const {
    for (const ModelRefBase& ref : command.GetModelRefs()) {
        // References are attached one by one, so those before a missing model are already attached
        // when this throws.
        Shared<Model> model = FindLive(ref.RefId());
        if (!model)
            throw KeyNotFoundException(
                Format("The given key was not present in the dictionary. Key: {0}", ref.RefId()));
        ref.Attach(std::move(model));
    }
}

void ModelManager::Run(const Shared<ModelCommand>& command) {
    command->Execute(Context());
    // Raised only when Execute returns. An exception from a handler counts as a failure of the
    // command.
    OnCommandExecuted.Raise(command);
}

void ModelManager::SubscribeInbox() {
    Context().LumoContext().InboxService().Subscribe();
}

void ModelManager::ExecuteInboxCommand() {
    ICommandExecutionContext2& services = Context().LumoContext();
    // There is one slot. A second request during the same command is logged and dropped, and the
    // first item stays.
    if (_pendingInboxCommand) {
        services.LoggingService().Error([] { return "ExecuteInboxCommand requested while command already pending!"; });
        return;
    }
    _pendingInboxCommand = services.InboxService().GetPayload();
}

void ModelManager::RunPendingInboxCommand(ICommandExecutionContext2& context) {
    // The slot is emptied before the item runs. That leaves room for the item to request another,
    // and keeps a failing one from being run again.
    const std::optional<Bytes> item = std::exchange(_pendingInboxCommand, std::nullopt);
    if (!item) return;
    try {
        RunInboxItem(context, *item);
    } catch (const std::exception& error) {
        // The command that requested the item has already finished, so a failure of the item is
        // logged and does not reach that command's caller.
        context.LoggingService().Error(
            [&] { return Format("Uncaught exception while executing inbox command: {0}", ErrorText(error)); });
    }
}

void ModelManager::RunInboxItem(ICommandExecutionContext2& context, ByteView item) {
    LumoMessageReader reader(item);
    // The first byte selects how the rest is read. A value that matches no case falls out of the
    // switch to the throw, which prints it as a number.
    const int type = reader.ReadByte();
    switch (static_cast<InboxMessageType>(type)) {
        case InboxMessageType::TrustedCommand: return ExecuteCommand(context, reader.ReadBytes(), true);
        case InboxMessageType::SupportCommand: return ExecuteCommand(context, ReadSupportCommand(reader), true);
    }
    throw SdkException(Format("Unknown InboxMessageType {0}", type));
}

Bytes ModelManager::ReadSupportCommand(LumoMessageReader& reader) {
    const Guid actionId = reader.ReadGuid();
    const std::string typeName = reader.ReadString();
    const TypeInfo* type = SdkTypeResolver::Resolve(typeName);
    if (!type) throw SdkException(Format("Unknown support command type {0}", typeName));
    // Checked before the payload is read, so only support commands are deserialized.
    if (!type->Is<SupportCommand>()) throw InvalidCastException(typeName + " is not a support command");
    const auto command = SharedAs<SupportCommand>(_serializer.Deserialize(*type, reader.ReadBytes()));
    return PrepareSupportCommand(*command, actionId);
}

Bytes ModelManager::PrepareSupportCommand(SupportCommand& command, Guid actionId) {
    // The references and the id are filled in before serializing, since the payload is what gets
    // executed, not this object.
    command.SetModelRefs(*this);
    command.Id = actionId;
    return _serializer.SerializeWithType(command);
}

}  // namespace Lumo::Sdk
