/*
 * Blends baked light probes by distance and gives access to the shared render settings.
 */
#include "engine/render/RenderSettings.h"

#include "core/types/Describe.h"
#include "engine/scene/PerHost.h"

namespace Engine {

DESCRIBE(LightProbes::Probe) {
    type.FIELDS(Position, Color);
}

DESCRIBE(LightProbes) {
    type.Base<DataAsset>().FIELDS(Probes);
}

Color LightProbes::At(Vec3 position) const {
    Color sum = Color::Clear;
    float total = 0;
    for (const Probe& probe : Probes) {
        const Vec3 offset = probe.Position - position;
        // The weight falls with the fourth power of the distance: about 0.98 at 1 unit, 0.06 at 2.
        // The added 0.01 avoids a division by zero on the probe itself.
        const float squared = glm::dot(offset, offset) + 0.01f, weight = 1 / (squared * squared);
        sum = sum + probe.Color * weight;
        total += weight;
    }
    // The total is zero when there are no probes.
    return total > 0 ? sum * (1 / total) : Color::Black;
}

RenderSettings& RenderSettings::Current() {
    return PerHost<RenderSettings>();
}

}  // namespace Engine
