#include "game/shell/GameManager.h"
#include "game/ux/Popups.h"
#include "game/ux/hud/StreetHUD.h"
#include "game/ux/widgets/NumberNotificationBadge.h"

namespace Velmora {

void StreetHUD::BlockInputUntilClosed(PopupBase& popup) {
    popup.Closed.RemoveAll(this);
    popup.Closed.Add(this, [this] { SetInputState(true); });
}

void StreetHUD::PrepareEvents() {
    _eventsButtonNotifications->Init(0);
}

void StreetHUD::UpdateEventsCount() {
    _eventsNotificationUpdateTimer = 0;
}

void StreetHUD::OnEventsButtonClick() {
    _eventsButtonNotifications->Init(0);
}

void StreetHUD::OnRecruitButtonClick() {}

void StreetHUD::OnRosterButtonClick() {}

void StreetHUD::OnMissionChainButtonClick() {}

void StreetHUD::OnTimedMissiondButtonClick() {}

void StreetHUD::OnTeamSelectionButtonClick() {}

void StreetHUD::OnDailyDungeonButtonClick() {}

void StreetHUD::OnMapButtonClick() {}

void StreetHUD::OnShopClicked() {}

void StreetHUD::CaseProgressionClicked() {}

void StreetHUD::OnLeaderboardClicked() {}

void StreetHUD::ButtonChatClick() {}

}  // namespace Velmora
