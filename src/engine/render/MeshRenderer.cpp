/*
 * Turns a mesh into draw items for a view, one for each chunk of each part. Submit stops early
 * when the view does not see the box round the whole mesh; otherwise ItemFor fills in what the
 * chunks of a part share. The skinned renderer works out its box and matrices from the joints
 * instead, and hands over to the plain path when the mesh has no bind poses.
 */
#include "engine/render/MeshRenderer.h"

#include "core/types/Describe.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Texture.h"
#include "engine/render/frame/View.h"

namespace Engine {
namespace {

const Material& DefaultMaterial() {
    static const Material material(Shader::Get("Environment/Lit"));
    return material;
}

}  // namespace

DESCRIBE(MeshRenderer) {
    type.Base<Renderer>().FIELDS(Mesh, LightmapIndex, LightmapScaleOffset);
}

DESCRIBE(SkinnedMeshRenderer) {
    type.Base<MeshRenderer>().FIELDS(Joints);
}

Bounds MeshRenderer::LocalBounds() const {
    return Mesh ? Mesh->Bounds() : Bounds{};
}

Bounds MeshRenderer::WorldBounds() const {
    return LocalBounds().Transformed(Owner().LocalToWorld());
}

void MeshRenderer::Submit(View& view) {
    if (!Mesh || !view.Sees(WorldBounds())) return;
    for (std::size_t part = 0; part < Mesh->Parts().size(); ++part) {
        DrawItem item = ItemFor(part);
        for (const Engine::Mesh::Chunk& chunk : Mesh->Parts()[part]) {
            item.Chunk = &chunk;
            item.Bounds = chunk.Bounds.Transformed(item.Model);
            view.Add(item);
        }
    }
}

DrawItem MeshRenderer::ItemFor(std::size_t part) const {
    const auto& materials = SharedMaterials();
    const auto& lightmaps = RenderSettings::Current().Lightmaps;
    // The cast turns a negative index into a huge one, so -1 fails the same comparison as an index
    // past the end.
    return {.Model = Owner().LocalToWorld(),
            .Layer = Owner().Layer(),
            .Material = part < materials.size() && materials[part] ? materials[part].Get() : &DefaultMaterial(),
            .Overrides = &Properties,
            .Mesh = Mesh.Get(),
            .Lightmap = std::size_t(LightmapIndex) < lightmaps.size() ? lightmaps[LightmapIndex].Color.Get() : nullptr,
            .LightmapScaleOffset = LightmapScaleOffset};
}

Bounds SkinnedMeshRenderer::WorldBounds() const {
    std::optional<Bounds> bounds;
    for (std::size_t joint = 0; Mesh && joint < Mesh->JointBounds().size(); ++joint) {
        const std::optional<Bounds>& atRest = Mesh->JointBounds()[joint];
        if (!atRest) continue;
        const Bounds moved = atRest->Transformed(Skinning(joint));
        // Starts from the first moved box, so that no default box is taken in.
        if (!bounds) bounds = moved;
        bounds->Encapsulate(moved.Min);
        bounds->Encapsulate(moved.Max);
    }
    return bounds ? *bounds : MeshRenderer::WorldBounds();
}

void SkinnedMeshRenderer::Submit(View& view) {
    if (!Mesh || Mesh->BindPoses().empty()) return MeshRenderer::Submit(view);
    const Bounds bounds = WorldBounds();
    if (!view.Sees(bounds)) return;

    _jointRows.clear();
    for (std::size_t joint = 0; joint < Mesh->BindPoses().size(); ++joint) {
        // glm stores columns, so the transpose makes rows[0] to rows[2] the matrix's rows. The
        // fourth is 0, 0, 0, 1 for an affine matrix and is left out; joint 2 thus starts at
        // element 6.
        const Mat4 rows = glm::transpose(Skinning(joint));
        _jointRows.insert(_jointRows.end(), {rows[0], rows[1], rows[2]});
    }
    for (std::size_t part = 0; part < Mesh->Parts().size(); ++part) {
        DrawItem item = ItemFor(part);
        // A chunk's own box holds only at rest, so its item takes the box of the whole posed mesh.
        item.Bounds = bounds;
        item.JointRows = _jointRows;
        for (const Engine::Mesh::Chunk& chunk : Mesh->Parts()[part]) {
            item.Chunk = &chunk;
            view.Add(item);
        }
    }
}

// The bind pose leads from the mesh to the joint at rest, and the joint's matrix from there into
// the world. A present joint needs a bind pose at the same index.
Mat4 SkinnedMeshRenderer::Skinning(std::size_t joint) const {
    if (joint >= Joints.size() || !Joints[joint]) return Owner().LocalToWorld();
    return Joints[joint]->LocalToWorld() * Mesh->BindPoses()[joint];
}

}  // namespace Engine
