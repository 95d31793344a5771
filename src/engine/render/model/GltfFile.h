#pragma once

#include <tiny_gltf.h>

#include <cstdint>
#include <vector>

#include "core/Errors.h"
#include "core/io/Bytes.h"
#include "engine/scene/Maths.h"

namespace Engine {

/// A parsed glTF file whose numbers are not yet trusted. Only the model reader includes this.
class GltfFile {
public:
    explicit GltfFile(ByteView file);

    /// Each element as floats; components that it lacks are those of (0, 0, 0, 1).
    std::vector<Vec4> Vectors(int accessor) const;
    std::vector<std::uint32_t> Indices(int accessor) const;
    std::vector<Mat4> Matrices(int accessor) const;
    /// Of a picture stored in the file.
    ByteView ImageBytes(int image) const;

    template <class T>
    static const T& At(const std::vector<T>& items, int index) {
        if (index < 0 || std::size_t(index) >= items.size())
            throw FormatException("The model refers to something that it lacks");
        return items[index];
    }

    tinygltf::Model Contents;

private:
    ByteView BytesOf(int bufferView) const;
    /// Calls `take(component, value)` for every number, element by element.
    template <class Take>
    void Read(const tinygltf::Accessor& accessor, Take take) const;
};

/// From the file's right-handed axes to ours, by negating x.
inline Vec3 Mirrored(Vec3 vector) {
    return {-vector.x, vector.y, vector.z};
}

inline Vec4 MirroredRotation(Vec4 xyzw) {
    return {xyzw.x, -xyzw.y, -xyzw.z, xyzw.w};
}

inline Mat4 Mirrored(const Mat4& matrix) {
    const Mat4 mirror = Compose({}, {}, {-1, 1, 1});
    return mirror * matrix * mirror;
}

}  // namespace Engine
