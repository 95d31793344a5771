#pragma once

#include "core/Core.h"

namespace Lumo::Sdk {

/// State that belongs to the game service and to no one player, such as a guild. Its id is the key it is loaded under.
class SharedModel : public Object {
public:
    /// Whether that player may hold this model.
    virtual bool Authorize(Guid playerId) const;

    static void Describe(TypeBuilder<SharedModel>& type);
};

}  // namespace Lumo::Sdk
