/*
 * Fills and places the card that describes one unit in battle. Show looks up the unit's name,
 * level, rarity, alignment and status effects, and then sets the card beside the unit's overlay.
 * The values are a snapshot: after that, OnUpdate only watches whether the unit still lives, and
 * hides the card when it does not.
 */
#include "game/combat/hud/CombatUICharacterInfoPopup.h"

#include "core/types/Describe.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Widget.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/Label.h"
#include "game/assets/CharacterHelpers.h"
#include "game/combat/director/Actor.h"
#include "game/combat/overlay/CombatUnitUIOverlay.h"
#include "game/combat/overlay/ReusedRows.h"
#include "game/combat/overlay/StatusSummary.h"
#include "game/shell/GameManager.h"
#include "game/ux/Localization.h"
#include "game/ux/UXHelpers.h"

namespace Velmora::Combat {
namespace {

using namespace Engine;

}  // namespace

DESCRIBE(CombatUICharacterInfoPopup_StatusEffect) {
    type.Base<Component>().REQUIRED_FIELDS(_name, _durationText, _stackCount, _statusEffectIcon, _statusEffectIconBG);
}

void CombatUICharacterInfoPopup_StatusEffect::SetValues(const StatusSummary& status) {
    _name->SetText(status.Text);
    // A duration of 1 still reads "1 Turn(s)"; only 0 and below read "Ending".
    _durationText->SetText(status.Duration < 1 ? "Ending" : Format("{0} Turn(s)", status.Duration));
    _stackCount->SetText(status.StackCount < 2 ? "" : Format("×{0}", status.StackCount));
    status.ShowIcon(_statusEffectIcon, _statusEffectIconBG);
}

DESCRIBE(CombatUICharacterInfoPopup) {
    type.Base<Component>()
        .REQUIRED_FIELDS(_popup, _nameText, _levelCurrentText, _rarityStars, _alignmentIcon)
        .REQUIRED_FIELDS(_alignmentIcons, _statusEffectContainer, _statusEffectTemplate)
        .HANDLERS(Hide);
}

void CombatUICharacterInfoPopup::Show(const Shared<Actor>& actor) {
    const Model::CharacterStats& stats = *actor->Stats();
    // Looked up first: a character without a row must not leave the card open on another unit's lines.
    const std::string visualId = CharacterHelpers::GetCharacterVisualId(stats.GetCharacterIdAsString(Game().Content()));
    Owner().SetActive(true);
    _actor = actor;
    const int32_t alignment = stats.CharacterClass.FinalValue().ToInt32();

    _nameText->SetText(Texts().GetCharacterName(visualId));
    _levelCurrentText->SetText(std::to_string(actor->Level));
    // Sprite 0 stands in for any alignment without its own. With five sprites, 1 to 4 pick theirs,
    // while 5 or -1 gets the first, so the list must not be empty.
    _alignmentIcon->SetSprite(_alignmentIcons[alignment > 0 && alignment < _alignmentIcons.Count() ? alignment : 0]);
    // With five stars, a rarity of 0 shows one and a rarity of 7 shows five. The clamp needs at
    // least one star in the list, as its upper bound may not lie below 1.
    UXHelpers::ShowFirst(_rarityStars, std::clamp(actor->Rarity, 1, _rarityStars.Count()));
    SetStatusEffects(*actor);
    PlaceAt(*actor);
}

void CombatUICharacterInfoPopup::Hide() {
    // Dropping the actor ends the watch in OnUpdate and gives up the card's share in its
    // ownership.
    _actor = nullptr;
    Owner().SetActive(false);
}

void CombatUICharacterInfoPopup::OnUpdate() {
    if (_actor && !_actor->IsAlive()) Hide();
}

void CombatUICharacterInfoPopup::PlaceAt(const Actor& actor) {
    const std::array<Vec3, 4> corners = actor.UI->WorldCorners();
    // The mean of the four corners is the overlay's centre, here in viewport units from 0 to 1.
    const Vec2 point = Camera::Main()->WorldToViewport((corners[0] + corners[1] + corners[2] + corners[3]) * 0.25f);
    // A unit at (0.8, 0.3) gives the pivot (1, 0): the card hangs by its lower right corner and
    // grows left and up, towards the middle.
    _popup->SetPivot({point.x > 0.5f, point.y > 0.5f});
    // The offset counts from the screen's middle, so the popup has to be anchored there. On a
    // widget of 1920 by 1080, (0.8, 0.3) becomes (576, -216).
    _popup->SetAnchoredPosition((point - 0.5f) * GetComponent<Widget>()->Size());
}

void CombatUICharacterInfoPopup::SetStatusEffects(const Actor& actor) {
    // The card lists only what it can name.
    const List<StatusSummary> statuses =
        StatusSummary::AllOf(*actor.Stats()).Where([](const StatusSummary& status) { return !status.Text.empty(); });
    // Must run before the loop, which expects a row for each status. Rows are kept in
    // _statusEffects between showings.
    ShowRows(_statusEffects, statuses.Count(), _statusEffectTemplate, *_statusEffectContainer);
    for (int i = 0; i < statuses.Count(); ++i) _statusEffects[i]->SetValues(statuses[i]);
    _statusEffectContainer->SetActive(!statuses.empty());
}

}  // namespace Velmora::Combat
