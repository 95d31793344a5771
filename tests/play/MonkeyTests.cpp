#include <gmock/gmock.h>

#include <random>

#include "PlayTest.h"
#include "core/text/Strings.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/platform/Screen.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/Widget.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/TextField.h"
#include "game/shell/terms/AcceptTermsPopup.h"
#include "game/tutorial/FTUEManager.h"
#include "game/ux/popups/LoadingScreen.h"

namespace Testing {
namespace {

using namespace Velmora;
using Engine::Vec2;

/// `VELMORA_SEEDS=1..100` plays those seeds, and `VELMORA_FRAMES=20000` so many frames each.
List<int> Seeds() {
    const char* range = std::getenv("VELMORA_SEEDS");
    if (!range) return {1, 2, 3, 4};
    const List<std::string> ends = Strings::Split(range, '.');
    List<int> seeds;
    for (int seed = Strings::ParseInt(ends.front()); seed <= Strings::ParseInt(ends.back()); ++seed) seeds.Add(seed);
    return seeds;
}

int Frames() {
    const char* frames = std::getenv("VELMORA_FRAMES");
    return frames ? Strings::ParseInt(frames) : 3000;
}

/// Taps, drags, types, resizes, pauses and restarts at random, over the whole game. Nothing may crash or log an error,
/// and afterwards the street can be reached again by pointer.
class Monkey : public PlayTest, public ::testing::WithParamInterface<int> {
protected:
    // What a monkey types may be a guild's name of the greatest length, which the street's bar ends in an ellipsis:
    // the play-through is the one that looks at the labels.
    Monkey() {
        PictureFolder = "monkey";
        Looking = false;
        // A question that the mischief left open over the tutorial is answered No.
        Tutor.Dawdle = [this] {
            Headless.RunFor(TutorialPlayer::ReactionTime);
            if (Ui.CanTap("ConfirmationPopup/No")) Ui.Tap("ConfirmationPopup/No");
        };
    }

    void Romp(int frames) {
        for (int frame = 0; frame < frames; ++frame) {
            // Most frames the monkey only watches.
            switch (Roll(40)) {
                case 0:
                case 1:
                case 2: TapAButton(); break;
                case 3:
                case 4: Ui.TapAt(AnyPoint()); break;
                case 5: Drag(); break;
                case 6: Type(); break;
                case 7:
                    if (OneIn(20)) Resize();
                    break;
                case 8:
                    if (OneIn(20)) Pause();
                    break;
                case 9:
                    // A quit at any moment, even before the terms are accepted: the next frames go on from there.
                    if (OneIn(100)) {
                        Quit();
                        Launch();
                    }
                    break;
                default: break;
            }
            Headless.RunFrame();
            Visited.insert(TopName());
        }
    }

    /// As a player who gives up on the mischief: through what is left of the tutorial, then out to the street.
    void FindTheStreet() {
        Engine::Screen::SetSize({1920, 1080});
        Engine::Application::SetPaused(false);
        Ui.Release();
        WaitUntil(
            [this] {
                // The terms, or a question that the mischief left, as whether to keep the account's deletion.
                if (IsOpen<AcceptTermsPopup>() && Ui.CanTap("AcceptTermsPopup/Accept")) {
                    Ui.Tap("AcceptTermsPopup/Accept");
                } else if (!Game().IsReadyToEnter()) {
                    TapAWayOut();
                }
                return Game().PipelineActive && Game().IsReadyToEnter() && !IsOpen<LoadingScreen>();
            },
            "the game to come in");
        if (!FTUEManager::Instance()->IsFTUEComplete()) ASSERT_NO_FATAL_FAILURE(Tutor.PlayToTheEnd());
        ASSERT_NO_FATAL_FAILURE(GoToTheStreet("the mischief"));
    }

    /// The screens that were on top during the mischief.
    std::set<std::string> Visited;

    int Roll(int below) { return int(_random() % below); }
    bool OneIn(int chances) { return Roll(chances) == 0; }

private:
    Vec2 AnyPoint() {
        const Vec2 size(Engine::Screen::Size());
        return {std::uniform_real_distribution<float>(0, size.x)(_random),
                std::uniform_real_distribution<float>(0, size.y)(_random)};
    }

    void TapAButton() {
        const auto buttons = Engine::Scenes::FindComponents<Engine::Button>().Where(
            [this](const Handle<Engine::Button>& button) { return Ui.CanTap(*button); });
        if (!buttons.empty()) Ui.TapAt(Ui.Aim(*buttons[Roll(buttons.Count())]));
    }

    void Drag() {
        Ui.PressAt(AnyPoint());
        Ui.MoveTo(AnyPoint(), 1 + Roll(10));
        if (OneIn(2)) Headless.RunFor(0.5);
        Ui.Release();
    }

    void Type() {
        static const List<std::string> c_texts{
            "Marlow",     "",         "  ", "\xF0\x9F\x95\xB5\xEF\xB8\x8F", "###LOC_NONE", std::string(300, 'x'),
            "{0} %s \\n", "Ž<b>ž</b>"};
        const auto fields = Engine::Scenes::FindComponents<Engine::TextField>().Where(
            [this](const Handle<Engine::TextField>& field) { return Ui.CanTap(*field); });
        if (!fields.empty()) Ui.TapAt(Ui.Aim(*fields[Roll(fields.Count())]));
        Engine::Input::Feed(Engine::TextEvent{c_texts[Roll(c_texts.Count())]});
        static const Engine::Key c_keys[] = {Engine::Key::Return, Engine::Key::Backspace, Engine::Key::Escape,
                                             Engine::Key::Tab};
        if (OneIn(2)) Ui.PressKey(c_keys[Roll(4)]);
    }

    void Resize() {
        static const glm::ivec2 c_sizes[] = {{1280, 720}, {1024, 768}, {2560, 1080}, {1920, 1080}, {720, 1280}};
        Engine::Screen::SetSize(c_sizes[Roll(5)]);
    }

    void Pause() {
        Engine::Application::SetPaused(true);
        Headless.RunFor(Roll(3));
        Engine::Application::SetPaused(false);
    }

    std::mt19937 _random{uint32_t(GetParam())};
};

INSTANTIATE_TEST_SUITE_P(Seed, Monkey, ::testing::ValuesIn(Seeds()), ::testing::PrintToStringParamName());

TEST_P(Monkey, BreaksNothingAndLeavesAWayBackToTheStreet) {
    // Half of the monkeys begin as new players, and romp through the terms and the tutorial.
    if (GetParam() % 2) {
        Launch();
    } else {
        StartPastTutorial();
    }
    Romp(Frames());
    std::cout << Format("{0} frames over {1} screens:", Frames(), int(Visited.size()));
    for (const std::string& screen : Visited) std::cout << ' ' << screen;
    std::cout << '\n';
    ASSERT_NO_FATAL_FAILURE(FindTheStreet());
    // And again, after a restart.
    Restart();
    WaitUntilLanded();
    ASSERT_NO_FATAL_FAILURE(GoToTheStreet("a restart"));
}

}  // namespace
}  // namespace Testing
