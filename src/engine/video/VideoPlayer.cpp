/*
 * Keeps a texture in step with a clock by comparing the time played with the number of pictures
 * decoded. `Play` opens the clip and shows its first picture, then each `OnUpdate` advances the
 * time and lets `CatchUp` decode what is due. When the pictures run out or decoding fails,
 * `OnUpdate` stops and raises `Ended`.
 */
#include "engine/video/VideoPlayer.h"

#include "core/io/Bytes.h"
#include "core/logging/Console.h"
#include "core/types/Describe.h"
#include "engine/assets/AssetLoader.h"
#include "engine/render/Texture.h"
#include "engine/scene/Time.h"
#include "engine/video/VideoDecoder.h"

namespace Engine {
namespace {

const AssetLoader<VideoClip> s_loader{{".ogv"}, [](const AssetFile& file) {
                                          const auto clip = New<VideoClip>();
                                          clip->File = file.Read();
                                          return clip;
                                      }};

}  // namespace

DESCRIBE(VideoClip) {
    type.Base<Asset>();
}

DESCRIBE(VideoPlayer) {
    type.Base<Component>().FIELDS(Clip).GETTERS(Output).HANDLERS(Play, Stop);
}

VideoPlayer::VideoPlayer() = default;
VideoPlayer::~VideoPlayer() = default;

void VideoPlayer::Play() {
    Stop();
    // The decoder reads the clip's bytes in place, so they are held here even if `Clip` is changed
    // meanwhile.
    _playingClip = Clip;
    _playing = true;
    _time = 0;
    _framesDecoded = 0;
    try {
        if (!Clip) throw InvalidOperationException("There is no clip");
        _decoder = std::make_unique<VideoDecoder>(AsBytes(_playingClip->File));
        _output = New<Texture>(_decoder->Width(), _decoder->Height());
        CatchUp();
    } catch (const std::exception& error) {
        // `_playing` stays true without a decoder, so the next `OnUpdate` raises `Ended`.
        ReportDamage(error);
    }
}

void VideoPlayer::Stop() {
    _playing = false;
    // The decoder goes before the clip whose bytes it reads.
    _decoder.reset();
    _playingClip = nullptr;
}

void VideoPlayer::OnUpdate() {
    if (!_playing) return;
    _time += std::min(Time::UnscaledDelta(), Time::MaxDelta);
    try {
        if (_decoder && CatchUp()) return;
    } catch (const std::exception& error) {
        ReportDamage(error);
    }
    // Stopping comes first, so a handler of `Ended` can call `Play` without having it undone.
    Stop();
    Ended.Raise(*this);
}

bool VideoPlayer::CatchUp() {
    // Picture 1 is due at time 0. At 25 pictures a second, 0.1 seconds gives 2 + 1 = 3.
    const auto due = static_cast<std::int64_t>(_time * _decoder->FramesPerSecond()) + 1;
    const std::int64_t shown = _framesDecoded;
    while (_framesDecoded < due && _decoder->NextFrame()) ++_framesDecoded;
    // Late pictures are all decoded, as later ones build on them, but only the last is converted
    // and uploaded.
    if (_framesDecoded > shown) _output->SetPixels({0, 0, _decoder->Width(), _decoder->Height()}, _decoder->Pixels());
    return _framesDecoded == due;
}

void VideoPlayer::ReportDamage(const std::exception& error) {
    Console::LogError(
        Format("Cannot play the video '{0}': {1}", _playingClip ? _playingClip->Name() : "", error.what()));
    _decoder.reset();
    _output = Texture::Placeholder();
}

}  // namespace Engine
