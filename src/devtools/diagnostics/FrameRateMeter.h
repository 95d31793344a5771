#pragma once

#include <string>

#include "core/text/Format.h"
#include "engine/scene/Time.h"

namespace Velmora {

/// Averages the real frame rate over each second of game time.
class FrameRateMeter {
public:
    /// Call it once a frame. True when there is a new reading.
    bool CountFrame() {
        if (Engine::Time::Delta() <= 0) return false;
        _elapsed += Engine::Time::Delta();
        _sum += 1 / Engine::Time::UnscaledDelta();
        ++_frames;
        if (_elapsed < c_interval) return false;

        _reading = Format("{0:F1} fps", _sum / _frames);
        _elapsed = _sum = _frames = 0;
        return true;
    }

    const std::string& Reading() const { return _reading; }

private:
    static constexpr float c_interval = 1;

    float _elapsed = 0;
    float _sum = 0;
    float _frames = 0;
    std::string _reading = "--";
};

}  // namespace Velmora
