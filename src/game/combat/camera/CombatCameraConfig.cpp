/*
 * Describes the authored camera moves to the type system, finds the section that plays at a given
 * time, and picks the move that suits an attack. Selection filters the entries by the attack's
 * traits and draws by weight only if no fixed entry fits.
 */
#include "game/combat/camera/CombatCameraConfig.h"

#include "core/types/Describe.h"
#include "engine/scene/Random.h"
#include "game/location/camera/CameraSpline.h"

namespace Velmora::Combat {

DESCRIBE(CameraSection) {
    type.REQUIRED_FIELDS(Spline);
    type.FIELDS(Duration, PositionEasing, Translation, Target, FocusOffset, FocusTime, RotationEasing);
}

DESCRIBE(CameraData) {
    type.FIELDS(Name, Sections);
}

DESCRIBE(AttackCameraData) {
    type.Base<CameraData>().FIELDS(Targets, Type, NpcTarget, CharacterIds, Randomized, RandomChance,
                                   QuickDefaultPosition, EndWhenAttackEnds);
}

DESCRIBE(CombatCameraConfig) {
    type.Base<DataAsset>().FIELDS(IntroPan, CriticalAttack, Attack);
}

float CameraData::TotalLength() const {
    float length = 0;
    for (const CameraSection& section : Sections) length += section.Duration;
    return length;
}

bool CameraData::CanPlay() const {
    // The empty test is needed because All holds for an empty list. CameraMove relies on both
    // conditions when it dereferences the section and reads the first control point.
    return !Sections.empty() &&
           Sections.All([](const CameraSection& section) { return !section.Spline->ControlPoints.empty(); });
}

CameraData::Place CameraData::FindCameraSection(float time) const {
    float elapsed = std::max(time, 0.f);
    for (const CameraSection& section : Sections) {
        // With sections of 2 and 3 seconds, time 2 is still the first section, 2.5 is 0.5 into the
        // second, and 6 is 4 into the second.
        if (elapsed <= section.Duration || &section == &Sections.back()) return {&section, elapsed};
        elapsed -= section.Duration;
    }
    return {};
}

bool AttackCameraData::Matches(const AttackTraits& attack) const {
    return HasAll(attack.Targets, Targets) && Type == attack.Sequence && NpcTarget == attack.NpcTarget &&
           (CharacterIds.empty() || CharacterIds.Contains(attack.CharacterId));
}

const AttackCameraData* CombatCameraConfig::GetCameraData(const List<AttackCameraData>& entries,
                                                          const AttackTraits& attack) {
    float total = 0;
    bool anyMatches = false;
    for (const AttackCameraData& entry : entries) {
        if (!entry.Matches(attack)) continue;
        if (!entry.Randomized) return &entry;
        total += entry.RandomChance;
        anyMatches = true;
    }
    if (!anyMatches) return nullptr;

    // For chances 1 and 3 the draw is out of 4: 0.5 picks the first, while 2.5 fails it, drops to
    // 1.5 and picks the second. Only randomized entries can match here, since a fixed one has
    // already been returned.
    float draw = Engine::Random::Range(0.f, total);
    for (const AttackCameraData& entry : entries) {
        if (!entry.Matches(attack)) continue;
        if (draw < entry.RandomChance) return &entry;
        draw -= entry.RandomChance;
    }
    return nullptr;
}

}  // namespace Velmora::Combat
