#pragma once

#include "engine/render/Camera.h"
#include "game/location/street/CharacterNode.h"
#include "game/location/street/LocationController.h"
#include "game/shell/camera/MainCamera.h"
#include "game/ux/Popups.h"
#include "game/ux/popups/LoadingScreen.h"
#include "model/VelmoraModel.h"
#include "model/world/LocationModel.h"
#include "support/game/GameTest.h"

namespace Testing {

/// Set up, and faded in. A visit after a case mission has been won has no fade and is never `LocationReady`: it shows
/// as soon as the loading screen has gone, with no black cover.
inline bool IsStreetShown() {
    const auto street = Velmora::LocationController::Instance();
    if (!street) return false;
    if (street->LocationReady) return true;
    const bool isCovered = street->Popup && street->Popup->Parent()->FindChild("Dimmer");
    return !isCovered && !Velmora::Popups().IsOpen<Velmora::LoadingScreen>();
}

/// The real game, standing in a street.
class StreetTest : public GameTest {
protected:
    using Slots = List<Handle<Velmora::CharacterNode>>;

    static Velmora::LocationController& Street() { return *Velmora::LocationController::Instance(); }
    static Velmora::Model::LocationModel& Place() { return *Root().LocationModelDynamic; }
    static Engine::Vec3 Eye() { return Velmora::MainCamera::Instance()->Position(); }

    static Slots Givers() {
        return Street().GetComponentsInChildren<Velmora::CharacterNode>().Where(
            [](const auto& slot) { return slot->Occupied; });
    }

    static Engine::Vec2 PixelOf(const Engine::Component& thing, float height = 0) {
        const Engine::Vec3 point = thing.Owner().Position() + Engine::Axis::Up * height;
        return Velmora::MainCamera::Instance()->Camera->WorldToScreen(point);
    }

    void Enter() {
        StartPastTutorial();
        WaitForTheFlight();
    }

    void WaitForTheFlight() {
        WaitUntil(IsStreetShown, "the street");
        Headless.RunFor(2);
    }

    /// As after a battle. Returns as soon as the new street has started.
    void Revisit() {
        const Handle<Velmora::LocationController> old = &Street();
        Velmora::Game().ReturnToStreet();
        WaitUntil([&] { return !old && Velmora::LocationController::Instance(); }, "the street to load again");
    }
};

}  // namespace Testing
