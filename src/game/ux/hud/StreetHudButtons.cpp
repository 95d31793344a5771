#include "core/ScopeExit.h"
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
#include "game/shell/utilities/Signal.h"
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
namespace {

/// A popup whose opening is refused, as under a notice that keeps itself on top, never calls back: once nothing of the
/// opening is under way any more and `opened` has not been called, nothing will close to give the input back.
Engine::Routine CoUnblockUnlessOpened(Handle<StreetHUD> hud, Signal opened, std::function<bool()> isUnderWay) {
    co_await Engine::Until([&] { return opened.WasCalled() || !isUnderWay(); });
    if (hud && !opened.WasCalled()) hud->SetInputState(true);
}

/// The shop's configuration is asked for as the game starts and is not waited for there: a press on the shop or the
/// recruiting that comes before it has arrived opens its screen once it has.
Engine::Wait ShopConfigured() {
    return Engine::Until([] { return Game().Content().IsLoaded(Model::ShopConfigV2::Path()); });
}

}  // namespace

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
    const Signal staged;
    BakedLightPopupBase::OpenBakedLightPopup<GachaRevealPopup>(
        c_onTop, Bind(this, [this, staged](GachaRevealPopup& stage) {
            staged();
            Game().StartRoutine(CoOpenGachaSelection(this, &stage));
        }));
    Game().StartRoutine(CoUnblockUnlessOpened(this, staged, [] { return Popups().IsOpen<GachaRevealPopup>(); }));
}

Engine::Routine StreetHUD::CoOpenGachaSelection(Handle<StreetHUD> hud, Handle<GachaRevealPopup> stage) {
    co_await Game().WhenLoaded(Game().VelmoraModel->Gacha);
    co_await ShopConfigured();
    co_await Engine::EndOfFrame();
    const Signal opened;
    OpenOnTop<GachaSelectionPopup>([hud, stage, opened](GachaSelectionPopup& popup) {
        opened();
        popup.Init(Game().Content().Table<Model::ShopConfigV2>(), stage);
        if (hud) hud->BlockInputUntilClosed(popup);
    });
    co_await Engine::Until([&] { return opened.WasCalled() || !Popups().IsOpen<GachaSelectionPopup>(); });
    if (opened.WasCalled()) co_return;
    // Without the selection over it the stage shows nothing, and has nothing to close it with.
    if (stage) Popups().Close(stage.Get());
    if (hud) hud->SetInputState(true);
}

void StreetHUD::OnRosterButtonClick() {
    SetInputState(false);
    const Signal opened;
    TransitionPopup::OpenWithIntro<CharacterRosterPopup>(c_onTop,
                                                         Bind(this, [this, opened](CharacterRosterPopup& popup) {
                                                             opened();
                                                             BlockInputUntilClosed(popup);
                                                         }));
    // Its intro transition runs before it is asked for.
    Game().StartRoutine(CoUnblockUnlessOpened(
        this, opened, [] { return Popups().IsOpen<CharacterRosterPopup>() || Popups().IsOpen<TransitionPopup>(); }));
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
    if (!_shopOpening.IsRunning()) _shopOpening = StartRoutine(CoOpenShop());
}

Engine::Routine StreetHUD::CoOpenShop() {
    {
        // Nothing else opens meanwhile, over which the shop would come.
        SetInputState(false);
        const ScopeExit inputBack([hud = Handle<StreetHUD>(this)] {
            if (hud) hud->SetInputState(true);
        });
        co_await ShopConfigured();
    }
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
