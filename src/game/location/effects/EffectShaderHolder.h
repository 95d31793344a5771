#pragma once

#include "game/location/effects/EffectShaderType.h"
#include "runtime/AssetHolder.h"

namespace Engine {
class Material;
class Renderer;
class Shader;
}  // namespace Engine

namespace Velmora {

/// Switches materials between a shader and its variants for highlighting and for fading. A shader that is in no set
/// stays.
class EffectShaderHolder final : public Kestrix::Sdk::Core::AssetHolder<EffectShaderHolder> {
public:
    struct EffectShaderSet {
        static void Describe(TypeBuilder<EffectShaderSet>& type);

        Shared<Engine::Shader> Normal;
        Shared<Engine::Shader> Indicator;
        Shared<Engine::Shader> Dissolve;

        /// `Normal` in place of a variant that is missing.
        Shared<Engine::Shader> GetShader(EffectShaderType type) const;
    };

    static void Describe(TypeBuilder<EffectShaderHolder>& type);

    /// The first set that has the shader; without one, a set of that shader alone.
    EffectShaderSet operator[](const Shared<Engine::Shader>& shader) const;

    /// Gives the renderer materials of its own first.
    void SetShader(Engine::Renderer& renderer, EffectShaderType type) const;
    void SetShader(Engine::Material& material, EffectShaderType type) const;

private:
    List<EffectShaderSet> _shaderSets;
};

}  // namespace Velmora
