#pragma once

#include <optional>
#include <span>

#include "modelkit/Mesh.h"

namespace World {

/// The faces that stop light, in a tree of boxes that rays are sent through. What glows stops none.
class Occluders {
public:
    struct Hit {
        float Distance;
        /// The ray met the back of a face, so it probably began inside something.
        bool FromBehind;
    };

    explicit Occluders(const ModelKit::Mesh& mesh);

    std::optional<Hit> Nearest(glm::vec3 from, glm::vec3 direction, float reach) const;
    bool Blocks(glm::vec3 from, glm::vec3 direction, float reach) const;

private:
    struct Triangle {
        glm::vec3 Corner, EdgeA, EdgeB;

        glm::vec3 Centre() const { return Corner + (EdgeA + EdgeB) / 3.f; }
        std::optional<Hit> Meet(glm::vec3 from, glm::vec3 direction, float reach) const;
    };

    /// Boxes are listed depth first. A leaf has triangles; a ray that misses a box goes on at `Next`.
    struct Box {
        glm::vec3 Low, High;
        std::span<const Triangle> Triangles;
        size_t Next;
    };

    void AddBox(std::span<Triangle> triangles);
    std::optional<Hit> Cast(glm::vec3 from, glm::vec3 direction, float reach, bool anyWillDo) const;

    std::vector<Triangle> _triangles;
    std::vector<Box> _boxes;
};

}  // namespace World
