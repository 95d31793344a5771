#pragma once

#include <map>
#include <vector>

#include "core/List.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace tinygltf {  // NOLINT(readability-identifier-naming): the library's own
struct Material;
}

namespace Engine {

class GltfFile;

/// Makes the meshes of a model file. A material's colour and glow go into the vertices, so that all primitives which
/// differ in nothing else become one part and one draw.
class MeshReader {
public:
    struct Result {
        Shared<Engine::Mesh> Mesh;
        List<Shared<Material>> Materials;
    };

    explicit MeshReader(const GltfFile& file) : _file(file) {}

    /// The skin is -1 for none. Nodes that show the same mesh share it.
    const Result& Read(int mesh, int skin);

private:
    Result Build(int mesh, int skin);
    std::vector<Mat4> BindPoses(int skin) const;
    Shared<Material> MaterialFor(const tinygltf::Material& source, bool skinned);
    Shared<Texture> TextureAt(int index);

    const GltfFile& _file;
    std::map<std::pair<int, int>, Result> _meshes;
    std::map<int, Shared<Texture>> _textures;
    std::vector<Shared<Material>> _materials;
};

}  // namespace Engine
