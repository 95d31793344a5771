/*
 * Moves one picture, larger than its canvas, by mouse, by a requested focus and by two fingers.
 * The steps share that picture, so each starts where the one before left it.
 */
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/ui/Widget.h"
#include "game/map/camera/MapController.h"
#include "support/engine/UiTest.h"

namespace {

using namespace Engine;

using MapControllerTest = Testing::UiTest;

TEST_F(MapControllerTest, PansScalesAndGlidesAPictureWithinItsEdges) {
    Headless.LoadMarkup(R"(
        <Canvas name="Window">
          <Image name="Picture" anchor="center" size="2320 1280"><MapController mapBackground="#." canvas="#Window"/></Image>
        </Canvas>)");
    Headless.RunFrames(2);
    const Handle<Widget> picture = Ui.Find("Picture");

    Ui.PressAt({100, 100});
    Ui.MoveTo({900, 600}, 10);
    Ui.Release();
    Headless.RunFrames(2);
    // The drag of 800 by 500 stops at 200, 100, half of what 2320 x 1280 has beyond 1920 x 1080.
    EXPECT_EQ(picture->AnchoredPosition(), Vec2(200, 100));

    int arrivals = 0;
    Ui.Get<Velmora::MapController>("Picture")->FocusOnCoordinates({5000, 30}, [&] { ++arrivals; });
    Headless.RunFrames(40);
    // Focusing negates the coordinates: 30 becomes -30, while 5000 is held at -200.
    EXPECT_EQ(picture->AnchoredPosition(), Vec2(-200, -30));
    EXPECT_EQ(arrivals, 1);

    const auto scaleAt = [&](TouchEvent::Kind kind, float spread) {
        for (const int finger : {0, 1}) Input::Feed(TouchEvent{kind, finger, {300 + finger * spread, 300}});
        Headless.RunFrames(2);
        return picture->Owner().LocalScale().x;
    };
    EXPECT_EQ(scaleAt(TouchEvent::Kind::Began, 100), 1);
    // Two pixels more between the fingers leave the scale alone.
    EXPECT_EQ(scaleAt(TouchEvent::Kind::Moved, 102), 1);
    EXPECT_GT(scaleAt(TouchEvent::Kind::Moved, 400), 1.1f);
}

}  // namespace
