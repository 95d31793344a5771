#pragma once

#include "runtime/SingletonBehaviour.h"

namespace Velmora::ClientAnalytics {

/// Measures the frames between a start and a stop, and reports them as one event.
class FpsStatistics final : public Kestrix::Sdk::Core::SingletonBehaviour<FpsStatistics> {
public:
    static void Describe(TypeBuilder<FpsStatistics>& type);

    /// Drops a measurement that is under way.
    void StartRecording(OptionalText sceneName);
    void StopRecording();

private:
    struct Recording {
        OptionalText SceneName;
        float StartTimestamp = 0;
        int32_t Frames = 0;
        float SlowestFrameSeconds = 0;
        float FastestFrameSeconds = std::numeric_limits<float>::max();
    };

    void OnLateUpdate() override;

    std::optional<Recording> _recording;
};

}  // namespace Velmora::ClientAnalytics
