#pragma once

#include <array>

#include <optional>

#include "engine/render/Graphics.h"
#include "engine/render/gl/Program.h"
#include "engine/render/gl/Target.h"

namespace Engine {

class Material;
struct DrawList;

/// What the shaders of one camera, or of the screen, have in common. The defaults mean no fog.
struct PassUniforms {
    Mat4 ViewProjection{1};
    Vec3 Eye{};
    Vec3 FogColor{};
    Vec2 FogRamp{};
    bool GlowInAlpha = false;
};

/// The graphics context as the passes use it. Between passes depth test, culling and scissor are off.
class Device {
public:
    Device();

    /// Also undoes what a frame that ended in an error left switched on.
    void BeginFrame();

    /// Makes the material's program current, with its properties and its blending.
    const Gl::Program& Use(const Material& material, Gl::Features features = 0,
                           const PropertyBlock* overrides = nullptr);
    const Gl::Program& Use(std::string_view shader, Gl::Features features = 0);
    /// The program that `Use` would make current, left as it is.
    const Gl::Program& ProgramFor(const Material& material, Gl::Features features);
    /// Where `Use` takes the program's properties from, the first that has one.
    static std::array<const PropertyBlock*, 4> PropertiesOf(const Material& material, const PropertyBlock* overrides);
    static void SetPass(const Gl::Program& program, const PassUniforms& pass);
    /// The feature that a draw needs for the "_MainTex" of either.
    static Gl::Features Texturing(const Material& material, const PropertyBlock* overrides);

    void DrawIndexed(std::uint32_t firstIndex, std::uint32_t count);
    void Draw(const DrawList& list, const Mat4& model, const PassUniforms& pass,
              const PropertyBlock* overrides = nullptr);
    void DrawFullScreen();
    /// Fills that part of the destination, with the source as the program's "_MainTex".
    void Filter(const Gl::Program& program, const Gl::Target& source, const Gl::Target& destination, PixelRect area);
    /// The same into the whole of two targets of one size at once, for a program with two outputs.
    void Filter(const Gl::Program& program, const Gl::Target& source, const Gl::Target& first,
                const Gl::Target& second);
    /// The two areas are of one size.
    void Copy(const Gl::Target& source, PixelRect from, const Gl::Target& destination, PixelRect to,
              bool withDepth = false);
    static void Clear(Color color);
    static void SetScissor(std::optional<PixelRect> area);

    Gl::TargetPool Targets;
    Graphics::Statistics Statistics;

private:
    Gl::ProgramCache _programs;
    Gl::Object _noVertices{Gl::Object::Kind::VertexArray};
    Gl::Object _listArray{Gl::Object::Kind::VertexArray};
    Gl::Object _listVertices{Gl::Object::Kind::Buffer};
    Gl::Object _listIndices{Gl::Object::Kind::Buffer};
    Gl::Object _pairOfTargets{Gl::Object::Kind::Framebuffer};
    Shared<Material> _listMaterial;
};

}  // namespace Engine
