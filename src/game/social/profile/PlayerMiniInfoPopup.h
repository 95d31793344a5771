#pragma once

#include "game/social/SocialPopup.h"

namespace Engine {
class Label;
}

namespace Velmora {

class GuildBadge;

/// Another player's card, with what the viewer's rank allows to be done to them.
class PlayerMiniInfoPopup final : public SocialPopup {
public:
    using Player = Model::Discovery::PlayerDataInfoDiscovery;

    static void Describe(TypeBuilder<PlayerMiniInfoPopup>& type);
    static void Open(Shared<Player> playerProfile);

    /// Fetches the record.
    void Init(const std::string& playerId);
    void Init(Shared<Player> playerProfile);

    void OnLanguageChanged() override;

private:
    void ShowProfile(Shared<Player> playerProfile);
    void UpdateVisualisation();
    void ShowGuild(const Guilds::GuildDiscovery& guild);
    void ShowActions();

    void OnButtonPlayerInfoClick();
    void OnGuildInfoClick();
    void OnInviteClick();
    void OnKickClick() { Expel(false); }
    void OnBanClick() { Expel(true); }
    void Expel(bool permanent);
    void OnPromoteClick();
    void OnDemoteClick();
    void OnTransferLeaderClick();

    Handle<Engine::Label> _playerName;
    Handle<Engine::Label> _playerLevel;
    Handle<Engine::Label> _guildName;
    Handle<Engine::Label> _guildRank;
    Handle<Engine::SceneObject> _guildIconContainer;
    Handle<GuildBadge> _badge;
    Handle<Engine::Label> _inviteButtonTitle;
    Handle<Engine::SceneObject> _inviteToGuildButton;
    Handle<Engine::SceneObject> _banGuildButton;
    Handle<Engine::SceneObject> _kickGuildButton;
    Handle<Engine::SceneObject> _promoteGuildButton;
    Handle<Engine::SceneObject> _demoteGuildButton;
    Handle<Engine::SceneObject> _transferLeaderButton;

    Shared<Player> _playerProfile;
    /// Counts the players shown, so that a late answer about an earlier one is dropped.
    int _showing = 0;
};

}  // namespace Velmora
