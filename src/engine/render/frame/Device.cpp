/*
 * Keeps the OpenGL state that the passes share and does their drawing, copying and clearing. A
 * material's draw runs from Use, which makes a program current and feeds it properties, through
 * SetPass for the camera's values to DrawIndexed, which counts into Statistics. The filters draw
 * one full-screen triangle with whichever program is current, so their caller calls Use first.
 * BeginFrame resets the counts and has to come before a frame's first draw.
 */
#include "engine/render/frame/Device.h"

#include <array>
#include <cmath>

#include "engine/render/DrawList.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/render/gl/VertexAttribute.h"
#include "engine/scene/Time.h"

namespace Engine {
namespace {

const PropertyId c_mainTexture = "_MainTex";

// Shaders lose precision on a large number, so their clock starts again now and then.
constexpr double c_shaderClockPeriod = 3600;

}  // namespace

Device::Device() : _listMaterial(Material::WithShader("UI/Default")) {
    // Colours are expected premultiplied by alpha: half-transparent red goes in as (0.5, 0, 0,
    // 0.5) and over white gives (1, 0.5, 0.5). Use switches blending on and off but leaves these
    // factors.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_DITHER);

    glBindVertexArray(_listArray.Name());
    glBindBuffer(GL_ARRAY_BUFFER, _listVertices.Name());
    // The vertex array remembers this index binding but not that of GL_ARRAY_BUFFER, so the array
    // has to be bound first, and Draw binds only the vertices again.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _listIndices.Name());
    Gl::SetAttribute<DrawVertex>(Gl::Attribute::Position, 3, GL_FLOAT, offsetof(DrawVertex, Position));
    Gl::SetAttribute<DrawVertex>(Gl::Attribute::UV, 2, GL_FLOAT, offsetof(DrawVertex, UV));
    Gl::SetAttribute<DrawVertex>(Gl::Attribute::Color, 4, GL_UNSIGNED_BYTE, offsetof(DrawVertex, Color));
}

void Device::BeginFrame() {
    Statistics = {};
    for (const GLenum test : {GL_DEPTH_TEST, GL_CULL_FACE, GL_SCISSOR_TEST}) glDisable(test);
}

const Gl::Program& Device::Use(const Material& material, Gl::Features features, const PropertyBlock* overrides) {
    const Shader& shader = *material.Shader;
    const Gl::Program& program = _programs.Use(shader, features);
    program.SetProperties(PropertiesOf(material, overrides));
    (shader.Blends ? glEnable : glDisable)(GL_BLEND);
    return program;
}

const Gl::Program& Device::ProgramFor(const Material& material, Gl::Features features) {
    return _programs.Get(*material.Shader, features);
}

std::array<const PropertyBlock*, 4> Device::PropertiesOf(const Material& material, const PropertyBlock* overrides) {
    return {overrides, &material.Properties, &ShaderGlobals(), &material.Shader->Defaults};
}

const Gl::Program& Device::Use(std::string_view shader, Gl::Features features) {
    return Use(Material(Shader::Get(shader)), features);
}

void Device::SetPass(const Gl::Program& program, const PassUniforms& pass) {
    static const PropertyId viewProjection = "uViewProjection", eye = "uEye", time = "uTime", fogColor = "uFogColor",
                            fogRamp = "uFogRamp", glowInAlpha = "uGlowInAlpha";
    program.Set(viewProjection, pass.ViewProjection);
    program.Set(eye, pass.Eye);
    // The remainder is taken in double, before narrowing: 7250.5 s becomes 50.5, and just below
    // 3600 a float still tells steps of about 0.00024 s apart.
    program.Set(time, float(std::fmod(Time::PreciseUnscaledNow(), c_shaderClockPeriod)));
    program.Set(fogColor, pass.FogColor);
    program.Set(fogRamp, pass.FogRamp);
    program.Set(glowInAlpha, pass.GlowInAlpha ? 1.f : 0.f);
}

Gl::Features Device::Texturing(const Material& material, const PropertyBlock* overrides) {
    const bool textured = material.GetTexture(c_mainTexture) || (overrides && overrides->GetTexture(c_mainTexture));
    return textured ? Gl::Textured : Gl::Features();
}

void Device::DrawIndexed(std::uint32_t firstIndex, std::uint32_t count) {
    const std::size_t offset = firstIndex * sizeof(std::uint32_t);
    // The library takes the offset into the bound index buffer as a pointer.
    // NOLINTNEXTLINE(performance-no-int-to-ptr)
    glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT, reinterpret_cast<const void*>(offset));
    ++Statistics.DrawCalls;
    Statistics.Triangles += int(count / 3);
}

void Device::Draw(const DrawList& list, const Mat4& model, const PassUniforms& pass, const PropertyBlock* overrides) {
    if (list.Indices.empty()) return;
    // The index upload goes to the buffer of the bound vertex array, so another array left bound
    // here would have its indices overwritten.
    glBindVertexArray(_listArray.Name());
    glBindBuffer(GL_ARRAY_BUFFER, _listVertices.Name());
    glBufferData(GL_ARRAY_BUFFER, std::span(list.Vertices).size_bytes(), list.Vertices.data(), GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, std::span(list.Indices).size_bytes(), list.Indices.data(), GL_STREAM_DRAW);

    static const PropertyId modelMatrix = "uModel";
    for (const DrawBatch& batch : list.Batches) {
        const Material& material = batch.Material ? *batch.Material : *_listMaterial;
        // Use reads through the shader pointer, so a material without one has to be left out
        // before it.
        if (batch.IndexCount == 0 || !material.Shader) continue;
        const Gl::Program& program =
            Use(material, batch.Texture ? Gl::Textured : Texturing(material, overrides), overrides);
        // This follows Use, which sets the material's properties, so that the batch's texture
        // replaces a "_MainTex" among them.
        if (batch.Texture) program.SetTexture(c_mainTexture, *batch.Texture);
        SetPass(program, pass);
        program.Set(modelMatrix, model);

        if (batch.Scissor) SetScissor(batch.Scissor);
        DrawIndexed(batch.FirstIndex, batch.IndexCount);
        if (batch.Scissor) SetScissor({});
    }
}

void Device::DrawFullScreen() {
    glBindVertexArray(_noVertices.Name());
    // No attributes are read: the vertex shader has only the indices 0 to 2 to place the corners
    // by. Core OpenGL still requires a bound vertex array.
    glDrawArrays(GL_TRIANGLES, 0, 3);
}

void Device::Filter(const Gl::Program& program, const Gl::Target& source, const Gl::Target& destination,
                    PixelRect area) {
    const Vec2 size(source.Area().Width, source.Area().Height);
    program.SetTexture(c_mainTexture, source.Color());
    // For a source of 1280 by 720 this is about (0.00078, 0.00139, 1280, 720), the size of one
    // texel and then of the whole.
    program.Set("uSourceSize", Vec4(1.f / size, size));
    destination.Bind(area);
    DrawFullScreen();
}

void Device::Filter(const Gl::Program& program, const Gl::Target& source, const Gl::Target& first,
                    const Gl::Target& second) {
    const Vec2 size(source.Area().Width, source.Area().Height);
    program.SetTexture(c_mainTexture, source.Color());
    program.Set("uSourceSize", Vec4(1.f / size, size));
    glBindFramebuffer(GL_FRAMEBUFFER, _pairOfTargets.Name());
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, first.Color().Name(), 0);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT1, GL_TEXTURE_2D, second.Color().Name(), 0);
    static constexpr GLenum c_both[] = {GL_COLOR_ATTACHMENT0, GL_COLOR_ATTACHMENT1};
    // A framebuffer object draws only to its first attachment by default; without this the
    // program's second output would be lost.
    glDrawBuffers(2, c_both);
    const PixelRect area = first.Area();
    glViewport(area.X, area.Y, area.Width, area.Height);
    DrawFullScreen();
}

void Device::Copy(const Gl::Target& source, PixelRect from, const Gl::Target& destination, PixelRect to,
                  bool withDepth) {
    destination.CopyFrom(source, from, to, withDepth);
    Statistics.CopiedPixels += to.Width * to.Height;
}

void Device::Clear(Color color) {
    // Clearing obeys the depth mask, so after a pass that switched depth writes off the old depths
    // would stay.
    glDepthMask(GL_TRUE);
    glClearColor(color.R, color.G, color.B, color.A);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void Device::SetScissor(std::optional<PixelRect> area) {
    (area ? glEnable : glDisable)(GL_SCISSOR_TEST);
    // OpenGL rejects a negative size and would keep the previous box. Zero cuts everything away,
    // whereas no area lifts the limit.
    if (area) glScissor(area->X, area->Y, std::max(area->Width, 0), std::max(area->Height, 0));
}

}  // namespace Engine
