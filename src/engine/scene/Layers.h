#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/types/TextForm.h"

namespace Engine {

/// A set of layers; bit i stands for layer i. In scene files: layer names, "all", "none", and "-Name" to leave one out.
struct LayerMask {
    std::uint32_t Bits = 0;

    static constexpr LayerMask All() { return {~0u}; }
    static constexpr LayerMask Of(int layer) { return {layer >= 0 && layer < 32 ? 1u << layer : 0}; }
    /// Empty when no layer has that name.
    static LayerMask Named(std::string_view name);

    constexpr bool Contains(int layer) const { return Bits & Of(layer).Bits; }
    constexpr LayerMask operator|(LayerMask other) const { return {Bits | other.Bits}; }
    constexpr LayerMask operator&(LayerMask other) const { return {Bits & other.Bits}; }
    constexpr LayerMask operator~() const { return {~Bits}; }
    constexpr LayerMask& operator|=(LayerMask other) { return *this = *this | other; }
    bool operator==(const LayerMask&) const = default;
};

/// Every object is on one of 32 layers. The first two are the engine's; the text resource "Layers" names those that
/// follow, one to a line.
namespace Layers {

inline constexpr int Count = 32;
inline constexpr int Default = 0;
inline constexpr int UI = 1;

std::optional<int> Find(std::string_view name);
/// Throws when no layer has that name.
int Get(std::string_view name);
/// Empty for a layer without a name.
std::string Name(int layer);

}  // namespace Layers
}  // namespace Engine

DECLARE_TEXT_FORM(Engine::LayerMask);
