/*
 * Carries out the type-erased operations on values known only by address. A shape creates and
 * copies through the function pointers in its operations, and scalars convert to and from text by
 * their form, with all integers and enumerations passing through ReadInteger and WriteInteger as
 * int64_t. Record and pointer shapes hold only a type id and ask the Types registry for its
 * description when it is needed.
 */
#include "core/types/Shape.h"

#include <charconv>
#include <cstring>

#include "core/text/Format.h"
#include "core/text/OptionalText.h"
#include "core/text/Strings.h"
#include "core/types/TypeInfo.h"

inline namespace Core {
namespace {

template <class T>
T Load(const void* value) {
    // Copying the bytes lets an enumeration be read as a plain integer of its size without
    // breaking the aliasing rules.
    T result;
    std::memcpy(&result, value, sizeof result);
    return result;
}

template <class Number>
std::string PrintShortest(Number number) {
    char buffer[32];
    return {buffer, std::to_chars(buffer, std::end(buffer), number).ptr};
}

bool ParseBool(std::string_view text) {
    if (Strings::EqualsIgnoreCase(text, "true")) return true;
    if (Strings::EqualsIgnoreCase(text, "false")) return false;
    throw FormatException(Format("'{0}' is neither true nor false.", text));
}

}  // namespace

Boxed Shape::Make() const {
    if (!_operations.Create) throw NotSupportedException(Types::DottedName(Id) + " has no default value");
    // A shared_ptr<void> cannot know how to destroy its object, so the matching Delete goes with
    // it.
    return {std::shared_ptr<void>(_operations.Create(), _operations.Delete), this};
}

Boxed Shape::Copy(const void* value) const {
    Boxed copy = Make();
    Assign(copy.Data.get(), value);
    return copy;
}

void Shape::Assign(void* to, const void* from) const {
    if (!_operations.Assign) throw NotSupportedException(Types::DottedName(Id) + " cannot be copied");
    _operations.Assign(to, from);
}

ScalarShape::ScalarShape(const std::type_info& id, Operations operations, Traits traits)
    : Shape(OwnKind, id, operations), _traits(traits) {}

std::string ScalarShape::Print(const void* value) const {
    switch (Form()) {
        case Forms::Bool: return ToText(Load<bool>(value));
        case Forms::Signed:
        case Forms::Unsigned: return Names() ? Names()->NameOf(ReadInteger(value)) : PrintShortest(ReadInteger(value));
        case Forms::Float: return PrintShortest(Load<float>(value));
        case Forms::Double: return PrintShortest(Load<double>(value));
        case Forms::String: return *static_cast<const std::string*>(value);
        case Forms::OptionalText: return *static_cast<const OptionalText*>(value);
        case Forms::Custom: break;
    }
    return _traits.Print(value);
}

void ScalarShape::Parse(void* value, std::string_view text) const {
    switch (Form()) {
        case Forms::Bool: *static_cast<bool*>(value) = ParseBool(text); break;
        case Forms::Signed:
        case Forms::Unsigned:
            // A named enumeration takes a name in its exact case or a decimal number, so the
            // number that Print gives for an unnamed value can be read back.
            WriteInteger(value, Names() ? Names()->Parse(text, LetterCase::Exact) : Strings::ParseInt64(text));
            break;
        case Forms::Float: *static_cast<float*>(value) = Strings::ParseFloat(text); break;
        case Forms::Double: *static_cast<double*>(value) = Strings::ParseDouble(text); break;
        case Forms::String: *static_cast<std::string*>(value) = text; break;
        case Forms::OptionalText: *static_cast<OptionalText*>(value) = text; break;
        case Forms::Custom: _traits.Parse(value, text); break;
    }
}

int64_t ScalarShape::ReadInteger(const void* value) const {
    // The sign decides how a narrow value widens: the byte 0xFF gives -1 when signed and 255 when
    // unsigned. Eight bytes are returned as they are, so a uint64_t above the int64_t range comes
    // out negative.
    const bool isSigned = Form() == Forms::Signed;
    switch (_traits.Size) {
        case 1: return isSigned ? int64_t{Load<int8_t>(value)} : Load<uint8_t>(value);
        case 2: return isSigned ? int64_t{Load<int16_t>(value)} : Load<uint16_t>(value);
        case 4: return isSigned ? int64_t{Load<int32_t>(value)} : Load<uint32_t>(value);
        default: return Load<int64_t>(value);
    }
}

void ScalarShape::WriteInteger(void* value, int64_t number) const {
    static_assert(std::endian::native == std::endian::little, "the low bytes of a number must come first");
    // Reads the number's low bytes back as the target type and compares. For uint8_t, 300 comes
    // back as 44 and -1 as 255, so both throw; 200 survives. With eight bytes nothing is lost and
    // the test always passes.
    if (ReadInteger(&number) != number) {
        throw OverflowException(Format("{0} does not fit into {1}.", number, Types::DottedName(Id)));
    }
    std::memcpy(value, &number, _traits.Size);
}

const TypeInfo& RecordShape::Type() const {
    return Types::Get(Id);
}

const TypeInfo& PointerShape::Target() const {
    return Types::Get(_target);
}

void PointerShape::Set(void* pointer, const Instance& object) const {
    if (!object) return Store(pointer, nullptr, nullptr);
    // The address may shift on the way to a base class, so the adjusted one must be stored. All
    // checks come before Store, which leaves the pointer unchanged when one throws.
    void* target = object.Type->Upcast(object.Address, _target);
    if (!target)
        throw InvalidCastException(Format("{0} is no {1}", object.Type->FullName(), Types::DottedName(_target)));
    if (IsOwning && !object.Owner) throw InvalidOperationException(object.Type->FullName() + " is not shared");
    Store(pointer, target, object.Owner);
}

Instance PointerShape::Identify(const void* declared, const void* whole, const std::type_info& runTimeType,
                                std::shared_ptr<const void> owner) const {
    const TypeInfo* type = Types::Find(runTimeType);
    // Address and type must be chosen together. A described run-time type goes with the start of
    // the whole object; otherwise the declared part goes with the declared type, as the two
    // addresses can differ under inheritance.
    return {const_cast<void*>(type ? whole : declared), type ? type : &Target(),
            std::const_pointer_cast<void>(std::move(owner))};
}

}  // namespace Core
