/*
 * Checks when a button press is reported for analytics and what the report carries. Each test
 * presses a button through `OnPointerUp` and listens on the game's command pipeline for the
 * command that results. No frame runs between a press and its check, so the command has to execute
 * within the call. The listeners capture local variables by reference and are removed once the
 * presses are done.
 */
#include <gmock/gmock.h>

#include "core/types/Json.h"
#include "game/assets/probes/ButtonAnalytics.h"
#include "game/ux/widgets/ButtonAnalyticsSimple.h"
#include "model/combat/CombatModel.h"
#include "model/player/AnalyticsCommands.h"
#include "model/world/LocationModel.h"
#include "support/game/GameTest.h"

namespace Velmora {
namespace {

using namespace testing;
using ButtonReports = Testing::GameTest;

TEST_F(ButtonReports, ASimpleButtonReportsThroughItsUIButtonWhileItCanBePressed) {
    StartPastTutorial();
    const auto shopButton = Ui.Get<UX::ButtonAnalytics>("StreetHUD/ShopButton");
    const auto simple = shopButton->Owner().FindDescendant("Icon")->AddComponent<UX::ButtonAnalyticsSimple>();
    simple->UiButton = shopButton->Owner().AddComponent<UIButton>();
    int reports = 0;
    const auto counting = Game().Pipeline->OnCommandExecuted.Add(
        [&](const Shared<Model::ModelCommand>& command) { reports += command.Is<Model::ButtonAnalyticsCommand>(); });

    // Two presses but one report: the second comes after the simple button itself was made inert.
    // The test below disables only the linked `UIButton`, and there the press is still reported.
    simple->OnPointerUp({});
    simple->SetInteractable(false);
    simple->OnPointerUp({});

    EXPECT_EQ(reports, 1);
    Game().Pipeline->OnCommandExecuted.Remove(counting);
}

TEST_F(ButtonReports, APressCarriesTheButtonsPopupSceneStateAndPairedFields) {
    StartPastTutorial();
    const auto button = Ui.Get<UX::ButtonAnalytics>("StreetHUD/ShopButton");
    // Keys and values are paired by position, and incomplete pairs are dropped: the empty key
    // takes "skipped" with it, and "third" has no value. Only "origin" with "hud" remains.
    button->AdditionalDataKeys = {"origin", "", "third"};
    button->AdditionalDataValues = {"hud", "skipped"};
    button->FindOwningPopup(&button->Owner());
    Shared<Model::ButtonAnalyticsCommand> sent;
    const auto recording = Game().Pipeline->OnCommandExecuted.Add([&](const Shared<Model::ModelCommand>& command) {
        if (const auto press = command.As<Model::ButtonAnalyticsCommand>()) sent = press;
    });
    OrderedMap<std::string, std::string> expected{
        {"origin", "hud"},
        {"button_popup", "StreetHUD"},
        {"button_scene", Root().LocationModelDynamic.Ref()->CurrentLocationId}};

    button->OnPointerUp({});
    ASSERT_TRUE(sent);
    // Compared as written JSON, so the order of the fields counts too: the button's own pair
    // first, then popup and scene, and the state at the end.
    EXPECT_EQ(Json::Write(sent->AdditionalFields), Json::Write(expected)) << "a plain button says nothing of its state";

    // Through a `UIButton`, which may have been made inert meanwhile, the press says so.
    expected.Set("button_interactable", "False");
    const auto simple = button->Owner().FindDescendant("Icon")->AddComponent<UX::ButtonAnalyticsSimple>();
    simple->UiButton = button->Owner().AddComponent<UIButton>();
    simple->UiButton->SetInteractable(false);
    sent = nullptr;
    simple->OnPointerUp({});
    ASSERT_TRUE(sent);
    EXPECT_EQ(Json::Write(sent->AdditionalFields), Json::Write(expected));

    // A direct press afterwards must not carry the state any more, which shows that the extra
    // field belongs to that one report and does not stay with the button.
    expected.Remove("button_interactable");
    sent = nullptr;
    button->OnPointerUp({});
    Game().Pipeline->OnCommandExecuted.Remove(recording);
    ASSERT_TRUE(sent);
    EXPECT_EQ(Json::Write(sent->AdditionalFields), Json::Write(expected));
}

TEST_F(ButtonReports, APressWaitsForAnUpdateAndTheActivePipelineAndNamesWhereThePlayerIs) {
    StartPastTutorial();
    const auto button = Ui.Get<UX::ButtonAnalytics>("StreetHUD/ShopButton");
    // Cleared so that the test can see how far a press gets: a press that is looked at fills the
    // id in again, even if no command is sent.
    button->AnalyticsId.clear();
    button->AdditionalDataKeys = {"origin"};
    button->AdditionalDataValues = {"hud"};
    List<std::string> scenes;
    const auto recording = Game().Pipeline->OnCommandExecuted.Add([&](const Shared<Model::ModelCommand>& command) {
        if (const auto press = command.As<Model::ButtonAnalyticsCommand>()) {
            scenes.Add(press->AdditionalFields.ValueOr("button_scene"));
        }
    });

    Game().ShouldUpdateApp = true;
    button->OnPointerUp({});
    EXPECT_EQ(button->AnalyticsId, "") << "an update is due: the press is not looked at";
    EXPECT_THAT(button->AdditionalFields.Keys(), IsEmpty());

    Game().ShouldUpdateApp = false;
    // With the pipeline inactive the press is prepared, with its id and paired fields set, but
    // nothing is sent, so `scenes` stays empty.
    Game().PipelineActive = false;
    button->OnPointerUp({});
    EXPECT_NE(button->AnalyticsId, "");
    EXPECT_THAT(button->AdditionalFields.Keys(), ElementsAre("origin"));
    EXPECT_THAT(scenes, IsEmpty());

    Game().PipelineActive = true;
    // Takes the location away for one press, which then reports a fixed placeholder as its scene,
    // and puts it back. During a battle the battle scene is named instead, although the location
    // is loaded again by then.
    const auto location = std::exchange(Root().LocationModelDynamic, {});
    button->OnPointerUp({});
    Root().LocationModelDynamic = location;
    Root().Combat = New<Model::CombatModel>();
    Root().CurrentBattleScene = "Battle_Docks";
    button->OnPointerUp({});
    Root().Combat = nullptr;
    Game().Pipeline->OnCommandExecuted.Remove(recording);
    EXPECT_THAT(scenes, ElementsAre("location_model_not_loaded", "Battle_Docks"));
}

}  // namespace
}  // namespace Velmora
