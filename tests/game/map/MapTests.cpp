/*
 * Plays the city's map through the running game: a test enters the street, opens the map, acts by
 * taps, drags, touches or changes to the model, lets frames run, and reads back what widgets, pins
 * and camera show. Some changes to the model show after a single frame, while others wait for the
 * map's own check, which a test brings on by advancing the wall clock and then running briefly.
 * Steps within a test build on the view, the selection and the errands left by earlier ones, so
 * their order matters.
 */
#include <gmock/gmock.h>

#include "MapTest.h"
#include "client/media/audio/AudioEventManager.h"
#include "engine/input/Input.h"
#include "engine/input/PointerSurface.h"
#include "engine/platform/Screen.h"
#include "engine/platform/WallClock.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/WidgetGroup.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/Label.h"
#include "game/assets/probes/ButtonAnalytics.h"
#include "game/missions/dungeons/DailyDungeonListPopup.h"
#include "game/missions/events/EventsPopup.h"
#include "game/ux/Localization.h"
#include "game/ux/popups/Tooltip.h"
#include "model/missions/cases/CaseContainerModel.h"
#include "model/missions/dungeons/DailyDungeonModel.h"
#include "model/missions/social/SocialMissionsModel.h"
#include "model/missions/solo/SoloClueMissionSet.h"
#include "model/missions/solo/SoloClueModel.h"
#include "model/player/PlayerModel.h"
#include "support/engine/Pictures.h"

namespace {

using namespace Engine;
using namespace Velmora;
using namespace std::chrono_literals;

class CityMap : public Testing::MapTest {
protected:
    /// With the map open at level 4, where the Foundry is locked with the level that opens it on its badge.
    List<Handle<AreaOfInterest>> OpenWithThreeErrands() {
        Enter();
        // Set before the map opens, so that it holds when the pins are first shown. Level 4 is
        // past the errands' level 2 and still short of what the Foundry asks.
        Root().Player->Level = 4;
        OpenMap();
        // One errand is there from the opening and each check adds another, so two checks make
        // three. Frames have to run between the two jumps of the clock for the map to notice each
        // of them.
        for (int i = 0; i < 2; ++i) WallClock::Advance(3min), Headless.RunFor(0.2);
        return Pins<AreaOfInterest>();
    }

    /// From the street, through the events' list of errands, to the first one's panel on the map.
    void GoToTheFirstErrandFromTheEvents() {
        Ui.Tap("StreetHUD/EventsButton");
        WaitForPopup<EventsPopup>();
        Ui.Tap("EventsPopup/TimedTab");
        Headless.RunFor(0.3);
        // The children of the list are its rows, so the first child is the first errand. There
        // must be one on offer by now, which a test gets by opening the map beforehand.
        Ui.Tap(*Ui.Find("EventsPopup/Timed")->Owner().Children()[0]->FindDescendant("Go"));
        WaitForPopup<MapInfoPopup>();
    }
};

// The same visit is made twice, once for each way out: the map's own close button, and the HUD's
// map button, which closes the map when it is open. The second visit also shows that the first
// left nothing behind that changes the opening.
TEST_F(CityMap, OpensOverTheCityWithThePlayersStreetMarkedAndGivesTheStreetBack) {
    Enter();
    // Taken on the street before the first opening, as the value that both ways out have to bring
    // back exactly.
    const float streetFog = RenderSettings::Current().FogEnd;

    Optional<Vec3> framed;
    for (const char* wayOut : {"MapPopup/Close", "StreetHUD/MapButton"}) {
        OpenMap();
        Headless.RunFor(1);
        Picture("MapPopup");
        EXPECT_FALSE(MainCamera::Instance()->Camera->IsEnabled());
        EXPECT_EQ(Pins<MapLocation>().Count(), 4);
        // Empty until the first opening fills it, so the first comparison is of the view with
        // itself and the second is of the two openings.
        if (!framed) framed = View().TargetPosition();
        EXPECT_LT(glm::distance(View().TargetPosition(), *framed), 0.01f) << "every opening shows the city alike";
        // The player starts at the Quay, whose pin therefore carries the figure, along with the
        // first step of a streak. The Arcade is still locked, so its pin takes no tap.
        EXPECT_TRUE(Ui.IsShown("MapPopup/Quay/PlayerIndicatorRoot"));
        EXPECT_TRUE(Ui.IsShown("MapPopup/Quay/Step1"));
        EXPECT_FALSE(Ui.CanTap("MapPopup/Arcade/Pin"));

        Ui.Tap(wayOut);
        Headless.RunFor(0.5);
        EXPECT_FALSE(IsOpen<MapPopup>());
        EXPECT_TRUE(MainCamera::Instance()->Camera->IsEnabled());
        EXPECT_TRUE(Ui.CanTap("StreetHUD/SettingsButton"));
        EXPECT_EQ(RenderSettings::Current().FogEnd, streetFog);
    }
}

// Moving the errand by hand does not frame the city anew, so the map is closed and opened after
// each move. The view is then chosen with the pin at its new place, and the pin and its plate are
// measured in that view.
TEST_F(CityMap, OpensWithEveryPlaceWhereAPinMayStandClearOfTheHud) {
    Enter();
    // What the player would see of a pin, against the HUD's controls over the map.
    const auto coveringButton = [](const Rect& rect) {
        // Answers with the name of the first button that overlaps, or with an empty string when
        // none does. Comparing with the empty string then puts the name of the covering button
        // into the failure message.
        const auto hud = Popups().GetFromCache<StreetHUD>();
        for (const auto& button : hud->Owner().GetComponentsInChildren<Button>()) {
            if (button->Owner().IsActiveInHierarchy() && button->GetWidget().ScreenRect().Overlaps(rect))
                return button->Owner().Name();
        }
        return std::string{};
    };

    // The first shape is that of the opening; the window then takes the others with the map open, the widest first,
    // whose view is the nearest. At each, the map opens again with an errand's pin at each of the city's corners,
    // edges and middle.
    Screen::SetSize({2560, 1080});
    // The new size has to be in effect before the map opens, since this first view is to be framed
    // for it.
    Headless.RunFrames(2);
    OpenMap();
    for (const glm::ivec2& shape : {glm::ivec2(2560, 1080), {1024, 768}, {1280, 720}, {1920, 1080}}) {
        Screen::SetSize(shape);
        Headless.RunFor(2);
        Picture(Format("MapPopup-Framed-{0}x{1}", shape.x, shape.y));

        const auto isOnScreen = [&](const Rect& rect) {
            return rect.X >= 0 && rect.Y >= 0 && rect.Max().x <= float(shape.x) && rect.Max().y <= float(shape.y);
        };
        const auto expectClear = [&](const MapItem& pin, const std::string& which) {
            for (const char* part : {"Pin", "Plate"}) {
                const auto found = pin.Owner().FindDescendant(part);
                // A pin may lack one of the two parts, and is then judged by the other alone.
                if (!found) continue;
                const Rect rect = found->GetComponent<Widget>()->ScreenRect();
                const std::string where = Format("{0} of {1} on {2}x{3}", part, which, shape.x, shape.y);
                EXPECT_TRUE(isOnScreen(rect)) << where << " leaves the screen";
                EXPECT_EQ(coveringButton(rect), "") << where << " lies under the HUD";
            }
        };
        for (const auto& pin : Pins<MapItem>()) {
            if (pin->Owner().IsActiveInHierarchy()) expectClear(*pin, pin->Owner().Name());
        }

        const auto errand = Pins<AreaOfInterest>()[0];
        // The plate grows with its text, so the errand is given a long name: a short one might fit
        // at an edge of the city where a longer one would run off the screen.
        errand->Owner().FindDescendant("LocationTypeText")->GetComponent<Label>()->SetText("The Second Lighthouse");
        const Rect area = MapCamera::Bounds;
        // The bounds are a flat rectangle whose y is the world's z. Three values across and five
        // in depth make fifteen places, tried at each of the four shapes.
        for (const float x : {area.Min().x, area.Center().x, area.Max().x}) {
            for (const float z : {area.Min().y, -3.5f, 0.f, 3.5f, area.Max().y}) {
                errand->Owner().SetLocalPosition({x, 0, z});
                Ui.Tap("MapPopup/Close");
                Headless.RunFor(0.5);
                OpenMap();
                Headless.RunFor(1.5);
                // The errand must still stand where it was put after the closing and the opening.
                // Otherwise the check that follows would be of some other place than the one that
                // its message names.
                ASSERT_LT(glm::distance(errand->Owner().LocalPosition(), Vec3(x, 0, z)), 0.01f);
                expectClear(*errand, Format("the errand at {0}, {1}", x, z));
            }
        }
    }

    // A view that the player has moved is theirs: a new shape of the window leaves it.
    Ui.Drag("MapPopup/Quay/Pin", {-120, 0});
    Headless.RunFor(0.5);
    const Vec3 moved = View().TargetPosition();
    Screen::SetSize({1920, 1080});
    Headless.RunFor(2);
    EXPECT_LT(glm::distance(View().TargetPosition(), moved), 0.01f);
}

TEST_F(CityMap, OpensCloseEnoughOnItsPinsForTheirNamesToBeRead) {
    Enter();
    OpenMap();
    for (const glm::ivec2& shape : {glm::ivec2(1920, 1080), {1280, 720}}) {
        Screen::SetSize(shape);
        Headless.RunFor(2);
        // In the HUD's units, which are those of a 1920 x 1080 screen.
        const float pixelsPerUnit = Popups()
                                        .GetFromCache<StreetHUD>()
                                        ->Owner()
                                        .GetComponentsInChildren<Button>()[0]
                                        ->GetWidget()
                                        .RootCanvas()
                                        ->ScaleFactor();
        // Starts at the largest float, so that the first name measured takes its place.
        float smallest = std::numeric_limits<float>::max();
        for (const auto& pin : Pins<MapItem>()) {
            const auto name = pin->Owner().FindDescendant("LocationTypeText");
            // Hidden pins and those without a name have nothing to be read.
            if (!pin->Owner().IsActiveInHierarchy() || !name) continue;
            const auto label = name->GetComponent<Label>();
            // Measures the text as drawn rather than the whole box of the label, and turns pixels
            // into units. At 1280 x 720 a unit is two thirds of a pixel, so a name 14 pixels high
            // counts as 21 units, which is enough for the limit below.
            smallest = std::min(smallest, label->GetWidget().ScreenRectOf(label->TextRect()).Height / pixelsPerUnit);
        }
        // As large as the view that opened on the player's street made them.
        EXPECT_GE(smallest, 20.37f) << "the smallest name on " << shape.x << "x" << shape.y;
    }
}

// Four arrangements of one locked street follow: room above it, no room above it, a name in the
// place above, and names in both places. The rectangles of earlier notes are kept, since later
// arrangements put names exactly where those notes appeared.
TEST_F(CityMap, ALockedStreetTellsWhatOpensItAboveItsPinOrBelowWhereTheHudOrAnotherPinsNameIsInTheWay) {
    Enter();
    OpenMap();
    Headless.RunFor(1);
    const auto hudButtons = Popups().GetFromCache<StreetHUD>()->Owner().GetComponentsInChildren<Button>();
    // Taps the lock, waits for the note, checks its text and that it lies on the screen and clear
    // of the HUD, and returns its rectangle. The note is still open on return, so callers run on
    // for 5.5 seconds before the next step that needs it gone.
    const auto tellWhatOpens = [&] {
        Ui.Tap("MapPopup/Heights/LockedRoot");
        WaitForPopup<Tooltip>();
        const Rect bubble = Ui.Find("Tooltip/MessageBubble")->ScreenRect();
        EXPECT_EQ(Ui.TextOf("Tooltip/MessageBubble"), Texts().GetText("LOC_UI_MAP_OPENS_WITH_CASE", 3));
        EXPECT_TRUE(bubble.X >= 0 && bubble.Y >= 0 && bubble.Max().x <= 1920 && bubble.Max().y <= 1080)
            << "on the screen";
        for (const auto& button : hudButtons) {
            EXPECT_FALSE(button->Owner().IsActiveInHierarchy() && button->GetWidget().ScreenRect().Overlaps(bubble))
                << "over the HUD's " << button->Owner().Name();
        }
        return bubble;
    };
    // Measured anew at each call, because the drags and glides below move the pin on the screen.
    const auto lock = [&] { return Ui.Find("MapPopup/Heights/LockedRoot")->ScreenRect(); };

    // Screen y grows upward: Y is the lower edge of a rectangle and Max().y the upper one. The
    // note is above when its lower edge is no lower than the upper edge of the lock.
    EXPECT_GE(tellWhatOpens().Y, lock().Max().y) << "above the pin";
    Picture("MapPopup-LockedAbove");
    Headless.RunFor(5.5);
    ASSERT_FALSE(IsOpen<Tooltip>());

    // The street dragged up under the money: there is no room above it.
    for (int drag = 0; drag < 10 && lock().Max().y < 1080 - 180; ++drag) {
        // Drags by what is missing to bring the top of the lock to 960; from 600 that is 360
        // upward. The loop ends once the top is at 900 or higher. One drag need not carry the pin
        // as far as the pointer, hence the repetition, which ten tries bound.
        Ui.Drag("MapPopup/Heights/LockedRoot", {0, 1080 - 120 - lock().Max().y});
        Headless.RunFor(0.5);
    }
    ASSERT_GE(lock().Max().y, 1080 - 180);
    // The caption hangs under the pin, so a note below the pin has to be below the caption too.
    // The lower edge of the caption is the limit.
    const auto underThePin = [&] { return Ui.Find("MapPopup/Heights/Caption")->ScreenRect().Y; };
    EXPECT_LE(tellWhatOpens().Max().y, underThePin()) << "below the pin";
    Picture("MapPopup-LockedBelow");
    Headless.RunFor(5.5);

    // Nearer, where the note has room above and below, an errand stands behind the street with its name where the
    // note was: the note goes below the pin.
    const Vec3 street =
        Pins<MapLocation>().Find([](const auto& pin) { return pin->Id == "Heights"; })->Owner().LocalPosition();
    // Zoom runs from 0, the nearest, to 1, the farthest. It is set before the glide, so that the
    // street is centred at the zoom at which the notes are measured.
    View().ZoomLevel = 0.3f;
    View().FocusToPosition(street);
    Headless.RunFor(2.5);
    const Rect above = tellWhatOpens();
    // With nothing in its way the note must choose the place above again. That place is then what
    // the errand's name is moved onto.
    ASSERT_GE(above.Y, lock().Max().y);
    Headless.RunFor(5.5);
    const auto errand = Pins<AreaOfInterest>()[0];
    const auto errandsName = [&] { return Ui.Find(*errand->Owner().FindDescendant("Plate"))->ScreenRect(); };
    for (float behind = 0.25f; behind < 8 && !errandsName().Overlaps(above); behind += 0.25f) {
        // A larger z lies farther back and so higher on the screen. The errand moves away from the
        // street by quarters of a unit until its plate reaches the place of the note.
        errand->Owner().SetLocalPosition(street + Vec3(0, 0, behind));
    }
    Headless.RunFor(0.5);
    // Checked again after frames have run, because the note will be placed by what stands there at
    // that time, and not by what the loop measured between frames.
    ASSERT_TRUE(errandsName().Overlaps(above));
    const Rect clearOfTheName = tellWhatOpens();
    EXPECT_FALSE(clearOfTheName.Overlaps(errandsName()));
    EXPECT_LE(clearOfTheName.Max().y, underThePin()) << "below the pin";
    Picture("MapPopup-LockedUnderAName");
    Headless.RunFor(5.5);

    // Where either place covers a name, the note covers the least: here the edge of a name in front rather than the
    // whole of the one behind.
    const auto area = [](const Rect& rect) { return rect.IsEmpty() ? 0.f : rect.Width * rect.Height; };
    // The first loop finds the largest area of the name that the upper place can cover, and the
    // second walks the same steps until it meets that area again. The second has no bound of its
    // own: it ends because identical steps give identical areas, so both loops must keep the same
    // start and stride.
    float most = 0;
    for (float behind = 0.25f; behind < 8; behind += 0.25f) {
        errand->Owner().SetLocalPosition(street + Vec3(0, 0, behind));
        most = std::max(most, area(errandsName().Intersection(above)));
    }
    for (float behind = 0.25f; area(errandsName().Intersection(above)) < most; behind += 0.25f) {
        errand->Owner().SetLocalPosition(street + Vec3(0, 0, behind));
    }
    // A new errand comes with each check of the map.
    for (int check = 0; check < 3 && Pins<AreaOfInterest>().Count() < 2; ++check) {
        WallClock::Advance(3min), Headless.RunFor(0.2);
    }
    ASSERT_GE(Pins<AreaOfInterest>().Count(), 2);
    // The errand behind the street stays where the loops left it. The other one found here goes in
    // front, so that the lower place has a name in it as well.
    const auto inFront = Pins<AreaOfInterest>().Find([&](const auto& pin) { return pin != errand; });
    const auto inFrontsName = [&] { return Ui.Find(*inFront->Owner().FindDescendant("Plate"))->ScreenRect(); };
    for (float before = 8; before > 0 && !inFrontsName().Overlaps(clearOfTheName); before -= 0.02f) {
        // Comes from 8 units in front towards the street in steps of only 0.02, so that the loop
        // ends at the first touch, with no more than a thin strip of the name under the lower
        // place.
        inFront->Owner().SetLocalPosition(street - Vec3(0, 0, before));
    }
    Headless.RunFor(0.5);
    ASSERT_TRUE(inFrontsName().Overlaps(clearOfTheName));
    // The choice is a test of the least covering only if the two places differ. The lower one must
    // cover less of a name than the upper one, or going below would prove nothing.
    ASSERT_LT(area(inFrontsName().Intersection(clearOfTheName)), area(errandsName().Intersection(above)));
    const Rect overTheEdge = tellWhatOpens();
    EXPECT_FALSE(overTheEdge.Overlaps(errandsName()));
    EXPECT_LE(area(overTheEdge.Intersection(inFrontsName())), area(inFrontsName().Intersection(clearOfTheName)))
        << "no more than the edge of the name in front";
    Picture("MapPopup-LockedOverTheEdgeOfAName");
}

// Each lock and the close button is tapped in turn, and the sounds are asked about straight after
// the tap, with no frames run in between by the test, while a sound begun by it would still be
// playing.
TEST_F(CityMap, ItsLocksAndItsCloseButtonMakeNoSoundOfTheirOwn) {
    Enter();
    // Below level 2 the errand that comes with the opening is locked, which gives the test a lock
    // of each kind: a street's and an errand's.
    Root().Player->Level = 1;
    OpenMap();
    Headless.RunFor(1);
    const auto errandLock = Pins<AreaOfInterest>()[0]->Owner().FindDescendant("LockedRoot");
    ASSERT_TRUE(errandLock && Ui.IsShown(*errandLock)) << "errands open at level 2";
    const auto silent = [] {
        const auto audio = Kestrix::Sdk::Audio::AudioEventManager::Instance();
        return !audio->IsEventPlaying("Common/UI/UI_Denied") && !audio->IsEventPlaying("Common/UI/UI_ClosePopUp");
    };
    Ui.Tap("MapPopup/Heights/LockedRoot");
    EXPECT_TRUE(silent()) << "a locked street";
    // Lets the note of the street go before the errand is tapped, so that the second tap meets the
    // map alone.
    Headless.RunFor(6);
    Ui.Tap(*errandLock);
    EXPECT_TRUE(silent()) << "a locked errand";
    Headless.RunFor(3);
    Ui.Tap("MapPopup/Close");
    EXPECT_TRUE(silent()) << "the close button";
}

TEST_F(CityMap, ALockedStreetsNoteLooksForTheHudsControlsOnlyWherePlacesCouldBeBetter) {
    // Counts the points of the screen that are looked at, as the lowest of the surfaces.
    struct CountingSurface final : PointerSurface {
        // Counts the look and answers with an empty hit. The surface thus claims no point for
        // itself, and the tap on the lock goes where it would without it.
        PointerHit HitTest(Vec2) override { return ++Looks, PointerHit{}; }
        int Looks = 0;
    } counting;
    Enter();
    OpenMap();
    Headless.RunFor(1);
    // Open only from just before the tap until the note has settled, so that the count is that of
    // placing one note and not of opening the map.
    counting.Open();
    Ui.Tap("MapPopup/Heights/LockedRoot");
    WaitForPopup<Tooltip>();
    Headless.RunFor(0.3);
    counting.Close();
    // Each place tried is looked at every 24 pixels; a note clear of everything at its first place stops there,
    // rather than looking at each of its forty-four places for the HUD's controls, which held up the frame.
    const Rect bubble = Ui.Find("Tooltip/MessageBubble")->ScreenRect();
    // The points looked at in one place, with two more each way for the ends of rows and columns.
    // A note of 240 x 96 gives 12 x 6 = 72.
    const int onePlace = int((bubble.Width / 24 + 2) * (bubble.Height / 24 + 2));
    // For such a note the limit is 288 looks, while all forty-four places would take 3168. The
    // margin leaves room for the tap's own looks and for a few more places, but not for the whole
    // search.
    EXPECT_LT(counting.Looks, 4 * onePlace);
}

// Whether one thing is drawn over another cannot be read from rectangles, so the test compares
// pixels. It first arranges overlaps between farther and nearer pins, then takes pictures with and
// without the nearer pin.
TEST_F(CityMap, DrawsWhatEachPinSaysOverTheMarkersAndBadgesOfThoseInFront) {
    const auto errands = OpenWithThreeErrands();
    ASSERT_EQ(errands.Count(), 3);
    // The first runs, with a timer below its name.
    errands[0]->GetMission()->IsStarted = true;
    // Started at this moment, the errand has its whole duration ahead, so its timer stays on show
    // while the pictures are taken.
    errands[0]->GetMission()->StartTime = Game().Pipeline->Time();
    const auto street = [](std::string_view id) {
        return Pins<MapLocation>().Find([&](const auto& pin) { return pin->Id == id; });
    };
    const auto quay = street("Quay"), foundry = street("Foundry");
    // The Foundry shows the level that opens it only while it is locked, and that badge is what
    // the third errand's name is put behind.
    ASSERT_TRUE(foundry->IsLocked());

    // A label's text, or the middle of anything else, within its round or cut edge.
    const auto rectOf = [](const MapItem& pin, std::string_view part) {
        const auto widget = pin.Owner().FindDescendant(part)->GetComponent<Widget>();
        if (const auto label = widget->Owner().GetComponent<Label>()) return widget->ScreenRectOf(label->TextRect());
        const Rect whole = widget->ScreenRect();
        // Keeps the middle half each way: of a part of 100 x 40 at the origin, the 50 x 20 that
        // starts at 25, 10. The corners are left out, as another pin may rightly show there.
        return Rect{whole.X + whole.Width / 4, whole.Y + whole.Height / 4, whole.Width / 2, whole.Height / 2};
    };
    // Stands the errand near the street, behind it or in front, where the farther one's part lies most under the
    // nearer one's.
    const auto stand = [&](const MapItem& errand, const MapItem& street, bool isBehind, std::string_view farPart,
                           std::string_view nearPart) {
        // Decides once which of the two is farther, so that the search below need not care on
        // which side of the street the errand stands.
        const MapItem &farther = isBehind ? errand : street, &nearer = isBehind ? street : errand;
        float most = 0;
        Vec3 best;
        // Tries 17 places across and 16 in depth, 272 in all, and remembers the one where the two
        // parts share the largest area.
        for (float x = -2; x <= 2; x += 0.25f) {
            for (float z = 0.25f; z <= 4; z += 0.25f) {
                const Vec3 place = street.Owner().LocalPosition() + Vec3(x, 0, isBehind ? z : -z);
                errand.Owner().SetLocalPosition(place);
                const Rect overlap = rectOf(farther, farPart).Intersection(rectOf(nearer, nearPart));
                if (overlap.Width * overlap.Height > most) most = overlap.Width * overlap.Height, best = place;
            }
        }
        // Without any overlap the pixels would agree whatever the order of drawing, so a search
        // that finds none must stop here.
        ASSERT_GT(most, 0) << farPart << " of " << farther.Owner().Name() << " under " << nearer.Owner().Name();
        // The search leaves the errand at the last place it tried, so it has to be put back at the
        // best one.
        errand.Owner().SetLocalPosition(best);
    };
    // The name goes behind the player's figure, a badge behind a street's marker, and another name
    // behind a locked street's level: three kinds of thing that could cover what a farther pin
    // says.
    stand(*errands[0], *quay, true, "LocationTypeText", "PlayerIndicatorRoot");
    stand(*errands[1], *quay, true, "AvailableRoot", "Pin");
    stand(*errands[2], *foundry, true, "LocationTypeText", "Level");
    Headless.RunFor(0.5);
    Picture("MapPopup-Crowded");

    // What hiding the nearer pin changes in a part of the farther one, beyond what shows through a caption's plate.
    const auto changedByHiding = [&](MapItem& nearer, const MapItem& farther, std::string_view part) {
        const Rect rect = rectOf(farther, part);
        // Where the farther part is drawn on top, taking the nearer pin away changes nothing
        // within its rectangle, and the count is 0. Where the nearer pin covers it, the covered
        // pixels differ between the two pictures. The pin is shown again at once, since later
        // calls need the full scene.
        const Engine::Picture with = Testing::TakePicture();
        nearer.Owner().SetActive(false);
        const Engine::Picture without = Testing::TakePicture();
        nearer.Owner().SetActive(true);
        int changed = 0;
        for (int y = int(rect.Y); y < int(rect.Max().y); ++y) {
            for (int x = int(rect.X); x < int(rect.Max().x); ++x) {
                // A pixel adds one when its color differs by more than 48, and nothing otherwise,
                // so the result is a number of pixels and not a sum of differences.
                changed += Testing::ColorDistance(with.At(x, y), without.At(x, y)) > 48;
            }
        }
        return changed;
    };
    EXPECT_EQ(changedByHiding(*quay, *errands[0], "LocationTypeText"), 0) << "the name behind the player's figure";
    EXPECT_EQ(changedByHiding(*quay, *errands[0], "TimerText"), 0) << "the timer behind the player's street";
    EXPECT_EQ(changedByHiding(*quay, *errands[1], "AvailableRoot"), 0) << "a badge behind the player's street";
    EXPECT_EQ(changedByHiding(*foundry, *errands[2], "LocationTypeText"), 0) << "the name behind the lock's level";
}

// One pin is led through the states by writing to its errand's model. The clock need not advance
// for this: the pin takes its look from the model in the very next frame.
TEST_F(CityMap, AnErrandsPinShowsWhetherItIsOpenLapsedRunningOrDone) {
    const auto errands = OpenWithThreeErrands();
    ASSERT_FALSE(errands.empty());
    const Handle<AreaOfInterest>& pin = errands[0];
    Model::TimedMissionProgress& errand = *pin->GetMission();
    // Collects the active looks in the order of this list. The comparison below heeds the order,
    // so the expected looks in the table have to be written in it too.
    const auto shown = [&] {
        List<std::string> looks;
        for (const char* look : {"AvailableRoot", "ExpiredRoot", "OngoingRoot", "TimerRoot", "FinishedRoot"}) {
            if (pin->Owner().FindDescendant(look)->IsActiveInHierarchy()) looks.Add(look);
        }
        return looks;
    };
    const auto ring = [&] { return Ui.Get<Image>(*pin->Owner().FindDescendant("TimerImage"))->FillAmount(); };
    const std::string name = Texts().GetTimedMissionName(errand.MissionId),
                      done = Texts().GetText("LOC_UI_TIMED_MISSION_COMPLETED");

    // Times are in milliseconds. The duration is set to one hour so that the table can place a
    // start at a known share of it.
    const int64_t now = Game().Pipeline->Time(), hour = 3'600'000;
    errand.Duration = hour;
    // A negative ring means that the ring is not checked for that state. Half way, the start lies
    // 1,800,000 of 3,600,000 milliseconds back, which fills 0.5. An errand is finished either by
    // its time running out, though it is not marked completed, or by the mark, though half its
    // time is left; the ring is full in both cases.
    const struct {
        const char* State;
        bool IsStarted, IsCompleted;
        int64_t StartTime, ExpirationTime;
        std::vector<std::string> Looks;
        float Ring;
        const std::string& Name;
    } cases[] = {
        {"open", false, false, 0, now + hour, {"AvailableRoot"}, -1, name},
        {"lapsed while the map is open", false, false, 0, now - 1, {"ExpiredRoot"}, -1, name},
        {"half way", true, false, now - hour / 2, now + hour, {"OngoingRoot", "TimerRoot"}, 0.5f, name},
        {"over", true, false, now - hour, now + hour, {"FinishedRoot"}, 1, done},
        {"sped up", true, true, now - hour / 2, now + hour, {"FinishedRoot"}, 1, done},
    };
    for (const auto& state : cases) {
        errand.IsStarted = state.IsStarted;
        errand.IsCompleted = state.IsCompleted;
        errand.StartTime = state.StartTime;
        errand.ExpirationTime = state.ExpirationTime;
        // All four fields are written before the frame runs, so that the pin never shows a mixture
        // of two states.
        Headless.RunFrame();
        EXPECT_THAT(shown(), testing::ElementsAreArray(state.Looks)) << state.State;
        if (state.Ring >= 0) EXPECT_NEAR(ring(), state.Ring, 0.01f) << state.State;
        EXPECT_EQ(Ui.TextOf(*pin->Owner().FindDescendant("LocationTypeText")), state.Name) << state.State;
    }
}

// Covers two arrangements of three errands at four window shapes and five zooms, which makes forty
// views. Each view is checked twice, without a note and with the one of the locked Arcade. The
// rule has two sides: nothing may be covered, and captions may not fade out wholesale to achieve
// that.
TEST_F(CityMap, NoPinsMarksCaptionTimerOrNoteCoversAnotherPinsAtAnyZoomOrWindowSize) {
    const auto errands = OpenWithThreeErrands();
    ASSERT_EQ(errands.Count(), 3);
    // One is done and says so, one runs with its timer, one waits with its badge.
    const int64_t now = Game().Pipeline->Time();
    errands[0]->GetMission()->IsStarted = errands[1]->GetMission()->IsStarted = true;
    // A start one full duration ago makes the first errand done without marking it completed. The
    // second starts now and so runs; the third is left as it was offered.
    errands[0]->GetMission()->StartTime = now - errands[0]->GetMission()->Duration;
    errands[1]->GetMission()->StartTime = now;

    // Hidden widgets are left out, so a mark or a row that is not on show can neither cover nor be
    // covered.
    const auto shownRects = [](const List<Handle<Widget>>& widgets) {
        List<Rect> rects;
        for (const auto& widget : widgets) {
            if (widget->Owner().IsActiveInHierarchy()) rects.Add(widget->ScreenRect());
        }
        return rects;
    };
    // What the player sees of a caption: its rows, unless it has faded out.
    const auto captionOf = [&](const MapItem& pin) {
        // A faded caption is still active, and only its group's alpha tells that it cannot be
        // seen. For such a one the list is empty, so it collides with nothing and is not counted
        // as shown.
        const bool isShown = pin.Caption()->GetComponent<WidgetGroup>()->Alpha() > 0;
        return isShown ? shownRects(pin.CaptionRows()) : List<Rect>{};
    };
    const auto nameOf = [this](const MapItem& pin) {
        return Ui.TextOf(*pin.Owner().FindDescendant("LocationTypeText"));
    };
    // Compares the captions and marks of each shown pin with those of the others, and with the
    // notes if there are any. It returns how many captions can be seen, which the caller needs to
    // tell a clear map from one whose captions have gone.
    const auto expectNothingCovered = [&](const std::string& where, const List<Rect>& notes) {
        const auto pins = Pins<MapItem>().Where([](const auto& pin) { return pin->Owner().IsActiveInHierarchy(); });
        int shownCaptions = 0;
        for (const auto& pin : pins) {
            const List<Rect> says = captionOf(*pin), marks = shownRects(pin->Marks());
            shownCaptions += !says.empty();
            // Each pair comes up twice with the roles exchanged. That is needed for a caption
            // against the marks of another pin, which is a different question from either side;
            // for marks against marks it merely asks again.
            for (const auto& other : pins) {
                if (other == pin) continue;
                for (const Rect& otherMark : shownRects(other->Marks())) {
                    for (const Rect& row : says)
                        EXPECT_FALSE(row.Overlaps(otherMark))
                            << nameOf(*pin) << " over the marks of " << nameOf(*other) << where;
                    for (const Rect& mark : marks)
                        EXPECT_FALSE(mark.Overlaps(otherMark))
                            << "the marks of " << nameOf(*pin) << " over those of " << nameOf(*other) << where;
                }
                for (const Rect& row : says) {
                    for (const Rect& otherRow : captionOf(*other))
                        EXPECT_FALSE(row.Overlaps(otherRow)) << nameOf(*pin) << " over " << nameOf(*other) << where;
                }
            }
            for (const Rect& note : notes) {
                for (const Rect& row : says)
                    EXPECT_FALSE(note.Overlaps(row))
                        << "the Arcade's note over the caption of " << nameOf(*pin) << where;
                for (const Rect& mark : marks)
                    EXPECT_FALSE(note.Overlaps(mark))
                        << "the Arcade's note over the marks of " << nameOf(*pin) << where;
            }
        }
        return shownCaptions;
    };

    // Each stands as near a street or another errand as the map places one. First where captions crowd: behind the
    // Arcade, beside the Quay's timer, behind the Foundry under the Heights. Then where marks would meet: across the
    // corners of the Arcade, of the done errand, and of the Foundry with its badge.
    const Vec3 diagonal = glm::normalize(Vec3(1, 0, 1));
    const Vec3 crowdingCaptions[] = {{0.3f, 0, 4.8f}, {-1.7f, 0, -3.3f}, {8, 0, 0.3f}};
    // The diagonal has length 1, so the factor is the distance: 3.75 from the point 0, 0, 1 gives
    // about -2.65, 0, 3.65. The second errand of this arrangement stands 2.5 farther along the
    // other diagonal, at about -0.88, 0, 5.42.
    const Vec3 behindTheArcade = Vec3(0, 0, 1) + Vec3(-diagonal.x, 0, diagonal.z) * 3.75f;
    const Vec3 crowdingMarks[] = {behindTheArcade, behindTheArcade + diagonal * 2.5f,
                                  Vec3(6, 0, -3) + diagonal * 3.75f};
    for (const auto& [places, name] : {std::pair{crowdingCaptions, ""}, {crowdingMarks, "-Marks"}}) {
        for (int i = 0; i < 3; ++i) errands[i]->Owner().SetLocalPosition(places[i]);
        // Places written by hand must be ones that the map itself could choose, or a collision
        // would say nothing about it. No pair may be closer than the sum of its margins; the 0.001
        // makes up for rounding in places that lie exactly at that distance.
        for (const auto& pin : Pins<MapItem>()) {
            for (const auto& other : Pins<MapItem>()) {
                if (pin != other)
                    ASSERT_GE(glm::distance(pin->Owner().LocalPosition(), other->Owner().LocalPosition()) + 0.001f,
                              pin->SafeMargin + other->SafeMargin);
            }
        }

        for (const glm::ivec2& shape : {glm::ivec2(2560, 1080), {1920, 1080}, {1280, 720}, {1024, 768}}) {
            Screen::SetSize(shape);
            for (const float zoom : {0.f, 0.25f, 0.5f, 0.75f, 1.f}) {
                // The zoom is set before the glide, and the 2.5 seconds let both the view and the
                // captions settle before anything is measured.
                View().ZoomLevel = zoom;
                View().FocusToPosition({1, 0, 0.5f});
                Headless.RunFor(2.5);
                const std::string where = Format("{0} at zoom {1} on {2}x{3}", name, zoom, shape.x, shape.y);
                // The done errand has to say so at this point, as its changed text is one of the
                // captions that must find room.
                ASSERT_EQ(nameOf(*errands[0]), Texts().GetText("LOC_UI_TIMED_MISSION_COMPLETED"));
                if (shape == glm::ivec2(1920, 1080) && (zoom == 0 || zoom == 1))
                    Picture(Format("MapPopup-NoLabelOverAPin{0}-{1}", name, zoom == 0 ? "Closest" : "Farthest"));
                const int shownCaptions = expectNothingCovered(where, {});
                // One caption at most may have faded out to make room. A map that hid more of them
                // would pass the check for overlaps and still fail here.
                EXPECT_GE(shownCaptions, Pins<MapItem>().Count() - 1) << "captions shown" << where;

                // The locked Arcade's note, with the Heights and the errands around it.
                Ui.Tap("MapPopup/Arcade/LockedRoot");
                WaitForPopup<Tooltip>();
                Headless.RunFor(0.3);
                if (shape == glm::ivec2(1280, 720) && zoom == 1)
                    Picture(Format("MapPopup-NoLabelOverAPin{0}-Note", name));
                expectNothingCovered(where, {Ui.Find("Tooltip/MessageBubble")->ScreenRect()});
                // Closed directly rather than waited for, so that the next view is measured
                // without a note from this one.
                Popups().Close<Tooltip>();
            }
        }
    }
}

TEST_F(CityMap, TravelsToAStreetThatItsCaseHasOpened) {
    Enter();
    OpenMap();
    Ui.Tap("MapPopup/Arcade/LockedRoot");
    Headless.RunFor(0.4);
    Picture("MapPopup-Locked");
    Ui.TapAt({20, 300});
    Ui.Tap("MapPopup/Close");

    // Choosing the second case is what opens the Arcade. It is done while the map is closed, so
    // the next opening finds the street unlocked.
    Change([](auto& context) { Root().CaseContainerDynamic->SelectCase(2, context, *Root().Cashier); });
    OpenMap();
    Ui.Tap("MapPopup/Arcade/Pin");
    WaitForPopup<MapInfoPopup>();
    Picture("MapInfoPopup");
    // While a panel is open the other pins are hidden, and only the selected one stays.
    EXPECT_EQ(ShownPins(), 1);
    EXPECT_EQ(Ui.TextOf("MapInfoPopup/EnemyLevel/Value"), "5-10");

    // The panel is reused: a street without patrols shows no levels and no chain, not those of the one before.
    Ui.Tap("MapInfoPopup/Close");
    Headless.RunFor(1);
    Ui.Tap("MapPopup/Quay/Pin");
    WaitForPopup<MapInfoPopup>();
    ASSERT_TRUE(Ui.IsShown("MapInfoPopup/LocationChallengeBar"));
    Ui.Tap("MapInfoPopup/Close");
    Headless.RunFor(1);
    auto& sets = Root().SoloClueModelDynamic->MissionSets;
    // The set of the Arcade is found by its street and remembered by index, so that it can be put
    // back in the same place once the panel has been seen without it.
    const int arcade = sets.FindIndex([](const auto& set) { return set->MapLocationId == "Arcade"; });
    ASSERT_GE(arcade, 0);
    // Holds on to the set while it is out of the list.
    const auto patrols = sets[arcade];
    sets.RemoveAt(arcade);
    Ui.Tap("MapPopup/Arcade/Pin");
    WaitForPopup<MapInfoPopup>();
    EXPECT_EQ(Ui.TextOf("MapInfoPopup/EnemyLevel/Value"), "");
    EXPECT_FALSE(Ui.IsShown("MapInfoPopup/LocationChallengeBar"));
    // Put back before the panel opens for the last time, so that the journey starts from a street
    // with its patrols, as it was at first.
    sets.Insert(arcade, patrols);
    Ui.Tap("MapInfoPopup/Close");
    Headless.RunFor(1);
    Ui.Tap("MapPopup/Arcade/Pin");
    WaitForPopup<MapInfoPopup>();

    Ui.Tap("MapInfoPopup/Travel");
    WaitForPopup<StreetHUD>();
    WaitForTheFlight();
    EXPECT_EQ(Place().CurrentLocationId, "Arcade");

    OpenMap();
    EXPECT_TRUE(Ui.IsShown("MapPopup/Arcade/PlayerIndicatorRoot"));
    EXPECT_FALSE(Ui.IsShown("MapPopup/Quay/PlayerIndicatorRoot"));

    // At the player's own street the button only leaves the map.
    const Handle<LocationController> street = &Street();
    Ui.Tap("MapPopup/Arcade/Pin");
    WaitForPopup<MapInfoPopup>();
    Ui.Tap("MapInfoPopup/Travel");
    Headless.RunFor(3);
    // A handle turns false when its object is gone, so one that still holds shows that the street
    // was not loaded anew. The map and the panel are closed, and the street's HUD is there.
    EXPECT_TRUE(street && !IsOpen<MapPopup>() && !IsOpen<MapInfoPopup>() && IsOpen<StreetHUD>());
}

TEST_F(CityMap, IsDraggedAndZoomedByMouseAndFingersButNotThroughAPanel) {
    Enter();
    OpenMap();

    // A drag across the whole screen moves the view by 10, against the drag.
    const Vec3 before = View().TargetPosition();
    Ui.Drag("MapPopup/Quay/Pin", {-200, 0});
    // On a screen 1920 wide, 200 pixels are 200 / 1920 x 10, or about 1.04. The drag goes left, so
    // the view goes right and x grows.
    EXPECT_NEAR(View().TargetPosition().x - before.x, 200.f / float(Screen::Width()) * 10, 1e-4f);
    EXPECT_NEAR(View().TargetPosition().z, before.z, 1e-4f);
    EXPECT_FALSE(Popups().IsOpen<MapInfoPopup>());
    // A short drag from a pin pans too, and is no tap on the pin, which the map carries along under the pointer.
    const Vec3 across = View().TargetPosition();
    Ui.Drag("MapPopup/Quay/Pin", {24, 0});
    EXPECT_NEAR(View().TargetPosition().x - across.x, -24.f / float(Screen::Width()) * 10, 1e-4f);
    EXPECT_TRUE(Ui.CanTap("MapPopup/Quay/Pin"));
    EXPECT_FALSE(Popups().IsOpen<MapInfoPopup>());
    // On a screen 1920 wide, each of these drags asks for about 3.6 more in x, so four of them
    // overshoot and the view stops at the edge, at 12. The upward part of the same drags takes z
    // down to its own limit of -7.
    for (int i = 0; i < 4; ++i) Ui.PressAt({900, 380}), Ui.MoveTo({200, 700}, 3), Ui.Release();
    EXPECT_NEAR(View().TargetPosition().x, 12, 0.001f);
    EXPECT_NEAR(View().TargetPosition().z, -7, 0.001f);

    Ui.MoveTo({640, 360});
    // A turn of the wheel far larger than the range needs, so the zoom must stop at exactly 1, the
    // farthest. The pinch below starts from there.
    Input::Feed(MouseWheelEvent{{0, -20}});
    Headless.RunFrame();
    EXPECT_EQ(View().ZoomLevel, 1);

    const auto touch = [&](TouchEvent::Kind kind, int finger, float x) {
        Input::Feed(TouchEvent{kind, finger, {x, 360}});
        // Each touch is given frames of its own, so that the map sees the fingers come, move and
        // leave one after the other rather than all at once.
        Headless.RunFrames(2);
    };
    touch(TouchEvent::Kind::Began, 0, 500);
    touch(TouchEvent::Kind::Began, 1, 600);
    touch(TouchEvent::Kind::Moved, 1, 800);
    // The fingers go from 100 to 300 pixels apart, which brings the view from 1 to 0.2, still
    // short of the nearest, so the result is not one held at the limit.
    EXPECT_NEAR(View().ZoomLevel, 0.2f, 0.001f);
    // The finger left after a pinch pans only once it is put down anew.
    touch(TouchEvent::Kind::Ended, 1, 800);
    const Vec3 pinched = View().TargetPosition();
    touch(TouchEvent::Kind::Moved, 0, 800);
    EXPECT_EQ(View().TargetPosition(), pinched);
    touch(TouchEvent::Kind::Ended, 0, 800);
    // The view now looks down less steeply, and every pin has turned its face to it.
    const Vec3 view = Map().Owner().FindDescendant("PinCamera")->Forward();
    // Two unit vectors have a product of 1 when they point the same way, so this holds only if
    // each pin is turned along the view of its camera.
    for (const auto& pin : Pins<MapItem>()) EXPECT_NEAR(glm::dot(pin->Owner().Forward(), view), 1, 1e-4f);

    // This close, the view's point is well above the ground, and a glide must arrive all the same.
    Map().FocusOnSoloMission();
    WaitForPopup<MapInfoPopup>();
    EXPECT_EQ(Ui.TextOf("MapInfoPopup/Title"), "Lantern Quay");
    // The panel's chain plays no sequence, and so marks no step as the next one.
    EXPECT_TRUE(Ui.IsShown("MapInfoPopup/LocationChallengeBar/Step1"));
    EXPECT_FALSE(Ui.IsShown("MapInfoPopup/LocationChallengeBar/Step1/Next"));
    Ui.Drag("MapInfoPopup/LocationMoodImage", {-100, 0});
    // The drag began on the picture in the panel. The view therefore stays exactly where the glide
    // ended, and no tolerance is given.
    EXPECT_EQ(View().TargetPosition().x, -5.5f);
}

// The swing moves the camera and not the point that the view is centred on, so the test follows
// the camera's own position: at rest, part of the way in, just after the release, and at rest
// again.
TEST_F(CityMap, ASwingInOnAPinThatIsCutShortSwingsBackFromWhereTheViewStands) {
    Enter();
    OpenMap();
    Headless.RunFor(1);
    const auto eye = [] { return Map().Owner().FindDescendant("CityCamera")->Position(); };
    const Vec3 plain = eye(), street = Pins<MapLocation>()[0]->Owner().Position();

    View().SelectTarget(street.x, street.z);
    Headless.RunFor(0.2);
    const Vec3 partWay = eye();
    // The swing must have got more than one unit away by now, as the comparison after the release
    // has little to measure on a shorter way.
    ASSERT_GT(glm::distance(partWay, plain), 1);
    View().DeSelectTarget();
    Headless.RunFrame();
    // One frame after the release the camera must still be near the place where it was stopped.
    // After 6 units of swing, for example, it may be less than 2 away; a leap to the pin or
    // straight home would be farther.
    EXPECT_LT(glm::distance(eye(), partWay), glm::distance(partWay, plain) / 3) << "no leap to the pin";
    Headless.RunFor(0.3);
    EXPECT_LT(glm::distance(eye(), plain), 1e-3f);
}

TEST_F(CityMap, ItsMarkerStandsOnThePointLookedAtAndAZoomStepKeepsToTheRange) {
    Enter();
    OpenMap();
    Headless.RunFor(1);
    // An object made for this test, since the view moves whatever marker it is given and its place
    // can then be read directly.
    const Handle<SceneObject> marker = SceneObject::Create("Marker", Map().Owner());
    View().TargetMarker = marker;
    const Vec3 street = Pins<MapLocation>()[0]->Owner().Position();
    View().SelectTarget(street.x, street.z);
    Headless.RunFor(1);
    EXPECT_LT(glm::distance(marker->Position(), View().TargetPosition()), 1e-4f) << "not on the pin swung in on";
    // The point looked at and the street must lie apart. If they coincided, the check before this
    // one could not tell which of them the marker follows.
    EXPECT_GT(glm::distance(marker->Position(), street), 0.1f);
    View().DeSelectTarget();

    View().ZoomLevel = 0.5f;
    // The offsets add up from row to row, starting at 0.5: nothing leaves it there, -0.2 gives
    // 0.3, -1 would give -0.7 and stops at 0, and 2 from there stops at 1.
    for (const auto& [offset, zoom] : {std::pair(0.f, 0.5f), {-0.2f, 0.3f}, {-1.f, 0.f}, {2.f, 1.f}}) {
        View().ZoomCamera(offset, 9);
        EXPECT_NEAR(View().ZoomLevel, zoom, 1e-6f) << offset;
    }
}

// A request to show a battle stays pending until a glide for it has arrived, and while it is
// pending an opening does not centre the view. The test first makes a request that finds no
// street, then shows what leaves it pending and what ends it.
TEST_F(CityMap, AGlideToABattleWhenNoStreetOffersOneLeavesTheViewWhereItIsUntilAGlideArrives) {
    Enter();
    OpenMap();
    Headless.RunFor(1);
    const Vec3 framed = View().TargetPosition();
    // Without their notifications no street offers a battle, so the request below has nowhere to
    // glide to.
    for (const auto& pin : Pins<MapLocation>()) pin->ClearNotification();
    View().FocusToPosition({10, 0, 5});
    Headless.RunFor(3);
    // The view must be well away from the framed one first, or staying where it is would look the
    // same as being centred.
    ASSERT_GT(View().TargetPosition().x, 5);

    Map().FocusOnSoloMission();
    Headless.RunFor(3);
    EXPECT_NEAR(View().TargetPosition().x, 10, 0.01f);
    EXPECT_FALSE(IsOpen<MapInfoPopup>());
    EXPECT_EQ(ShownPins(), Pins<MapItem>().Count());

    // The focus stays pending through a selection and a closing, so that a later opening is not centred either.
    const auto reopenAwayFromTheStreet = [&] {
        // Moves the view aside before closing, so that what the next opening does with it can be
        // seen: x stays near 10 if the view is left alone, and returns to the framed one if it is
        // centred.
        View().FocusToPosition({10, 0, 5});
        Headless.RunFor(3);
        Ui.Tap("MapPopup/Close");
        Headless.RunFor(0.5);
        OpenMap();
    };
    // The tap selects a street and opens its panel, which is the selection that must not end the
    // pending request.
    TapPin(Pins<MapLocation>()[0]);
    WaitForPopup<MapInfoPopup>();
    Ui.Tap("MapInfoPopup/Close");
    reopenAwayFromTheStreet();
    EXPECT_NEAR(View().TargetPosition().x, 10, 0.01f);

    // Only the glide's arrival ends it.
    Map().FocusOnSoloMission();
    // This request finds the Quay and its glide arrives, as the panel shows. The same steps as
    // before then lead to the other result.
    WaitForPopup<MapInfoPopup>();
    EXPECT_EQ(Ui.TextOf("MapInfoPopup/Title"), "Lantern Quay");
    Ui.Tap("MapInfoPopup/Close");
    reopenAwayFromTheStreet();
    Headless.RunFor(3);
    EXPECT_LT(glm::distance(View().TargetPosition(), framed), 0.01f) << "back on the view of the whole city";
}

TEST_F(CityMap, ASendingScreenLeadsToItsOwnOfferWhenTwoShareAMission) {
    Enter();
    OpenMap();
    for (int i = 0; i < 2; ++i) WallClock::Advance(3min), Headless.RunFor(0.2);
    const auto& offers = Errands().CurrentMissions;
    ASSERT_GE(offers.Count(), 2);
    // Gives two offers the same mission, so that a search by mission would come upon the first.
    // Their own references still differ, and the map is asked for the second by that.
    offers[1]->MissionId = offers[0]->MissionId;

    Map().MoveToAreaOfInterest(offers[1]->RefId);
    WaitForPopup<MapInfoPopup>();
    const auto shown = Pins<AreaOfInterest>().Where([](const auto& pin) { return pin->Owner().IsActiveInHierarchy(); });
    // The count over all kinds of pins and the count over errands are both 1, so the single pin
    // left on show is an errand's, and the comparison below tells which.
    ASSERT_EQ(ShownPins(), 1);
    ASSERT_EQ(shown.Count(), 1);
    EXPECT_EQ(shown[0]->GetMission(), offers[1]);

    Ui.Tap("MapInfoPopup/Close");
    Headless.RunFor(0.5);
    // Closing the panel ends the selection, and all the pins come back.
    EXPECT_EQ(ShownPins(), Pins<MapItem>().Count());
}

TEST_F(CityMap, AnOfferKeepsOnePinThatFollowsItsModelWhenAReloadReplacesIt) {
    Enter();
    OpenMap();
    for (int i = 0; i < 2; ++i) WallClock::Advance(3min), Headless.RunFor(0.2);
    ASSERT_EQ(Pins<AreaOfInterest>().Count(), 3);
    // Lists the identifiers in the order of the pins. Comparing the lists from before and after
    // therefore also notices identifiers that have changed places.
    const auto pressedAs = [] {
        return Pins<AreaOfInterest>().Select([](const Handle<AreaOfInterest>& pin) {
            return pin->Owner().FindDescendant("Pin")->GetComponent<UX::ButtonAnalytics>()->AnalyticsId;
        });
    };
    const List<std::string> presses = pressedAs();

    Change([&](auto&) {
        // Each offer is replaced by a copy: the content is the same but the object is another, as
        // a reload leaves it. A pin that compared objects would take all three for new offers.
        for (auto& mission : Errands().CurrentMissions) mission = New<Model::TimedMissionProgress>(*mission);
    });
    // A little over a minute is enough for the map to refresh its pins, and the counts below
    // expect no fourth errand to come with it.
    WallClock::Advance(61s), Headless.RunFor(0.2);
    const auto& offers = Errands().CurrentMissions;
    ASSERT_EQ(offers.Count(), 3);
    EXPECT_EQ(Pins<AreaOfInterest>().Count(), 3);
    for (const auto& offer : offers) {
        // Compares the objects themselves. A pin still bound to the replaced one would give 0, and
        // a second pin for the same offer would give 2.
        EXPECT_EQ(Pins<AreaOfInterest>().Count([&](const auto& pin) { return pin->GetMission() == offer; }), 1);
    }
    EXPECT_EQ(pressedAs(), presses) << "what analytics hears of a press on each pin";

    // The last offer is looked up by its reference after the exchange, and again just one pin may
    // stay on show.
    Map().MoveToAreaOfInterest(offers[2]->RefId);
    WaitForPopup<MapInfoPopup>();
    EXPECT_EQ(ShownPins(), 1);
}

TEST_F(CityMap, PinsKeepClearOfEachOtherAndStayPutAfterARestart) {
    Enter();
    OpenMap();
    for (int i = 0; i < 2; ++i) WallClock::Advance(3min), Headless.RunFor(0.2);
    ASSERT_EQ(Pins<AreaOfInterest>().Count(), 3);

    // Missions from other players' maps, one of them right on a street.
    const Guid raid = Guid::NewGuid(), underfire = Guid::NewGuid();
    Change([&](auto&) {
        auto& followed = *Root().SocialMissonsModelDynamic;
        // The requested places are not taken as they are: where a pin would come too close to
        // another, the map has to move it. The second request, at 0, 0, is in the middle of the
        // map.
        followed.Follow(followed.HighValueTargetMissions, raid, -550, -250);
        followed.Follow(followed.UnderfireMissions, underfire, 0, 0);
    });
    WallClock::Advance(61s), Headless.RunFor(0.2);
    const auto pins = Pins<MapItem>();
    // Four streets, three errands and the two missions followed here.
    ASSERT_EQ(pins.Count(), 9);
    for (int a = 0; a < pins.Count(); ++a) {
        // Going only up to the first index visits each of the 36 pairs once and leaves out a pin's
        // distance to itself.
        for (int b = 0; b < a; ++b) {
            EXPECT_GE(glm::distance(pins[a]->Owner().LocalPosition(), pins[b]->Owner().LocalPosition()),
                      pins[a]->SafeMargin + pins[b]->SafeMargin);
        }
    }
    View().FocusToPosition({});
    WallClock::Advance(61s), Headless.RunFor(1);
    // The same pins in the same order: a further refresh must neither make them again nor shuffle
    // them, and the view is moved beforehand so that the picture shows the middle of the map.
    EXPECT_EQ(Pins<MapItem>(), pins);
    Picture("MapPopup-Busy");

    List<Vec3> places;
    // The places are kept as plain values, since the pins themselves do not outlast the restart.
    for (const auto& pin : Pins<AreaOfInterest>()) places.Add(pin->Owner().LocalPosition());
    Change([&](auto&) {
        // Taken out before the restart so that their pins do not come back. Four streets and three
        // errands remain, which are the seven expected below.
        Root().SocialMissonsModelDynamic->HighValueTargetMissions.clear();
        Root().SocialMissonsModelDynamic->UnderfireMissions.clear();
    });
    Restart();
    WaitUntilLanded();
    OpenMap();
    ASSERT_EQ(ShownPins(), 7);
    for (int i = 0; i < places.Count(); ++i) {
        // Pins are matched by index, so the errands have to return in the same order as well as to
        // the same places. The tolerance allows for a place that comes back from stored
        // coordinates.
        EXPECT_LT(glm::distance(Pins<AreaOfInterest>()[i]->Owner().LocalPosition(), places[i]), 0.015f);
    }
}

TEST_F(CityMap, APinMadeWhileAnotherIsSelectedShowsAndOnlyItsSuccessorTakesTheSpotOfAnOfferThatEscalated) {
    Enter();
    OpenMap();
    WallClock::Advance(3min), Headless.RunFor(0.2);
    ASSERT_FALSE(Pins<AreaOfInterest>().empty());
    const Handle<AreaOfInterest> offer = Pins<AreaOfInterest>()[0];
    // Refers to the offer's own model, whose coordinates are handed to the raid below. The raid
    // thus asks for the very spot on which the offer's pin stands.
    const Model::TimedMissionProgress& mission = *offer->GetMission();
    // Selecting a street hides the other pins, so the new ones are made while a selection is in
    // force.
    TapPin(Pins<MapLocation>()[0]);
    ASSERT_EQ(ShownPins(), 1);

    // The offer's pin stays until the escalation has been shown; the raid that it became arrives first.
    Change([&](auto&) {
        offer->GetMission()->EscalationResolved = true;
        auto& followed = *Root().SocialMissonsModelDynamic;
        followed.Follow(followed.HighValueTargetMissions, Guid::NewGuid(), mission.MapCoordinateX,
                        mission.MapCoordinateY);
        followed.Follow(followed.UnderfireMissions, Guid::NewGuid(), 0, 0);
    });
    WallClock::Advance(61s), Headless.RunFor(0.2);
    ASSERT_EQ(Pins<MapHVTMission>().Count(), 1);
    ASSERT_EQ(Pins<MapUnderfireMission>().Count(), 1);
    // The pin of the escalated offer still has to exist here, because the spot shared with the
    // raid is read from it.
    ASSERT_TRUE(offer);
    const Vec3 spot = offer->Owner().LocalPosition();
    EXPECT_LT(glm::distance(Pins<MapHVTMission>()[0]->Owner().LocalPosition(), spot), 0.015f);
    const SceneObject& placed = Pins<MapUnderfireMission>()[0]->Owner();
    // The other mission is no successor of the offer, so it must keep its distance although the
    // offer is on its way out. Twice the offer's margin is the gap asked for.
    EXPECT_GE(glm::distance(placed.LocalPosition(), spot), 2 * offer->SafeMargin);
    EXPECT_TRUE(placed.IsActiveSelf());
    // Only an errand's pin waits for the selection to end: the raid's stands as it is made, on its stored spot.
    EXPECT_TRUE(Pins<MapHVTMission>()[0]->Owner().IsActiveSelf());
    // The selected street, the raid and the other new mission; the offer's own pin is still hidden
    // by the selection.
    EXPECT_EQ(ShownPins(), 3);
}

TEST_F(CityMap, AStreetsCountdownGoesAndComesWithItsChallengesMissionsWhileTheMapIsOpen) {
    Enter();
    OpenMap();
    // Takes the first street that has a challenge, rather than a fixed one.
    const auto pin = Pins<MapLocation>().Find(std::mem_fn(&MapLocation::HasSoloClueMission));
    ASSERT_TRUE(pin);
    const auto set =
        Root().SoloClueModelDynamic->MissionSets.Find([&](const auto& each) { return each->MapLocationId == pin->Id; });
    const auto countdown = pin->Owner().FindDescendant("TimerRoot");
    ASSERT_TRUE(set && countdown && Ui.IsShown(*countdown));
    // Goes to nothing and back twice, so both directions are seen, and a single mission left must
    // be enough to bring the countdown back. The count is written to the model directly, and one
    // frame has to do.
    for (const int count : {0, 1, 0, 2}) {
        set->MissionCount = count;
        Headless.RunFrame();
        EXPECT_EQ(Ui.IsShown(*countdown), count >= 1) << count << " missions left";
    }
}

// Drawn after the refresh has handed the streets their challenges, a streak is that of the challenge that the street
// has now; a set that has no battles hides it with the countdown, and leaves its steps as they were.
TEST_F(CityMap, AStreetsStreakShowsItsChallengeAndGoesForOneWithoutBattles) {
    Enter();
    OpenMap();
    const auto pin = Pins<MapLocation>().Find(std::mem_fn(&MapLocation::HasSoloClueMission));
    ASSERT_TRUE(pin);
    auto& sets = Root().SoloClueModelDynamic->MissionSets;
    // Remembered as an index and not as the set itself, because the helper below puts a new object
    // in that place each time.
    const int index = sets.FindIndex([&](const auto& set) { return set->MapLocationId == pin->Id; });
    ASSERT_GE(index, 0);
    // "x" for a step won, "o" for one to win.
    const auto streak = [&] {
        std::string shown;
        // Steps that are hidden are asked for as well, and each is judged by its own switch rather
        // than by its parents'. The string can thus still be read when the whole streak is hidden,
        // which the last check relies on.
        for (const auto& step : pin->Owner().GetComponentsInChildren<MapStreakIcon>(Inactive::Include)) {
            if (step->Owner().IsActiveSelf())
                shown += step->Owner().FindDescendant("Filled")->IsActiveSelf() ? 'x' : 'o';
        }
        return shown;
    };
    // Swaps in a changed copy instead of changing the set in place, as a new challenge would come,
    // and then lets the map refresh. What the copy does not change carries over from the set
    // before.
    const auto replace = [&](const Action<Model::SoloClueMissionSet&>& change) {
        const auto set = New<Model::SoloClueMissionSet>(*sets[index]);
        change(*set);
        sets[index] = set;
        WallClock::Advance(61s), Headless.RunFor(0.2);
    };

    // Unlike the string, this asks whether the step can really be seen, parents included.
    const auto onShow = [&] { return pin->Owner().FindDescendant("Step1")->IsActiveInHierarchy(); };

    // Three battles make three steps, and with none won all are still to win. Two wins then fill
    // the first two.
    replace([](auto& set) { set.MissionCount = 3, set.WinStreak = 0; });
    EXPECT_EQ(streak(), "ooo");
    EXPECT_TRUE(onShow());
    replace([](auto& set) { set.WinStreak = 2; });
    EXPECT_EQ(streak(), "xxo") << "the challenge that replaced the other";
    EXPECT_TRUE(onShow());
    replace([](auto& set) { set.MissionCount = 0; });
    EXPECT_EQ(streak(), "xxo");
    EXPECT_FALSE(onShow()) << "the streak of a challenge that a set without battles followed";
}

// A challenge that runs out while its battle is fought stays until the battle is over, as after a return from it: a
// street new to the map shows no streak for it, in place of every step at once.
TEST_F(CityMap, ANewStreetShowsNoStreakForAChallengeThatHasRunOut) {
    Enter();
    const int64_t battle = 4242;
    for (const auto& set : Root().SoloClueModelDynamic->MissionSets) {
        // One millisecond in the past, so that each challenge has already run out when the map
        // opens.
        set->ExpirationTime = Game().Pipeline->Time() - 1;
        // All the sets get the same battle, so whichever street is looked at, its challenge is the
        // one being fought.
        set->NextMission->RefId = battle;
    }
    // Set before the opening, since the pins must find the battle under way when they are first
    // made.
    Root().CurrentBattleRefId = battle;
    OpenMap();
    const auto challenged = Pins<MapLocation>().Where(std::mem_fn(&MapLocation::HasSoloClueMission));
    ASSERT_FALSE(challenged.empty());
    for (const auto& pin : challenged) {
        // Hidden steps are included and asked for their own state, so a step left switched on
        // under a hidden parent would be found too.
        for (const auto& step : pin->Owner().GetComponentsInChildren<MapStreakIcon>(Inactive::Include))
            EXPECT_FALSE(step->Owner().IsActiveSelf()) << pin->Id;
    }
}

TEST_F(CityMap, TheCasesTargetHasAPinOnlyWhileTheIntelRevealsThem) {
    Enter();
    const auto file = Root().CaseContainerDynamic->GetCurrentCase();
    // Sets the intel to what is required less the given number, refreshes the map and counts the
    // pins. With a requirement of 50, for example, short by 1 is 49 and gives no pin, and short by
    // 0 is 50 and gives one.
    const auto pinsWithIntelShortBy = [&](int32_t missing) {
        file->Intel = file->GetNextIntelRequirement(Game().Content()) - missing;
        WallClock::Advance(61s), Headless.RunFor(0.2);
        return Pins<MapCaseTarget>().Count();
    };
    OpenMap();
    EXPECT_EQ(pinsWithIntelShortBy(1), 0);
    ASSERT_EQ(pinsWithIntelShortBy(0), 1);
    EXPECT_EQ(Pins<MapCaseTarget>()[0]->Owner().FindDescendant("LocationTypeText")->GetComponent<Label>()->Text(), "")
        << "the target's portrait has no caption";

    TapPin(Pins<MapCaseTarget>()[0]);
    Picture("MapInfoPopup-CaseTarget");
    // A tap beside the panel ends the selection as its close button would, and the hidden pins
    // return.
    Ui.TapAt({100, 300});
    Headless.RunFor(0.5);
    EXPECT_EQ(ShownPins(), Pins<MapItem>().Count());
    // The pin must also go again when the intel falls short, and not just stay away until it
    // suffices.
    EXPECT_EQ(pinsWithIntelShortBy(1), 0);

    // Called for its effect: the pin has to be back before it can be tapped. The count was checked
    // above.
    pinsWithIntelShortBy(0);
    TapPin(Pins<MapCaseTarget>()[0]);
    Ui.Tap("MapInfoPopup/Pursue");
    WaitForPopup<TeamSelectionPopup3D>();
    FillTeam(2);
    // Which of the two buttons can be used depends on the state of the popup, so the test takes
    // the ordinary start where it can be tapped and the free one otherwise.
    Ui.Tap(Ui.CanTap("TeamSelectionPopup3D/Start") ? "TeamSelectionPopup3D/Start" : "TeamSelectionPopup3D/StartFree");
    WaitUntil([] { return bool(Root().Combat); }, "the battle");
    EXPECT_FALSE(IsOpen<MapPopup>() || IsOpen<MapInfoPopup>() || IsOpen<StreetHUD>());
}

TEST_F(CityMap, LeadsToTheDungeonsAndBackToThemAfterABattle) {
    Enter();
    OpenMap();
    Ui.Tap("MapPopup/Foundry/Pin");
    WaitForPopup<DailyDungeonListPopup>();
    Ui.Tap("DailyDungeonListPopup/Close");
    // Closing the list leads back to the map and not to the street, and the selection of the
    // Foundry has to end with it.
    Ui.WaitFor("MapPopup/Close", 1);
    EXPECT_EQ(ShownPins(), Pins<MapItem>().Count());
    Ui.Tap("MapPopup/Close");

    // As a battle leaves things.
    Popups().Close<StreetHUD>();
    // A handle to the street as it is now, which tells when that street is gone.
    const Handle<LocationController> old = &Street();
    Game().ReturnToStreet({}, Root().DailyDungeonDynamic->Missions[0]);
    // Waits for both halves of the change. Asking only for a street could be answered by the old
    // one, before the return has begun.
    WaitUntil([&] { return !old && LocationController::Instance(); }, "the street");
    // The list opens without a tap, as the return was given a dungeon's mission. Closing it must
    // lead to the street's HUD, although that was closed before the return.
    Ui.WaitFor("DailyDungeonListPopup/Confirm");
    Ui.Tap("DailyDungeonListPopup/Close");
    Ui.WaitFor("StreetHUD/MapButton", 1);
    Headless.RunFor(1);
    Picture("MapPopup-AfterADungeon");
}

// The HUD is shared by the street and the map. Coming by way of the events must not lose it,
// neither when the panel closes over the map nor when the map closes over the street.
TEST_F(CityMap, KeepsItsHudWhenTheEventsSendThePlayerToAnErrandAndGivesTheStreetItBack) {
    Enter();
    OpenMap();  // which offers the errands
    Ui.Tap("MapPopup/Close");
    Headless.RunFor(1);
    GoToTheFirstErrandFromTheEvents();
    Ui.Tap("MapInfoPopup/Close");
    Headless.RunFor(1);
    EXPECT_TRUE(IsOpen<StreetHUD>()) << "over the map";
    Ui.Tap("MapPopup/Close");
    Headless.RunFor(1);
    EXPECT_TRUE(IsOpen<StreetHUD>()) << "over the street";
}

// The view that a framing chooses is for the whole city, also when a selection hides all but one pin as it is chosen:
// as the map opens on a screen's errand, or as the window changes its shape under a pin's popup.
TEST_F(CityMap, ASelectionWhileTheCityIsFramedEndsOnTheWholeCity) {
    Enter();
    // Opens the map at the given shape with nothing selected and returns the view it settles on,
    // as the measure for the openings with a selection. It closes the map again, so that the next
    // call starts from the street.
    const auto framedView = [&](glm::ivec2 shape) {
        Screen::SetSize(shape);
        Headless.RunFrames(2);
        OpenMap();
        Headless.RunFor(1.5);
        const Vec3 framed = View().TargetPosition();
        Ui.Tap("MapPopup/Close");
        Headless.RunFor(1);
        return framed;
    };
    // These plain openings also put errands on offer, which the way through the events needs.
    const Vec3 wide = framedView({1920, 1080}), narrow = framedView({1280, 720});

    Screen::SetSize({1920, 1080});
    Headless.RunFrames(2);
    // Here the map opens with an errand already selected, so one pin is on show while the view is
    // framed. After the panel closes, the view must match the plain opening at this shape.
    GoToTheFirstErrandFromTheEvents();
    Ui.Tap("MapInfoPopup/Close");
    Headless.RunFor(2);
    EXPECT_LT(glm::distance(View().TargetPosition(), wide), 0.01f) << "opened on an errand";
    Picture("MapPopup-AfterAnErrandsPanel");

    Ui.Tap("MapPopup/Foundry/Pin");
    WaitForPopup<DailyDungeonListPopup>();
    // Reshaped while the popup hides the other pins. The 1 second lets the map take up the new
    // shape before the selection ends.
    Screen::SetSize({1280, 720});
    Headless.RunFor(1);
    Ui.Tap("DailyDungeonListPopup/Close");
    Headless.RunFor(2);
    EXPECT_LT(glm::distance(View().TargetPosition(), narrow), 0.01f) << "reshaped under a pin's popup";
}

}  // namespace
