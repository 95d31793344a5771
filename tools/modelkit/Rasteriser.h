#pragma once

#include "modelkit/Mesh.h"
#include "modelkit/Picture.h"

namespace ModelKit {

struct Camera {
    glm::vec3 Eye{};
    glm::vec3 Target{};
    float Height = 2;  ///< how much is seen, top to bottom, at the target

    /// Looks at `target` from `distance` away: from +z at yaw 0, from +x at 90, from above at a positive pitch.
    static Camera Orbit(glm::vec3 target, float yaw, float pitch, float distance, float height);
};

/// A dusk studio. Directions point at the lights and turn with the camera: x right, y up, z away. Colours are linear.
struct Lighting {
    glm::vec3 KeyDirection{-0.5f, 0.42f, -0.78f};
    glm::vec3 Key{0.92f, 0.76f, 0.56f};
    glm::vec3 RimDirection{0.85f, 0.3f, 0.5f};
    glm::vec3 Rim{0.35f, 0.7f, 0.9f};
    glm::vec3 Sky{0.38f, 0.42f, 0.54f};
    glm::vec3 Ground{0.26f, 0.21f, 0.22f};
};

/// Draws a mesh, with the key light's shadows and smooth edges, on a clear background. Needs no display.
Picture Render(const Mesh& mesh, const Camera& camera, glm::ivec2 size, const Lighting& lighting = {});

}  // namespace ModelKit
