#include <gmock/gmock.h>

#include "game/assets/probes/ButtonAnalytics.h"
#include "game/ux/widgets/ButtonAnalyticsSimple.h"
#include "model/player/AnalyticsCommands.h"
#include "support/game/GameTest.h"

namespace Velmora {
namespace {

using ButtonReports = Testing::GameTest;

TEST_F(ButtonReports, ASimpleButtonReportsThroughItsUIButtonWhileItCanBePressed) {
    StartPastTutorial();
    const auto shopButton = Ui.Get<UX::ButtonAnalytics>("StreetHUD/ShopButton");
    const auto simple = shopButton->Owner().FindDescendant("Icon")->AddComponent<UX::ButtonAnalyticsSimple>();
    simple->UiButton = shopButton->Owner().AddComponent<UIButton>();
    int reports = 0;
    const auto counting = Game().Pipeline->OnCommandExecuted.Add(
        [&](const Shared<Model::ModelCommand>& command) { reports += command.Is<Model::ButtonAnalyticsCommand>(); });

    simple->OnPointerUp({});
    simple->SetInteractable(false);
    simple->OnPointerUp({});

    EXPECT_EQ(reports, 1);
    Game().Pipeline->OnCommandExecuted.Remove(counting);
}

}  // namespace
}  // namespace Velmora
