#pragma once

namespace Velmora {

/// The variants of a shader that a material can be switched between.
enum class EffectShaderType { Normal, Indicator, Dissolve };

}  // namespace Velmora
