#pragma once

namespace Engine {

/// Inside a catch block: writes what was caught to the log.
void LogCurrentException();

/// Runs somebody else's code on behalf of the frame loop: an exception is logged and gives false.
template <class Work>
bool Guarded(Work&& work) {
    try {
        work();
        return true;
    } catch (...) {
        LogCurrentException();
        return false;
    }
}

}  // namespace Engine
