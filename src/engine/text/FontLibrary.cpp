/*
 * Finds a face for a family and style, or for a single character, and returns references that live
 * as long as the library. Both searches go through Load, whose map also remembers failures as
 * null, so a file is tried only once. Face steps down to plainer styles, then to the default
 * family, then to the placeholder.
 */
#include "engine/text/FontLibrary.h"

#include "core/io/Files.h"
#include "core/logging/Console.h"
#include "engine/platform/Folders.h"
#include "engine/scene/PerHost.h"

namespace Engine {
namespace {

std::string FileOf(std::string_view family, std::string_view style) {
    return std::string(family).append("-").append(style).append(".otf");
}

}  // namespace

FontLibrary::FontLibrary(std::string folder) : _folder(std::move(folder)) {}

FontLibrary& FontLibrary::Default() {
    struct OfDataFolder : FontLibrary {
        OfDataFolder() : FontLibrary(Folders::ReadOnlyData() / "fonts") {}
    };
    return PerHost<OfDataFolder>();
}

bool FontLibrary::HasFamily(std::string_view family) const {
    // Only looks for the file without loading it, so a damaged Regular still counts.
    return std::filesystem::exists(Path(_folder) / FileOf(family, "Regular"));
}

const FontFace& FontLibrary::Face(std::string_view family, bool bold, bool italic) {
    const FontFace* face = nullptr;
    // Bold wins over italic: a family with Bold and Italic but no BoldItalic answers a request for
    // both with Bold.
    if (bold && italic) face = Load(FileOf(family, "BoldItalic"), false);
    if (!face && bold) face = Load(FileOf(family, "Bold"), false);
    if (!face && italic) face = Load(FileOf(family, "Italic"), false);
    if (!face) face = Load(FileOf(family, "Regular"), true);
    if (face) return *face;
    // The second call asks for the default family, so the recursion is at most one deep.
    return family == c_defaultFamily ? _placeholder : Face(c_defaultFamily, bold, italic);
}

// Faces are held by a library and never made for one call, so `preferred` outlives the call.
const FontFace& FontLibrary::FaceFor(char32_t character, const FontFace& preferred) {
    if (preferred.Has(character)) return preferred;  // NOLINT(bugprone-return-const-ref-from-parameter)
    const bool bold = preferred.IsBold();
    if (const FontFace& usual = Face(c_defaultFamily, bold, false); usual.Has(character)) return usual;
    const struct {
        const char* File;
        bool Required;
    } fallbacks[] = {{"Fallback.ttc", true}, {bold ? "Fallback2-Bold.ttf" : "", false}, {"Fallback2.ttf", true}};
    for (const auto& [file, required] : fallbacks) {
        // The empty name stands for the bold fallback when the preferred face is not bold.
        if (!*file) continue;
        if (const FontFace* fallback = Load(file, required); fallback && fallback->Has(character)) return *fallback;
    }
    return preferred;  // NOLINT(bugprone-return-const-ref-from-parameter)
}

const FontFace* FontLibrary::Load(const std::string& file, bool required) {
    // The null entry goes in before loading, so that a failed file is neither read nor logged
    // again.
    const auto [entry, isNew] = _faces.try_emplace(file);
    if (!isNew) return entry->second.get();

    const Path path = Path(_folder) / file;
    try {
        // A missing optional file stays null without a message, while a required one goes straight
        // to reading.
        if (required || std::filesystem::exists(path))
            entry->second = std::make_unique<FontFace>(Files::ReadText(path));
    } catch (const std::exception& error) {
        Console::LogError("Cannot load the font " + path.string() + ": " + error.what());
    }
    return entry->second.get();
}

}  // namespace Engine
