#pragma once

#include "core/Core.h"
#include "engine/render/Sprite.h"

namespace Velmora {

/// The pictures, of the data folder or of the loaded bundles, whose paths fit patterns such as "icons/skills/*". What
/// stands for the star, which is never more than part of a file's name, is a picture's id.
struct PicturePatterns {
    List<std::string> Patterns;

    List<std::string> Ids() const;
    /// Loads the picture with that id, if there is one, into a sprite that is still empty.
    void Fill(Shared<Engine::Sprite>& sprite, const std::string& id) const;
};

struct BaseIconData {
    static void Describe(TypeBuilder<BaseIconData>& type);

    std::string Id;
    Shared<Engine::Sprite> Icon;

    /// For entries that have a second picture.
    void FillBackdrop(const PicturePatterns&) {}
};

struct ColorIconData : BaseIconData {
    static void Describe(TypeBuilder<ColorIconData>& type);

    Engine::Color Color = Engine::Color::White;
};

struct SkillIconData : BaseIconData {
    static void Describe(TypeBuilder<SkillIconData>& type);

    Shared<Engine::Sprite> Background;

    void FillBackdrop(const PicturePatterns& backdrops) { backdrops.Fill(Background, Id); }
};

struct LocationIconData : BaseIconData {
    static void Describe(TypeBuilder<LocationIconData>& type);

    Shared<Engine::Sprite> LocationImage;

    void FillBackdrop(const PicturePatterns& backdrops) { backdrops.Fill(LocationImage, Id); }
};

}  // namespace Velmora
