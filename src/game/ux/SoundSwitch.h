#pragma once

namespace Velmora {

/// The music or the sound effects, which the player switches for this device.
class SoundSwitch {
public:
    static const SoundSwitch Music;
    static const SoundSwitch Effects;

    bool IsOn() const;
    void Set(bool on) const;
    /// Brings the mixer into line with what is stored.
    void Apply() const;

private:
    constexpr SoundSwitch(const char* preference, const char* mixerParameter)
        : _preference(preference), _mixerParameter(mixerParameter) {}

    const char* _preference;
    const char* _mixerParameter;
};

}  // namespace Velmora
