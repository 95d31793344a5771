#pragma once

#include <cstdint>
#include <map>
#include <span>
#include <vector>

#include "engine/render/PropertyBlock.h"
#include "engine/render/gl/Object.h"

namespace Engine {
class Shader;
}

namespace Engine::Gl {

/// What the renderer switches on in a shader for one draw, as a set of bits. Each is a define of the same name.
using Features = std::uint32_t;
enum Feature : Features {
    Skinned = 1 << 0,
    Textured = 1 << 1,
    Lightmap = 1 << 2,
    PointLights = 1 << 3,
    DepthOfField = 1 << 4,
    Bloom = 1 << 5,
    Vignette = 1 << 6,
    ColorGrading = 1 << 7,
    Grain = 1 << 8,
    /// With `PointLights`, which alone means two.
    FourPointLights = 1 << 9,
    EightPointLights = 1 << 10,
    SmoothEdges = 1 << 11,
    /// With `Grain`, a grain of its own in each channel.
    ColoredGrain = 1 << 12,
    /// With `ColorGrading`, the graded colour only mixed in.
    PartialGrading = 1 << 13,
};

/// A shader compiled with some features. Setting a uniform that it does not have does nothing.
class Program {
public:
    /// Throws, with the compiler's message, when the shader is faulty, and when a `Still` one reads the clock, the
    /// lights or joints that it is not skinned with.
    Program(const Shader& shader, Features features);

    /// The setters need the program to be in use.
    void Use() const;
    bool Has(PropertyId id) const { return Find(id) != nullptr; }

    void Set(PropertyId id, Vec4 value) const { SetArray(id, &value.x, 1); }
    void Set(PropertyId id, Vec3 value) const { Set(id, Vec4(value, 0)); }
    void Set(PropertyId id, Vec2 value) const { Set(id, Vec4(value, 0, 0)); }
    void Set(PropertyId id, float value) const { Set(id, Vec4(value, 0, 0, 0)); }
    void Set(PropertyId id, const Mat4& value) const { SetArray(id, &value[0].x, 1); }
    void Set(PropertyId id, std::span<const Vec3> values) const { SetArray(id, &values.front().x, values.size()); }
    void Set(PropertyId id, std::span<const Vec4> values) const { SetArray(id, &values.front().x, values.size()); }
    void SetTexture(PropertyId id, const Object& texture) const;
    void SetTexture(PropertyId id, const Texture& texture) const;

    /// Sets each uniform whose name starts with "_" from the first of the blocks that has it; null blocks are skipped.
    void SetProperties(std::span<const PropertyBlock* const> blocks) const;
    /// Those uniforms.
    const std::vector<PropertyId>& Properties() const { return _properties; }
    /// What `SetProperties` sets that uniform from: null for zero.
    static const PropertyBlock::Value* ValueOf(std::span<const PropertyBlock* const> blocks, PropertyId id);

private:
    struct Uniform {
        PropertyId Id;
        int Location = -1;
        unsigned Type = 0;
        int TextureUnit = 0;
    };

    void FindUniforms();
    const Uniform* Find(PropertyId id) const;
    void SetArray(PropertyId id, const float* values, std::size_t count) const;
    bool SelectUnitOf(PropertyId id) const;

    Object _program{Object::Kind::Program};
    std::vector<Uniform> _uniformsById;
    std::vector<PropertyId> _properties;
};

/// Compiles each combination once.
class ProgramCache {
public:
    const Program& Get(const Shader& shader, Features features = 0);
    /// The same, in use.
    const Program& Use(const Shader& shader, Features features = 0);

private:
    std::map<std::pair<const Shader*, Features>, Program> _programs;
};

}  // namespace Engine::Gl
