#pragma once

#include <memory>
#include <string>

#include "core/Core.h"
#include "engine/assets/Asset.h"
#include "engine/scene/Component.h"

namespace Engine {

class Texture;
class VideoDecoder;

/// An ".ogv" file.
class VideoClip final : public Asset {
public:
    static void Describe(TypeBuilder<VideoClip>& type);

    std::string File;
};

/// Plays the pictures of a clip into a texture, in real time and without sound. A clip that is missing or damaged is
/// logged and ends there, so that nobody waits for it for ever.
class VideoPlayer final : public Component {
public:
    static void Describe(TypeBuilder<VideoPlayer>& type);

    VideoPlayer();
    ~VideoPlayer() override;

    Shared<VideoClip> Clip;
    /// Raised in the frame in which the clip runs out, never inside `Play`.
    Event<VideoPlayer&> Ended;

    /// From the beginning.
    void Play();
    void Stop();
    bool IsPlaying() const { return _playing; }
    /// Seconds since the start of the clip.
    double PlaybackTime() const { return _time; }

    /// What to show: each `Play` makes a new one, which keeps the last picture. A placeholder when the clip is
    /// unusable.
    const Shared<Texture>& Output() const { return _output; }

private:
    void OnUpdate() override;
    void OnDisable() override { Stop(); }

    /// Shows the picture that belongs to the playback time; false when there is none.
    bool CatchUp();
    void ReportDamage(const std::exception& error);

    Shared<VideoClip> _playingClip;
    std::unique_ptr<VideoDecoder> _decoder;
    Shared<Texture> _output;
    double _time = 0;
    std::int64_t _framesDecoded = 0;
    bool _playing = false;
};

}  // namespace Engine
