#pragma once

#include "core/Optional.h"
#include "engine/render/Shader.h"

namespace Engine {

/// A shader and the values of its properties. The values stay when the shader is swapped; one that is not set reads as
/// the shader's default.
class Material : public DataAsset {
public:
    static void Describe(TypeBuilder<Material>& type);

    Material() = default;
    explicit Material(Shared<Engine::Shader> shader) : Shader(std::move(shader)) {}
    /// Throws when there is no such shader.
    static Shared<Material> WithShader(std::string_view name);
    Shared<Material> Copy() const;

    void SetFloat(PropertyId id, float value) { Properties.SetFloat(id, value); }
    void SetColor(PropertyId id, Color value) { Properties.SetColor(id, value); }
    void SetVector(PropertyId id, Vec4 value) { Properties.SetVector(id, value); }
    void SetTexture(PropertyId id, Shared<Texture> value) { Properties.SetTexture(id, std::move(value)); }
    float GetFloat(PropertyId id) const { return Holder(id).GetFloat(id); }
    Color GetColor(PropertyId id) const { return Holder(id).GetColor(id); }
    Vec4 GetVector(PropertyId id) const { return Holder(id).GetVector(id); }
    Shared<Texture> GetTexture(PropertyId id) const { return Properties.GetTexture(id); }

    /// Shaders see it in the last two numbers of the property "<texture>_ST"; the first two are the scale.
    Vec2 GetTextureOffset(PropertyId texture) const;
    void SetTextureOffset(PropertyId texture, Vec2 offset);

    int Queue() const;

    /// Without one nothing is drawn.
    Shared<Engine::Shader> Shader;
    PropertyBlock Properties;
    /// Replaces the shader's queue.
    Optional<int> RenderQueue;
    bool DoubleSided = false;

private:
    const PropertyBlock& Holder(PropertyId id) const;
};

}  // namespace Engine
