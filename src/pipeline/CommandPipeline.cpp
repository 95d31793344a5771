// Set-up, sessions and the requests that the client starts. Loads are in CommandPipelineLoads.cpp, and what the service
// sends is handled in CommandPipelineMessages.cpp.

#include "pipeline/CommandPipeline.h"

#include "pipeline/ClientServices.h"
#include "pipeline/ICommandPipelineFilter.h"
#include "service/messages/LumoMessageBuilder.h"
#include "service/session/GameManager.h"

namespace Lumo::Sdk {

// Ties the transport, the session and the local game together, and sends the requests that the
// client starts. Each frame is reported to the session and then read by the incoming queue, which
// passes messages to HandleMessage. A command runs locally first, then takes a number from the
// link, goes through the filters in the order they were added, and is queued; account requests are
// dispatched without a number. Setup and then CreateSession come before commands, because the game
// manager that runs them exists only after the primary model has loaded. The reference casts throw
// std::bad_cast when a service is not of the client kind.
CommandPipeline::CommandPipeline(Dependencies dependencies)
    : _game(std::move(dependencies.Game)),
      _context(std::move(dependencies.Context)),
      _saveContext(std::move(dependencies.SaveContext)),
      _contentService(dynamic_cast<IClientContentService&>(_context->ContentService())),
      _inboxService(dynamic_cast<IClientInboxService&>(_context->InboxService())),
      _link(std::move(dependencies.Transport), std::move(dependencies.Log), std::move(dependencies.DeviceClock)),
      _incoming(_link, Bind(this, &CommandPipeline::HandleMessage), Bind(this, [this] { _session.Reconnect(); })),
      _session(_link, _incoming, dependencies.DeviceOSFamily,
               {.OnCreated = Bind(this, &CommandPipeline::OnSessionCreated),
                .CreateAgain = Bind(this, &CommandPipeline::CreateSession),
                .Logout = Bind(this, &CommandPipeline::Logout)}) {
    const auto onData = [this](ByteView data) {
        // A handler may let go of the pipeline.
        const Shared<CommandPipeline> self = Share(this);
        self->_session.OnFrameReceived();
        self->_incoming.Receive(data);
    };
    const auto onError = [this](const std::string& error) {
        _link.Log->Warn([&] { return Format("OnTransportError {0}", error); });
    };
    _link.Transport->Setup(Bind(this, onData), Bind(this, onError));
}

CommandPipeline::~CommandPipeline() = default;

CommandPipeline& CommandPipeline::Setup(PipelineOptions options) {
    if (State() != ConnectionState::Disconnected) {
        throw InvalidOperationException(
            "Cannot perform Setup when pipeline is initialized.\nPlease call Logout first!");
    }
    options.EnsureOptions();
    _link.Options = std::move(options);
    _session.DescribeDevice();
    _link.Log->Trace([] {
        return Format("Timeout {0}, Heartbeat {1}, Reconnect {2}, Reconnect attempts {3}", Session::Timeout,
                      Session::HeartbeatThreshold, Session::ReconnectThreshold, Session::MaxReconnectAttempts);
    });
    // Reaches only the filters added so far; AddFilter does not pass the options to a later one.
    for (const auto& filter : _filters) filter->Setup(_link.Options);
    return *this;
}

void CommandPipeline::AddFilter(Shared<ICommandPipelineFilter> filter) {
    _filters.Add(std::move(filter));
}

void CommandPipeline::CreateSession(Optional<Bytes> deviceToken) {
    // Each filter gets the token that the one before it returned, and the last one's result goes
    // to the session.
    for (const auto& filter : _filters) deviceToken = filter->CreateSession(std::move(deviceToken));
    _session.Create(deviceToken);
}

void CommandPipeline::OnSessionCreated(const std::string& applicationVersion) {
    // The version is captured by value because the announcement runs only after the primary model
    // has loaded, when Primary() has something to return.
    const auto announce = [this, applicationVersion] { _link.Options.OnSessionCreated(Primary(), applicationVersion); };
    LoadModel(nullptr, Bind(this, announce), {});
}

void CommandPipeline::Update() {
    if (State() != ConnectionState::Disconnected) _session.CheckTimeouts();
    // Outside the state check, so loads that wait for the disk are retried while disconnected too.
    RetryModelsWaitingForTheDisk();
}

void CommandPipeline::StartSavingModels() {
    // Before the first primary model has loaded there is nothing to store, and the call does
    // nothing.
    if (_gameManager && EnableSaving) _saveContext->SaveTogether([&] { _gameManager->Save(*_saveContext); });
}

void CommandPipeline::SaveModels() {
    StartSavingModels();
    // Waits even if nothing was handed over just now, since an earlier save may still be on its
    // way.
    _saveContext->FinishSaving();
}

void CommandPipeline::Logout() {
    _link.Log->Debug([] { return "Logout"; });
    SaveModels();
    _link.Transport->Close();
    _contentService.AbortRequests();
    // From here on Setup is accepted again, and Update no longer checks the time-outs.
    _link.State = ConnectionState::Disconnected;
}

void CommandPipeline::Dispose() {
    _filters.clear();
}

Shared<PrimaryModel> CommandPipeline::Primary() const {
    return _gameManager ? _gameManager->Primary() : nullptr;
}

IContentManager& CommandPipeline::ContentManager() const {
    return _gameManager->ContentManager;
}

void CommandPipeline::ExecuteCommand(const Shared<ModelCommand>& command) {
    const std::string& typeName = command->GetType().FullName();
    _link.Log->Trace([&] { return Format("ExecuteCommand {0}, sequence {1}", typeName, _link.Sequence() + 1); });

    // The command runs under the previous request's number and travels under the next; the service expects both.
    const int64_t time = Time();
    // If the last request was number 7, the command runs with Sequence 7 and leaves as number 8.
    // The same time value goes into the run and the request.
    _context->Time = time;
    _context->Sequence = _link.Sequence();
    Bytes payload;
    try {
        payload = _gameManager->ExecuteCommand(*_context, command);
    } catch (const std::exception& error) {
        // Returns before NextRequest, so a refused command uses up no number and leaves no gap in
        // the sequence.
        return _link.LogAndReport(SdkTransportError::ExecuteCommand,
                                  Format("ExecuteCommand {0} {1}", typeName, ErrorText(error)));
    }

    CommandBuilder builder{_link.NextRequest(time), std::move(payload)};
    for (const auto& filter : _filters) filter->FilterCommand(builder);
    _link.QueueAndDispatch(builder.SequenceNumber, builder.Build());

    // Filled while the command ran, by the handler that StartGameSession adds. The events wait
    // until the request is queued, so a handler that executes another command queues it behind
    // this one. Each entry is popped before its event is raised, so such a nested call does not
    // announce it twice.
    while (!_executedCommands.empty()) {
        const Shared<ModelCommand> executed = std::move(_executedCommands.front());
        _executedCommands.pop_front();
        OnCommandExecuted.Raise(executed);
    }
}

void CommandPipeline::SendClientAnalytics(const List<Bytes>& clientPackages, ServiceLink::ResultCallback callback) {
    _link.UploadAnalytics(clientPackages, std::move(callback));
}

void CommandPipeline::RegisterPnsHandle(const std::string& pnsHandle) {
    _link.Log->Trace([] { return "RegisterPnsHandle"; });
    const CommandPipelineBuilderBase request = _link.NextRequest();
    LumoMessageBuilder frame = request.Begin(PlatformCommand::NotificationRegister);
    _link.QueueAndDispatch(request.SequenceNumber, frame.Write(Guid::NewGuid()).Write(pnsHandle).BuildCopy());
}

void CommandPipeline::AccountEnable(AccountType type, const std::string& id, AccountRequest request) {
    // Only one account request is held at a time: a second call replaces the callback of the
    // first.
    _accountRequest = std::move(request);
    LumoMessageBuilder frame = LumoMessageBuilder::Command();
    frame.Write(PlatformCommand::AccountEnableV2).Write(_accountRequest->ResultType).Write(static_cast<uint8_t>(type));
    // Without a device token an empty byte field is written, so the frame keeps its layout.
    _link.Dispatch(frame.Write(id).Write(_session.DeviceToken().value_or(Bytes())).BuildCopy());
}

void CommandPipeline::AccountRestore(Guid restoreToken) {
    _link.Dispatch(
        LumoMessageBuilder::Command().Write(PlatformCommand::AccountRestore).Write(restoreToken).BuildCopy());
}

void CommandPipeline::AccountOverwrite(Guid restoreToken) {
    _link.Dispatch(
        LumoMessageBuilder::Command().Write(PlatformCommand::AccountOverwrite).Write(restoreToken).BuildCopy());
}

}  // namespace Lumo::Sdk
