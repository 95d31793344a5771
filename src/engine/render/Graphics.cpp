#include "engine/render/Graphics.h"

#include <GLES3/gl3.h>

#include <memory>

#include "core/text/Strings.h"
#include "engine/platform/Screen.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"
#include "engine/render/frame/FrameRenderer.h"
#include "engine/scene/Host.h"

namespace Engine::Graphics {
namespace {

std::unique_ptr<FrameRenderer> s_renderer;
Drawing s_drawing = Drawing::OnDemand;

const FrameHook drawEveryFrame{Phase::Render, [] {
                                   if (s_drawing == Drawing::EveryFrame) DrawFrame();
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
    s_renderer->Draw(Screen::Width(), Screen::Height());
    Texture::ReleaseIdle();
}

void Present(int width, int height) {
    if (s_renderer && s_renderer->Frame()) s_renderer->Frame()->Show(width, height);
}

Picture Capture() {
    if (!s_renderer) return Picture(Screen::Width(), Screen::Height(), Color32::From(Color::Black));
    DrawFrame();
    return s_renderer->Frame()->Read();
}

Statistics LastFrame() {
    return s_renderer ? s_renderer->Statistics() : Statistics{};
}

}  // namespace Engine::Graphics
