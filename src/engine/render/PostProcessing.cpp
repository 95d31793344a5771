/*
 * Registers the fields of the effect settings and camera components with the type system, and
 * finds the volume that applies to a layer.
 */
#include "engine/render/PostProcessing.h"

#include "core/types/Describe.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"

namespace Engine {

DESCRIBE(ColorGrading) {
    type.FIELDS(Enabled, Contribution, LookupTexture);
}

DESCRIBE(Vignette) {
    type.FIELDS(Enabled, Intensity, Smoothness);
}

DESCRIBE(DepthOfField) {
    type.FIELDS(Enabled, FocusDistance, Aperture, FocalLength);
}

DESCRIBE(Bloom) {
    type.FIELDS(Enabled, Intensity, Threshold, SoftKnee, Color);
}

DESCRIBE(Grain) {
    type.FIELDS(Enabled, Colored, Intensity, Size);
}

DESCRIBE(PostProcessVolume) {
    type.Base<Component>().FIELDS(ColorGrading, Vignette, DepthOfField, Bloom, Grain);
}

DESCRIBE(PostProcessLayer) {
    type.Base<Component>().FIELDS(Volume);
}

DESCRIBE(ImageEffect) {
    type.Base<Component>().FIELDS(Material);
}

const PostProcessVolume* PostProcessLayer::ActiveVolume() const {
    // A volume that is set wins even when it is disabled: the search through the parents runs only
    // for an empty handle, so a disabled one gives null and not a parent's volume.
    const Handle<PostProcessVolume> volume = Volume ? Volume : GetComponentInParent<PostProcessVolume>();
    return volume && volume->IsActiveAndEnabled() ? volume.Get() : nullptr;
}

}  // namespace Engine
