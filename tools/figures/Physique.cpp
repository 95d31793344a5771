/*
 * Bends a mesh modelled on the standard body to one physique and binds it to joints bent the same
 * way. Rig picks a Fitter method by the tag of each face. That method takes the joint weights from
 * the point as modelled and the new position from one of the private Fit functions. The joints
 * pass through the same functions, so limbs still turn about their own middles after the change.
 * Height comes last, as one scale for mesh and skeleton alike.
 */
#include "figures/Physique.h"

#include <algorithm>

#include "figures/Skeleton.h"

namespace Figures {
namespace {

using ModelKit::Vertex;

/// Heads are modelled around the origin, with the eyes at height 0.
constexpr glm::vec3 c_headCentre(0, 1.618f, 0.012f);

// The ends may be given in falling order, which makes the ramp fall as the value rises: Ramp(0.5,
// 0.6, 0.2) is -0.1 / -0.4 = 0.25. They must differ, since their distance is the divisor.
float Ramp(float value, float from, float to) {
    return std::clamp((value - from) / (to - from), 0.f, 1.f);
}

float Peak(float value, float centre, float reach) {
    return 1 - Ramp(std::abs(value - centre), 0, reach);
}

class Fitter {
public:
    explicit Fitter(const Physique& physique) : _physique(physique) {}

    // The shift must come before the fit, because FitHead scales about the neck in the space of
    // the whole body.
    Vertex OnHead(glm::vec3 point) const { return {FitHead(point + c_headCentre), {Head, 0, 0, 0}}; }
    Vertex OnEyes(glm::vec3 point) const { return {FitHead(point + c_headCentre), {Eyes, 0, 0, 0}}; }

    Vertex OnBody(glm::vec3 point) const {
        // The second ramp starts where the first ends, so the weights sum to 1 and none is
        // negative. At height 1.15 spine is 1 and chest 0.5, which gives Hips 0, Spine 0.5 and
        // Chest 0.5.
        const float spine = Ramp(point.y, 0.96f, 1.08f), chest = Ramp(point.y, 1.08f, 1.22f);
        return {FitTrunk(point), {Hips, Spine, Chest, 0}, {1 - spine, spine - chest, chest, 0}};
    }

    /// Cloth hangs from the hips and is drawn along by the nearer leg, more loosely towards the hem.
    Vertex OnSkirt(glm::vec3 point) const {
        // At this height both methods give the hips the full weight, so skirt and body meet
        // without a step.
        if (point.y > 0.96f) return OnBody(point);
        const float slack = glm::mix(0.06f, 0.13f, Ramp(point.y, 0.6f, 0.2f));
        // A point in the middle follows both legs by half. The wider the slack, the farther out a
        // point must lie to follow one leg alone.
        const float right = Ramp(point.x, -slack, slack);
        const glm::vec2 sides(right, 1 - right);
        // The hips let go at 0.76 and the shins begin at 0.45, so a point needs four joints at
        // most. The thighs keep at least 0.15 even at the hem.
        const float hips = Ramp(point.y, 0.76f, 0.96f), shins = Ramp(point.y, 0.45f, 0.15f) * 0.85f;
        if (hips > 0) return {FitTrunk(point), {ThighR, ThighL, Hips, 0}, {sides * (1 - hips), hips, 0}};
        return {FitTrunk(point), {ThighR, ThighL, ShinR, ShinL}, {sides * (1 - shins), sides * shins}};
    }

    Vertex OnArm(glm::vec3 point) const {
        // The chest holds only the inner top of the arm, above 1.28, and the forearm starts below
        // 1.14. As the two never overlap, the upper arm's remainder cannot fall below 0.
        const float chest = Ramp(std::abs(point.x), 0.19f, 0.13f) * Ramp(point.y, 1.28f, 1.34f);
        const float forearm = Ramp(point.y, 1.14f, 1.06f);
        return {FitArm(point),
                {Chest, OnSide(UpperArmR, point.x), OnSide(ForearmR, point.x), 0},
                {chest, 1 - chest - forearm, forearm, 0}};
    }

    Vertex OnHand(glm::vec3 point) const { return {FitArm(point), {OnSide(HandR, point.x), 0, 0, 0}}; }

    Vertex OnLeg(glm::vec3 point) const {
        // The shin ramp is centred on the knee at 0.48, where thigh and shin share a point
        // equally.
        const float hips = Ramp(point.y, 0.8f, 0.95f), shin = Ramp(point.y, 0.53f, 0.43f);
        return {FitLeg(point),
                {Hips, OnSide(ThighR, point.x), OnSide(ShinR, point.x), 0},
                {hips, 1 - hips - shin, shin, 0}};
    }

    Vertex OnFoot(glm::vec3 point) const { return {FitLeg(point), {OnSide(FootR, point.x), 0, 0, 0}}; }

    // Root, Hips, Spine and Chest stay as they are: they lie on the body's axis below 1.25, where
    // FitTrunk would not move them either.
    JointPositions Joints() const {
        JointPositions joints = StandardJoints();
        for (Joint joint : {Head, Eyes}) joints[joint] = FitHead(joints[joint]);
        for (float side : {1.f, -1.f}) {
            // Counts on the order of Joint, where the arm from shoulder to item comes right before
            // the leg.
            for (int joint = OnSide(UpperArmR, side); joint <= OnSide(FootR, side); ++joint) {
                joints[joint] = joint < OnSide(ThighR, side) ? FitArm(joints[joint]) : FitLeg(joints[joint]);
            }
        }
        return joints;
    }

private:
    glm::vec3 FitHead(glm::vec3 point) const {
        // Scaling about the neck joint keeps the head attached. A stoop of 0.05 then carries it 5
        // cm forward and 2 cm down.
        const glm::vec3 pivot = RestPosition(Head);
        return pivot + (point - pivot) * _physique.Head + glm::vec3(0, -0.4f, 1) * _physique.Stoop;
    }

    glm::vec3 FitTrunk(glm::vec3 point) const {
        float girth = glm::mix(_physique.Hips, _physique.Waist, Ramp(point.y, 0.9f, 1.05f));
        girth = glm::mix(girth, _physique.Shoulders, Ramp(point.y, 1.1f, 1.3f));
        // Bust and belly push only points in front of the axis, in full from 0.1 on, so the back
        // keeps its shape.
        const float swell = _physique.Bust * Peak(point.y, 1.26f, 0.14f) + _physique.Belly * Peak(point.y, 1.05f, 0.3f);
        const float forward = swell * Ramp(point.z, 0, 0.1f) + _physique.Stoop * Ramp(point.y, 1.25f, 1.5f);
        return {point.x * girth, point.y, point.z * girth + forward};
    }

    glm::vec3 FitArm(glm::vec3 point) const { return FitLimb(point, UpperArmR, _physique.Shoulders, _physique.Limbs); }

    glm::vec3 FitLeg(glm::vec3 point) const {
        // The thigh takes on the girth of the hips towards its top, so that it still fills the
        // trunk's opening.
        const float thickness = glm::mix(_physique.Limbs, _physique.Hips, Ramp(point.y, 0.3f, 0.8f));
        return FitLimb(point, ThighR, _physique.Hips, thickness);
    }

    // The limb's axis moves with the spread while the distance from it grows with the thickness.
    // For a thigh at 0.088, a point at 0.138, spread 1.2 and thickness 1.1, x becomes 0.1056 +
    // 0.055 = 0.1606.
    static glm::vec3 FitLimb(glm::vec3 point, Joint top, float spread, float thickness) {
        const float axis = RestPosition(OnSide(top, point.x)).x;
        return {axis * spread + (point.x - axis) * thickness, point.y, point.z * thickness};
    }

    const Physique& _physique;
};

}  // namespace

void Physique::Read(const ModelKit::Statement& statement) {
    static const std::map<std::string, float Physique::*> measures{
        {"height", &Physique::Height}, {"shoulders", &Physique::Shoulders}, {"waist", &Physique::Waist},
        {"hips", &Physique::Hips},     {"limbs", &Physique::Limbs},         {"head", &Physique::Head},
        {"bust", &Physique::Bust},     {"belly", &Physique::Belly},         {"stoop", &Physique::Stoop}};
    for (const auto& [name, text] : statement.Attributes) {
        // Attributes that are no measure are passed over, so the same statement can carry others.
        // Measures it leaves out keep their values.
        if (measures.contains(name)) this->*measures.at(name) = ModelKit::Evaluate(text, {}, statement).front();
    }
}

ModelKit::Model Rig(ModelKit::Mesh mesh, const Physique& physique, const ModelKit::Statement& where) {
    static const std::map<std::string, Vertex (Fitter::*)(glm::vec3) const> regions{
        {"Head", &Fitter::OnHead}, {"Eyes", &Fitter::OnEyes}, {"Body", &Fitter::OnBody}, {"Skirt", &Fitter::OnSkirt},
        {"Arm", &Fitter::OnArm},   {"Hand", &Fitter::OnHand}, {"Leg", &Fitter::OnLeg},   {"Foot", &Fitter::OnFoot}};
    const Fitter fitter(physique);
    for (ModelKit::Face& face : mesh.Faces) {
        const std::string& tag = face.Surface.Tag;
        // Without a dot, find gives npos and substr takes the whole tag.
        const auto region = regions.find(tag.substr(0, tag.find('.')));
        if (region == regions.end()) where.Fail("the tag '" + tag + "' names no region of the body");
        for (Vertex& corner : face.Corners) {
            corner = (fitter.*region->second)(corner.Position);
            // The same scale goes to the skeleton's root below; the two must agree or the skin
            // would leave its joints.
            corner.Position *= physique.Scale();
        }
    }
    ModelKit::Model model = MakeSkeleton(fitter.Joints(), physique.Scale());
    // The body follows the joints in the list, so that a node's index stays equal to its Joint
    // value.
    model.Nodes.push_back({.Name = "Body", .Mesh = std::move(mesh), .IsSkinned = true});
    return model;
}

}  // namespace Figures
