/*
 * Sums the damage of one effect on one unit into four buckets, chosen by its two critical flags,
 * and settles which sequence an attack plays.
 */
#include "game/combat/attacks/SkillPlayback.h"

#include "model/character/effects/ISkill.h"

namespace Velmora::Combat {

using Model::Damage;
using Model::SkillSequence;

namespace {

constexpr size_t c_criticalDefence = 1;
constexpr size_t c_criticalAttack = 2;

}  // namespace

HitDamage::HitDamage(SkillSequence sequence) {
    for (size_t flags = 0; flags < _buckets.size(); ++flags) {
        _buckets[flags] = {.Sequence = sequence,
                           .IsCriticalAttack = (flags & c_criticalAttack) != 0,
                           .IsCriticalDefence = (flags & c_criticalDefence) != 0};
    }
}

void HitDamage::Add(const Damage& damage) {
    // The flags count as 0 or 1, so a critical attack met by a critical defence goes to 2 + 1 = 3,
    // the bucket that the constructor gave both flags.
    _buckets[damage.IsCriticalAttack * c_criticalAttack + damage.IsCriticalDefence * c_criticalDefence].Add(damage);
}

List<Damage> HitDamage::Buckets() const {
    return List<Damage>(_buckets.begin(), _buckets.end()).Where([](const Damage& sum) { return !sum.IsZero(); });
}

SkillSequence SkillPlayback::Sequence() const {
    return Skill->Sequence() == SkillSequence::Preferred ? Attacker->Stats()->PreferredSequence : Skill->Sequence();
}

}  // namespace Velmora::Combat
