/*
 * Turns a parsed glTF file into a template in three passes. The first makes an object for each
 * node reached from the scene, the second adds renderers to those with a mesh, and the third reads
 * the animations as clips. Renderers have to wait for the whole tree, because a skin refers to
 * joint objects anywhere in it. Meshes and clips are collected in the template's Parts, meshes
 * first. Poses and keys are mirrored as they are read, so nothing after this has to know the
 * file's own handedness.
 */
#include "engine/render/model/Model.h"

#include <algorithm>

#include "engine/animation/AnimationClip.h"
#include "engine/assets/Template.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/model/GltfFile.h"
#include "engine/render/model/MeshReader.h"

namespace Engine {
namespace {

// Limits the recursion of AddNode, so that a long chain of nodes cannot exhaust the stack. Top
// nodes have depth 0, so depth 128 is still accepted and 129 throws.
constexpr int c_maxNodeDepth = 128;

// Numbers replace the leading components and the rest keep their default: three numbers leave w as
// it was, and an empty list returns the default whole. Numbers after the fourth are ignored.
Vec4 VectorOr(const std::vector<double>& numbers, Vec4 vector) {
    for (int i = 0; i < std::min(int(numbers.size()), 4); ++i) vector[i] = float(numbers[i]);
    return vector;
}

// Needs 16 numbers, which Place checks. They come column by column, so number 13 lands in column
// 3, row 1: the y of the translation. Only position, rotation and scale are kept; a shear is lost.
void PlaceByMatrix(SceneObject& object, const std::vector<double>& numbers) {
    Mat4 matrix;
    for (int i = 0; i < 16; ++i) matrix[i / 4][i % 4] = float(numbers[i]);
    matrix = Mirrored(matrix);
    const Vec3 x = matrix[0], y = matrix[1], z = matrix[2];
    // A rotation cannot express axes of the opposite handedness, so the flip goes into the x
    // scale. Axes (-2,0,0), (0,1,0), (0,0,1) have a triple product of -2 and give the scale
    // (-2,1,1). The rotation below is made from y and z alone and so does not see the flip.
    const Vec3 scale{glm::length(x) * Sign(glm::dot(x, glm::cross(y, z))), glm::length(y), glm::length(z)};
    object.SetLocalPose(matrix[3], LookRotation(z, y), scale);
}

// A full matrix takes precedence over separate values. Without one, each missing value falls back
// to its identity: no turn, no offset, scale 1.
void Place(SceneObject& object, const tinygltf::Node& node) {
    if (node.matrix.size() == 16) return PlaceByMatrix(object, node.matrix);
    const Vec4 rotation = MirroredRotation(VectorOr(node.rotation, {0, 0, 0, 1}));
    // The file orders a quaternion x, y, z, w, but this constructor takes w first.
    object.SetLocalPose(Mirrored(VectorOr(node.translation, {})), Quat(rotation.w, rotation.x, rotation.y, rotation.z),
                        VectorOr(node.scale, Vec4(1)));
}

class TreeBuilder {
public:
    TreeBuilder(const GltfFile& file, Template& model) : _file(file.Contents), _meshes(file), _model(model) {}

    // A file without scenes leaves just the root. The default scene is -1 when the file names
    // none, and the first scene is used then.
    void Build() {
        if (_file.scenes.empty()) return;
        for (const int node : GltfFile::At(_file.scenes, std::max(_file.defaultScene, 0)).nodes)
            AddNode(node, _model.Root(), 0);
        for (const auto& [node, object] : _objects) {
            if (_file.nodes[node].mesh >= 0) AddRenderer(_file.nodes[node], *object);
        }
    }

private:
    // A node may be reached only once. A second visit means that it has two parents or is its own
    // ancestor, and either throws.
    void AddNode(int index, SceneObject& parent, int depth) {
        const tinygltf::Node& node = GltfFile::At(_file.nodes, index);
        if (_objects.contains(index) || depth > c_maxNodeDepth)
            throw FormatException("The nodes of the model are not a tree");
        // Recorded before its children are visited, so that a child leading back to this node is
        // caught at once.
        SceneObject& object = *(_objects[index] = SceneObject::Create(node.name, parent));
        Place(object, node);
        for (const int child : node.children) AddNode(child, object, depth + 1);
    }

    void AddRenderer(const tinygltf::Node& node, SceneObject& object) {
        const MeshReader::Result& mesh = _meshes.Read(node.mesh, node.skin);
        MeshRenderer& renderer = node.skin >= 0 ? AddSkin(node.skin, object) : *object.AddComponent<MeshRenderer>();
        renderer.Mesh = mesh.Mesh;
        renderer.SetSharedMaterials(mesh.Materials);
        // Several nodes can get the same mesh from the reader, but it is listed as a part once.
        if (std::ranges::count(_model.Parts, Shared<Asset>(mesh.Mesh)) == 0) _model.Parts.push_back(mesh.Mesh);
    }

    // Joints are added in the skin's order, because the vertices refer to them by their position
    // in that list. A joint outside the loaded scene has no object, and the model is refused.
    MeshRenderer& AddSkin(int skin, SceneObject& object) {
        SkinnedMeshRenderer& renderer = *object.AddComponent<SkinnedMeshRenderer>();
        for (const int joint : GltfFile::At(_file.skins, skin).joints) {
            if (!_objects.contains(joint)) throw FormatException("A joint of the model is not in its scene");
            renderer.Joints.Add(_objects[joint]);
        }
        return renderer;
    }

    const tinygltf::Model& _file;
    MeshReader _meshes;
    Template& _model;
    std::map<int, Handle<SceneObject>> _objects;
};

// The track finds its target by the node's name, not its index. Any path other than rotation and
// translation is taken for scale, which is why ReadClip leaves out weights before calling this.
AnimationTrack ReadTrack(const GltfFile& file, const tinygltf::AnimationChannel& channel,
                         const tinygltf::AnimationSampler& sampler) {
    const bool turns = channel.target_path == "rotation", moves = channel.target_path == "translation";
    AnimationTrack track{.Target = GltfFile::At(file.Contents.nodes, channel.target_node).name,
                         .Field = turns   ? "Orientation"
                                  : moves ? "Position"
                                          : "Scale",
                         .Ease = sampler.interpolation == "STEP" ? Ease::Step : Ease::Linear,
                         .Optional = true};

    // A spline stores each value between its two tangents, which are dropped.
    const std::vector<Vec4> times = file.Vectors(sampler.input), values = file.Vectors(sampler.output);
    // With a stride of 3 the value of key i is at 3 * i + 1, so two keys use values 1 and 4 of
    // six. With a stride of 1, stride / 2 is 0 and the index is simply i.
    const std::size_t stride = sampler.interpolation == "CUBICSPLINE" ? 3 : 1;
    // The exact count keeps every index in the loop below within range. Keys may share a time, but
    // must not go back.
    if (times.empty() || values.size() != times.size() * stride ||
        !std::ranges::is_sorted(times, {}, [](Vec4 time) { return time.x; })) {
        throw FormatException("An animation of the model has keys that do not fit");
    }
    for (std::size_t i = 0; i < times.size(); ++i) {
        Vec4 value = values[i * stride + stride / 2];
        // Mirroring negates x for positions and changes rotations, while scales stay as they are.
        if (moves) value.x = -value.x;
        if (turns) value = MirroredRotation(value);
        // A quaternion and its negative are the same turn, but blending between opposite signs
        // would go the long way round. Comparing with the key already stored carries a flip
        // onwards: (0,0,0,1) followed by (0,0,0,-1) is stored as (0,0,0,1) twice.
        if (turns && i > 0 && glm::dot(value, track.Keys.back().Value) < 0) value = -value;
        track.Keys.push_back({times[i].x, value});
    }
    return track;
}

// Gives an empty value for a missing name, and also when the object is itself empty, so lookups
// can be chained without checks. It is static because a reference to it is returned.
const tinygltf::Value& Member(const tinygltf::Value& object, const std::string& name) {
    static const tinygltf::Value absent;
    return object.Has(name) ? object.Get(name) : absent;
}

Shared<AnimationClip> ReadClip(const GltfFile& file, const tinygltf::Animation& animation) {
    const auto clip = New<AnimationClip>();
    clip->SetName(animation.name);
    for (const tinygltf::AnimationChannel& channel : animation.channels) {
        if (channel.target_path == "weights") continue;
        clip->Tracks.push_back(ReadTrack(file, channel, GltfFile::At(animation.samplers, channel.sampler)));
    }
    // Looping and events come from the animation's free-form extras. What is left out reads as
    // false, 0 or empty text, so a clip without extras plays once and has no events.
    clip->Loops = Member(animation.extras, "loop").Get<bool>();
    for (const tinygltf::Value& event : Member(animation.extras, "events").Get<tinygltf::Value::Array>()) {
        // The time may be written as a whole number or a fraction, and GetNumberAsDouble accepts
        // both.
        clip->Events.push_back({float(Member(event, "time").GetNumberAsDouble()),
                                Member(event, "method").Get<std::string>(), Member(event, "text").Get<std::string>(),
                                Member(event, "int").Get<int>()});
    }
    clip->FitToContents();
    return clip;
}

}  // namespace

Shared<Template> ReadModel(ByteView bytes, std::string name) {
    const GltfFile file(bytes);
    const auto model = New<Template>(std::move(name));
    TreeBuilder(file, *model).Build();
    for (const tinygltf::Animation& animation : file.Contents.animations)
        model->Parts.push_back(ReadClip(file, animation));
    return model;
}

}  // namespace Engine
