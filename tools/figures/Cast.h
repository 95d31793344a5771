#pragma once

#include "figures/Physique.h"

namespace Figures {

struct Figure {
    std::string Id;
    Physique Physique;
    ModelKit::Model Model;
    /// The clip that it stands in, and the items that it holds, in battle.
    std::string Stance, RightItem, LeftItem;

    /// The four digits that its files are named by.
    std::string Number() const { return Id.substr(0, 4); }
};

/// Everything that a folder of figure recipes describes.
struct Cast {
    std::vector<Figure> Figures;
    std::map<std::string, ModelKit::Mesh> Items;
    /// What the game files each item under.
    std::map<std::string, std::string> ItemTypes;
    std::vector<ModelKit::Clip> Clips;

    explicit Cast(const std::filesystem::path& folder);

    const ModelKit::Clip& FindClip(const std::string& name) const;
    /// A figure at a moment of a clip, with or without its battle items.
    ModelKit::Mesh Posed(const Figure& figure, const std::string& clip, float time, bool armed) const;
};

}  // namespace Figures
