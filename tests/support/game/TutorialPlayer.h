#pragma once

#include <functional>
#include <string>

#include "support/engine/UiDriver.h"

namespace Velmora::Model {
struct FTUE;
}

namespace Testing {

/// Plays the tutorial as a person would: by pointer, doing what the screen asks for.
class TutorialPlayer {
public:
    TutorialPlayer(HeadlessEngine& engine, UiDriver& ui) : _engine(engine), _ui(ui) {}

    /// Called whenever something waits for the player, with the name of the step or the screen. It may restart the
    /// game, and then returns false.
    std::function<bool(const std::string&)> OnPrompt = [](const std::string&) { return true; };

    /// What the player does between two looks at the screen.
    std::function<void()> Dawdle = [this] { _engine.RunFor(ReactionTime); };

    /// Called with a name for the picture, before a failure.
    std::function<void(const std::string&)> OnStuck = [](const std::string&) {};

    static constexpr double ReactionTime = 0.25;

    /// Until the tutorial is complete. A failure says where it got stuck.
    void PlayToTheEnd();
    /// Taps the target that the battle has chosen, if a tap would reach it.
    bool Attack();

private:
    bool MakeAMove();
    bool Do(const std::string& prompt, const std::function<void()>& move);
    bool TapIfOffered(const std::string& name);
    bool Obey(const Shared<Velmora::Model::FTUE>& step);
    bool LeaveRecruiting();
    void Spare();

    HeadlessEngine& _engine;
    UiDriver& _ui;
    int _glances = 0;
};

}  // namespace Testing
