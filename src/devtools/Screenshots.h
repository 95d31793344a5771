#pragma once

#include "engine/platform/Folders.h"

namespace Velmora {

/// Where the tools leave their pictures.
inline std::filesystem::path ScreenshotFolder() {
    return Engine::Folders::PersistentData() / "Screenshots";
}

}  // namespace Velmora
