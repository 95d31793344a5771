/*
 * Plays visits to a street in the running game and checks what the player would meet: who stands
 * there, how the camera moves, what a tap opens and what is stored for the next visit. A test
 * usually enters the street, changes the stored state behind it, revisits and waits for the entry
 * flight to end, because the new visit is what picks the change up. Time passes only while frames
 * are run, so a check on anything that moves, loads or fades follows a run of some seconds or a
 * wait for a condition. Handles to scene objects turn false once the object is gone, and several
 * tests use that to see a departure or a change of scene. Taps go through screen pixels worked out
 * from the objects' places, so whatever is tapped has to be in view at that moment.
 */
#include <gmock/gmock.h>

#include "client/media/bundles/AssetBundleManager.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/platform/WallClock.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/scene/Colliders.h"
#include "engine/scene/Random.h"
#include "engine/ui/WidgetGroup.h"
#include "engine/ui/controls/Control.h"
#include "engine/ui/graphics/Label.h"
#include "game/combat/character/CharacterAnimation.h"
#include "game/guilds/PlayerInfoController.h"
#include "game/location/camera/CameraController.h"
#include "game/location/camera/CameraSpline.h"
#include "game/location/evidence/EvidenceItem.h"
#include "game/location/navigation/Node.h"
#include "game/location/street/InventedCharacters.h"
#include "game/location/travel/BuildingSpawner.h"
#include "game/location/travel/TransitionManager.h"
#include "game/missions/street/LocationCharacterPopup.h"
#include "game/shell/camera/MainCamera.h"
#include "game/story/opening/PlayerNameSelectionPopup.h"
#include "game/tutorial/FTUEManager.h"
#include "game/ux/Localization.h"
#include "game/ux/hud/StreetHUD.h"
#include "game/ux/popups/InputBlocker.h"
#include "game/ux/popups/NotificationPopup.h"
#include "model/content/CharacterTables.h"
#include "model/content/Config.h"
#include "model/content/MapTables.h"
#include "model/content/MissionTables.h"
#include "model/content/TutorialTables.h"
#include "model/economy/CashierModel.h"
#include "model/economy/RewardEntry.h"
#include "model/missions/cases/CaseContainerModel.h"
#include "model/missions/cases/CaseProgressionModel.h"
#include "model/missions/cases/EvidenceCommands.h"
#include "model/missions/solo/SoloClueCommands.h"
#include "model/missions/solo/SoloClueMission.h"
#include "model/missions/solo/SoloClueMissionSet.h"
#include "model/missions/solo/SoloClueModel.h"
#include "model/player/PlayerModel.h"
#include "model/social/Discovery.h"
#include "model/tutorial/FTUEBattlesModel.h"
#include "model/world/EvidenceModel.h"
#include "pipeline/device/DeviceCommandPipeline.h"
#include "pipeline/device/DeviceOfflineTransport.h"
#include "runtime/BuildConfiguration.h"
#include "service/commands/Services.h"
#include "support/client/TestBundles.h"
#include "support/core/Resident.h"
#include "support/engine/Pictures.h"
#include "support/game/StreetTest.h"

namespace Testing {
namespace {

using namespace Engine;
using namespace Velmora;

/// The tutorial goes on with a battle whose giver stands on the street.
void AwaitATutorialBattle() {
    const auto battle = New<Model::FTUEBattles>();
    battle->Id = "Lesson";
    // Counts from zero: 2 is the third slot, the one named Slot3 that the tutorial test expects
    // its giver to stand in.
    battle->nodeLocation = 2;
    battle->MissionGiverID = "0110_Character_Wrenna";
    // Both rows are the one battle object, so a test that later changes the first row's slot
    // changes it for the second row too.
    Game().VelmoraModel->FTUEBattlesModelDynamic->FTUEBattlesList = Model::FTUEBattlesModel::Rows{battle, battle};
    FTUEManager::Instance()->SetRemainingFTUEBattles(1);
}

TEST_F(StreetTest, IsPeopledWithDifferentGiversWhoAreRemembered) {
    Enter();
    // A set drops duplicates, so it reaches five entries only if the five givers are five
    // different characters.
    std::set<std::string> ids;
    for (const auto& giver : Givers()) {
        EXPECT_TRUE(giver->Character());
        EXPECT_TRUE(giver->SoloClue());
        ids.insert(giver->CharacterId());
    }
    EXPECT_EQ(ids.size(), 5);
    EXPECT_EQ(Place().Characters.Count(), 5);

    Revisit();
    WaitForTheFlight();
    // An erase gives 1 only while the id is still in the set. A stranger, or the same giver met
    // twice, would give 0, and an id left over at the end would be a giver whom the second visit
    // forgot.
    for (const auto& giver : Givers()) EXPECT_EQ(ids.erase(giver->CharacterId()), 1);
    EXPECT_TRUE(ids.empty());
}

TEST_F(StreetTest, FollowsADragAndCoastsAfterASwipe) {
    Enter();
    const auto giver = Givers()[1];
    // The second argument raises the point above the giver's foot, so that the finger lands on the
    // body and not on the ground.
    const Vec2 grip = PixelOf(*giver, 1);
    Ui.PressAt(grip);
    Ui.MoveTo(grip + Vec2(300, 0), 10);
    // The finger rests before it lifts, which makes this a plain drag. The swipes below lift
    // straight after the move, and those are the ones that must coast.
    Headless.RunFor(0.5);
    Ui.Release();
    // The street is to stay under the finger: dragged 300 pixels to the right, the giver has to
    // end between 250 and 350 pixels from where it was gripped.
    EXPECT_NEAR(PixelOf(*giver, 1).x, grip.x + 300, 50);
    EXPECT_FALSE(Street().WasSelectedNode()) << "a drag is no tap";

    for (const float direction : {1.f, -1.f}) {
        // The camera has to be at rest before the next swipe is measured. In the second round this
        // also shows that the coast of the first has ended, since the comparison is exact.
        const float rested = Eye().x;
        Headless.RunFor(0.5);
        EXPECT_EQ(Eye().x, rested);

        Ui.PressAt({960, 700});
        // The street moves with the finger and the camera against it. With direction 1 the finger
        // goes from 960 to 810 and the camera must coast towards greater x; with -1 it goes to
        // 1110 and the sign of the difference turns round.
        Ui.MoveTo({960 - direction * 150, 700}, 3);
        Ui.Release();
        // Read after the release, so that the distance checked is that of the coast alone and not
        // of the drag before it.
        const float released = Eye().x;
        Headless.RunFor(1);
        EXPECT_GT((Eye().x - released) * direction, 1);
    }

    // A swipe of 1400 pixels would carry the camera past the last point of the street; it has to
    // stop exactly at the end instead of overshooting.
    Ui.PressAt({1500, 700});
    Ui.MoveTo({100, 700}, 3);
    Ui.Release();
    Headless.RunFor(1);
    EXPECT_FLOAT_EQ(Eye().x, 5.f) << "the end of the street";
}

TEST_F(StreetTest, TurnsToATappedGiverAndBack) {
    Enter();
    const Vec3 home = Eye();
    const Slots givers = Givers();
    // Ends one flow and checks that nothing of it is left: no giver selected, the camera back
    // within 0.01 of where it began, and the HUD open to taps. The next flow relies on this state.
    const auto leave = [&] {
        Ui.Tap("LocationCharacterPopup/Close");
        Headless.RunFor(1.5);
        EXPECT_FALSE(Street().SelectedNode());
        EXPECT_LT(glm::distance(Eye(), home), 0.01f);
        EXPECT_TRUE(Ui.CanTap("StreetHUD/MapButton"));
    };

    Ui.TapAt(PixelOf(*givers[1], 1));
    EXPECT_EQ(Street().SelectedNode(), givers[1]);
    EXPECT_FALSE(Ui.CanTap("StreetHUD/MapButton"));
    // Ignored, as a giver is selected already. The next line proves it: one step back from
    // givers[1] gives givers[0], while a step back from givers[3] would have given givers[2].
    Street().OnCharacterClicked(givers[3]);
    EXPECT_EQ(Street().FocusOnNextCharacterWithSoloMission(-1), givers[0]);
    // Past the first giver the answer is null; the choice does not wrap round to givers[4].
    EXPECT_FALSE(Street().FocusOnNextCharacterWithSoloMission(-1));
    Headless.RunFor(0.3);
    EXPECT_LT(Eye().x, home.x);
    Headless.RunFor(1);
    // Two givers have been looked at in this flow, yet closing leads back to the pose from before
    // the first of them, not to the view of givers[1].
    leave();

    // Without a viewpoint the camera stays, though an earlier flow has left it a pose to return to.
    givers[2]->NavigationNode()->Camera.Name = "Nowhere";
    Ui.TapAt(PixelOf(*givers[2], 2.6f));  // on the mark over its head
    EXPECT_EQ(Street().SelectedNode(), givers[2]);
    Headless.RunFor(1);
    leave();

    EXPECT_TRUE(Street().FocusOnClosestCharacterWithSoloMission());
    // Which giver is nearest depends on where the camera stands, so this holds only because the
    // flow before has brought it home.
    EXPECT_EQ(Street().WasSelectedNode(), givers[1]);
    Headless.RunFor(0.1);
    // Asked again on the way there, it starts no second flow, which would take the giver's view as the way back.
    EXPECT_TRUE(Street().FocusOnClosestCharacterWithSoloMission());
    Headless.RunFor(1);
    leave();

    // Standing at a giver's viewpoint already, the camera has nothing to return to and stays where it is turned.
    const auto viewOf = [](const CharacterNode& giver) {
        // A viewpoint is a named point on the camera's spline: the name gives a distance along it,
        // and the distance gives the pose.
        const Navigation::NodeCamera& camera = giver.NavigationNode()->Camera;
        return camera.Spline->GetPose(camera.Spline->FindDistanceByName(camera.Name));
    };
    // The next line moves the main camera outside any flow, so nothing in the street would bring
    // it back. The pose is kept here and applied again below.
    const Navigation::CameraPose rest = Navigation::CameraPose::OfMainCamera();
    viewOf(*givers[3]).ApplyToMainCamera();
    Ui.TapAt(PixelOf(*givers[3], 1));
    EXPECT_EQ(Street().SelectedNode(), givers[3]);
    // The step moves the camera on to the last giver. Closing the popup must then leave it at that
    // giver's viewpoint, and not turn it back to givers[3] or to the street's start.
    EXPECT_EQ(Street().FocusOnNextCharacterWithSoloMission(1), givers[4]);
    Headless.RunFor(1);
    Ui.Tap("LocationCharacterPopup/Close");
    Headless.RunFor(1.5);
    EXPECT_LT(glm::distance(Eye(), viewOf(*givers[4]).Position), 0.01f);
    rest.ApplyToMainCamera();

    // With no popup to show there would be nothing to close either. The tap is still remembered as
    // the last giver chosen, but no selection may stay open, or the street would be stuck in it.
    Street().Popup = nullptr;
    Ui.TapAt(PixelOf(*givers[0], 1));
    EXPECT_EQ(Street().WasSelectedNode(), givers[0]);
    EXPECT_FALSE(Street().SelectedNode());
}

// The copy of the kept scenery holds a whole scene of memory, and is held only while the street is what is shown.
TEST_F(StreetTest, KeepsItsSceneryOnlyWhileNothingIsOverItsHud) {
    Enter();
    // Runs a few frames before it reads the count, because the count is that of the last drawn
    // frame alone and the scenery may be kept or dropped some frames after the popup changes.
    const auto kept = [this] {
        for (int frame = 0; frame < 3; ++frame) {
            Headless.RunFrame();
            TakePicture();
        }
        return Graphics::LastFrame().KeptDrawCalls;
    };
    EXPECT_GT(kept(), 0) << "the street under its HUD";
    Ui.TapAt(PixelOf(*Givers()[1], 1));
    WaitForPopup<LocationCharacterPopup>();
    // The popup being there is not enough: the count is read only after the camera has had time to
    // finish its turn.
    Headless.RunFor(1.5);
    EXPECT_EQ(kept(), 0) << "a giver's popup over the street";
    Ui.Tap("LocationCharacterPopup/Close");
    Headless.RunFor(1.5);
    EXPECT_GT(kept(), 0) << "the street under its HUD again";
}

// A street that is only looked at needs no more than its frames take: after 5 s with nothing over it and nothing
// pressed, what the heap keeps free goes back to the system.
TEST_F(StreetTest, LeftAloneItGivesBackWhatTheHeapKeepsFree) {
    if (!Testing::HeapIsTheLibrarys()) GTEST_SKIP() << "the sanitizer's allocator is not the heap that the game sets";
    Enter();
    Ui.TapAt(PixelOf(*Givers()[1], 1));
    WaitForPopup<LocationCharacterPopup>();
    // The last press, from which the quiet time counts. One second passes here, and two more after
    // the heap is filled, which makes 3 s and is too early; the last three bring it to 6 s, past
    // the limit of 5.
    Ui.Tap("LocationCharacterPopup/Close");
    Headless.RunFor(1);
    // Leaves 48 MiB free in the heap and remembers how much memory is then resident. Up to 8 MiB
    // less still counts as kept, and at least 40 MiB less as given back, so that other small
    // changes in memory do not decide the result.
    const double left = Testing::LeaveFreeInTheHeap(48);
    Headless.RunFor(2);
    EXPECT_GT(Testing::ResidentMebibytes(), left - 8) << "looked at for 3 s";

    Headless.RunFor(3);
    EXPECT_LT(Testing::ResidentMebibytes(), left - 40);
}

// Right after the tap, or while the popup is still being made.
TEST_F(StreetTest, AGiverWhoseMissionHasGoneMeanwhileIsShownWithoutABattle) {
    Enter();
    const auto giver = Givers()[1];
    // Kept so that it can be handed back at the end of a round; without it the second round would
    // start with givers who have no mission to lose.
    const auto mission = giver->SoloClue();
    // The order matters. The popup is made once, at its first opening, so only the first round can
    // catch it half made; the second finds it ready and takes the mission away right after the
    // tap.
    for (const bool isBeingMade : {true, false}) {
        Ui.TapAt(PixelOf(*giver, 1));
        if (isBeingMade) {
            ASSERT_FALSE(Popups().GetFromCache<LocationCharacterPopup>()) << "made once, on its first opening";
            // Open but not yet in the cache is the state wanted here: the popup has been asked for
            // and is still being made.
            WaitUntil([] { return Popups().IsOpen<LocationCharacterPopup>(); }, "the popup to be asked for");
            ASSERT_FALSE(Popups().GetFromCache<LocationCharacterPopup>());
        }
        // An empty mission takes the offer away from the givers while the tapped one stays
        // selected. The popup must still come up with the player's name, only without the panel
        // for the battle.
        Street().UpdateLocationCharactersWithUpdatedMission({});
        WaitForPopup<LocationCharacterPopup>();
        EXPECT_EQ(Ui.TextOf("LocationCharacterPopup/AllyPlayerNameText"),
                  giver->PlayerProfile.PlayerDiscovery->PlayerName);
        EXPECT_FALSE(Ui.IsShown("LocationCharacterPopup/SoloCluePanel")) << isBeingMade;
        Picture("LocationCharacterPopup-NoBattle");
        Ui.Tap("LocationCharacterPopup/Close");
        Headless.RunFor(1.5);
        EXPECT_TRUE(Ui.CanTap("StreetHUD/MapButton"));
        Street().UpdateLocationCharactersWithUpdatedMission(mission);
    }
}

// A notice that must stay on top, such as the one asking for the new version, refuses the character's popup.
TEST_F(StreetTest, ATapJustBeforeANoticeThatStaysOnTopGivesTheStreetBackOnceTheNoticeHasGone) {
    Enter();
    const auto update = [](NotificationPopup& notice) { notice.Init("Update", "A new version is out", "Update"); };
    // Opened and closed once beforehand so that it is made already. The second opening can then be
    // in place at once, ahead of the popup that the tap has asked for.
    Open<NotificationPopup>(update);
    Popups().Close<NotificationPopup>();
    Headless.RunFor(1);

    Ui.TapAt(PixelOf(*Givers()[1], 1));
    OpenOnTop<NotificationPopup>([&](NotificationPopup& notice) {
        // Set while the notice is being prepared, before it shows, so that it already holds its
        // place when the character's popup tries to open.
        notice.ForceKeepOpen = true;
        update(notice);
    });
    ASSERT_TRUE(IsOpen<NotificationPopup>());
    // Time enough for the giver's popup to be asked for and refused. The street must not keep
    // waiting for a popup that will not come, which the lines after the notice has closed check.
    Headless.RunFor(2);
    EXPECT_FALSE(Popups().IsOpen<LocationCharacterPopup>());
    Popups().Close<NotificationPopup>();
    Headless.RunFor(1);
    EXPECT_FALSE(Street().SelectedNode());
    EXPECT_TRUE(Ui.CanTap("StreetHUD/MapButton"));
    // A different giver this time: a selection left over from the refused popup would make the
    // street ignore this tap.
    Ui.TapAt(PixelOf(*Givers()[2], 1));
    EXPECT_TRUE(WaitForPopup<LocationCharacterPopup>());
}

TEST_F(StreetTest, ANameKeepsItsSizeOnScreenAboveTheHeadAsTheCameraComesClose) {
    Enter();
    const auto giver = Givers()[1];
    const Handle<Widget> plate = giver->Owner().FindChild("NameTag")->FindDescendant("Plate")->GetComponent<Widget>();
    const float head = giver->Owner().GetComponent<CapsuleCollider>()->Height;
    // The character's height in pixels, from foot to head. Screen y grows upwards, so the
    // difference is positive.
    const auto seen = [&] { return PixelOf(*giver, head).y - PixelOf(*giver).y; };
    // Both sizes have to be taken before the click, while the camera still stands back.
    const float far = seen(), farName = plate->ScreenRect().Height;

    Street().OnCharacterClicked(giver);
    Headless.RunFor(1.5);
    // The check on the name means nothing unless the view has changed, so the character must first
    // appear at more than twice its earlier height. The name's own height may then differ by a
    // fifth at most.
    ASSERT_GT(seen(), 2 * far) << "the camera has come close";
    EXPECT_NEAR(plate->ScreenRect().Height, farName, farName * 0.2f);
    // The lower edge of the name lies above the top of the head, so the name does not cover the
    // face in the close view.
    EXPECT_GT(plate->ScreenRect().Min().y, PixelOf(*giver, head).y);
}

TEST_F(StreetTest, ANameFadesToAFaintOneWhileItLiesBehindAControlBesideTheStreetOrANearerNameAndOnlyThen) {
    Enter();
    const Slots givers = Givers();
    const Camera& camera = *MainCamera::Instance()->Camera;
    const auto alphaOf = [](const CharacterNode& giver) {
        return giver.Owner().FindChild("NameTag")->GetComponentInChildren<WidgetGroup>()->Alpha();
    };
    const auto tagOf = [](const CharacterNode& giver) -> SceneObject& { return *giver.Owner().FindChild("NameTag"); };
    // The giver carried so that the foot of its name stands on that point of the screen, as far away as it stood, or
    // as `other`'s less `nearer`. The name follows its character in every frame.
    const auto carry = [&](const CharacterNode& giver, Vec2 pixel, const CharacterNode* other = nullptr,
                           float nearer = 0) {
        // The ray runs from the camera through the wanted pixel. A point on it at the tag's
        // present distance shows at that pixel without the name changing its depth; with `other`,
        // a tag 12 units away and `nearer` of 1 give a distance of 11.
        const Ray ray = camera.ScreenToRay(pixel);
        const float distance = glm::distance(ray.Origin, tagOf(other ? *other : giver).Position());
        const float height = giver.Character()->GetComponent<CharacterAnimation>()->Height();
        // The foot of the name stands 0.2 above the character's animated height, measured in the
        // giver's own space.
        const Vec3 overHead = giver.Owner().TransformPoint({0, height + 0.2f, 0});
        // The whole giver is shifted by the way from its present name point to the wanted one.
        // Setting the wanted point as its position would put its feet there and the name well
        // above.
        giver.Owner().SetPosition(giver.Owner().Position() + ray.At(distance - nearer) - overHead);
    };

    const Vec2 middle = Vec2(Screen::Size()) / 2.f;
    // This one stays in the open as the control: its name must remain at full strength while the
    // other is carried from one HUD button to the next.
    carry(*givers[1], middle);
    // The top bar runs above every head in the street, so that nothing there is behind it.
    const std::pair<const char*, float> behind[] = {{"StreetHUD/TimedMissionsButton", 0.3f},
                                                    {"StreetHUD/MapButton", 0.3f},
                                                    {"StreetHUD/MissionInfo", 0.3f},
                                                    {"StreetHUD/ChatButton", 0.3f},
                                                    {"StreetHUD/Gold", 1}};
    for (const auto& [control, alpha] : behind) {
        carry(*givers[0], Ui.Find(control)->ScreenRect().Center());
        // The fade takes time, so the strength is read only once it has had half a second to
        // settle.
        Headless.RunFor(0.5);
        EXPECT_FLOAT_EQ(alphaOf(*givers[0]), alpha) << control;
        EXPECT_FLOAT_EQ(alphaOf(*givers[1]), 1) << "in the open";
    }
    carry(*givers[0], middle + Vec2(0, -300));
    Headless.RunFor(0.5);
    EXPECT_FLOAT_EQ(alphaOf(*givers[0]), 1);

    // As somebody walks past another, the one behind fades under the nearer name, which is drawn over it.
    carry(*givers[0], middle + Vec2(40, 20), &*givers[1], 1);
    Headless.RunFor(0.5);
    EXPECT_FLOAT_EQ(alphaOf(*givers[0]), 1) << "the nearer";
    EXPECT_FLOAT_EQ(alphaOf(*givers[1]), 0.3f) << "the one behind";
    // The nearer one is carried off again to see that the fade is undone, and not merely set once
    // when the names first meet.
    carry(*givers[0], middle + Vec2(0, -300));
    Headless.RunFor(0.5);
    EXPECT_FLOAT_EQ(alphaOf(*givers[1]), 1) << "clear again";
}

// Every slot taken, by the longest names among the characters, and seen from each stretch of the street at each shape
// of the window: the HUD lies over no name nor mark, nor does any name or mark lie over another's but where one moved
// aside to stay whole inside the window meets another, and then the one behind is faded.
TEST_F(StreetTest, EachOfItsViewsShowsEveryNameAndMarkWholeAndClearOfTheHudAndOfEachOther) {
    Enter();
    auto longest = InventedCharacters::Candidates();
    // Sorted by the length of the name as shown in the game's language, longest first, since the
    // width of the plate follows from the text and not from the character's id.
    std::ranges::sort(longest, std::greater{},
                      [](const auto& row) { return Texts().GetCharacterName(row->Id).size(); });
    // Each with a mark over the name, as a giver of the first street's lead.
    const auto mission = Givers().front()->SoloClue();
    // Fills every slot of the street now loaded. It has to run again after each journey, because
    // the slots belong to the scene, and it needs at least as many candidates as there are slots.
    const auto crowd = [&] {
        const auto slots = Street().GetComponentsInChildren<CharacterNode>();
        for (int i = 0; i < slots.Count(); ++i) {
            const std::string& id = longest[i]->Id;
            slots[i]->FillWithCharacter(id, Street().CharacterNameTemplate,
                                        {true, InventedCharacters::MakeRecord(Texts().GetCharacterName(id), id, 1, 1)},
                                        false, 0, true);
            slots[i]->SetAsSoloClueGiver(mission);
        }
        // The characters load over several frames. Their heights are read later to place the tags,
        // so all of them must be there before any view is checked.
        WaitUntil([&] { return slots.All([](const auto& slot) { return bool(slot->Character()); }); }, "the crowd");
        return slots;
    };
    // Gives the screen areas of the parts that are really shown. A slot without a tag gives an
    // empty list and a hidden part is left out, so neither can fail a check. The plate comes first
    // in the list, which `movedAside` relies on.
    const auto partsOf = [](const CharacterNode& slot) {
        List<std::pair<std::string, Rect>> parts;
        const Handle<SceneObject> tag = slot.Owner().FindChild("NameTag");
        for (const char* part : {"Plate", "Offer"}) {
            const Handle<SceneObject> shown = tag ? tag->FindDescendant(part) : nullptr;
            if (shown && shown->IsActiveInHierarchy())
                parts.Add({slot.Owner().Name() + "/" + part, shown->GetComponent<Widget>()->ScreenRect()});
        }
        return parts;
    };
    // Read anew for every view, as the HUD's controls move when the window changes its shape.
    // Inactive ones cover nothing and are left out.
    const auto hudRects = [] {
        List<std::pair<std::string, Rect>> rects;
        for (const auto& control : Popups().GetFromCache<StreetHUD>()->GetComponentsInChildren<Engine::Control>())
            if (control->Owner().IsActiveInHierarchy())
                rects.Add({control->Owner().Name(), control->GetWidget().ScreenRect()});
        return rects;
    };
    // Where the tag stands while it has room: over the head, on the screen, at the view's depth.
    const auto overHeadOf = [](const CharacterNode& slot) {
        const float height = slot.Character()->GetComponent<CharacterAnimation>()->Height();
        return MainCamera::Instance()->Camera->WorldToScreen(slot.Owner().TransformPoint({0, height + 0.2f, 0}));
    };
    const auto expectClear = [&](const List<Handle<CharacterNode>>& slots, const std::string& view) {
        const Camera& camera = *MainCamera::Instance()->Camera;
        const PixelRect pixels = camera.Pixels();
        // The camera's pixel area turned into floats, so that it can be compared with the tags'
        // areas.
        const Rect window{float(pixels.X), float(pixels.Y), float(pixels.Width), float(pixels.Height)};
        const auto hud = hudRects();
        // While its character's head is in the window, the whole tag is, and it stands over the head wherever that
        // leaves it some room from the edges.
        const float room = window.Height / 20;
        for (const auto& slot : slots) {
            const Vec3 head = overHeadOf(*slot);
            // The depth is tested as well, because a point behind the camera can still come out
            // with an x that lies inside the window.
            const bool inWindow = head.z >= camera.Near && head.x >= window.X && head.x <= window.Max().x;
            for (const auto& [part, rect] : partsOf(*slot)) {
                // Asked of every tag, even one whose head is out of the window; the two checks
                // below apply only when the head is in it.
                for (const auto& [control, cover] : hud)
                    EXPECT_FALSE(rect.Overlaps(cover)) << view << ": " << part << " under " << control;
                if (!inWindow) continue;
                EXPECT_TRUE(glm::all(glm::greaterThanEqual(rect.Min(), window.Min())) &&
                            glm::all(glm::lessThanEqual(rect.Max(), window.Max())))
                    << view << ": " << part << " past the window's edge, from " << rect.X << " to " << rect.Max().x;
                // Whether the plate fits when centred over the head. In a window 1920 wide and
                // 1080 high, a plate of 300 pixels has room while the head is between 204 and
                // 1716; nearer to an edge it may move aside and is not held to the centre.
                const bool roomOverHead =
                    head.x - rect.Width / 2 > window.X + room && head.x + rect.Width / 2 < window.Max().x - room;
                if (part.ends_with("Plate") && roomOverHead)
                    EXPECT_NEAR(rect.Center().x, head.x, 1) << view << ": " << part << " away from its head";
            }
        }
        // Two tags never meet, but for one moved aside to stay whole in the window: where it meets another, the
        // farther of the two is faded.
        const auto movedAside = [&](const CharacterNode& slot) {
            // Needs a slot with at least one part shown. That holds where it is called, since only
            // slots with overlapping parts get that far.
            const Rect plate = partsOf(slot).front().second;
            return std::abs(plate.Center().x - overHeadOf(slot).x) > 1;
        };
        const auto faded = [](const CharacterNode& slot) {
            // The limit of 0.5 lies between the 0.3 of a faded name and the 1 of a clear one, so a
            // fade that has not quite ended is still told apart.
            return slot.Owner().FindChild("NameTag")->GetComponentInChildren<WidgetGroup>()->Alpha() < 0.5f;
        };
        for (std::size_t i = 0; i < slots.size(); ++i) {
            // Starting after i compares each pair once and no slot with itself.
            for (std::size_t j = i + 1; j < slots.size(); ++j) {
                const auto first = partsOf(*slots[i]);
                const auto second = partsOf(*slots[j]);
                if (!first.Any([&](const auto& a) {
                        return second.Any([&](const auto& b) { return a.second.Overlaps(b.second); });
                    }))
                    continue;
                // The z of a screen point is its depth, so the greater one belongs to the
                // character farther from the camera, which is the one that has to give way.
                const CharacterNode& farther =
                    overHeadOf(*slots[i]).z > overHeadOf(*slots[j]).z ? *slots[i] : *slots[j];
                EXPECT_TRUE((movedAside(*slots[i]) || movedAside(*slots[j])) && faded(farther))
                    << view << ": " << slots[i]->Owner().Name() << " and " << slots[j]->Owner().Name();
            }
        }
    };

    // Quay comes first because the street is already there after Enter; the other two are
    // travelled to.
    for (const std::string street : {"Quay", "Arcade", "Heights"}) {
        if (street != "Quay") {
            // The command changes the stored location and the next call brings the scenes to
            // match; the test needs both.
            Game().Execute<Model::SetLocationCommand>(Root().LocationModelDynamic, street);
            Game().TransitionManager->TravelToLocation(street);
            WaitUntil([&] { return Scenes::IsLoaded("Street_" + street); }, street);
            WaitForTheFlight();
        }
        const auto slots = crowd();
        const Handle<CameraController> camera = CameraController::Instance();
        const float length = camera->Spline()->TotalDistance();
        // Four shapes of window, from 4:3 to the very wide 2560 by 1080, and nine places along the
        // street make 36 views for each street.
        for (const glm::ivec2& size : {glm::ivec2(1024, 768), {1680, 1050}, {1920, 1080}, {2560, 1080}}) {
            Screen::SetSize(size);
            for (int step = 0; step <= 8; ++step) {
                // Evenly spaced from one end to the other: on a spline 40 long, step 3 stands at
                // 15. Setting the distance alone does not move the camera within this step, hence
                // the call after it.
                camera->ScrollDistance = length * float(step) / 8;
                camera->UpdateCamera();
                // The last frame long enough for a fade to end.
                Headless.RunFrames(2);
                Headless.RunFrame(0.2);
                expectClear(slots,
                            Format("{0} at {1}x{2}, {3:0.0} along", street, size.x, size.y, camera->ScrollDistance));
            }
        }
        // Back to the usual size and place before the pictures are taken or the next journey
        // begins.
        Screen::SetSize({1920, 1080});
        camera->ScrollDistance = camera->StartDistance();
        camera->UpdateCamera();
        Headless.RunFor(0.5);
        if (street != "Quay") continue;
        Picture("StreetHUD-PlatesClear");
        // The view of the street's start in a smaller window, where the names at both sides reach the edges.
        Screen::SetSize({1600, 900});
        Headless.RunFor(0.5);
        Picture("StreetHUD-TagsInsideTheWindow");
        Screen::SetSize({1920, 1080});
    }
}

TEST_F(StreetTest, EvidenceIsCollectedOnceAndDissolves) {
    Enter();
    Game().Execute<Model::CheckEvidencePlacementsCommand>(Root().EvidenceModelDynamic, Root().Cashier,
                                                          Root().CaseContainerDynamic);
    // A reference into the model and not a copy, so its count goes down once a piece has been
    // collected.
    const auto& lying = Root().EvidenceModelDynamic->Evidences;
    // Gathered while all the pieces still lie there. A collected piece leaves the list, and its
    // reward could no longer be looked up through it.
    const auto rewards =
        lying.Select([](const auto& item) { return Root().Cashier->GetRewardEntryById(item->RewardEntryId); });
    Revisit();
    WaitForTheFlight();
    Picture("Street");

    const auto pickups = Scenes::FindComponents<EvidenceItem>();
    ASSERT_EQ(pickups.Count(), lying.Count());
    // A tap needs a piece that is in view, so one near the middle of the street is taken.
    const auto pickup = pickups.Find([](const auto& item) { return std::abs(item->Owner().Position().x) < 5; });
    ASSERT_TRUE(pickup);
    Ui.TapAt(PixelOf(*pickup, 0.1f));
    // The second tap falls on a piece that is being collected already. It must give nothing more:
    // one piece fewer, one reward consumed and a single label.
    Ui.TapAt(PixelOf(*pickup, 0.1f));
    Headless.RunFor(0.3);
    Picture("StreetEvidence");

    EXPECT_EQ(lying.Count(), pickups.Count() - 1);
    EXPECT_EQ(rewards.Count([](const auto& reward) { return reward->IsConsumed(); }), 1);
    EXPECT_THAT(pickup->GetComponentsInChildren<Label>(), testing::SizeIs(1));
    EXPECT_THAT(pickup->GetComponentInChildren<Label>()->Text(), testing::HasSubstr("+"));
    Headless.RunFor(3);
    // The handle turns false when the piece has dissolved and its object is gone.
    EXPECT_FALSE(pickup);
}

TEST_F(StreetTest, EachFingerPressesWhatLiesUnderIt) {
    Enter();
    Game().Execute<Model::CheckEvidencePlacementsCommand>(Root().EvidenceModelDynamic, Root().Cashier,
                                                          Root().CaseContainerDynamic);
    Revisit();
    WaitForTheFlight();
    const Handle<CharacterNode> giver = Givers()[1];
    // Taken by its place on the screen rather than in the street, because the touch is fed as a
    // pixel and has to land on it.
    const auto pickup = Scenes::FindComponents<EvidenceItem>().Find(
        [](const auto& item) { return Rect::FromCorners({}, Vec2(Screen::Size())).Contains(PixelOf(*item, 0.1f)); });
    ASSERT_TRUE(pickup);

    // One finger holds a character while another taps the evidence.
    Input::Feed(TouchEvent{TouchEvent::Kind::Began, 1, PixelOf(*giver, 1)});
    Headless.RunFrame();
    Input::Feed(TouchEvent{TouchEvent::Kind::Began, 2, PixelOf(*pickup, 0.1f)});
    Headless.RunFrame();
    Input::Feed(TouchEvent{TouchEvent::Kind::Ended, 2, PixelOf(*pickup, 0.1f)});
    Headless.RunFrame();
    EXPECT_THAT(pickup->GetComponentsInChildren<Label>(), testing::SizeIs(1)) << "the evidence is collected";
    EXPECT_FALSE(Street().SelectedNode()) << "the character is still held";

    // The character is selected as its own finger lifts, not when it is pressed, and the other
    // finger's tap in between has not cancelled the hold.
    Input::Feed(TouchEvent{TouchEvent::Kind::Ended, 1, PixelOf(*giver, 1)});
    Headless.RunFrame();
    EXPECT_EQ(Street().SelectedNode(), giver);
}

TEST_F(StreetTest, EvidenceNamesWhatItGaveOneLineAnItem) {
    Enter();
    const auto item = [](Model::ItemType type, std::string id, int32_t amount) {
        auto made = New<Model::RewardItem>();
        made->RewardType = type;
        made->RewardId = std::move(id);
        made->RewardAmount = amount;
        return made;
    };
    const auto entry = New<Model::RewardEntry>();
    // One item of each sort, to be followed line by line. The currency reads +50 and its name, the
    // item without a type leaves an empty line and its 7 is not told, experience reads 50 without
    // a plus, and the material puts its name before the 3. No line break follows the last.
    entry->RewardItems = List<Shared<Model::RewardItem>>{
        item(Model::ItemType::Currency, "Cash", 50), item(Model::ItemType::None, "", 7),
        item(Model::ItemType::PlayerXp, "", 50), item(Model::ItemType::EvolutionMaterial, "", 3)};
    EXPECT_EQ(EvidenceItem::DescribeReward(*entry),
              Format("+50 {0}\n\n50 Experience\n{1}3", Texts().GetCurrencyName("Cash"),
                     Texts().GetText("LOC_EVOLUTION_MATERIAL")));
}

TEST_F(StreetTest, GiversWhoseMissionWasTakenWalkOutAndTheStreetTakesOneInTheirPlace) {
    Enter();
    // Two ways for a mission to be taken: set directly on one giver, and started through the
    // street on another. Both must leave on the next visit.
    Givers()[1]->MissionStarted = true;
    Street().OnCharacterClicked(Givers()[2]);
    Street().CharacterStartsMission();
    Revisit();
    WaitForTheFlight();
    // Someone on the way out still has a character, but the slot no longer counts as occupied.
    const auto leaving = Street().GetComponentsInChildren<CharacterNode>().Where(
        [](const auto& slot) { return slot->Character() && !slot->Occupied; });
    ASSERT_EQ(leaving.Count(), 2);

    Headless.RunFor(2);
    EXPECT_TRUE(leaving[0]->IsMoving());
    Picture("StreetWalkOut");
    // One replacement is held at a time, and the first of the two to have gone brings it.
    ASSERT_TRUE(Headless.RunUntil([&] { return leaving.Any([](const auto& slot) { return slot->Occupied; }); }, 60));
    // The slot counts as occupied before the newcomer has arrived, so there has to be time for the
    // walk in. Then it must stand on its node and be turned the way the node faces.
    Headless.RunFor(25);
    const auto back = leaving.Where([](const auto& slot) { return slot->Occupied; });
    ASSERT_EQ(back.Count(), 1);
    EXPECT_LT(glm::distance(back[0]->Owner().Position(), back[0]->NavigationNode()->Position), 0.01f);
    EXPECT_LT(Angle(back[0]->Owner().Rotation(), back[0]->NavigationNode()->Rotation), 1);
    EXPECT_TRUE(back[0]->SoloClue());
    // Five givers less the two who left, plus the one replacement. Those who left are no longer
    // stored, so the next visit cannot bring them back.
    EXPECT_EQ(Place().Characters.Count(), 4);
    EXPECT_FALSE(Place().Characters.Values().Any([](const auto& occupant) { return occupant.MissionStarted; }));
}

// As while a dialogue is open: the tags of those standing go, and a character placed meanwhile has its own.
TEST_F(StreetTest, ACharacterPlacedWhileTheNamesAreHiddenShowsItsName) {
    Enter();
    const auto names = [](const CharacterNode& slot) { return slot.GetComponentsInChildren<Label>().Count(); };
    const auto slot = Street().GetComponentsInChildren<CharacterNode>().back();
    Street().ToggleCharacterIdentificationWidgets(false);
    slot->FillWithCharacter("0905", Street().CharacterNameTemplate, Givers().front()->PlayerProfile, false, 0, false);
    WaitUntil([&] { return bool(slot->Character()); }, "the character");
    EXPECT_EQ(names(*slot), 1);
    EXPECT_EQ(names(*Givers().front()), 0);

    // Exactly one label for each giver: showing the names again must not add a second to a
    // character that has its own already.
    Street().ToggleCharacterIdentificationWidgets(true);
    EXPECT_TRUE(Givers().All([&](const auto& giver) { return names(*giver) == 1; }));
}

TEST_F(StreetTest, ACharacterWhoWalksOutWhileTheNamesAreHiddenTakesItsNameAlong) {
    Enter();
    const auto leaving = Givers().front();
    Street().ToggleCharacterIdentificationWidgets(false);
    // Marks the slot as free before the walk begins, the state in which the street's own departing
    // givers are found.
    leaving->Occupied = false;
    leaving->WalkOut(0);
    WaitUntil([&] { return !leaving->Character(); }, "the walk-out");
    EXPECT_FALSE(leaving->Owner().FindChild("NameTag"));
    // Showing the names again must go by the characters who are there now, not by those who stood
    // there when the names were hidden.
    Street().ToggleCharacterIdentificationWidgets(true);
    EXPECT_EQ(leaving->GetComponentsInChildren<Label>().Count(), 0) << "no name over the empty slot";
}

TEST_F(StreetTest, ACharacterSentAwayBeforeItHasLoadedStillLeaves) {
    Enter();
    const auto slot = Street().GetComponentsInChildren<CharacterNode>().back();
    bool hasLeft = false;
    slot->WalkedOut.Add([&] { hasLeft = true; });
    slot->FillWithCharacter("0905", Street().CharacterNameTemplate, Givers().front()->PlayerProfile, false, 0, false);
    // The character is still loading, as the assertion after this confirms. The departure has to
    // be kept until there is somebody to walk, and must end with the same event as any other.
    slot->WalkOut(0);
    ASSERT_FALSE(slot->Character());

    WaitUntil([&] { return slot->IsMoving(); }, "the character to set out");
    EXPECT_TRUE(Headless.RunUntil([&] { return hasLeft; }));
    EXPECT_FALSE(slot->Character());
}

TEST_F(StreetTest, AStoredStreetThatNoLongerFitsIsPeopledAnew) {
    Enter();
    const Model::LocationModel::PlayerInfo known = Place().Characters.Values().front();
    Model::LocationModel::PlayerInfo unknown = known;
    unknown.NPCCharacterId = "9999_Character_Gone";

    // Two stored streets that do not fit: one places somebody in slot 40, which the street lacks,
    // the other names a character that does not exist. Both also hold a good occupant in slot 0,
    // and the visit has to end with five givers all the same.
    for (const Model::LocationModel::Occupants& stored :
         {Model::LocationModel::Occupants{{0, known}, {40, known}}, {{0, known}, {1, unknown}}}) {
        Place().Characters = stored;
        Revisit();
        WaitForTheFlight();
        ASSERT_EQ(Givers().Count(), 5);
        // The good occupant may already have been placed in slot 0 when the bad entry turns up. A
        // second character put over it would show as a second name.
        EXPECT_EQ(Givers()[0]->GetComponentsInChildren<Label>().Count(), 1) << "one character to a slot";
    }
}

TEST_F(StreetTest, AnotherPlayerGivesMissionsOnlineAndDoesNotHoldUpAnOfflineVisit) {
    Enter();
    const auto ada = InventedCharacters::MakeRecord("Ada", "0110_Character_Wrenna", 1, 2);
    ada->PlayerId = Guid::NewGuid();
    ada->GuildId = Guid::NewGuid();
    // The record is put in the cache under the player's id, so that her guild can be found again
    // without asking the service.
    Game().PlayerInfoController->CacheInfo(ada->PlayerId, ada);
    const auto visit = [&](bool offline) {
        Kestrix::Sdk::BuildConfiguration::Active()->OfflineMode = offline;
        Revisit();
        WaitForTheFlight();
        const CharacterNode::PlayerInfoProfile first = Givers().front()->PlayerProfile;
        EXPECT_FALSE(first.IsNPC);
        EXPECT_EQ(first.PlayerDiscovery->PlayerId, ada->PlayerId);
        return first.PlayerDiscovery->GuildId;
    };

    // With nobody stored, the first visit has to discover its people. It stores them, and the two
    // visits after it restore her from there, the last one while offline.
    Place().Characters.Clear();
    EXPECT_EQ(visit(false), ada->GuildId) << "discovered";
    EXPECT_EQ(visit(false), ada->GuildId) << "restored";
    EXPECT_EQ(visit(true), ada->GuildId) << "restored offline";
}

// The service keeps the link alive but does not answer what the street asks of it.
TEST_F(StreetTest, AServiceThatDoesNotAnswerHoldsTheStreetBackOnlyForAWhile) {
    Enter();
    const auto transport = Lumo::Sdk::DeviceCommandPipeline::OfflineTransportOf(Game().Pipeline);
    // The working answer is kept so that it can be put back at the end of the test.
    const auto answers = transport->LocalRecords;
    // The return type is written out because a body that only throws would otherwise be taken to
    // return nothing, and would not fit the callback.
    transport->LocalRecords = [](const Lumo::Sdk::DiscoveryQuery&) -> List<Bytes> {
        throw Lumo::Sdk::DiskNotAnsweringException();
    };
    Kestrix::Sdk::BuildConfiguration::Active()->OfflineMode = false;
    // The street holds back while it waits for an answer and is not shown after 6 s, yet it must
    // come in the end with all five givers, made up from what is known without the service.
    const auto visit = [&] {
        Revisit();
        Headless.RunFor(6);
        EXPECT_FALSE(IsStreetShown());
        WaitForTheFlight();
        EXPECT_EQ(Givers().Count(), 5);
    };

    Place().Characters.Clear();
    Random::Seed(1);  // so that the shuffles move the first slots
    visit();
    EXPECT_TRUE(Givers().All([](const auto& giver) { return giver->PlayerProfile.IsNPC; })) << "nobody discovered";
    // Shuffled while the street waited, so its givers stand elsewhere than in the first slots.
    const auto namesOf = [](const Slots& slots) {
        return slots.Select([](const auto& slot) { return slot->Owner().Name(); });
    };
    auto firstSlots = namesOf(Street().GetComponentsInChildren<CharacterNode>());
    // The names of the first five slots in scene order, to compare with where the givers really
    // stand.
    firstSlots.resize(5);
    EXPECT_NE(namesOf(Givers()), firstSlots);

    // A copy is changed and stored as a whole just before the visit, after the first visit has
    // written its own occupants.
    auto stored = Place().Characters;
    stored.begin()->second.isNPC = false;
    // Nobody has a record for this id and the service does not answer, so the stored name is all
    // that there is to show.
    stored.begin()->second.PlayerId = Guid::NewGuid();
    stored.begin()->second.PlayerName = "Unfetched";
    // Another stored player's record is known already, so its guild shows although the service does not answer.
    Model::LocationModel::PlayerInfo& known = std::next(stored.begin())->second;
    const auto record = InventedCharacters::MakeRecord("Known", known.NPCCharacterId, 1, 1);
    record->PlayerId = Guid::NewGuid();
    record->GuildId = Guid::NewGuid();
    Game().PlayerInfoController->CacheInfo(record->PlayerId, record);
    known.isNPC = false;
    known.PlayerId = record->PlayerId;
    known.PlayerName = "Known";
    Place().Characters = stored;
    visit();
    const auto named = [](std::string_view name) {
        return Givers().Find(
            [&](const auto& giver) { return giver->PlayerProfile.PlayerDiscovery->PlayerName == name; });
    };
    EXPECT_TRUE(named("Unfetched"));
    ASSERT_TRUE(named("Known"));
    EXPECT_EQ(named("Known")->PlayerProfile.PlayerDiscovery->GuildId, record->GuildId);
    transport->LocalRecords = answers;
}

TEST_F(StreetTest, InTheTutorialOnlyItsGiverStandsThereAndTheCameraIsHeld) {
    Enter();
    AwaitATutorialBattle();
    Revisit();
    Headless.RunFor(1);
    // Input is blocked for the length of the flight and freed once it has landed.
    EXPECT_TRUE(IsOpen<InputBlocker>());
    WaitForTheFlight();
    EXPECT_FALSE(IsOpen<InputBlocker>());

    ASSERT_EQ(Givers().Count(), 1);
    EXPECT_EQ(Street().GetFTUECharacterTransform()->Name(), "Slot3");
    EXPECT_EQ(Place().Characters.Count(), 5) << "those of the last visit stay stored";

    Ui.PressAt({960, 700});
    Ui.MoveTo({600, 700}, 5);
    Ui.Release();
    // The comparison is exact: in the tutorial a drag must not move the camera at all, as its
    // giver would slip out of view.
    EXPECT_EQ(Eye().x, 0);
    Ui.TapAt(PixelOf(*Givers().front(), 1));
    EXPECT_TRUE(FTUEManager::Instance()->FTUEMissionGiverClicked);
}

TEST_F(StreetTest, ATutorialGiverOffersItsLessonAloneWhenTheStreetFindsANewSet) {
    Enter();
    AwaitATutorialBattle();
    // With no set stored the street has to ask for one during the visit, and it hands what it
    // finds to its slots. The tutorial giver must be passed over and keep its lesson alone.
    Root().SoloClueModelDynamic->MissionSets.clear();
    Revisit();
    WaitForTheFlight();
    ASSERT_FALSE(Root().SoloClueModelDynamic->MissionSets.empty()) << "the street asks for one as it comes";
    ASSERT_EQ(Givers().Count(), 1);
    EXPECT_TRUE(Givers().front()->FTUEMission());
    EXPECT_FALSE(Givers().front()->SoloClue());
}

TEST_F(StreetTest, ATutorialGiverForASlotThatTheStreetLacksHoldsNothingUp) {
    Enter();
    AwaitATutorialBattle();
    const int slots = Street().GetComponentsInChildren<CharacterNode>().Count();
    // Slots count from zero, so the number of slots is the first index past the end, and -1 lies
    // before the first. Both are tried, as they fail at opposite ends of the range.
    for (const int node : {slots, -1}) {
        SCOPED_TRACE(node);
        (*Game().VelmoraModel->FTUEBattlesModelDynamic->FTUEBattlesList)[0]->nodeLocation = node;
        Revisit();
        WaitForTheFlight();
        EXPECT_TRUE(Givers().empty());
        // The error names the battle by its id, so that the faulty row can be found in the
        // content.
        EXPECT_THAT(TakeErrors(), testing::Contains(testing::HasSubstr("Lesson")));
    }
}

TEST_F(StreetTest, AnEntryFlightUnderANoticeThatKeepsItselfOnTopStillEndsInTheNameCheck) {
    Enter();
    AwaitATutorialBattle();
    // The name check at the end of the flight has work to do only if the player has no name yet
    // and the tutorial step asks for the popup; the lines after this set both.
    Root().Player->IsNameSetted = false;
    const auto nameStep = New<Model::FTUE>();
    nameStep->Context = "TriggerPlayerNamePopup";
    FTUEManager::Instance()->SetCurrentFTUEStep(nameStep);
    Lumo::Sdk::ServerStatus offer;
    offer.Severity = Lumo::Sdk::ServerStatusSeverity::Warning;
    offer.Type = Lumo::Sdk::ServerStatusKind::UpgradeVersion;
    // Brings up the notice the way the game does when the service reports an upgrade, so that it
    // keeps itself on top as it would in play.
    Game().ServerStatusCallback(offer);
    const auto notice = WaitForPopup<NotificationPopup>();

    // The visit begins under the notice, where the input blocker is refused. The flight must not
    // depend on having got its blocker, or the name popup at the end would not come.
    Revisit();
    Headless.RunFor(0.5);
    EXPECT_FALSE(IsOpen<InputBlocker>()) << "refused under the notice";
    // Not by its button, which opens the store.
    notice->Close();
    WaitForTheFlight();
    EXPECT_TRUE(IsOpen<PlayerNameSelectionPopup>());
}

TEST_F(StreetTest, AfterACaseMissionIsShownWithoutItsFadeAndIsNotReady) {
    Enter();
    // Has to be set before the visit, since the street looks at the case's status as it comes up.
    Root().CaseContainerDynamic->GetCurrentCase()->Status =
        Model::CaseProgressionModel::CaseStatus::MissionJustCompleted;
    Revisit();
    WaitUntil(IsStreetShown, "the street");
    EXPECT_FALSE(Street().Popup->Parent()->FindChild("Dimmer"));
    Headless.RunFor(2);
    EXPECT_FALSE(Street().LocationReady) << "nor does the map open over it";
}

TEST_F(StreetTest, ALocationWithoutMissionsAsksForThemInEveryFrame) {
    Enter();
    int checks = 0;
    // Adds 1 for a command of that type and 0 for any other. Ten frames must give ten: one request
    // in each frame, neither missed nor doubled.
    Game().Pipeline->OnCommandExecuted.Add(
        [&](const Shared<Lumo::Sdk::ModelCommand>& command) { checks += command.Is<Model::CheckSoloCluesCommand>(); });
    Place().CurrentLocationId = "Nowhere";
    Headless.RunFrames(10);
    EXPECT_EQ(checks, 10);

    Street().OnCharacterClicked(Givers()[0]);
    Headless.RunFrames(10);
    EXPECT_EQ(checks, 10) << "not while a character is shown";
}

TEST_F(StreetTest, AStreetWhoseLocationHasNoSetYetIsStillPeopledWithGivers) {
    Enter();
    // Both are cleared, so the people cannot be restored and no mission is at hand as they are
    // placed. The set has to be found first or handed to them afterwards.
    Place().Characters.Clear();
    Root().SoloClueModelDynamic->MissionSets.clear();
    Revisit();
    WaitForTheFlight();
    EXPECT_TRUE(Givers().Any([](const auto& slot) { return bool(slot->SoloClue()); }))
        << Givers().Count() << " standing";
}

TEST_F(StreetTest, EveryGiverGetsTheNewMissionHoweverTheSlotsAreShuffled) {
    Enter();
    Headless.RunFor(11);
    const auto old = Givers().front()->SoloClue();
    // Moves the clock one second past the end of the old mission: with 5000 ms left it goes on by
    // 6000. The frames run after this let the street notice the change and hand out the next set.
    WallClock::Advance(std::chrono::milliseconds(old->GetTimeRemaining(Game().Pipeline->Time()) + 1000));
    Headless.RunFor(1.5);
    for (const auto& giver : Givers()) EXPECT_TRUE(giver->SoloClue() && giver->SoloClue() != old);

    Street().UpdateLocationCharactersWithUpdatedMission({});
    for (const auto& giver : Givers()) EXPECT_TRUE(giver->CanLeaveLocation());
}

TEST_F(StreetTest, ItsLeadsAreToldInWordsOfTheirOwnAsTheyAreRenewed) {
    Enter();
    Headless.RunFor(11);
    // Leaves the popup open, so the caller has to close it before the next tap on a giver can open
    // it again.
    const auto tell = [this] {
        Ui.TapAt(PixelOf(*Givers().front(), 1));
        WaitForPopup<LocationCharacterPopup>();
        return Ui.TextOf("LocationCharacterPopup/Description");
    };
    // Holds each wording once. Six sets that were all told in the same words would leave a single
    // entry.
    std::set<std::string> told;
    for (int set = 0; set < 6; ++set) {
        told.insert(tell());
        Ui.Tap("LocationCharacterPopup/Close");
        Headless.RunFor(1.5);
        // Taken before the clock moves, so that the check below can tell the new lead from this
        // one. Without that check the same lead could be read six times over.
        const auto lead = Givers().front()->SoloClue();
        WallClock::Advance(std::chrono::milliseconds(lead->GetTimeRemaining(Game().Pipeline->Time()) + 1000));
        Headless.RunFor(1.5);
        ASSERT_NE(Givers().front()->SoloClue(), lead) << "the street is handed the next set";
    }
    EXPECT_GT(told.size(), 1) << *told.begin();

    // The longest that any lead says fits the popup.
    const auto longest = std::ranges::max(Game().Content().Table<Model::GrindMissionsList>(), {}, [](const auto& row) {
        return Texts().GetSoloClueMissionDescription(row->Id).size();
    });
    // Only the id is replaced. The popup looks up its words by the id as it opens, so the next tap
    // shows the longest text.
    Givers().front()->SoloClue()->Id = longest->Id;
    EXPECT_EQ(tell(), Texts().GetSoloClueMissionDescription(longest->Id));
    Headless.RunFor(0.5);
    Picture("LocationCharacterPopup-LongestLead");
}

TEST_F(StreetTest, GiversStoredWithoutAMissionOfferTheSetThatALaterVisitFinds) {
    Enter();
    const auto last = Givers().front()->SoloClue();
    Street().OnCharacterClicked(Givers().front());
    Street().CharacterStartsMission();
    // A completed mission can no longer be offered, so the givers of the next visit stand there
    // without one and are stored that way.
    last->Completed = true;
    Revisit();
    WaitForTheFlight();
    ASSERT_TRUE(Headless.RunUntil([] { return Givers().Count() == 5; }, 60)) << "the replacement stores the street";
    EXPECT_FALSE(Givers().Any([](const auto& giver) { return giver->Character() && giver->SoloClue(); }));

    // Away from the street, or its givers would be handed the new set as the old one runs out.
    const Handle<LocationController> old = &Street();
    Game().ReturnToStreet();
    WaitUntil([&] { return !old; }, "the street to go");
    // Counts the stored givers who still have a mission to offer. Fewer than five means that the
    // case wanted here, people stored without a mission, has come about.
    const int withMission = Place().Characters.Values().Count([](const auto& occupant) {
        return occupant.Role == Model::LocationModel::LocationRole::SoloMission && !occupant.MissionStarted;
    });
    ASSERT_LT(withMission, 5) << "some are stored without one";
    // The old set has to run out between the two streets, so that the new street finds the next
    // set by itself.
    WallClock::Advance(std::chrono::milliseconds(last->GetTimeRemaining(Game().Pipeline->Time()) + 1000));
    WaitForTheFlight();
    // The street finds a new set as it comes, and hands it to every slot, whoever is placed there afterwards.
    EXPECT_EQ(Givers().Count([](const auto& giver) { return bool(giver->SoloClue()); }), 5);
}

TEST_F(StreetTest, AGiverIsInventedEvenWhenNobodyComesInTheRightRarity) {
    StartPastTutorial();
    const auto quay = Game().Content().Table<Model::MapLocationsList>().Get("Quay");
    // A copy of the row, so that the rarity set on it does not change the game's content.
    const auto legend = New<Model::Characters>(*InventedCharacters::Candidates().front());
    legend->Rarities = "5";
    // The only candidate is of a rarity that the draw need not have picked, and is taken
    // nevertheless. With no candidates at all the draw gives null.
    EXPECT_EQ(InventedCharacters::DrawGiver({legend}, *quay)->LeaderCharacterRarity, 5);
    EXPECT_FALSE(InventedCharacters::DrawGiver({}, *quay));
}

TEST_F(StreetTest, AStreetWhoseLowestLevelIsNoNumberHasNoInventedGivers) {
    Enter();
    const auto quay = Game().Content().Table<Model::MapLocationsList>().Get("Quay");
    // An empty text and a word: neither can be read as a level, and no giver can be made up
    // without one. The visit must still come to its end.
    for (const char* difficulty : {"", "low"}) {
        quay->DisplayedDifficulty = difficulty;
        // Stored givers would be restored and would hide the case, so they are cleared in each
        // round.
        Place().Characters.Clear();
        Revisit();
        WaitForTheFlight();
        EXPECT_TRUE(Givers().empty()) << difficulty;
    }
}

TEST_F(StreetTest, AStreetWhosePlaceholderHasNoParentShowsWithoutADimmer) {
    Enter();
    const Handle<LocationController> old = &Street();
    // The controller's popup is the object Lone, which stands at the top of the scene. A dimmer is
    // placed beside the popup under its parent, and here there is no parent to take one.
    Headless.LoadMarkup(R"(<Object name="Lone"/><Use template="ui/Popup" name="Input"/>
                           <Object name="Bare">
                             <LocationController characterNameTemplate="location/NameTag" inputCanvas="#Input/Canvas"
                                                 popup="#Lone"/>
                           </Object>)");
    // The earlier street's controller may still answer at first, so the wait asks for a different
    // one as well as for its being ready.
    WaitUntil([&] { return &Street() != old.Get() && Street().LocationReady; }, "the bare street");
}

TEST_F(StreetTest, OpenedAloneItHasPlaceholdersThatCanBeLookedAt) {
    LoadShippedBundles();
    // Only the set, the camera, the input handler and the street are loaded, without the game
    // around them. The street must fill its slots by itself.
    Headless.LoadMarkup(R"(<Use template="Set_Quay"/><Use template="shell/MainCamera"/>
                           <Use template="location/InputHandler"/><Use template="location/Street"/>)");
    WaitUntil([] {
        // The controller is asked for first: until it exists there is no street whose givers could
        // be counted.
        return LocationController::Instance() &&
               Givers().Count([](const auto& g) { return bool(g->Character()); }) == 5;
    });
    Headless.RunFor(3);
    Street().OnCharacterClicked(Givers().front());
    Headless.RunFor(1);
    Picture("StreetCloseUp");
    Ui.Tap("Placeholder");
    Headless.RunFor(1);
    EXPECT_FALSE(Street().SelectedNode());
    Street().CharacterExit();
    Headless.RunFor(1);
    EXPECT_EQ(Givers().Count(), 5) << "with nobody selected, nobody is sent away";
    // Nothing in the visit may have created the game manager behind the test's back, or the street
    // would not really have stood alone.
    EXPECT_FALSE(GameManager::Existing());
}

TEST_F(StreetTest, AStreetThatCannotBeFetchedIsReported) {
    using namespace Kestrix::Sdk::AssetBundleManager;
    StartPastTutorial();
    // Describes a bundle that is claimed to hold the Quay street but cannot be loaded, so the
    // failure comes in the middle of an ordinary journey.
    const auto missing = New<AssetBundleDescription>();
    missing->Name = "street_lost";
    missing->AssetNames = missing->Scenes = missing->ObjectIds = {"Street_Quay"};
    missing->InStreamingAssets = true;
    const auto manifest = New<AssetBundleCollection>();
    manifest->Descriptions = {missing};
    const auto bundles = Kestrix::Sdk::AssetBundleManager::AssetBundleManager::Instance();
    bundles->UnloadAllAssetBundles(false);
    // The collection is exchanged only after the last running load has ended, as such a load still
    // works with the old one.
    WaitUntil([&] { return !bundles->HasActiveHandlers(); });
    bundles->UnloadCollection();
    bundles->LoadCollection(manifest);

    Game().ReturnToStreet();
    WaitForPopup<NotificationPopup>();
    EXPECT_TRUE(Ui.CanTap("NotificationPopup/Ok"));
    EXPECT_THAT(TakeErrors(), testing::Contains(testing::HasSubstr("Error downloading asset bundle")));
}

TEST_F(StreetTest, TravelsBySkycar) {
    Enter();
    std::string last = "Quay";
    // Each street is reached from a different one and the last journey leads home, so that Quay
    // too is seen both left and loaded again.
    for (const std::string next : {"Arcade", "Heights", "Quay"}) {
        Game().Execute<Model::SetLocationCommand>(Root().LocationModelDynamic, next);
        Game().TransitionManager->TravelToLocation(next);
        // By now the old HUD is gone and the car is under way.
        Headless.RunFor(2.1);
        EXPECT_FALSE(IsOpen<StreetHUD>());
        if (last == "Quay") Picture("Skycar");

        WaitUntil([&] { return Scenes::IsLoaded("Street_" + next); }, next);
        // The old street has to go as the new one comes; otherwise two whole scenes would stay in
        // memory.
        EXPECT_FALSE(Scenes::IsLoaded("Street_" + last));
        Headless.RunFor(0.8);
        // The entry flight comes down from above, so a camera still higher than 5 shows that the
        // street is visible before it has landed.
        EXPECT_GT(Eye().y, 5) << "the entry flight is under way";
        if (last == "Quay") Picture("StreetEntry");
        WaitForTheFlight();
        EXPECT_TRUE(IsOpen<StreetHUD>());
        EXPECT_FALSE(Scenes::FindComponent<BuildingSpawner>());
        if (next != "Quay") Picture("Street" + next);
        last = next;
    }
}

TEST_F(StreetTest, WhatIsDraggedDuringTheEntryFlightMovesNothingOnceItHasLanded) {
    Enter();
    // Travels to a street and returns as soon as it shows, with the camera still flying in. Camera
    // updates are off until the landing, which is how the rest of the test knows the flight from
    // the time after it.
    const auto arrive = [this](const std::string& street) {
        Game().Execute<Model::SetLocationCommand>(Root().LocationModelDynamic, street);
        Game().TransitionManager->TravelToLocation(street);
        WaitUntil([&] { return Scenes::IsLoaded("Street_" + street); }, street);
        // The street shows while the camera still flies in.
        WaitUntil(IsStreetShown, "the street");
        Handle<CameraController> camera = CameraController::Instance();
        EXPECT_FALSE(camera->UpdateEnabled) << "the entry flight is under way";
        return camera;
    };

    // A drag begun during the flight and held until it has landed goes on from the street's start.
    Handle<CameraController> camera = arrive("Arcade");
    Ui.PressAt({1500, 700});
    // These 1200 pixels are covered during the flight and must not count. After the landing only
    // the last 10 do, so the camera may be no more than 0.5 from the start.
    Ui.MoveTo({300, 700}, 5);
    WaitUntil([&] { return camera->UpdateEnabled; }, "the landing");
    Ui.MoveTo({290, 700});
    EXPECT_NEAR(camera->ScrollDistance, camera->StartDistance(), 0.5f);
    Ui.Release();

    // A swipe released during the flight leaves no coast after it, even one that would outlast the flight.
    camera = arrive("Heights");
    // With a low threshold the short swipe counts, and a slowdown of 60 s would still be running
    // after the landing. A coast that was kept from the flight would therefore show in the second
    // watched below.
    camera->DragSwipeThreshold = 0.1f;
    camera->DragSlowdownDuration = 60;
    Ui.PressAt({960, 700});
    Ui.MoveTo({980, 700}, 10);
    Ui.Release();
    // Makes sure that the finger was lifted before the landing; after it the swipe would rightly
    // set off a coast.
    ASSERT_FALSE(camera->UpdateEnabled);
    WaitUntil([&] { return camera->UpdateEnabled; }, "the landing");
    const Vec3 landed = Eye();
    Headless.RunFor(1);
    EXPECT_FLOAT_EQ(camera->ScrollDistance, camera->StartDistance());
    EXPECT_LT(glm::distance(Eye(), landed), 0.01f);
}

}  // namespace
}  // namespace Testing
