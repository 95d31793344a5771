/*
 * Measures frame times while a recording exists and sends the totals as one event. The optional
 * recording is itself the on and off state: a start creates it, each late update adds a frame, and
 * a stop takes it away.
 */
#include "game/assets/probes/FpsStatistics.h"

#include "client/media/analytics/ClientAnalyticsManager.h"
#include "core/types/Describe.h"
#include "engine/scene/Time.h"

namespace Velmora::ClientAnalytics {

DESCRIBE(FpsStatistics) {
    type.Base<SingletonBehaviour>();
}

void FpsStatistics::StartRecording(OptionalText sceneName) {
    _recording.emplace(std::move(sceneName), Engine::Time::UnscaledNow());
}

void FpsStatistics::OnLateUpdate() {
    if (!_recording) return;
    const float duration = Engine::Time::UnscaledDelta();
    ++_recording->Frames;
    _recording->SlowestFrameSeconds = std::max(_recording->SlowestFrameSeconds, duration);
    // Frames of no length are counted but kept out of the minimum, which would otherwise stay at
    // 0. Durations of 0.016, 0.050 and 0 give three frames, slowest 0.050, fastest 0.016.
    if (duration > 0) _recording->FastestFrameSeconds = std::min(_recording->FastestFrameSeconds, duration);
}

void FpsStatistics::StopRecording() {
    // Taking the recording out first makes a second stop find nothing and send nothing.
    const std::optional<Recording> recording = std::exchange(_recording, std::nullopt);
    if (!recording) return;
    const float elapsed = Engine::Time::UnscaledNow() - recording->StartTimestamp;
    Kestrix::Sdk::Analytics::ClientAnalyticsManager::Instance()
        ->CreateEvent("FpsMeasurement")
        .AddProperty("MeasuredFrames", recording->Frames)
        .AddProperty("MeasuredTime", elapsed)
        .AddProperty("SlowestFrameSeconds", recording->SlowestFrameSeconds)
        .AddProperty("FastestFrameSeconds", recording->FastestFrameSeconds)
        .AddProperty("AverageFps", static_cast<float>(recording->Frames) / elapsed)
        .AddProperty("SceneName", recording->SceneName)
        .Send();
}

}  // namespace Velmora::ClientAnalytics
