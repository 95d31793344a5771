/*
 * Calls the handlers listed for an event and picks the argument for each: the one written in the
 * scene file, else the sender or the event's value. Their text form goes one way, as names can be
 * printed but parsing them throws.
 */
#include "engine/scene/AuthoredHandlers.h"

#include "core/text/Strings.h"

namespace Engine {
namespace {

// Arguments are left out: `OnPick(2)` prints as `OnPick`.
std::string PrintNames(const void* handlers) {
    List<std::string> names;
    for (const auto& call : static_cast<const HandlerCalls*>(handlers)->Calls) names.emplace_back(call.Handler->Name);
    return Strings::Join(names, "; ");
}

void RefuseText(void*, std::string_view) {
    throw NotSupportedException("Only a scene file can name handlers");
}

}  // namespace

void HandlerCalls::Invoke(const Object& sender, const std::type_info& valueType, const void* value) const {
    // A handler may replace the list.
    for (const Call& call : std::vector(Calls)) {
        if (!call.Target) continue;
        const Shape* parameter = call.Handler->Parameter;
        Boxed argument = call.Argument;
        // Without a written argument, a parameter of another type than the event's value must be a
        // pointer, and receives the sender. An event without a value has the type void, which
        // matches no parameter.
        if (parameter && !argument.Data && parameter->Id != valueType) {
            argument = parameter->Make();
            parameter->As<PointerShape>()->Set(argument.Data.get(), InstanceOf(sender));
        }
        call.Handler->Invoke(InstanceOf(*call.Target).Address, argument.Data ? argument.Data.get() : value);
    }
}

HandlersShape::HandlersShape(const std::type_info& id, Operations operations, const std::type_info& valueType)
    : ScalarShape(id, operations, {.Form = Forms::Custom, .Print = PrintNames, .Parse = RefuseText}),
      ValueType(valueType) {}

}  // namespace Engine
