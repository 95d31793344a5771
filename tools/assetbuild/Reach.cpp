#include "assetbuild/Reach.h"

#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "core/text/Format.h"
#include "engine/assets/markup/Vocabulary.h"
#include "engine/scene/Component.h"

namespace AssetBuild {
namespace {

namespace fs = std::filesystem;

const std::set<std::string, std::less<>> c_markupExtensions = {".scene",    ".template", ".asset", ".timeline",
                                                               ".animator", ".clip",     ".theme", ".sprite"};

/// What adds a component to an object in code; a singleton's `Instance` makes it when there is none.
const std::set<std::string, std::less<>> c_adders = {"AddComponent", "GetOrAddComponent", "CreateObjectIfRequired",
                                                     "Instance"};

/// A `Call<Type>` or `Type::Call(` in a source file.
struct Use {
    std::string Call;
    std::string Type;
    std::string File;
    bool IsStaticCall = false;
};

std::string Read(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

bool IsWordCharacter(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

std::size_t WordEnd(const std::string& text, std::size_t at) {
    while (at < text.size() && IsWordCharacter(text[at])) ++at;
    return at;
}

std::size_t WordStart(const std::string& text, std::size_t end) {
    while (end > 0 && IsWordCharacter(text[end - 1])) --end;
    return end;
}

std::size_t SkipSpaces(const std::string& text, std::size_t at) {
    while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at]))) ++at;
    return at;
}

/// The texts of every `attribute="..."`.
std::vector<std::string> Values(const std::string& text, std::string_view attribute) {
    std::vector<std::string> values;
    const std::string opening = " " + std::string(attribute) + "=\"";
    for (std::size_t at = text.find(opening); at != std::string::npos; at = text.find(opening, at + 1)) {
        const std::size_t start = at + opening.size();
        values.push_back(text.substr(start, text.find('"', start) - start));
    }
    return values;
}

/// A component is named by an element of its own, among those that an object's `with` lists, or by the full name of a
/// `Component` element.
void CollectNames(const std::string& text, std::set<std::string, std::less<>>& names) {
    for (std::size_t at = text.find('<'); at != std::string::npos; at = text.find('<', at + 1)) {
        const std::size_t end = WordEnd(text, at + 1);
        if (end > at + 1) names.emplace(text.substr(at + 1, end - at - 1));
    }
    for (const std::string& list : Values(text, "with")) {
        std::istringstream words(list);
        for (std::string name; words >> name;) names.insert(name);
    }
    for (const std::string& fullName : Values(text, "type")) names.insert(fullName.substr(fullName.rfind('.') + 1));
}

/// Of the authored files below the folders. A shorthand element names the components it stands for, including those it
/// adds only for some attribute, and each of those names the subclass that refines it.
std::set<std::string, std::less<>> NamedInMarkup(const std::vector<fs::path>& folders) {
    std::set<std::string, std::less<>> written;
    for (const fs::path& folder : folders) {
        if (!fs::exists(folder)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(folder)) {
            if (entry.is_regular_file() && c_markupExtensions.contains(entry.path().extension().string()))
                CollectNames(Read(entry.path()), written);
        }
    }
    std::set<std::string, std::less<>> names;
    const auto add = [&](const std::string& name) { names.insert({name, Engine::Vocabulary::Refined(name)}); };
    for (const std::string& name : written) {
        add(name);
        if (const auto* element = Engine::Vocabulary::FindElement(name)) {
            for (const auto* list : {&element->Components, &element->Optional}) std::ranges::for_each(*list, add);
        }
    }
    return names;
}

/// The last name of a qualified one that starts at `at`, and where it ends.
std::pair<std::string, std::size_t> QualifiedName(const std::string& text, std::size_t at) {
    std::string name;
    for (;;) {
        at = SkipSpaces(text, at);
        const std::size_t end = WordEnd(text, at);
        if (end == at) return {name, at};
        name = text.substr(at, end - at);
        at = SkipSpaces(text, end);
        if (text.compare(at, 2, "::") != 0) return {name, at};
        at += 2;
    }
}

void CollectUses(const std::string& text, const std::string& file, std::vector<Use>& uses) {
    for (std::size_t at = text.find('<'); at != std::string::npos; at = text.find('<', at + 1)) {
        const std::size_t start = WordStart(text, at);
        if (start == at) continue;
        const auto [type, end] = QualifiedName(text, at + 1);
        if (!type.empty() && end < text.size() && text[end] == '>')
            uses.push_back({text.substr(start, at - start), type, file});
    }
    for (std::size_t at = text.find("::"); at != std::string::npos; at = text.find("::", at + 2)) {
        const std::size_t start = WordStart(text, at);
        const std::size_t end = WordEnd(text, at + 2);
        const std::size_t next = SkipSpaces(text, end);
        if (start == at || end == at + 2 || next >= text.size() || (text[next] != '(' && text[next] != '<')) continue;
        uses.push_back({text.substr(at + 2, end - at - 2), text.substr(start, at - start), file, true});
    }
}

/// Of every source file, by the stem of its name.
std::vector<Use> UsesIn(const fs::path& sources) {
    std::vector<Use> uses;
    for (const auto& entry : fs::recursive_directory_iterator(sources)) {
        const std::string extension = entry.path().extension().string();
        if (entry.is_regular_file() && (extension == ".cpp" || extension == ".h"))
            CollectUses(Read(entry.path()), entry.path().stem().string(), uses);
    }
    return uses;
}

/// A class is reached through the classes that derive from it.
bool IsBase(const TypeInfo& type) {
    return std::ranges::any_of(Types::All(), [&](const TypeInfo* other) { return other != &type && other->Is(type); });
}

bool IsOurs(const TypeInfo& type) {
    return type.FullName().starts_with("Velmora.") || type.FullName().starts_with("Kestrix.");
}

}  // namespace

const std::string* ReachRules::KeptEntry(std::string_view name) const {
    const auto entry = std::ranges::find_if(KeptUnplaced, [&](const auto& each) {
        const std::string_view kept = each.first;
        return kept.ends_with('*') ? name.starts_with(kept.substr(0, kept.size() - 1)) : name == kept;
    });
    return entry == KeptUnplaced.end() ? nullptr : &entry->first;
}

std::vector<std::string> CheckReach(const Layout& layout, const fs::path& sources, const ReachRules& rules) {
    const auto named = NamedInMarkup({layout.Data(), layout.Bundles()});
    const std::vector<Use> uses = UsesIn(sources);
    const auto isUsed = [&](std::string_view type, auto&& isCall) {
        return std::ranges::any_of(uses, [&](const Use& use) {
            return use.Type == type && use.File != type && isCall(std::string_view(use.Call));
        });
    };
    const auto isAdder = [](std::string_view call) { return c_adders.contains(call); };
    // A screen's own static calls, as `Tooltip::Show`, open it too.
    const auto opensOrCalls = [&](std::string_view type) {
        return std::ranges::any_of(uses, [&](const Use& use) {
            return use.Type == type && use.File != type && (use.Call.starts_with("Open") || use.IsStaticCall);
        });
    };

    std::vector<std::string> problems;
    std::set<std::string_view> keeping;
    for (const TypeInfo* type : Types::All()) {
        if (!IsOurs(*type) || !type->Is<Engine::Component>() || type->IsAbstract() || IsBase(*type)) continue;
        const std::string name(type->Name());
        std::string missing;
        if (rules.Screens && type->Is(*rules.Screens)) {
            if (!opensOrCalls(name)) missing = "no code of the game opens it";
        } else if (!named.contains(name) && !isUsed(name, isAdder)) {
            missing = "no scene or template holds it, and no code of the game adds it";
        }
        if (missing.empty()) continue;
        if (const std::string* kept = rules.KeptEntry(name))
            keeping.insert(*kept);
        else
            problems.push_back(Format("{0}: {1}", name, missing));
    }
    // An entry that keeps nothing back any more would let the next component of its name go unnoticed.
    for (const auto& [kept, reason] : rules.KeptUnplaced) {
        if (!keeping.contains(kept)) problems.push_back(kept + ": kept unplaced, but nothing of that name is unplaced");
    }
    return problems;
}

}  // namespace AssetBuild
