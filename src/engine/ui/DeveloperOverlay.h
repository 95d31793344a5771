#pragma once

#include "engine/scene/Component.h"

namespace Engine {

/// A component that draws with Dear ImGui, over everything else. What its windows take of the pointer and the keyboard
/// does not reach the game. While none is enabled, ImGui costs nothing. A subclass that overrides `OnEnable` or
/// `OnDisable` calls these too.
class DeveloperOverlay : public Component {
public:
    static void Describe(TypeBuilder<DeveloperOverlay>& type);

    /// Each frame after the late updates, inside an ImGui frame.
    virtual void OnGui() = 0;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Engine
