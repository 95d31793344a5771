/*
 * Checks the scene's geometry against results worked out by hand. The MathsTest cases call plain
 * functions and parse curves from text; the SpaceTest cases load objects from markup into a
 * headless engine, change them and read back world values. Within a SpaceTest case a step often
 * starts from what the step before left, so the order of steps matters.
 */
#include <gmock/gmock.h>

#include <set>

#include "engine/scene/Colliders.h"
#include "engine/scene/Curve.h"
#include "engine/scene/Random.h"
#include "engine/scene/Scenes.h"
#include "support/engine/HeadlessEngine.h"

namespace Engine {
namespace {

using SpaceTest = Testing::EngineTest;

MATCHER_P3(IsNear, x, y, z, "") {
    *result_listener << TextForm<Vec3>::Print(arg);
    return glm::distance(arg, Vec3(x, y, z)) < 1e-3f;
}

TEST(MathsTest, RotationsAreLeftHandedAndTurnAboutZThenXThenY) {
    EXPECT_THAT(Euler(0, 90, 0) * Axis::Forward, IsNear(1, 0, 0));
    EXPECT_THAT(Euler(90, 0, 0) * Axis::Forward, IsNear(0, -1, 0));
    EXPECT_THAT(Euler(90, 90, 90) * Axis::Right, IsNear(1, 0, 0));
    EXPECT_THAT(EulerAngles(Euler(-30, 200, 45)), IsNear(330, 200, 45));
    // At a pitch of 90 the Y and Z turns share one axis, so only their difference survives: 50 -
    // 20 = 30 comes back as Y and Z is 0.
    EXPECT_THAT(EulerAngles(Euler(90, 50, 20)), IsNear(90, 30, 0));
    EXPECT_THAT(EulerAngles(LookRotation({-1, 0, 0})), IsNear(0, 270, 0));
    EXPECT_THAT(LookRotation({0, 2, 0}) * Axis::Forward, IsNear(0, 1, 0));
    EXPECT_THAT(EulerAngles(RotateTowards({}, Euler(0, 300, 0), 10)), IsNear(0, 350, 0));
    // The short way from 350 to 30 is 40 degrees through zero, so halfway lies at 10, not at 190.
    EXPECT_THAT(EulerAngles(Lerp(Euler(0, 350, 0), Euler(0, 30, 0), 0.5f)), IsNear(0, 10, 0));
    EXPECT_EQ(LookRotation({}), Quat());
    EXPECT_EQ(Normalized(Vec3()), Vec3());
}

TEST(MathsTest, CurvesFollowTheirKeysAndAreLevelOutsideThem) {
    // For easeInOut at 0.25 the value is 3 * 0.0625 - 2 * 0.015625 = 0.15625. Where two keys share
    // the time 1 the later one counts, giving 5, and a curve without keys is 0.
    const std::tuple<const char*, float, float> cases[] = {
        {"linear", 0.25f, 0.25f},
        {"linear", -1, 0},
        {"linear", 9, 1},
        {"easeInOut", 0.25f, 0.15625f},
        {"easeIn", 0.5f, 0.25f},
        {"0 0; 1 4; 3 0", 0.25f, 1},
        {"0 0; 1 4; 3 0", 2.5f, 1},
        {"0 0; 1 0; 1 5; 2 5", 1, 5},
        {"", 1, 0},
    };
    for (const auto& [text, time, value] : cases) {
        const Curve curve = TextForm<Curve>::Parse(text);
        EXPECT_NEAR(curve.Evaluate(time), value, 1e-6) << text;
        EXPECT_EQ(TextForm<Curve>::Parse(TextForm<Curve>::Print(curve)), curve) << text;
    }
}

TEST_F(SpaceTest, RandomIntegersExcludeTheirUpperEnd) {
    std::set<int> seen;
    for (int i = 0; i < 200; ++i) seen.insert(Random::Range(-1, 3));
    EXPECT_THAT(seen, testing::ElementsAre(-1, 0, 1, 2));
    EXPECT_EQ(Random::Range(5, 5), 5);
}

TEST_F(SpaceTest, ANewParentKeepsEitherPlacement) {
    const auto tram = Headless.LoadMarkup(R"(<Object position="10 0 0" rotation="0 90 0" scale="2"/>
                                             <Object name="Rider" position="0 0 1"><Object position="0 1 0"/></Object>)");
    SceneObject& rider = *Scenes::FindObject("Rider");
    const SceneObject& hat = rider.Child(0);

    rider.SetParent(tram.Get(), Keep::World);
    EXPECT_THAT(hat.Position(), IsNear(0, 1, 1));
    EXPECT_THAT(hat.Forward(), IsNear(0, 0, 1));
    // The rider's offset from the tram, (-10, 0, 1), becomes (-1, 0, -10) once the quarter turn is
    // undone, and the tram's scale of 2 halves it.
    EXPECT_THAT(rider.LocalPosition(), IsNear(-0.5, 0, -5));

    const auto version = hat.WorldVersion();
    tram->Translate({0, 0, 3});
    EXPECT_NE(hat.WorldVersion(), version);
    // Translate goes along the tram's own axes: its forward is world X, so the hat gains 3 in x,
    // not in z.
    EXPECT_THAT(hat.Position(), IsNear(3, 1, 1));

    rider.SetParent(nullptr, Keep::Local);
    EXPECT_THAT(hat.Position(), IsNear(-0.5, 0.5, -5));

    // A scale of 0 has no inverse, yet placing the rider under it must not turn positions into
    // NaN.
    tram->SetLocalScale({0, 1, 1});
    rider.SetParent(tram.Get());
    EXPECT_FALSE(std::isnan(hat.Position().x));
    EXPECT_THROW(tram->SetParent(&rider), InvalidOperationException);
}

TEST_F(SpaceTest, SiblingsCanBeReordered) {
    const auto row = Headless.LoadMarkup(R"(<Object><Repeat each="A B C D"><Object name="$i"/></Repeat></Object>)");
    // The rows are B C A D, then D B C A since -5 is held to the front, then D C A B.
    row->FindChild("A")->SetSiblingIndex(2);
    row->FindChild("D")->SetSiblingIndex(-5);
    row->FindChild("B")->SetAsLastSibling();

    std::string order;
    for (const auto& child : row->Children()) order += child->Name();
    EXPECT_EQ(order, "DCAB");
    EXPECT_THROW(row->Child(4), ArgumentOutOfRangeException);
}

TEST_F(SpaceTest, ARayHitsTheNearestEnabledColliderOnItsLayers) {
    const auto figure = Headless.LoadMarkup(R"(
        <Object name="Figure" position="0 0 10"><CapsuleCollider height="2" center="0 1 0"/></Object>
        <Object name="Ball" position="0 1 5" scale="2" layer="UI"><SphereCollider/></Object>)");
    // Returns -1 for a miss. The mask defaults to the Default layer, so the nearer ball on the UI
    // layer only stops a ray given every layer.
    const auto distance = [](Ray ray, LayerMask layers = LayerMask::Of(Layers::Default)) {
        const auto hit = Raycast(ray, layers);
        return hit ? hit->Distance : -1;
    };

    EXPECT_FLOAT_EQ(distance({{0, 1, 0}, {0, 0, 3}}, LayerMask::All()), 4);
    EXPECT_FLOAT_EQ(distance({{0, 1, 0}}), 9.5f);
    // The upper cap is centred at height 1.5 with radius 0.5. A ray at 1.9 passes 0.4 above that
    // centre and enters sqrt(0.25 - 0.16) = 0.3 before z = 10.
    EXPECT_NEAR(distance({{0, 1.9f, 0}}), 9.7f, 1e-4);
    EXPECT_FLOAT_EQ(distance({{0, 5, 10}, {0, -1, 0}}), 3);
    EXPECT_EQ(distance({{0, 2.1f, 0}}), -1);
    EXPECT_EQ(distance({{0, 1, 11}}), -1);
    // A ray that starts inside the collider does not hit it.
    EXPECT_EQ(distance({{0, 0.8f, 10}, {0, 1, 0}}), -1);
    figure->GetComponent<Collider>()->SetEnabled(false);
    EXPECT_EQ(distance({{0, 1, 0}}), -1);
}

}  // namespace
}  // namespace Engine
