#pragma once

#include "engine/render/Texture.h"

namespace Engine {

/// A rectangle of a texture, as images show it.
class Sprite : public Asset {
public:
    static void Describe(TypeBuilder<Sprite>& type);

    Sprite() = default;
    /// The whole texture.
    explicit Sprite(Shared<Engine::Texture> texture);
    Sprite(Shared<Engine::Texture> texture, Rect area, Vec2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100);

    /// The area in texture coordinates.
    Rect UV() const;

    Shared<Engine::Texture> Texture;
    /// In pixels of the texture.
    Rect Area;
    /// The edges that a sliced image does not stretch, in pixels: left, bottom, right, top.
    Vec4 Border;
    Vec2 Pivot{0.5f, 0.5f};
    /// At 100, one pixel of the texture is one unit of a canvas.
    float PixelsPerUnit = 100;
};

}  // namespace Engine
