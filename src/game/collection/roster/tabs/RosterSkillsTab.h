#pragma once

#include "game/collection/roster/tabs/RosterTab.h"

namespace Velmora {

class SkillList;

/// The character's skills. The first row is kept for the leader skill.
class RosterSkillsTab final : public RosterTab {
public:
    static void Describe(TypeBuilder<RosterSkillsTab>& type);

private:
    void Refresh() override;

    Handle<SkillList> _skills;
    Handle<Engine::SceneObject> _leaderSkillLockedContainer;
    Handle<Engine::Label> _leaderSkillUnlockedAt;
};

}  // namespace Velmora
