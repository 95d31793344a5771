#include "engine/platform/Window.h"

#include <GLES3/gl3.h>
#include <SDL.h>

#include <glm/common.hpp>

#include <optional>
#include <string_view>
#include <vector>

#include "core/Errors.h"
#include "engine/platform/Application.h"
#include "engine/platform/Device.h"
#include "engine/platform/EventTranslation.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Screen.h"
#include "engine/platform/WindowPlacement.h"

namespace Engine {
namespace {

constexpr glm::ivec2 c_minimumSize{640, 360};
constexpr float c_standardDpi = 96;

using WindowPointer = std::unique_ptr<SDL_Window, decltype(&SDL_DestroyWindow)>;
using ContextPointer = std::unique_ptr<void, decltype(&SDL_GL_DeleteContext)>;

[[noreturn]] void Fail(const std::string& what) {
    throw IOException(what + ": " + SDL_GetError());
}

struct VideoSystem {
    explicit VideoSystem(bool offscreen) {
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
        SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
        SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
        SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
        // Left to itself, SDL falls back to a driver that shows nothing, and a game without a display would run unseen.
        if (offscreen) {
            SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
        } else {
            SDL_ResetHint(SDL_HINT_VIDEODRIVER);
            SDL_SetHint(SDL_HINT_VIDEODRIVER, SDL_getenv("WAYLAND_DISPLAY") ? "x11,wayland" : "x11");
        }
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) Fail("Cannot open a display");
    }
    ~VideoSystem() { SDL_QuitSubSystem(SDL_INIT_VIDEO); }

    static bool IsOffscreen() { return std::string_view(SDL_GetCurrentVideoDriver()) == "offscreen"; }
};

WindowPointer OpenWindow(const std::string& title, glm::ivec2 size, Uint32 extraFlags = 0) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    for (const SDL_GLattr channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE})
        SDL_GL_SetAttribute(channel, 8);
    // Depth lives in targets of the renderer's own: one here, never cleared, would hide what is drawn over a frame.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);

    // A screen smaller than the wished size gets a window that fits inside what it leaves free.
    SDL_Rect usable;
    if (!VideoSystem::IsOffscreen() && SDL_GetDisplayUsableBounds(0, &usable) == 0) {
        size = glm::max(glm::min(size, glm::ivec2(usable.w, usable.h)), c_minimumSize);
    }

    constexpr Uint32 c_flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    WindowPointer window(SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y,
                                          c_flags | extraFlags),
                         SDL_DestroyWindow);
    if (!window) Fail("Cannot open a window");
    if (!VideoSystem::IsOffscreen()) SDL_SetWindowMinimumSize(window.get(), c_minimumSize.x, c_minimumSize.y);
    return window;
}

ContextPointer CreateContext(SDL_Window* window) {
    ContextPointer context(SDL_GL_CreateContext(window), SDL_GL_DeleteContext);
    if (!context) Fail("Cannot use OpenGL ES 3.0");
    return context;
}

void ReportGraphicsDevice() {
    constexpr GLenum c_dedicatedVideoMemory = 0x9047;
    GLint kilobytes = 0;
    if (SDL_GL_ExtensionSupported("GL_NVX_gpu_memory_info")) glGetIntegerv(c_dedicatedVideoMemory, &kilobytes);
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    Device::SetGraphicsDevice(name ? name : "", kilobytes / 1024);
}

std::vector<WindowBounds> FreeAreas() {
    std::vector<WindowBounds> areas;
    for (int display = 0; display < SDL_GetNumVideoDisplays(); ++display) {
        if (SDL_Rect usable; SDL_GetDisplayUsableBounds(display, &usable) == 0)
            areas.push_back({{usable.x, usable.y}, {usable.w, usable.h}});
    }
    return areas;
}

bool IsFullScreenToggle(const SDL_Event& event) {
    if (event.type != SDL_KEYDOWN || event.key.repeat) return false;
    const SDL_Keycode key = event.key.keysym.sym;
    const bool enter = key == SDLK_RETURN || key == SDLK_KP_ENTER;
    return key == SDLK_F11 || (enter && (event.key.keysym.mod & KMOD_ALT));
}

/// Alt with a key is a shortcut, unless Control or AltGr is held too, as some layouts type with them.
bool IsShortcut(const SDL_Event& event) {
    const Uint16 held = event.key.keysym.mod;
    return event.type == SDL_KEYDOWN && (held & KMOD_ALT) && !(held & (KMOD_CTRL | KMOD_MODE));
}

/// The preferences under which a window keeps its place.
struct Remembered {
    std::string X, Y, Width, Height, FullScreen;

    explicit Remembered(const std::string& prefix)
        : X(prefix + "X"),
          Y(prefix + "Y"),
          Width(prefix + "Width"),
          Height(prefix + "Height"),
          FullScreen(prefix + "FullScreen") {}

    std::optional<WindowBounds> Bounds() const {
        if (!Preferences::HasKey(Width) || !Preferences::HasKey(Height)) return std::nullopt;
        return WindowBounds{{Preferences::GetInt(X), Preferences::GetInt(Y)},
                            {Preferences::GetInt(Width), Preferences::GetInt(Height)}};
    }

    void Keep(const WindowBounds& bounds) const {
        Preferences::SetInt(X, bounds.Position.x);
        Preferences::SetInt(Y, bounds.Position.y);
        Preferences::SetInt(Width, bounds.Size.x);
        Preferences::SetInt(Height, bounds.Size.y);
    }
};

void ReportToApplication(const SDL_Event& event) {
    if (event.type == SDL_QUIT) Application::RequestQuit();
    if (event.type != SDL_WINDOWEVENT) return;

    const int change = event.window.event;
    if (change == SDL_WINDOWEVENT_FOCUS_LOST || change == SDL_WINDOWEVENT_MINIMIZED) Application::SetPaused(true);
    if (change == SDL_WINDOWEVENT_FOCUS_GAINED || change == SDL_WINDOWEVENT_RESTORED) Application::SetPaused(false);
}

}  // namespace

struct Window::State {
    explicit State(const WindowOptions& options)
        : Video(options.Offscreen), Native(Open(options)), Context(CreateContext(Native.get())) {
        if (!Placed) return;
        SDL_ShowWindow(Native.get());
        Place(Frame());
        if (Keys && Preferences::GetInt(Keys->FullScreen) != 0) SetFullScreen(true);
    }

    WindowPointer Open(const WindowOptions& options) {
        constexpr glm::ivec2 c_offscreenSize{1280, 720};
        if (VideoSystem::IsOffscreen() || options.Size)
            return OpenWindow(options.Title, options.Size.value_or(c_offscreenSize));
        Placed = true;
        if (!options.RememberedAs.empty()) Keys.emplace(options.RememberedAs);
        if (Keys) Left = Keys->Bounds();
        // Hidden until it stands in its place, which depends on the frame that the desktop gives it once shown.
        return OpenWindow(options.Title, PlaceWindow(Left, FreeAreas(), std::nullopt, c_minimumSize).Size,
                          SDL_WINDOW_HIDDEN);
    }

    /// Empty while the desktop has not told it, which it does only some time after the window is shown.
    std::optional<WindowFrame> Frame() const {
        WindowFrame frame;
        if (SDL_GetWindowBordersSize(Native.get(), &frame.TopLeft.y, &frame.TopLeft.x, &frame.BottomRight.y,
                                     &frame.BottomRight.x) != 0 ||
            frame == WindowFrame{})
            return std::nullopt;
        return frame;
    }

    void Place(const std::optional<WindowFrame>& frame) {
        FrameTold = frame.has_value();
        const WindowBounds bounds = PlaceWindow(Left, FreeAreas(), frame, c_minimumSize);
        SDL_SetWindowSize(Native.get(), bounds.Size.x, bounds.Size.y);
        SDL_SetWindowPosition(Native.get(), bounds.Position.x, bounds.Position.y);
        Offset.Asked(bounds.Position);
    }

    /// The desktop has moved, sized or drawn the window that it was asked to place, by which time it has told the
    /// frame if it gives one: the window is placed again with it, once, where it was left last time or filling what
    /// is free.
    void PlaceFramed() {
        if (!Placed || FrameTold || IsFullScreenOrMaximized()) return;
        Place(Frame().value_or(WindowFrame{}));
    }

    bool IsFullScreen() const { return (SDL_GetWindowFlags(Native.get()) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0; }
    bool IsFullScreenOrMaximized() const {
        return (SDL_GetWindowFlags(Native.get()) & (SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_MAXIMIZED)) != 0;
    }

    void SetFullScreen(bool fullScreen) {
        if (SDL_SetWindowFullscreen(Native.get(), fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) return;
        if (Keys) Preferences::SetInt(Keys->FullScreen, fullScreen ? 1 : 0);
        ReportToScreen();
    }

    /// Only the place of a window that is neither full screen nor maximised is its own.
    void KeepPlace(bool moved) {
        if (!Keys || IsFullScreenOrMaximized()) return;
        WindowBounds bounds;
        SDL_GetWindowPosition(Native.get(), &bounds.Position.x, &bounds.Position.y);
        if (moved) Offset.Moved(bounds.Position);
        bounds.Position = Offset.Kept(bounds.Position);
        bounds.Size = Size();
        Keys->Keep(bounds);
    }

    glm::ivec2 Size() const {
        glm::ivec2 size;
        SDL_GetWindowSize(Native.get(), &size.x, &size.y);
        return size;
    }

    glm::ivec2 PixelSize() const {
        if (VideoSystem::IsOffscreen()) return Size();
        glm::ivec2 size;
        SDL_GL_GetDrawableSize(Native.get(), &size.x, &size.y);
        return size;
    }

    float Dpi() const {
        float dpi = 0;
        if (SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(Native.get()), nullptr, &dpi, nullptr) == 0 && dpi > 0)
            return dpi;
        return c_standardDpi * static_cast<float>(PixelSize().x) / static_cast<float>(Size().x);
    }

    void ReportToScreen() const {
        Screen::SetSize(PixelSize());
        Screen::SetDpi(Dpi());
    }

    /// From the window's state rather than from its events: the desktop may send both or either of the events that
    /// hide a window, and one for a window that has gone.
    void ReportVisibility() const {
        Application::SetHidden((SDL_GetWindowFlags(Native.get()) & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED)) != 0);
    }

    VideoSystem Video;
    /// Whether it was given its place on the desktop, rather than a size.
    bool Placed = false;
    std::optional<Remembered> Keys;
    /// Where the window was left when this run began; the window keeps its place under `Keys` as it goes.
    std::optional<WindowBounds> Left;
    bool FrameTold = false;
    DesktopOffset Offset;
    /// Some input methods (X11's) type the letter of a shortcut as well: that text is not the user's.
    bool AfterShortcut = false;
    WindowPointer Native;
    ContextPointer Context;
};

Window::Window(const WindowOptions& options) : _state(std::make_unique<State>(options)) {
    SDL_StopTextInput();
    Screen::SetVerticalSync(Screen::VerticalSync());
    Screen::SetKeepAwake(Screen::KeepsAwake());
    _state->ReportToScreen();
    _state->ReportVisibility();
    ReportGraphicsDevice();
}

Window::~Window() = default;

glm::ivec2 Window::PixelSize() const {
    return _state->PixelSize();
}

void Window::Resize(glm::ivec2 size) {
    if (VideoSystem::IsOffscreen()) {
        // An offscreen surface has a fixed size, so the context moves to a new one.
        WindowPointer resized = OpenWindow(SDL_GetWindowTitle(_state->Native.get()), size);
        if (SDL_GL_MakeCurrent(resized.get(), _state->Context.get()) != 0) Fail("Cannot resize the window");
        _state->Native = std::move(resized);
    } else {
        SDL_SetWindowSize(_state->Native.get(), size.x, size.y);
    }
    _state->ReportToScreen();
}

bool Window::IsFullScreen() const {
    return _state->IsFullScreen();
}

void Window::SetFullScreen(bool fullScreen) {
    _state->SetFullScreen(fullScreen);
}

std::vector<InputEvent> Window::PollEvents() {
    std::vector<InputEvent> input;
    bool desktopAnswered = false;
    for (SDL_Event event; SDL_PollEvent(&event);) {
        if (event.type == SDL_KEYDOWN) _state->AfterShortcut = IsShortcut(event) || IsFullScreenToggle(event);
        if (event.type == SDL_TEXTINPUT && _state->AfterShortcut) continue;
        if (IsFullScreenToggle(event)) {
            SetFullScreen(!IsFullScreen());
            continue;
        }
        if (event.type == SDL_WINDOWEVENT) {
            _state->ReportToScreen();
            _state->ReportVisibility();
        }
        const int change = event.type == SDL_WINDOWEVENT ? event.window.event : 0;
        if (change == SDL_WINDOWEVENT_MOVED || change == SDL_WINDOWEVENT_SIZE_CHANGED)
            _state->KeepPlace(change == SDL_WINDOWEVENT_MOVED);
        desktopAnswered = desktopAnswered || change == SDL_WINDOWEVENT_MOVED ||
                          change == SDL_WINDOWEVENT_SIZE_CHANGED || change == SDL_WINDOWEVENT_EXPOSED;
        // Nobody can focus or close an offscreen window, whatever its driver reports.
        if (event.type == SDL_WINDOWEVENT && VideoSystem::IsOffscreen()) continue;
        ReportToApplication(event);
        if (auto translated = TranslateEvent(event, _state->Size(), Screen::Size()))
            input.push_back(std::move(*translated));
    }
    // After all of them, so that the move by which the desktop answered the first place is not taken for its answer
    // to the second.
    if (desktopAnswered) _state->PlaceFramed();
    return input;
}

void Window::Present() {
    if (!Application::IsHidden()) SDL_GL_SwapWindow(_state->Native.get());
}

void Window::Hide() {
    SDL_HideWindow(_state->Native.get());
}

}  // namespace Engine
