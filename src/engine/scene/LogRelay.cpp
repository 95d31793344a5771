#include "engine/scene/LogRelay.h"

#include "engine/scene/Guarded.h"

namespace Engine {

void LogRelay::Hear(const Console::Entry& entry) {
    const std::lock_guard lock(_mutex);
    if (_delivering != std::this_thread::get_id()) _waiting.push_back(entry);
}

void LogRelay::Deliver() {
    std::unique_lock lock(_mutex);
    const std::vector<Console::Entry> entries = std::exchange(_waiting, {});
    _delivering = std::this_thread::get_id();
    lock.unlock();
    for (const Console::Entry& entry : entries) Guarded([&] { MessageReceived.Raise(entry); });
    lock.lock();
    _delivering = {};
}

}  // namespace Engine
