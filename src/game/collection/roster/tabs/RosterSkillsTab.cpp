/*
 * Fills the roster's skills page for the selected character. Refresh reads the character's content
 * row, lets SkillsOf merge the leader skills into the ordinary ones, and moves the first leader
 * skill to the front of the list given to the skill widget. Content decides whether there is a
 * leader skill and what its unlock text says, while the character model decides whether it is
 * unlocked.
 */
#include "game/collection/roster/tabs/RosterSkillsTab.h"

#include "core/text/Strings.h"
#include "core/types/Describe.h"
#include "engine/ui/graphics/Label.h"
#include "game/collection/roster/SkillList.h"
#include "game/shell/GameManager.h"
#include "model/character/CharacterModel.h"
#include "model/content/CharacterTables.h"

namespace Velmora {
namespace {

bool IsLeaderSkill(const std::string& skillId) {
    return Strings::ToLower(skillId).find("leader") != std::string::npos;
}

/// As they are once the leader skills have taken the place of the first ones.
List<std::string> SkillsOf(const Model::Characters& row) {
    List<std::string> skills = row.GetSkills();
    const List<std::string> leaderSkills = row.GetLeaderSkills();
    // Skills A, B, C with leader skill L become L, B, C. The shorter list bounds the copy, so the
    // number of skills stays the same.
    if (!leaderSkills.empty() && !leaderSkills[0].empty()) {
        std::copy_n(leaderSkills.begin(), std::min(leaderSkills.Count(), skills.Count()), skills.begin());
    }
    return skills;
}

}  // namespace

DESCRIBE(RosterSkillsTab) {
    type.Base<RosterTab>().REQUIRED_FIELDS(_skills, _leaderSkillLockedContainer, _leaderSkillUnlockedAt);
}

void RosterSkillsTab::Refresh() {
    const auto row = Game().Content().Table<Model::CharactersList>().Get(_character->Id);
    const List<std::string> listed = SkillsOf(*row);
    const std::string leaderSkill = listed.Find(IsLeaderSkill);
    // The first row is the leader skill's, or vacant.
    List<std::string> skills{leaderSkill};
    for (const std::string& skill : listed) {
        // Without a leader skill each id is kept, even an empty one, which would otherwise equal
        // the empty leaderSkill and be dropped.
        if (leaderSkill.empty() || skill != leaderSkill) skills.Add(skill);
    }

    const bool hasLeaderSkill = !leaderSkill.empty();
    _leaderSkillLockedContainer->SetActive(hasLeaderSkill && !_character->IsLeaderskillsUnlocked);
    _leaderSkillUnlockedAt->SetText(hasLeaderSkill ? ToText(row->LeaderSkillUnlock) : "");
    _skills->Init(std::move(skills), row->Attack);
    // Row 0 is described only if it holds an unlocked leader skill; otherwise the first ordinary
    // skill, in row 1, is.
    _skills->UpdateSkillInfo(hasLeaderSkill && _character->IsLeaderskillsUnlocked ? 0 : 1);
}

}  // namespace Velmora
