#pragma once

#include "engine/text/FontFace.h"
#include "engine/text/RichText.h"

#include <string>
#include <vector>

namespace Engine {

class FontLibrary;

/// What decides the glyphs of a text, whatever its size.
struct Typeface {
    std::string Family = "Body";
    bool Bold = false;
    bool Italic = false;
    bool Capitals = false;
};

struct ShapedGlyph : FaceGlyph {
    enum class Role : std::uint8_t { Ink, Space, Tab, LineBreak };

    const FontFace* Face = nullptr;
    Role Kind = Role::Ink;
    /// False for the marks that ride on the glyph before them.
    bool StartsCluster = true;
    bool MayStartLine = false;
    /// The character's embedding level in a left-to-right paragraph: odd where the text runs right to left.
    std::uint8_t Level = 0;
};

/// A text turned into glyphs: the costly step, which resizing and wrapping need not repeat. The glyphs come in the
/// order of the characters; a layout puts each line's right-to-left runs in the order in which they are read.
struct ShapedText {
    StyledText Source;
    std::vector<ShapedGlyph> Glyphs;
    ShapedGlyph Ellipsis;
    /// In ems.
    float CapHeight = 0;
};

ShapedText ShapeText(StyledText text, const Typeface& typeface, FontLibrary& fonts);

}  // namespace Engine
