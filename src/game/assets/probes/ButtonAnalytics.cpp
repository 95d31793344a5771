/*
 * Shows one of up to three looks on a button and reports each release of the pointer on it.
 * Creation finds the looks, picks the target graphic and notes the button's own colour. A release
 * then gathers an id and a table of fields and hands both to the game as a command. That table
 * lives as long as the button, so an entry stays until it is overwritten or removed.
 */
#include "game/assets/probes/ButtonAnalytics.h"

#include "client/ui/popups/PopupBase.h"
#include "core/types/Describe.h"
#include "engine/assets/markup/Vocabulary.h"
#include "game/shell/GameManager.h"
#include "model/player/AnalyticsCommands.h"
#include "model/world/LocationModel.h"

namespace Velmora::UX {
namespace {

using namespace Engine;

const Refinement c_everyButtonReports{"Button", "ButtonAnalytics"};

}  // namespace

DESCRIBE(ButtonAnalytics) {
    type.Base<Button>()
        .FIELDS(AnalyticsId, OwningPopup, AdditionalDataKeys, AdditionalDataValues)
        .FIELDS(ButtonTypeNeutral, ButtonTypePositive, ButtonTypeNegative, SelectedButtonStyle);
}

// The looks are resolved before the style is asked for its image, because that lookup only reads
// the handles filled there. A `ShopButton` has no look, so it leaves early.
void ButtonAnalytics::OnCreate() {
    Button::OnCreate();
    SetTargetGraphic();
    if (!GetSelectedButtonStyleImage()) return;
    const Handle<Image> image = GetComponent<Image>();
    _originalColor = image ? image->GetColor() : Color::White;
}

void ButtonAnalytics::SetTargetGraphic() {
    // One missing look is enough to start the search, and a match then also replaces a handle that
    // was already set. If two images share a name, the later one wins.
    if (!ButtonTypeNeutral || !ButtonTypePositive || !ButtonTypeNegative) {
        for (const Handle<Image>& image : GetComponentsInChildren<Image>(Inactive::Include)) {
            const std::string& name = image->Owner().Name();
            if (name == "Neutral") ButtonTypeNeutral = image;
            if (name == "Positive") ButtonTypePositive = image;
            if (name == "Negative") ButtonTypeNegative = image;
        }
    }
    for (const Handle<Image>& look : {ButtonTypeNeutral, ButtonTypePositive, ButtonTypeNegative}) {
        if (look) look->Owner().SetActive(false);
    }
    // All looks are hidden by now, so turning on the target graphic's object leaves just that one
    // visible.
    if (SelectedButtonStyle != ButtonStyle::ShopButton) SetTargetGraphic(GetSelectedButtonStyleImage());
    if (TargetGraphic()) TargetGraphic()->Owner().SetActive(true);
}

Handle<Image> ButtonAnalytics::GetSelectedButtonStyleImage() const {
    switch (SelectedButtonStyle) {
        case ButtonStyle::Neutral: return ButtonTypeNeutral;
        case ButtonStyle::Positive: return ButtonTypePositive;
        case ButtonStyle::Negative: return ButtonTypeNegative;
        default: return {};
    }
}

// The report goes first, so its fields describe the state before the base class reacts to the
// release.
void ButtonAnalytics::OnPointerUp(const PointerEvent& event) {
    SendButtonAnalytics();
    Button::OnPointerUp(event);
}

void ButtonAnalytics::SendButtonAnalytics(Optional<bool> interactable) {
    // Not `Instance`, which would start the game around a screen that is being shown on its own.
    const Handle<GameManager> game = GameManager::Existing();
    if (game && game->ShouldUpdateApp) return;

    // The derived id is stored, so a later change of scene or name does not alter it.
    if (AnalyticsId.empty()) AnalyticsId = GetDefaultAnalyticsId();
    // The shorter list sets the limit: with three keys and two values, two pairs are copied and
    // the third key is ignored.
    for (int i = 0; i < std::min(AdditionalDataKeys.Count(), AdditionalDataValues.Count()); ++i) {
        if (!AdditionalDataKeys[i].empty()) AdditionalFields.Set(AdditionalDataKeys[i], AdditionalDataValues[i]);
    }
    // `GetCurrentLocationScene` uses the model unchecked, so this test has to come before it.
    if (!game || !game->PipelineActive || !game->VelmoraModel) return;

    // Written after the copied pairs, so these two keys win over an equal one in the lists.
    AdditionalFields.Set(c_popupName, OwningPopup);
    AdditionalFields.Set(c_locationKey, GetCurrentLocationScene());
    // The table is the `UIButton`'s too, whose press may have left its state there.
    if (interactable) {
        AdditionalFields.Set(c_interactable, ToText(*interactable));
    } else {
        AdditionalFields.Remove(c_interactable);
    }
    game->Execute<Model::ButtonAnalyticsCommand>(AnalyticsId, AdditionalFields);
}

// The button's own scene only decides the form; the name used is the active scene's. "Play" gives
// "Main_Play" while "Main" is active. In a scene named "Null" it gives "Footer_Play" under a
// parent "Footer", or plain "Play" without a parent.
std::string ButtonAnalytics::GetDefaultAnalyticsId() const {
    const SceneObject& button = Owner();
    if (button.GetScene().Name() != "Null") return Scenes::Active().Name() + "_" + button.Name();
    return button.Parent() ? button.Parent()->Name() + "_" + button.Name() : button.Name();
}

// Combat is asked first, so a battle hides the location beneath it. The game's model must exist.
std::string ButtonAnalytics::GetCurrentLocationScene() {
    const Model::VelmoraModel& root = *Game().VelmoraModel;
    if (root.Combat) return root.CurrentBattleScene;
    if (const auto location = root.LocationModelDynamic.Ref()) return location->CurrentLocationId;
    return "location_model_not_loaded";
}

void ButtonAnalytics::FindOwningPopup(const SceneObject* target) {
    const auto popup = target ? target->GetComponentInParent<Kestrix::Sdk::UX::Popup::PopupBase>() : nullptr;
    OwningPopup = popup ? std::string(popup->GetType().Name()) : Scenes::Active().Name();
}

}  // namespace Velmora::UX
