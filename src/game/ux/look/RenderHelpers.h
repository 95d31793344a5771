#pragma once

#include "engine/render/PropertyBlock.h"
#include "engine/scene/Component.h"

namespace Engine {
class PostProcessLayer;
class Renderer;
}  // namespace Engine

namespace Velmora {

/// Gives every shader the real time and the texture that figures dissolve by.
class SetGlobalFloats final : public Engine::Component {
public:
    static void Describe(TypeBuilder<SetGlobalFloats>& type);

private:
    void OnCreate() override;
    void OnUpdate() override;

    Shared<Engine::Texture> _dissolveFadeTex;
};

/// Moves one renderer in the order of drawing.
class RenderQueue final : public Engine::Component {
public:
    static void Describe(TypeBuilder<RenderQueue>& type);

private:
    void OnStart() override;

    Handle<Engine::Renderer> _renderer;
    int _renderQueue = 2400;
};

/// Gives one renderer values of its own, leaving its materials shared.
class MaterialPropertyBlockTool final : public Engine::Component {
public:
    static void Describe(TypeBuilder<MaterialPropertyBlockTool>& type);

    Engine::PropertyBlock Properties;

private:
    void OnCreate() override;

    Handle<Engine::Renderer> _renderer;
};

/// Brings a template's baked light into the scene.
class TemplateLightmapData final : public Engine::Component {
public:
    static void Describe(TypeBuilder<TemplateLightmapData>& type);

private:
    void OnEnable() override;

    List<Shared<Engine::Texture>> _lightmaps;
    List<Shared<Engine::Texture>> _dirLightmaps;
};

/// Enabled at a cut, it keeps the pictures before the cut out of those after it.
class PostProcessCameraCutClear final : public Engine::Component {
public:
    static void Describe(TypeBuilder<PostProcessCameraCutClear>& type);

private:
    void OnEnable() override;

    Handle<Engine::PostProcessLayer> _layer;
};

/// Lets the image effects of the camera beside it see the scene's depth.
class RenderDepthTexture final : public Engine::Component {
public:
    static void Describe(TypeBuilder<RenderDepthTexture>& type);

private:
    void OnCreate() override;
};

}  // namespace Velmora
