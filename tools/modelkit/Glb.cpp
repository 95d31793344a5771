/*
 * Turns a Model into the bytes of a binary glTF file. The Encoder's constructor fills a tinygltf
 * model in a fixed order, first the nodes with their meshes, then the skin, then the clips, and
 * Bytes serialises the result. Vertices, indices, animation samples and textures are packed end to
 * end into a single buffer; views and accessors point into it and are named by their position in
 * growing lists. Geometry and motion pass through RightHanded on the way, because the game's space
 * is left-handed.
 */
#include <tiny_gltf.h>

#include <algorithm>
#include <glm/gtc/type_precision.hpp>
#include <sstream>

#include "modelkit/Model.h"

namespace ModelKit {
namespace {

constexpr glm::vec3 c_mirrorX(-1, 1, 1);

glm::vec3 RightHanded(glm::vec3 point) {
    return point * c_mirrorX;
}

// Mirroring in x keeps the turn about x and reverses those about y and z: a yaw of 90 degrees, (0,
// 0.707, 0, 0.707), becomes (0, -0.707, 0, 0.707). The result is in glTF's order with w last,
// while glm's quaternion constructor takes w first.
glm::vec4 RightHanded(glm::quat rotation) {
    return {rotation.x, -rotation.y, -rotation.z, rotation.w};
}

// The mirror is its own inverse, so this is the same transform expressed in mirrored space.
glm::mat4 RightHanded(const glm::mat4& transform) {
    const glm::mat4 mirror = glm::scale(glm::mat4(1), c_mirrorX);
    return mirror * transform * mirror;
}

// The element type follows the overload that fits, so quaternions come out as vec4. The overloads
// must be declared above this template, since lookup by argument type searches glm and not this
// namespace.
template <class T>
auto RightHanded(const std::vector<T>& values) {
    std::vector<decltype(RightHanded(values[0]))> mirrored;
    mirrored.reserve(values.size());
    for (const T& value : values) mirrored.push_back(RightHanded(value));
    return mirrored;
}

template <int Size>
std::vector<double> Numbers(glm::vec<Size, float> vector) {
    return {&vector.x, &vector.x + Size};
}

/// The vertices of the faces that share a material.
struct Batch {
    std::vector<glm::vec3> Positions, Normals;
    std::vector<glm::vec2> UVs;
    std::vector<glm::u16vec4> Colours;
    std::vector<glm::u8vec4> Joints;
    std::vector<glm::vec4> Weights;
    std::vector<uint32_t> Indices;

    // Corners are not shared between faces, because the normal and colour belong to the whole face
    // and would otherwise be smoothed across an edge.
    void Add(const Face& face) {
        const auto first = static_cast<uint32_t>(Positions.size());
        const glm::vec3 normal = face.Normal();
        // A face without area has no direction to write. Skipping it can leave a batch empty,
        // which AddMesh checks for.
        if (normal == glm::vec3(0)) return;
        for (const Vertex& corner : face.Corners) {
            Positions.push_back(RightHanded(corner.Position));
            Normals.push_back(RightHanded(normal));
            // glTF vertex colours are linear. Sixteen bits keep dark tones apart that eight linear
            // bits would merge.
            Colours.emplace_back(glm::round(glm::vec4(ToLinear(face.Surface.Colour), 1) * 65535.f));
            UVs.push_back(corner.UV);
            Joints.emplace_back(corner.Joints);
            Weights.push_back(corner.Weights);
        }
        for (uint32_t i = 2; i < face.Corners.size(); ++i) {
            // A fan from the first corner, with the last two indices swapped because mirroring x
            // reverses the winding: a quad gives 0 2 1 and 0 3 2.
            Indices.insert(Indices.end(), {first, first + i, first + i - 1});
        }
    }
};

class Encoder {
public:
    explicit Encoder(const Model& model) {
        _file.asset.version = "2.0";
        _file.defaultScene = 0;
        _file.scenes.emplace_back().name = "Scene";
        _file.buffers.emplace_back();
        // Nodes are added in list order, so a node has the same index here as in the model.
        // AddSkin and AddClip use the model's indices unchanged.
        for (const Node& node : model.Nodes) AddNode(node);
        if (model.JointCount > 0) AddSkin(model);
        for (const Clip& clip : model.Clips) AddClip(clip);
    }

    std::string Bytes() {
        std::ostringstream stream;
        tinygltf::TinyGLTF().WriteGltfSceneToStream(&_file, stream, false, true);
        return stream.str();
    }

private:
    // Appends the raw bytes to the buffer and returns the index of their view. Nothing is padded
    // here, so a list must fill a multiple of four bytes to keep the next one aligned. The element
    // types in use are 4, 8, 12, 16 or 64 bytes long; AddTexture pads its bytes itself.
    template <class T>
    int AddView(const std::vector<T>& values) {
        std::vector<unsigned char>& data = _file.buffers[0].data;
        tinygltf::BufferView& view = _file.bufferViews.emplace_back();
        view.buffer = 0;
        view.byteOffset = data.size();
        view.byteLength = values.size() * sizeof(T);
        const auto* bytes = reinterpret_cast<const unsigned char*>(values.data());
        data.insert(data.end(), bytes, bytes + view.byteLength);
        return static_cast<int>(_file.bufferViews.size()) - 1;
    }

    template <class T>
    int AddAccessor(const std::vector<T>& values, int type, int componentType = TINYGLTF_COMPONENT_TYPE_FLOAT) {
        tinygltf::Accessor& accessor = _file.accessors.emplace_back();
        // AddView grows the list of views and not that of accessors, so the reference stays valid.
        accessor.bufferView = AddView(values);
        accessor.type = type;
        accessor.componentType = componentType;
        accessor.count = values.size();
        return static_cast<int>(_file.accessors.size()) - 1;
    }

    // glTF requires the bounds of a position accessor. The list must not be empty, as the bounds
    // start from its first entry.
    int AddPositions(const std::vector<glm::vec3>& positions) {
        glm::vec3 low = positions[0], high = positions[0];
        for (const glm::vec3& position : positions) {
            low = glm::min(low, position);
            high = glm::max(high, position);
        }
        const int index = AddAccessor(positions, TINYGLTF_TYPE_VEC3);
        _file.accessors.back().minValues = Numbers(low);
        _file.accessors.back().maxValues = Numbers(high);
        return index;
    }

    int AddTexture(const std::string& png) {
        std::vector<unsigned char> bytes(png.begin(), png.end());
        // Rounds the length up to a multiple of four: 10 bytes become 12, and 12 stay 12.
        bytes.resize((bytes.size() + 3) / 4 * 4);
        tinygltf::Image& image = _file.images.emplace_back();
        image.mimeType = "image/png";
        image.bufferView = AddView(bytes);
        tinygltf::Sampler& sampler = _file.samplers.emplace_back();
        sampler.minFilter = sampler.magFilter = TINYGLTF_TEXTURE_FILTER_LINEAR;
        sampler.wrapS = sampler.wrapT = TINYGLTF_TEXTURE_WRAP_CLAMP_TO_EDGE;
        tinygltf::Texture& texture = _file.textures.emplace_back();
        // One index serves as image, sampler and texture because this method adds one entry to all
        // three lists together.
        return texture.source = texture.sampler = static_cast<int>(_file.textures.size()) - 1;
    }

    /// Faces that look alike share a material. The engine shows a glowing one in its vertex colour.
    int MaterialFor(const Node& node, int texture, bool glows) {
        tinygltf::Material material;
        material.name = glows ? "Glow" : "Lit";
        // The flag becomes 0 or 1, so emission is either black or full white.
        material.emissiveFactor = Numbers(glm::vec3(glows));
        material.pbrMetallicRoughness.metallicFactor = 0;
        material.pbrMetallicRoughness.baseColorFactor = {1, 1, 1, node.Opacity};
        material.pbrMetallicRoughness.baseColorTexture.index = texture;
        if (node.Opacity < 1) material.alphaMode = "BLEND";
        if (!node.Shader.empty()) {
            material.extras = tinygltf::Value(tinygltf::Value::Object{{"shader", tinygltf::Value(node.Shader)}});
        }
        // The whole material is compared, name and extras included. If there is no match, the
        // distance to the end is the index that push_back is about to fill.
        const auto found = std::ranges::find(_file.materials, material);
        const auto index = static_cast<int>(found - _file.materials.begin());
        if (found == _file.materials.end()) _file.materials.push_back(material);
        return index;
    }

    tinygltf::Primitive AddPrimitive(const Batch& batch, int material, const Node& node) {
        tinygltf::Primitive primitive;
        primitive.mode = TINYGLTF_MODE_TRIANGLES;
        primitive.material = material;
        primitive.indices = AddAccessor(batch.Indices, TINYGLTF_TYPE_SCALAR, TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT);
        auto& attributes = primitive.attributes;
        attributes["POSITION"] = AddPositions(batch.Positions);
        attributes["NORMAL"] = AddAccessor(batch.Normals, TINYGLTF_TYPE_VEC3);
        attributes["COLOR_0"] = AddAccessor(batch.Colours, TINYGLTF_TYPE_VEC4, TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT);
        // Tells readers to divide the integers by 65535, which brings them back to 0 to 1. This
        // must come before the next accessor is added, while back() is still the colours.
        _file.accessors.back().normalized = true;
        if (!node.Texture.empty()) attributes["TEXCOORD_0"] = AddAccessor(batch.UVs, TINYGLTF_TYPE_VEC2);
        if (node.IsSkinned) {
            attributes["JOINTS_0"] =
                AddAccessor(batch.Joints, TINYGLTF_TYPE_VEC4, TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE);
            attributes["WEIGHTS_0"] = AddAccessor(batch.Weights, TINYGLTF_TYPE_VEC4);
        }
        return primitive;
    }

    int AddMesh(const Node& node) {
        const int texture = node.Texture.empty() ? -1 : AddTexture(node.Texture);
        // The map is ordered, so faces that don't glow come first whatever the order of the mesh,
        // and the output stays the same between runs.
        std::map<bool, Batch> batches;
        for (const Face& face : node.Mesh.Faces) batches[face.Surface.Glows].Add(face);
        tinygltf::Mesh& mesh = _file.meshes.emplace_back();
        mesh.name = node.Name;
        for (const auto& [glows, batch] : batches) {
            if (!batch.Indices.empty())
                mesh.primitives.push_back(AddPrimitive(batch, MaterialFor(node, texture, glows), node));
        }
        return static_cast<int>(_file.meshes.size()) - 1;
    }

    void AddNode(const Node& source) {
        auto& siblings = source.Parent < 0 ? _file.scenes[0].nodes : _file.nodes.at(source.Parent).children;
        // The index is stored before the node is appended, because growing the list of nodes may
        // move it and leave `siblings` dangling. A parent that comes later in the model makes at()
        // throw.
        siblings.push_back(static_cast<int>(_file.nodes.size()));
        tinygltf::Node& node = _file.nodes.emplace_back();
        node.name = source.Name;
        if (!source.Mesh.Faces.empty()) node.mesh = AddMesh(source);
        if (source.IsSkinned) {
            // Skinned vertices are already in model space and are moved by the joints alone, so
            // the node gets no transform. Skin 0 is the one that AddSkin adds afterwards.
            node.skin = 0;
        } else {
            node.translation = Numbers(RightHanded(source.Position));
            node.rotation = Numbers(RightHanded(source.Rotation));
            // A scale along the axes is unchanged by mirroring.
            node.scale = Numbers(source.Scale);
        }
    }

    void AddSkin(const Model& model) {
        const std::vector<glm::mat4> rest = NodeTransforms(model);
        std::vector<glm::mat4> inverses;
        tinygltf::Skin& skin = _file.skins.emplace_back();
        for (int joint = 0; joint < model.JointCount; ++joint) {
            skin.joints.push_back(joint);
            // The inverse of a joint's rest transform takes a vertex from model space into the
            // joint's own space, from where the posed joint carries it along.
            inverses.push_back(glm::inverse(rest[joint]));
        }
        skin.inverseBindMatrices = AddAccessor(RightHanded(inverses), TINYGLTF_TYPE_MAT4);
    }

    /// Adds to the newest animation.
    template <class T>
    void AddChannel(int node, const char* property, const std::vector<T>& samples, float length) {
        if (samples.empty()) return;
        std::vector<float> times;
        times.reserve(samples.size());
        // Five samples over 2 seconds fall at 0, 0.5, 1, 1.5 and 2. The max keeps a single sample
        // from dividing by zero and puts it at 0.
        for (size_t i = 0; i < samples.size(); ++i) times.push_back(length * (i / std::max(1.f, samples.size() - 1.f)));
        tinygltf::Animation& animation = _file.animations.back();
        tinygltf::AnimationChannel& channel = animation.channels.emplace_back();
        channel.sampler = static_cast<int>(animation.samplers.size());
        channel.target_node = node;
        channel.target_path = property;
        tinygltf::AnimationSampler& sampler = animation.samplers.emplace_back();
        sampler.input = AddAccessor(times, TINYGLTF_TYPE_SCALAR);
        _file.accessors.back().minValues = {0};
        // glTF requires the bounds of key times, and these ascend from 0 to the last. They are set
        // before the samples are added, while back() is still the times.
        _file.accessors.back().maxValues = {times.back()};
        sampler.output = AddAccessor(samples, T::length() == 4 ? TINYGLTF_TYPE_VEC4 : TINYGLTF_TYPE_VEC3);
    }

    void AddClip(const Clip& clip) {
        using Json = tinygltf::Value;
        Json::Array markers;
        for (const Marker& marker : clip.Markers) {
            Json::Object event{{"method", Json(marker.Name)}, {"time", Json(double{marker.Time})}};
            if (!marker.Text.empty()) event["text"] = Json(marker.Text);
            markers.emplace_back(std::move(event));
        }
        // glTF animations have no field for looping or events, so both travel in the extras.
        Json::Object extras{{"loop", Json(clip.Loops)}};
        if (!markers.empty()) extras["events"] = Json(markers);
        // The animation must exist before the tracks are read, since AddChannel appends to the
        // last one.
        tinygltf::Animation& animation = _file.animations.emplace_back();
        animation.name = clip.Name;
        animation.extras = Json(extras);
        for (const Track& track : clip.Tracks) {
            AddChannel(track.Node, "translation", RightHanded(track.Positions), clip.Length);
            AddChannel(track.Node, "rotation", RightHanded(track.Rotations), clip.Length);
            AddChannel(track.Node, "scale", track.Scales, clip.Length);
        }
    }

    tinygltf::Model _file;
};

}  // namespace

std::string EncodeGlb(const Model& model) {
    return Encoder(model).Bytes();
}

}  // namespace ModelKit
