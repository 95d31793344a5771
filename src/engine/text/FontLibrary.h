#pragma once

#include "engine/text/FontFace.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace Engine {

/// The font files of one folder, loaded when first needed. A family is the files "Name-Regular.otf", "Name-Bold.otf",
/// "Name-Italic.otf" and "Name-BoldItalic.otf", of which only the first is required. What a family lacks is taken from
/// the default family, then from "Fallback.ttc" (the scripts of East Asia) and "Fallback2.ttf" (the others, among them
/// those written from right to left), whose bold is "Fallback2-Bold.ttf".
class FontLibrary {
public:
    static constexpr std::string_view c_defaultFamily = "Body";

    explicit FontLibrary(std::string folder);
    /// The fonts of the data folder.
    static FontLibrary& Default();

    bool HasFamily(std::string_view family) const;
    /// The nearest style that the family has. A missing or damaged family is logged once and stood in for.
    const FontFace& Face(std::string_view family, bool bold, bool italic);
    /// `preferred` when it has the character or no other face has.
    const FontFace& FaceFor(char32_t character, const FontFace& preferred);

private:
    const FontFace* Load(const std::string& file, bool required);

    std::string _folder;
    std::map<std::string, std::unique_ptr<FontFace>> _faces;
    FontFace _placeholder;
};

}  // namespace Engine
