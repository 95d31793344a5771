#pragma once

#include "engine/assets/Asset.h"
#include "engine/scene/Curve.h"
#include "engine/scene/Maths.h"
#include "model/character/effects/SkillTypes.h"

namespace Velmora::Navigation {
class CameraSpline;
}

namespace Velmora::Combat {

enum class CameraTarget : int32_t { None, User, Target };
ENUM_NAMES(CameraTarget, None, User, Target);

/// One leg of a camera move.
struct CameraSection {
    /// A template.
    Handle<Navigation::CameraSpline> Spline;
    float Duration = 1;
    /// From the share of the time to the share of the way.
    Engine::Curve PositionEasing;

    // For attacks only.

    /// The unit at whose feet the path begins its coordinates, with z towards the other.
    CameraTarget Translation = CameraTarget::None;
    /// Whom the camera turns to. With none it turns as the path does.
    CameraTarget Target = CameraTarget::None;
    Engine::Vec3 FocusOffset;
    /// How long the turn takes.
    float FocusTime = 1;
    Engine::Curve RotationEasing;

    static void Describe(TypeBuilder<CameraSection>& type);
};

/// A camera move.
struct CameraData {
    struct Place {
        const CameraSection* Section = nullptr;
        float Elapsed = 0;
    };

    /// For the authors.
    std::string Name;
    List<CameraSection> Sections;

    float TotalLength() const;
    /// It has a section, and every section a path with points to follow.
    bool CanPlay() const;
    /// The last section runs on past the end. Without sections, none.
    Place FindCameraSection(float time) const;

    static void Describe(TypeBuilder<CameraData>& type);
};

/// What an attack's camera is chosen by.
struct AttackTraits {
    Model::PrimaryTargets Targets{};
    Model::SkillSequence Sequence{};
    bool NpcTarget = false;
    std::string CharacterId;
};

/// A move, and the attacks that it is for.
struct AttackCameraData : CameraData {
    /// The skill must have all of these.
    Model::PrimaryTargets Targets{};
    Model::SkillSequence Type{};
    bool NpcTarget = false;
    /// Empty for everybody.
    List<std::string> CharacterIds;
    bool Randomized = false;
    float RandomChance = 1;

    /// Afterwards the camera cuts to the camera point of the attacker's node.
    bool QuickDefaultPosition = false;
    bool EndWhenAttackEnds = false;

    bool Matches(const AttackTraits& attack) const;

    static void Describe(TypeBuilder<AttackCameraData>& type);
};

/// The authored camera moves of battles.
class CombatCameraConfig final : public Engine::DataAsset {
public:
    static void Describe(TypeBuilder<CombatCameraConfig>& type);

    CameraData IntroPan;
    /// A critical attack that fits none of these has no move.
    List<AttackCameraData> CriticalAttack;
    List<AttackCameraData> Attack;

    /// The first fitting entry that is not randomized, else a weighted draw among the others. Null for none.
    static const AttackCameraData* GetCameraData(const List<AttackCameraData>& entries, const AttackTraits& attack);
};

}  // namespace Velmora::Combat
