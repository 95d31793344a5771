#pragma once

#include "core/Core.h"
#include "engine/render/Sprite.h"

namespace Velmora {

/// The pictures, of the data folder or of the loaded bundles, whose paths fit a pattern such as "icons/skills/*".
namespace Pictures {

/// What stands for the "*" in each; that is never more than part of a file's name.
List<std::string> Ids(const std::string& pattern);
/// Loads the picture with that id, if there is one, into a sprite that is still empty.
void Fill(Shared<Engine::Sprite>& sprite, const std::string& pattern, const std::string& id);

}  // namespace Pictures

struct BaseIconData {
    static void Describe(TypeBuilder<BaseIconData>& type);

    std::string Id;
    Shared<Engine::Sprite> Icon;

    /// Takes the pictures that were not authored from among its table's.
    void FillFrom(const std::string& pattern) { Pictures::Fill(Icon, pattern, Id); }
};

struct ColorIconData : BaseIconData {
    static void Describe(TypeBuilder<ColorIconData>& type);

    Engine::Color Color = Engine::Color::White;
};

struct SkillIconData : BaseIconData {
    static void Describe(TypeBuilder<SkillIconData>& type);

    Shared<Engine::Sprite> Background;

    void FillFrom(const std::string& pattern);
};

struct LocationIconData : BaseIconData {
    static void Describe(TypeBuilder<LocationIconData>& type);

    Shared<Engine::Sprite> LocationImage;

    void FillFrom(const std::string& pattern);
};

}  // namespace Velmora
