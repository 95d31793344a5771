/*
 * Feeds mouse, touch and key events to the headless engine and checks which objects receive them.
 * Small probe components append the object's name and the callback to one shared log; Take returns
 * that log and empties it, so each check sees just what happened since the last one. Picking is
 * tested directly through NameAt, across overlapping widgets, canvases, cameras and colliders. The
 * last test checks the test driver itself, which must refuse to tap what a player could not reach.
 */
#include <gmock/gmock.h>

#include "core/types/Describe.h"
#include "engine/input/Input.h"
#include "engine/input/PointerHandlers.h"
#include "engine/input/PointerSurface.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/WidgetGroup.h"
#include "support/core/Failure.h"
#include "support/engine/UiTest.h"

namespace Engine {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using Kind = TouchEvent::Kind;

// A type of its own gives the log its own PerHost entry.
struct Heard : std::vector<std::string> {};

struct Probe : Component {
    void Note(const std::string& what) { PerHost<Heard>().push_back(Owner().Name() + " " + what); }
};

// Listens both as a widget and as a collider, so the log tells an ordinary "up" from a collider's
// "released".
struct PressProbe : Probe, IPressHandler, IColliderPressHandler {
    static void Describe(TypeBuilder<PressProbe>& type) { type.Base<Component>(); }

    void OnPointerDown(const PointerEvent& event) override { Note("down " + std::to_string(event.PointerId)); }
    void OnPointerUp(const PointerEvent&) override { Note("up"); }
    void OnPointerClick(const PointerEvent&) override { Note("click"); }
    void OnColliderReleased() override { Note("released"); }
};

struct HoverProbe : Probe, IHoverHandler {
    static void Describe(TypeBuilder<HoverProbe>& type) { type.Base<Component>(); }

    void OnPointerEnter(const PointerEvent&) override { Note("enter"); }
    void OnPointerExit(const PointerEvent&) override { Note("exit"); }
};

struct DragProbe : Probe, IDragHandler {
    static void Describe(TypeBuilder<DragProbe>& type) { type.Base<Component>(); }

    void OnBeginDrag(const PointerEvent&) override { Note("begin"); }
    // The delta is cut to whole pixels to keep the log readable.
    void OnDrag(const PointerEvent& event) override { Note("drag " + std::to_string(int(event.Delta.x))); }
    void OnEndDrag(const PointerEvent&) override { Note("end"); }
};

struct Saboteur : Component, IPressHandler {
    static void Describe(TypeBuilder<Saboteur>& type) { type.Base<Component>(); }

    void OnPointerDown(const PointerEvent&) override {
        // Destroys the whole tree, this component included, so nothing of the object may be
        // touched afterwards; the throw uses no member.
        Owner().Root().DestroyNow();
        throw std::runtime_error("sabotage");
    }
};

REGISTER_TYPE(PressProbe);
REGISTER_TYPE(HoverProbe);
REGISTER_TYPE(DragProbe);
REGISTER_TYPE(Saboteur);

class PointerTest : public Testing::UiTest {
protected:
    static std::vector<std::string> Take() { return std::exchange(PerHost<Heard>(), {}); }

    static std::string NameAt(Vec2 point) {
        const Handle<SceneObject> hit = PickAt(point).Object;
        return hit ? hit->Name() : "";
    }

    const Vec2 middle{960, 540};
};

TEST_F(PointerTest, APressBubblesToItsHandlerWhichAlsoGetsTheRelease) {
    // Face has no handler, so its press goes up to Card. The mouse has pointer id -1, while
    // fingers count from 0.
    Show(R"(<Panel name="Card" with="PressProbe HoverProbe" size="200"><Image name="Face" size="50"/></Panel>)");
    Ui.Tap("Face");
    EXPECT_THAT(Take(), ElementsAre("Card enter", "Card down -1", "Card up", "Card click"));

    Ui.PressAt(middle);
    // Released outside the card, the press still gets its "up" but no click.
    Ui.MoveTo({10, 10});
    Ui.Release();
    EXPECT_THAT(Take(), ElementsAre("Card down -1", "Card exit", "Card up"));

    // The card's centre moves to (60, 40), so its 200 pixels cover the mouse resting at (10, 10).
    // Hovering is thus updated by a frame alone, without a mouse event.
    Ui.Find("Card")->SetOffset({-900, -500});
    Headless.RunFrame();
    EXPECT_THAT(Take(), ElementsAre("Card enter")) << "it has moved under the resting mouse";
}

TEST_F(PointerTest, ADragBeginsAtTheThresholdAndTakesThePressFromAChild) {
    Show(R"(<Panel name="Map" with="DragProbe"><Panel name="Pin" with="PressProbe" size="200"/></Panel>)");
    Ui.PressAt(middle);
    // Nine pixels are still a press and twelve are a drag. Pin then gets "up" without a click,
    // before the drag begins. Deltas count from the previous move: 12 - 9 = 3, then 20 - 12 = 8.
    Ui.MoveTo(middle + Vec2(9, 0));
    EXPECT_THAT(Take(), ElementsAre("Pin down -1"));
    Ui.MoveTo(middle + Vec2(12, 0));
    Ui.MoveTo(middle + Vec2(20, 0));
    Ui.Release();
    EXPECT_THAT(Take(), ElementsAre("Pin up", "Map begin", "Map drag 3", "Map drag 8", "Map end"));
}

TEST_F(PointerTest, FingersAreRoutedApartAndPolledAsThePrimaryButton) {
    Show(
        R"(<Row><Panel name="A" with="PressProbe" width="fill"/><Panel name="B" with="PressProbe" width="fill"/></Row>)");
    // The system's finger ids 700 and 900 become pointers 0 and 1. The first finger begins and
    // ends before the frame runs, so its end is held back until the next frame; otherwise polling
    // code would miss the touch.
    Input::Feed(TouchEvent{Kind::Began, 700, {100, 100}});
    Input::Feed(TouchEvent{Kind::Began, 900, {1800, 100}});
    Input::Feed(TouchEvent{Kind::Ended, 700, {100, 100}});
    Headless.RunFrame();
    ASSERT_EQ(Input::Touches().size(), 2u);
    EXPECT_EQ(Input::Touches()[0].Phase, TouchPhase::Began) << "however short a touch is";
    EXPECT_TRUE(Input::PrimaryPressed() && Input::PrimaryHeld() && Input::TouchSupported());
    EXPECT_EQ(Input::PointerPosition(), Vec2(100, 100));

    Headless.RunFrame();
    EXPECT_EQ(Input::Touches()[0].Phase, TouchPhase::Ended);
    EXPECT_EQ(Input::Touches()[1].Phase, TouchPhase::Stationary);
    EXPECT_TRUE(Input::PrimaryReleased() && !Input::PrimaryPressed());

    // Losing the focus ends the finger still down: B gets its "up" but no click.
    Input::Feed(FocusLostEvent{});
    Headless.RunFrames(2);
    EXPECT_THAT(Take(), ElementsAre("A down 0", "B down 1", "A up", "A click", "B up"));
    EXPECT_THAT(Input::Touches(), IsEmpty());
}

TEST_F(PointerTest, KeysAndTheWheelLastOneFrame) {
    Input::Feed(KeyEvent{Key::F12, true});
    Input::Feed(MouseWheelEvent{{0, 2}});
    Headless.RunFrame();
    EXPECT_TRUE(Input::KeyPressed(Key::F12));
    EXPECT_EQ(Input::Wheel().y, 2);
    // The last flag marks a repeat from a key held down, which must not count as a new press.
    Input::Feed(KeyEvent{Key::F12, true, true});
    Headless.RunFrame();
    EXPECT_TRUE(Input::KeyHeld(Key::F12) && !Input::KeyPressed(Key::F12));
    EXPECT_EQ(Input::Wheel().y, 0);
}

TEST_F(PointerTest, OnlyWhatIsSeenAndSolidStopsAPointer) {
    // Lies below the canvas of each case, so "Back" means that the pointer went through.
    Show(R"(<Image name="Back"/>)", R"(sortOrder="-1")");
    // Some cases turn on geometry. The clipping panel at offset 100 starts 50 pixels right of the
    // middle, so its large image is cut off there. The round one is centred 45 pixels away on both
    // axes, about 64 in all, beyond its radius of 50 though inside its square. The rotated bar
    // stands upright and reaches from 50 below the middle to 350 above it.
    const std::pair<const char*, const char*> cases[] = {
        {R"(<Image name="It"/><Label text="over it"/><Panel/><Image solid="false"/>)", "It"},
        {R"(<Image/><Panel name="It" blocks="true"/>)", "It"},
        {R"(<Panel takesPointer="false"><Button/></Panel>)", "Back"},
        {R"(<Panel size="100" offset="100 0" clip="true"><Image size="900"/></Panel>)", "Back"},
        {R"(<Panel size="100" offset="45 45" radius="50" solid="false" clip="true"><Image/></Panel>)", "Back"},
        {R"(<Image name="It" size="400 20" offset="0 150" rotation="0 0 90"/>)", "It"},
        {R"(<Image size="400" scale="0"/>)", "Back"},
        {R"(<Canvas Canvas.enabled="false"><Image/></Canvas>)", "Back"},
        {R"(<Canvas Raycaster.enabled="false"><Image/></Canvas>)", "Back"},
        {R"(<Canvas><Image name="It"/></Canvas>)", "It"},
    };
    for (const auto& [markup, expected] : cases) {
        const auto canvas = Show(markup);
        EXPECT_EQ(NameAt(middle), expected) << markup;
        // Removed at once, so that it cannot cover the next case.
        canvas->DestroyNow();
    }
}

TEST_F(PointerTest, CanvasesAndCollidersAreOrderedByTheirCameras) {
    // The main camera looks along +z from -10, so it meets Pin at -5, then Clue at 0, then Poster
    // at 5. Lens draws later because of its depth, which puts Popup above them all, and the plain
    // canvas with Toast comes on top. The odd position of Lens must not affect where its canvas
    // appears.
    Headless.LoadMarkup(R"(
        <Object name="Street" with="Camera" tag="MainCamera" position="0 0 -10"/>
        <Object name="Clue" with="SphereCollider PressProbe" radius="2"/>
        <Canvas mode="World" size="200" scale="0.01" position="0 0 -5"><Button name="Pin" size="50" offset="60 0"/></Canvas>
        <Canvas mode="World" size="900" scale="0.02" position="0 0 5"><Image name="Poster"/></Canvas>
        <Object name="Lens" with="Camera" depth="50" cullingMask="UI" position="40 7 3" rotation="10 80 0"/>
        <Canvas name="Popup" mode="Camera" worldCamera="#Lens"><Image name="Sheet" anchor="top" height="600"/></Canvas>
        <Canvas><Image name="Toast" anchor="top" height="100"/></Canvas>)");
    Headless.RunFrame();
    EXPECT_EQ(NameAt({960, 1050}), "Toast");
    EXPECT_EQ(NameAt(middle), "Sheet");
    // The screen is 1080 high with y counted upwards, so a sheet of 600 hanging from the top
    // begins at 480.
    EXPECT_NEAR(Ui.Find("Sheet")->ScreenRect().Y, 480, 0.1);
    EXPECT_TRUE(Ui.Find("Sheet")->ContainsScreenPoint({5, 490}));

    Ui.PressAt(middle);
    Ui.MoveTo({10, 10});
    Ui.Release();
    // The collider under the press hears of the release but gets no "down" or "up", since those
    // belong to the widget on top.
    EXPECT_THAT(Take(), ElementsAre("Clue released")) << "although the sheet took the press";

    Ui.Get<Canvas>("Popup")->SetEnabled(false);
    EXPECT_EQ(NameAt(middle), "Clue");
    // The line through Pin also meets the sphere, passing about 1.2 from its centre, but Pin is
    // nearer. The line to Poster passes 3.7 away and misses the sphere's radius of 2.
    EXPECT_EQ(NameAt(Camera::Main()->WorldToScreen({0.6f, 0, -5})), "Pin");
    EXPECT_EQ(NameAt(Camera::Main()->WorldToScreen({6, 0, 5})), "Poster");
}

TEST_F(PointerTest, AHandlerMayDestroyItsCanvasAndThrow) {
    Show(R"(<Image name="Trap" with="Saboteur PressProbe"/>)");
    Ui.Tap("Trap");
    // The exception is reported once and does not stop the frame. PressProbe on the same object
    // logs nothing, because it was destroyed before its turn.
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("sabotage")));
    EXPECT_THAT(Take(), IsEmpty());
}

TEST_F(PointerTest, TheDriverRefusesWhatAPlayerCouldNotDo) {
    Show(R"(<Button name="Gone" active="false"/>
            <Panel alpha="0"><Button name="Faded" size="50" offset="300 0"/></Panel>
            <Button name="Away" size="50" offset="3000 0"/>
            <Button name="Under" size="50"/><Image name="Lid" size="60"/>
            <Label name="Caption" text="Far too much for its box" size="60 30" offset="0 300"/>
            <Row anchor="bottom" height="50"><Repeat count="2"><Panel name="Slot$i"><Button name="Buy" size="50"/></Panel></Repeat></Row>)");
    // Each name fails for one reason: Faded is hidden by its parent's alpha, Lid's 60 pixels cover
    // Under's 50, and Buy exists once in each slot.
    const std::pair<const char*, const char*> cases[] = {
        {"Nothing", "no widget"}, {"Gone", "inactive"},       {"Faded", "faded out"},          {"Away", "off screen"},
        {"Buy", "2 widgets"},     {"Under", "by Canvas/Lid"}, {"Caption", "takes no pointer"},
    };
    for (const auto& entry : cases)
        EXPECT_THAT(Testing::FailureOf([&] { Ui.Tap(entry.first); }), HasSubstr(entry.second));
    // A path settles which of the two is meant; the slots are numbered from 1.
    EXPECT_TRUE(Ui.CanTap("Canvas/Slot2/Buy"));
    EXPECT_THAT(Ui.BrokenLabels(), ElementsAre(HasSubstr("Caption")));
}

}  // namespace
}  // namespace Engine
