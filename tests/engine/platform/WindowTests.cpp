#include <GLES3/gl3.h>
#include <SDL_events.h>
#include <gtest/gtest.h>

#include "engine/platform/Application.h"
#include "engine/platform/Device.h"
#include "engine/platform/EventTranslation.h"
#include "engine/platform/TextInput.h"
#include "engine/platform/Window.h"
#include "support/core/Failure.h"

namespace Engine {
namespace {

using namespace Testing;

/// A window takes over the thread's graphics context, so these run in a process of their own.
void ExpectInOwnProcess(void (*checks)()) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT((checks(), _exit(testing::Test::HasFailure())), testing::ExitedWithCode(0), "");
}

TEST(Window, DrawsWithoutADisplayAndKeepsItsContextWhenResized) {
    ExpectInOwnProcess([] {
        Window window({.Size = {64, 48}, .Offscreen = true});
        EXPECT_EQ(Screen::Size(), glm::ivec2(64, 48));
        EXPECT_FALSE(Device::GraphicsDeviceName().empty());
        glClearColor(1, 0, 1, 1);

        window.Resize({200, 100});
        EXPECT_EQ(Screen::Size(), glm::ivec2(200, 100));
        glClear(GL_COLOR_BUFFER_BIT);
        std::array<GLubyte, 4> corner{};
        glReadPixels(199, 99, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, corner.data());
        EXPECT_EQ(corner, (std::array<GLubyte, 4>{255, 0, 255, 255}));

        Clipboard::SetText("Zoë");
        EXPECT_EQ(Clipboard::GetText(), "Zoë");

        SDL_Event close{.type = SDL_QUIT};
        SDL_PushEvent(&close);
        EXPECT_TRUE(window.PollEvents().empty());
        EXPECT_TRUE(Application::QuitRequested());
        EXPECT_FALSE(Application::IsPaused());
    });
}

TEST(Window, SaysSoWhenThereIsNoDisplay) {
    ExpectInOwnProcess([] {
        for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) unsetenv(variable);
        EXPECT_TRUE(FailureOf([] { Window window({}); }).starts_with("Cannot open a display"));
    });
}

template <class T>
T Translate(const SDL_Event& event) {
    return std::get<T>(TranslateEvent(event, {400, 300}, {800, 600}).value());
}

TEST(EventTranslation, GivesPixelsFromTheBottomLeftOnADenseDisplay) {
    SDL_Event event{.type = SDL_MOUSEBUTTONDOWN};
    event.button.button = SDL_BUTTON_RIGHT;
    event.button.x = 10;
    event.button.y = 100;
    EXPECT_EQ(Translate<MouseButtonEvent>(event).Position, glm::vec2(20, 400));
    EXPECT_EQ(Translate<MouseButtonEvent>(event).Button, MouseButton::Right);

    event = {.type = SDL_FINGERUP};
    event.tfinger.x = 0.5f;
    event.tfinger.y = 0.25f;
    EXPECT_EQ(Translate<TouchEvent>(event).Position, glm::vec2(400, 450));
    EXPECT_EQ(Translate<TouchEvent>(event).Phase, TouchEvent::Kind::Ended);
}

TEST(EventTranslation, NamesKeysByTheirLetterOrElseByTheirPlace) {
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
