#include "world/Scenery.h"

#include <algorithm>
#include <sstream>

#include "world/Lightmap.h"

namespace World {
namespace {

using namespace ModelKit;

/// Faces with one of these tags become a node of their own, which is not baked and casts no shadow.
struct Layer {
    const char* Tag;
    const char* Shader;
    float Opacity;
};
constexpr Layer c_layers[] = {{"Water", "Environment/Water", 1}, {"Glass", "Environment/Glass", 0.25f}};

/// A lamp with this tag also shines on figures and water.
constexpr std::string_view c_liveTag = "Live";

/// The first node holds the ordinary faces.
Model SplitIntoLayers(const std::string& name, Mesh mesh) {
    Model model{.Nodes = {{.Name = name}}};
    for (const Layer& layer : c_layers) {
        const auto isInLayer = [&](const Face& face) { return face.Surface.Tag == layer.Tag; };
        Node node{.Name = layer.Tag, .Parent = 0, .Shader = layer.Shader, .Opacity = layer.Opacity};
        std::ranges::copy_if(mesh.Faces, std::back_inserter(node.Mesh.Faces), isInLayer);
        if (std::erase_if(mesh.Faces, isInLayer) > 0) model.Nodes.push_back(std::move(node));
    }
    model.Nodes[0].Mesh = std::move(mesh);
    return model;
}

/// Drops the faces that are turned away from every point of a box.
void DropUnseen(Mesh& mesh, glm::vec3 low, glm::vec3 high) {
    std::erase_if(mesh.Faces, [&](const Face& face) {
        const glm::vec3 normal = face.Normal();
        const glm::vec3 bestEye = glm::mix(low, high, glm::greaterThan(normal, glm::vec3(0)));
        return glm::dot(bestEye - face.Corners[0].Position, normal) <= 0;
    });
}

std::ostream& operator<<(std::ostream& stream, glm::vec3 vector) {
    return stream << '"' << vector.x << ' ' << vector.y << ' ' << vector.z << '"';
}

std::string LightsTemplate(const Daylight& daylight, const std::vector<Lamp>& lamps) {
    std::ostringstream text;
    text.precision(4);
    const auto endLight = [&](glm::vec3 colour) {
        text << " color=" << colour << " cullingMask=\"$lit\"/></Object>\n";
    };
    text << "<Template>\n<Param name=\"lit\" default=\"all\"/>\n<Object name=\"Lights\">\n";

    const glm::vec3 sun = daylight.TowardsSun;
    text << "<Object rotation=" << glm::degrees(glm::vec3(std::asin(sun.y), std::atan2(-sun.x, -sun.z), 0))
         << "><Light";
    endLight(daylight.Sun);
    text << "<Object><Light type=\"Ambient\" groundColor=" << daylight.Ground;
    endLight(daylight.Sky);
    for (const Lamp& lamp : lamps) {
        if (lamp.Tag != c_liveTag) continue;
        // Figures have no shadows to take the edge off, and the engine's lamps fade later than baked ones.
        text << "<Object position=" << lamp.Position << "><Light type=\"Point\" intensity=\"" << lamp.Power * 0.4f
             << "\" range=\"" << lamp.Range << '"';
        endLight(lamp.Colour);
    }
    text << "</Object>\n</Template>\n";
    return text.str();
}

}  // namespace

Set MakeSet(const Recipes& recipes, const Statement& recipe) {
    const auto setting = [&](const char* name) {
        if (!recipe.Find(name)) recipe.Fail(std::string("a set needs '") + name + "'");
        return ToVector(Evaluate(recipe.Text(name), recipes.Palette(), recipe), recipe);
    };
    const Daylight daylight{glm::normalize(setting("towardsSun")), setting("sun"), setting("sky"), setting("ground"),
                            setting("shade").x};

    Model model = SplitIntoLayers(recipe.Name(), recipes.Build(recipe));
    Node& solid = model.Nodes[0];
    const Illumination illumination(solid.Mesh, daylight);
    DropUnseen(solid.Mesh, setting("eyesFrom"), setting("eyesTo"));
    solid.Shader = "Environment/Baked";
    solid.Texture = BakeLightmap(solid.Mesh, illumination, {setting("detail").x, setting("radius").x}).EncodePng();
    std::string lights = LightsTemplate(daylight, solid.Mesh.Lamps);
    return {std::move(model), std::move(lights)};
}

Model MakeProp(const Recipes& recipes, const Statement& recipe) {
    return SplitIntoLayers(recipe.Name(), recipes.Build(recipe));
}

}  // namespace World
