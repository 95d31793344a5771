#pragma once

#include <mutex>
#include <thread>
#include <vector>

#include "core/Event.h"
#include "core/logging/Console.h"

namespace Engine {

/// Brings what any thread logs to the main thread: `PerHost<LogRelay>().MessageReceived`. The Host makes it on the
/// main thread.
class LogRelay {
public:
    /// Raised at the start of the next frame. What its handlers log themselves is not passed on.
    Event<const Console::Entry&> MessageReceived;
    /// What the main thread logs, raised as it is logged, so that it comes before whatever the thread does next.
    /// Neither what other threads log nor what the handlers of either event log is passed on.
    Event<const Console::Entry&> MainThreadMessageReceived;

    /// The Host calls it once a frame.
    void Deliver();

private:
    void Hear(const Console::Entry& entry);

    std::mutex _mutex;
    std::vector<Console::Entry> _waiting;
    std::thread::id _delivering;
    const std::thread::id _mainThread = std::this_thread::get_id();
    Console::Listener _listener{[this](const Console::Entry& entry) { Hear(entry); }};
};

}  // namespace Engine
