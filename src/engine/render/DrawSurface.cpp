#include "engine/render/DrawSurface.h"

#include <utility>

namespace Engine {
namespace {

// Not kept per host, as a surface need not belong to a scene and may outlive one.
std::vector<DrawSurface*>& Surfaces() {
    static std::vector<DrawSurface*> surfaces;
    return surfaces;
}

}  // namespace

void DrawSurface::Show() {
    if (!std::exchange(_shown, true)) Surfaces().push_back(this);
}

void DrawSurface::Hide() {
    if (std::exchange(_shown, false)) std::erase(Surfaces(), this);
}

const std::vector<DrawSurface*>& DrawSurface::Shown() {
    return Surfaces();
}

}  // namespace Engine
