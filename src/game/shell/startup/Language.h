#pragma once

#include <string>

namespace Velmora::Language {

/// Offers the configured languages, and applies the one that this device last used.
void ApplyStored();
/// Without a code it takes that of the player's settings, and for one that is not offered, the default.
void Apply(std::string code);

}  // namespace Velmora::Language
