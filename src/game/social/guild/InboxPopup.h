#pragma once

#include "game/social/SocialPopup.h"

namespace Engine {
class Label;
}

namespace Velmora {

class GuildBadge;

/// An invitation, or the notice of a kick or a ban. It removes itself when its guild cannot be found.
class InboxListItem final : public Engine::Component {
public:
    enum class ItemType : int32_t { None, GuildInvite, GuildBan, GuildKick };

    static void Describe(TypeBuilder<InboxListItem>& type);

    void Init(ItemType itemType, Guid guildId, Model::Guilds::PendingGuildInvite invite = {});

private:
    void OnGuild(const Shared<Guilds::GuildDiscovery>& guild, bool found);
    void ShowMessage(std::string message);
    /// Clears all notices of the row's kind.
    void OnClickDismiss();
    void OnClickInfo();

    Handle<Engine::SceneObject> _inviteContainer;
    Handle<Engine::Label> _inviteTitle;
    Handle<Engine::Label> _inviteMessage;
    Handle<GuildBadge> _badge;

    Model::Guilds::PendingGuildInvite _invite;
    Guid _guildId;
    ItemType _itemType = ItemType::None;
};

/// What guilds have sent to the player. It follows the inbox for as long as it exists, also while closed.
class InboxPopup final : public AnimatedPopup {
public:
    static void Describe(TypeBuilder<InboxPopup>& type);

    void Init();

private:
    void UpdateVisuals();
    void OnClickClose();

    Handle<Engine::SceneObject> _inboxContainer;
    Handle<InboxListItem> _inboxItemTemplate;
};

}  // namespace Velmora
