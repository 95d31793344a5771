#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <vector>

namespace Engine {

struct Samples;

struct VoiceSettings {
    float LeftGain = 1;
    float RightGain = 1;
    /// The speed of play; negative plays backwards.
    float Pitch = 1;
    bool Loop = false;
    /// When there are too many voices, those with the lowest numbers are heard.
    int Priority = 128;
};

/// Sums the playing sounds into stereo and keeps the audio clock, which counts the frames that it has made. One thread
/// may render while another controls the voices.
class VoiceMixer {
public:
    using VoiceId = std::uint64_t;

    static constexpr int Rate = 48'000;
    /// Further voices keep their time but are not heard.
    static constexpr std::size_t MaxAudibleVoices = 32;
    /// A gain takes so many frames to move by 1, so that no change or stop clicks.
    static constexpr int RampFrames = 240;

    VoiceMixer();
    ~VoiceMixer();

    std::int64_t Clock() const;

    /// The first sample falls exactly on `startFrame`, or on the next frame made when that has passed. Never gives 0.
    VoiceId Start(std::shared_ptr<const Samples> samples, const VoiceSettings& settings, std::int64_t startFrame);
    // These do nothing to a voice that has ended.
    void Change(VoiceId voice, const VoiceSettings& settings);
    /// Silent from exactly `endFrame` on.
    void EndAt(VoiceId voice, std::int64_t endFrame);
    void Stop(VoiceId voice);
    /// True while it waits for its start, too.
    bool IsPlaying(VoiceId voice) const;

    /// Fills interleaved left and right samples. Allocates and frees nothing.
    void Render(std::span<float> stereo);
    /// Lets the time pass unheard.
    void Skip(std::int64_t frames);
    /// Lets go of the samples of the voices that have ended. Not on the thread that renders.
    void DropFinished();

private:
    struct Voice;

    Voice* Find(VoiceId id);

    mutable std::mutex _mutex;
    std::vector<Voice> _voices;
    std::int64_t _clock = 0;
    VoiceId _lastId = 0;
};

}  // namespace Engine
