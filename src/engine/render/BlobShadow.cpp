/*
 * Hands the view one dark patch per submit, faded by the material of the first mesh found below
 * its object.
 */
#include "engine/render/BlobShadow.h"

#include "core/types/Describe.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/frame/View.h"

namespace Engine {
namespace {

constexpr float c_heightAboveGround = 0.025f;
constexpr Color c_shadowColor = Color::FromRgb(0x070A14);

}  // namespace

DESCRIBE(BlobShadow) {
    type.Base<Renderer>().FIELDS(Radius, Opacity, Follow);
}

void BlobShadow::Submit(View& view) {
    // Only x and z come from `Follow`. With the owner at height 2 and hips at 3.1, the patch lies
    // at 2.025.
    Vec3 center = (Follow ? *Follow : Owner()).Position();
    center.y = Owner().Position().y + c_heightAboveGround;
    view.AddShadow(center, Radius * Owner().WorldScale().x, c_shadowColor.WithAlpha(Opacity * CasterFade()));
}

float BlobShadow::CasterFade() {
    // Searched again on each submit until one is found, so a mesh added later still counts.
    if (!_caster) _caster = GetComponentInChildren<MeshRenderer>();
    if (!_caster || _caster->SharedMaterials().empty()) return 1;

    static const PropertyId fade = "_Fade";
    const Shared<Material>& material = _caster->SharedMaterials().front();
    // A shader without a default for "_Fade" cannot dissolve, so its shadow keeps full strength.
    const bool dissolves = material && material->Shader && material->Shader->Defaults.Find(fade);
    return dissolves ? Clamp01(material->GetFloat(fade)) : 1;
}

}  // namespace Engine
