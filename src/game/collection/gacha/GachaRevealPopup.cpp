/*
 * Feeds one reveal to the animator: a character with stats and figure, a list of items, or both.
 * Init fills the labels and flags, a routine loads the figure, and the "Reveal" trigger starts the
 * staging. Buttons and state machine then call the handlers, which mostly set further flags.
 * CloseClicked hands control back through ReturnToMenu. The owner has to call ResetScreen between
 * reveals, because _isRevealActive stays set until then and an item-only Init would not trigger
 * again.
 */
#include "game/collection/gacha/GachaRevealPopup.h"

#include "core/types/Describe.h"
#include "engine/animation/Animator.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Layers.h"
#include "engine/ui/graphics/Label.h"
#include "game/assets/CharacterHelpers.h"
#include "game/assets/CharacterLoader.h"
#include "game/assets/IconHelper.h"
#include "game/assets/probes/ButtonAnalytics.h"
#include "game/combat/character/CharacterAnimation.h"
#include "game/shell/GameManager.h"
#include "game/shell/camera/MainCamera.h"
#include "game/ux/Localization.h"
#include "game/ux/rewards/RewardItemHelper.h"
#include "game/ux/widgets/RarityHelper.h"
#include "model/character/CharacterModel.h"
#include "model/character/CharacterProgressionModel.h"
#include "model/character/CharacterStatsModel.h"
#include "model/character/stats/CharacterStats.h"

namespace Velmora {

using namespace Engine;

DESCRIBE(GachaRevealPopup) {
    type.Base<BakedLightPopupBase>()
        .REQUIRED_FIELDS(_animator, _characterName, _rarity, _claimButton, _claimButtonText, _characterSeat,
                         _statsCharacterName, _statsRarity, _statsAlignmentIcon, _statsAlignment, _statsHealthValue,
                         _statsPAtkValue, _statsPDefValue, _rewardItems)
        .HANDLERS(CloseClicked, SkipClicked, RevealNameAndRarity, ShowRewards, CharacterAnimation);
}

// Pull flags left from an earlier showing are cleared before the base opens the popup. The main
// camera is off while this popup is open, and OnClose turns it on again; both cope with there
// being no camera.
void GachaRevealPopup::OnOpen() {
    ResetPulltypes();
    if (const auto camera = MainCamera::Instance()) camera->Disable();
    BakedLightPopupBase::OnOpen();
}

void GachaRevealPopup::OnClose() {
    if (const auto camera = MainCamera::Instance()) camera->Enable();
    BakedLightPopupBase::OnClose();
}

void GachaRevealPopup::Init(const Items& items, bool skipIntro) {
    _animator->SetBool("ItemPull", true);
    // Only an items-only reveal gets in here. When the character overload calls this one the flag
    // is already set, so the items are merely added to the running reveal, and its "Skip" value
    // and its trigger are left alone.
    if (!std::exchange(_isRevealActive, true)) {
        _animator->SetBool("Skip", skipIntro);
        _animator->SetTrigger("Reveal");
    }
    _rewardItems->ClearHolder();
    _rewardItems->SetRewards(items);
}

void GachaRevealPopup::Init(const Shared<Model::CharacterModel>& character, const Items& items, bool duplicate,
                            bool skipIntro) {
    _animator->SetBool("CharacterPull", true);
    // Has to be set before the nested Init below, which would otherwise fire "Reveal" before the
    // figure is loaded.
    _isRevealActive = true;
    if (character) ShowCharacter(*character);

    // One key does two jobs: it is the button's analytics id and the key of its translated text.
    _claimButton->AnalyticsId = duplicate ? "LOC_UI_BUTTON_KEEP" : "LOC_UI_BUTTON_CLAIM";
    _claimButtonText->SetText(Texts().GetText(_claimButton->AnalyticsId));
    _animator->SetBool("Duplicate", duplicate);
    _animator->SetBool("Skip", skipIntro);
    // Without a character a fixed figure is loaded, while the name, rarity and stats labels keep
    // their previous contents.
    StartRoutine(LoadCharacter(character ? character->Id : "0110_Character_Wrenna"));
    if (!items.empty()) Init(items, true);
}

void GachaRevealPopup::ShowCharacter(Model::CharacterModel& character) {
    // Recalculates the stats first, because the values further down are read from StatsModel.
    character.UpdateStats(Game().Content());
    for (const auto& stars : {_rarity, _statsRarity}) stars->SetRarity(character.Progression->Rarity);
    const std::string name = Texts().GetCharacterName(CharacterHelpers::GetCharacterVisualId(character.Id));
    for (const auto& label : {_characterName, _statsCharacterName}) label->SetText(name);

    const Model::CharacterStats& stats = *character.StatsModel->Stats;
    // The alignment is stored as a stat, and its integer value selects both the text and the icon.
    const int32_t alignment = stats.CharacterClass.FinalValue().ToInt32();
    _statsAlignment->SetText(Texts().GetCharacterAlignment(alignment));
    _statsAlignmentIcon->SetIcon(alignment);
    _statsHealthValue->SetText(ToText(stats.Health.FinalValue().ToDouble(), "0"));
    _statsPAtkValue->SetText(ToText(stats.Attack.FinalValue().ToDouble(), "0"));
    _statsPDefValue->SetText(ToText(stats.Defence.FinalValue().ToDouble(), "0"));
}

Routine GachaRevealPopup::LoadCharacter(std::string id) {
    _characterSeat->DestroyChildren();
    _characterAnimation = nullptr;
    // Marks this load as the newest. If A starts as 1 and B as 2 before A has arrived, A finds 1
    // != 2 after its wait and ends without placing a figure.
    const int request = ++_latestLoad;

    // Held on the heap and shared with the callback, so that the result has a place to go however
    // long the load takes. The optional tells "not loaded yet" from a handle that has arrived.
    const auto original = New<Optional<Handle<SceneObject>>>();
    CharacterLoader::Instance()->LoadCharacter(CharacterHelpers::GetCharacterVisualId(id),
                                               [original](Handle<SceneObject> loaded) { *original = loaded; });
    co_await Until([original] { return original->has_value(); });
    if (request != _latestLoad) co_return;

    // The staging of a character waits for this point, so that it does not begin with an empty
    // seat.
    _animator->SetTrigger("Reveal");
    const Handle<SceneObject> figure = Instantiate(**original, _characterSeat.Get());
    _characterAnimation = figure->GetComponent<Velmora::CharacterAnimation>();
    CharacterHelpers::ChangeAllLayersInSceneObject(figure, Layers::Get("PopupCharacters"));
    // Applies the last state asked for, which may have come in while there was no figure to play
    // it.
    co_await ChangeAnimation(_currentAnim);
}

void GachaRevealPopup::CharacterAnimation(CharacterAnimationState state) {
    StartRoutine(ChangeAnimation(state));
}

// Records the state even when there is no figure, so that LoadCharacter can apply it later. Walk
// means moving and out of combat; the other states mean standing in combat stance, with Reset and
// Unlock adding a call of their own.
Routine GachaRevealPopup::ChangeAnimation(CharacterAnimationState state) {
    co_await NextFrame();
    _currentAnim = state;
    if (!_characterAnimation) co_return;

    _characterAnimation->SetIsCombat(state != CharacterAnimationState::Walk);
    _characterAnimation->SetIsMoving(state == CharacterAnimationState::Walk);
    if (state == CharacterAnimationState::Reset) _characterAnimation->ResetToIdle();
    if (state == CharacterAnimationState::Unlock) _characterAnimation->Victory();
}

void GachaRevealPopup::ResetScreen() {
    // Does nothing without an active reveal, so no "BackToMenu" trigger is fired when there is
    // nothing to leave.
    if (!std::exchange(_isRevealActive, false)) return;
    _animator->SetTrigger("BackToMenu");
    _animator->SetBool("Skip", false);
    _animator->SetBool("Reveal Name", false);
}

void GachaRevealPopup::ResetPulltypes() {
    _animator->SetBool("CharacterPull", false);
    _animator->SetBool("ItemPull", false);
}

// The flags and items are cleared before the callback, since the callback may lead to the next
// Init, which sets them anew.
void GachaRevealPopup::CloseClicked() {
    ResetPulltypes();
    _animator->SetBool("Show Rewards", false);
    _rewardItems->ClearHolder();
    // The callback is taken out before it is called: a second click finds it empty, and a new one
    // set during the call is not wiped.
    if (const Action<> callback = std::exchange(ReturnToMenu, {})) callback();
}

void GachaRevealPopup::SkipClicked() {
    _animator->SetBool("Skip", true);
}

void GachaRevealPopup::RevealNameAndRarity() {
    _animator->SetBool("Reveal Name", true);
}

void GachaRevealPopup::ShowRewards() {
    _animator->SetBool("Show Rewards", true);
}

}  // namespace Velmora
