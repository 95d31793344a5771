/*
 * Shows one skill as a button in the combat HUD and fills the box that explains it.
 * SetCurrentSkill has to come first: it takes the skill from an actor and stores the id and attack
 * value that the box's description needs later. UpdateCurrentSkill then sets the look for
 * availability and selection. The box grows from its authored height with the lines of its
 * description.
 */
#include "game/combat/hud/CombatUISkillButton.h"

#include "core/types/Describe.h"
#include "engine/ui/Widget.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/Label.h"
#include "game/assets/IconHolders.h"
#include "game/combat/director/Actor.h"
#include "game/shell/GameManager.h"
#include "game/ux/Localization.h"
#include "game/ux/widgets/SkillEnergyHelper.h"
#include "model/character/effects/ISkill.h"
#include "model/content/SkillTables.h"

namespace Velmora::Combat {

using namespace Engine;

DESCRIBE(CombatUISkillPopup) {
    type.Base<Component>().REQUIRED_FIELDS(_skillNameField, _skillDescriptionField);
}

void CombatUISkillPopup::SetSkillDetails(std::string name, std::string description) {
    _skillNameField->SetText(std::move(name));
    _skillDescriptionField->SetText(std::move(description));
    _descriptionSpacing = _skillDescriptionField->FontSize() + 4;
    // The authored box already has room for one line, so only further lines add height: at font
    // size 20 the spacing is 24, and three lines add 72 - 24 = 48.
    _descriptionHeight = float(_skillDescriptionField->LineCount()) * _descriptionSpacing - _descriptionSpacing;
    SetBoxHeight();
}

void CombatUISkillPopup::SetBoxHeight() {
    Widget& box = *GetComponent<Widget>();
    // Adds to the authored height, not to the present one, so that repeated calls don't pile up.
    // Until details are set the addition is 0.
    box.SetSize({box.Size().x, PopupOriginalHeight() + _descriptionHeight});
}

float CombatUISkillPopup::PopupOriginalHeight() {
    // Has to be read before the first SetSize, since afterwards the widget holds the adjusted
    // height.
    if (!_popupOriginalHeight) _popupOriginalHeight = GetComponent<Widget>()->Size().y;
    return *_popupOriginalHeight;
}

DESCRIBE(CombatUISkillButton) {
    type.Base<Component>()
        .REQUIRED_FIELDS(_skillImage, _activeNameText, _energyCostText, _energy, _selection, _disabledColor)
        .FIELDS(_highlightedScale);
}

void CombatUISkillButton::SetCurrentSkill(int32_t index, const Actor& attacker) {
    const auto& content = Game().Content();
    _currentIndex = index;
    _currentSkill = attacker.AvailableSkills[index];
    _skillId = Model::CharacterStats::SkillIdToString(_currentSkill->Id(), content);
    // A snapshot: the description in the popup uses this value until the skill is set again.
    _attack = attacker.Stats()->Attack.FinalValue().ToFloat();

    Owner().SetName(Format("Skill{0}", index + 1));
    if (const auto row = content.Table<Model::SkillsList>().Find(_skillId)) {
        CombatSkillIconHolder::AsyncSetIcon(_skillImage, row->SkillIconID);
    }
    _activeNameText->SetText(Texts().GetSkillName(_skillId));
    const int32_t cost = _currentSkill->EnergyCost().ToInt32();
    _energy->Init(cost, attacker.Stats()->Energy.FinalValue().ToInt32());
    _energyCostText->SetText(std::to_string(cost));
}

void CombatUISkillButton::UpdateCurrentSkill(bool isAvailable, bool isSelected) {
    // The row reads this flag before it selects or confirms. A selected skill that can't be used
    // also loses its selection mark.
    _isAvailable = isAvailable;
    _selection->SetActive(isSelected && isAvailable);
    _skillImage->SetColor(isAvailable ? Color::White : _disabledColor);
    _activeNameText->SetAlpha(isAvailable ? 1 : 0.6f);
}

void CombatUISkillButton::SetHighlighted(bool isHighlighted) {
    _skillImage->Owner().SetLocalScale(Vec3(isHighlighted ? _highlightedScale : 1));
}

void CombatUISkillButton::PopulateSkillButtonPopup(CombatUISkillPopup& popup) const {
    popup.SetSkillDetails(_activeNameText->Text(), Texts().GetSkillDescription(_skillId, _attack, Game().Content()));
}

}  // namespace Velmora::Combat
