/*
 * Prepares triangles for drawing and moves them to the graphics library when they are first bound.
 * The constructor measures the mesh and cuts each part into chunks with bounds of their own; a
 * skinned mesh keeps whole parts and measures its joints instead. `Upload` gives up the vertices
 * and indices in main memory and lists the mesh, so that `TakeBackAll` can read them back. That
 * has to happen while the context is still current, which is why `Graphics::Stop` calls it first.
 */
#include "engine/render/Mesh.h"

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstring>
#include <set>
#include <type_traits>

#include "core/types/Describe.h"
#include "engine/render/gl/VertexAttribute.h"

namespace Engine {
namespace {

constexpr std::size_t c_maxChunkTriangles = 600;

struct Triangle {
    std::array<std::uint32_t, 3> Corners;
    // The sum of the three corners, so three times the true centre. It serves only for comparing
    // triangles, which the factor does not change.
    std::array<float, 3> Center;
};

// Needs at least one triangle, as an empty range has no minimum; the one caller passes more than
// 600. On a tie the earlier axis wins.
int LongestAxis(std::span<const Triangle> triangles) {
    std::array<float, 3> spread{};
    for (int axis = 0; axis < 3; ++axis) {
        const auto [low, high] = std::ranges::minmax(triangles, {}, [&](const Triangle& t) { return t.Center[axis]; });
        spread[axis] = high.Center[axis] - low.Center[axis];
    }
    return int(std::ranges::max_element(spread) - spread.begin());
}

// Reorders the triangles in place, and the chunks are views into them, so the caller's storage
// must outlive the chunks. No triangles give one empty chunk.
void SplitIntoChunks(std::span<Triangle> triangles, std::vector<std::span<Triangle>>& chunks) {
    if (triangles.size() <= c_maxChunkTriangles) {
        chunks.push_back(triangles);
        return;
    }
    const std::size_t half = triangles.size() / 2;
    const int axis = LongestAxis(triangles);
    // Moves the lower half in front of the middle without sorting fully. Halving by count bounds
    // the depth wherever the triangles lie: 1500 become 750 and 750, then four chunks of 375.
    std::ranges::nth_element(triangles, triangles.begin() + half, {},
                             [&](const Triangle& t) { return t.Center[axis]; });
    SplitIntoChunks(triangles.first(half), chunks);
    SplitIntoChunks(triangles.subspan(half), chunks);
}

// Those whose vertices only the graphics library holds. Never destroyed, since the library may stop after the statics.
std::set<const Mesh*>& Uploaded() {
    static auto* s_meshes = new std::set<const Mesh*>;
    return *s_meshes;
}

/// Sets `into` from the bytes at `from`. GLM's vectors have constructors of their own here (GLM_FORCE_CTOR_INIT), so
/// they are not trivially copyable and are set a component at a time.
template <class T>
void Read(const std::byte* from, T& into) {
    if constexpr (std::is_trivially_copyable_v<T>) {
        std::memcpy(&into, from, sizeof into);
    } else {
        // Holds only when the components lie side by side, which the step of one component per
        // round below relies on.
        static_assert(sizeof into == sizeof into[0] * T::length());
        for (glm::length_t i = 0; i < T::length(); ++i) Read(from + i * sizeof into[0], into[i]);
    }
}

void Read(const std::byte* from, MeshVertex& vertex) {
    // Breaks the build when a member is added or padding appears, since a member missing from the
    // list below would come back from the library with its value lost.
    static_assert(sizeof vertex == 2 * sizeof(Vec3) + sizeof(float) + sizeof(Color32) + 2 * sizeof(Vec2) +
                                       sizeof vertex.Joints + sizeof(Vec4),
                  "every member is read back");
    Read(from + offsetof(MeshVertex, Position), vertex.Position);
    Read(from + offsetof(MeshVertex, Normal), vertex.Normal);
    Read(from + offsetof(MeshVertex, Emission), vertex.Emission);
    Read(from + offsetof(MeshVertex, Color), vertex.Color);
    Read(from + offsetof(MeshVertex, UV), vertex.UV);
    Read(from + offsetof(MeshVertex, LightmapUV), vertex.LightmapUV);
    Read(from + offsetof(MeshVertex, Joints), vertex.Joints);
    Read(from + offsetof(MeshVertex, Weights), vertex.Weights);
}

template <class T>
void ReadBuffer(const Gl::Object& buffer, std::vector<T>& into, std::size_t count) {
    // The count comes from the caller, because the vector has been empty since the upload.
    into.resize(count);
    // This target is not part of a vertex array's state, unlike the one for indices, so reading
    // leaves the bound array as it is.
    glBindBuffer(GL_COPY_READ_BUFFER, buffer.Name());
    if (const void* mapped = glMapBufferRange(GL_COPY_READ_BUFFER, 0, count * sizeof(T), GL_MAP_READ_BIT)) {
        const auto* bytes = static_cast<const std::byte*>(mapped);
        for (std::size_t i = 0; i < count; ++i) Read(bytes + i * sizeof(T), into[i]);
    }
    glUnmapBuffer(GL_COPY_READ_BUFFER);
}

void Include(std::optional<Bounds>& bounds, Vec3 point) {
    // The first point makes a box of no size around itself. Starting from a default box could draw
    // in a place where no vertex lies.
    if (!bounds) bounds = Bounds{point, point};
    bounds->Encapsulate(point);
}

// One square of side 1 for each normal, that far from the origin.
Shared<Mesh> Squares(std::initializer_list<Vec3> normals, float distance) {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;
    for (const Vec3& normal : normals) {
        // For a normal along y, `Axis::Up` would be parallel to it and the cross product zero, so
        // another axis takes its place.
        const Vec3 up = normal.y == 0 ? Axis::Up : Axis::Forward, right = glm::cross(normal, up);
        // Must run before the square's vertices are added, as their count is then the number of
        // its first corner: 0, 4, 8 and so on.
        for (const std::uint32_t corner : {0, 1, 2, 0, 2, 3})
            indices.push_back(std::uint32_t(vertices.size()) + corner);
        for (const Vec2& uv : {Vec2(0, 0), Vec2(0, 1), Vec2(1, 1), Vec2(1, 0)}) {
            const Vec3 position = normal * distance + right * (uv.x - 0.5f) + up * (uv.y - 0.5f);
            vertices.push_back({.Position = position, .Normal = normal, .UV = uv, .LightmapUV = uv});
        }
    }
    return New<Mesh>(std::move(vertices), std::vector<std::vector<std::uint32_t>>{indices});
}

}  // namespace

DESCRIBE(Mesh) {
    type.Base<Asset>();
}

// The order matters: `MeasureJoints` and `AddPart` read the vertices and bind poses that the
// initialisers have set. A mesh without vertices gets default bounds.
Mesh::Mesh(std::vector<MeshVertex> vertices, const std::vector<std::vector<std::uint32_t>>& parts,
           std::vector<Mat4> bindPoses)
    : _vertices(std::move(vertices)), _vertexCount(_vertices.size()), _bindPoses(std::move(bindPoses)) {
    std::optional<Engine::Bounds> bounds;
    for (const MeshVertex& vertex : _vertices) Include(bounds, vertex.Position);
    _bounds = bounds.value_or(Engine::Bounds{});
    if (!_bindPoses.empty()) MeasureJoints();
    for (const auto& indices : parts) AddPart(indices);
    // Together with `_vertexCount` this outlasts the vectors, which `Upload` empties, and tells
    // `TakeBack` how much to read.
    _indexCount = _indices.size();
}

Mesh::~Mesh() {
    // Otherwise `TakeBackAll` would follow a pointer to a dead mesh. Erasing one that was never
    // uploaded does nothing.
    Uploaded().erase(this);
}

std::uint64_t Mesh::NextSerial() {
    // Atomic, so that two threads never get the same number. The first one is 1.
    static std::atomic<std::uint64_t> s_last = 0;
    return ++s_last;
}

Shared<Mesh> Mesh::Cube() {
    return Squares({Axis::Right, -Axis::Right, Axis::Up, -Axis::Up, Axis::Forward, -Axis::Forward}, 0.5f);
}

Shared<Mesh> Mesh::Quad() {
    return Squares({-Axis::Forward}, 0);
}

void Mesh::AddPart(const std::vector<std::uint32_t>& indices) {
    // Has to come first, as the sums below look positions up by these indices without a check.
    if (std::ranges::any_of(indices, [&](std::uint32_t index) { return index >= _vertices.size(); })) {
        throw ArgumentException("A triangle names a vertex that the mesh does not have");
    }
    std::vector<Triangle> triangles;
    // Only whole triangles are taken: 7 indices give two, and the last index is dropped.
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        const std::array corners{indices[i], indices[i + 1], indices[i + 2]};
        const Vec3 sum =
            _vertices[corners[0]].Position + _vertices[corners[1]].Position + _vertices[corners[2]].Position;
        triangles.push_back({corners, {sum.x, sum.y, sum.z}});
    }

    // A skinned mesh moves, so its triangles have no lasting place.
    std::vector<std::span<Triangle>> chunks;
    if (_bindPoses.empty()) {
        SplitIntoChunks(triangles, chunks);
    } else {
        chunks.push_back(triangles);
    }

    // Added even when it stays empty, so that parts keep the numbers they had in the constructor's
    // list.
    Part& part = _parts.emplace_back();
    for (const std::span<Triangle> chunk : chunks) {
        // The indices are written anew chunk by chunk, which makes each chunk one unbroken run.
        // Four chunks of 375 triangles in a first part start at 0, 1125, 2250 and 3375.
        const auto first = std::uint32_t(_indices.size());
        std::optional<Engine::Bounds> bounds;
        for (const Triangle& triangle : chunk) {
            for (const std::uint32_t corner : triangle.Corners) {
                _indices.push_back(corner);
                Include(bounds, _vertices[corner].Position);
            }
        }
        if (bounds) part.push_back({first, std::uint32_t(chunk.size() * 3), *bounds});
    }
}

void Mesh::MeasureJoints() {
    if (_bindPoses.size() > MaxJoints) throw ArgumentException("A skin has more than 64 joints");
    _jointBounds.resize(_bindPoses.size());
    for (const MeshVertex& vertex : _vertices) {
        for (int i = 0; i < 4; ++i) {
            // Checked even where the weight is 0, so every joint number that is stored is valid.
            // Only weights above 0 widen a joint's box, and a joint that moves no vertex is left
            // without one.
            if (vertex.Joints[i] >= _bindPoses.size()) throw ArgumentException("A vertex names an absent joint");
            if (vertex.Weights[i] > 0) Include(_jointBounds[vertex.Joints[i]], vertex.Position);
        }
    }
}

void Mesh::Bind() const {
    if (!_vertexArray) Upload();
    glBindVertexArray(_vertexArray.Name());
}

void Mesh::TakeBackAll() {
    // The set is emptied before the walk; a mesh is listed again by its next `Upload`.
    for (const Mesh* mesh : std::exchange(Uploaded(), {})) mesh->TakeBack();
}

void Mesh::TakeBack() const {
    if (!_vertexArray) return;
    ReadBuffer(_vertexBuffer, _vertices, _vertexCount);
    ReadBuffer(_indexBuffer, _indices, _indexCount);
}

void Mesh::Upload() const {
    using enum Gl::Attribute;
    _vertexArray = Gl::Object(Gl::Object::Kind::VertexArray);
    _vertexBuffer = Gl::Object(Gl::Object::Kind::Buffer);
    _indexBuffer = Gl::Object(Gl::Object::Kind::Buffer);
    // Bound before the rest, because the vertex array records the index buffer and the attributes
    // that are set while it is bound.
    glBindVertexArray(_vertexArray.Name());
    glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer.Name());
    glBufferData(GL_ARRAY_BUFFER, std::span(_vertices).size_bytes(), _vertices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indexBuffer.Name());
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, std::span(_indices).size_bytes(), _indices.data(), GL_STATIC_DRAW);

    // Normal and emission travel as one attribute of four floats, so the emission must directly
    // follow the normal.
    static_assert(offsetof(MeshVertex, Emission) == offsetof(MeshVertex, Normal) + sizeof(Vec3));
    Gl::SetAttribute<MeshVertex>(Position, 3, GL_FLOAT, offsetof(MeshVertex, Position));
    Gl::SetAttribute<MeshVertex>(UV, 2, GL_FLOAT, offsetof(MeshVertex, UV));
    Gl::SetAttribute<MeshVertex>(Color, 4, GL_UNSIGNED_BYTE, offsetof(MeshVertex, Color));
    Gl::SetAttribute<MeshVertex>(NormalAndEmission, 4, GL_FLOAT, offsetof(MeshVertex, Normal));
    Gl::SetAttribute<MeshVertex>(LightmapUV, 2, GL_FLOAT, offsetof(MeshVertex, LightmapUV));
    Gl::SetAttribute<MeshVertex>(Joints, 4, GL_UNSIGNED_BYTE, offsetof(MeshVertex, Joints));
    Gl::SetAttribute<MeshVertex>(Weights, 4, GL_FLOAT, offsetof(MeshVertex, Weights));

    // Assigning new vectors lets go of the memory, which `clear` would keep. The library has its
    // own copy since `glBufferData`.
    _vertices = std::vector<MeshVertex>();
    _indices = std::vector<std::uint32_t>();
    Uploaded().insert(this);
}

}  // namespace Engine
