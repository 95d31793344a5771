#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/assets/Asset.h"
#include "engine/audio/Samples.h"

namespace Engine {

/// A ".wav" or ".ogg" file. It stays encoded until it is played or told to load, and a file on disk stays there: it
/// is read again each time it is decoded. A damaged file is logged and gives silence.
class AudioClip final : public Asset {
public:
    static void Describe(TypeBuilder<AudioClip>& type);

    /// Throws when the file's header is bad.
    explicit AudioClip(std::string file);
    /// Reads the file's header now and the rest when it is decoded.
    static Shared<AudioClip> OnDisk(std::filesystem::path file);
    /// Sound made by the program, which is never unloaded.
    explicit AudioClip(Samples samples);

    /// In seconds; known whether loaded or not.
    float Length() const { return static_cast<float>(_format.Seconds()); }

    bool IsAudioDataLoaded() const { return _samples != nullptr; }
    const std::shared_ptr<const Samples>& LoadAudioData();
    /// Whatever is playing the clip plays on.
    void UnloadAudioData();

private:
    AudioClip() = default;
    Samples DecodeOrSilence() const;

    std::string _file;
    std::filesystem::path _path;
    SoundFormat _format;
    std::shared_ptr<const Samples> _samples;
};

}  // namespace Engine
