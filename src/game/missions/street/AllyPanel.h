#pragma once

#include "engine/scene/Component.h"

namespace Engine {
class Label;
}

namespace Velmora {

namespace Model::Discovery {
struct GuildDiscovery;
struct PlayerDataInfoDiscovery;
}  // namespace Model::Discovery

class CharacterRosterItem;

/// Whom a character in the street stands for: their leader, their guild, and what the player can do about that guild.
class AllyPanel final : public Engine::Component {
public:
    using Profile = Model::Discovery::PlayerDataInfoDiscovery;

    static void Describe(TypeBuilder<AllyPanel>& type);

    void Show(Shared<Profile> profile);

private:
    void UpdateGuildInfo();
    void ShowGuild(const Model::Discovery::GuildDiscovery& guild);
    void OfferGuildAction(std::string_view captionKey, bool isWanted);
    bool CanInvite() const;
    void OnButtonPlayerInfoClick();
    void OnButtonAllyGuildClick();
    void OnInviteToGuildButtonClick();
    void OnButtonGuildSearchClick();
    void OnGuildInvitesChanged();

    Handle<CharacterRosterItem> _allyRosterItem;
    Handle<Engine::Label> _allyPlayerNameText;
    Handle<Engine::Label> _allyPowerText;
    Handle<Engine::Label> _allyGuildMemberText;
    Handle<Engine::Label> _allyGuildNameText;
    Handle<Engine::SceneObject> _guildButton;
    Handle<Engine::Label> _guildButtonText;
    Shared<Profile> _profile;
};

}  // namespace Velmora
