/*
 * Translates between layer names, numbers and masks. A name's position in the per-Host list is its
 * layer number, and both the lookups and the text form of masks go through that list.
 */
#include "engine/scene/Layers.h"

#include "core/text/Strings.h"
#include "engine/assets/Resources.h"
#include "engine/assets/markup/Document.h"
#include "engine/scene/PerHost.h"

namespace Engine {
namespace {

struct LayerNames : List<std::string> {
    LayerNames() : List{"Default", "UI"} {
        if (const auto names = Resources::Load<TextAsset>("Layers")) AddRange(Markup::Words(names->Text));
        // The two built-in names count too, which leaves 30 for the resource.
        if (Count() > Layers::Count) throw FormatException("There are more than 32 layer names");
    }
};

}  // namespace

LayerMask LayerMask::Named(std::string_view name) {
    // For an unknown name, -1 lies outside 0 to 31 and Of makes an empty mask.
    return Of(Layers::Find(name).value_or(-1));
}

std::optional<int> Layers::Find(std::string_view name) {
    const int index = PerHost<LayerNames>().IndexOf(name);
    return index >= 0 ? std::optional(index) : std::nullopt;
}

int Layers::Get(std::string_view name) {
    if (const std::optional<int> layer = Find(name)) return *layer;
    throw KeyNotFoundException(Format("There is no layer '{0}'", name));
}

std::string Layers::Name(int layer) {
    const LayerNames& names = PerHost<LayerNames>();
    return names.HasIndex(layer) ? names[layer] : "";
}

}  // namespace Engine

std::string TextForm<Engine::LayerMask>::Print(const Engine::LayerMask& value) {
    List<std::string> words;
    for (int layer = 0; layer < Engine::Layers::Count; ++layer) {
        const std::string name = Engine::Layers::Name(layer);
        // An unnamed layer is written as its number, which Parse reads back.
        if (value.Contains(layer)) words.Add(name.empty() ? std::to_string(layer) : name);
    }
    return words.empty() ? "none" : Strings::Join(words, " ");
}

Engine::LayerMask TextForm<Engine::LayerMask>::Parse(std::string_view text) {
    using namespace Engine;
    const auto named = [](const std::string& word) {
        if (word == "all" || word == "none") return word == "all" ? LayerMask::All() : LayerMask();
        const Optional<int> number = Strings::TryParseInt(word);
        // Numbers go before names. A number out of range adds nothing, while an unknown name
        // throws.
        return LayerMask::Of(number ? *number : Layers::Get(word));
    };
    LayerMask mask;
    for (const std::string& word : Markup::Words(text)) {
        // Words apply from left to right: "all -UI" clears bit 1, but "-UI all" ends with every
        // bit set.
        mask = word.starts_with('-') ? mask & ~named(word.substr(1)) : mask | named(word);
    }
    return mask;
}
