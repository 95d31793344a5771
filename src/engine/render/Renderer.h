#pragma once

#include "core/List.h"
#include "engine/render/PropertyBlock.h"
#include "engine/scene/Listed.h"

namespace Engine {

class Material;
class View;

/// A component that cameras see while it is enabled.
class Renderer : public Listed<Renderer> {
public:
    static void Describe(TypeBuilder<Renderer>& type);

    /// The materials as they are, perhaps shared with other renderers.
    const List<Shared<Material>>& SharedMaterials() const { return _materials; }
    void SetSharedMaterials(List<Shared<Material>> materials);
    /// Materials of its own, copied on the first call: changing them changes no other renderer.
    const List<Shared<Material>>& Materials();
    /// Takes these as its own, without copying them.
    void SetMaterials(List<Shared<Material>> materials);

    /// Hands the view what it can see of this renderer.
    virtual void Submit(View& view) = 0;

    /// Values that go before those of its materials.
    PropertyBlock Properties;

private:
    List<Shared<Material>> _materials;
    bool _ownsMaterials = false;
};

}  // namespace Engine
