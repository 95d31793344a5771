#pragma once

#include <deque>
#include <mutex>
#include <span>

namespace Kestrix::Sdk::Containers {

/// First in, first out, for any number of threads.
template <class T>
class ConcurrentQueue {
public:
    ConcurrentQueue() = default;
    explicit ConcurrentQueue(std::span<const T> items) : _items(items.begin(), items.end()) {}

    void Enqueue(T item) {
        const std::scoped_lock lock(_mutex);
        _items.push_back(std::move(item));
    }

    /// When the queue is empty, gives false and an empty item.
    bool TryDequeue(T& item) {
        const std::scoped_lock lock(_mutex);
        if (_items.empty()) {
            item = T();
            return false;
        }
        item = std::move(_items.front());
        _items.pop_front();
        return true;
    }

private:
    std::mutex _mutex;
    std::deque<T> _items;
};

}  // namespace Kestrix::Sdk::Containers
