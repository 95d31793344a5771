/*
 * Draws one camera's items with the device, either in a single `Draw` or split into `DrawStill`
 * and `DrawMoving`, so that the first half can be replaced by a copy of an earlier frame. The
 * constructor sets the pass uniforms and the lighting that the draws share, and the view must
 * outlive the pass. `AddStillKey` describes the still half in numbers: it has to cover whatever
 * `DrawMesh` lets a still item depend on, or an outdated copy would go on being shown.
 */
#include "engine/render/frame/ScenePass.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <bit>
#include <span>

#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Texture.h"
#include "engine/render/frame/View.h"

namespace Engine {
namespace {

// The inverse transpose but for a factor; unlike that, it exists when an axis is scaled to nothing.
Mat4 NormalMatrix(const Mat4& model) {
    // The cofactors are the inverse transpose times the determinant. A scale of (2, 1, 1) gives
    // (1, 2, 2), which points the same way as (0.5, 1, 1).
    const Vec3 x = model[0], y = model[1], z = model[2];
    const glm::mat3 cofactors(glm::cross(y, z), glm::cross(z, x), glm::cross(x, y));
    // The dot product is the determinant. Its sign undoes the flip of a mirrored model: a scale of
    // (-1, 1, 1) has the cofactors (1, -1, -1), which turn into (-1, 1, 1).
    return Mat4(cofactors * Sign(glm::dot(x, cofactors[0])));
}

bool IsMirrored(const Mat4& model) {
    return glm::determinant(glm::mat3(model)) < 0;
}

}  // namespace

ScenePass::ScenePass(Device& device, const View& view) : _device(device), _view(view), _lighting(view) {
    _pass = {.ViewProjection = view.ViewProjection,
             .Eye = view.Eye,
             .GlowInAlpha = view.Source.Clear != CameraClear::DepthOnly};
    if (const RenderSettings& settings = RenderSettings::Current(); settings.Fog) {
        _pass.FogColor = settings.FogColor.ToVec4();
        // Makes distance * x + y run from 0 at the start of the fog to 1 at its end: 10 and 50
        // give (0.025, -0.25). The lower bound prevents a division by zero when both are equal.
        _pass.FogRamp = Vec2(1, -settings.FogStart) / std::max(settings.FogEnd - settings.FogStart, 0.001f);
    }
}

// Transparent items come last because they blend with what is already in the target, the sky
// included.
void ScenePass::Draw() {
    glEnable(GL_DEPTH_TEST);
    for (const DrawItem& item : _view.Opaque()) DrawOne(item);
    if (_view.Source.Clear == CameraClear::Sky) DrawSky();
    for (const DrawItem& item : _view.Transparent()) DrawOne(item);
    glDisable(GL_DEPTH_TEST);
}

void ScenePass::DrawStill() {
    glEnable(GL_DEPTH_TEST);
    for (const DrawItem& item : _view.Opaque()) {
        if (IsStill(item)) DrawOne(item);
    }
    glDisable(GL_DEPTH_TEST);
}

// Needs the colour and depth of the still items in the target already, drawn or copied; without
// that depth, things behind the scenery would show in front of it.
void ScenePass::DrawMoving() {
    glEnable(GL_DEPTH_TEST);
    for (const DrawItem& item : _view.Opaque()) {
        if (IsMoving(item)) DrawOne(item);
    }
    if (_view.Source.Clear == CameraClear::Sky) DrawSky();
    for (const DrawItem& item : _view.Transparent()) DrawOne(item);
    glDisable(GL_DEPTH_TEST);
}

// A still item among the transparent ones is drawn after the sky and what moves, which may show through it.
bool ScenePass::IsMoving(const DrawItem& item) {
    // The queue matters to callers that test all items of a view, as `View::Coverage` does. Among
    // the opaque ones this is just the opposite of `IsStill`, so the two halves share no item and
    // miss none.
    return !IsStill(item) || item.Queue > RenderQueues::LastOpaque;
}

bool ScenePass::IsStill(const DrawItem& item) {
    // The mesh is tested first because a draw list may have no material. A skinned item never
    // counts as still, and its joints are therefore not part of the key.
    return item.Mesh && item.JointRows.empty() && item.Material->Shader->Still;
}

// What a still item's program reads of each property, as `Device::Use` sets it: null for zero.
template <typename Take>
void ScenePass::ForEachStillValue(const DrawItem& item, Take take) const {
    // Has to be the program that `DrawMesh` picks for a still item, which also passes no point
    // lights; the key would otherwise follow the properties of another one.
    const Gl::Program& program = _device.ProgramFor(*item.Material, FeaturesOf(item, {}));
    const auto properties = Device::PropertiesOf(*item.Material, item.Overrides);
    for (const PropertyId id : program.Properties()) take(Gl::Program::ValueOf(properties, id));
}

// Everything that a still item's pixels depend on, with the values of just the properties that its program reads.
// Meshes, which never change, and textures are told apart by serial numbers that no other one has.
void ScenePass::AddStillKey(std::vector<std::uint64_t>& key) const {
    const auto add = [&](std::span<const float> numbers) {
        // Compared as bits, a NaN equals itself, so it cannot keep the key from ever matching.
        // Zero and minus zero differ, which costs no more than a redraw.
        for (const float number : numbers) key.push_back(std::bit_cast<std::uint32_t>(number));
    };
    key.insert(key.end(), {std::uint64_t(_view.Viewport.Width), std::uint64_t(_view.Viewport.Height)});
    add(std::span(&_pass.ViewProjection[0][0], 16));
    add(std::span(&_pass.Eye.x, 3));
    add(std::span(&_pass.FogColor.x, 3));
    add(std::span(&_pass.FogRamp.x, 2));
    key.push_back(_pass.GlowInAlpha);
    for (const DrawItem& item : _view.Opaque()) {
        if (!IsStill(item)) continue;
        key.insert(key.end(), {item.Mesh->Serial(), item.Chunk->FirstIndex, item.Chunk->IndexCount,
                               reinterpret_cast<std::uintptr_t>(item.Material->Shader.Get()),
                               item.Material->DoubleSided, item.Lightmap ? item.Lightmap->Revision() : 0});
        add(std::span(&item.Model[0][0], 16));
        add(std::span(&item.LightmapScaleOffset.x, 4));
        ForEachStillValue(item, [&](const PropertyBlock::Value* value) {
            // An unset property adds its five numbers too, as zeros, so that the values after it
            // keep their places in the key.
            key.push_back(value && value->Texture ? value->Texture->Revision() : 0);
            const Vec4 vector = value ? value->Vector : Vec4();
            add(std::span(&vector.x, 4));
        });
    }
}

void ScenePass::KeepStillTextures() const {
    for (const DrawItem& item : _view.Opaque()) {
        if (!IsStill(item)) continue;
        ForEachStillValue(item, [](const PropertyBlock::Value* value) {
            if (value && value->Texture) value->Texture->Bind();
        });
        if (item.Lightmap) item.Lightmap->Bind();
    }
}

void ScenePass::DrawOne(const DrawItem& item) {
    // Lists and blending meshes are tested against depth but leave none behind, so they do not
    // hide what is drawn later. The mask outlasts the pass, and `glClear` obeys it as well.
    glDepthMask(item.Mesh && !item.Material->Shader->Blends);
    if (item.Mesh) {
        DrawMesh(item);
    } else {
        _device.Draw(*item.List, item.Model, _pass, item.Overrides);
    }
}

// Of a still item without the point lights, which it does not read.
Gl::Features ScenePass::FeaturesOf(const DrawItem& item, const Lighting::Points& points) {
    Gl::Features features = Device::Texturing(*item.Material, item.Overrides);
    if (!item.JointRows.empty()) features |= Gl::Skinned;
    if (item.Lightmap) features |= Gl::Lightmap;
    if (points.Count > 0) features |= Gl::PointLights;
    // One or two lights need just the first flag, three or four add `FourPointLights`, and five to
    // eight add `EightPointLights`. The shader learns no exact count from here.
    if (points.Count > 2) features |= points.Count > 4 ? Gl::EightPointLights : Gl::FourPointLights;
    return features;
}

void ScenePass::DrawMesh(const DrawItem& item) {
    // Leaving point lights out lets a lamp move past still scenery without a change to the key.
    const Lighting::Points points = IsStill(item) ? Lighting::Points{} : _lighting.PointsFor(item);
    const Gl::Features features = FeaturesOf(item, points);

    static const PropertyId model = "uModel", normalMatrix = "uNormalMatrix", joints = "uJoints";
    const Gl::Program& program = _device.Use(*item.Material, features, item.Overrides);
    Device::SetPass(program, _pass);
    _lighting.Set(program, item, points);
    // A skinned item gets its joint rows in place of the model and normal matrices.
    if (item.JointRows.empty()) {
        program.Set(model, item.Model);
        program.Set(normalMatrix, NormalMatrix(item.Model));
    } else {
        program.Set(joints, item.JointRows);
    }
    if (item.Lightmap) {
        program.SetTexture("uLightmap", *item.Lightmap);
        program.Set("uLightmapScaleOffset", item.LightmapScaleOffset);
    }

    if (item.Material->Shader->CullsBackFaces && !item.Material->DoubleSided) glEnable(GL_CULL_FACE);
    // Front faces wind clockwise here. Mirroring reverses the winding, and without the switch
    // culling would remove the front of a mirrored mesh and leave its back.
    glFrontFace(IsMirrored(item.Model) ? GL_CCW : GL_CW);
    item.Mesh->Bind();
    _device.DrawIndexed(item.Chunk->FirstIndex, item.Chunk->IndexCount);
    // Culling is off between meshes, so the lists and the sky drawn next need not reset it.
    glDisable(GL_CULL_FACE);
}

// After the opaque things, so that only the pixels they left are shaded.
void ScenePass::DrawSky() {
    const Shared<Material>& sky = RenderSettings::Current().Skybox;
    if (!sky || !sky->Shader) return;
    const Gl::Program& program = _device.Use(*sky);
    Device::SetPass(program, _pass);
    // Rotation alone: the sky turns with the camera but does not shift as it moves. The inverse
    // projection leads from clip space to the camera's space, and the turn from there to the
    // world.
    const Mat4 turn = Compose({}, _view.Source.Owner().Rotation(), Vec3(1));
    program.Set("uClipToDirection", turn * glm::inverse(_view.Source.Projection()));
    glDepthMask(GL_FALSE);
    _device.DrawFullScreen();
}

}  // namespace Engine
