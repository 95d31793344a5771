#pragma once

#include <mutex>
#include <thread>
#include <vector>

#include "core/Event.h"
#include "core/logging/Console.h"

namespace Engine {

/// Brings what any thread logs to the main thread: `PerHost<LogRelay>().MessageReceived`.
class LogRelay {
public:
    /// Raised at the start of the next frame. What its handlers log themselves is not passed on.
    Event<const Console::Entry&> MessageReceived;

    /// The Host calls it once a frame.
    void Deliver();

private:
    void Hear(const Console::Entry& entry);

    std::mutex _mutex;
    std::vector<Console::Entry> _waiting;
    std::thread::id _delivering;
    Console::Listener _listener{[this](const Console::Entry& entry) { Hear(entry); }};
};

}  // namespace Engine
