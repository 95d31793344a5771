/*
 * Steers the game back to the street by looking at what is on top and tapping one way out at a
 * time. GoToTheStreet repeats Look, TapAWayOut and a short run of frames until IsInTheStreet
 * holds. The constructor hooks Look into the tutorial player's pauses, so both paths share Seen
 * and picture a screen once.
 */
#include "PlayTest.h"

#include "engine/scene/Scenes.h"
#include "engine/ui/controls/Button.h"
#include "game/location/street/LocationController.h"
#include "game/map/MapPopup.h"
#include "game/ux/hud/StreetHUD.h"
#include "game/ux/popups/LoadingScreen.h"
#include "support/game/StreetTest.h"

namespace Testing {

using namespace Velmora;

PlayTest::PlayTest() {
    // PictureFolder is read when the hook runs, so a subclass may still change it in its own
    // constructor.
    Tutor.OnStuck = [this](const std::string& name) { Picture(PictureFolder + "/" + name); };
    Tutor.Dawdle = [this] {
        Headless.RunFor(TutorialPlayer::ReactionTime);
        Look();
    };
}

std::string PlayTest::TopName() {
    const auto top = Popups().FindTopmostPopup();
    return top ? top->Owner().Name() : "";
}

bool PlayTest::IsInTheStreet() {
    // StreetHUD on top is not enough: the loading screen or the map may be open at the same time.
    return IsStreetShown() && Popups().FindTopmostPopup().Is<StreetHUD>() && !IsOpen<LoadingScreen>() &&
           !IsOpen<MapPopup>();
}

void PlayTest::Look() {
    const std::string screen = TopName();
    if (!Looking || screen.empty() || Seen.contains(screen) || IsOpen<LoadingScreen>()) return;
    Headless.RunFor(0.6);
    // A screen that gave way during the wait stays out of Seen, and so gets another chance.
    if (TopName() == screen && Seen.insert(screen).second) Picture(PictureFolder + "/" + screen);
}

void PlayTest::GoToTheStreet(std::string_view from) {
    for (int glance = 0; !IsInTheStreet(); ++glance) {
        if (glance > 2000) {
            Picture(PictureFolder + "/Stuck");
            // FAIL only leaves this function, so callers need ASSERT_NO_FATAL_FAILURE to stop as
            // well.
            FAIL() << "No way back to the street from " << from << ", under " << TopName();
        }
        Look();
        TapAWayOut();
        Headless.RunFor(0.3);
    }
    Headless.RunFor(1);
}

void PlayTest::TapAWayOut() {
    // A battle is fought on autoplay or, where it has none as in a raid, by tapping the target it offers.
    if (TopName() == "CombatHUD") {
        if (Director().IsAutoplayOn()) return;
        if (Ui.CanTap("CombatHUD/AutoplayButton")) Ui.Tap("CombatHUD/AutoplayButton");
        // Asked again, as the tap above may have just turned autoplay on.
        if (!Director().IsAutoplayOn()) Tutor.Attack();
        return;
    }
    static const List<std::string> c_waysOut{"Continue", "Claim", "Collect", "Done",   "Ok",
                                             "Close",    "Back",  "Flee",    "Cancel", "No"};
    // The topmost screen's first; then those of what it shows that is not a popup, as a reveal.
    const auto top = Popups().FindTopmostPopup();
    for (const auto& buttons :
         {top ? top->Owner().GetComponentsInChildren<Engine::Button>() : List<Handle<Engine::Button>>{},
          Engine::Scenes::FindComponents<Engine::Button>()}) {
        // Names outrank button order: with Close listed before Claim on a screen, Claim is still
        // tapped.
        for (const std::string& name : c_waysOut) {
            for (const auto& button : buttons) {
                if (button && button->Owner().Name() == name && Ui.CanTap(*button)) return Ui.Tap(*button);
            }
        }
    }
}

}  // namespace Testing
