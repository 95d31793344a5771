/*
 * Runs popups through the popup manager, from the loading of a scene named after the popup's type
 * to closing, reuse and destruction. The popup types and the listeners on the manager write into
 * one shared list, so a test can compare the order of both. Loading takes frames: a test opens a
 * popup, runs frames, then reads what was noted and what is shown. Later tests cover input,
 * drawing, insets and layout.
 */
#include <gmock/gmock.h>

#include "client/ui/popups/PopupFilter.h"
#include "client/ui/popups/PopupManager.h"
#include "core/logging/Log.h"
#include "core/types/Describe.h"
#include "engine/platform/Device.h"
#include "engine/render/Camera.h"
#include "engine/routines/Routine.h"
#include "engine/ui/Canvas.h"
#include "support/core/Resident.h"
#include "support/engine/Pictures.h"
#include "support/engine/UiTest.h"

namespace PopupTests {

using namespace Engine;
using namespace Kestrix::Sdk::UX::Popup;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using Words = List<std::string>;

/// Notes what happens to it.
struct Recorder : PopupBase {
    static void Describe(TypeBuilder<Recorder>& type);

    // Begins with the name of the owning object, so the name given in the scene decides what the
    // tests read.
    void Note(const std::string& what) { PerHost<Words>().Add(Owner().Name() + ' ' + what); }
    void OnOpen() override { Note("open"), PopupBase::OnOpen(); }
    void OnClose() override { Note("close"), PopupBase::OnClose(); }
    void OnFocus() override { Note("focus"); }
    void OnUnfocus() override { Note("unfocus"); }
    void OnClick() { Note("click"); }
    Routine TransitionIn() override { return Linger(); }
    Routine TransitionOut() override { return Linger(); }
    // Zero ends at once, a positive duration waits, a negative one throws without waiting.
    // Duration is read again after the wait, so a value that turns negative meanwhile fails the
    // transition too.
    Routine Linger() {
        if (Duration > 0) co_await Seconds(Duration);
        if (Duration < 0) throw Exception("stumbled");
    }

    float Duration = 0;
};

DESCRIBE(Recorder) {
    // Markup reaches what is named here: the duration attribute in Slow's scene, and the handler
    // that the Face button calls.
    type.Base<PopupBase>().FIELDS(Duration).HANDLERS(OnClick);
}

// The manager finds a popup by its type and loads the scene with the type's name, so another popup
// needs another type.
#define POPUP(Name)                                    \
    struct Name : Recorder {                           \
        static void Describe(TypeBuilder<Name>& type); \
    };                                                 \
    DESCRIBE(Name) {                                   \
        type.Base<Recorder>();                         \
    }

// Sceneless has no scene and Misfiled's scene holds a Shop, so that creating either fails.
// Notched, Framed and Twin get their scenes in the tests that use them.
POPUP(Shop)
POPUP(Offer)
POPUP(Notice)
POPUP(Slow)
POPUP(Dormant)
POPUP(Misfiled)
POPUP(Sceneless)
POPUP(Notched)
POPUP(Framed)
POPUP(Twin)

std::string SceneOf(const std::string& name, const std::string& color, const std::string& fields = "") {
    return Format(R"(<Scene><Use template="ui/Popup" name="{0}"><{0} {2}/>
                       <Button name="Face" color="{1}" onClick="OnClick"/></Use></Scene>)",
                  name, color, fields);
}

struct PopupTest : Testing::UiTest {
    PopupTest() {
        Headless.AddFiles({
            {"Shop.scene", SceneOf("Shop", "#FF0000")},
            {"Offer.scene", SceneOf("Offer", "#00FF00")},
            {"Notice.scene", SceneOf("Notice", "#0000FF")},
            {"Slow.scene", SceneOf("Slow", "white", R"(duration="0.5" hideLayers="Default")")},
            {"Misfiled.scene", SceneOf("Shop", "white")},
            {"Dormant.scene",
             R"(<Scene><Object><Object name="Dormant" with="Dormant" active="false"/></Object></Scene>)"},
        });
    }

    // Two frames are enough here to load a scene and open the popup. One that has closed itself by
    // then is still in the cache, but a popup whose creation fails must not be opened this way, as
    // the result is dereferenced.
    template <class T>
    T& Open(OpenFlags flags = OpenFlags::Default) {
        Popups.Open<T>(flags);
        Headless.RunFrames(2);
        return *Popups.GetFromCache<T>();
    }

    // Empties the list as it returns it; a bare call drops what has been noted so far.
    static Words Notes() { return std::exchange(PerHost<Words>(), {}); }

    Words Shown() const {
        Words names;
        for (const auto& popup : Popups.GetComponentsInChildren<PopupBase>()) names.Add(popup->Owner().Name());
        return names;
    }

    PopupManager& Popups = *PopupManager::Instance();
};

TEST_F(PopupTest, APopupIsLoadedOnceAndTellsOfItsLifeInOrder) {
    const auto note = [](const char* what) { return [what](const auto&...) { PerHost<Words>().Add(what); }; };
    Popups.PopupCreated.Add(note("created"));
    Popups.PopupOpened.Add(note("opened"));
    Popups.PopupClosed.Add(note("closed"));
    Popups.FocusChanged.Add(note("focus changed"));
    Popups.PausingPopupOpened.Add(note("paused"));
    Popups.PausingPopupClosed.Add(note("resumed"));

    Popups.Open<Shop>(OpenFlags::PauseGame, note("callback"));
    // The scene is still loading, so this request is dropped together with its callback, though
    // the popup already counts as open.
    Popups.Open<Shop>(note("second callback"));
    EXPECT_TRUE(Logged.Mentions("Popup Shop is already being created"));
    EXPECT_TRUE(Popups.IsOpen<Shop>());
    EXPECT_THAT(Notes(), IsEmpty());
    Headless.RunFrames(3);
    EXPECT_THAT(Notes(),
                ElementsAre("created", "callback", "opened", "Shop open", "Shop focus", "focus changed", "paused"));
    EXPECT_FALSE(Scenes::IsLoaded("Shop"));
    EXPECT_EQ(Popups.FindTopmostPopup()->GetPopupInfo().At("popup_name"), "Shop");

    // A popup that is already open runs the callback and gets the focus anew, without a second
    // opening.
    Popups.Open<Shop>(note("callback"));
    EXPECT_THAT(Notes(), ElementsAre("callback", "Shop focus", "focus changed"));

    Popups.Toggle<Shop>(note("callback"));
    EXPECT_THAT(Notes(), ElementsAre("Shop unfocus", "Shop close", "focus changed", "resumed", "callback", "closed"));
    EXPECT_FALSE(Popups.Close<Shop>(note("callback")));
    Popups.Open<Shop>(OpenFlags::OpenHidden, note("callback"));
    EXPECT_THAT(Notes(), ElementsAre("callback"));
    EXPECT_THAT(Shown(), IsEmpty());
}

TEST_F(PopupTest, PopupsHideAndCloseWhatTheirFlagsSay) {
    Shop& shop = Open<Shop>();
    Offer& offer = Open<Offer>(OpenFlags::Additive);
    EXPECT_THAT(Shown(), ElementsAre("Shop", "Offer"));
    Open<Notice>();
    EXPECT_THAT(Shown(), ElementsAre("Notice"));
    Popups.CloseTop();
    // Uncovering stops at the topmost popup left: Offer returns, Shop below it does not.
    EXPECT_THAT(Shown(), ElementsAre("Offer"));

    // An additive popup goes alone, and stays additive whatever later openings say.
    Open<Notice>();
    Popups.Close(&offer);
    EXPECT_TRUE(Popups.IsOpen<Notice>());
    Open<Offer>();
    EXPECT_THAT(Shown(), ElementsAre("Notice", "Offer"));

    Notes();
    // Offer lies on top of Notice as an additive popup, so it is closed first and goes with it.
    Popups.Close<Notice>();
    EXPECT_THAT(Notes(), ElementsAre("Offer unfocus", "Offer close", "Notice close", "Shop focus"));
    EXPECT_THAT(Shown(), ElementsAre("Shop"));

    Open<Notice>(OpenFlags::CloseOthers);
    EXPECT_FALSE(Popups.IsOpen(&shop));
    EXPECT_EQ(Popups.GetOpenPopupCount(), 1);
}

// The heap keeps what is free from frame to frame while a screen stays, and gives it all back once one has closed.
TEST_F(PopupTest, WhatIsFreeGoesBackToTheSystemOnceAScreenHasClosed) {
    if (!Testing::HeapIsTheLibrarys()) GTEST_SKIP() << "the sanitizer's allocator is not the heap that the game sets";
    Open<Slow>();
    Headless.RunFor(1);
    // 48 mebibytes are left free. Fewer than 8 may go while the popup stays or closes; more than
    // 40 must have gone afterwards.
    const double left = Testing::LeaveFreeInTheHeap(48);
    Headless.RunFrames(2);
    EXPECT_GT(Testing::ResidentMebibytes(), left - 8) << "while the screen stays";
    Popups.Close<Slow>();
    // Two frames lie inside Slow's half-second transition, so the popup is still closing.
    Headless.RunFrames(2);
    EXPECT_GT(Testing::ResidentMebibytes(), left - 8) << "while it closes";

    Headless.RunFor(1);
    EXPECT_LT(Testing::ResidentMebibytes(), left - 40);
}

TEST_F(PopupTest, WhatIsDrawnAndPressedFollowsTheStackAndAHudLiesBelowIt) {
    Screen::SetSize({160, 90});
    const auto expectOnTop = [&](const std::string& name, Color32 color) {
        Headless.RunFrame();
        EXPECT_LE(Testing::ColorDistance(Testing::TakePicture().At(80, 45), color), 30) << name;
        Notes();
        Ui.TapAt({80, 45});
        EXPECT_THAT(Notes(), ElementsAre(name + " click"));
    };
    Open<Shop>(OpenFlags::Additive);
    Open<Offer>(OpenFlags::Additive);
    expectOnTop("Offer", {0, 255, 0, 255});
    // Opening Shop again lifts it above Offer; the HUD, though opened last, stays below it.
    Open<Shop>();
    Popups.OpenHud<Notice>();
    Headless.RunFrames(2);
    expectOnTop("Shop", {255, 0, 0, 255});
    Popups.CloseAll();
    expectOnTop("Notice", {0, 0, 255, 255});

    Popups.CloseHud<Notice>();
    Popups.CloseHud<Notice>();
    EXPECT_THAT(Notes(), ElementsAre("Notice unfocus", "Notice close"));
    Notice& notice = Open<Notice>(OpenFlags::Additive | OpenFlags::SortOnTop);
    // Shop opens later, yet SortOnTop keeps Notice in front for drawing, for input and in
    // FindTopmostPopup.
    Open<Shop>();
    expectOnTop("Notice", {0, 0, 255, 255});
    EXPECT_EQ(Popups.FindTopmostPopup(), &notice);
}

TEST_F(PopupTest, APopupThatMustStayOpenRefusesAllButItsOwnClosing) {
    Shop& shop = Open<Shop>();
    Notice& notice = Open<Notice>(OpenFlags::ForceKeepOpen);
    Popups.Open<Offer>(OpenFlags::CloseOthers, [](Offer&) { FAIL(); });
    Headless.RunFrames(2);
    Popups.CloseAll();
    // Even closing Shop, which lies below Notice, is refused; the count stays at 2.
    Popups.Close(&shop);
    EXPECT_TRUE(Logged.Mentions("Refusing to open Offer on top of it."));
    EXPECT_TRUE(Logged.Mentions("Popup Notice must be explicitly closed"));
    EXPECT_EQ(Popups.GetOpenPopupCount(), 2);

    Popups.Close(&notice);
    EXPECT_THAT(Shown(), ElementsAre("Shop"));
}

TEST_F(PopupTest, ListenersMayOpenAndCloseFromInsideTheManager) {
    // Created ahead, Notice can open at once from inside a listener; otherwise Shown, read without
    // a frame in between, would not list it.
    Popups.Get<Notice>();
    Shop& shop = Open<Shop>();
    Offer& offer = Open<Offer>();
    // Changes the stack in the middle of CloseAll: Shop is closed from within, and Notice, opened
    // by the listener, must survive the sweep.
    offer.Closed.Add([&] { Popups.Close(&shop), Popups.Open<Notice>(); });
    Popups.CloseAll();
    EXPECT_THAT(Shown(), ElementsAre("Notice"));

    shop.Opened.Add([&] { Popups.Close(&shop); });
    Notes();
    Open<Shop>();
    // Closed from its own Opened listener, Shop never gets the focus, which goes back to Notice.
    EXPECT_THAT(Notes(), ElementsAre("Shop open", "Shop close", "Notice focus"));
    EXPECT_THAT(Shown(), ElementsAre("Notice"));
}

TEST_F(PopupTest, APopupThatIsAskedForAgainWhileClosingOpensAnew) {
    Open<Shop>();
    Notice& notice = Open<Notice>();
    // The counter sits behind a pointer because the lambda cannot change its captures. The first
    // closing finds 1 and reopens Notice, the second finds 0 and does not; without the limit
    // Notice would reopen at every closing.
    notice.Closed.Add([this, queued = New<int>(1)] {
        if ((*queued)-- > 0) Popups.Open<Notice>();
    });
    Notes();

    Popups.Close(&notice);
    EXPECT_THAT(Notes(), testing::Contains("Notice open"));
    EXPECT_TRUE(Popups.IsOpen<Notice>());
    EXPECT_THAT(Shown(), ElementsAre("Notice"));

    Popups.Close(&notice);
    EXPECT_EQ(Popups.GetOpenPopupCount(), 1);
    EXPECT_THAT(Shown(), ElementsAre("Shop"));
}

TEST_F(PopupTest, AHudThatClosesItselfOnOpeningLeavesTheScreen) {
    // The listener is added in the opening callback, which runs before Opened fires.
    Popups.OpenHud<Slow>([this](Slow& hud) { hud.Opened.Add([this] { Popups.CloseHud<Slow>(); }); });
    Headless.RunFrames(60);
    EXPECT_THAT(Notes(), ElementsAre("Slow open", "Slow unfocus", "Slow close"));
    EXPECT_THAT(Shown(), IsEmpty());
}

TEST_F(PopupTest, APopupThatFailsToOpenOrCloseDoesNotStayInTheWay) {
    Open<Shop>();
    Open<Offer>(OpenFlags::Additive);
    // The throw ends this opening, and the two popups below must be on show afterwards.
    Popups.Open<Notice>([](Notice&) { throw Exception("nothing to tell"); });
    Headless.RunFrames(3);
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("nothing to tell")));
    EXPECT_THAT(Shown(), ElementsAre("Shop", "Offer"));

    Open<Notice>().Closed.Add([] { throw Exception("will not go"); });
    Popups.CloseTop();
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("will not go")));
    EXPECT_THAT(Shown(), ElementsAre("Offer"));
}

TEST_F(PopupTest, TransitionsCutInputAtOnceAndDrawingOnlyInBetween) {
    const auto world = Headless.LoadMarkup(R"(<Canvas layer="Default"><Camera/>
        <PopupFilter disableCamera="true" disableCanvas="true" disableRaycaster="true"/></Canvas>)");
    // Tells, in this order, whether the camera draws the Default layer, the canvas is enabled and
    // the raycaster is enabled. While Slow opens or closes, drawing stays on and input is off;
    // once it is fully open, nothing of the three is left on.
    const auto state = [&] {
        Headless.RunFrame();
        return std::tuple(world->GetComponent<Camera>()->CullingMask.Contains(Layers::Default),
                          world->GetComponent<Canvas>()->IsEnabled(), world->GetComponent<Raycaster>()->IsEnabled());
    };
    ILog& log = LogManager::GetLogger<PopupManager>();
    // The transitions are read from the log at trace level; the level is set back further down.
    log.SetLogLevel(LogLevel::Trace);
    int seen = 0;
    // The count in seen outlives the call, so each call returns what was logged since the one
    // before. For a message of one line rfind gives npos, and npos + 1 wraps to 0, which takes the
    // whole text.
    const auto transitions = [&] {
        Words entries;
        for (; seen < Logged.Entries.Count(); ++seen) {
            const std::string& message = Logged.Entries[seen].Message;
            const std::string text = message.substr(message.rfind('\n') + 1);
            if (text.starts_with("[POPUP] Trans")) entries.Add(text);
        }
        return entries;
    };

    Slow& slow = Open<Slow>();
    EXPECT_EQ(state(), std::tuple(true, true, false));
    Headless.RunFor(0.5);
    EXPECT_EQ(state(), std::tuple(false, false, false));
    EXPECT_THAT(transitions(), ElementsAre("[POPUP] TransIn:Start Slow", "[POPUP] TransIn:End Slow"));

    Popups.Close(&slow);
    EXPECT_EQ(state(), std::tuple(true, true, false));
    // Opening during the half-second closing overtakes it: no TransOut:End follows, and the same
    // popup comes back.
    Popups.Open<Slow>();
    Headless.RunFor(1);
    EXPECT_TRUE(slow.Visible) << "the closing was overtaken";
    EXPECT_THAT(transitions(),
                ElementsAre("[POPUP] TransOut:Start Slow", "[POPUP] TransIn:Start Slow", "[POPUP] TransIn:End Slow"));

    Popups.Close(&slow);
    Headless.RunFor(0.6);
    EXPECT_THAT(Shown(), IsEmpty());
    EXPECT_EQ(state(), std::tuple(true, true, true));
    EXPECT_THAT(transitions(), ElementsAre("[POPUP] TransOut:Start Slow", "[POPUP] TransOut:End Slow"));
    log.SetLogLevel(LogManager::CurrentLogLevel());

    Popups.Open<Slow>();
    // Makes the closing transition throw at once; the popup must leave the screen even so.
    slow.Duration = -1;
    Popups.Close(&slow);
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("stumbled")));
    EXPECT_THAT(Shown(), IsEmpty());
}

TEST_F(PopupTest, DestroyingForgetsPopupsInEveryStateAndTheRequestsThatWait) {
    Popups.OpenHud<Offer>();
    const Handle<Slow> slow = &Open<Slow>(OpenFlags::ForceKeepOpen);
    Popups.Open<Shop>([](Shop&) { FAIL(); });
    // Shop and Notice are still on their way when the popups are destroyed, so their callbacks
    // must not run.
    Popups.Open<Notice>([](Notice&) { FAIL(); });
    Notes();
    Popups.DestroyPopups();
    EXPECT_THAT(Notes(), ElementsAre("Slow unfocus", "Slow close"));
    EXPECT_FALSE(Popups.IsOpen<Shop>());

    Open<Notice>();
    Headless.RunFor(1);
    EXPECT_FALSE(slow);
    // One child means that neither the earlier popups nor a late arrival of the dropped requests
    // hangs under the manager.
    EXPECT_EQ(Popups.Owner().ChildCount(), 1);
    EXPECT_THAT(Shown(), ElementsAre("Notice"));
    EXPECT_FALSE(Scenes::IsLoaded("Shop") || Scenes::IsLoaded("Notice"));

    // Destroyed without a call to the manager, the popup must drop out of the count, and the next
    // Open has to supply a new one.
    Popups.FindTopmostPopup()->Owner().DestroyNow();
    EXPECT_EQ(Popups.GetOpenPopupCount(), 0);
    EXPECT_TRUE(Open<Notice>().Visible);
}

TEST_F(PopupTest, AnInactivePopupIsFoundAndAFailedCreationCanBeTriedAgain) {
    // The scene nests Dormant, switched off, below another object; opening has to find it and
    // switch it on.
    EXPECT_TRUE(Open<Dormant>().Owner().IsActiveInHierarchy());
    // The second round shows that a failed creation leaves nothing behind: a request still counted
    // as under way would be turned down without these errors.
    for (int attempt = 0; attempt < 2; ++attempt) {
        Popups.Open<Sceneless>();
        Popups.Open<Misfiled>();
        Headless.RunFrames(3);
        EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("no scene 'Sceneless'"),
                                              HasSubstr("Could not find a scene setup with 'Misfiled' class in it.")));
        EXPECT_FALSE(Popups.IsOpen<Sceneless>() || Popups.IsOpen<Misfiled>() || Scenes::IsLoaded("Misfiled"));
    }
}

TEST_F(PopupTest, TheLastBorderSettingThatMatchesTheDeviceInsetsTheContent) {
    // The third setting is inactive and the fourth names another model, which leaves the first
    // two; the second wins with left 100 and top 20. The insets are not added up, as 101 would
    // miss the tolerance of 0.5.
    Headless.AddFiles({{"Notched.scene", R"(<Scene><Use template="ui/Popup" name="Notched">
        <Notched><BorderSettings>
          <Setting left="1"><Devices><Device check="StartWith"/></Devices></Setting>
          <Setting left="100" top="20"><Devices><Device check="Contains"/></Devices></Setting>
          <Setting left="2" isActive="false"><Devices><Device check="Contains"/></Devices></Setting>
          <Setting left="3"><Devices><Device check="Exact" modelSearch="Another device"/></Devices></Setting>
        </BorderSettings></Notched>
        <Image name="Face"/><Image name="Badge" anchor="bottom-left" size="50"/></Use></Scene>)"}});
    Open<Notched>();
    EXPECT_TRUE(Logged.Mentions("Multiple border check matches on device " + Device::Model()));
    const Rect face = Ui.Find("BorderAdjuster/Face")->ScreenRect();
    EXPECT_NEAR(face.X, 100, 0.5);
    // Face fills what the insets leave: 1920 - 100 = 1820 wide and 1080 - 20 = 1060 high.
    EXPECT_NEAR(face.Width, 1820, 0.5);
    EXPECT_NEAR(face.Height, 1060, 0.5);
    EXPECT_NEAR(Ui.Find("BorderAdjuster/Badge")->ScreenRect().X, 100, 0.5);
}

TEST_F(PopupTest, APopupKeptForReuseIsLaidOutForTheWindowThatItOpensIn) {
    // The label wraps according to the width that the window leaves, so a layout kept from the
    // larger window would show in the rectangles.
    const std::string body = R"(<Image name="Corner" anchor="top-right" size="100"/>
        <Row name="Box" anchor="bottom" width="1520" margin="0 0 0 40" padding="40">
          <Label name="Text" width="fill" text="A line long enough to wrap once the box is narrower than the words"/>
        </Row>)";
    for (const char* name : {"Framed", "Twin"})
        Headless.AddFiles(
            {{Format("{0}.scene", name),
              Format(R"(<Scene><Use template="ui/Popup" name="{0}"><{0}/>{1}</Use></Scene>)", name, body)}});
    const auto rectangles = [&](const std::string& popup) {
        std::string all;
        for (const char* part : {"/Corner", "/Box", "/Box/Text"}) {
            const Rect rect = Ui.Find(popup + part)->ScreenRect();
            all += Format("{0} {1} {2} {3}; ", rect.X, rect.Y, rect.Width, rect.Height);
        }
        return all;
    };

    // Kept inactive or kept running, a closed popup sees the window change only when it opens again.
    for (const OpenFlags flags : {OpenFlags::Default, OpenFlags::KeepActive}) {
        Screen::SetSize({1600, 900});
        Open<Framed>(flags);
        Popups.Close<Framed>();
        Headless.RunFrames(2);
        // From 1600 by 900 to 1000 by 600 the shape changes, 16:9 to 5:3, and not just the scale.
        Screen::SetSize({1000, 600});
        Headless.RunFrames(2);
        // Already as it is shown, before any layout, for what its opening reads.
        Vec2 shownAs;
        Popups.Open<Framed>(
            [&](Framed& popup) { shownAs = popup.GetComponentInChildren<Canvas>()->GetComponent<Widget>()->Size(); });
        Headless.RunFrames(2);
        const std::string reopened = rectangles("Framed");
        Popups.Close<Framed>();
        // Twin has the same content and is created in the new window, so it gives the rectangles
        // that the reopened Framed must match.
        Open<Twin>();
        EXPECT_EQ(reopened, rectangles("Twin")) << EnumName(flags);
        EXPECT_EQ(shownAs,
                  Popups.GetFromCache<Twin>()->GetComponentInChildren<Canvas>()->GetComponent<Widget>()->Size())
            << EnumName(flags);
        // Without this the second round would meet a Framed and a Twin kept from the first.
        Popups.DestroyPopups();
        Headless.RunFrames(2);
    }
}

}  // namespace PopupTests
