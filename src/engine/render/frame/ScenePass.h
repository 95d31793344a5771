#pragma once

#include "engine/render/frame/Device.h"
#include "engine/render/frame/Lighting.h"

namespace Engine {

/// Draws the items of a view, and the sky behind them, into the bound target.
class ScenePass {
public:
    ScenePass(Device& device, const View& view);

    void Draw();

private:
    void DrawOne(const DrawItem& item);
    void DrawMesh(const DrawItem& item);
    void DrawSky();

    Device& _device;
    const View& _view;
    Lighting _lighting;
    PassUniforms _pass;
};

}  // namespace Engine
