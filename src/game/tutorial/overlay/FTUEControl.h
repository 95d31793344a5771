#pragma once

#include "core/Core.h"
#include "core/types/Enums.h"

// A step names these in its cells.
namespace Velmora {

enum class FTUEControl {
    // NOLINTBEGIN(readability-identifier-naming)
    FTUEControl_TextOnly,
    FTUEControl_TextOnlyWithDismissButton,
    FTUEControl_HighlightOnly,
    FTUEControl_TextHighlight,
    FTUEControl_TextHighlightWithDismissButton,
    FTUEControl_HighlightForce,
    FTUEControl_TextHighlightForce,
    FTUEControl_TextHighlightForceHold,
    FTUEControl_PopUp,
    FTUEControl_Enable,
    FTUEControl_MakeVisible,
    FTUEControl_ExternalTrigger,
    FTUEControl_Undefined,
    // NOLINTEND(readability-identifier-naming)
};
ENUM_NAMES(FTUEControl, FTUEControl_TextOnly, FTUEControl_TextOnlyWithDismissButton, FTUEControl_HighlightOnly,
           FTUEControl_TextHighlight, FTUEControl_TextHighlightWithDismissButton, FTUEControl_HighlightForce,
           FTUEControl_TextHighlightForce, FTUEControl_TextHighlightForceHold, FTUEControl_PopUp, FTUEControl_Enable,
           FTUEControl_MakeVisible, FTUEControl_ExternalTrigger, FTUEControl_Undefined);

/// In the overlay's own panel, or as a dialogue of the story.
enum class TextDeliveryType { FTUE, Narrative };
ENUM_NAMES(TextDeliveryType, FTUE, Narrative);

/// Where the text panel goes: an edge of the screen, or that side of the highlighted widget.
enum class AnchorDirection { Top, Left, Right, Bottom, Undefined };
ENUM_NAMES(AnchorDirection, Top, Left, Right, Bottom, Undefined);

}  // namespace Velmora
