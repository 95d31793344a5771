/*
 * Switches one team slot between an empty plus, a member's card and an ally's card, setting all
 * four parts each time so nothing of the previous state stays, and moves the slot to a pixel its
 * caller gives.
 */
#include "game/missions/team/TeamSlot.h"

#include "core/types/Describe.h"
#include "engine/ui/Widget.h"
#include "game/collection/cards/CharacterRosterItem.h"
#include "model/character/CharacterModel.h"

namespace Velmora {

DESCRIBE(TeamSlot) {
    type.Base<Component>().REQUIRED_FIELDS(_card, _plus, _leaderText, _allyText);
}

void TeamSlot::ShowMember(const Shared<Model::CharacterModel>& character, bool isLeader) {
    _card->Owner().SetActive(bool(character));
    if (character) _card->Init(character);
    _plus->SetActive(!character);
    _leaderText->SetActive(isLeader);
    _allyText->SetActive(false);
}

void TeamSlot::ShowAlly(const TeamMission::Ally& ally, int32_t index) {
    _card->Owner().SetActive(true);
    _card->InitAsFriend(ally.CharacterId, {}, index, ally.Level, ally.Rarity, {});
    _plus->SetActive(false);
    _leaderText->SetActive(false);
    _allyText->SetActive(true);
}

void TeamSlot::StandAt(Engine::Vec2 pixel) {
    const auto widget = GetComponent<Engine::Widget>();
    const auto point = widget->Parent()->ScreenToLocal(pixel);
    // A pixel that gives no point in the parent's frame leaves the slot where it was, and an
    // unchanged position is not written again.
    if (point && *point != widget->AnchoredPosition()) widget->SetAnchoredPosition(*point);
}

}  // namespace Velmora
