#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/render/PropertyBlock.h"

namespace Engine {

/// Lower queues are drawn first: up to `LastOpaque` front to back, then the sky, then the rest back to front.
namespace RenderQueues {
inline constexpr int Opaque = 2000;
inline constexpr int LastOpaque = 2400;
inline constexpr int Transparent = 3000;
}  // namespace RenderQueues

/// One entry of `assets/shaders/Shaders.list`. It is compiled when it is first drawn with.
class Shader : public Asset {
public:
    static void Describe(TypeBuilder<Shader>& type);

    /// Empty when there is no shader of that name.
    static Shared<Shader> Find(std::string_view name);
    /// Throws when there is none.
    static Shared<Shader> Get(std::string_view name);
    static const std::vector<Shared<Shader>>& All();

    /// The source with its includes, without the version line and the defines.
    std::string Source() const;

    std::string SourceFile;
    /// Apart by spaces.
    std::string Defines;
    int Queue = RenderQueues::Opaque;
    bool Blends = false;
    bool CullsBackFaces = true;
    /// Draws the same for the same mesh, place, material and camera, whatever the clock and the lights say, so that
    /// what a still camera sees of it can be kept.
    bool Still = false;
    PropertyBlock Defaults;
};

}  // namespace Engine
