#pragma once

#include "../missions/MissionScreenTest.h"
#include "engine/ui/Widget.h"
#include "game/map/MapPopup.h"
#include "game/map/camera/MapCamera.h"
#include "game/map/panels/MapInfoPopup.h"
#include "game/map/pins/MapPins.h"
#include "game/ux/hud/StreetHUD.h"
#include "model/missions/timed/TimedMissionModel.h"

namespace Testing {

/// The real game, with the way to its map and to the pins on it.
class MapTest : public MissionScreenTest {
protected:
    static Velmora::MapPopup& Map() { return *Velmora::Popups().GetFromCache<Velmora::MapPopup>(); }
    static Velmora::MapCamera& View() { return *Map().GetComponentInChildren<Velmora::MapCamera>(); }
    static Velmora::Model::TimedMissionModel& Errands() { return *Root().TimedMissionsDynamic; }

    template <class Pin>
    static List<Handle<Pin>> Pins() {
        return Map().GetComponentInChildren<Velmora::MapPins>()->All<Pin>();
    }
    static int ShownPins() {
        return Pins<Velmora::MapItem>().Count([](const auto& pin) { return pin->Owner().IsActiveInHierarchy(); });
    }

    void OpenMap() {
        Ui.Tap("StreetHUD/MapButton");
        WaitForPopup<Velmora::MapPopup>();
        Headless.RunFor(0.5);
    }

    /// Brings it into view first, as it may lie anywhere.
    void TapPin(const Handle<Velmora::MapItem>& pin) {
        View().FocusToPosition(pin->Owner().LocalPosition());
        Headless.RunFor(2.5);
        Ui.Tap(*pin->Owner().FindDescendant("Pin"));
        Headless.RunFor(0.8);
    }
};

}  // namespace Testing
