/*
 * Keeps an event's subscriptions in a list that is copied and replaced, not edited, on a change.
 * Dispatch walks the list that it took at its start, so a handler may subscribe, remove or destroy
 * the event during a raise. Listeners whose owner has died are skipped in a raise and dropped by
 * the next Subscribe.
 */
#include "core/Event.h"

#include <algorithm>
#include <atomic>

inline namespace Core {

void EventBase::Remove(EventToken token) {
    RemoveIf([&](const Listener& listener) { return listener.Token == token; });
}

void EventBase::RemoveAll(const Object* owner) {
    // A null owner has a null identity, so this then removes the handlers that were added without
    // an owner.
    const Lifetime lifetime(owner);
    RemoveIf([&](const Listener& listener) { return listener.Owner.Identity() == lifetime.Identity(); });
}

bool EventBase::HasListeners() const {
    return _listeners && !std::ranges::all_of(*_listeners, &Listener::IsOrphan);
}

EventToken EventBase::Subscribe(const Object* owner, MethodId method, std::function<void(void*)> call) {
    static std::atomic<uint64_t> s_lastToken = 0;
    // Counts from 1, since 0 is the default token that names no subscription.
    const auto token = static_cast<EventToken>(++s_lastToken);

    auto listeners = _listeners ? *_listeners : std::vector<Listener>();
    std::erase_if(listeners, std::mem_fn(&Listener::IsOrphan));
    listeners.push_back({token, Lifetime(owner), method, std::move(call)});
    _listeners = std::make_shared<const std::vector<Listener>>(std::move(listeners));
    return token;
}

void EventBase::Unsubscribe(const Object* owner, MethodId method) {
    if (!_listeners) return;
    const Lifetime lifetime(owner);
    const auto latest = std::find_if(_listeners->rbegin(), _listeners->rend(), [&](const Listener& listener) {
        return listener.Owner.Identity() == lifetime.Identity() && listener.Method == method;
    });
    if (latest != _listeners->rend()) Remove(latest->Token);
}

void EventBase::Dispatch(void* arguments) const {
    const auto listeners = _listeners;
    if (!listeners) return;
    for (const Listener& listener : *listeners) {
        // Asked right before each call, because an earlier handler in this raise may have
        // destroyed this owner.
        if (!listener.IsOrphan()) listener.Call(arguments);
    }
}

void EventBase::RemoveIf(const std::function<bool(const Listener&)>& matches) {
    if (!_listeners || std::ranges::none_of(*_listeners, matches)) return;
    auto listeners = *_listeners;
    std::erase_if(listeners, matches);
    _listeners = std::make_shared<const std::vector<Listener>>(std::move(listeners));
}

}  // namespace Core
