#pragma once

#include "engine/scene/Component.h"
#include "game/missions/team/TeamMission.h"

namespace Velmora {

class CharacterRosterItem;

/// One place in the team, as a button over its pedestal: a card, or a plus while it is empty.
class TeamSlot final : public Engine::Component {
public:
    static void Describe(TypeBuilder<TeamSlot>& type);

    void ShowMember(const Shared<Model::CharacterModel>& character, bool isLeader);
    void ShowAlly(const TeamMission::Ally& ally, int32_t index);
    void StandAt(Engine::Vec2 pixel);

private:
    Handle<CharacterRosterItem> _card;
    Handle<Engine::SceneObject> _plus;
    Handle<Engine::SceneObject> _leaderText;
    Handle<Engine::SceneObject> _allyText;
};

}  // namespace Velmora
