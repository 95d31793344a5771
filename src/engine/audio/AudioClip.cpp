/*
 * Keeps a sound as encoded bytes, as a path or as finished samples, and decodes it when it is
 * first needed. The loader passes a file on disk by its path and reads the others into memory.
 * Loading puts a clip that comes from a file into a shared set, which UnloadIdle walks to free
 * samples that nothing else holds.
 */
#include "engine/audio/AudioClip.h"

#include <set>

#include "core/io/Bytes.h"
#include "core/io/Files.h"
#include "core/logging/Console.h"
#include "core/text/Format.h"
#include "core/types/Describe.h"
#include "engine/assets/AssetLoader.h"
#include "engine/assets/AssetSource.h"
#include "engine/scene/Time.h"

namespace Engine {
namespace {

void ReportDamage(const std::string& name, const std::exception& error) {
    Console::LogError(Format("Cannot play the sound '{0}': {1}", name, error.what()));
}

// Only a FormatException gives an empty clip in place of the sound; other exceptions reach the
// caller.
Shared<AudioClip> LoadOrSilence(const AssetFile& file) {
    try {
        const std::filesystem::path onDisk = file.Source->OnDisk(file.Path);
        return onDisk.empty() ? New<AudioClip>(file.Read()) : AudioClip::OnDisk(onDisk);
    } catch (const FormatException& error) {
        ReportDamage(file.Path, error);
        return New<AudioClip>(Samples());
    }
}

const AssetLoader<AudioClip> s_loader{{".wav", ".ogg"}, LoadOrSilence};

// Those from files whose samples are loaded. Never destroyed, since clips may outlive the statics.
std::set<AudioClip*>& Loaded() {
    static auto* s_clips = new std::set<AudioClip*>;
    return *s_clips;
}

}  // namespace

DESCRIBE(AudioClip) {
    type.Base<Asset>();
}

AudioClip::AudioClip(std::string file) : _file(std::move(file)), _format(ReadSoundFormat(AsBytes(_file))) {}

Shared<AudioClip> AudioClip::OnDisk(std::filesystem::path file) {
    // The default constructor is private, so the clip is built with a plain `new` inside the
    // class.
    Shared<AudioClip> clip(std::shared_ptr<AudioClip>(new AudioClip()));
    clip->_format = ReadSoundFormat(Files::Read(file));
    clip->_path = std::move(file);
    return clip;
}

AudioClip::AudioClip(Samples samples)
    : _format(samples.Format), _samples(std::make_shared<Samples>(std::move(samples))) {}

AudioClip::~AudioClip() {
    // Without this the set would keep a dangling pointer; for a clip that was never loaded it does
    // nothing.
    Loaded().erase(this);
}

const std::shared_ptr<const Samples>& AudioClip::LoadAudioData() {
    if (!_samples) _samples = std::make_shared<Samples>(DecodeOrSilence());
    _lastLoaded = Time::PreciseUnscaledNow();
    // A clip made from samples has neither bytes nor a path to decode again, so it stays out of
    // the set.
    if (!_file.empty() || !_path.empty()) Loaded().insert(this);
    return _samples;
}

void AudioClip::UnloadAudioData() {
    // The clip stays in the set until the next UnloadIdle, which drops entries without samples.
    if (!_file.empty() || !_path.empty()) _samples.reset();
}

void AudioClip::UnloadIdle() {
    const double now = Time::PreciseUnscaledNow();
    // The time counts from the last LoadAudioData: loaded at 10 s and held by nothing else, a clip
    // is kept at 14.9 s and dropped at 15 s.
    std::erase_if(Loaded(), [&](AudioClip* clip) {
        // A voice that plays the clip holds its samples too.
        if (clip->_samples && (clip->_samples.use_count() > 1 || now - clip->_lastLoaded < IdleSeconds)) return false;
        clip->_samples.reset();
        return true;
    });
}

Samples AudioClip::DecodeOrSilence() const {
    try {
        return _path.empty() ? DecodeSound(AsBytes(_file)) : DecodeSound(Files::Read(_path));
    } catch (const std::exception& error) {
        ReportDamage(Name(), error);
        // The silence has the length the header promised, so `Length` still holds: 1000 stereo
        // frames give 2000 zeros.
        return {_format, {}, std::vector<std::int16_t>(_format.Frames * _format.Channels)};
    }
}

}  // namespace Engine
