/*
 * Compares a key of everything the still scenery depends on with that of the previous draw, to
 * decide between drawing it and copying it. With an unchanging key, the first frame draws and
 * stores the key, the second draws again and takes the copy, and from the third on the copy is
 * shown. Moving things are drawn on top in each case. `EndFrame` has to follow the cameras of a
 * frame.
 */
#include "engine/render/frame/StillScenery.h"

#include <bit>
#include <utility>

#include "engine/render/frame/EffectChain.h"
#include "engine/render/frame/ScenePass.h"

namespace Engine {

bool StillScenery::Draw(Device& device, ScenePass& pass, const Gl::Target& scene, Color background, bool keeps,
                        std::optional<std::span<const PixelRect>> read) {
    std::vector<std::uint64_t> key;
    if (keeps) {
        key.reserve(_key.size());
        pass.AddStillKey(key);
        for (const float channel : {background.R, background.G, background.B})
            key.push_back(std::bit_cast<std::uint32_t>(channel));
    }
    _keptThisFrame = _keptThisFrame || keeps;
    // The copy of a camera that does not keep would only cost memory: it is let go, and the key with it.
    const bool same = keeps && key == _key;
    if (same && _kept) {
        const PixelRect whole = scene.Area();
        for (const PixelRect& area : read.value_or(std::span(&whole, 1))) device.Copy(*_kept, area, scene, area, true);
        pass.KeepStillTextures();
        device.Statistics.DrawCalls += _keptStatistics.DrawCalls;
        device.Statistics.Triangles += _keptStatistics.Triangles;
        device.Statistics.KeptDrawCalls += _keptStatistics.DrawCalls;
    } else {
        const Graphics::Statistics before = device.Statistics;
        scene.Bind();
        Device::Clear(background);
        pass.DrawStill();
        _keptStatistics = {.DrawCalls = device.Statistics.DrawCalls - before.DrawCalls,
                           .Triangles = device.Statistics.Triangles - before.Triangles};
        // The copy is taken before `DrawMoving`, or what moves would be frozen into it.
        if (same) {
            _kept.emplace(scene.Area().Width, scene.Area().Height, Gl::Target::Kind::ColorAndDepth);
            device.Copy(scene, scene.Area(), *_kept, scene.Area(), true);
        } else {
            LetGo();
            // For a camera that does not keep, this key is empty and so clears the stored one.
            _key = std::move(key);
        }
    }
    scene.Bind();
    pass.DrawMoving();
    // Also true in the frame that took the copy, so `_kept` is there whenever this returns true.
    return same;
}

// Call it only after `Draw` has returned true, since it reads `_kept` without a check.
const Gl::Target& StillScenery::Processed(EffectChain& effects) {
    if (!_processed) {
        _processed.emplace(_kept->Area().Width, _kept->Area().Height, Gl::Target::Kind::Color);
        effects.Apply(*_kept, *_processed, _processed->Area());
    }
    return *_processed;
}

void StillScenery::EndFrame() {
    // Reads the flag and resets it for the next frame in one step.
    if (std::exchange(_keptThisFrame, false)) return;
    LetGo();
    _key.clear();
}

void StillScenery::LetGo() {
    _kept.reset();
    _processed.reset();
}

}  // namespace Engine
