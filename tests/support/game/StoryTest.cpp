/*
 * Brings a player to a case and through it, in one of two ways. The shortcuts change the current
 * case by commands, without the screens, and need StartCase to have run. PlayCase instead works
 * through the interface: at each step DoWhatTheScreenAsks looks at what is shown and takes at most
 * one action, then a few frames pass so the game can answer.
 */
#include "support/game/StoryTest.h"

#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/scene/Colliders.h"
#include "game/shell/camera/MainCamera.h"
#include "game/story/cases/CaseProgressionPopup.h"
#include "game/story/dialogue/DialoguePopup.h"
#include "game/story/dialogue/NarrativeChoice.h"
#include "game/ux/hud/StreetHUD.h"
#include "game/ux/popups/NotificationPopup.h"
#include "model/character/CharacterInventoryModel.h"
#include "model/character/CharacterModel.h"
#include "model/economy/CashierModel.h"
#include "model/missions/cases/CampaignCommands.h"
#include "model/missions/cases/CaseCommands.h"

namespace Testing {

using namespace Velmora;
using Lumo::Sdk::ModelCommandContext;

void StoryTest::StartCase(int32_t caseId) {
    StartPastTutorial();
    Game().ProgressCaseFileMission(caseId);
}

void StoryTest::GatherIntel() {
    Change([](ModelCommandContext& context) { Case().AddIntel(context.ContentManager, 1000); });
}

void StoryTest::WinMissions(int count) {
    for (int i = 0; i < count; ++i) {
        // Intel is added before each win, not once for all. No battle is fought: the result is
        // reported to the case as won.
        GatherIntel();
        Change([](ModelCommandContext& context) { Case().CompleteCombat(true, context, *Root().Cashier); });
    }
}

void StoryTest::EngageTarget() {
    // The recruits must be in the inventory before the battle begins, since the command names its
    // team by their RefIds.
    const List<int64_t> team{GiveCharacter("0023_Character_ContessaVey", 25, 5)->RefId,
                             GiveCharacter("0035_Character_Nocturne", 25, 5)->RefId};
    GatherIntel();
    Game().Execute<Model::SetupCaseStatusCommand>(Root().CaseContainerDynamic,
                                                  Model::CaseProgressionModel::CaseStatus::None);
    Game().Execute<Model::BeginCampaignMissionCommand>(Game().VelmoraModel, team, Root().CaseContainerDynamic,
                                                       Root().CharacterInventoryDynamic, Root().Cashier, "Arena_Docks");
    EnterArena();
    // Director() dereferences this instance, so callers may use it only from here on.
    WaitUntil([] { return bool(Combat::CombatVisualization::Instance()); }, "the battle");
}

void StoryTest::ShowNoticeKeptOpen() {
    OpenOnTop<NotificationPopup>([](NotificationPopup& notice) {
        notice.ForceKeepOpen = true;
        notice.Init("Title", "Message", "OK");
    });
}

void StoryTest::DismissNotice() {
    // A failed ASSERT leaves only this method: the tap is skipped, but the calling test runs on.
    ASSERT_TRUE(Popups().FindTopmostPopup().Is<NotificationPopup>());
    Ui.Tap("NotificationPopup/Ok");
}

void StoryTest::ReadDialogue() {
    const auto dialogue = WaitForPopup<DialoguePopup>();
    WaitUntil(
        [&] {
            // Looked for before the tap, so that a choice on offer ends the reading and is left to
            // the test. Otherwise each round of the wait taps once.
            if (dialogue->GetComponentInChildren<NarrativeChoice>()) return true;
            Ui.Tap("DialoguePopup/Continue");
            return !IsOpen<DialoguePopup>();
        },
        "the dialogue to end");
}

void StoryTest::PlayCase(int32_t caseId) {
    StartCase(caseId);
    GiveCharacter("0023_Character_ContessaVey", 25, 5);
    GiveCharacter("0035_Character_Nocturne", 25, 5);
    // Running out of steps ends the loop without a failure, after 1500 x 9 = 13500 frames, so the
    // test itself has to check that the case has changed.
    for (int step = 0; step < 1500 && Cases().CurrentCaseId == caseId; ++step) {
        DoWhatTheScreenAsks();
        for (int frame = 0; frame < 9; ++frame) RunFrameWhileWaiting();
    }
}

void StoryTest::PickTeam() {
    for (int slot = 0; slot < 3; ++slot) {
        // Slots are named from 1 and the roster's children counted from 0: the first round fills
        // "Slot1" with the card of child 0.
        Ui.Tap(Format("TeamSelectionPopup3D/Slot{0}", slot + 1));
        Headless.RunFor(0.5);
        Ui.Tap(Ui.Find("TeamSelectionPopup3D/Roster")->Owner().Child(slot).FindChild("Card"));
        Headless.RunFor(0.5);
    }
}

void StoryTest::DoWhatTheScreenAsks() {
    // The exchange is reached only when the slot can be tapped. It gives false the first time, so
    // the team is picked once; later visits fall through to the Start button below.
    if (Ui.CanTap("TeamSelectionPopup3D/Slot1") && !std::exchange(_hasTeam, true)) return PickTeam();
    if (const auto choices = Engine::Scenes::FindComponents<NarrativeChoice>(); !choices.empty()) {
        return Ui.Tap(choices.back());
    }
    for (const char* button :
         {"DialoguePopup/Continue", "RadioCall/Continue", "MissionEndPopup/Continue", "RewardPopup/Claim",
          "CaseCompletedPopup/Continue", "LevelupPopup/Close", "TeamSelectionPopup3D/Start"}) {
        if (Ui.CanTap(button)) return Ui.Tap(button);
    }
    // A negative x of 30% of the width: -384 pixels on a screen 1280 wide.
    if (Ui.CanTap("Verdict/Drag")) return Ui.Drag("Verdict/Drag", {Engine::Screen::Width() * -0.3f, 0});
    // One exhibit per step. The text must not be shown without an exhibit, as front() needs one.
    if (Ui.IsShown("CollectEvidenceText")) return Collect(*Exhibits().front());
    // Pressed only while autoplay is off, or every step of the battle would press it again.
    if (Ui.CanTap("AutoplayButton") && !Director().IsAutoplayOn()) return Ui.Tap("AutoplayButton");
    if (Ui.CanTap("CaseProgressionPopup/Action")) {
        // With too little intel the popup is closed, which leads back to the street, where the
        // last branch hands intel over and opens the case again.
        const bool isLocated = Case().Intel >= Case().GetNextIntelRequirement(Game().Content());
        return Ui.Tap(isLocated ? "CaseProgressionPopup/Action" : "CaseProgressionPopup/Close");
    }
    if (Popups().FindTopmostPopup().Is<StreetHUD>() && !Popups().IsOpen<CaseProgressionPopup>() &&
        Ui.CanTap("CaseProgressButton")) {
        GatherIntel();
        Ui.Tap("CaseProgressButton");
    }
}

// Items without a SpecialEvidenceNode above them are in the scene too, but are left out.
List<Handle<SpecialEvidenceItem>> StoryTest::Exhibits() {
    return Engine::Scenes::FindComponents<SpecialEvidenceItem>().Where([](const Handle<SpecialEvidenceItem>& item) {
        return bool(item->GetComponentInParent<SpecialEvidenceNode>());
    });
}

void StoryTest::Collect(const SpecialEvidenceItem& item) {
    // The collider's centre is in the item's own space, so it is taken to the world first and then
    // to the screen. The tap goes to a pixel because the item is an object in the arena, not a
    // widget with a path.
    const Engine::Vec3 middle = item.Owner().TransformPoint(item.GetComponent<Engine::Collider>()->Center);
    Ui.TapAt(MainCamera::Instance()->Camera->WorldToScreen(middle));
}

}  // namespace Testing
