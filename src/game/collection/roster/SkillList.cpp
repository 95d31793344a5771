/*
 * Shows skills as rows of buttons and explains the pressed one in a panel. SkillList::Init gives
 * each row the id at its index, or an empty one past the end. UpdateSkillInfo reads the ids and
 * the attack that Init stored, so Init has to come first.
 */
#include "game/collection/roster/SkillList.h"

#include "core/types/Describe.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Label.h"
#include "game/assets/IconHolders.h"
#include "game/shell/GameManager.h"
#include "game/ux/Localization.h"
#include "game/ux/UXHelpers.h"
#include "model/content/SkillTables.h"

namespace Velmora {

DESCRIBE(SkillRow) {
    type.Base<Component>().REQUIRED_FIELDS(_icon, _skillName, _energy, _selection);
}

void SkillRow::Init(const std::string& skillId, bool plain) {
    // An id that the table lacks still takes a press and shows a name, but has no icon and no
    // energy.
    const auto skill = Game().Content().Table<Model::SkillsList>().Find(skillId);
    GetComponent<Engine::Button>()->SetInteractable(!skillId.empty());
    _skillName->SetText(skillId.empty() ? "N/A" : Texts().GetSkillName(skillId));
    _icon->Owner().SetActive(!plain);
    _icon->SetEnabled(bool(skill));
    if (skill && !plain) CombatSkillIconHolder::AsyncSetIcon(_icon, skill->SkillIconID);
    // The cost is rounded down to whole marks: 2.7 shows two.
    UXHelpers::ShowFirst(_energy, skill && !plain ? FloorToInt(skill->EnergyCost) : 0);
}

DESCRIBE(SkillList) {
    type.Base<Component>()
        .REQUIRED_FIELDS(_rows, _skillInfo, _skillInfoTitle, _skillInfoBody)
        .FIELDS(_hideVacantRows, _plainRows)
        .HANDLERS(UpdateSkillInfo);
}

void SkillList::Init(List<std::string> skillIds, float attack) {
    _skillIds = std::move(skillIds);
    _attack = attack;
    // With three ids and four rows, the last row is hidden or reads "N/A", depending on
    // `_hideVacantRows`. Ids beyond the last row are not shown.
    for (int i = 0; i < _rows.Count(); ++i) {
        _rows[i]->Init(SkillAt(i), _plainRows);
        _rows[i]->Owner().SetActive(!_hideVacantRows || !SkillAt(i).empty());
    }
    for (const auto& row : _rows) row->SetSelected(false);
    _skillInfo->SetActive(false);
}

void SkillList::UpdateSkillInfo(int skillIndex) {
    const std::string skillId = SkillAt(skillIndex);
    // Going through all the rows also unmarks the one pressed before.
    for (int i = 0; i < _rows.Count(); ++i) _rows[i]->SetSelected(!_plainRows && i == skillIndex && !skillId.empty());
    _skillInfo->SetActive(true);
    _skillInfoTitle->SetText(Texts().GetSkillName(skillId));
    _skillInfoBody->SetText(Texts().GetSkillDescription(skillId, _attack, Game().Content()));
}

}  // namespace Velmora
