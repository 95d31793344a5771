#pragma once

#include "core/Core.h"

namespace Engine {
class Image;
}

namespace Velmora::Model {
class CharacterStats;
}

namespace Velmora::Combat {

/// A status on a unit, as the player is told of it.
struct StatusSummary {
    /// Leaves out those that do nothing. Some that do have no name, and so no text.
    static List<StatusSummary> AllOf(const Model::CharacterStats& stats);

    /// The picture, and behind it a backing in the status's colour.
    void ShowIcon(const Handle<Engine::Image>& icon, const Handle<Engine::Image>& background) const;

    std::string Text;
    std::string IconId;
    /// In whole turns; below 1 when it is ending or has no duration.
    int32_t Duration = 0;
    int32_t StackCount = 0;
};

}  // namespace Velmora::Combat
