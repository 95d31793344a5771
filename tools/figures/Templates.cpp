/*
 * Writes the markup that describes a figure or an item, each as a single element. Most values are
 * copied from the cast; the fighting style comes from the name of the stance, and an item's tip
 * from its mesh.
 */
#include "figures/Templates.h"

#include <sstream>

namespace Figures {
namespace {

/// The crowd has no guard of its own.
std::string StyleOf(const Figure& figure) {
    constexpr std::string_view guard = "Guard";
    // "GuardBlade" gives "Blade"; a stance without the prefix gives "Fists".
    return figure.Stance.starts_with(guard) ? figure.Stance.substr(guard.size()) : "Fists";
}

/// The end of a blade, or the muzzle of a gun: what lies farthest from the grip.
glm::vec3 TipOf(const ModelKit::Mesh& mesh) {
    // Starts at the origin, where the grip is, so an empty mesh gives the grip itself. Of equally
    // distant corners the first stays.
    glm::vec3 tip(0);
    for (const ModelKit::Face& face : mesh.Faces) {
        for (const ModelKit::Vertex& corner : face.Corners) {
            if (glm::length(corner.Position) > glm::length(tip)) tip = corner.Position;
        }
    }
    return tip;
}

}  // namespace

std::string CharacterTemplate(const Figure& figure) {
    std::ostringstream markup;
    markup << R"(<Template><Use template="characters/Character" name="Character_)" << figure.Number()
           << R"(_Prefab" number=")" << figure.Number() << R"(" height=")" << figure.Physique.Height << R"(" fights=")"
           << StyleOf(figure) << "\"/></Template>\n";
    return markup.str();
}

std::string Metadata(const Figure& figure) {
    std::string markup = "<CharacterMetadata";
    // A hand without an item gets no attribute at all, rather than an empty one.
    if (!figure.RightItem.empty()) markup += " combatItems.rightHandItem=\"Item_" + figure.RightItem + '"';
    if (!figure.LeftItem.empty()) markup += " combatItems.leftHandItem=\"Item_" + figure.LeftItem + '"';
    return markup + "/>\n";
}

std::string ItemTemplate(const Cast& cast, const std::string& name) {
    const glm::vec3 tip = TipOf(cast.Items.at(name));
    std::ostringstream markup;
    // Fixed notation keeps a tiny coordinate from being written with an exponent: 0.00001 becomes
    // 0.000010.
    markup << std::fixed << R"(<Template><Use template="characters/HandItem" model=")" << name << R"(" kind=")"
           << cast.ItemTypes.at(name) << R"(" tip=")" << tip.x << ' ' << tip.y << ' ' << tip.z << "\"/></Template>\n";
    return markup.str();
}

}  // namespace Figures
