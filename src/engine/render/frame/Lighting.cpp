/*
 * Chooses the lights that reach each drawn item and hands them to its shader program. The
 * constructor gathers the point lights that touch the view, nearest to the eye first; `PointsFor`
 * picks from that list for one item, and `Set` uploads the pick together with the ambient, rim and
 * directional light of the item's layer. That second part comes from `RigOf` on a layer's first
 * use and is then kept for the life of the object, so a light changed in between goes unnoticed.
 */
#include "engine/render/frame/Lighting.h"

#include <algorithm>

#include "core/SortBy.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/frame/View.h"
#include "engine/render/gl/Program.h"

namespace Engine {
namespace {

// Squaring stands in for the sRGB curve: a channel of 0.5 becomes 0.25. The intensity multiplies
// the result and is not squared itself.
Vec3 Linear(Color color, float intensity = 1) {
    const Vec3 rgb = color.ToVec4();
    return rgb * rgb * intensity;
}

// Strongest first.
std::vector<const Light*> LightsOn(int layer, LightType type) {
    std::vector<const Light*> lights;
    for (const Light* light : Light::AllEnabled()) {
        if (light->Type == type && light->CullingMask.Contains(layer)) lights.push_back(light);
    }
    SortBy(lights, [](const Light* light) { return -light->Intensity; });
    return lights;
}

}  // namespace

// The cross product with the up axis is level however far the camera looks up or down, so the
// default lights follow its turning but not its tilt.
Lighting::Lighting(const View& view) : _cameraHeading(LookRotation(glm::cross(view.Right, Axis::Up))) {
    for (const Light* light : Light::AllEnabled()) {
        if (light->Type != LightType::Point || light->Range <= 0 || light->Intensity <= 0) continue;
        const Vec3 position = light->Owner().Position();
        if (!view.Sees(Bounds::FromCenter(position, Vec3(light->Range * 2)))) continue;
        _pointLights.push_back({position, Linear(light->Color, light->Intensity), light->Range, light->CullingMask});
    }
    // `PointsFor` stops at `MaxPointLights`, so this order decides which lights an item loses when
    // more reach it: those farthest from the eye, not from the item.
    std::ranges::sort(_pointLights, {},
                      [&](const PointLight& light) { return glm::distance(light.Position, view.Eye); });
}

Lighting::Points Lighting::PointsFor(const DrawItem& item) const {
    Points points;
    for (const PointLight& light : _pointLights) {
        // The point of the item's box closest to the light, or the light's own position when it is
        // inside. For a light at x = 0 and a box from x = 4 to 6 the distance is 4: a range of 5
        // reaches it, a range of 4 does not.
        const Vec3 nearest = glm::clamp(light.Position, item.Bounds.Min, item.Bounds.Max);
        if (!light.Mask.Contains(item.Layer) || glm::distance(nearest, light.Position) >= light.Range) continue;
        // The constructor has dropped ranges of zero and below, so the division holds. A range of
        // 5 gives 0.04.
        points.Places[points.Count] = {light.Position, 1 / (light.Range * light.Range)};
        points.Colors[points.Count] = light.Color;
        if (++points.Count == MaxPointLights) break;
    }
    return points;
}

void Lighting::Set(const Gl::Program& program, const DrawItem& item, const Points& points) {
    static const PropertyId ambientSky = "uAmbientSky", ambientGround = "uAmbientGround", rimColor = "uRimColor",
                            sunDirections = "uSunDirections", sunColors = "uSunColors", pointPlaces = "uPointPlaces",
                            pointColors = "uPointColors";
    if (!_rigs.contains(item.Layer)) _rigs[item.Layer] = RigOf(item.Layer);
    // A copy, because the probes below change the ambient light for this one item and must not
    // alter the layer's kept rig.
    Rig rig = _rigs[item.Layer];
    // Probes light just the skinned items, and there they replace even an ambient light of the
    // scene.
    if (const Shared<LightProbes>& probes = RenderSettings::Current().LightProbes; probes && !item.JointRows.empty()) {
        rig.AmbientSky = Linear(probes->At(item.Bounds.Center()));
        rig.AmbientGround = rig.AmbientSky / 2.f;
    }
    program.Set(ambientSky, rig.AmbientSky);
    program.Set(ambientGround, rig.AmbientGround);
    program.Set(rimColor, rig.Rim);
    program.Set(sunDirections, rig.SunDirections);
    program.Set(sunColors, rig.SunColors);
    program.Set(pointPlaces, points.Places);
    program.Set(pointColors, points.Colors);
}

Lighting::Rig Lighting::RigOf(int layer) const {
    // The default key and fill turn with the camera, as a photographer would set them.
    Rig rig{.AmbientSky = Linear(Color::FromRgb(0x727C9C)),
            .AmbientGround = Linear(Color::FromRgb(0x4A4248)),
            .Rim = Vec3(Color::FromRgb(0x9CC8E0).ToVec4()) * 0.6f,
            .SunDirections = {_cameraHeading * Normalized({-0.6f, 0.62f, -0.5f}),
                              _cameraHeading * Normalized({0.85f, 0.2f, -0.1f})},
            .SunColors = {Linear(Color::FromRgb(0xFFDDB4), 0.85f), Linear(Color::FromRgb(0x7FA6E0), 0.3f)}};

    // The strongest ambient light replaces the default and the rest are ignored; the rim below
    // works likewise.
    if (const auto ambient = LightsOn(layer, LightType::Ambient); !ambient.empty()) {
        rig.AmbientSky = Linear(ambient[0]->Color, ambient[0]->Intensity);
        rig.AmbientGround = Linear(ambient[0]->GroundColor, ambient[0]->Intensity);
    }
    if (const auto rim = LightsOn(layer, LightType::Rim); !rim.empty()) {
        rig.Rim = Vec3(rim[0]->Color.ToVec4()) * rim[0]->Intensity;
    }
    const auto suns = LightsOn(layer, LightType::Directional);
    // One directional light is enough to switch off both default suns. Slots that no light fills
    // stay black, and lights beyond the third are left out.
    if (!suns.empty()) rig.SunColors = {};
    for (std::size_t i = 0; i < std::min(suns.size(), rig.SunColors.size()); ++i) {
        rig.SunDirections[i] = -suns[i]->Owner().Forward();
        rig.SunColors[i] = Linear(suns[i]->Color, suns[i]->Intensity);
    }
    return rig;
}

}  // namespace Engine
