#pragma once

#include "world/Occluders.h"

namespace World {

/// The light of a set that comes from no lamp. Colours are sRGB.
struct Daylight {
    glm::vec3 TowardsSun{0, 1, 0};
    glm::vec3 Sun{0};
    glm::vec3 Sky{0.5f};
    glm::vec3 Ground{0.3f};
    /// How far from a corner its shade reaches.
    float Shade = 2.5f;
};

/// Works out the light that arrives at points of a mesh, in the units of the engine's own lights.
class Illumination {
public:
    Illumination(const ModelKit::Mesh& mesh, const Daylight& daylight);

    /// Nothing for a point that lies inside something.
    std::optional<glm::vec3> At(glm::vec3 point, glm::vec3 normal) const;
    /// A stand-in for a face that has no point in the open.
    glm::vec3 InShade(glm::vec3 normal) const;

private:
    std::optional<float> Openness(glm::vec3 point, glm::vec3 normal) const;
    glm::vec3 Ambient(glm::vec3 normal) const;
    glm::vec3 Sunlight(glm::vec3 point, glm::vec3 normal) const;
    glm::vec3 Lamplight(glm::vec3 point, glm::vec3 normal) const;

    Occluders _occluders;
    std::vector<ModelKit::Lamp> _lamps;
    Daylight _daylight;
};

}  // namespace World
