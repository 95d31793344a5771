#pragma once

#include "core/Core.h"
#include "engine/render/Sprite.h"

namespace Velmora {

/// The pictures that lie directly in one folder of the data or of the loaded bundles, by the names of their files.
namespace PictureFolder {

List<std::string> Names(const std::string& folder);
/// Loads the picture of that name, if there is one, into a sprite that is still empty.
void Fill(Shared<Engine::Sprite>& sprite, const std::string& folder, const std::string& name);

}  // namespace PictureFolder

struct BaseIconData {
    static void Describe(TypeBuilder<BaseIconData>& type);

    std::string Id;
    Shared<Engine::Sprite> Icon;

    /// Takes the pictures that were not authored from its table's folder.
    void FillFrom(const std::string& folder) { PictureFolder::Fill(Icon, folder, Id); }
};

struct ColorIconData : BaseIconData {
    static void Describe(TypeBuilder<ColorIconData>& type);

    Engine::Color Color = Engine::Color::White;
};

struct SkillIconData : BaseIconData {
    static void Describe(TypeBuilder<SkillIconData>& type);

    Shared<Engine::Sprite> Background;

    void FillFrom(const std::string& folder);
};

struct LocationIconData : BaseIconData {
    static void Describe(TypeBuilder<LocationIconData>& type);

    Shared<Engine::Sprite> LocationImage;

    void FillFrom(const std::string& folder);
};

}  // namespace Velmora
