/*
 * Boils down the statuses active on a unit to what the player is shown: text, icon, turns left and
 * stacks. AllOf walks the statuses and TextOf gathers the names for each from its effects and
 * combined stats; one that yields no effect per turn and no stat is dropped. ShowIcon looks up the
 * picture by the stored id.
 */
#include "game/combat/overlay/StatusSummary.h"

#include "core/text/Strings.h"
#include "engine/ui/graphics/Image.h"
#include "game/assets/IconHolders.h"
#include "game/ux/Localization.h"
#include "model/character/effects/ISkill.h"
#include "model/character/effects/StatusEffect.h"
#include "model/character/stats/CharacterStats.h"

namespace Velmora::Combat {
namespace {

using namespace Model;

/// Whether it hurts or heals every turn, and with it what it grants. Only healing and physical harm are named; other
/// harm goes without a name.
bool AddWhatItDoes(const StatusEffect& effect, List<std::string>& parts) {
    using enum UX::Localization::DamageName;
    if (effect.Trigger != StatusEffect::TriggerType::ApplyOncePerTurn || effect.Damage.IsZero()) return false;
    if (effect.Damage.Direct < 0)
        parts.Add(Texts().GetDamageTypeName(HealOverTime));
    else if (effect.Damage.Physical > 0)
        parts.Add(Texts().GetDamageTypeName(PhysicalDamageOverTime));
    // Reached only by effects that act every turn; skills granted by others go unnamed.
    for (const ISkill* granted : effect.Skills) parts.Add(Texts().GetSkillName(granted->Id()));
    return true;
}

/// Empty when there is nothing to name; `acts` tells whether it does anything at all.
std::string TextOf(const ActiveStatusEffect& status, bool& acts) {
    List<std::string> parts;
    acts = false;
    // The call is made for each instance even once `acts` is true, because it also adds the names.
    // Two instances of one healing effect name it twice.
    for (const auto& instance : status.Effects.InUse()) acts |= AddWhatItDoes(*instance->StatusEffect, parts);
    for (const StatListEntry& entry : status.CombinedStats.Entries) {
        if (!entry.IsEmpty()) parts.Add(Texts().GetStatName(entry.Name));
    }
    acts |= !parts.empty();
    return Strings::Join(parts, " + ");
}

}  // namespace

List<StatusSummary> StatusSummary::AllOf(const CharacterStats& stats) {
    List<StatusSummary> summaries;
    for (const auto& status : stats.ActiveStatusEffects().InUse()) {
        // The first effect supplies the icon id below, so a status without one cannot be shown.
        if (status->EffectsCount() == 0 || !status->Effects[0].StatusEffect) continue;
        bool acts = false;
        std::string text = TextOf(*status, acts);
        if (!acts) continue;
        summaries.Add({std::move(text), status->Effects[0].StatusEffect->IconId, status->CombinedDuration.ToInt32(),
                       status->EffectsCount()});
    }
    return summaries;
}

void StatusSummary::ShowIcon(const Handle<Engine::Image>& icon, const Handle<Engine::Image>& background) const {
    // The id and both handles are copied, so the callback does not depend on this summary, which
    // may be a passing element of a local list.
    CombatStatEffectIconHolder::Async([icon, background, id = IconId](const Shared<CombatStatEffectIconHolder>& icons) {
        if (icon) icon->SetSprite(icons->Get(id).Icon);
        if (background) background->SetColor(icons->Get(id).Color);
    });
}

}  // namespace Velmora::Combat
