/*
 * Changes a material's shader to another variant from the same set. The shader the material wears
 * now is the key to the set, and any member of the set will do, so a switch works from one variant
 * straight to another and back to `Normal` without a record of what was there before.
 */
#include "game/location/effects/EffectShaderHolder.h"

#include "core/types/Describe.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"

namespace Velmora {

using namespace Engine;

DESCRIBE(EffectShaderHolder::EffectShaderSet) {
    type.REQUIRED_FIELDS(Normal).FIELDS(Indicator, Dissolve);
}

Shared<Shader> EffectShaderHolder::EffectShaderSet::GetShader(EffectShaderType type) const {
    if (type == EffectShaderType::Indicator && Indicator) return Indicator;
    if (type == EffectShaderType::Dissolve && Dissolve) return Dissolve;
    return Normal;
}

DESCRIBE(EffectShaderHolder) {
    type.Base<AssetHolder>().FIELDS(_shaderSets);
}

EffectShaderHolder::EffectShaderSet EffectShaderHolder::operator[](const Shared<Shader>& shader) const {
    for (const EffectShaderSet& set : _shaderSets) {
        // A null shader must match nothing: it would equal an absent variant and bring in the
        // `Normal` of an unrelated set.
        if (shader && (shader == set.Normal || shader == set.Indicator || shader == set.Dissolve)) return set;
    }
    return {shader, shader, shader};
}

void EffectShaderHolder::SetShader(Renderer& renderer, EffectShaderType type) const {
    for (const auto& material : renderer.Materials()) SetShader(*material, type);
}

void EffectShaderHolder::SetShader(Material& material, EffectShaderType type) const {
    material.Shader = (*this)[material.Shader].GetShader(type);
}

}  // namespace Velmora
