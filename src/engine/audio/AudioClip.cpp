#include "engine/audio/AudioClip.h"

#include "core/io/Bytes.h"
#include "core/logging/Console.h"
#include "core/text/Format.h"
#include "core/types/Describe.h"
#include "engine/assets/AssetLoader.h"

namespace Engine {
namespace {

void ReportDamage(const std::string& name, const std::exception& error) {
    Console::LogError(Format("Cannot play the sound '{0}': {1}", name, error.what()));
}

Shared<AudioClip> LoadOrSilence(const AssetFile& file) {
    try {
        return New<AudioClip>(file.Read());
    } catch (const FormatException& error) {
        ReportDamage(file.Path, error);
        return New<AudioClip>(Samples());
    }
}

const AssetLoader<AudioClip> s_loader{{".wav", ".ogg"}, LoadOrSilence};

}  // namespace

DESCRIBE(AudioClip) {
    type.Base<Asset>();
}

AudioClip::AudioClip(std::string file) : _file(std::move(file)), _format(ReadSoundFormat(AsBytes(_file))) {}

AudioClip::AudioClip(Samples samples)
    : _format(samples.Format), _samples(std::make_shared<Samples>(std::move(samples))) {}

const std::shared_ptr<const Samples>& AudioClip::LoadAudioData() {
    if (!_samples) _samples = std::make_shared<Samples>(DecodeOrSilence());
    return _samples;
}

void AudioClip::UnloadAudioData() {
    if (!_file.empty()) _samples.reset();
}

Samples AudioClip::DecodeOrSilence() const {
    try {
        return DecodeSound(AsBytes(_file));
    } catch (const std::exception& error) {
        ReportDamage(Name(), error);
        return {_format, std::vector<float>(_format.Frames * _format.Channels)};
    }
}

}  // namespace Engine
