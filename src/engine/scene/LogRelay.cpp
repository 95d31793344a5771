/*
 * Queues what is logged under a mutex and raises it as one batch from Deliver; entries of the main
 * thread are also raised at once.
 */
#include "engine/scene/LogRelay.h"

#include "engine/scene/Guarded.h"

namespace Engine {

void LogRelay::Hear(const Console::Entry& entry) {
    const std::thread::id thread = std::this_thread::get_id();
    {
        const std::lock_guard lock(_mutex);
        if (_delivering == thread) return;
        _waiting.push_back(entry);
    }
    // The console does not pass on what is logged while its listeners run.
    if (thread == _mainThread) Guarded([&] { MainThreadMessageReceived.Raise(entry); });
}

void LogRelay::Deliver() {
    std::unique_lock lock(_mutex);
    const std::vector<Console::Entry> entries = std::exchange(_waiting, {});
    _delivering = std::this_thread::get_id();
    // Handlers run unlocked, because one that logs re-enters Hear, which takes the same mutex.
    lock.unlock();
    for (const Console::Entry& entry : entries) Guarded([&] { MessageReceived.Raise(entry); });
    lock.lock();
    _delivering = {};
}

}  // namespace Engine
