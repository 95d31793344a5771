/*
 * Keeps a renderer's materials, shared until the renderer asks for its own.
 */
#include "engine/render/Renderer.h"

#include <utility>

#include "core/types/Describe.h"
#include "engine/render/Material.h"

namespace Engine {

DESCRIBE(Renderer) {
    type.Base<Component>().Field("Materials", &Renderer::_materials).FIELDS(Properties);
}

void Renderer::SetSharedMaterials(List<Shared<Material>> materials) {
    _materials = std::move(materials);
    // Makes the next call of Materials copy again.
    _ownsMaterials = false;
}

const List<Shared<Material>>& Renderer::Materials() {
    // The exchange returns the old flag and sets it, so the copying runs once until shared
    // materials are set again. Empty slots stay empty.
    if (!std::exchange(_ownsMaterials, true)) {
        for (Shared<Material>& material : _materials) {
            if (material) material = material->Copy();
        }
    }
    return _materials;
}

void Renderer::SetMaterials(List<Shared<Material>> materials) {
    _materials = std::move(materials);
    _ownsMaterials = true;
}

}  // namespace Engine
