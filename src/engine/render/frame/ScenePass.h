#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/frame/Device.h"
#include "engine/render/frame/Lighting.h"

namespace Engine {

/// Draws the items of a view, and the sky behind them, into the bound target.
class ScenePass {
public:
    ScenePass(Device& device, const View& view);

    void Draw();
    /// The same, in two parts: first the opaque items whose shader is `Still`, which draw the same for as long as what
    /// `AddStillKey` adds stays the same, then everything else.
    void DrawStill();
    void DrawMoving();
    void AddStillKey(std::vector<std::uint64_t>& key) const;
    /// For a frame that shows the still items without drawing them: their textures stay uploaded.
    void KeepStillTextures() const;
    /// Whether `DrawMoving` draws it.
    static bool IsMoving(const DrawItem& item);

private:
    static bool IsStill(const DrawItem& item);
    static Gl::Features FeaturesOf(const DrawItem& item, const Lighting::Points& points);
    template <typename Take>
    void ForEachStillValue(const DrawItem& item, Take take) const;
    void DrawOne(const DrawItem& item);
    void DrawMesh(const DrawItem& item);
    void DrawSky();

    Device& _device;
    const View& _view;
    Lighting _lighting;
    PassUniforms _pass;
};

}  // namespace Engine
