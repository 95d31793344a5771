/*
 * Keeps the player's public record current in two ways that both end in `UpdatePlayerInfo`: at
 * once when a level is gained, and at intervals from `Update` for online and play time.
 * `WatchLevel` needs the session's model to exist, since it subscribes to its player.
 */
#include "game/shell/PresenceRefresher.h"

#include "game/guilds/PlayerInfoController.h"
#include "game/shell/GameManager.h"
#include "model/player/PlayerModel.h"
#include "model/social/Discovery.h"

namespace Velmora {

using Model::Discovery::PlayerDataInfoDiscovery;

void PresenceRefresher::WatchLevel() {
    _game.VelmoraModel->Player->OnXPChanged.Add(this, &PresenceRefresher::OnXpChanged);
}

void PresenceRefresher::OnXpChanged(int32_t, int32_t levelsGained) {
    // XP that brings no new level is not published.
    if (levelsGained == 0) return;
    const int32_t level = _game.VelmoraModel->Player->Level;
    _game.PlayerInfoController->UpdatePlayerInfo([level](PlayerDataInfoDiscovery& info) { info.PlayerLevel = level; },
                                                 true);
}

void PresenceRefresher::Update() {
    if (!_isRunning || !_game.PlayerInfoController->GetOwnDiscoveryInfo()) return;
    const int64_t now = _game.Pipeline->Time();
    // More than a full interval must have passed: with 60,000 and a last refresh at 100,000, time
    // 160,000 still returns and 160,001 refreshes.
    if (_lastOnlineUpdate + _game.OnlineUpdateInterval >= now) return;

    // One interval whatever the real gap, so that a machine that slept adds no play time.
    const int64_t played = _lastOnlineUpdate > 0 ? _game.OnlineUpdateInterval : 0;
    // Combat is sampled only now, so a battle under way at this moment is credited with the whole
    // interval.
    const int64_t fought = _game.VelmoraModel->Combat ? played : 0;
    _lastOnlineUpdate = now;
    const auto refresh = [=](PlayerDataInfoDiscovery& info) {
        info.LastOnlineTime = now;
        info.STimeSpentGame += played;
        info.STimeSpentBattle += fought;
    };
    _game.PlayerInfoController->UpdatePlayerInfo(refresh, true);
}

}  // namespace Velmora
