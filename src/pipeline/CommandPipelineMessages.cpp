// What the pipeline does with each message of the service, once it is that message's turn.

#include "pipeline/ClientServices.h"
#include "pipeline/CommandPipeline.h"
#include "pipeline/ICommandPipelineFilter.h"
#include "service/commands/InboxCommands.h"
#include "service/commands/SharedCommand.h"
#include "service/messages/LumoMessageReader.h"
#include "service/models/SharedModel.h"
#include "service/serialization/ISerializer.h"
#include "service/session/GameManager.h"

namespace Lumo::Sdk {
namespace {

/// How a shared command and a broker message begin.
struct BrokerHeader {
    // Members are initialised in the order of their declarations below, whatever the order of this
    // list, so those declarations must follow the message: two 64-bit integers, then two Guids.
    // Swapping Id and SenderId there would exchange their values without an error.
    explicit BrokerHeader(LumoMessageReader& message)
        : Sequence(message.ReadInt64()),
          Time(message.ReadInt64()),
          Id(message.ReadGuid()),
          SenderId(message.ReadGuid()) {}

    int64_t Sequence;
    int64_t Time;
    Guid Id;
    Guid SenderId;
};

/// Reads the request's sequence and passes over its time.
int64_t ReadRequestSequence(LumoMessageReader& message) {
    // Both fields must be consumed even though one is dropped. The reader then stands at what
    // follows them, such as the failure text that OnCommandFailed reads next.
    const int64_t sequence = message.ReadInt64();
    message.ReadInt64();
    return sequence;
}

}  // namespace

// Each case hands the reader on at the first field of the message body, and the handler takes the
// fields in the order they were written. A type without a case is logged and dropped, so a new
// kind of message from the service does not stop the pipeline.
void CommandPipeline::HandleMessage(PlatformCommand type, LumoMessageReader& message) {
    switch (type) {
        case PlatformCommand::CreateSession: return _session.OnCreateSession(message);
        case PlatformCommand::ResumeSession: return _session.OnResumeSession(message);
        case PlatformCommand::ServerStatus: return _session.OnServerStatus(message);
        // The closing of the session reaches the application as a connection error, by the same
        // path as other failures.
        case PlatformCommand::Disconnect:
            return _link.Report(SdkTransportError::Connection, "Server has closed the session");
        case PlatformCommand::CommandAcknowledgement:
        case PlatformCommand::ClientAnalytics: return OnAcknowledgement(message);
        case PlatformCommand::CommandFailed: return OnCommandFailed(message);
        case PlatformCommand::SharedCommand: return OnSharedCommand(message);
        case PlatformCommand::SharedMessage: return OnSharedMsg(message);
        case PlatformCommand::LoadSharedModel: return OnLoadSharedModel(message);
        case PlatformCommand::SubscribeBroker: return OnSubscribed(message);
        case PlatformCommand::UnsubscribeBroker: return OnUnsubscribed(message);
        case PlatformCommand::InboxMessage: return OnInboxMessage(message);
        case PlatformCommand::GetLeaderboard: return HandleGetLeaderboard(message);
        case PlatformCommand::AccountEnableV2: return OnAccountEnable(message);
        case PlatformCommand::Heartbeat: return;
        case PlatformCommand::AccountRestore:
        case PlatformCommand::AccountOverwrite:
            message.ReadBool();  // a flag that the client has no use for
            return;
        case PlatformCommand::AccountEnable:
            return _link.Log->Warn([&] {
                return Format("Unsupported account response format. Expected platform command: {0} Actual: {1}",
                              PlatformCommand::AccountEnableV2, type);
            });
        default: return _link.Log->Warn([&] { return Format("Unknown message type received {0}", type); });
    }
}

// The sequence and time are consumed while the arguments are evaluated, so Acknowledge starts with
// the reader just past them.
void CommandPipeline::OnAcknowledgement(LumoMessageReader& message) {
    _link.Acknowledge(ReadRequestSequence(message), message);
}

void CommandPipeline::OnCommandFailed(LumoMessageReader& message) {
    const int64_t sequence = ReadRequestSequence(message);
    const std::string text = Format("Command sequence {0} failed: {1}", sequence, message.ReadString());
    // The text is this function's, so the lambda's return copies it whatever its constness.
    _link.Log->Trace([&] { return text; });  // NOLINT(performance-no-automatic-move)
    _link.Report(SdkTransportError::ExecuteCommand, text);
}

// A command that throws is logged and reported, and then neither event is raised, so listeners
// hear only of commands that ran. The failure stops here and does not reach the caller.
void CommandPipeline::OnSharedCommand(LumoMessageReader& message) {
    const BrokerHeader header(message);
    try {
        _sharedModelManager->ExecuteCommand(header.Id, header.SenderId, message.ReadBytes(), *_context);
    } catch (const std::exception& error) {
        return _link.LogAndReport(SdkTransportError::Unknown,
                                  Format("ExecuteCommand SharedCommand {0}", ErrorText(error)));
    }
    // The general change event goes out before the one for this command, and both come after the
    // model has been changed.
    AnnounceChange(header.Id);
    OnSharedCommandExecuted.Raise(header.Id, nullptr);
}

void CommandPipeline::OnSharedMsg(LumoMessageReader& message) {
    const BrokerHeader header(message);
    // Content is decoded before the event is raised, so a message that fails to decode leaves by
    // exception and reaches no listener.
    const auto content = _link.Options.Serializer->DeserializeWithType<ISharedMessage>(message.ReadBytes());
    OnSharedMessage.Raise(header.Id, header.Sequence, header.SenderId, content);
}

// The braces make the id be read before the payload. In parentheses, the order of the two reads
// would be unspecified.
void CommandPipeline::OnLoadSharedModel(LumoMessageReader& message) {
    ModelWrapper model{message.ReadGuid(), message.ReadBytesCopy()};
    for (const auto& filter : _filters) filter->FilterIncomingSharedModel(model);
    // The test comes after the filters because they may change the payload. An empty one means
    // there is no model: nothing is loaded or announced, and listeners get the id with a null
    // model.
    if (model.Payload.empty()) return OnSharedModel.Raise(model.Id, nullptr);

    // Loading comes first, since AnnounceChange skips a model that is not loaded and GetModel
    // fetches the one just stored.
    _sharedModelManager->LoadModel({.Id = model.Id.ToString(), .Data = model.Payload});
    AnnounceChange(model.Id);
    OnSharedModel.Raise(model.Id, _sharedModelManager->GetModel(model.Id));
}

void CommandPipeline::AnnounceChange(Guid sharedModelId) {
    // Asking for listeners first avoids fetching the data when nobody would receive it. The second
    // test covers a command for a model that this client does not hold.
    if (OnSharedModelChanged.HasListeners() && _sharedModelManager->IsLoaded(sharedModelId)) {
        OnSharedModelChanged.Raise(sharedModelId.ToString(), _sharedModelManager->GetData(sharedModelId));
    }
}

void CommandPipeline::OnSubscribed(LumoMessageReader& message) {
    // The first two fields are read in statements of their own because C++ leaves the order of
    // argument evaluation open. Three reads inside the call could give the two sequence numbers to
    // the wrong parameters.
    const Guid brokerId = message.ReadGuid();
    const int64_t brokerSequence = message.ReadInt64();
    OnSubscribeBroker.Raise(brokerId, brokerSequence, message.ReadInt64());
}

void CommandPipeline::OnUnsubscribed(LumoMessageReader& message) {
    const Guid id = message.ReadGuid();
    // The model is unloaded before the event, so a listener that looks for it finds it gone.
    _sharedModelManager->UnloadModel(id);
    OnUnsubscribeBroker.Raise(id);
}

void CommandPipeline::OnInboxMessage(LumoMessageReader& message) {
    // The payload has to be in the inbox service before the command that deals with it is issued.
    _inboxService.StorePayload(message.ReadBytesCopy());
    ExecuteCommand(New<ExecuteInboxCommand>());
}

void CommandPipeline::OnAccountEnable(LumoMessageReader& message) {
    // A false flag ends the handling without calling the callback.
    if (!message.ReadBool()) return;
    // Working on a copy keeps the callback alive while it runs, even if it starts another account
    // request.
    const AccountRequest request = *_accountRequest;
    // Both remaining fields are optional and come in a fixed order. A message that ends after the
    // flag gives a default Guid and an empty Content; one that ends after the token gives the
    // token and an empty Content.
    const Guid restoreToken = message.HasMoreData() ? message.ReadGuid() : Guid();
    Content result;
    if (message.HasMoreData()) {
        result = _gameManager->ContentManager.GetContentForDefinitionType(request.ResultType, message.ReadBytes());
    }
    request.Callback(restoreToken, result);
}

void CommandPipeline::HandleGetLeaderboard(LumoMessageReader& message) {
    const Guid id = message.ReadGuid();
    const int32_t count = message.ReadInt32();
    const int32_t skip = message.ReadInt32();
    // Entries carry no count of their own: name and score pairs are read until the message ends.
    // The braces around each pair keep the string read ahead of the integer.
    List<LeaderboardEntry> entries;
    while (message.HasMoreData()) entries.Add({message.ReadString(), message.ReadInt32()});
    OnGetLeaderboard.Raise(id, count, skip, std::move(entries));
}

}  // namespace Lumo::Sdk
