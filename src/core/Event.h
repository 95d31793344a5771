#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "core/Object.h"

inline namespace Core {

/// Names one subscription to an event. A default one names none.
enum class EventToken : uint64_t {};

/// The subscriptions of an `Event`, whatever its arguments.
class EventBase {
public:
    void Remove(EventToken token);

    /// Removes every handler that `owner` added.
    void RemoveAll(const Object* owner);
    void Clear() { _listeners.reset(); }
    bool HasListeners() const;

protected:
    using MethodId = std::array<std::byte, sizeof(void (EventBase::*)())>;

    struct Listener {
        EventToken Token;
        Lifetime Owner;
        MethodId Method;
        std::function<void(void* arguments)> Call;

        bool IsOrphan() const { return Owner.Identity() && !Owner.IsAlive(); }
    };

    template <class Method>
    static MethodId IdOf([[maybe_unused]] const Method& method) {
        MethodId id{};
        if constexpr (std::is_member_function_pointer_v<Method>) std::memcpy(id.data(), &method, sizeof method);
        return id;
    }

    EventToken Subscribe(const Object* owner, MethodId method, std::function<void(void*)> call);
    void Unsubscribe(const Object* owner, MethodId method);
    void Dispatch(void* arguments) const;

private:
    void RemoveIf(const std::function<bool(const Listener&)>& matches);

    /// Replaced on every change, so a raise keeps walking the list that it began with.
    std::shared_ptr<const std::vector<Listener>> _listeners;
};

/// Calls its handlers in the order in which they were added; one added twice runs twice. A raise reaches the handlers
/// present at its start, whatever they add or remove meanwhile, except those whose owner is gone. A handler may destroy
/// the event. An exception ends the raise.
template <class... Args>
class Event : public EventBase {
    using Arguments = std::tuple<const Args&...>;

public:
    using EventBase::Remove;

    /// Subscribes a method of `owner`, or a lambda that may capture it, for at most as long as the owner exists.
    template <std::derived_from<Object> Owner, class Handler>
    EventToken Add(Owner* owner, Handler handler) {
        if constexpr (std::is_member_function_pointer_v<Handler>) {
            return Subscribe(owner, IdOf(handler),
                             Erase([owner, handler](const Args&... args) { (owner->*handler)(args...); }));
        } else {
            return Subscribe(owner, {}, Erase(std::move(handler)));
        }
    }

    /// Subscribes a handler that depends on no object's life.
    template <class Handler>
    EventToken Add(Handler handler) {
        return Subscribe(nullptr, {}, Erase(std::move(handler)));
    }

    /// Removes the latest subscription of this method, if there is one.
    template <class Method>
        requires std::is_member_function_pointer_v<Method>
    void Remove(const Object* owner, Method method) {
        Unsubscribe(owner, IdOf(method));
    }

    /// Subscribes the method in place of an earlier subscription of it.
    template <std::derived_from<Object> Owner, class Method>
    void AddUnique(Owner* owner, Method method) {
        Remove(owner, method);
        Add(owner, method);
    }

    void Raise(Args... args) const {
        Arguments arguments(args...);
        Dispatch(&arguments);
    }

private:
    template <class Handler>
    static std::function<void(void*)> Erase(Handler handler) {
        return [handler = std::move(handler)](void* arguments) {
            std::apply(handler, *static_cast<Arguments*>(arguments));
        };
    }
};

}  // namespace Core
