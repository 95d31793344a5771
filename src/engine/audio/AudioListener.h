#pragma once

#include "engine/scene/Component.h"

namespace Engine {

/// The ears in the scene. Of several, the one enabled last hears; with none, every sound is heard as if it had no
/// place.
class AudioListener final : public Component {
public:
    static void Describe(TypeBuilder<AudioListener>& type);

private:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Engine
