/*
 * Shows a roster card's character in detail and places itself over that card. Show rebuilds the
 * character's stats, fills the labels from them and from the progression, and then moves the
 * panel. From then on OnUpdate only waits for the next press, which switches the panel off.
 */
#include "game/missions/team/TeamCharacterCard.h"

#include "core/types/Describe.h"
#include "engine/input/Input.h"
#include "engine/ui/Widget.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/Label.h"
#include "game/collection/cards/CharacterRosterItem.h"
#include "game/missions/MissionScreens.h"
#include "game/ux/Localization.h"
#include "game/ux/widgets/RarityHelper.h"
#include "model/character/CharacterModel.h"
#include "model/character/CharacterProgressionModel.h"
#include "model/character/CharacterStatsModel.h"
#include "model/character/stats/CharacterStats.h"

namespace Velmora {
namespace {

using namespace Engine;
using Model::StatName;

// In the order of the labels in _stats, which are matched to these by index; a fifth label would
// make the checked access throw.
constexpr std::array c_stats{StatName::MaxHealth, StatName::Attack, StatName::Defence, StatName::Speed};
constexpr float c_gapOverCard = 30;

}  // namespace

DESCRIBE(TeamCharacterCard) {
    type.Base<Component>()
        .REQUIRED_FIELDS(_characterName, _characterId, _stars, _alignmentIcon, _alignment, _level, _experience)
        .FIELDS(_stats);
}

void TeamCharacterCard::Show(const CharacterRosterItem& card) {
    const auto& content = Game().Content();
    Model::CharacterModel& character = *card.Character;
    const auto& progression = *character.Progression;
    // Has to come before the stats are read below, or the labels could show figures from before
    // the last change.
    character.UpdateStats(content);

    Owner().SetActive(true);
    _characterName->SetText(MissionScreens::CharacterName(character.GetId()));
    _characterId->SetText(character.GetId());
    _stars->SetRarity(progression.Rarity);
    _alignmentIcon->SetSprite(card.GetAlignmentIcon());
    const auto& stats = *character.StatsModel->Stats;
    _alignment->SetText(Texts().GetCharacterAlignment(stats[StatName::CharacterClass].FinalValue().ToInt32()));
    const int32_t maxLevel = progression.GetMaxLevel(content);
    _level->SetText(Format("{0}/{1}", progression.Level, maxLevel));
    const int32_t required = progression.XpRequiredForLevel(content);
    // The bar is also full when the next level asks for no experience, which keeps the division
    // from having a zero below it. Otherwise 50 of 200 points fill it to 0.25.
    const bool isFull = progression.Level >= maxLevel || required <= 0;
    _experience->SetFillAmount(isFull ? 1 : float(progression.CurrentLevelXP) / float(required));
    for (int i = 0; i < _stats.Count(); ++i) _stats[i]->SetText(ToText(stats[c_stats.at(i)].Value.ToFloat(), "0.0"));
    StandOver(card);
}

void TeamCharacterCard::StandOver(const CharacterRosterItem& card) {
    const auto widget = GetComponent<Widget>();
    const Vec3 topLeft = card.GetComponent<Widget>()->WorldCorners()[1];
    // The card lies under another parent, so its corner goes through world space into the space of
    // this panel's parent. The gap is added after that and is therefore measured in the parent's
    // units.
    widget->SetAnchoredPosition(Vec2(Owner().Parent()->InverseTransformPoint(topLeft)) + Vec2(0, c_gapOverCard));
}

void TeamCharacterCard::OnUpdate() {
    if (Input::PrimaryPressed()) Owner().SetActive(false);
}

}  // namespace Velmora
