#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "core/Shared.h"
#include "engine/render/Picture.h"

namespace Engine {

class Material;
class Texture;

struct DrawVertex {
    Vec3 Position;
    Vec2 UV;
    Color32 Color;
};

/// A run of indices drawn in one call.
struct DrawBatch {
    /// Without one: the material's "_MainTex", else plain white.
    Shared<Engine::Texture> Texture{};
    /// Without one: the shader "UI/Default".
    Shared<Engine::Material> Material{};
    std::uint32_t FirstIndex = 0;
    std::uint32_t IndexCount = 0;
    /// In screen pixels; not for lists drawn in the world.
    std::optional<PixelRect> Scissor{};
};

/// Triangles that are made on the processor and drawn in order, blended, from both sides.
struct DrawList {
    std::vector<DrawVertex> Vertices;
    std::vector<std::uint32_t> Indices;
    std::vector<DrawBatch> Batches;

    /// Keeps the memory.
    void Clear();
    /// What is added from now on is drawn with these. The last batch goes on when it has the same.
    void UseBatch(const Shared<Texture>& texture, const Shared<Material>& material = {});
    /// Corners: bottom left, top left, top right, bottom right.
    void AddQuad(const std::array<Vec3, 4>& corners, Color32 color, Rect uv = {0, 0, 1, 1});
    void AddRect(Rect area, Color32 color, Rect uv = {0, 0, 1, 1});
};

}  // namespace Engine
