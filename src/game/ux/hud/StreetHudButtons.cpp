#include "engine/routines/Routine.h"
#include "game/collection/gacha/GachaRevealPopup.h"
#include "game/collection/gacha/GachaSelectionPopup.h"
#include "game/collection/roster/CharacterRosterPopup.h"
#include "game/collection/shop/ShopPopup.h"
#include "game/map/MapPopup.h"
#include "game/missions/dungeons/DailyDungeonListPopup.h"
#include "game/missions/events/EventCounts.h"
#include "game/missions/events/EventsPopup.h"
#include "game/missions/street/MissionChainPopup.h"
#include "game/missions/team/TeamSelectionPopup3D.h"
#include "game/missions/timed/TimedMissionListPopup.h"
#include "game/shell/GameManager.h"
#include "game/social/LeaderboardPopup.h"
#include "game/social/chat/ChatPopup.h"
#include "game/story/cases/CaseProgressionPopup.h"
#include "game/ux/Popups.h"
#include "game/ux/hud/StreetHUD.h"
#include "game/ux/popups/TransitionPopup.h"
#include "game/ux/widgets/NumberNotificationBadge.h"
#include "model/economy/GachaModel.h"
#include "model/shop/ShopConfig.h"

namespace Velmora {

void StreetHUD::BlockInputUntilClosed(PopupBase& popup) {
    popup.Closed.RemoveAll(this);
    popup.Closed.Add(this, [this] { SetInputState(true); });
}

void StreetHUD::PrepareEvents() {
    _eventsButtonNotifications->Init(0);
    EventCounts::LoadModels(Bind(this, &StreetHUD::UpdateEventsCount));
}

void StreetHUD::UpdateEventsCount() {
    _eventsNotificationUpdateTimer = 0;
    _eventsButtonNotifications->Init(EventCounts::GetTotalActiveEventCount());
}

void StreetHUD::OnEventsButtonClick() {
    _eventsButtonNotifications->Init(0);
    OpenOnTop<EventsPopup>();
}

void StreetHUD::OnRecruitButtonClick() {
    SetInputState(false);
    BakedLightPopupBase::OpenBakedLightPopup<GachaRevealPopup>(
        c_onTop,
        Bind(this, [this](GachaRevealPopup& stage) { Game().StartRoutine(CoOpenGachaSelection(this, &stage)); }));
}

Engine::Routine StreetHUD::CoOpenGachaSelection(Handle<StreetHUD> hud, Handle<GachaRevealPopup> stage) {
    co_await Game().WhenLoaded(Game().VelmoraModel->Gacha);
    co_await Engine::EndOfFrame();
    OpenOnTop<GachaSelectionPopup>([hud, stage](GachaSelectionPopup& popup) {
        popup.Init(Game().Content().Table<Model::ShopConfigV2>(), stage);
        if (hud) hud->BlockInputUntilClosed(popup);
    });
}

void StreetHUD::OnRosterButtonClick() {
    SetInputState(false);
    TransitionPopup::OpenWithIntro<CharacterRosterPopup>(
        c_onTop, Bind(this, [this](CharacterRosterPopup& popup) { BlockInputUntilClosed(popup); }));
}

void StreetHUD::OnMissionChainButtonClick() {
    OpenOnTop<MissionChainPopup>();
}

void StreetHUD::OnTimedMissiondButtonClick() {
    OpenOnTop<TimedMissionListPopup>();
}

void StreetHUD::OnTeamSelectionButtonClick() {
    OpenOnTop<TeamSelectionPopup3D>();
}

void StreetHUD::OnDailyDungeonButtonClick() {
    OpenOnTop<DailyDungeonListPopup>();
}

void StreetHUD::OnMapButtonClick() {
    if (Popups().IsOpen<MapPopup>()) {
        Popups().Close<MapPopup>();
        OpenOnTop<StreetHUD>();
    } else {
        Popups().Close<StreetHUD>();
        OpenOnTop<MapPopup>();
    }
}

void StreetHUD::OnShopClicked() {
    OpenOnTop<ShopPopup>([](ShopPopup& popup) { popup.Init(Game().Content().Table<Model::ShopConfigV2>()); });
}

void StreetHUD::CaseProgressionClicked() {
    OpenOnTop<CaseProgressionPopup>();
}

void StreetHUD::OnLeaderboardClicked() {
    OpenOnTop<LeaderboardPopup>();
}

void StreetHUD::ButtonChatClick() {
    ChatPopup::Open();
}

}  // namespace Velmora
