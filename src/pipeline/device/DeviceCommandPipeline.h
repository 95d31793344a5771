#pragma once

#include "engine/scene/Component.h"
#include "pipeline/CommandPipeline.h"
#include "pipeline/device/DeviceOfflineTransport.h"

namespace Lumo::Sdk {

class IClientGameEntryPoint;

/// Puts a pipeline together on the device, keeps it ticking and logs it out when the application quits.
class DeviceCommandPipeline final : public Engine::Component {
public:
    static Shared<CommandPipeline> Create(const Shared<IClientGameEntryPoint>& game, bool offline);

    /// Logs the pipeline out, unless it is already, and stops it for good. It may be called from inside the pipeline.
    static void Destroy(const Shared<CommandPipeline>& pipeline);

    /// Empty unless `Create` made this pipeline for offline play.
    static Shared<DeviceOfflineTransport> OfflineTransportOf(const Shared<CommandPipeline>& pipeline);

    static void Describe(TypeBuilder<DeviceCommandPipeline>& type);

private:
    static Handle<DeviceCommandPipeline> HolderOf(const Shared<CommandPipeline>& pipeline);

    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

    void StartRecording(const IClientGameEntryPoint& game);
    Engine::Routine CoPipelineUpdate();
    Engine::Routine CoDeliverOfflineReplies();
    void PipelineUpdate();
    void ShutDown();

    Shared<CommandPipeline> _pipeline;
    Shared<DeviceOfflineTransport> _offlineTransport;
};

}  // namespace Lumo::Sdk
