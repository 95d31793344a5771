#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/Shared.h"
#include "engine/scene/Maths.h"

namespace Engine {

class Texture;

/// The name of a shader property as a number. Keep one in a static where it is used every frame.
class PropertyId {
public:
    PropertyId() = default;
    PropertyId(std::string_view name);
    PropertyId(const char* name) : PropertyId(std::string_view(name)) {}
    PropertyId(const std::string& name) : PropertyId(std::string_view(name)) {}

    const std::string& Name() const;
    /// Small and dense.
    std::size_t Index() const { return _index; }

    bool operator==(const PropertyId&) const = default;

private:
    std::size_t _index = 0;
};

/// Values for a shader's properties. One that is not set reads as zero or as no texture.
class PropertyBlock {
public:
    struct Value {
        PropertyId Id;
        Vec4 Vector;
        Shared<Engine::Texture> Texture;
    };

    void SetFloat(PropertyId id, float value) { SetVector(id, {value, 0, 0, 0}); }
    void SetColor(PropertyId id, Color value) { SetVector(id, value.ToVec4()); }
    void SetVector(PropertyId id, Vec4 value) { Slot(id).Vector = value; }
    void SetTexture(PropertyId id, Shared<Texture> value) { Slot(id).Texture = std::move(value); }
    /// From "#RRGGBB", "#RRGGBBAA", one to four numbers apart by spaces, or a texture's name. Throws on anything else.
    void SetFromText(PropertyId id, std::string_view text);

    float GetFloat(PropertyId id) const { return GetVector(id).x; }
    Color GetColor(PropertyId id) const;
    Vec4 GetVector(PropertyId id) const;
    Shared<Texture> GetTexture(PropertyId id) const;

    const Value* Find(PropertyId id) const;
    const std::vector<Value>& Values() const { return _values; }

private:
    Value& Slot(PropertyId id);

    std::vector<Value> _values;
};

/// What every shader sees of a property that neither the renderer nor the material sets.
PropertyBlock& ShaderGlobals();

}  // namespace Engine

/// In scene files: "_Color=#FF8000; _Glow=1; _MainTex=Smoke". A value that starts with a letter names a texture.
template <>
struct Core::TextForm<Engine::PropertyBlock> {
    static std::string Print(const Engine::PropertyBlock& block);
    static Engine::PropertyBlock Parse(std::string_view text);
};
