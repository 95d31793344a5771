#include "engine/render/Graphics.h"

#include <GLES3/gl3.h>

#include <memory>

#include "core/text/Strings.h"
#include "engine/platform/Application.h"
#include "engine/platform/Screen.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"
#include "engine/render/frame/FrameRenderer.h"
#include "engine/scene/Host.h"
#include "engine/scene/PerHost.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/Time.h"

namespace Engine::Graphics {
namespace {

std::unique_ptr<FrameRenderer> s_renderer;
Drawing s_drawing = Drawing::OnDemand;
constexpr double c_settlingSeconds = 1;

/// Per host, as the count of replacements and the clock that it is measured against are.
struct Settling {
    std::uint64_t Replacements = 0;
    double ReplacedAt = -c_settlingSeconds;
    double LastDrawn = 0;
};

// A window that nobody can see is drawn nothing, and the frames go on.
const FrameHook s_drawEveryFrame{Phase::Render, [] {
                                     if (s_drawing == Drawing::EveryFrame && !Application::IsHidden()) DrawFrame();
                                 }};

bool IsSoftwareRenderer() {
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return name && (Strings::Contains(name, "llvmpipe") || Strings::Contains(name, "softpipe"));
}

}  // namespace

void Start(Drawing when) {
    Stop();
    Gl::BeginContext();
    s_renderer = std::make_unique<FrameRenderer>();
    s_drawing = when;
    if (IsSoftwareRenderer()) SetAntiAliasing(AntiAliasing::Filter);
}

void Stop() {
    if (s_renderer) Mesh::TakeBackAll();
    s_renderer.reset();
    Gl::EndContext();
}

bool IsStarted() {
    return s_renderer != nullptr;
}

void SetAntiAliasing(AntiAliasing antiAliasing) {
    if (s_renderer) s_renderer->AntiAliasing = antiAliasing;
}

void DrawFrame() {
    if (!s_renderer) return;
    // What the scenes that a load took away showed is not about to be seen again. For a moment after such a load, only
    // what the last frame showed stays uploaded, so that the new scene's pictures do not come on top of the old ones.
    Settling& settling = PerHost<Settling>();
    const double now = Time::PreciseUnscaledNow();
    if (const std::uint64_t replacements = Scenes::Replacements(); replacements != settling.Replacements) {
        settling.Replacements = replacements;
        settling.ReplacedAt = now;
    }
    if (now - settling.ReplacedAt < c_settlingSeconds) Texture::ReleaseUndrawnSince(settling.LastDrawn);
    settling.LastDrawn = now;
    s_renderer->Draw(Screen::Width(), Screen::Height());
    Texture::ReleaseIdle();
}

void Present(int width, int height) {
    if (!s_renderer || Application::IsHidden()) return;
    if (s_renderer->Frame() && !s_renderer->DrewIntoWindow()) s_renderer->Frame()->Show(width, height);
    // A context without a window is never shown anything, and keeps drawing out of sight.
    s_renderer->SetWindowSize(width, height);
}

Picture Capture() {
    if (!s_renderer) return Picture(Screen::Width(), Screen::Height(), Color32::From(Color::Black));
    // What a window holds while nobody can see it is undefined; the next `Present` copies the frame there.
    if (Application::IsHidden()) s_renderer->SetWindowSize(0, 0);
    DrawFrame();
    return s_renderer->Frame()->Read();
}

Statistics LastFrame() {
    return s_renderer ? s_renderer->Statistics() : Statistics{};
}

}  // namespace Engine::Graphics
