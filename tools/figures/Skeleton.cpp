/*
 * Derives the whole skeleton from one table of the middle and the right side. BoneOf finds the
 * entry for either side and RestPosition mirrors its x for the left. MakeSkeleton takes joint
 * positions in the body's space, fitted or standard, and turns them into nodes placed relative to
 * their parents.
 */
#include "figures/Skeleton.h"

namespace Figures {
namespace {

struct Bone {
    const char* Name;
    int Parent;
    glm::vec3 Position;
};

/// The middle and the right side.
constexpr Bone c_bones[] = {
    {"Root", -1, {0, 0, 0}},
    {"Hips", Root, {0, 0.92f, 0}},
    {"Spine", Hips, {0, 1.02f, 0}},
    {"Chest", Spine, {0, 1.16f, 0}},
    {"Head", Chest, {0, 1.49f, 0}},
    {"Eyes", Head, {0, 1.614f, 0.11f}},
    {"UpperArm", Chest, {0.205f, 1.37f, 0}},
    {"Forearm", UpperArmR, {0.205f, 1.1f, 0}},
    {"Hand", ForearmR, {0.205f, 0.86f, 0}},
    {"Item", HandR, {0.192f, 0.775f, 0}},
    {"Thigh", Hips, {0.088f, 0.88f, 0}},
    {"Shin", ThighR, {0.088f, 0.48f, 0}},
    {"Foot", ShinR, {0.088f, 0.08f, 0}},
};

const Bone& BoneOf(int joint) {
    // The table must keep the order of Joint. HandL is 15, which gives 15 - 13 + 6 = 8, the entry
    // of HandR.
    return c_bones[joint < UpperArmL ? joint : joint - UpperArmL + UpperArmR];
}

}  // namespace

glm::vec3 RestPosition(Joint joint) {
    return BoneOf(joint).Position * glm::vec3(joint < UpperArmL ? 1 : -1, 1, 1);
}

JointPositions StandardJoints() {
    JointPositions positions;
    for (int joint = 0; joint < JointCount; ++joint) positions[joint] = RestPosition(static_cast<Joint>(joint));
    return positions;
}

ModelKit::Model MakeSkeleton(const JointPositions& positions, float scale) {
    // Only the root carries the scale; the offsets below stay in unscaled metres and inherit it.
    ModelKit::Model model{.Nodes = {{.Name = c_bones[Root].Name, .Scale = glm::vec3(scale)}}, .JointCount = JointCount};
    for (int joint = Hips; joint < JointCount; ++joint) {
        const Bone& bone = BoneOf(joint);
        const bool isLeft = joint >= UpperArmL;
        // Parents in the table are middle or right joints. A left forearm therefore swaps
        // UpperArmR for its twin, while a left thigh keeps Hips.
        const int parent =
            isLeft && bone.Parent >= UpperArmR ? OnSide(static_cast<Joint>(bone.Parent), -1) : bone.Parent;
        const std::string side = joint < UpperArmR ? "" : isLeft ? "L" : "R";
        model.Nodes.push_back({bone.Name + side, parent, positions[joint] - positions[parent]});
    }
    // Items are modelled upright and pointing forward, as a level forearm holds them.
    model.Nodes[ItemR].Rotation = model.Nodes[ItemL].Rotation = ModelKit::Turn({90, 0, 0});
    return model;
}

}  // namespace Figures
