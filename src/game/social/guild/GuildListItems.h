#pragma once

#include "engine/scene/Component.h"
#include "model/social/Discovery.h"

// The rows of the guild screens.

namespace Engine {
class Button;
class Image;
class Label;
}  // namespace Engine

namespace Velmora {

class GuildBadge;

/// Why a guild or a player is listed, which decides the row's buttons.
enum class GuildRowKind { Plain, Request, Invitation };

/// A guild that the player might join.
class GuildListItem final : public Engine::Component {
public:
    static void Describe(TypeBuilder<GuildListItem>& type);

    void Init(Shared<Model::Discovery::GuildDiscovery> guild, GuildRowKind kind);
    const Model::Discovery::GuildDiscovery& Guild() const { return *_guild; }
    bool CanJoin(int32_t playerLevel, int32_t maxMembers) const;

private:
    void OnClick();
    void OnClickAccept();
    void OnClickReject();

    Handle<Engine::Label> _name;
    Handle<Engine::Label> _description;
    /// Who of the player's friends are in the guild. There are no friends yet, so it stays hidden.
    Handle<Engine::SceneObject> _friendContainer;
    Handle<Engine::Label> _friendAmount;
    Handle<Engine::Label> _type;
    Handle<Engine::Label> _level;
    Handle<Engine::Label> _members;
    Handle<GuildBadge> _badge;
    Handle<Engine::Button> _acceptButton;
    Handle<Engine::Button> _rejectButton;
    Handle<Engine::Label> _rejectButtonText;

    Shared<Model::Discovery::GuildDiscovery> _guild;
    GuildRowKind _kind = GuildRowKind::Plain;
};

/// A member of a guild, an applicant or somebody invited.
class GuildMemberListItem final : public Engine::Component {
public:
    static void Describe(TypeBuilder<GuildMemberListItem>& type);

    void Init(Shared<Model::Discovery::PlayerDataInfoDiscovery> info, GuildRowKind kind,
              Model::GuildRank rank = Model::GuildRank::None);

private:
    void ShowPresence(Model::GuildRank rank);
    void ShowButtons();
    void OnClick();
    void OnClickAccept();
    void OnClickDecline();

    Handle<Engine::Label> _name;
    Handle<Engine::Label> _rank;
    /// The weekly challenge keeps no points of a member yet.
    Handle<Engine::Label> _challengePoints;
    Handle<Engine::Label> _funding;
    Handle<Engine::Label> _level;
    Handle<Engine::SceneObject> _onlineIndicator;
    Handle<Engine::Image> _portrait;
    Handle<Engine::SceneObject> _statsContainer;
    Handle<Engine::SceneObject> _buttonsContainer;
    Handle<Engine::Button> _acceptButton;
    Handle<Engine::Button> _declineButton;
    Handle<Engine::Label> _declineButtonText;

    Shared<Model::Discovery::PlayerDataInfoDiscovery> _info;
    GuildRowKind _kind = GuildRowKind::Plain;
};

}  // namespace Velmora
