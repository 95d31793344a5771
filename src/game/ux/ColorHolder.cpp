/*
 * Looks colours up by name in a map filled from the asset's described field.
 */
#include "game/ux/ColorHolder.h"

#include "core/types/Describe.h"

namespace Velmora {

DESCRIBE(ColorHolder) {
    type.Base<AssetHolder>().FIELDS(Colors);
}

Engine::Color ColorHolder::GetColorByName(std::string_view name) const {
    if (const Engine::Color* color = Colors.Find(name)) return *color;
    throw KeyNotFoundException(Format("Color name not found, name: {0}", name));
}

// Id 3 reads the entry "Alignment_3"; an id without an entry throws like any unknown name.
Engine::Color ColorHolder::GetAlignmentColor(int32_t alignmentId) const {
    return GetColorByName(Format("Alignment_{0}", alignmentId));
}

}  // namespace Velmora
