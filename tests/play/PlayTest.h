#pragma once

#include <set>
#include <string>

#include "support/game/StoryTest.h"
#include "support/game/TutorialPlayer.h"

namespace Testing {

/// The whole game, played by pointer, that finds its way back to the street from wherever it is.
class PlayTest : public StoryTest {
protected:
    PlayTest();

    static std::string TopName();
    static bool IsInTheStreet();

    /// Pictures each screen once, when it has had the time to come in.
    void Look();
    /// Back to the street by the ways out that the screens offer, fighting on autoplay or by tapping the enemy, and
    /// taking what is offered.
    void GoToTheStreet(std::string_view from);
    void TapAWayOut();

    TutorialPlayer Tutor{Headless, Ui};
    /// The screens pictured so far, into `build/screens/<PictureFolder>/`.
    std::set<std::string> Seen;
    std::string PictureFolder = "play";
    /// Whether `Look` takes pictures, and so fails on labels cut short.
    bool Looking = true;
};

}  // namespace Testing
