/*
 * Reads a name from a text field, checks its length and passes it on to the model, the
 * preferences, the player info and the screens that show it. Enter and the Done button both end in
 * OnDonePressed, which either shows an error and leaves the popup open, or sets the name and
 * closes. During the tutorial the remaining work moves to a routine on the game manager, because
 * it has to outlast the popup.
 */
#include "game/story/opening/PlayerNameSelectionPopup.h"

#include "core/text/Strings.h"
#include "core/types/Describe.h"
#include "engine/platform/Preferences.h"
#include "engine/routines/Routine.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/TextField.h"
#include "engine/ui/graphics/Label.h"
#include "game/guilds/PlayerInfoController.h"
#include "game/shell/GameManager.h"
#include "game/shell/ShellPreferences.h"
#include "game/tutorial/FTUEManager.h"
#include "game/ux/Localization.h"
#include "game/ux/Popups.h"
#include "game/ux/hud/StreetHUD.h"
#include "game/ux/popups/LoadingScreen.h"
#include "model/player/PlayerCommands.h"
#include "model/player/PlayerModel.h"
#include "model/tutorial/FTUEModel.h"

namespace Velmora {

namespace {

constexpr int c_minNameLength = 4;
constexpr int c_maxNameLength = 16;

Model::PlayerModel& Player() {
    return *Game().VelmoraModel->Player;
}

// The command comes first, because the full name saved below is read back from the model. The
// loading screen and the HUD are refreshed only if the popup cache holds them.
void SetName(const std::string& name) {
    Game().Execute<Model::SetNameCommand>(Game().VelmoraModel->Player, name);
    Engine::Preferences::SetString(ShellPreferences::PlayerFullName, Player().GetFullName(true));
    if (const auto loading = Popups().GetFromCache<LoadingScreen>()) loading->UpdatePlayerID();
    Game().PlayerInfoController->UpdatePlayerInfo([name](PlayerDataInfoDiscovery& info) { info.PlayerName = name; },
                                                  true);
    if (const auto hud = Popups().GetFromCache<StreetHUD>()) hud->UpdateName();
}

Engine::Routine CompleteTutorialStep(Action<> onDone) {
    const Model::VelmoraModel& root = *Game().VelmoraModel;
    // The tutorial's model may still be loading when the name is confirmed, so its step is not
    // touched before that.
    co_await Game().WhenLoaded(root.FTUEModelDynamic);

    FTUEManager& tutorial = *FTUEManager::Instance();
    // There may be no current step; the callback runs all the same.
    if (tutorial.CurrentFTUEStep()) tutorial.CompleteCurrentStep();
    if (onDone) onDone();
}

}  // namespace

DESCRIBE(PlayerNameSelectionPopup) {
    type.Base<PopupBase>()
        .REQUIRED_FIELDS(_doneBtn, _inputField, _errorText, _descriptionText, _fullNameText)
        .HANDLERS(OnDonePressed, OnNameEntered, HideError);
}

void PlayerNameSelectionPopup::Init(Action<> onDone) {
    _onDone = std::move(onDone);
    // The field itself enforces the upper limit, which is why OnDonePressed checks only the lower
    // one.
    _inputField->SetCharacterLimit(c_maxNameLength);
    _descriptionText->SetText(Texts().GetText("LOC_PLAYER_NAME_SELECTION_DESCRIPTION",
                                              Format("<color=red>{0}<color=white>", Player().Identifier)));
    HideError();
}

// The field takes the keyboard at once, so that a name can be typed before anything is clicked.
void PlayerNameSelectionPopup::OnOpen() {
    PopupBase::OnOpen();
    _inputField->BeginEdit();
}

void PlayerNameSelectionPopup::OnUpdate() {
    // Updates may come while there is no model, and Player() would dereference it. Otherwise the
    // preview follows the typing: "Anna" with the identifier 42 shows Anna#42 within the localized
    // text.
    if (!Game().VelmoraModel) return;
    _fullNameText->SetText(Texts().GetText("LOC_PLAYER_NAME_SELECTION_FULL_NAME",
                                           Format("{0}#{1}", _inputField->Text(), Player().Identifier)));
}

void PlayerNameSelectionPopup::OnDonePressed() {
    HideError();
    const std::string name = _inputField->Text();
    if (Strings::CharacterCount(name) < c_minNameLength) {
        // Leaves before anything has changed, with the callback still stored for the next attempt.
        // A name of three characters ends here, one of four passes.
        return OnError(Texts().GetText("LOC_ERROR_STRING_TOO_SHORT{min}", c_minNameLength));
    }

    SetName(name);
    if (!FTUEManager::Instance()->IsFTUEComplete()) {
        Game().StartRoutine(CompleteTutorialStep(std::exchange(_onDone, {})));
    }
    Popups().Close(this);
}

void PlayerNameSelectionPopup::OnNameEntered() {
    // Goes through the button, so that Enter is refused whenever Done is. Editing that ends
    // without a submit does nothing.
    if (_inputField->WasSubmitted() && _doneBtn->IsUsable()) _doneBtn->Click();
}

// The field keeps the keyboard, so that the name can be mended at once.
void PlayerNameSelectionPopup::OnError(std::string message) {
    _errorText->SetEnabled(true);
    _errorText->SetText(std::move(message));
    _inputField->BeginEdit();
}

void PlayerNameSelectionPopup::HideError() {
    _errorText->SetEnabled(false);
}

}  // namespace Velmora
