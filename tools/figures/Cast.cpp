/*
 * Loads a folder of figure recipes into a Cast and poses its figures. The constructor bakes the
 * clips and builds the items before the figures, because Check looks up each figure's stance and
 * items among them. Posed then combines a figure, a clip and a moment into a single mesh.
 */
#include "figures/Cast.h"

#include <algorithm>

#include "figures/Clips.h"
#include "figures/Skeleton.h"

namespace Figures {
namespace {

using ModelKit::Statement;

Physique ReadPhysique(const Statement& figure, const ModelKit::Recipes& recipes) {
    const auto builds = recipes.All("build");
    const auto build = std::ranges::find(builds, figure.Text("build"), &Statement::Name);
    if (build == builds.end()) figure.Fail("unknown build '" + figure.Text("build") + "'");
    Physique physique;
    // Both are read into the same physique, the figure last, so that what it states itself can
    // take the place of the build's values.
    physique.Read(**build);
    physique.Read(figure);
    return physique;
}

void Check(const Figure& figure, const Cast& cast, const Statement& source) {
    // Only the first four characters of an id count: "0012_Guard" and "0012_Clerk" clash.
    if (std::ranges::count(cast.Figures, figure.Number(), &Figure::Number)) source.Fail("the number is taken");
    if (!std::ranges::count(cast.Clips, figure.Stance, &ModelKit::Clip::Name)) source.Fail("unknown stance");
    // An empty name means an empty hand and is allowed.
    for (const std::string& item : {figure.RightItem, figure.LeftItem}) {
        if (!item.empty() && !cast.Items.contains(item)) source.Fail("unknown item '" + item + "'");
    }
}

}  // namespace

Cast::Cast(const std::filesystem::path& folder) {
    ModelKit::Recipes recipes;
    recipes.AddFolder(folder);
    Clips = BakeClips(recipes);
    for (const Statement* item : recipes.All("item")) {
        // A later item of the same name replaces the earlier one.
        Items[item->Name()] = recipes.Build(*item);
        ItemTypes[item->Name()] = item->Text("type", "Equipment");
    }
    for (const Statement* source : recipes.All("figure")) {
        const Physique physique = ReadPhysique(*source, recipes);
        Figure figure{source->Name(),
                      physique,
                      Rig(recipes.Build(*source), physique, *source),
                      source->Text("stance", "GuardFists"),
                      source->Text("right"),
                      source->Text("left")};
        // Must run before the figure is added, or it would find its own number taken.
        Check(figure, *this, *source);
        Figures.push_back(std::move(figure));
    }
}

// Throws for an unknown name. The reference points into Clips and holds only as long as that
// vector is not changed.
const ModelKit::Clip& Cast::FindClip(const std::string& name) const {
    const auto clip = std::ranges::find(Clips, name, &ModelKit::Clip::Name);
    if (clip == Clips.end()) throw std::runtime_error("there is no clip '" + name + "'");
    return *clip;
}

ModelKit::Mesh Cast::Posed(const Figure& figure, const std::string& clip, float time, bool armed) const {
    const std::vector<glm::mat4> transforms = NodeTransforms(figure.Model, &FindClip(clip), time);
    ModelKit::Mesh mesh = Flatten(figure.Model, transforms);
    // The transforms are indexed by node, so an item follows the ItemR or ItemL node of the same
    // pose as the body. Items.at finds the item of any figure that passed Check, and throws for a
    // name that is not in Items.
    if (armed && !figure.RightItem.empty()) mesh.Append(Items.at(figure.RightItem), transforms[ItemR]);
    if (armed && !figure.LeftItem.empty()) mesh.Append(Items.at(figure.LeftItem), transforms[ItemL]);
    return mesh;
}

}  // namespace Figures
