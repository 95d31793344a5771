/*
 * Checks the window, the translation of SDL events into the engine's own, and the arithmetic that
 * decides where a window is placed. Tests that open a window run in a child process and feed it by
 * pushing events into SDL's queue, which PollEvents() then drains and either consumes, as with a
 * shortcut, or hands to the game. The placement and translation tests need no window: they call
 * plain functions with made-up screens, frames and events, so their expected values can be worked
 * out by hand.
 */
#include <GLES3/gl3.h>
#include <SDL_events.h>
#include <gtest/gtest.h>

#include "engine/platform/Application.h"
#include "engine/platform/Device.h"
#include "engine/platform/EventTranslation.h"
#include "engine/platform/TextInput.h"
#include "engine/platform/Window.h"
#include "engine/platform/WindowPlacement.h"
#include "support/core/Failure.h"

namespace Engine {
namespace {

using namespace Testing;

/// A window takes over the thread's graphics context, so these run in a process of their own.
void ExpectInOwnProcess(void (*checks)()) {
    // The threadsafe style starts the test program anew for the child and runs this one test in it
    // up to the EXPECT_EXIT, so the child inherits no threads or graphics state from tests that
    // ran before.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // A failed expectation in the child is not counted by the parent, so it has to travel as the
    // exit code: HasFailure() gives 0 or 1, and the parent accepts only 0. _exit() ends the child
    // at once, without exit handlers.
    EXPECT_EXIT((checks(), _exit(testing::Test::HasFailure())), testing::ExitedWithCode(0), "");
}

TEST(Window, DrawsWithoutADisplayAndKeepsItsContextWhenResized) {
    ExpectInOwnProcess([] {
        Window window({.Size = glm::ivec2(64, 48), .Offscreen = true});
        EXPECT_EQ(Screen::Size(), glm::ivec2(64, 48));
        EXPECT_FALSE(Device::GraphicsDeviceName().empty());
        // The clear colour is state of the context. It is set before the resize and used after it,
        // so a context made anew would clear to its default black instead of magenta.
        glClearColor(1, 0, 1, 1);

        window.Resize({200, 100});
        EXPECT_EQ(Screen::Size(), glm::ivec2(200, 100));
        glClear(GL_COLOR_BUFFER_BIT);
        std::array<GLubyte, 4> corner{};
        // The last pixel of 200 x 100, which lies outside the 64 x 48 that the window began with.
        glReadPixels(199, 99, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, corner.data());
        EXPECT_EQ(corner, (std::array<GLubyte, 4>{255, 0, 255, 255}));

        Clipboard::SetText("Zoë");
        EXPECT_EQ(Clipboard::GetText(), "Zoë");

        SDL_Event close{.type = SDL_QUIT};
        SDL_PushEvent(&close);
        // Closing the window becomes a request to quit and does not reach the game as an input
        // event.
        EXPECT_TRUE(window.PollEvents().empty());
        EXPECT_TRUE(Application::QuitRequested());
        EXPECT_FALSE(Application::IsPaused());
    });
}

TEST(Window, F11AndAltEnterGoToFullScreenAndBackUnseenByTheGame) {
    ExpectInOwnProcess([] {
        Window window({.Offscreen = true});
        EXPECT_EQ(Screen::Size(), glm::ivec2(1280, 720));
        const auto press = [](SDL_Keycode key, Uint16 modifiers) {
            for (const Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
                SDL_Event event{.type = type};
                event.key.keysym = {SDL_GetScancodeFromKey(key), key, modifiers, 0};
                SDL_PushEvent(&event);
            }
        };
        press(SDLK_F11, KMOD_NONE);
        // The release of F11 may still come through; what the game must not see is the key going
        // down.
        for (const InputEvent& event : window.PollEvents())
            EXPECT_TRUE(!std::holds_alternative<KeyEvent>(event) || !std::get<KeyEvent>(event).Pressed);
        EXPECT_TRUE(window.IsFullScreen());
        press(SDLK_RETURN, KMOD_LALT);
        window.PollEvents();
        EXPECT_FALSE(window.IsFullScreen());
        press(SDLK_RETURN, KMOD_NONE);
        EXPECT_EQ(window.PollEvents().size(), 2u) << "Enter alone is the game's";
        EXPECT_FALSE(window.IsFullScreen());
    });
}

TEST(WindowPlacement, FillsTheFreeScreenOrGoesBackWhereItWasLeft) {
    const WindowBounds wide{{0, 30}, {2560, 1050}};
    const WindowBounds side{{2560, 0}, {1280, 800}};
    const WindowBounds screens[] = {wide, side};
    const WindowFrame frame{{4, 28}, {4, 4}};
    const glm::ivec2 least{640, 360};
    const auto place = [&](std::optional<WindowBounds> left) { return PlaceWindow(left, screens, frame, least); };

    // The frame is taken off the free part of the screen: the drawing area starts at (0 + 4, 30 +
    // 28) and measures 2560 - 4 - 4 by 1050 - 28 - 4.
    EXPECT_EQ(place({}), (WindowBounds{{4, 58}, {2552, 1018}})) << "as large as the free part of the screen allows";
    EXPECT_EQ(place(WindowBounds{{300, 100}, {1600, 900}}), (WindowBounds{{300, 100}, {1600, 900}}));
    EXPECT_EQ(place(WindowBounds{{2700, 100}, {1000, 600}}), (WindowBounds{{2700, 100}, {1000, 600}}))
        << "on the other screen";
    // Most of it lies on the wide screen, where the drawing area may reach from (4, 58) to (2556,
    // 1076). The height shrinks from 1200 to 1018, the width of 2000 fits, and x moves back to
    // 2556 - 2000 = 556.
    EXPECT_EQ(place(WindowBounds{{1000, 100}, {2000, 1200}}), (WindowBounds{{556, 58}, {2000, 1018}}))
        << "partly off the screen: moved and shrunk to fit";
    EXPECT_EQ(place(WindowBounds{{9000, 100}, {1000, 600}}), place({})) << "on a screen that has gone";
    EXPECT_EQ(place(WindowBounds{{100, 100}, {20, 20}}).Size, least);
    // With no screen at all there is still a window, of the least size.
    EXPECT_EQ(PlaceWindow({}, {}, frame, least).Size, least);
}

TEST(WindowPlacement, LeavesRoomForATitleBarUntilTheDesktopTellsTheFrameAndThenFitsItsFrame) {
    const WindowBounds screen[] = {{{0, 0}, {1600, 900}}};
    const WindowFrame frame{{1, 20}, {1, 5}};
    const glm::ivec2 least{640, 360};
    // 1600 - 1 - 1 by 900 - 20 - 5, placed just inside the frame's top left corner.
    const WindowBounds filling{{1, 20}, {1598, 875}};
    for (const std::optional<WindowBounds>& left : {std::optional<WindowBounds>(), std::optional(filling),
                                                    std::optional(WindowBounds{{300, 200}, {1000, 600}})}) {
        const WindowBounds untold = PlaceWindow(left, screen, std::nullopt, least);
        EXPECT_GE(untold.Position.y, frame.TopLeft.y);
        EXPECT_LE(untold.Position.y + untold.Size.y, 900) << "the bottom on the screen below a title bar";
        EXPECT_EQ(PlaceWindow(left, screen, frame, least), left.value_or(filling))
            << "placed again once the frame is told: where it was left, or as large as fits with the frame";
    }
}

TEST(WindowPlacement, StartsWhereItWasLeftWhereverTheDesktopPutsWhatItIsAskedFor) {
    const WindowBounds screen[] = {{{0, 0}, {1920, 1080}}};
    const WindowBounds left{{300, 200}, {1000, 600}};
    const glm::ivec2 border{1, 20};
    for (const glm::ivec2& drawingAreaFromAsked : {border, glm::ivec2()}) {
        std::optional<WindowBounds> remembered = left;
        for (int start = 1; start <= 3; ++start) {
            DesktopOffset offset;
            const WindowBounds asked = PlaceWindow(remembered, screen, WindowFrame{}, {640, 360});
            offset.Asked(asked.Position);
            // The desktop may count the frame in, so that a window asked for at (300, 200) reports
            // (301, 220). The first move after Asked() gives that difference, and Kept() takes it
            // off again. Remembering the reported place itself would make the window creep by (1,
            // 20) at each start.
            offset.Moved(asked.Position + drawingAreaFromAsked);
            remembered = {offset.Kept(asked.Position + drawingAreaFromAsked), asked.Size};
            EXPECT_EQ(remembered, left) << "start " << start << ", the desktop putting the drawing area "
                                        << drawingAreaFromAsked.x << ", " << drawingAreaFromAsked.y
                                        << " from where it was asked";
        }
        DesktopOffset offset;
        offset.Asked(left.Position);
        offset.Moved(left.Position + drawingAreaFromAsked);
        const glm::ivec2 dragged{500, 400};
        offset.Moved(dragged);
        // A later move does not change the difference: with the border, (500, 400) is kept as
        // (499, 380), which the desktop then turns into (500, 400) again.
        EXPECT_EQ(offset.Kept(dragged) + drawingAreaFromAsked, dragged)
            << "dragged by the player afterwards, it is asked for where the desktop then puts it where it was left";
    }
    DesktopOffset silent;
    silent.Asked(left.Position);
    const glm::ivec2 dragged{900, 500};
    silent.Moved(dragged);
    EXPECT_EQ(silent.Kept(dragged), dragged) << "a desktop that reports no move of its own: the first move is a drag";
    DesktopOffset placedAgain;
    placedAgain.Asked(left.Position);
    placedAgain.Moved(left.Position + border);
    // Asking again must forget the border learnt from the first request, or (300, 200) would be
    // kept as (299, 180).
    placedAgain.Asked(left.Position);
    EXPECT_EQ(placedAgain.Kept(left.Position), left.Position)
        << "asked for again once the frame is known, and put where asked without a word";
}

TEST(Window, SaysSoWhenThereIsNoDisplay) {
    ExpectInOwnProcess([] {
        // The variables vanish from the child's environment alone, so nothing has to be put back.
        for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) unsetenv(variable);
        EXPECT_TRUE(FailureOf([] { Window window({}); }).starts_with("Cannot open a display"));
    });
}

/// As X11 delivers a key: pressed, typed, released.
void Type(SDL_Keycode key, Uint16 modifiers, const char* text) {
    SDL_Event down{.type = SDL_KEYDOWN};
    down.key.keysym = {SDL_GetScancodeFromKey(key), key, modifiers, 0};
    SDL_PushEvent(&down);
    SDL_Event typed{.type = SDL_TEXTINPUT};
    // The event holds its text in an array of fixed size; the copy is cut to fit and ends in a
    // zero.
    SDL_strlcpy(typed.text.text, text, sizeof(typed.text.text));
    SDL_PushEvent(&typed);
    SDL_Event up = down;
    up.type = SDL_KEYUP;
    SDL_PushEvent(&up);
}

std::string TextOf(const std::vector<InputEvent>& events) {
    std::string text;
    for (const InputEvent& event : events) {
        if (const auto* typed = std::get_if<TextEvent>(&event)) text += typed->Text;
    }
    return text;
}

TEST(Window, AKeyTakenAsAShortcutTypesNothing) {
    ExpectInOwnProcess([] {
        Window window({.Offscreen = true});
        // Alt by itself makes a shortcut, whose text is dropped. KMOD_MODE, and Control together
        // with the right Alt, are ways in which AltGr arrives, and there the text is what the
        // player meant to type.
        const std::tuple<SDL_Keycode, Uint16, const char*, const char*> cases[] = {
            {SDLK_z, KMOD_LALT, "z", ""},  {SDLK_RETURN, KMOD_RALT, "\r", ""},
            {SDLK_z, KMOD_NONE, "z", "z"}, {SDLK_z, KMOD_LSHIFT, "Z", "Z"},
            {SDLK_q, KMOD_MODE, "@", "@"}, {SDLK_q, KMOD_LCTRL | KMOD_RALT, "@", "@"},
        };
        for (const auto& [key, modifiers, typed, expected] : cases) {
            Type(key, modifiers, typed);
            EXPECT_EQ(TextOf(window.PollEvents()), expected) << typed << " with " << modifiers;
        }
        // Both keys are queued before one poll, so dropping the text must end with the shortcut's
        // key and not last for the whole batch.
        Type(SDLK_d, KMOD_LALT, "d");
        Type(SDLK_e, KMOD_NONE, "e");
        EXPECT_EQ(TextOf(window.PollEvents()), "e") << "only the shortcut's own text is dropped";
    });
}

template <class T>
T Translate(const SDL_Event& event) {
    // The window measures 400 x 300 and its drawing area 800 x 600, two pixels to a unit. An event
    // that translates to nothing, or to another kind than T, throws here and fails the test.
    return std::get<T>(TranslateEvent(event, {400, 300}, {800, 600}).value());
}

TEST(EventTranslation, GivesPixelsFromTheBottomLeftOnADenseDisplay) {
    SDL_Event event{.type = SDL_MOUSEBUTTONDOWN};
    event.button.button = SDL_BUTTON_RIGHT;
    event.button.x = 10;
    event.button.y = 100;
    // SDL counts from the top and the engine from the bottom: x is 10 * 2 = 20 and y is 600 - 100
    // * 2 = 400.
    EXPECT_EQ(Translate<MouseButtonEvent>(event).Position, glm::vec2(20, 400));
    EXPECT_EQ(Translate<MouseButtonEvent>(event).Button, MouseButton::Right);

    event = {.type = SDL_FINGERUP};
    event.tfinger.x = 0.5f;
    event.tfinger.y = 0.25f;
    // SDL gives fingers as shares of the window: 0.5 * 800 = 400, and (1 - 0.25) * 600 = 450.
    EXPECT_EQ(Translate<TouchEvent>(event).Position, glm::vec2(400, 450));
    EXPECT_EQ(Translate<TouchEvent>(event).Phase, TouchEvent::Kind::Ended);
}

TEST(EventTranslation, NamesKeysByTheirLetterOrElseByTheirPlace) {
    // The letter wins over the place, so Z on a German keyboard is Z although it lies where Y does
    // elsewhere. A Cyrillic letter has no key of its own and falls back to its place. A comma does
    // not: lying where M is must not make it M.
    const std::tuple<SDL_Keycode, SDL_Scancode, Key> cases[] = {{SDLK_z, SDL_SCANCODE_Y, Key::Z},
                                                                {U'м', SDL_SCANCODE_V, Key::V},
                                                                {SDLK_COMMA, SDL_SCANCODE_M, Key::Unknown},
                                                                {SDLK_F12, SDL_SCANCODE_F12, Key::F12},
                                                                {SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, Key::Return}};
    for (const auto& [symbol, place, expected] : cases) {
        SDL_Event event{.type = SDL_KEYDOWN};
        event.key.keysym = {place, symbol, KMOD_RCTRL, 0};
        EXPECT_EQ(Translate<KeyEvent>(event).Code, expected);
        EXPECT_TRUE(Translate<KeyEvent>(event).Modifiers.Control);
    }
}

}  // namespace
}  // namespace Engine
