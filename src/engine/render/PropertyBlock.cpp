/*
 * Turns property names into small numbers, keeps values under those numbers, and converts whole
 * blocks to and from text. All ids share one table of names, to which names are added but from
 * which none are removed, so an id stays valid once made. A block is a short list searched from
 * the front; each entry has room for both a vector and a texture. Text passes through Parse, which
 * splits it into entries, and SetFromText, which picks the kind of value from the first character.
 */
#include "engine/render/PropertyBlock.h"

#include <algorithm>
#include <charconv>
#include <deque>
#include <unordered_map>

#include "core/text/Format.h"
#include "core/text/Strings.h"
#include "engine/assets/Resources.h"
#include "engine/render/Texture.h"
#include "engine/scene/PerHost.h"

namespace Engine {
namespace {

// The keys of ByName are views into the strings of ByIndex. A deque does not move its elements
// when it grows at the end, which a vector would do, leaving the views dangling. Index 0 is the
// empty name, the same as a default PropertyId.
struct PropertyNames {
    std::deque<std::string> ByIndex{""};
    std::unordered_map<std::string_view, std::size_t> ByName{{"", 0}};
};

PropertyNames& Names() {
    static PropertyNames names;
    return names;
}

std::optional<Vec4> ParseColor(std::string_view digits) {
    std::uint32_t value = 0;
    const auto [end, error] = std::from_chars(digits.begin(), digits.end(), value, 16);
    // Every character must be a hex digit, so a valid start followed by something else is refused.
    if (error != std::errc() || end != digits.end()) return {};
    if (digits.size() == 6) return Color::FromRgb(value).ToVec4();
    // The last two digits are the opacity: FF800080 gives the colour FF8000 and 128 / 255, about
    // 0.5.
    if (digits.size() == 8) return Color::FromRgb(value >> 8, float(value & 255) / 255).ToVec4();
    return {};
}

std::optional<Vec4> ParseNumbers(std::string_view text) {
    Vec4 numbers;
    const char* next = text.begin();
    for (int i = 0; i < 4; ++i) {
        const auto [end, error] = std::from_chars(next, text.end(), numbers[i]);
        if (error != std::errc()) break;
        next = std::find_if(end, text.end(), [](char c) { return c != ' '; });
        // Success means that the text ends after one to four numbers. Spaces at the end are
        // skipped, but empty text, a leading space or a fifth number leads to the empty result.
        if (next == text.end()) return numbers;
    }
    return {};
}

}  // namespace

PropertyId::PropertyId(std::string_view name) {
    PropertyNames& names = Names();
    if (const auto known = names.ByName.find(name); known != names.ByName.end()) {
        _index = known->second;
        return;
    }
    _index = names.ByIndex.size();
    // The string is stored first, and the key is made from the stored copy, since the caller's
    // view may not outlive this call.
    names.ByName.emplace(names.ByIndex.emplace_back(name), _index);
}

const std::string& PropertyId::Name() const {
    return Names().ByIndex[_index];
}

void PropertyBlock::SetFromText(PropertyId id, std::string_view text) {
    if (!text.empty() && std::isalpha(static_cast<unsigned char>(text[0])))
        return SetTexture(id, Resources::Require<Texture>(text));
    const std::optional<Vec4> value = text.starts_with('#') ? ParseColor(text.substr(1)) : ParseNumbers(text);
    if (!value) throw ArgumentException(id.Name() + ": \"" + std::string(text) + "\" is no number, vector or colour");
    SetVector(id, *value);
}

Color PropertyBlock::GetColor(PropertyId id) const {
    const Vec4 value = GetVector(id);
    return {value.x, value.y, value.z, value.w};
}

Vec4 PropertyBlock::GetVector(PropertyId id) const {
    const Value* value = Find(id);
    return value ? value->Vector : Vec4();
}

Shared<Texture> PropertyBlock::GetTexture(PropertyId id) const {
    const Value* value = Find(id);
    return value ? value->Texture : Shared<Texture>();
}

const PropertyBlock::Value* PropertyBlock::Find(PropertyId id) const {
    const auto found = std::ranges::find(_values, id, &Value::Id);
    return found == _values.end() ? nullptr : &*found;
}

PropertyBlock::Value& PropertyBlock::Slot(PropertyId id) {
    const auto found = std::ranges::find(_values, id, &Value::Id);
    // The reference holds until another id is added, which may move the list.
    return found == _values.end() ? _values.emplace_back(Value{id, {}, {}}) : *found;
}

PropertyBlock& ShaderGlobals() {
    struct Globals : PropertyBlock {};
    return PerHost<Globals>();
}

}  // namespace Engine

std::string TextForm<Engine::PropertyBlock>::Print(const Engine::PropertyBlock& block) {
    std::string text;
    for (const auto& [id, v, texture] : block.Values()) {
        // A texture hides the vector of the same entry. Colours come out as four plain numbers,
        // which ParseNumbers reads back.
        text += id.Name() + "=" + (texture ? texture->Name() : Format("{0} {1} {2} {3}", v.x, v.y, v.z, v.w)) + "; ";
    }
    return text;
}

Engine::PropertyBlock TextForm<Engine::PropertyBlock>::Parse(std::string_view text) {
    Engine::PropertyBlock block;
    for (const std::string& entry : Strings::Split(text, ';')) {
        // Print ends each entry with "; ", so the split can leave a blank piece at the end.
        if (Strings::Trim(entry).empty()) continue;
        const List<std::string> sides = Strings::Split(entry, '=');
        if (sides.Count() != 2) throw FormatException("\"" + entry + "\" is not name=value");
        block.SetFromText(Strings::Trim(sides[0]), Strings::Trim(sides[1]));
    }
    return block;
}
