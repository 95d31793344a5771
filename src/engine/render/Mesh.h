#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/render/Picture.h"
#include "engine/render/gl/Object.h"

namespace Engine {

struct MeshVertex {
    Vec3 Position{};
    Vec3 Normal{0, 1, 0};
    /// From 0 (lit) to 1 (shows its colour whatever the light, and blooms).
    float Emission = 0;
    Color32 Color{};
    Vec2 UV{};
    Vec2 LightmapUV{};
    std::array<std::uint8_t, 4> Joints{};
    Vec4 Weights{1, 0, 0, 0};
};

/// Triangles that never change, in one part per material. A front face winds clockwise. Once drawn, only the graphics
/// library holds the vertices; the mesh takes them back before the library stops, so that it can be drawn in the next.
class Mesh : public Asset {
public:
    static constexpr int MaxJoints = 64;

    /// Triangles that lie near each other. Chunks are culled one by one, so a whole street may be one mesh.
    struct Chunk {
        std::uint32_t FirstIndex = 0;
        std::uint32_t IndexCount = 0;
        Engine::Bounds Bounds{};
    };
    using Part = std::vector<Chunk>;

    static void Describe(TypeBuilder<Mesh>& type);

    Mesh() = default;
    ~Mesh() override;
    Mesh(const Mesh&) = delete;
    Mesh& operator=(const Mesh&) = delete;
    /// Takes a list of indices for each part, and for a skinned mesh the matrix from the mesh to each joint at rest.
    /// Throws on an index or a joint that does not exist.
    Mesh(std::vector<MeshVertex> vertices, const std::vector<std::vector<std::uint32_t>>& parts,
         std::vector<Mat4> bindPoses = {});

    /// A white cube of side 1 round the origin.
    static Shared<Mesh> Cube();
    /// A white square of side 1 round the origin, facing -z.
    static Shared<Mesh> Quad();

    const Engine::Bounds& Bounds() const { return _bounds; }
    /// Differs from that of every other mesh, even one made in the place of a mesh that is gone.
    std::uint64_t Serial() const { return _serial; }
    /// Empty while only the graphics library holds them.
    const std::vector<MeshVertex>& Vertices() const { return _vertices; }
    const std::vector<Part>& Parts() const { return _parts; }
    const std::vector<Mat4>& BindPoses() const { return _bindPoses; }
    /// For each joint, the box round the vertices that it moves, in the mesh's space; none when it moves none.
    const std::vector<std::optional<Engine::Bounds>>& JointBounds() const { return _jointBounds; }

    /// Uploads the mesh if need be and binds its vertex array.
    void Bind() const;
    /// Every mesh that has been drawn reads its vertices back, while the context is still current.
    static void TakeBackAll();

private:
    void AddPart(const std::vector<std::uint32_t>& indices);
    void MeasureJoints();
    void Upload() const;
    void TakeBack() const;
    static std::uint64_t NextSerial();

    mutable std::vector<MeshVertex> _vertices;
    mutable std::vector<std::uint32_t> _indices;
    std::size_t _vertexCount = 0, _indexCount = 0;
    std::vector<Part> _parts;
    std::vector<Mat4> _bindPoses;
    std::vector<std::optional<Engine::Bounds>> _jointBounds;
    Engine::Bounds _bounds;
    std::uint64_t _serial = NextSerial();
    mutable Gl::Object _vertexArray, _vertexBuffer, _indexBuffer;
};

}  // namespace Engine
