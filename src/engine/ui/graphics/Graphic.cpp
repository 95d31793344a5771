/*
 * Keeps a graphic's triangles between frames and rebuilds them in Draw only when something they
 * depend on has changed. Fade alpha and state tint are multiplied in at draw time instead, so
 * changing them needs a repaint but no rebuild. Running fades sit in a list per host, which
 * StepFades works through in the animation phase.
 */
#include "engine/ui/graphics/Graphic.h"

#include <algorithm>

#include "core/types/Describe.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/scene/Host.h"
#include "engine/scene/Time.h"
#include "engine/text/GlyphAtlas.h"
#include "engine/ui/graphics/Painter.h"

namespace Engine {
namespace {

struct Fades {
    std::vector<Handle<Graphic>> Running;
};

const FrameHook s_fades{Phase::Animation, &Graphic::StepFades};

}  // namespace

struct Graphic::Built {
    UiMesh Mesh;
    Rect Bounds;
    Vec2 Size;
    float Density = 0;
    int AtlasGeneration = 0;
};

DESCRIBE(Graphic) {
    type.Base<WidgetPart>()
        .Property("Color", &Graphic::GetColor, &Graphic::SetColor)
        .Property("Material", &Graphic::GetMaterial, &Graphic::SetMaterial);
}

Graphic::Graphic() = default;
// Defined here because the unique_ptr can only delete Built where that type is complete.
Graphic::~Graphic() = default;

void Graphic::CrossFadeAlpha(float target, float seconds) {
    _fade = {seconds > 0 ? _fade.Alpha : target, target, seconds};
    InvalidatePicture();
    auto& running = PerHost<Fades>().Running;
    if (seconds > 0 && std::ranges::find(running, Handle<Graphic>(this)) == running.end()) running.emplace_back(this);
}

void Graphic::StepFades() {
    std::erase_if(PerHost<Fades>().Running, [](const Handle<Graphic>& graphic) {
        if (!graphic || graphic->_fade.SecondsLeft <= 0) return true;
        Fade& fade = graphic->_fade;
        // Dividing by the time left keeps the speed even: from 1 to 0 in 1 s at 0.25 s a frame,
        // the shares 1/4 and then 1/3 give 0.75 and 0.5.
        fade.Alpha = Lerp(fade.Alpha, fade.Target, Time::UnscaledDelta() / fade.SecondsLeft);
        fade.SecondsLeft -= Time::UnscaledDelta();
        graphic->InvalidatePicture();
        return false;
    });
}

Vec2 Graphic::MeshSize(const Painter& painter) const {
    return painter.SnappedSize();
}

void Graphic::InvalidateMesh() {
    _meshIsStale = true;
    InvalidatePicture();
}

void Graphic::Draw(Painter& painter) {
    if (!painter.IsVisible(Overhang())) return;
    if (!_built) _built = std::make_unique<Built>();
    Built& built = *_built;

    const Vec2 size = MeshSize(painter);
    // Read before Build: should building move the atlas on, the older number stored below makes
    // the next draw build again.
    const int generation = Painter::Atlas().Generation();
    if (_meshIsStale || built.Size != size || built.Density != painter.Density() ||
        built.AtlasGeneration != generation) {
        built.Mesh.Clear();
        Build(built.Mesh, size, painter.Density());
        built.Bounds = built.Mesh.Bounds();
        built.Size = size;
        built.Density = painter.Density();
        built.AtlasGeneration = generation;
        _meshIsStale = false;
    }
    const Color tint = Color::White.WithAlpha(_fade.Alpha) * _stateTint;
    painter.Draw(built.Mesh, built.Bounds, tint, MainTexture(), _material);
}

}  // namespace Engine
