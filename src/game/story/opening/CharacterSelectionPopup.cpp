/*
 * Takes a new player from a typed login line to a confirmed character. Init picks the candidates
 * and starts BootUp, which types the line, fills the slots and cross-fades to them. Clicks then go
 * through CharacterSelected, which stores the id and lets ShowChoice redraw every slot. The Done
 * handler passes that id to Confirm, which waits for the inventory, records the choice, closes the
 * popup and calls back. An empty id means throughout that nothing has been chosen yet.
 */
#include "game/story/opening/CharacterSelectionPopup.h"

#include "core/types/Describe.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Random.h"
#include "engine/scene/Time.h"
#include "engine/ui/WidgetGroup.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Label.h"
#include "game/guilds/PlayerInfoController.h"
#include "game/shell/GameManager.h"
#include "game/shell/utilities/Signal.h"
#include "game/story/Portraits.h"
#include "game/ux/Localization.h"
#include "game/ux/Popups.h"
#include "game/ux/effects/TextTypeWriterEffect.h"
#include "model/character/CharacterInventoryModel.h"
#include "model/content/Config.h"
#include "model/player/CreatePlayerCommand.h"
#include "service/Utilities.h"

namespace Velmora {

using namespace Engine;

namespace {

constexpr const char* c_characterDescriptionLocPrefix = "LOC_CHARACTER_BIO_";

/// How far from its rest a scale may be and still count as at rest.
constexpr float c_restingScaleTolerance = 1e-5f;

// Takes the day from the pipeline's time and pads month and day to two digits, so the third month
// is written 03. The month and day types convert explicitly to unsigned only, hence the double
// casts.
std::string Today() {
    const auto now = Lumo::Sdk::DateTimeExtensions::FromUnixTimeMilliseconds(Game().Pipeline->Time());
    const std::chrono::year_month_day date{std::chrono::floor<std::chrono::days>(now)};
    return Format("{0}/{1:D2}/{2:D2}", int(date.year()), int(unsigned(date.month())), int(unsigned(date.day())));
}

}  // namespace

DESCRIBE(CharacterSelectionPopup::Slot) {
    type.REQUIRED_FIELDS(Button, Thumbnail, Beckoning, Highlight, Portrait, Bio);
}

DESCRIBE(CharacterSelectionPopup) {
    type.Base<PopupBase>()
        .REQUIRED_FIELDS(_bootupGroup, _bootupText, _typeWriterEffect, _characterSelectionGroup,
                         _notSelectedCharacterImage, _preSelectText, _characterBioTitle, _confirmButton,
                         _topLabelFlavorText, _initiationOfServiceText)
        .FIELDS(_slots, _waitBeforeWriterEffect, _waitAfterWriterEffect, _fadeDuration, _selectedCharacterColor,
                _notSelectedCharacterColor)
        .HANDLERS(OnDonePressed);
}

void CharacterSelectionPopup::Init(Action<> onDone, bool simulate) {
    // A simulation gives every slot the same id, so the popup can be filled without asking the
    // config for its characters.
    _characters = simulate ? _slots.Select([](const Slot&) { return std::string("Character_0000"); })
                           : Model::GetConfig(Game().Content()).GetPlayerCharacters();
    _onDone = std::move(onDone);
    _selectedCharacterId.clear();
    Game().UpdateLoadingStep("CharacterSelection_Begin");
    StartRoutine(BootUp());
}

Routine CharacterSelectionPopup::BootUp() {
    // The two alphas add up to 1: a share of 0.25 leaves the boot-up group at 0.75 and shows the
    // selection at 0.25.
    const auto crossFade = [this](float share) {
        _bootupGroup->SetAlpha(1 - share);
        _characterSelectionGroup->SetAlpha(share);
    };
    crossFade(0);
    _bootupGroup->Owner().SetActive(true);
    _characterSelectionGroup->Owner().SetActive(false);
    // Hidden before the text is set, so that the line does not flash up whole ahead of the
    // typewriter effect.
    _bootupText->SetVisibleCharacters(0);
    _bootupText->SetText(Texts().GetText("LOC_UI_CHARACTER_SELECTION_LOGIN"));
    co_await Seconds(_waitBeforeWriterEffect);

    const Signal typed;
    _typeWriterEffect->StartEffect(false, typed);
    co_await typed.Called();
    co_await Seconds(_waitAfterWriterEffect);

    // Fills the slots while their group is still inactive, so no unfinished widget is seen.
    SetupVisuals();
    _characterSelectionGroup->Owner().SetActive(true);
    // The time is added before drawing, and the share is capped. With a duration of 0.5 and frames
    // of 0.2 seconds the shares are 0.4, 0.8 and 1. A duration of 0 skips the loop, and with it
    // the division, and the call below finishes the fade.
    for (float timer = 0; timer < _fadeDuration; co_await NextFrame()) {
        timer += Time::Delta();
        crossFade(std::min(timer / _fadeDuration, 1.f));
    }
    crossFade(1);
    _bootupGroup->Owner().SetActive(false);
}

void CharacterSelectionPopup::SetupVisuals() {
    _initiationOfServiceText->SetText(Today());
    _topLabelFlavorText->SetText(Format("{0}{1}", Texts().GetText("LOC_UI_IMAGE_NUMBER"), Random::Range(1, 4)));
    // Recorded before the group is activated, as the rest to which StopHighlights returns. The
    // list runs parallel to _slots.
    _unmodifiedScales = _slots.Select([](const Slot& slot) { return slot.Beckoning->Owner().LocalScale(); });
    // The served settings may name more candidates than there are places: those beyond them are left out.
    for (int32_t i = 0; i < std::min(_characters.Count(), _slots.Count()); ++i) {
        const Slot& slot = _slots[i];
        ShowPortrait(slot.Thumbnail, _characters[i]);
        ShowPortrait(slot.Portrait, _characters[i]);
        slot.Bio->SetText(Texts().GetText(std::string(c_characterDescriptionLocPrefix) + _characters[i]));
        // Removes this popup's earlier handler, so that a repeated setup does not make one click
        // count twice.
        slot.Button->Clicked.RemoveAll(this);
        slot.Button->Clicked.Add(this, [this, i] { CharacterSelected(i); });
    }
    ShowChoice(-1);
}

void CharacterSelectionPopup::CharacterSelected(int32_t index) {
    // Only the first choice gets in here. The beckoning is therefore stopped once, and picking
    // another candidate after Done does not make the confirm button usable again.
    if (_selectedCharacterId.empty()) {
        _confirmButton->SetInteractable(true);
        StartRoutine(StopHighlights());
    }
    _selectedCharacterId = _characters[index];
    ShowChoice(index);
}

bool CharacterSelectionPopup::HasModifiedScale() const {
    for (int32_t i = 0; i < _slots.Count(); ++i) {
        if (glm::distance(_slots[i].Beckoning->Owner().LocalScale(), _unmodifiedScales[i]) > c_restingScaleTolerance) {
            return true;
        }
    }
    return false;
}

// Looks once per frame and waits until all slots are within the tolerance in the same frame; one
// slot that is still scaled holds up the rest.
Routine CharacterSelectionPopup::StopHighlights() {
    while (HasModifiedScale()) co_await NextFrame();
    for (int32_t i = 0; i < _slots.Count(); ++i) {
        _slots[i].Beckoning->Stop();
        // Sets the exact scale, since a slot may still be off by as much as the tolerance.
        _slots[i].Beckoning->Owner().SetLocalScale(_unmodifiedScales[i]);
    }
}

void CharacterSelectionPopup::ShowChoice(int32_t index) {
    const bool hasChosen = index >= 0;
    _confirmButton->Owner().SetActive(hasChosen);
    _characterBioTitle->SetActive(hasChosen);
    _notSelectedCharacterImage->SetActive(!hasChosen);
    _preSelectText->SetActive(!hasChosen);
    for (int32_t i = 0; i < _slots.Count(); ++i) {
        const Slot& slot = _slots[i];
        slot.Portrait->Owner().SetActive(i == index);
        slot.Bio->Owner().SetActive(i == index);
        slot.Highlight->SetActive(i == index);
        // Before a choice all thumbnails have the selected colour. With slot 1 of three chosen,
        // slots 0 and 2 change to the other one.
        slot.Thumbnail->SetColor(i == index || !hasChosen ? _selectedCharacterColor : _notSelectedCharacterColor);
    }
}

// Once: the choice is made while the roster may still be on its way.
void CharacterSelectionPopup::OnDonePressed() {
    if (_selectedCharacterId.empty()) return;
    _confirmButton->SetInteractable(false);
    // The id is handed over by value: another candidate may be clicked while Confirm waits, and
    // that must not change what was confirmed.
    StartRoutine(Confirm(_selectedCharacterId));
}

Routine CharacterSelectionPopup::Confirm(std::string characterId) {
    co_await Game().WhenLoaded(Game().VelmoraModel->CharacterInventoryDynamic);
    Game().Execute<Model::SelectPlayerCharacterCommand>(Game().VelmoraModel, characterId);
    const auto record = [characterId](PlayerDataInfoDiscovery& info) {
        info.LeaderCharacterId = characterId;
        // A candidate's id ends in its gender.
        info.SGender = std::string(1, characterId.back());
    };
    Game().PlayerInfoController->UpdatePlayerInfo(record, true);

    Popups().Close(this);
    // Emptied before the call, so the callback cannot run a second time, even if it leads back
    // here.
    if (const Action<> onDone = std::exchange(_onDone, {})) onDone();
    Game().UpdateLoadingStep("CharacterSelection_Finished");
}

}  // namespace Velmora
