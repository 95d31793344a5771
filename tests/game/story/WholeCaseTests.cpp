#include <gmock/gmock.h>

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
    Ui.WaitFor("CaseProgressButton");
}

}  // namespace
}  // namespace Velmora
