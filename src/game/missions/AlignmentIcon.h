#pragma once

#include "engine/assets/Resources.h"
#include "engine/render/Sprite.h"

namespace Velmora {

/// 0 is the sign for any alignment.
inline Shared<Engine::Sprite> AlignmentIcon(int32_t alignment) {
    return Engine::Resources::Load<Engine::Sprite>(Format("icons/alignments/{0}", alignment));
}

}  // namespace Velmora
