/*
 * Holds a described value of whatever kind behind one type. A value is made by copying its source
 * into a box; it then points into that copy or, when the source is a pointer, at the object behind
 * it. Reading a member or an element makes a further value, and a collection that is a field stays
 * in place and shares its holder's box. Writing goes the other way, through a conversion to the
 * shape of the destination.
 */
#include "client/ui/mvi/Value.h"

#include "core/types/Json.h"

namespace Kestrix::Sdk::UX::Mvi {
namespace {

using Kinds = Shape::Kinds;
using Forms = ScalarShape::Forms;

bool HoldsMany(const Shape* shape) {
    return shape && (shape->Kind == Kinds::List || shape->Kind == Kinds::Map);
}

bool IsText(const Shape* shape) {
    const ScalarShape* scalar = shape ? shape->As<ScalarShape>() : nullptr;
    return scalar && (scalar->Form() == Forms::String || scalar->Form() == Forms::OptionalText);
}

// Stands for the count of a collection, which no description lists. There is one instance for
// good, because `Read` and `Write` recognise it by its address.
const MemberInfo& CountMember() {
    static const MemberInfo s_count = [] {
        MemberInfo count;
        count.Name = "Count";
        return count;
    }();
    return s_count;
}

[[noreturn]] void ThrowInvalidCast(const Value& value, std::string_view wanted) {
    throw InvalidCastException(Format("{0} is no {1}", value.TypeName(), wanted));
}

}  // namespace

// Optionals are unwrapped on the way in: an absent one becomes null and a present one a value of
// its inner type, so an optional int that holds 5 equals a plain 5.
Value Value::Of(const Shape& shape, const void* value) {
    if (const auto* optional = shape.As<OptionalShape>()) {
        const void* inner = optional->Get(value);
        return inner ? Of(optional->Inner(), inner) : Value();
    }
    if (shape.Id == typeid(OptionalText)) {
        const auto& text = *static_cast<const OptionalText*>(value);
        return text.IsNull() ? Value() : Value(text.Value());
    }

    Value result;
    result._anchor = shape.Copy(value);
    if (const auto* pointer = shape.As<PointerShape>()) {
        const Instance object = pointer->Get(value);
        result._address = object.Address;
        result._type = object.Type;
        return result;
    }
    // The address must lie in the copy, not at `value`, which may be a temporary of the caller.
    return result.Within(shape, result._anchor.Data.get());
}

// The part keeps the anchor of the whole, so it can outlive the whole, and it is a copy just when
// the whole is one.
Value Value::Within(const Shape& shape, void* address) const {
    Value part = *this;
    part._address = address;
    part._shape = &shape;
    part._type = shape.Kind == Kinds::Record ? &shape.As<RecordShape>()->Type() : nullptr;
    return part;
}

bool Value::IsNull() const {
    // The address stays set after an observed object has gone, so the pointer in the anchor is
    // asked again on each call.
    return !_address || (!IsCopy() && !_anchor.Form->As<PointerShape>()->Get(_anchor.Data.get()));
}

bool Value::IsValueType() const {
    return _shape && !HoldsMany(_shape) && !IsText(_shape);
}

// Two nulls are equal whatever they were. Copies of one type are compared by content: scalars by
// their printed text, collections by element, records by member. If either side is a reference the
// addresses decide, so a list field does not equal a copy of itself.
bool Value::operator==(const Value& other) const {
    if (IsNull() || other.IsNull()) return IsNull() == other.IsNull();
    if (TypeId() != other.TypeId()) return false;
    if (!IsCopy() || !other.IsCopy()) return _address == other._address;

    if (const auto* scalar = _shape->As<ScalarShape>()) return scalar->Print(_address) == scalar->Print(other._address);
    if (IsCollection()) return Elements() == other.Elements();
    return std::ranges::all_of(_type->Members(),
                               [&](const MemberInfo& member) { return Read(member) == other.Read(member); });
}

// Makes a default of the wanted shape and fills it. Numbers are not converted: an int 3 asked for
// as a float throws, and so does null asked for as an int.
Boxed Value::ConvertTo(const Shape& shape) const {
    const Boxed result = shape.Make();
    void* const target = result.Data.get();
    if (IsNull() && (shape.Kind == Kinds::Pointer || shape.Kind == Kinds::Optional || IsText(&shape))) return result;

    if (const auto* optional = shape.As<OptionalShape>()) {
        optional->Inner().Assign(optional->Ensure(target), ConvertTo(optional->Inner()).Data.get());
    } else if (shape.Kind == Kinds::Pointer && !_shape) {
        shape.As<PointerShape>()->Set(target, _anchor.Form->As<PointerShape>()->Get(_anchor.Data.get()));
    } else if (IsText(&shape) && IsText(_shape)) {
        shape.As<ScalarShape>()->Parse(target, ToString());
    } else if (!IsNull() && TypeId() == shape.Id) {
        shape.Assign(target, _address);
    } else {
        ThrowInvalidCast(*this, Types::DottedName(shape.Id));
    }
    return result;
}

std::string Value::TypeName() const {
    if (IsNull()) return "(null)";
    if (IsText(_shape)) return "text";
    return _type ? _type->FullName() : Types::DottedName(_shape->Id);
}

std::string Value::ToString() const {
    if (IsNull()) return "";
    if (Is<float>()) return ToText(As<float>());
    if (Is<double>()) return ToText(As<double>());
    const ScalarShape* scalar = _shape ? _shape->As<ScalarShape>() : nullptr;
    return scalar ? scalar->Print(_address) : TypeName();
}

std::string Value::ToJson() const {
    if (IsNull()) return "null";
    std::string json;
    _type ? Json::Write(json, Instance{_address, _type, nullptr}) : Json::Write(json, *_shape, _address);
    return json;
}

const MemberInfo* Value::FindMember(std::string_view name) const {
    if (IsNull()) return nullptr;
    if (const MemberInfo* member = _type ? _type->FindMember(name) : nullptr) return member;
    // A described member named "Count" has been found by now and wins over this one.
    return name == CountMember().Name && IsCollection() ? &CountMember() : nullptr;
}

const MemberInfo& Value::GetMember(std::string_view name) const {
    if (const MemberInfo* member = FindMember(name)) return *member;
    throw InvalidOperationException(Format("Member {0} not found from object {1}", name, TypeName()));
}

Value Value::Read(const MemberInfo& member) const {
    if (IsNull()) ThrowNullReference();
    if (&member == &CountMember()) return Count();
    // Even a collection comes back as a copy when its member is no field.
    if (!member.IsField()) return Of(*member.Form, member.Get(_address).Data.get());
    void* const field = member.Address(_address);
    // A collection is read in place, so `SetAt` on it reaches the holder. A record is copied, and
    // a change to it needs a `Write` to the holder.
    return HoldsMany(member.Form) ? Within(*member.Form, field) : Of(*member.Form, field);
}

void Value::Write(const MemberInfo& member, const Value& value) const {
    if (IsNull()) ThrowNullReference();
    if (&member == &CountMember()) throw InvalidOperationException("Count is read-only");
    // The conversion runs first, so a value that does not fit throws before the member is touched.
    member.Write(_address, value.ConvertTo(*member.Form).Data.get());
}

bool Value::IsCollection() const {
    return !IsNull() && HoldsMany(_type && _type->StoredAs() ? _type->StoredAs()->Form : _shape);
}

/// A class that is a list, as that list.
Value Value::AsCollection() const {
    if (!IsCollection()) ThrowInvalidCast(*this, "collection");
    return _type ? Read(*_type->StoredAs()) : *this;
}

int Value::Count() const {
    const Value collection = AsCollection();
    if (const auto* list = collection._shape->As<ListShape>()) return list->Count(collection._address);
    return collection._shape->As<MapShape>()->Count(collection._address);
}

std::pair<const Shape*, void*> Value::Locate(int index) const {
    const Value collection = AsCollection();
    if (const auto* list = collection._shape->As<ListShape>()) {
        return {&list->Element(), list->At(collection._address, index)};
    }
    const auto* map = collection._shape->As<MapShape>();
    return {&map->Value(), map->ValueAt(collection._address, index)};
}

// Unlike a collection in a field, one that is an element is copied, and changes to it have to go
// back through `SetAt`.
Value Value::At(int index) const {
    const auto [shape, element] = Locate(index);
    return Of(*shape, element);
}

void Value::SetAt(int index, const Value& value) const {
    const auto [shape, element] = Locate(index);
    shape->Assign(element, value.ConvertTo(*shape).Data.get());
}

List<Value> Value::Elements() const {
    List<Value> elements;
    for (int i = 0, count = Count(); i < count; ++i) elements.Add(At(i));
    return elements;
}

}  // namespace Kestrix::Sdk::UX::Mvi
