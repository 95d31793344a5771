#pragma once

#include "figures/Skeleton.h"
#include "modelkit/Script.h"

namespace Figures {

/// A pose as an animator gives it: where hands and feet are, not how the joints bend. Places and turns are in the
/// figure's space; for a limb, x points outwards on either side. docs/figures.md describes the controls.
struct Pose {
    enum Control {
        Shift,
        Pelvis,
        Trunk,
        Look,
        Spin,
        Lids,
        RightHand,
        RightElbow,
        RightAim,
        RightGrip,
        RightFoot,
        RightAnkle,
        LeftHand,
        LeftElbow,
        LeftAim,
        LeftGrip,
        LeftFoot,
        LeftAnkle,
        ControlCount
    };

    std::array<glm::vec3, ControlCount> Controls{};

    /// Sets the controls that a statement names.
    void Read(const ModelKit::Statement& statement);
    Pose Mirrored() const;
};

/// The rotation of each joint against its parent. A limb that cannot reach its place points at it.
std::array<glm::quat, JointCount> Solve(const Pose& pose);
glm::vec3 HipsPosition(const Pose& pose);

}  // namespace Figures
