/*
 * Works out where a model's nodes are, merges its meshes in a given pose, and writes files. A pose
 * from NodeTransforms is meant to be passed to Flatten, which compares it with the rest pose to
 * bend the skinned meshes.
 */
#include "modelkit/Model.h"

#include <algorithm>
#include <cmath>
#include <fstream>

namespace ModelKit {
namespace {

template <class T>
void Sample(const std::vector<T>& samples, float progress, T& value) {
    // Takes the nearest sample without blending: with five samples, progress 0.4 gives 1.6 and so
    // sample 2. An empty list leaves the node's own value in place.
    if (!samples.empty()) value = samples[std::lround(progress * (samples.size() - 1))];
}

Mesh Deform(Mesh mesh, const std::vector<glm::mat4>& joints) {
    for (Face& face : mesh.Faces) {
        for (Vertex& corner : face.Corners) {
            glm::vec4 moved(0);
            for (int i = 0; i < 4; ++i) {
                // The weights should add up to 1, or the corner is pulled towards or away from the
                // origin.
                moved += joints[corner.Joints[i]] * glm::vec4(corner.Position, 1) * corner.Weights[i];
            }
            corner.Position = moved;
        }
    }
    return mesh;
}

}  // namespace

std::vector<glm::mat4> NodeTransforms(const Model& model, const Clip* clip, float time) {
    std::vector<glm::mat4> transforms;
    for (const Node& node : model.Nodes) {
        glm::vec3 position = node.Position, scale = node.Scale;
        glm::quat rotation = node.Rotation;
        if (clip) {
            // One matrix is pushed per node, so the count so far is the index of this node.
            const auto track = std::ranges::find(clip->Tracks, static_cast<int>(transforms.size()), &Track::Node);
            if (track != clip->Tracks.end()) {
                const float progress = std::clamp(time / clip->Length, 0.f, 1.f);
                Sample(track->Positions, progress, position);
                Sample(track->Rotations, progress, rotation);
                Sample(track->Scales, progress, scale);
            }
        }
        const glm::mat4 local = Placement(position, rotation, scale);
        // The parent's matrix must already be in the list, which is why parents come first.
        transforms.push_back(node.Parent < 0 ? local : transforms[node.Parent] * local);
    }
    return transforms;
}

Mesh Flatten(const Model& model, const std::vector<glm::mat4>& transforms) {
    std::vector<glm::mat4> joints = NodeTransforms(model);
    // Undoes the rest pose and then applies the new one. At rest the two cancel out, and a skinned
    // mesh stays as modelled.
    for (size_t i = 0; i < joints.size(); ++i) joints[i] = transforms[i] * glm::inverse(joints[i]);
    Mesh whole;
    for (size_t i = 0; i < model.Nodes.size(); ++i) {
        const Node& node = model.Nodes[i];
        if (node.IsSkinned) {
            whole.Append(Deform(node.Mesh, joints));
        } else {
            whole.Append(node.Mesh, transforms[i]);
        }
    }
    return whole;
}

void WriteFile(const std::filesystem::path& file, std::string_view bytes) {
    // A bare file name has an empty parent path; making it absolute first yields a real folder.
    std::filesystem::create_directories(std::filesystem::absolute(file).parent_path());
    std::ofstream stream(file, std::ios::binary);
    // Without the flush, a full disk might show only when the stream is destroyed, where the error
    // would be lost.
    if (!(stream << bytes << std::flush)) throw std::runtime_error(file.string() + ": cannot be written");
}

}  // namespace ModelKit
