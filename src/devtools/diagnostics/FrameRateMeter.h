#pragma once

#include <string>

#include "core/text/Format.h"
#include "engine/scene/Time.h"

namespace Velmora {

/// Averages the real frame rate over each interval of game time.
class FrameRateMeter {
public:
    /// Begins a reading that lasts so many seconds of game time, as each after it does.
    void Start(float updateInterval) {
        _updateInterval = _timeleft = updateInterval;
        _accum = 0;
        _frames = 0;
    }

    /// Call it once a frame. True when there is a new reading.
    bool CountFrame() {
        // A paused frame takes no time, and its rate would be 0 / 0.
        if (Engine::Time::Delta() <= 0) return false;
        _timeleft -= Engine::Time::Delta();
        // The real rate, also in a frame whose time scale has just changed.
        _accum += 1 / Engine::Time::UnscaledDelta();
        ++_frames;
        if (_timeleft > 0) return false;

        _fpsString = Format("{0:F1} fps", _accum / float(_frames));
        _timeleft = _updateInterval;
        _accum = 0;
        _frames = 0;
        return true;
    }

    /// "--" until the first interval has passed.
    const std::string& Reading() const { return _fpsString; }

private:
    float _updateInterval = 1;
    float _accum = 0;
    int32_t _frames = 0;
    float _timeleft = _updateInterval;
    std::string _fpsString = "--";
};

}  // namespace Velmora
