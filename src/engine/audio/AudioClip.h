#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/assets/Asset.h"
#include "engine/audio/Samples.h"

namespace Engine {

/// A ".wav" or ".ogg" file. It stays encoded until it is played or told to load, and a file on disk stays there: it
/// is read again each time it is decoded. Once nothing has played it for `IdleSeconds`, it lets go of its samples.
/// A damaged file is logged and gives silence.
class AudioClip final : public Asset {
public:
    static void Describe(TypeBuilder<AudioClip>& type);

    /// Of the unscaled clock.
    static constexpr double IdleSeconds = 5;

    /// Throws when the file's header is bad.
    explicit AudioClip(std::string file);
    /// Reads the file's header now and the rest when it is decoded.
    static Shared<AudioClip> OnDisk(std::filesystem::path file);
    /// Sound made by the program, which is never unloaded.
    explicit AudioClip(Samples samples);
    ~AudioClip() override;
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    /// In seconds; known whether loaded or not.
    float Length() const { return static_cast<float>(_format.Seconds()); }

    bool IsAudioDataLoaded() const { return _samples != nullptr; }
    const std::shared_ptr<const Samples>& LoadAudioData();
    /// Whatever is playing the clip plays on.
    void UnloadAudioData();
    /// Unloads those from files that nothing plays and that have been idle too long. Once a frame.
    static void UnloadIdle();

private:
    AudioClip() = default;
    Samples DecodeOrSilence() const;

    std::string _file;
    std::filesystem::path _path;
    SoundFormat _format;
    std::shared_ptr<const Samples> _samples;
    double _lastLoaded = 0;
};

}  // namespace Engine
