#pragma once

#include <string_view>
#include <vector>

#include "engine/render/frame/Device.h"

namespace Engine {

class Camera;
class PostProcessLayer;
class PostProcessVolume;

/// What happens to a camera's picture on its way to the frame: post-processing, then image effects.
class EffectChain {
public:
    EffectChain(Device& device, const Camera& camera, bool smoothsEdges);

    bool IsEmpty() const { return _features == 0 && _imageEffects.empty(); }
    bool NeedsDepth() const;
    /// Whether each pixel of the picture depends only on the scene's pixels at most `Reach` away from it, and in the
    /// same way in every frame. Only smoothing edges does.
    bool IsLocal() const { return _features == Gl::SmoothEdges && _imageEffects.empty(); }
    static constexpr int Reach = 2;

    /// Draws the scene, which has the size of the area, into that area of the frame.
    void Apply(const Gl::Target& scene, const Gl::Target& frame, PixelRect area);

private:
    void PostProcess(const Gl::Target& scene, const Gl::Target& destination, PixelRect area);
    /// Finishes the shrunk pictures for bloom and depth of field, either of which may be missing.
    void Blur(const Gl::Target& scene, const Gl::Target* glow, const Gl::Target* outOfFocus);
    const Gl::Program& BloomSource(std::string_view shader, const Gl::Target& destination);
    static void SetReach(const Gl::Program& program, const Gl::Target& destination);
    void Shrink(const Gl::Program& program, const Gl::Target& source, const Gl::Target& destination);
    void BlurOnce(const Gl::Target& source, const Gl::Target& destination, Vec2 step);
    const Gl::Target& Scratch(const Gl::Target& scene, int divisor, int slot);
    Vec2 FocusRamp() const;

    Device& _device;
    const Camera& _camera;
    PostProcessLayer* _layer = nullptr;
    const PostProcessVolume* _volume = nullptr;
    Gl::Features _features = 0;
    std::vector<Shared<Material>> _imageEffects;
};

}  // namespace Engine
