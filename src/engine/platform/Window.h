#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/platform/InputEvent.h"

namespace Engine {

struct WindowOptions {
    std::string Title{};
    /// Without one, a window on a display fills the free part of the screen, and an offscreen one is 1280 x 720.
    std::optional<glm::ivec2> Size{};
    /// Draws into a surface that nobody sees and needs no display.
    bool Offscreen = false;
    /// The start of the preference keys under which a window on a display keeps its place and whether it fills the
    /// screen, from one run to the next; empty for a window that forgets.
    std::string RememberedAs{};
};

/// The one window of the process, with an OpenGL ES 3.0 context that is current on the creating thread for as long as
/// the window lives. Its default framebuffer is RGB8 without depth or stencil, not multisampled. The window
/// keeps `Screen` up to date and tells `Application` about focus, being minimised or hidden, and closing. F11 and
/// Alt+Enter take it to full screen and back, and the game never sees those keys. A key pressed with Alt is a shortcut,
/// and types nothing.
class Window {
public:
    /// Throws, with one line fit to show to the user, when there is no display or no such context.
    explicit Window(const WindowOptions& options);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    /// The size of the default framebuffer; on a dense display it exceeds the size asked for.
    glm::ivec2 PixelSize() const;

    /// The context and its objects survive. An offscreen window has the new size at once.
    void Resize(glm::ivec2 size);

    bool IsFullScreen() const;
    void SetFullScreen(bool fullScreen);

    /// What the user did since the last call, in order. Call once a frame.
    std::vector<InputEvent> PollEvents();

    /// Shows the default framebuffer, unless the window is minimised or hidden.
    void Present();

    /// Takes the window off the screen at once, as the program ends: what it does after, such as waiting for a disk
    /// that does not answer, keeps no dead window on the desktop.
    void Hide();

private:
    struct State;
    std::unique_ptr<State> _state;
};

}  // namespace Engine
