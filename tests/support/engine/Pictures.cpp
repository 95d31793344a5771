/*
 * Pictures are drawn in an OpenGL ES context that has no window or surface. Every capture passes
 * through StartGraphics, which makes the context on first use, binds it to the calling thread and
 * starts the renderer if it is not running. Saving is a separate step, so a picture can be
 * compared first and written later.
 */
#include "support/engine/Pictures.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <algorithm>
#include <cstdlib>

#include "core/Errors.h"
#include "engine/render/Graphics.h"

namespace Testing {
namespace {

// Kept to the end of the process, so that each shader is compiled once.
struct OffscreenContext {
    OffscreenContext() {
        const EGLint attributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_NONE};
        if (eglInitialize(Display, nullptr, nullptr) && eglBindAPI(EGL_OPENGL_ES_API)) {
            Context = eglCreateContext(Display, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, attributes);
        }
        // Also reached when the display could not be initialized, as the context then keeps its
        // first value.
        if (Context == EGL_NO_CONTEXT)
            throw InvalidOperationException("No OpenGL ES 3 context: is Mesa's EGL installed?");
    }

    ~OffscreenContext() { Engine::Graphics::Stop(); }

    EGLDisplay Display = eglGetPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, nullptr, nullptr);
    EGLContext Context = EGL_NO_CONTEXT;
};

// Resolves the link to the running program and goes up two folders: build/debug/tests leads to
// build/screens, which all presets share.
std::filesystem::path ScreensFolder() {
    // The program is build/<preset>/<name>.
    return std::filesystem::canonical("/proc/self/exe").parent_path().parent_path() / "screens";
}

}  // namespace

void StartGraphics() {
    // If the constructor throws, the static stays unmade and the next call tries again.
    static const OffscreenContext s_context;
    // A test with a window of its own may have taken the thread in between.
    if (eglGetCurrentContext() != s_context.Context) {
        eglMakeCurrent(s_context.Display, EGL_NO_SURFACE, EGL_NO_SURFACE, s_context.Context);
    }
    // The renderer starts only once the context is current, since its OpenGL calls need one.
    if (!Engine::Graphics::IsStarted()) Engine::Graphics::Start(Engine::Graphics::Drawing::OnDemand);
}

Engine::Picture TakePicture() {
    StartGraphics();
    return Engine::Graphics::Capture();
}

Engine::Picture SavePicture(std::string_view name) {
    Engine::Picture picture = TakePicture();
    SavePicture(name, picture);
    return picture;
}

void SavePicture(std::string_view name, const Engine::Picture& picture) {
    picture.SavePng(ScreensFolder() / (std::string(name) + ".png"));
}

int ColorDistance(Engine::Color32 a, Engine::Color32 b) {
    // The largest gap counts, not the sum: (10, 20, 30) against (13, 15, 30) gives 5.
    return std::max({std::abs(a.R - b.R), std::abs(a.G - b.G), std::abs(a.B - b.B)});
}

}  // namespace Testing
