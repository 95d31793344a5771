/*
 * Resolves a material's numbers and its queue: its own value goes first, then the shader's.
 */
#include "engine/render/Material.h"

#include "core/types/Describe.h"

namespace Engine {
namespace {

PropertyId ScaleAndOffsetOf(PropertyId texture) {
    // "_MainTex" becomes "_MainTex_ST".
    return texture.Name() + "_ST";
}

}  // namespace

DESCRIBE(Material) {
    type.Base<DataAsset>().REQUIRED_FIELDS(Shader).FIELDS(Properties, RenderQueue, DoubleSided);
}

Shared<Material> Material::WithShader(std::string_view name) {
    return New<Material>(Engine::Shader::Get(name));
}

Shared<Material> Material::Copy() const {
    // Both materials share the shader but hold their own properties. A new field has to be copied
    // here too.
    auto copy = New<Material>(Shader);
    copy->SetName(Name());
    copy->Properties = Properties;
    copy->RenderQueue = RenderQueue;
    copy->DoubleSided = DoubleSided;
    return copy;
}

Vec2 Material::GetTextureOffset(PropertyId texture) const {
    const Vec4 scaleAndOffset = GetVector(ScaleAndOffsetOf(texture));
    return {scaleAndOffset.z, scaleAndOffset.w};
}

void Material::SetTextureOffset(PropertyId texture, Vec2 offset) {
    const PropertyId id = ScaleAndOffsetOf(texture);
    // All four numbers are written at once, so the scale in force is carried over, be it the
    // material's or the shader's. Scale (2, 2) with offset (0.5, 0) is stored as (2, 2, 0.5, 0);
    // with no value anywhere the scale is 1.
    const PropertyBlock::Value* current = Holder(id).Find(id);
    SetVector(id, Vec4(current ? Vec2(current->Vector) : Vec2(1), offset));
}

int Material::Queue() const {
    return RenderQueue.value_or(Shader ? Shader->Queue : RenderQueues::Opaque);
}

const PropertyBlock& Material::Holder(PropertyId id) const {
    // Without a shader even an unset property is looked up in the material's own block.
    return Shader && !Properties.Find(id) ? Shader->Defaults : Properties;
}

}  // namespace Engine
