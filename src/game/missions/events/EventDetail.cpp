#include "game/missions/events/EventDetail.h"

#include "core/types/Describe.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/Label.h"
#include "game/missions/AlignmentIcon.h"
#include "game/missions/MissionScreens.h"
#include "game/ux/Localization.h"
#include "game/ux/UXHelpers.h"
#include "game/ux/rewards/RewardItem.h"
#include "model/character/CharacterInventoryModel.h"
#include "model/content/CharacterTables.h"

namespace Velmora {

using namespace MissionScreens;
using States = EventSummary::States;

DESCRIBE(EventDetail) {
    type.Base<Component>()
        .REQUIRED_FIELDS(_targetImage, _targetHolder, _targetAvailable, _targetEngaged, _targetLocked, _targetCleared)
        .REQUIRED_FIELDS(_targetAlignment, _title, _info, _healthBar, _health, _timerHolder, _timerCaption, _timerValue)
        .REQUIRED_FIELDS(_rewardTextObject, _lockedHolder, _lockedText, _goButton, _goButtonText)
        .FIELDS(_team, _rewards)
        .HANDLERS(OnGoClick);
}

void EventDetail::Init(std::function<EventSummary()> summarise, Action<> onGo) {
    _summarise = std::move(summarise);
    _onGo = std::move(onGo);
    Refresh();
}

void EventDetail::Refresh() {
    const States before = std::exchange(_summary, _summarise()).State;
    Owner().SetActive(IsListed());
    if (!IsListed()) return;
    if (_summary.State != before) ShowState();
    ShowProgress();
}

void EventDetail::ShowState() {
    const bool isFinished = _summary.State == States::Finished;
    _title->SetText(_summary.Title);
    _targetHolder->SetActive(!_summary.TargetId.empty());
    if (!_summary.TargetId.empty()) {
        ShowPortrait(_targetImage, _summary.TargetId);
        const auto row = Game().Content().Table<Model::CharactersList>().Get(_summary.TargetId);
        _targetAlignment->SetSprite(AlignmentIcon(row->ClassId));
    }
    _targetAvailable->SetActive(_summary.State == States::Available);
    _targetEngaged->SetActive(_summary.State == States::Engaged);
    _targetLocked->SetActive(_summary.State == States::Locked);
    _targetCleared->SetActive(isFinished);
    _lockedHolder->SetActive(_summary.State == States::Locked);
    _lockedText->Owner().Parent()->SetActive(_summary.UnlockLevel != 0);
    _lockedText->SetText(ToText(_summary.UnlockLevel));
    ShowTeam();
    _rewardTextObject->SetActive(isFinished && !_summary.Rewards.empty());
    ShowRewards(_rewards, _summary.Rewards);
    _goButton->SetActive(isFinished ? !_summary.Rewards.empty() : _summary.State != States::Locked);
    _goButtonText->SetText(Texts().GetText(isFinished ? "LOC_UI_BUTTON_CLAIM" : "LOC_UI_GO"));
}

void EventDetail::ShowTeam() {
    for (int i = 0; i < _team.Count(); ++i) {
        const auto member = _summary.Team.HasIndex(i)
                                ? Root().CharacterInventoryDynamic->GetItemByModelRefIfExists(_summary.Team[i])
                                : nullptr;
        _team[i]->SetActive(bool(member));
        if (member) ShowPortrait(_team[i]->FindDescendant("Portrait")->GetComponent<Engine::Image>(), member->GetId());
    }
}

void EventDetail::ShowProgress() {
    _info->Owner().SetActive(!_summary.Info.empty());
    _info->SetText(_summary.Info);
    _timerHolder->SetActive(_summary.Time.has_value());
    _timerCaption->SetActive(_summary.Time && _summary.IsLength);
    if (_summary.Time) _timerValue->SetText(UXHelpers::FormatTime(*_summary.Time));

    _healthBar->Owner().Parent()->SetActive(_summary.MaxHealth > 0);
    if (_summary.MaxHealth <= 0) return;
    _healthBar->SetFillAmount(float(_summary.Health) / float(_summary.MaxHealth));
    _health->SetText(Texts().GetText("LOC_UI_HVT_HEALTH{amount}{max}", _summary.Health, _summary.MaxHealth));
}

}  // namespace Velmora
