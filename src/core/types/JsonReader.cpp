/*
 * Parses a JSON text into a tree, then walks the tree and a shape side by side and writes into the
 * memory that the shape describes. ReadValue picks the reader for the shape's kind, and the
 * readers of lists, maps and records come back to it for what they hold. A syntax error throws
 * before the target is touched, but a mismatch found halfway leaves what was already read in
 * place. Compare walks two trees instead and collects where they differ.
 */
#include <boost/json/monotonic_resource.hpp>
#include <boost/json/parse.hpp>
#include <boost/json/parser.hpp>
#include <boost/json/serialize.hpp>
#include <cmath>

#include "core/text/Strings.h"
#include "core/types/Json.h"

inline namespace Core {
namespace Json {
namespace {

using Node = boost::json::value;

/// Bounds the recursion of everything that walks a document. Broken UTF-8 inside a text is let through, for a text
/// that another player wrote must not cost the whole message: the text is read with U+FFFD in its place.
constexpr boost::json::parse_options c_options{.max_depth = 128, .allow_invalid_utf8 = true};

/// A parsed text, held in one arena.
class Document {
public:
    // The root gets the arena up front, so the parsed value, which uses the same arena, is moved
    // in; between different memory resources the assignment would copy the whole tree. The size is
    // only that of the first block, and the arena grows when it needs more.
    explicit Document(std::string_view json) : _arena(json.size() * 2 + 1024), _root(&_arena) {
        boost::json::error_code error;
        _root = boost::json::parse(json, error, &_arena, c_options);
        if (error) throw FormatException("Invalid JSON: " + error.message());
    }

    const Node& Root() const { return _root; }

private:
    // Must stand before the root, whose memory it holds: members are destroyed in reverse order.
    boost::json::monotonic_resource _arena;
    Node _root;
};

std::string_view View(boost::json::string_view text) {
    return {text.data(), text.size()};
}

/// Hands a text on as it stands, or mended when its UTF-8 is broken. Keys too, or a broken one would be stored and fail
/// only when what holds it is written again.
void WithValidText(boost::json::string_view text, const auto& use) {
    // `use` must be done with the view when it returns, for a mended text may last no longer than
    // the call.
    const std::string_view view = View(text);
    Strings::IsValidUtf8(view) ? use(view) : use(Strings::ToValidUtf8(view));
}

[[noreturn]] void Mismatch(const Node& node, const std::type_info& expected) {
    throw FormatException(
        Format("Cannot read a JSON {0} as {1}.", View(to_string(node.kind())), Types::DottedName(expected)));
}

void ReadValue(const Node& node, const Shape& shape, void* value);

int64_t IntegerOf(const Node& node, const ScalarShape& shape) {
    if (node.is_int64()) return node.get_int64();
    // The parser yields an unsigned node only for numbers above the int64_t range. The cast keeps
    // the bits: 18446744073709551615 travels as -1, and WriteInteger copies the same eight bytes
    // into the target.
    if (node.is_uint64() && shape.Id == typeid(uint64_t)) return static_cast<int64_t>(node.get_uint64());
    // Lets 3.0 and 1e3 pass as 3 and 1000 but refuses 2.5. Below 2^53 a double holds each whole
    // number exactly; from there on neighbouring integers fall together, so the value could
    // already be a rounded one.
    const bool isWhole =
        node.is_double() && std::abs(node.get_double()) < 0x1p53 && node.get_double() == std::trunc(node.get_double());
    if (!isWhole) Mismatch(node, shape.Id);
    return static_cast<int64_t>(node.get_double());
}

double RealOf(const Node& node, const ScalarShape& shape) {
    if (!node.is_number()) Mismatch(node, shape.Id);
    return node.to_number<double>();
}

void ReadScalar(const Node& node, const ScalarShape& shape, void* value) {
    using Forms = ScalarShape::Forms;
    // Comes before the switch so that a text is parsed for whichever form the target has: "12"
    // fills an integer, "true" a bool, and a member's name a named enumeration.
    if (node.is_string())
        return WithValidText(node.get_string(), [&](std::string_view text) { shape.Parse(value, text); });
    switch (shape.Form()) {
        case Forms::Bool:
            if (!node.is_bool()) Mismatch(node, shape.Id);
            *static_cast<bool*>(value) = node.get_bool();
            return;
        case Forms::Signed:
        case Forms::Unsigned: return shape.WriteInteger(value, IntegerOf(node, shape));
        case Forms::Float: *static_cast<float*>(value) = static_cast<float>(RealOf(node, shape)); return;
        case Forms::Double: *static_cast<double*>(value) = RealOf(node, shape); return;
        case Forms::String:
        case Forms::OptionalText:
        case Forms::Custom:
            // Null stores a fresh default value here, whereas the number and bool cases above
            // reject null as a mismatch. Of the numbers only a signed integer is turned into text:
            // 42 becomes "42", while 3.5 throws.
            if (node.is_null()) return shape.Assign(value, shape.Make().Data.get());
            if (!node.is_int64()) Mismatch(node, shape.Id);
            return shape.Parse(value, std::to_string(node.get_int64()));
    }
}

void ReadElements(const Node& node, const ListShape& shape, void* list) {
    if (node.is_null()) return shape.Clear(list);
    if (!node.is_array()) Mismatch(node, shape.Id);
    const Shape& element = shape.Element();
    // Each element is appended first and then filled in place, before the next Append can move the
    // list's storage. An element that fails to read therefore stays in the list.
    for (const Node& item : node.get_array()) ReadValue(item, element, shape.Append(list));
}

void ReadEntries(const Node& node, const MapShape& shape, void* map) {
    if (node.is_null()) return shape.Clear(map);
    if (!node.is_object()) Mismatch(node, shape.Id);
    for (const auto& entry : node.get_object()) {
        WithValidText(entry.key(),
                      [&](std::string_view key) { ReadValue(entry.value(), shape.Value(), shape.Put(map, key)); });
    }
}

void ReadMembers(const Node& node, const TypeInfo& type, void* object) {
    // A type stored as one of its members has no braces of its own: the node is that member's
    // value.
    if (const MemberInfo* whole = type.StoredAs()) return ReadValue(node, *whole->Form, whole->Address(object));
    if (!node.is_object()) Mismatch(node, type.Id());

    // Members nearly always come in the order in which they were written.
    const MemberInfo* expected = type.Members().data();
    const MemberInfo* const end = expected + type.Members().size();
    for (const auto& entry : node.get_object()) {
        const std::string_view name = View(entry.key());
        // With members A, B, C and keys A, C, the key A matches at once; C is not the expected B,
        // so it is looked up, and the walk goes on behind C. FindMember must return an element of
        // Members(), or the step to the next member would leave the array.
        const MemberInfo* member = expected != end && expected->Name == name ? expected : type.FindMember(name);
        if (!member || !member->IsStored) continue;
        expected = member + 1;
        if (member->IsField()) {
            ReadValue(entry.value(), *member->Form, member->Address(object));
        } else {
            // A member that is no field offers no address to read into, so Modify supplies the
            // value to be filled.
            member->Modify(object, [&](void* value) { ReadValue(entry.value(), *member->Form, value); });
        }
    }
}

Instance ReadNew(const Node& node, const TypeInfo& type) {
    if (node.is_null()) return {};
    Instance object = type.Create();
    ReadMembers(node, type, object.Address);
    return object;
}

void ReadReference(const Node& node, const PointerShape& shape, void* pointer) {
    const Instance existing = shape.Get(pointer);
    // An existing object is filled as its own run-time type, so members of a derived class are
    // read too. A new one gets the pointer's declared type, as the JSON carries no type tag.
    if (existing && !node.is_null()) return ReadMembers(node, *existing.Type, existing.Address);
    shape.Set(pointer, node.is_null() ? Instance() : ReadNew(node, shape.Target()));
}

void ReadValue(const Node& node, const Shape& shape, void* value) {
    switch (shape.Kind) {
        case Shape::Kinds::Scalar: return ReadScalar(node, *shape.As<ScalarShape>(), value);
        case Shape::Kinds::List: return ReadElements(node, *shape.As<ListShape>(), value);
        case Shape::Kinds::Map: return ReadEntries(node, *shape.As<MapShape>(), value);
        case Shape::Kinds::Pointer: return ReadReference(node, *shape.As<PointerShape>(), value);
        case Shape::Kinds::Optional: {
            const OptionalShape& optional = *shape.As<OptionalShape>();
            return node.is_null() ? optional.Reset(value) : ReadValue(node, optional.Inner(), optional.Ensure(value));
        }
        case Shape::Kinds::Record:
            if (node.is_null()) return shape.Assign(value, shape.Make().Data.get());
            return ReadMembers(node, shape.As<RecordShape>()->Type(), value);
    }
}

List<std::string> KeysOf(const boost::json::object& object) {
    List<std::string> keys;
    for (const auto& entry : object) keys.emplace_back(entry.key());
    return keys;
}

void Compare(const Node& expected, const Node& actual, const std::string& path, List<std::string>& differences) {
    const auto report = [&](const auto& a, const auto& b) { differences.Add(Format("{0}: {1} != {2}", path, a, b)); };

    if (expected.is_object() && actual.is_object()) {
        const List<std::string> expectedKeys = KeysOf(expected.get_object());
        const List<std::string> actualKeys = KeysOf(actual.get_object());
        // Comparing the joined keys reports missing, extra and reordered members in one line, such
        // as `a,b != b,a`. The loop below then compares only the members found on both sides.
        if (expectedKeys != actualKeys) report(Strings::Join(expectedKeys, ","), Strings::Join(actualKeys, ","));
        for (const std::string& key : expectedKeys) {
            if (const Node* other = actual.get_object().if_contains(key)) {
                Compare(expected.at(key), *other, path.empty() ? key : Format("{0}.{1}", path, key), differences);
            }
        }
    } else if (expected.is_array() && actual.is_array()) {
        const size_t expectedCount = expected.get_array().size();
        const size_t actualCount = actual.get_array().size();
        // Three items against two under Units give `Units: 3 items != 2`; after that only the
        // first two pairs are compared.
        if (expectedCount != actualCount) report(Format("{0} items", expectedCount), actualCount);
        for (size_t i = 0; i < std::min(expectedCount, actualCount); ++i) {
            Compare(expected.at(i), actual.at(i), Format("{0}[{1}]", path, i), differences);
        }
    } else if (expected != actual) {
        report(serialize(expected), serialize(actual));
    }
}

}  // namespace

void Read(std::string_view json, const Shape& shape, void* value) {
    // The temporary document lives until the end of the full statement, so the root stays valid
    // throughout the read.
    ReadValue(Document(json).Root(), shape, value);
}

Instance Read(std::string_view json, const TypeInfo& type) {
    return ReadNew(Document(json).Root(), type);
}

void Validate(std::string_view json) {
    const Document document(json);
}

void ForEachValue(std::string_view json, const std::function<void(std::string_view)>& visit) {
    boost::json::parser parser({}, c_options);
    for (size_t start; (start = json.find_first_not_of(" \t\r\n")) != json.npos;) {
        json.remove_prefix(start);
        boost::json::error_code error;
        // One parser serves all values and must be reset before each. write_some stops after one
        // value and returns how much it took, where a plain parse would reject the text that
        // follows. Values are visited as they are found, so an error in the third comes after two
        // visits.
        parser.reset();
        const size_t length = parser.write_some(json.data(), json.size(), error);
        if (error) throw FormatException("Invalid JSON: " + error.message());
        visit(json.substr(0, length));
        json.remove_prefix(length);
    }
}

List<std::string> Differences(std::string_view expected, std::string_view actual) {
    List<std::string> differences;
    Compare(Document(expected).Root(), Document(actual).Root(), "", differences);
    return differences;
}

}  // namespace Json
}  // namespace Core
