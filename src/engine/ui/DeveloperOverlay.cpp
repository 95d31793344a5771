/*
 * Runs a Dear ImGui context for the enabled overlays and turns its output into geometry for a draw
 * surface. Between frames, input events reach the `Take` overloads, which store pointer and key
 * state and answer whether the event is kept from the game. In the layout phase `RunGuiPass`
 * passes the enabled overlays to `RunFrame`, which samples that state, calls each `OnGui` and
 * refills the list that `Geometry` returns. Whether ImGui wants text is learned at the end of a
 * frame and steers the key events that follow.
 */
#include "engine/ui/DeveloperOverlay.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <bit>
#include <bitset>
#include <limits>

#include "core/types/Describe.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/platform/TextInput.h"
#include "engine/render/DrawSurface.h"
#include "engine/render/Texture.h"
#include "engine/scene/Guarded.h"
#include "engine/scene/Host.h"
#include "engine/scene/Time.h"

namespace Engine {
namespace {

// The letters serve ImGui's text editing shortcuts: select all, copy, paste, cut, redo and undo.
constexpr std::pair<ImGuiKey_, Key> c_keys[] = {
    {ImGuiKey_Tab, Key::Tab},       {ImGuiKey_LeftArrow, Key::Left},
    {ImGuiKey_UpArrow, Key::Up},    {ImGuiKey_RightArrow, Key::Right},
    {ImGuiKey_Home, Key::Home},     {ImGuiKey_DownArrow, Key::Down},
    {ImGuiKey_End, Key::End},       {ImGuiKey_PageUp, Key::PageUp},
    {ImGuiKey_Space, Key::Space},   {ImGuiKey_PageDown, Key::PageDown},
    {ImGuiKey_Enter, Key::Return},  {ImGuiKey_Backspace, Key::Backspace},
    {ImGuiKey_Escape, Key::Escape}, {ImGuiKey_Delete, Key::Delete},
    {ImGuiKey_A, Key::A},           {ImGuiKey_C, Key::C},
    {ImGuiKey_V, Key::V},           {ImGuiKey_X, Key::X},
    {ImGuiKey_Y, Key::Y},           {ImGuiKey_Z, Key::Z},
};

/// ImGui reads buttons once a frame, so a press that is over by then still counts for that frame.
struct Latch {
    bool Down = false;
    bool Unseen = false;

    // A release leaves `Unseen` alone. Pressed and released between two frames, the latch has
    // `Down` false and `Unseen` true, so `Read` gives true once and then false.
    void Set(bool down) { Down = down, Unseen |= down; }
    // The exchange has to come first: were `Down` tested first, a held button would leave `Unseen`
    // set and still read as pressed for a frame after its release.
    bool Read() { return std::exchange(Unseen, false) || Down; }
};

/// ImGui's y runs down.
float Flip(float y) {
    // The mapping is its own inverse, so it serves both pointer positions going in and vertices
    // coming out.
    return static_cast<float>(Screen::Height()) - y;
}

class Gui final : public DrawSurface, public IInputFilter {
public:
    Gui() : _context(ImGui::CreateContext()) {
        ImGuiIO& io = ImGui::GetIO();
        // With null names ImGui writes neither its settings nor its log to disk.
        io.IniFilename = io.LogFilename = nullptr;
        // Lets a draw command carry a vertex offset, so that a list can outgrow 16-bit indices.
        // `Append` has to add that offset.
        io.BackendFlags |= ImGuiBackendFlags_RendererHasVtxOffset;
        // ImGui looks its keys up in `KeysDown` by the numbers stored here, so `KeysDown` can be
        // indexed by `Key`, as `_keys` is.
        for (const auto& [theirs, ours] : c_keys) io.KeyMap[theirs] = static_cast<int>(ours);
        io.ClipboardUserData = &_clipboard;
        io.SetClipboardTextFn = [](void*, const char* text) { Clipboard::SetText(text); };
        // ImGui gets a bare pointer, so the text is kept in `_clipboard`, where it stays valid
        // until the next request.
        io.GetClipboardTextFn = [](void* kept) {
            return (*static_cast<std::string*>(kept) = Clipboard::GetText()).c_str();
        };

        unsigned char* pixels = nullptr;
        int width = 0, height = 0;
        io.Fonts->GetTexDataAsAlpha8(&pixels, &width, &height);
        _font = New<Texture>(width, height, TextureFormat::Alpha);
        _font->SetPixels({0, 0, width, height}, {pixels, static_cast<std::size_t>(width * height)});
        Show();
    }

    ~Gui() override { ImGui::DestroyContext(_context); }

    // The list is taken by value because `OnGui` may enable or disable overlays, which changes the
    // original during the loop.
    void RunFrame(std::vector<Handle<DeveloperOverlay>> overlays) {
        ImGuiIO& io = ImGui::GetIO();
        io.DisplaySize = {static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
        // ImGui demands a time step above zero, so a delta of 0 becomes 0.0001.
        io.DeltaTime = std::max(Time::UnscaledDelta(), 1e-4f);
        for (std::size_t i = 0; i < _buttons.size(); ++i) io.MouseDown[i] = _buttons[i].Read();
        for (std::size_t i = 0; i < _keys.size(); ++i) io.KeysDown[i] = _keys[i].Read();

        ImGui::NewFrame();
        // A handle may have become empty since the copy was made. When `Guarded` reports failure,
        // the recovery call closes what that overlay left open, so the next one starts from a
        // balanced state.
        for (const Handle<DeveloperOverlay>& overlay : overlays)
            if (overlay && !Guarded([&] { overlay->OnGui(); })) ImGui::ErrorCheckEndFrameRecover(nullptr);
        ImGui::Render();

        // Text input is switched only when the wish changes, not every frame.
        if (_typing != io.WantTextInput) io.WantTextInput ? TextInput::Start() : TextInput::Stop();
        _typing = io.WantTextInput;
        _list.Clear();
        const ImDrawData& data = *ImGui::GetDrawData();
        for (const ImDrawList* source : std::span(data.CmdLists, data.CmdListsCount)) Append(*source);
    }

    SurfacePlacement Placement() const override { return {.SortOrder = std::numeric_limits<int>::max()}; }
    const DrawList& Geometry() override { return _list; }

    bool Consumes(const InputEvent& event) override {
        // Each alternative of the event needs a `Take` overload, or this does not compile.
        return std::visit([this](const auto& e) { return Take(e); }, event);
    }

private:
    void Append(const ImDrawList& source) {
        // Indices count from the start of their own ImGui list, while all lists share one vertex
        // array here. With 400 vertices already present and no command offset, index 5 becomes
        // 405.
        const auto first = static_cast<std::uint32_t>(_list.Vertices.size());
        for (const ImDrawVert& v : source.VtxBuffer)
            _list.Vertices.push_back({{v.pos.x, Flip(v.pos.y), 0}, {v.uv.x, v.uv.y}, std::bit_cast<Color32>(v.col)});
        for (const ImDrawCmd& command : source.CmdBuffer) {
            const ImVec4& clip = command.ClipRect;
            // ImGui gives left, top, right and bottom; the scissor takes the lower left corner and
            // a size. On a screen 1080 high, (100, 200, 300, 500) becomes (100, 580, 200, 300).
            const glm::ivec4 box(clip.x, Flip(clip.w), clip.z - clip.x, clip.w - clip.y);
            _list.Batches.push_back({.Texture = _font,
                                     .FirstIndex = static_cast<std::uint32_t>(_list.Indices.size()),
                                     .IndexCount = command.ElemCount,
                                     .Scissor = PixelRect{box.x, box.y, box.z, box.w}});
            for (const ImDrawIdx index : std::span(source.IdxBuffer.Data + command.IdxOffset, command.ElemCount))
                _list.Indices.push_back(first + command.VtxOffset + index);
        }
    }

    // Tests the stored mouse position, so that must be up to date before the call.
    bool IsOverWindow() const {
        return std::ranges::any_of(_context->Windows, [](const ImGuiWindow* window) {
            return window->Active && !window->Hidden && !(window->Flags & ImGuiWindowFlags_NoMouseInputs) &&
                   window->OuterRectClipped.Contains(ImGui::GetIO().MousePos);
        });
    }

    bool Take(const MouseMoveEvent& event) {
        ImGui::GetIO().MousePos = {event.Position.x, Flip(event.Position.y)};
        // Mere hovering still reaches the game; moves are kept back only during a press that began
        // on a window.
        return _ownsPress.any();
    }

    bool Take(const MouseButtonEvent& event) {
        const auto button = static_cast<std::size_t>(event.Button);
        Take(MouseMoveEvent{event.Position});
        _buttons[button].Set(event.Pressed);
        // A release goes where its press went: a drag that starts on a window and ends outside it
        // stays with ImGui, and one that starts in the game ends there.
        const bool owns = event.Pressed ? IsOverWindow() : _ownsPress.test(button);
        _ownsPress[button] = owns && event.Pressed;
        return owns;
    }

    bool Take(const TouchEvent& event) {
        // The first finger down acts as the left mouse button; until it lifts, other fingers go to
        // the game.
        if (event.Phase == TouchEvent::Kind::Began && !_finger) _finger = event.Finger;
        if (_finger != event.Finger) return false;
        if (event.Phase == TouchEvent::Kind::Moved) return Take(MouseMoveEvent{event.Position});
        // Resetting before the last line makes `has_value` false, which turns the event into a
        // release.
        if (event.Phase == TouchEvent::Kind::Ended) _finger.reset();
        return Take(MouseButtonEvent{event.Position, MouseButton::Left, _finger.has_value()});
    }

    bool Take(const MouseWheelEvent& event) {
        // Adds up, since several wheel events may arrive before ImGui consumes the sum in a frame.
        ImGui::GetIO().MouseWheel += event.Delta.y;
        return IsOverWindow();
    }

    bool Take(const KeyEvent& event) {
        ImGuiIO& io = ImGui::GetIO();
        _keys[static_cast<std::size_t>(event.Code)].Set(event.Pressed);
        io.KeyCtrl = event.Modifiers.Control;
        io.KeyShift = event.Modifiers.Shift;
        io.KeyAlt = event.Modifiers.Alt;
        // Releases pass through even while typing, so a key the game saw go down does not stay
        // down for it.
        return _typing && event.Pressed;
    }

    bool Take(const TextEvent& event) {
        if (_typing) ImGui::GetIO().AddInputCharactersUTF8(event.Text.c_str());
        return _typing;
    }

    bool Take(const CompositionEvent&) { return _typing; }

    // Releases may go unreported once the focus is gone, so everything held is let go.
    bool Take(const FocusLostEvent&) {
        _buttons = {};
        _keys = {};
        _ownsPress.reset();
        _finger.reset();
        return false;
    }

    ImGuiContext* _context;
    Shared<Texture> _font;
    DrawList _list;
    std::string _clipboard;
    std::array<Latch, 3> _buttons;
    std::array<Latch, static_cast<std::size_t>(Key::Count)> _keys;
    std::bitset<3> _ownsPress;
    std::optional<std::int64_t> _finger;
    bool _typing = false;
};

struct Overlays {
    std::vector<Handle<DeveloperOverlay>> Enabled;
    /// Whether the last frame left something on the screen, which one more must clear.
    bool Showing = false;
};

void RunGuiPass() {
    auto& [enabled, showing] = PerHost<Overlays>();
    // Returns only if both this frame and the last have no overlays. After the last one is
    // disabled, `showing` was still true, so one empty frame runs without the filter; the next
    // call returns here.
    if (!std::exchange(showing, !enabled.empty()) && enabled.empty()) return;
    Input::SetFilter(showing ? &PerHost<Gui>() : nullptr);
    PerHost<Gui>().RunFrame(enabled);
}

const FrameHook s_guiPass{Phase::Layout, RunGuiPass};

}  // namespace

DESCRIBE(DeveloperOverlay) {
    type.Base<Component>();
}

void DeveloperOverlay::OnEnable() {
    PerHost<Overlays>().Enabled.emplace_back(this);
}

void DeveloperOverlay::OnDisable() {
    std::erase(PerHost<Overlays>().Enabled, Handle<DeveloperOverlay>(this));
}

}  // namespace Engine
