#pragma once

#include <vector>

#include "engine/render/Renderer.h"
#include "engine/scene/Colliders.h"

namespace Engine {

class Mesh;
struct DrawItem;

/// Draws part i of a mesh with material i; a part without one is lit in its vertex colours.
class MeshRenderer : public Renderer, public Bounded {
public:
    static void Describe(TypeBuilder<MeshRenderer>& type);

    Bounds LocalBounds() const override;
    virtual Bounds WorldBounds() const;
    void Submit(View& view) override;

    Shared<Engine::Mesh> Mesh;
    /// Into the lightmaps of the render settings; any other number means none.
    int LightmapIndex = -1;
    Vec4 LightmapScaleOffset{1, 1, 0, 0};

protected:
    DrawItem ItemFor(std::size_t part) const;
};

/// A mesh that follows joints. Where the joints are decides where it is drawn, not where its own object is.
class SkinnedMeshRenderer final : public MeshRenderer {
public:
    static void Describe(TypeBuilder<SkinnedMeshRenderer>& type);

    Bounds WorldBounds() const override;
    void Submit(View& view) override;

    /// One for each bind pose of the mesh. What a missing one would move stays at rest.
    List<Handle<SceneObject>> Joints;

private:
    Mat4 Skinning(std::size_t joint) const;

    std::vector<Vec4> _jointRows;
};

}  // namespace Engine
