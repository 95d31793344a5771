#pragma once

#include "core/types/Enums.h"

namespace Kestrix::Sdk::Audio::Experimental {

/// The bed, which sets the tempo; what is layered on it; and what bridges a change.
enum class PartType : int32_t { Background, Lead, Transition };
ENUM_NAMES(PartType, Background, Lead, Transition);

/// `Start` marks the parts that open a track.
enum class PartIntensity : int32_t { Any, Low, Medium, High, Start };
ENUM_NAMES(PartIntensity, Any, Low, Medium, High, Start);

}  // namespace Kestrix::Sdk::Audio::Experimental
