/*
 * Turns the meshes of a glTF file into engine meshes, once for each pair of mesh and skin. Each
 * primitive gets a material, then its vertices are appended to one common list and its triangles
 * to the part that belongs to that material. The change of handedness runs through all of it:
 * positions, normals and bind poses are mirrored in x, and the corners of triangles are swapped to
 * match. Materials and textures are kept in the reader and shared between meshes.
 */
#include "engine/render/model/MeshReader.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "engine/render/Texture.h"
#include "engine/render/model/GltfFile.h"

namespace Engine {
namespace {

using Indices = std::vector<std::uint32_t>;

struct Geometry {
    std::vector<MeshVertex> Vertices;
    Indices Triangles;
};

// Encodes a linear channel with the sRGB curve: 0.5 becomes about 0.735. The straight piece near
// black avoids the steep start of the power.
float Displayed(float linear) {
    return linear <= 0.0031308f ? linear * 12.92f : 1.055f * std::pow(linear, 1 / 2.4f) - 0.055f;
}

Vec4 BaseColor(const tinygltf::Material& material) {
    const std::vector<double>& factor = material.pbrMetallicRoughness.baseColorFactor;
    return factor.size() == 4 ? Vec4(factor[0], factor[1], factor[2], factor[3]) : Vec4(1);
}

// Only the strength of the glow is kept, not its hue: a factor of (0.2, 0.8, 0) gives 0.8. `max`
// needs at least one element, hence the test for empty.
float Emission(const tinygltf::Material& material) {
    return material.emissiveFactor.empty() ? 0 : Clamp01(float(std::ranges::max(material.emissiveFactor)));
}

// A name given in the material's extras comes before everything else, even for a blended or
// skinned one.
std::string ShaderName(const tinygltf::Material& material, bool skinned) {
    if (material.extras.Has("shader")) return material.extras.Get("shader").Get<std::string>();
    if (material.alphaMode == "BLEND") return "Environment/Glass";
    return skinned ? "Character/Lit" : "Environment/Lit";
}

std::vector<MeshVertex> ReadVertices(const GltfFile& file, const tinygltf::Primitive& primitive,
                                     const tinygltf::Material& material) {
    if (!primitive.attributes.contains("POSITION")) throw FormatException("A mesh of the model has no positions");
    const std::vector<Vec4> positions = file.Vectors(primitive.attributes.at("POSITION"));
    // Gives a list exactly as long as the positions, filled with the fallback when the attribute
    // is absent, so the loop below can index all lists alike.
    const auto attribute = [&](const char* name, Vec4 fallback) {
        const auto found = primitive.attributes.find(name);
        auto values =
            found == primitive.attributes.end() ? std::vector(positions.size(), fallback) : file.Vectors(found->second);
        if (values.size() != positions.size()) throw FormatException("A mesh of the model has lists of unequal length");
        return values;
    };
    const auto normals = attribute("NORMAL", {}), colors = attribute("COLOR_0", Vec4(1));
    const auto uvs = attribute("TEXCOORD_0", {}), lightmapUVs = attribute("TEXCOORD_1", {});
    // Without weights, a vertex follows its first joint entirely; without joints, that is joint 0.
    const auto joints = attribute("JOINTS_0", {}), weights = attribute("WEIGHTS_0", {1, 0, 0, 0});
    const Vec4 baseColor = BaseColor(material);
    const float emission = Emission(material);

    std::vector<MeshVertex> vertices;
    for (std::size_t i = 0; i < positions.size(); ++i) {
        const Vec4 color = colors[i] * baseColor;
        // Joints are stored as bytes, so the numbers are clamped before they are narrowed: 300
        // becomes 255 instead of wrapping to 44.
        const glm::vec<4, std::uint8_t> joint = glm::clamp(joints[i], 0.f, 255.f);
        // The material's base colour and emission are baked into the vertices, which lets
        // `MaterialFor` ignore them. Alpha is a coverage and not a light level, so it skips the
        // sRGB curve. The file counts v from the top of the picture, so 0.25 becomes 0.75.
        vertices.push_back(
            {.Position = Mirrored(positions[i]),
             .Normal = Mirrored(normals[i]),
             .Emission = emission,
             .Color = Color32::From({Displayed(color.x), Displayed(color.y), Displayed(color.z), color.w}),
             .UV = {uvs[i].x, 1 - uvs[i].y},
             .LightmapUV = {lightmapUVs[i].x, 1 - lightmapUVs[i].y},
             .Joints = {joint.x, joint.y, joint.z, joint.w},
             .Weights = weights[i]});
    }
    return vertices;
}

// Gives every triangle corners of its own, with the normal of its face.
Geometry Faceted(const Geometry& smooth) {
    Geometry flat{{}, Indices(smooth.Triangles.size())};
    std::iota(flat.Triangles.begin(), flat.Triangles.end(), 0);
    for (const std::uint32_t index : smooth.Triangles) flat.Vertices.push_back(smooth.Vertices[index]);
    for (std::size_t i = 0; i < flat.Vertices.size(); i += 3) {
        MeshVertex &a = flat.Vertices[i], &b = flat.Vertices[i + 1], &c = flat.Vertices[i + 2];
        a.Normal = b.Normal = c.Normal =
            glm::cross(Normalized(b.Position - a.Position), Normalized(c.Position - a.Position));
    }
    return flat;
}

Geometry ReadPrimitive(const GltfFile& file, const tinygltf::Primitive& primitive, const tinygltf::Material& material) {
    Geometry geometry{ReadVertices(file, primitive, material), {}};
    Indices& triangles = geometry.Triangles;
    if (primitive.indices >= 0) {
        triangles = file.Indices(primitive.indices);
    } else {
        triangles.resize(geometry.Vertices.size());
        std::iota(triangles.begin(), triangles.end(), 0);
    }
    // Must come before the swap below and before `Faceted`, as both step through the indices in
    // threes and the latter looks vertices up by them.
    if (primitive.mode != TINYGLTF_MODE_TRIANGLES || triangles.size() % 3 != 0 ||
        std::ranges::any_of(triangles, [&](std::uint32_t index) { return index >= geometry.Vertices.size(); })) {
        throw FormatException("A mesh of the model is not a list of triangles");
    }
    // Mirroring x turns each triangle's winding round, and swapping two corners turns it back. For
    // (0,0,0), (1,0,0), (0,1,0) the face normal is +z; mirrored alone it would be -z, and with the
    // swap it is +z again.
    for (std::size_t i = 0; i < triangles.size(); i += 3) std::swap(triangles[i + 1], triangles[i + 2]);
    // Absent normals were filled with zeros by `ReadVertices`, so they are worked out from the
    // faces.
    return primitive.attributes.contains("NORMAL") ? geometry : Faceted(geometry);
}

}  // namespace

const MeshReader::Result& MeshReader::Read(int mesh, int skin) {
    // The skin is part of the key because it decides the bind poses and can change the shader. If
    // `Build` throws, nothing is stored.
    const std::pair key(mesh, skin);
    if (!_meshes.contains(key)) _meshes.emplace(key, Build(mesh, skin));
    return _meshes.at(key);
}

MeshReader::Result MeshReader::Build(int mesh, int skin) {
    const tinygltf::Mesh& source = GltfFile::At(_file.Contents.meshes, mesh);
    const tinygltf::Material plain;
    Result result;
    std::vector<MeshVertex> vertices;
    std::vector<Indices> parts;
    for (const tinygltf::Primitive& primitive : source.primitives) {
        const auto& look = primitive.material < 0 ? plain : GltfFile::At(_file.Contents.materials, primitive.material);
        const Shared<Material> material = MaterialFor(look, skin >= 0);
        // `parts` and `result.Materials` run in parallel. A material not found gives an index
        // equal to the size, which opens a new part: primitives with materials A, B, A go to parts
        // 0, 1, 0.
        const std::size_t part = std::ranges::find(result.Materials, material) - result.Materials.begin();
        if (part == parts.size()) {
            result.Materials.Add(material);
            parts.emplace_back();
        }
        const Geometry geometry = ReadPrimitive(_file, primitive, look);
        // Indices count from the primitive's own first vertex, so they are moved up by the
        // vertices already gathered: after 100 of them, index 5 becomes 105. The insertion must
        // therefore follow this loop.
        for (const std::uint32_t index : geometry.Triangles)
            parts[part].push_back(std::uint32_t(vertices.size()) + index);
        vertices.insert(vertices.end(), geometry.Vertices.begin(), geometry.Vertices.end());
    }
    result.Mesh = New<Mesh>(std::move(vertices), parts, BindPoses(skin));
    result.Mesh->SetName(source.name);
    return result;
}

std::vector<Mat4> MeshReader::BindPoses(int skin) const {
    if (skin < 0) return {};
    const tinygltf::Skin& source = GltfFile::At(_file.Contents.skins, skin);
    std::vector<Mat4> poses;
    if (source.inverseBindMatrices >= 0) poses = _file.Matrices(source.inverseBindMatrices);
    // Ensures one pose for each joint: missing ones become the identity, and surplus ones are
    // dropped. With 3 joints and 2 matrices, the third joint gets the identity.
    poses.resize(source.joints.size(), Mat4(1));
    for (Mat4& pose : poses) pose = Mirrored(pose);
    return poses;
}

Shared<Material> MeshReader::MaterialFor(const tinygltf::Material& source, bool skinned) {
    const Shared<Shader> shader = Shader::Get(ShaderName(source, skinned));
    const Shared<Texture> texture = TextureAt(source.pbrMetallicRoughness.baseColorTexture.index);
    // Materials of the file that differ only in colour, emission or name share one, which keeps
    // the name of the first and lets their primitives merge into one part.
    for (const Shared<Material>& made : _materials) {
        if (made->Shader == shader && made->GetTexture("_MainTex") == texture &&
            made->DoubleSided == source.doubleSided)
            return made;
    }
    const Shared<Material> material = _materials.emplace_back(New<Material>(shader));
    material->SetName(source.name);
    material->DoubleSided = source.doubleSided;
    if (texture) material->SetTexture("_MainTex", texture);
    return material;
}

Shared<Texture> MeshReader::TextureAt(int index) {
    if (index < 0) return {};
    // Pictures are decoded on first use and kept by the texture's index, so an empty entry means
    // not loaded yet. A negative index stands for no texture.
    Shared<Texture>& texture = _textures[index];
    if (!texture) {
        texture = Texture::FromFile(_file.ImageBytes(GltfFile::At(_file.Contents.textures, index).source));
        texture->Repeats = true;
    }
    return texture;
}

}  // namespace Engine
