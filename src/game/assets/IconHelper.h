#pragma once

#include "engine/ui/graphics/Image.h"

namespace Velmora {

/// Shows one of a list of sprites.
class IconHelper final : public Engine::Component {
public:
    static void Describe(TypeBuilder<IconHelper>& type);

    List<Shared<Engine::Sprite>> IconTextures;

    /// An index outside the list shows the missing icon.
    void SetIcon(int32_t index);

private:
    Handle<Engine::Image> _iconHolder;
    Shared<Engine::Sprite> _missingIcon;
};

}  // namespace Velmora
