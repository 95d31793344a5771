#pragma once

#include <filesystem>

#include "modelkit/Mesh.h"

namespace ModelKit {

struct Node {
    std::string Name;
    int Parent = -1;  ///< comes earlier in the list
    glm::vec3 Position{0};
    glm::quat Rotation{1, 0, 0, 0};
    glm::vec3 Scale{1};
    Mesh Mesh{};
    /// The mesh is in model space, and its vertices name joints by their index among the nodes.
    bool IsSkinned = false;
    /// The engine's shader, if not the usual one.
    std::string Shader{};
    float Opacity = 1;
    /// The bytes of a PNG file, which the vertices' UVs point into.
    std::string Texture{};
};

/// Evenly spaced samples over a whole clip. An empty list leaves that property of the node alone.
struct Track {
    int Node = 0;
    std::vector<glm::vec3> Positions{};
    std::vector<glm::quat> Rotations{};
    std::vector<glm::vec3> Scales{};
};

struct Marker {
    std::string Name;
    float Time = 0;
    /// The argument of the method that it calls.
    std::string Text{};
};

struct Clip {
    std::string Name;
    float Length = 0;
    bool Loops = false;
    std::vector<Track> Tracks{};
    std::vector<Marker> Markers{};
};

struct Model {
    std::vector<Node> Nodes;
    /// This many nodes, from the first, are the skeleton of the skinned meshes.
    int JointCount = 0;
    std::vector<Clip> Clips{};
};

/// Where the nodes are in model space: at rest, or at the sample of a clip nearest to `time`.
std::vector<glm::mat4> NodeTransforms(const Model& model, const Clip* clip = nullptr, float time = 0);
/// All meshes of a model as one, with the nodes at `transforms`.
Mesh Flatten(const Model& model, const std::vector<glm::mat4>& transforms);

/// The bytes of a binary glTF file, the same on every run. The format is right-handed, so x is negated.
std::string EncodeGlb(const Model& model);

/// Makes the file's folder if need be, and throws when the bytes cannot be written.
void WriteFile(const std::filesystem::path& file, std::string_view bytes);

}  // namespace ModelKit
