/*
 * Appends a value as JSON by recursion over its shape: Value picks the method for the shape's
 * kind, and the methods for containers, records and references call back into it. One Writer
 * serves one outer call and carries the output and the depth of nested references. When something
 * throws, the output keeps the part already appended, so the caller must not use it as JSON.
 */
#include <charconv>
#include <cmath>

#include "core/text/Strings.h"
#include "core/types/Json.h"

inline namespace Core {
namespace Json {
namespace {

class Writer {
public:
    explicit Writer(std::string& output) : _output(output) {}

    void Value(const Shape& shape, const void* value) {
        switch (shape.Kind) {
            case Shape::Kinds::Scalar: return Scalar(*shape.As<ScalarShape>(), value);
            case Shape::Kinds::Optional: return Maybe(*shape.As<OptionalShape>(), value);
            case Shape::Kinds::List: return Elements(*shape.As<ListShape>(), value);
            case Shape::Kinds::Map: return Entries(*shape.As<MapShape>(), value);
            case Shape::Kinds::Record: return Members(shape.As<RecordShape>()->Type(), value);
            case Shape::Kinds::Pointer: return Reference(shape.As<PointerShape>()->Get(value));
        }
    }

    void Reference(const Instance& object) {
        if (!object) return Null();
        // Only references count towards the depth, since only they can lead back to an object that
        // is already being written. A cycle ends at the 49th nested reference, but so does a chain
        // of that length without one. The count is not restored on a throw, which is harmless
        // because the Writer ends with the call.
        if (++_depth > c_maxDepth) {
            throw InvalidOperationException("Self referencing loop detected for type " + object.Type->FullName());
        }
        Members(*object.Type, object.Address);
        --_depth;
    }

private:
    static constexpr int c_maxDepth = 48;

    void Null() { _output += "null"; }

    void Scalar(const ScalarShape& shape, const void* value) {
        using Forms = ScalarShape::Forms;
        switch (shape.Form()) {
            case Forms::Bool: _output += *static_cast<const bool*>(value) ? "true" : "false"; return;
            case Forms::Signed: return Number(shape.ReadInteger(value));
            // ReadInteger returns the bits as signed, so the largest uint64_t arrives as -1; the
            // cast turns it back into 18446744073709551615.
            case Forms::Unsigned: return Number(static_cast<uint64_t>(shape.ReadInteger(value)));
            case Forms::Float: return Real(*static_cast<const float*>(value));
            case Forms::Double: return Real(*static_cast<const double*>(value));
            case Forms::String: return WriteString(_output, *static_cast<const std::string*>(value));
            case Forms::OptionalText: {
                const auto& text = *static_cast<const OptionalText*>(value);
                return text.IsNull() ? Null() : WriteString(_output, text);
            }
            case Forms::Custom: return WriteString(_output, shape.Print(value));
        }
    }

    void Number(auto number) {
        char buffer[32];
        _output.append(buffer, std::to_chars(buffer, std::end(buffer), number).ptr - buffer);
    }

    void Real(std::floating_point auto number) {
        // JSON has no number for NaN or infinity, so they go out as strings, which the reader
        // passes to the shape's Parse.
        if (!std::isfinite(number)) return WriteString(_output, ToText(number));
        const size_t start = _output.size();
        Number(number);
        // Keeps a real recognisable as one: 3 becomes 3.0, while 0.5 and 1e+20 stay as they are.
        // The search begins at this number, for a dot in earlier output would otherwise count.
        if (_output.find_first_of(".e", start) == _output.npos) _output += ".0";
    }

    void Maybe(const OptionalShape& shape, const void* optional) {
        const void* value = shape.Get(optional);
        value ? Value(shape.Inner(), value) : Null();
    }

    void Elements(const ListShape& shape, const void* list) {
        const Shape& element = shape.Element();
        _output += '[';
        for (int i = 0, count = shape.Count(list); i < count; ++i) {
            if (i > 0) _output += ',';
            Value(element, shape.At(list, i));
        }
        _output += ']';
    }

    void Entries(const MapShape& shape, const void* map) {
        _output += '{';
        for (int i = 0, count = shape.Count(map); i < count; ++i) {
            if (i > 0) _output += ',';
            // JSON keys must be strings, so a key of another type is printed first: the integer 7
            // becomes "7", and a named enumeration value its name, although as a value it would be
            // a number.
            WriteString(_output, shape.Key().Print(shape.KeyAt(map, i)));
            _output += ':';
            Value(shape.Value(), shape.ValueAt(map, i));
        }
        _output += '}';
    }

    void Members(const TypeInfo& type, const void* object) {
        if (const MemberInfo* whole = type.StoredAs()) return Value(*whole->Form, whole->Address(object));
        _output += '{';
        for (bool first = true; const MemberInfo& member : type.Members()) {
            if (!member.IsStored) continue;
            // Must follow the check for stored members: if a skipped member cleared the flag, the
            // object would begin with a comma. Names are written unescaped and so must contain
            // nothing that JSON escapes.
            if (!std::exchange(first, false)) _output += ',';
            _output += '"';
            _output += member.Name;
            _output += '"';
            _output += ':';
            member.IsField() ? Value(*member.Form, member.Address(object))
                             : Value(*member.Form, member.Get(object).Data.get());
        }
        _output += '}';
    }

    std::string& _output;
    int _depth = 0;
};

void AppendEscaped(std::string& output, char c) {
    switch (c) {
        case '"': output += "\\\""; break;
        case '\\': output += "\\\\"; break;
        case '\b': output += "\\b"; break;
        case '\f': output += "\\f"; break;
        case '\n': output += "\\n"; break;
        case '\r': output += "\\r"; break;
        case '\t': output += "\\t"; break;
        default: static_cast<uint8_t>(c) < ' ' ? output += Format("\\u{0:x4}", int{c}) : output += c;
    }
}

}  // namespace

void Write(std::string& output, const Shape& shape, const void* value) {
    Writer(output).Value(shape, value);
}

void Write(std::string& output, const Instance& object) {
    Writer(output).Reference(object);
}

void WriteString(std::string& output, std::string_view text) {
    const auto isPlain = [](uint8_t c) { return c >= ' ' && c < 0x80 && c != '"' && c != '\\'; };
    output += '"';
    // Plain ASCII is valid UTF-8 and needs no escapes, so it is copied whole without the two
    // further passes.
    if (std::ranges::all_of(text, isPlain)) {
        output += text;
    } else {
        if (!Strings::IsValidUtf8(text)) throw ArgumentException("The text is not valid UTF-8.");
        for (const char c : text) AppendEscaped(output, c);
    }
    output += '"';
}

}  // namespace Json
}  // namespace Core
