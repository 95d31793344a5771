/*
 * Parses a binary glTF file and hands out its numbers and pictures after checking that they lie
 * within the file. An accessor leads to a view and the view to a buffer: `BytesOf` checks the view
 * against the buffer, and `Read` checks the accessor against the view, then passes each number to
 * a callback that assembles vectors, indices or matrices. What does not fit ends in a
 * `FormatException`.
 */
#include "engine/render/model/GltfFile.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace Engine {
namespace {

template <class T>
double Load(const std::uint8_t* bytes, bool normalized) {
    T value;
    // The bytes may lie at any address, so they are copied rather than read through a cast
    // pointer.
    std::memcpy(&value, bytes, sizeof value);
    // Signed types have one value more below zero than above: the byte -128 over 127 is about
    // -1.008, and is raised to -1.
    return normalized ? std::max(double(value) / std::numeric_limits<T>::max(), -1.0) : double(value);
}

double LoadNumber(const std::uint8_t* bytes, const tinygltf::Accessor& accessor) {
    switch (accessor.componentType) {
        case TINYGLTF_COMPONENT_TYPE_BYTE: return Load<std::int8_t>(bytes, accessor.normalized);
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: return Load<std::uint8_t>(bytes, accessor.normalized);
        case TINYGLTF_COMPONENT_TYPE_SHORT: return Load<std::int16_t>(bytes, accessor.normalized);
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: return Load<std::uint16_t>(bytes, accessor.normalized);
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: return Load<std::uint32_t>(bytes, false);
        case TINYGLTF_COMPONENT_TYPE_FLOAT: return Load<float>(bytes, false);
        default: throw FormatException("The model has numbers of an unknown kind");
    }
}

// Reports success without decoding, so that the parser goes on and pictures stay encoded until
// `ImageBytes` is asked for them.
bool KeepEncoded(tinygltf::Image*, int, std::string*, std::string*, int, int, const unsigned char*, int, void*) {
    return true;
}

}  // namespace

GltfFile::GltfFile(ByteView file) {
    tinygltf::TinyGLTF parser;
    parser.SetImageLoader(KeepEncoded, nullptr);
    parser.SetFsCallbacks({});
    std::string error, warning;
    // The parser takes the length as an `unsigned`, so a larger file is turned away before the
    // cast could shorten it.
    if (file.size() > std::numeric_limits<unsigned>::max() ||
        !parser.LoadBinaryFromMemory(&Contents, &error, &warning, file.data(), unsigned(file.size()))) {
        throw FormatException("Not a valid model: " + error);
    }
}

ByteView GltfFile::BytesOf(int bufferView) const {
    const tinygltf::BufferView& view = At(Contents.bufferViews, bufferView);
    const ByteView buffer = At(Contents.buffers, view.buffer).data;
    // The offset is checked first so that the subtraction cannot wrap. With 100 bytes, an offset
    // of 90 and a length of 20, 20 exceeds the 10 left and is refused.
    if (view.byteOffset > buffer.size() || view.byteLength > buffer.size() - view.byteOffset) {
        throw FormatException("A view of the model lies outside its buffer");
    }
    return buffer.subspan(view.byteOffset, view.byteLength);
}

template <class Take>
void GltfFile::Read(const tinygltf::Accessor& accessor, Take take) const {
    const ByteView bytes = BytesOf(accessor.bufferView);
    const int components = tinygltf::GetNumComponentsInType(accessor.type);
    const int size = tinygltf::GetComponentSizeInBytes(accessor.componentType);
    // `BytesOf` has already checked this view's index, so plain indexing will do.
    const int stride = accessor.ByteStride(Contents.bufferViews[accessor.bufferView]);
    // Has to precede the check below, where `count - 1` would wrap at zero.
    if (accessor.count == 0) return;
    // The last element needs room for its own numbers only, not a whole stride: three vectors of
    // 12 bytes, 16 apart, from offset 12 need 12 + 2 * 16 + 12 = 56 bytes.
    if (accessor.sparse.isSparse || components <= 0 || size <= 0 || stride <= 0 || accessor.count > bytes.size() ||
        accessor.byteOffset > bytes.size() ||
        accessor.byteOffset + (accessor.count - 1) * stride + components * size > bytes.size()) {
        throw FormatException("Numbers of the model lie outside their view");
    }
    for (std::size_t element = 0; element < accessor.count; ++element) {
        for (int component = 0; component < components; ++component) {
            const double value =
                LoadNumber(&bytes[accessor.byteOffset + element * stride + component * size], accessor);
            if (!std::isfinite(value)) throw FormatException("The model has a number that is not finite");
            take(component, value);
        }
    }
}

std::vector<Vec4> GltfFile::Vectors(int accessor) const {
    std::vector<Vec4> vectors;
    Read(At(Contents.accessors, accessor), [&](int component, double value) {
        // Relies on `Read` going element by element: component 0 opens a new vector. A position
        // (1, 2, 3) becomes (1, 2, 3, 1), and components past the fourth are dropped.
        if (component == 0) vectors.emplace_back(0, 0, 0, 1);
        if (component < 4) vectors.back()[component] = float(value);
    });
    return vectors;
}

std::vector<std::uint32_t> GltfFile::Indices(int accessor) const {
    std::vector<std::uint32_t> indices;
    Read(At(Contents.accessors, accessor),
         [&](int, double value) { indices.push_back(std::uint32_t(std::clamp(value, 0.0, 4e9))); });
    return indices;
}

std::vector<Mat4> GltfFile::Matrices(int accessor) const {
    std::vector<Mat4> matrices;
    Read(At(Contents.accessors, accessor), [&](int component, double value) {
        if (component == 0) matrices.emplace_back(1);
        // Matrices are stored column by column: component 6 is column 1, row 2.
        matrices.back()[component / 4][component % 4] = float(value);
    });
    return matrices;
}

ByteView GltfFile::ImageBytes(int image) const {
    return BytesOf(At(Contents.images, image).bufferView);
}

}  // namespace Engine
