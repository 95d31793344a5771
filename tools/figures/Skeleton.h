#pragma once

#include <array>

#include "modelkit/Model.h"

namespace Figures {

/// The one skeleton. Its left limbs repeat the order of the right ones.
enum Joint {
    Root,
    Hips,
    Spine,
    Chest,
    Head,
    Eyes,
    UpperArmR,
    ForearmR,
    HandR,
    ItemR,
    ThighR,
    ShinR,
    FootR,
    UpperArmL,
    ForearmL,
    HandL,
    ItemL,
    ThighL,
    ShinL,
    FootL,
    JointCount
};

/// The joint itself where `x` is on the right, its twin where it is on the left.
constexpr Joint OnSide(Joint right, float x) {
    return x < 0 ? static_cast<Joint>(right + UpperArmL - UpperArmR) : right;
}

/// Where a joint of the standard body is when it stands with its limbs straight down.
glm::vec3 RestPosition(Joint joint);

using JointPositions = std::array<glm::vec3, JointCount>;
JointPositions StandardJoints();

/// A model of nothing but the joints, scaled at its root.
ModelKit::Model MakeSkeleton(const JointPositions& positions = StandardJoints(), float scale = 1);

}  // namespace Figures
