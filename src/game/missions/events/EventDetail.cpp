/*
 * Shows one event as an entry of a category tab. Its content comes from a function handed to Init,
 * which SetUp calls for a fresh summary and then spreads over the widgets. While the summary has a
 * countdown, OnUpdate keeps the clock and the health current, and calls SetUp again when the time
 * runs out or the event is over. An entry that is no longer listed withdraws its notification and
 * destroys itself.
 */
#include "game/missions/events/EventDetail.h"

#include "core/types/Describe.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/Label.h"
#include "game/assets/IconHolders.h"
#include "game/missions/AlignmentIcon.h"
#include "game/missions/MissionScreens.h"
#include "game/missions/events/EventCategory.h"
#include "game/ux/Localization.h"
#include "game/ux/UXHelpers.h"
#include "game/ux/rewards/RewardItemHelper.h"
#include "model/character/CharacterInventoryModel.h"
#include "model/content/CharacterTables.h"

namespace Velmora {

using namespace MissionScreens;
using States = EventSummary::States;

DESCRIBE(EventDetail) {
    type.Base<Component>()
        .REQUIRED_FIELDS(_targetImage, _targetHolder, _targetAvailable, _targetEngaged, _targetLocked, _targetCleared)
        .REQUIRED_FIELDS(_targetAlignment, _title, _info, _healthBar, _health, _timerHolder, _timerCaption, _timerValue)
        .REQUIRED_FIELDS(_rewardTextObject, _rewardsContainer, _lockedHolder, _lockedText, _goButton, _goButtonText)
        .FIELDS(_team)
        .HANDLERS(OnGoClick);
}

void EventDetail::Init(EventCategory& category, std::function<EventSummary()> setUp, Action<> onGo) {
    // Kept by address, so the category has to outlive the entry. It and the function must be set
    // before SetUp, which may already destroy the entry.
    _category = &category;
    _setUp = std::move(setUp);
    _onGo = std::move(onGo);
    SetUp();
}

void EventDetail::SetUp() {
    _summary = _setUp();
    if (!IsListed()) {
        // Comes before the destruction, as the category would otherwise keep the address of an
        // entry that is gone.
        _category->RemoveNotification(*this);
        return Owner().Destroy();
    }
    // Either call changes nothing if the category's list already agrees, so this can run at each
    // set-up.
    _summary.WantsAttention ? _category->AddNotification(*this) : _category->RemoveNotification(*this);

    const bool isFinished = _summary.State == States::Finished;
    _title->SetText(_summary.Title);
    _info->Owner().SetActive(!_summary.Info.empty());
    _info->SetText(_summary.Info);
    _targetHolder->SetActive(!_summary.TargetId.empty());
    if (!_summary.TargetId.empty()) {
        ShowPortrait(_targetImage, _summary.TargetId);
        // Alignments 1 to 3 have a sign; any other leaves the badge as it was, hidden as the entry is made.
        const int32_t alignment = Game().Content().Table<Model::CharactersList>().Get(_summary.TargetId)->ClassId;
        if (alignment >= 1 && alignment <= 3) {
            _targetAlignment->SetSprite(AlignmentIcon(alignment));
            _targetAlignment->Owner().SetActive(true);
        }
    }
    _targetAvailable->SetActive(_summary.State == States::Available);
    _targetEngaged->SetActive(_summary.State == States::Engaged);
    _targetLocked->SetActive(_summary.State == States::Locked);
    _targetCleared->SetActive(isFinished);
    _lockedHolder->SetActive(_summary.State == States::Locked);
    _lockedText->Owner().SetActive(_summary.UnlockLevel != 0);
    _lockedText->SetText(ToText(_summary.UnlockLevel));

    // Time is shown as given, under a caption, while Countdown has no caption and is asked again
    // by OnUpdate. If a summary has both, the countdown's text is written last and stays.
    _timerHolder->SetActive(_summary.Time.has_value() || bool(_summary.Countdown));
    _timerCaption->SetActive(_summary.Time.has_value());
    if (_summary.Time) _timerValue->SetText(UXHelpers::FormatTime(*_summary.Time));
    if (_summary.Countdown) _timerValue->SetText(UXHelpers::FormatTime(_summary.Countdown()));
    _healthBar->Owner().Parent()->SetActive(bool(_summary.Health));
    if (_summary.Health) ShowHealth(_summary.Health());

    ShowTeam();
    _rewardTextObject->SetActive(_summary.ShowsRewards);
    _rewardsContainer->Owner().SetActive(_summary.ShowsRewards);
    _rewardsContainer->SetRewards(_summary.Rewards);
    _goButton->SetActive(_summary.CanGo);
    _goButtonText->SetText(Texts().GetText(isFinished ? "LOC_UI_BUTTON_CLAIM" : "LOC_UI_GO"));
}

/// Only while a clock runs: its mission is then set up again when it runs out, or when a raid ends otherwise.
void EventDetail::OnUpdate() {
    if (!_summary.Countdown) return;
    const int64_t left = _summary.Countdown();
    _timerValue->SetText(UXHelpers::FormatTime(left));
    // SetUp replaces the summary and may destroy the entry, so the update ends here.
    if (left <= 0) return SetUp();
    if (_summary.Health) {
        // The bar and its text are drawn again only when the current value differs from the one
        // last shown, not at each update.
        if (const auto health = _summary.Health(); health.first != _currentHealth) ShowHealth(health);
    }
    if (_summary.IsOver && _summary.IsOver()) SetUp();
}

void EventDetail::ShowTeam() {
    // Slots and team share positions. With four slots and a team of two the last two are hidden,
    // and so is the slot of a member that the inventory no longer has; the others do not move up.
    for (int i = 0; i < _team.Count(); ++i) {
        const auto member = _summary.Team.HasIndex(i)
                                ? Root().CharacterInventoryDynamic->GetItemByModelRefIfExists(_summary.Team[i])
                                : nullptr;
        _team[i]->SetActive(bool(member));
        if (!member) continue;
        // By the look that the character keeps, which a row that content has since dropped does not take away.
        const auto portrait = _team[i]->FindDescendant("Portrait")->GetComponent<Engine::Image>();
        CharacterRosterIconHolder::AsyncSetIcon(portrait, member->VisualId);
    }
}

void EventDetail::ShowHealth(std::pair<int32_t, int32_t> health) {
    const auto [current, max] = health;
    // OnUpdate compares with this to see whether to draw again. A health of 750 out of 1000 fills
    // 0.75 of the bar; without the casts the division would be cut to 0.
    _currentHealth = current;
    // Targets without health have nothing to fill.
    _healthBar->SetFillAmount(max > 0 ? float(current) / float(max) : 0);
    _health->SetText(Texts().GetText("LOC_UI_HVT_HEALTH{amount}{max}", current, max));
}

}  // namespace Velmora
