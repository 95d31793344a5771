/*
 * Hands work from other threads to the frame loop through one queue under a mutex: Post appends,
 * and RunPosted empties the queue and runs what it held.
 */
#include "engine/platform/MainThread.h"

#include <mutex>
#include <utility>
#include <vector>

#include "core/logging/Console.h"

namespace Engine::MainThread {
namespace {

struct Queue {
    std::mutex Mutex;
    std::vector<std::function<void()>> Tasks;
};

// Never destroyed: worker threads may still post while the process ends.
Queue& TheQueue() {
    static Queue& s_queue = *new Queue;
    return s_queue;
}

// Takes the whole list at once, so tasks run without the lock: one that posts another does not
// deadlock, and the new one waits for the next RunPosted.
std::vector<std::function<void()>> TakeTasks() {
    const std::scoped_lock lock(TheQueue().Mutex);
    return std::exchange(TheQueue().Tasks, {});
}

}  // namespace

void Post(std::function<void()> task) {
    const std::scoped_lock lock(TheQueue().Mutex);
    TheQueue().Tasks.push_back(std::move(task));
}

void RunPosted() {
    for (const auto& task : TakeTasks()) {
        try {
            task();
        } catch (const std::exception& error) {
            Console::LogException(error);
        }
    }
}

}  // namespace Engine::MainThread
