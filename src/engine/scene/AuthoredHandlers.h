#pragma once

#include "core/types/Shapes.h"

namespace Engine {

/// What `AuthoredHandlers` of every kind have in common.
class HandlerCalls {
public:
    struct Call {
        Handle<Object> Target;
        const HandlerInfo* Handler = nullptr;
        /// Empty when the scene file gives none.
        Boxed Argument{};
    };

    std::vector<Call> Calls;

    bool IsEmpty() const { return Calls.empty(); }

protected:
    void Invoke(const Object& sender, const std::type_info& valueType, const void* value) const;
};

/// A described member that a scene file fills with handlers by name: `onClick="OnPick(2)"`. A handler that takes an
/// argument and is given none receives the event's Value or, when it takes a `Handle`, the sender.
///
/// Handlers run in order, and one whose target has gone is skipped. An exception ends the call.
template <class Value = void>
class AuthoredHandlers : public HandlerCalls {
public:
    void Invoke(const Object& sender, const Value& value) const { HandlerCalls::Invoke(sender, typeid(Value), &value); }
};

template <>
class AuthoredHandlers<void> : public HandlerCalls {
public:
    void Invoke(const Object& sender) const { HandlerCalls::Invoke(sender, typeid(void), nullptr); }
};

/// Handlers have a text form only within a scene file, whose loader recognises this shape.
class HandlersShape final : public ScalarShape {
public:
    HandlersShape(const std::type_info& id, Operations operations, const std::type_info& valueType);

    const std::type_info& ValueType;
};

}  // namespace Engine

template <class Value>
struct Core::ShapeFor<Engine::AuthoredHandlers<Value>> {
    static const Shape& Get() {
        using Handlers = Engine::AuthoredHandlers<Value>;
        static const Engine::HandlersShape shape(typeid(Handlers), OperationsOf<Handlers>(), typeid(Value));
        return shape;
    }
};
