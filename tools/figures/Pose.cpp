/*
 * Turns the controls of a pose into joint rotations. Solve works from the hips up to the head and
 * then along each limb, with every wanted rotation in the figure's space before its spin. It
 * divides out the parent's rotation at the end, because joints are stored relative to their
 * parents. HipsPosition supplies the matching place of the hips; the two belong together, since
 * the legs are solved for hips moved by that shift.
 */
#include "figures/Pose.h"

#include <algorithm>

namespace Figures {
namespace {

using ModelKit::Turn;

// Must keep the order of Pose::Control, as Read uses a name's index as the control.
constexpr std::string_view c_controlNames[Pose::ControlCount] = {
    "shift", "pelvis", "trunk",  "look",  "spin",   "lids", "handR", "elbowR", "aimR",
    "gripR", "footR",  "ankleR", "handL", "elbowL", "aimL", "gripL", "footL",  "ankleL"};
constexpr int c_limbControls = Pose::LeftHand - Pose::RightHand;
constexpr glm::vec3 c_down(0, -1, 0);
constexpr glm::quat c_unturned(1, 0, 0, 0);

struct Limb {
    glm::quat Upper, Lower;
};

/// Points two bones at `reach`. `fold` is 1 for a knee and -1 for an elbow; `swivel` turns the limb about its line.
Limb Reach(Joint top, glm::vec3 reach, float fold, float swivel) {
    // The limbs hang straight down at rest, so differences in height are bone lengths: 0.27 and
    // 0.24 for an arm, 0.4 and 0.4 for a leg.
    const float upper = RestPosition(top).y - RestPosition(Joint(top + 1)).y;
    const float lower = RestPosition(Joint(top + 1)).y - RestPosition(Joint(top + 2)).y;
    // Within these limits the two bones and the span always form a triangle, which acos needs. The
    // limb also stops just short of straight.
    const float span = std::clamp(glm::length(reach), 0.1f, upper + lower - 0.001f);
    const auto bend = [span](float bone, float other) {
        // The law of cosines gives the angle between a bone and the line to the target. A leg with
        // a span of 0.4 forms an equal-sided triangle, so thigh and shin each lean 60 degrees from
        // that line, in opposite directions.
        const float angle = std::acos((bone * bone + span * span - other * other) / (2 * bone * span));
        return glm::degrees(angle);
    };
    // A zero reach has no direction and cannot be normalized.
    const glm::vec3 direction = reach == glm::vec3(0) ? c_down : glm::normalize(reach);
    const glm::quat line = glm::quat(c_down, direction) * Turn({0, swivel, 0});
    return {line * Turn({-fold * bend(upper, lower), 0, 0}), line * Turn({fold * bend(lower, upper), 0, 0})};
}

}  // namespace

void Pose::Read(const ModelKit::Statement& statement) {
    for (const auto& [name, text] : statement.Attributes) {
        const auto control = std::ranges::find(c_controlNames, name);
        if (control == std::end(c_controlNames)) statement.Fail("unknown control '" + name + "'");
        Controls[control - c_controlNames] = ToVector(ModelKit::Evaluate(text, {}, statement), statement);
    }
}

Pose Pose::Mirrored() const {
    Pose mirrored = *this;
    auto& swapped = mirrored.Controls;
    // Limbs swap without a change of sign, because their x points outwards on both sides.
    std::swap_ranges(swapped.begin() + RightHand, swapped.begin() + LeftHand, swapped.begin() + LeftHand);
    swapped[Shift].x *= -1;
    swapped[Spin] *= -1;
    // A reflection across x keeps turns about x and reverses those about y and z.
    for (Control turn : {Pelvis, Trunk, Look}) swapped[turn] *= glm::vec3(1, -1, -1);
    return mirrored;
}

std::array<glm::quat, JointCount> Solve(const Pose& pose) {
    const auto& controls = pose.Controls;
    std::array<glm::quat, JointCount> local;
    local.fill(c_unturned);
    const glm::quat hips = Turn(controls[Pose::Pelvis]);
    // The spin enters here alone and is left out of `hips`, so that it turns the whole solved
    // figure, feet included, without changing any bend.
    local[Hips] = Turn({0, controls[Pose::Spin].x, 0}) * hips;
    local[Spine] = local[Chest] = Turn(controls[Pose::Trunk] / 2.f);
    const glm::quat chest = hips * local[Spine] * local[Chest];
    // Dividing out the chest keeps the gaze where Look puts it, however the trunk leans.
    local[Head] = glm::inverse(chest) * Turn(controls[Pose::Look]);

    for (float side : {1.f, -1.f}) {
        const auto control = [&](Pose::Control right) { return controls[side < 0 ? right + c_limbControls : right]; };
        const auto place = [&](Pose::Control right) { return control(right) * glm::vec3(side, 1, 1); };
        const auto turn = [&](Pose::Control right) { return Turn(control(right) * glm::vec3(1, side, side)); };
        const auto bend = [&](Joint top, glm::quat parent, const Limb& limb, glm::quat end) {
            const int first = OnSide(top, side);
            local[first] = glm::inverse(parent) * limb.Upper;
            local[first + 1] = glm::inverse(limb.Upper) * limb.Lower;
            local[first + 2] = glm::inverse(limb.Lower) * end;
        };

        const Limb arm = Reach(UpperArmR, place(Pose::RightHand), -1, -side * control(Pose::RightElbow).x);
        const glm::quat aimed = turn(Pose::RightAim) * Turn({-90, 0, 0});
        // Grip 0 leaves the hand in line with the forearm, and 1 turns it fully to its aim.
        bend(UpperArmR, chest, arm, glm::slerp(arm.Lower, aimed, control(Pose::RightGrip).x));

        const glm::vec3 socket = RestPosition(OnSide(ThighR, side)) - RestPosition(Hips);
        // The hip moves with shift and pelvis while the ankle does not, so the knee takes up the
        // difference. Lowering the hips by 0.1 cuts the reach of a leg at rest from 0.8 to 0.7 and
        // the foot stays planted.
        const glm::vec3 hip = RestPosition(Hips) + controls[Pose::Shift] + hips * socket;
        const glm::vec3 ankle = RestPosition(OnSide(FootR, side)) + place(Pose::RightFoot);
        const Limb leg = Reach(ThighR, ankle - hip, 1, side * control(Pose::RightAnkle).y * 0.8f);
        bend(ThighR, hips, leg, turn(Pose::RightAnkle));
    }
    return local;
}

glm::vec3 HipsPosition(const Pose& pose) {
    // The shift turns with the spin, as the hips do in Solve, or a spun body would slide off its
    // feet.
    return RestPosition(Hips) + Turn({0, pose.Controls[Pose::Spin].x, 0}) * pose.Controls[Pose::Shift];
}

}  // namespace Figures
