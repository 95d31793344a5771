/*
 * Gives the roster's pages their common entry point, and draws the level widget. RosterTab::Show
 * stores the character before it calls the page's own Refresh, so Refresh can read _character.
 * LevelProgress takes level, cap and experience from the character's progression and the content.
 */
#include "game/collection/roster/tabs/RosterTab.h"

#include "core/types/Describe.h"
#include "engine/ui/graphics/Label.h"
#include "game/shell/GameManager.h"
#include "game/ux/Localization.h"
#include "game/ux/effects/ValueBar.h"
#include "model/character/CharacterModel.h"
#include "model/character/CharacterProgressionModel.h"

namespace Velmora {

DESCRIBE(RosterTab) {
    type.Base<Component>().Abstract();
}

void RosterTab::Show(Shared<Model::CharacterModel> character) {
    _character = std::move(character);
    Refresh();
}

DESCRIBE(LevelProgress) {
    type.Base<Component>().REQUIRED_FIELDS(_levelText, _xpBar, _maxXPText);
}

void LevelProgress::Show(const Model::CharacterModel& character) {
    const Model::CharacterProgressionModel& progression = *character.Progression;
    const int32_t required = progression.XpRequiredForLevel(Game().Content());
    const bool atCap = progression.IsAtMaxLevel(Game().Content());
    _levelText->SetText(Format("{0}/{1}", progression.Level, progression.GetMaxLevel(Game().Content())));
    // With 30 of 120 points the bar stands at 0.25, and at the cap it is full. The lower bound of
    // 1 prevents a division by zero.
    _xpBar->SetupValue(atCap ? 1 : float(progression.CurrentLevelXP) / float(std::max(required, 1)));
    _maxXPText->SetText(Texts().GetText("LOC_MAX_LEVEL"));
    _maxXPText->Owner().SetActive(atCap);
}

}  // namespace Velmora
