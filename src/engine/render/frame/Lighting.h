#pragma once

#include <array>
#include <map>
#include <vector>

#include "engine/scene/Layers.h"
#include "engine/scene/Maths.h"

namespace Engine {

namespace Gl {
class Program;
}
class View;
struct DrawItem;

/// The lights of one view as the shaders take them. Colours here are linear.
class Lighting {
public:
    static constexpr int MaxPointLights = 8;

    /// The point lights that reach one item.
    struct Points {
        int Count = 0;
        std::array<Vec4, MaxPointLights> Places;
        std::array<Vec3, MaxPointLights> Colors;
    };

    explicit Lighting(const View& view);

    Points PointsFor(const DrawItem& item) const;
    void Set(const Gl::Program& program, const DrawItem& item, const Points& points);

private:
    /// The lights that are the same everywhere on a layer.
    struct Rig {
        Vec3 AmbientSky, AmbientGround, Rim;
        std::array<Vec3, 3> SunDirections, SunColors;
    };

    struct PointLight {
        Vec3 Position, Color;
        float Range;
        LayerMask Mask;
    };

    Rig RigOf(int layer) const;

    Quat _cameraHeading;
    std::vector<PointLight> _pointLights;
    std::map<int, Rig> _rigs;
};

}  // namespace Engine
