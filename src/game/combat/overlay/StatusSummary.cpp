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

void AddWhatItDoes(const StatusEffect& effect, List<std::string>& parts) {
    using enum UX::Localization::DamageName;
    if (effect.Trigger == StatusEffect::TriggerType::ApplyOncePerTurn && !effect.Damage.IsZero()) {
        const auto kind = effect.Damage.Direct < 0     ? HealOverTime
                          : effect.Damage.Physical > 0 ? PhysicalDamageOverTime
                                                       : DamageOverTime;
        parts.Add(Texts().GetDamageTypeName(kind));
    }
    for (const ISkill* granted : effect.Skills) parts.Add(Texts().GetSkillName(granted->Id()));
}

std::string TextOf(const ActiveStatusEffect& status) {
    List<std::string> parts;
    for (const auto& instance : status.Effects.InUse()) AddWhatItDoes(*instance->StatusEffect, parts);
    for (const StatListEntry& entry : status.CombinedStats.Entries) {
        if (!entry.IsEmpty()) parts.Add(Texts().GetStatName(entry.Name));
    }
    // Stacks have a count of their own.
    List<std::string> distinct;
    for (const std::string& part : parts) {
        if (!distinct.Contains(part)) distinct.Add(part);
    }
    return Strings::Join(distinct, " + ");
}

}  // namespace

List<StatusSummary> StatusSummary::AllOf(const CharacterStats& stats) {
    List<StatusSummary> summaries;
    for (const auto& status : stats.ActiveStatusEffects().InUse()) {
        if (status->EffectsCount() == 0 || !status->Effects[0].StatusEffect) continue;
        std::string text = TextOf(*status);
        if (text.empty()) continue;
        summaries.Add({std::move(text), status->Effects[0].StatusEffect->IconId, status->CombinedDuration.ToInt32(),
                       status->EffectsCount()});
    }
    return summaries;
}

void StatusSummary::ShowIcon(const Handle<Engine::Image>& image) const {
    CombatStatEffectIconHolder::Async([image, id = IconId](const Shared<CombatStatEffectIconHolder>& icons) {
        if (!image) return;
        image->SetSprite(icons->Get(id).Icon);
        image->SetColor(icons->Get(id).Color);
    });
}

}  // namespace Velmora::Combat
