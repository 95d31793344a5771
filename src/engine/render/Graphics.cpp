#include "engine/render/Graphics.h"

#include <memory>

#include "engine/platform/Screen.h"
#include "engine/render/frame/FrameRenderer.h"
#include "engine/scene/Host.h"

namespace Engine::Graphics {
namespace {

std::unique_ptr<FrameRenderer> renderer;
Drawing drawing = Drawing::OnDemand;

const FrameHook drawEveryFrame{Phase::Render, [] {
                                   if (drawing == Drawing::EveryFrame) DrawFrame();
                               }};

}  // namespace

void Start(Drawing when) {
    Stop();
    Gl::BeginContext();
    renderer = std::make_unique<FrameRenderer>();
    drawing = when;
}

void Stop() {
    renderer.reset();
    Gl::EndContext();
}

bool IsStarted() {
    return renderer != nullptr;
}

void DrawFrame() {
    if (renderer) renderer->Draw(Screen::Width(), Screen::Height());
}

void Present(int width, int height) {
    if (renderer && renderer->Frame()) renderer->Frame()->Show(width, height);
}

Picture Capture() {
    if (!renderer) return Picture(Screen::Width(), Screen::Height(), Color32::From(Color::Black));
    DrawFrame();
    return renderer->Frame()->Read();
}

Statistics LastFrame() {
    return renderer ? renderer->Statistics() : Statistics{};
}

}  // namespace Engine::Graphics
