/*
 * Fills the tutorial's cards from rows of the step details table and shows them. Each popup's Show
 * finds its row through FindStepDetails, which can throw, and hands text keys and picture names to
 * its panels. The single card fills one panel, while the multiple one fills three, switches off
 * those beyond the number of texts and fades the others in by turns before its button appears. The
 * confirm handler that both inherit completes the manager's current step and closes the card.
 */
#include "game/tutorial/cards/FTUEStepDetailsPopups.h"

#include "core/types/Describe.h"
#include "engine/assets/Resources.h"
#include "engine/render/Sprite.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Time.h"
#include "engine/ui/WidgetGroup.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/Label.h"
#include "game/shell/GameManager.h"
#include "game/tutorial/FTUEManager.h"
#include "game/ux/Localization.h"
#include "model/content/Config.h"
#include "model/content/TutorialTables.h"

namespace Velmora {

using namespace Engine;

Shared<Model::FTUEStepDetails> FindStepDetails(const std::string& id) {
    const auto& table = Game().Content().Table<Model::FTUEStepDetailsList>();
    // Counted before the lookup, so that a doubled id is reported instead of being settled on one
    // of its rows.
    if (table.Where([&](const auto& row) { return row->Id == id; }).Count() > 1) {
        throw Exception(Format("Too many rows with the same ID: {0} in the FTUEMultiStep KEP sheet", id));
    }
    return table.Get(id);
}

DESCRIBE(FTUEMultiStepPanel) {
    type.Base<Component>().REQUIRED_FIELDS(_text, _image, _canvasGroup).FIELDS(_fadeTime);
}

void FTUEMultiStepPanel::Fill(const std::string& textKey, const std::string& pictureName) {
    _text->Owner().SetActive(!textKey.empty());
    if (!textKey.empty()) _text->SetText(Texts().GetText(textKey));

    _image->Owner().SetActive(!pictureName.empty());
    if (pictureName.empty()) return;
    // Without its picture it keeps the placeholder's look.
    if (const auto picture = Resources::Load<Sprite>("FTUE/Art/" + pictureName)) {
        _image->SetSprite(picture);
        _image->SetColor(Color::White);
    }
}

// Changes only the alpha; whether the panel is switched on is up to the caller.
void FTUEMultiStepPanel::Init(bool startHidden) {
    _canvasGroup->SetAlpha(startHidden ? 0 : 1);
}

void FTUEMultiStepPanel::FadeIn() {
    StartRoutine(Fade(1));
}

Routine FTUEMultiStepPanel::Fade(float target) {
    const float start = _canvasGroup->Alpha();
    // Skipped when the alpha is already right or _fadeTime is zero. With 0.5 seconds, a fade from
    // 0 to 1 stands at 0.5 after 0.25 seconds.
    for (float time = 0; start != target && time < _fadeTime; time += Time::UnscaledDelta()) {
        _canvasGroup->SetAlpha(std::lerp(start, target, glm::smoothstep(0.0f, _fadeTime, time)));
        co_await NextFrame();
    }
    // The loop stops without having set the end value, so it is set exactly here.
    _canvasGroup->SetAlpha(target);
}

DESCRIBE(FTUECardPopup) {
    type.Base<AnimatedPopup>().HANDLERS(OnButtonConfirmClicked);
}

void FTUECardPopup::OnButtonConfirmClicked() {
    // A second tap, on its way out, would complete the next step.
    if (State != PopupState::Open) return;
    // Completed before closing, so that the step is already behind when the screen below is
    // uncovered.
    FTUEManager::Instance()->CompleteCurrentStep();
    Close();
}

DESCRIBE(FTUESingleStepPopup) {
    type.Base<FTUECardPopup>().REQUIRED_FIELDS(_panel);
}

void FTUESingleStepPopup::Show(const std::string& target) {
    const auto details = FindStepDetails(target);
    _panel->Fill(details->TextEntry1, details->Image1);
}

DESCRIBE(FTUEMultiStepPopup) {
    type.Base<FTUECardPopup>().REQUIRED_FIELDS(_panels, _button);
}

void FTUEMultiStepPopup::Show(const std::string& target) {
    const auto details = FindStepDetails(target);
    const std::pair<std::string, std::string> entries[] = {{details->TextEntry1, details->Image1},
                                                           {details->TextEntry2, details->Image2},
                                                           {details->TextEntry3, details->Image3}};
    // The count decides how many panels show, starting from the first, so the texts must fill the
    // entries in order without a gap: texts in the first two give 2, and panels 0 and 1 show.
    const int panelsToShow =
        int(std::ranges::count_if(entries, [](const auto& entry) { return !entry.first.empty(); }));
    for (int i = 0; const auto& [textKey, pictureName] : entries) {
        // All three entries are filled, also the ones that stay hidden, so _panels needs at least
        // three members.
        FTUEMultiStepPanel& panel = *_panels[i];
        panel.Fill(textKey, pictureName);
        // Made transparent before it is switched on, or it would show ahead of its turn in Reveal.
        panel.Init(true);
        panel.Owner().SetActive(i++ < panelsToShow);
    }
    StartRoutine(Reveal(panelsToShow));
}

Routine FTUEMultiStepPopup::Reveal(int panelsToShow) {
    _button->SetActive(false);
    for (int i = 0; i < panelsToShow; ++i) {
        _panels[i]->FadeIn();
        // The wait follows the last panel too, so three panels delay the button by three times the
        // configured seconds, and no panels by nothing.
        co_await RealSeconds(Model::GetConfig(Game().Content()).FTUEMultiStepTimingSecs);
    }
    _button->SetActive(true);
}

}  // namespace Velmora
