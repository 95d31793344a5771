#include <gmock/gmock.h>

#include "engine/platform/Screen.h"
#include "game/story/cases/CaseProgressionPopup.h"
#include "game/story/dialogue/NarrativeChoice.h"
#include "game/story/evidence/SpecialEvidenceItem.h"
#include "game/ux/hud/StreetHUD.h"
#include "support/game/StoryTest.h"

namespace Velmora {
namespace {

using namespace Engine;

/// Plays by pointer from the street to the next case. Only the intel is handed to the player.
class WholeCaseTest : public Testing::StoryTest {
protected:
    void PickTeam() {
        for (int slot = 0; slot < 3; ++slot) {
            Ui.Tap(Format("TeamSelectionPopup3D/Slot{0}", slot + 1));
            Headless.RunFor(0.5);
            Ui.Tap(Ui.Find("TeamSelectionPopup3D/Roster")->Owner().Child(slot).FindChild("Card"));
            Headless.RunFor(0.5);
        }
    }

    void DoWhatTheScreenAsks() {
        if (Ui.CanTap("TeamSelectionPopup3D/Slot1") && !std::exchange(_hasTeam, true)) return PickTeam();
        if (const auto choices = Scenes::FindComponents<NarrativeChoice>(); !choices.empty()) {
            return Ui.Tap(choices.back());
        }
        for (const char* button :
             {"DialoguePopup/Continue", "RadioCall/Continue", "MissionEndPopup/Continue", "RewardPopup/Claim",
              "CaseCompletedPopup/Continue", "LevelupPopup/Continue", "TeamSelectionPopup3D/Start"}) {
            if (Ui.CanTap(button)) return Ui.Tap(button);
        }
        if (Ui.CanTap("Verdict/Drag")) return Ui.Drag("Verdict/Drag", {Screen::Width() * -0.3f, 0});
        if (Ui.IsShown("CollectEvidenceText")) return Collect(*Exhibits().front());
        if (Ui.CanTap("AutoplayButton") && !Director().IsAutoplayOn()) return Ui.Tap("AutoplayButton");
        if (Ui.CanTap("CaseProgressionPopup/Action")) {
            const bool isLocated = Case().Intel >= Case().GetNextIntelRequirement(Game().Content());
            return Ui.Tap(isLocated ? "CaseProgressionPopup/Action" : "CaseProgressionPopup/Close");
        }
        if (Popups().FindTopmostPopup().Is<StreetHUD>() && !Popups().IsOpen<CaseProgressionPopup>() &&
            Ui.CanTap("CaseProgressButton")) {
            GatherIntel();
            Ui.Tap("CaseProgressButton");
        }
    }

    bool _hasTeam = false;
};

TEST_F(WholeCaseTest, ACaseWithAChoiceOfRouteLeadsToTheNext) {
    StartCase(2);
    GiveCharacter("0023_Character_ContessaVey", 25, 5);
    GiveCharacter("0035_Character_Nocturne", 25, 5);

    for (int step = 0; step < 1500 && Cases().CurrentCaseId == 2; ++step) {
        DoWhatTheScreenAsks();
        Headless.RunFor(0.3);
    }
    ASSERT_EQ(Cases().CurrentCaseId, 3) << "stuck under " << Popups().FindTopmostPopup()->Owner().Name();
    const auto closed = Cases().GetCurrentCaseById(2);
    EXPECT_EQ(closed->Route, 2);
    EXPECT_TRUE(closed->VerdictSelected);
    Ui.WaitFor("CaseProgressButton");
}

}  // namespace
}  // namespace Velmora
