/*
 * Drives the team screen and the battle by taps for the tests derived from it. A team is put
 * together slot by slot from the roster tray, then the battle is awaited, left to autoplay and
 * ended through its popup.
 */
#pragma once

#include "game/combat/CombatVisualization.h"
#include "game/combat/results/MissionEndPopup.h"
#include "game/missions/team/TeamSelectionPopup3D.h"
#include "game/ux/hud/StreetHUD.h"
#include "game/ux/popups/LoadingScreen.h"
#include "support/game/StreetTest.h"

namespace Testing {

/// Plays the mission screens by pointer.
class MissionScreenTest : public StreetTest {
protected:
    static Engine::SceneObject& Tray() {
        return *Velmora::Popups().GetFromCache<Velmora::TeamSelectionPopup3D>()->Owner().FindDescendant("Roster");
    }

    /// Both count from 0.
    void Put(int slot, int card) {
        // Put(0, 2) taps Slot1 and then the tray's third card. The slot goes first because the
        // card lands in the slot tapped last.
        Ui.Tap(Format("TeamSelectionPopup3D/Slot{0}", slot + 1));
        Ui.Tap(Tray().Child(card).FindChild("Card"));
    }

    void FillTeam(int size) {
        for (int slot = 0; slot < size; ++slot) Put(slot, slot);
    }

    void WaitForBattle() {
        WaitUntil([] { return Velmora::Combat::CombatVisualization::Instance() && !IsOpen<Velmora::LoadingScreen>(); },
                  "the battle");
        // Dereferences the instance, which the wait above has found.
        WaitUntil([] { return Velmora::Combat::CombatVisualization::Instance()->HasCaughtUp(); }, "the first turn");
    }

    void FightAndReturn() {
        WaitForBattle();
        Ui.Tap("CombatHUD/AutoplayButton");
        for (int second = 0; second < 600 && !IsOpen<Velmora::MissionEndPopup>(); ++second) Headless.RunFor(1);
        WaitUntil(
            [this] {
                // Tried again at each poll, as the button may not take taps yet.
                if (Ui.CanTap("MissionEndPopup/Continue")) Ui.Tap("MissionEndPopup/Continue");
                return bool(Velmora::LocationController::Instance());
            },
            "the way back");
        WaitForTheFlight();
    }
};

}  // namespace Testing
