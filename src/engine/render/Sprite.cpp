/*
 * Describes a part of a texture and converts its pixels to texture coordinates.
 */
#include "engine/render/Sprite.h"

#include "core/types/Describe.h"

namespace Engine {

DESCRIBE(Sprite) {
    type.Base<Asset>();
}

Sprite::Sprite(Shared<Engine::Texture> texture) : Sprite(texture, Rect::FromCorners({}, texture->Size())) {}

Sprite::Sprite(Shared<Engine::Texture> texture, Rect area, Vec2 pivot, float pixelsPerUnit)
    : Texture(std::move(texture)), Area(area), Pivot(pivot), PixelsPerUnit(pixelsPerUnit) {}

Rect Sprite::UV() const {
    if (!Texture) return {0, 0, 1, 1};
    // An area from (0, 0) to (64, 64) in a texture of 256 by 128 gives (0, 0) to (0.25, 0.5).
    return Rect::FromCorners(Area.Min() / Texture->Size(), Area.Max() / Texture->Size());
}

}  // namespace Engine
