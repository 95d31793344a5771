/*
 * Plays one story case to its end, checks that the next one becomes current, and then opens the
 * closed case's file from the street to check its targets and its tab.
 */
#include <gmock/gmock.h>

#include "game/story/cases/CaseFileSelectionItem.h"
#include "game/story/cases/CaseProgressionPopup.h"
#include "game/story/cases/CaseTargetItem.h"
#include "support/game/StoryTest.h"

namespace Velmora {
namespace {

using WholeCaseTest = Testing::StoryTest;

TEST_F(WholeCaseTest, ACaseWithAChoiceOfRouteLeadsToTheNext) {
    PlayCase(2);
    // Fatal, since all that follows reads the closed case; the message names the topmost popup,
    // where the play came to a stand.
    ASSERT_EQ(Cases().CurrentCaseId, 3) << "stuck under " << Popups().FindTopmostPopup()->Owner().Name();
    const auto closed = Cases().GetCurrentCaseById(2);
    EXPECT_EQ(closed->Route, 2);
    EXPECT_TRUE(closed->VerdictSelected);

    // The closed case's file, opened from the street.
    Ui.WaitFor("CaseProgressButton");
    Ui.Tap("CaseProgressButton");
    const auto files = WaitForPopup<CaseProgressionPopup>();
    Ui.WaitFor("CaseProgressionPopup/Case2");
    Ui.Tap("CaseProgressionPopup/Case2");
    Headless.RunFor(4);
    Picture("CaseProgressionPopup-AfterARouteChoice");
    EXPECT_EQ(Ui.Find("TargetsRoot")->GetComponentsInChildren<CaseTargetItem>().Count(), 3);

    // Its tab marks the three targets that the player met, on both routes, and all three done.
    for (const auto& tab : files->GetComponentsInChildren<CaseFileSelectionItem>()) {
        // Other cases have tabs of their own, told apart here by their label.
        if (Ui.TextOf(tab->Owner().FindDescendant("CaseFileNameText")) != "02") continue;
        int marks = 0, done = 0;
        for (int i = 1; i <= 5; ++i) {
            // Each active object adds 1, so any three of Mark1 to Mark5 give 3.
            marks += tab->Owner().FindDescendant(Format("Mark{0}", i))->IsActiveSelf();
            done += tab->Owner().FindDescendant(Format("Done{0}", i))->IsActiveSelf();
        }
        EXPECT_EQ(marks, 3);
        EXPECT_EQ(done, 3);
    }
}

}  // namespace
}  // namespace Velmora
