#include <gmock/gmock.h>

#include "game/story/cases/CaseFileSelectionItem.h"
#include "game/story/cases/CaseProgressionPopup.h"
#include "game/story/cases/CaseTargetItem.h"
#include "game/ux/Localization.h"
#include "support/game/StoryTest.h"

namespace Velmora {
namespace {

using WholeCaseTest = Testing::StoryTest;

TEST_F(WholeCaseTest, ACaseWithAChoiceOfRouteLeadsToTheNext) {
    PlayCase(2);
    ASSERT_EQ(Cases().CurrentCaseId, 3) << "stuck under " << Popups().FindTopmostPopup()->Owner().Name();
    const auto closed = Cases().GetCurrentCaseById(2);
    EXPECT_EQ(closed->Route, 2);
    EXPECT_TRUE(closed->VerdictSelected);

    // The accused was spared by the drag to the left, and the file of the closed case says so.
    Ui.WaitFor("CaseProgressButton");
    Ui.Tap("CaseProgressButton");
    const auto files = WaitForPopup<CaseProgressionPopup>();
    Ui.WaitFor("CaseProgressionPopup/Case2");
    Ui.Tap("CaseProgressionPopup/Case2");
    Headless.RunFor(4);
    Picture("CaseProgressionPopup-Spared");
    const std::string spared = Texts().GetCaseTargetStatus(Model::SuspectConclusion::Spared);
    EXPECT_EQ(Ui.TextOf("CaseProgressionPopup/DetailedTarget/ConvictedText"), spared);
    const auto targets = Ui.Find("TargetsRoot")->GetComponentsInChildren<CaseTargetItem>();
    ASSERT_EQ(targets.Count(), 3);
    EXPECT_EQ(Ui.TextOf(targets.back()->Owner().FindDescendant("ConvictedText")), spared);

    // Its tab marks the three targets that the player met, on both routes, and all three done.
    for (const auto& tab : files->GetComponentsInChildren<CaseFileSelectionItem>()) {
        if (Ui.TextOf(tab->Owner().FindDescendant("CaseFileNameText")) != "02") continue;
        int marks = 0, done = 0;
        for (int i = 1; i <= 5; ++i) {
            marks += tab->Owner().FindDescendant(Format("Mark{0}", i))->IsActiveSelf();
            done += tab->Owner().FindDescendant(Format("Done{0}", i))->IsActiveSelf();
        }
        EXPECT_EQ(marks, 3);
        EXPECT_EQ(done, 3);
    }
}

}  // namespace
}  // namespace Velmora
