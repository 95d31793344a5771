#pragma once

#include "engine/scene/Maths.h"
#include "runtime/AssetHolder.h"

namespace Velmora {

/// The colours that code picks by name, from `assets/ux/ColorHolder.asset`.
class ColorHolder final : public Kestrix::Sdk::Core::AssetHolder<ColorHolder> {
public:
    static void Describe(TypeBuilder<ColorHolder>& type);

    OrderedMap<std::string, Engine::Color> Colors;

    /// Throws for an unknown name.
    Engine::Color GetColorByName(std::string_view name) const;
    Engine::Color GetAlignmentColor(int32_t alignmentId) const;
};

}  // namespace Velmora
