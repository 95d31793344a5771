/*
 * Names the fields that make up a light's type description.
 */
#include "engine/render/Light.h"

#include "core/types/Describe.h"

namespace Engine {

DESCRIBE(Light) {
    type.Base<Component>().FIELDS(Type, Color, GroundColor, Intensity, Range, CullingMask);
}

}  // namespace Engine
