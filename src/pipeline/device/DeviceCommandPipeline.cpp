/*
 * Builds a command pipeline for the device and keeps it running from a scene object. Create
 * chooses the offline or the web socket transport, joins it to the pipeline and starts the
 * routines that drive both. The other static functions find the holder again by the pipeline it
 * owns. Shutting down, by Destroy or when the application quits, ends the pipeline before its
 * routines and scene object.
 */
#include "pipeline/device/DeviceCommandPipeline.h"

#include "core/logging/Console.h"
#include "core/text/UtcText.h"
#include "core/types/Describe.h"
#include "engine/platform/Device.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/WallClock.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Scenes.h"
#include "pipeline/device/CommandPipelineRecorder.h"
#include "pipeline/device/DeviceCommandExecutionContext.h"
#include "pipeline/device/DeviceWebSocketTransport.h"
#include "runtime/BuildConfiguration.h"
#include "service/session/IGameEntryPoint.h"

namespace Lumo::Sdk {
namespace {

using namespace Engine;

std::string DeviceOSFamily() {
    switch (Device::Platform()) {
        case PlatformKind::IPhone: return "iOS";
        case PlatformKind::Android: return "Android";
        case PlatformKind::Unknown: break;
    }
    return "Unknown";
}

std::string RecordingFileName() {
    const std::chrono::milliseconds now(WallClock::UnixMilliseconds());
    return UtcText(std::chrono::system_clock::time_point(now), "%Y%m%d-%I%M%S.xml");
}

/// A failing callback of the application must not end the routine that led to it.
void LoggingFailure(const Action<>& step) {
    // An exception that left a routine's loop would end the loop, and with it later updates or
    // replies. Here it is logged and the next turn goes on as usual.
    try {
        step();
    } catch (const std::exception& error) {
        Console::LogException(error);
    }
}

}  // namespace

DESCRIBE(DeviceCommandPipeline) {
    type.Base<Component>();
}

Shared<CommandPipeline> DeviceCommandPipeline::Create(const Shared<IClientGameEntryPoint>& game, bool offline) {
    const Handle<SceneObject> object = SceneObject::Create("CommandPipeline");
    // Without this the object, and the routines on it, would go away with the scene it was created
    // in.
    object->KeepAcrossScenes();
    const Handle<DeviceCommandPipeline> holder = object->AddComponent<DeviceCommandPipeline>();

    const auto context = New<DeviceCommandExecutionContext>(offline);
    Shared<ICommandPipelineTransport> transport;
    if (offline) {
        const std::string version = Kestrix::Sdk::BuildConfiguration::Active()->RuntimeServerVersion();
        // The holder keeps the concrete type as well, because Serve and ProcessQueue are not part
        // of the transport interface. A null _offlineTransport therefore means that the pipeline
        // is online.
        transport = holder->_offlineTransport = New<DeviceOfflineTransport>(context, version);
    } else {
        transport = New<DeviceWebSocketTransport>();
    }
    holder->_pipeline = New<CommandPipeline>(CommandPipeline::Dependencies{
        .Game = game,
        .DeviceOSFamily = DeviceOSFamily(),
        .Context = context,
        .SaveContext = context->SaveContext(),
        .Transport = transport,
        .Log = New<DeviceLoggingService>("CommandPipeline"),
        .DeviceClock = WallClock::UnixMilliseconds,
    });

    if (offline) {
        // The two need each other: the pipeline is constructed with the transport, so the
        // transport can be given the pipeline only afterwards.
        holder->_offlineTransport->Serve(*holder->_pipeline);
        holder->StartRoutine(holder->CoDeliverOfflineReplies());
    }
    // The recorder is added before the pipeline is returned, so the caller cannot make a request
    // ahead of it.
    if (Preferences::GetInt(CommandPipelineRecorder::c_prefsEnabled) == 1) holder->StartRecording(*game);
    holder->StartRoutine(holder->CoPipelineUpdate());
    return holder->_pipeline;
}

void DeviceCommandPipeline::Destroy(const Shared<CommandPipeline>& pipeline) {
    if (const Handle<DeviceCommandPipeline> holder = HolderOf(pipeline)) holder->ShutDown();
}

Shared<DeviceOfflineTransport> DeviceCommandPipeline::OfflineTransportOf(const Shared<CommandPipeline>& pipeline) {
    // Null comes back both for an online pipeline and for one that no holder owns.
    const Handle<DeviceCommandPipeline> holder = HolderOf(pipeline);
    return holder ? holder->_offlineTransport : nullptr;
}

Handle<DeviceCommandPipeline> DeviceCommandPipeline::HolderOf(const Shared<CommandPipeline>& pipeline) {
    for (const Handle<DeviceCommandPipeline>& holder : Scenes::FindComponents<DeviceCommandPipeline>()) {
        // Holders are matched by the identity of the pipeline object, so several pipelines can
        // exist side by side.
        if (holder->_pipeline == pipeline) return holder;
    }
    return nullptr;
}

void DeviceCommandPipeline::OnApplicationPause(bool paused) {
    // On return from a pause the pipeline is updated at once instead of waiting for the next turn
    // of the one-second routine.
    if (!paused) PipelineUpdate();
}

void DeviceCommandPipeline::OnApplicationQuit() {
    ShutDown();
}

void DeviceCommandPipeline::StartRecording(const IClientGameEntryPoint& game) {
    if (_offlineTransport) {
        return Console::LogWarning("Recording command pipeline is enabled, but was suppressed due to offline mode");
    }
    try {
        const Path file = Path(Preferences::GetString(CommandPipelineRecorder::c_prefsPath)) / RecordingFileName();
        // The folders must exist before the recorder is constructed, because its constructor
        // creates the file.
        Files::CreateFolders(file.parent_path());
        _pipeline->AddFilter(New<CommandPipelineRecorder>(game, file, _pipeline->Time()));
        // This is reached only when the recorder was made and added. An IOException on the way is
        // logged, and the pipeline runs on without a recording.
        Console::LogWarning(Format("Recording command pipeline to {0}", absolute(file).native()));
    } catch (const IOException& error) {
        Console::LogException(error);
    }
}

Routine DeviceCommandPipeline::CoPipelineUpdate() {
    while (true) {
        // The wait comes first, so the first regular update follows about a second after Create.
        // The loop has no end of its own; ShutDown stops it.
        co_await RealSeconds(1);
        PipelineUpdate();
    }
}

Routine DeviceCommandPipeline::CoDeliverOfflineReplies() {
    while (true) {
        // Replies are delivered from a frame of their own, which keeps the transport's promise not
        // to call back from inside one of its operations.
        co_await NextFrame();
        LoggingFailure([this] { _offlineTransport->ProcessQueue(); });
    }
}

void DeviceCommandPipeline::PipelineUpdate() {
    LoggingFailure([this] { _pipeline->Update(); });
}

void DeviceCommandPipeline::ShutDown() {
    // Logout needs a pipeline that still works, so it comes before Dispose. The scene object goes
    // last, since it carries this component and its routines.
    _pipeline->Logout();
    _pipeline->Dispose();
    StopAllRoutines();
    Owner().Destroy();
}

}  // namespace Lumo::Sdk
