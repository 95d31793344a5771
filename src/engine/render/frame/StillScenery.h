#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "engine/render/frame/Device.h"

namespace Engine {

class EffectChain;
class ScenePass;

/// What a camera that stands still sees of the scenery that does not change, kept from one frame to the next: a
/// software renderer then shades only what moves. It is kept once it has stayed the same for two frames, so that a
/// camera on the move pays for no copy, and let go as soon as it changes, as soon as a camera draws without keeping,
/// and at the end of a frame in which no camera kept it.
class StillScenery {
public:
    /// Draws the pass into the scene target over the background: the kept scenery or the scenery anew, then the rest.
    /// Only a camera that `keeps` uses or makes a copy. Returns whether the scene was drawn over what is kept. When
    /// only some areas of the scene are read afterwards, only they are copied from what is kept.
    bool Draw(Device& device, ScenePass& pass, const Gl::Target& scene, Color background, bool keeps,
              std::optional<std::span<const PixelRect>> read = std::nullopt);
    /// What the effects, which must be local, make of what is kept. They are applied once for as long as it is kept.
    const Gl::Target& Processed(EffectChain& effects);
    void EndFrame();

private:
    void LetGo();

    std::vector<std::uint64_t> _key;
    std::optional<Gl::Target> _kept, _processed;
    bool _keptThisFrame = false;
    /// Of drawing what was kept, which a frame that shows it counts as drawn.
    Graphics::Statistics _keptStatistics;
};

}  // namespace Engine
