/*
 * Tests the navigation graph, the walkers that travel on it, the sampling and clipping of paths,
 * random spawn places and the camera spline. Scenes are loaded from markup, and nodes are then
 * named by index in the order they were written. Walk turns frames into seconds, so a trip's time
 * can be checked against its length and speed. The path tests need no scene and work on the
 * hand-made BentPath.
 */
#include <gmock/gmock.h>

#include "engine/scene/Scenes.h"
#include "game/location/camera/CameraSpline.h"
#include "game/location/navigation/UnitNavigation.h"
#include "game/location/navigation/UnitNavigator.h"
#include "game/location/navigation/UnitSpawnAreas.h"
#include "support/engine/UiTest.h"

namespace Velmora::Navigation {
namespace {

using namespace Engine;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using UnitNavigationTags::GetMask;

constexpr int32_t c_anyTag = UnitNavigationTagNames::All;

// Passes within a hundredth of a unit, which leaves room for rounding in rotations. The listener
// text adds the actual point to a failure.
MATCHER_P3(IsNear, x, y, z, "") {
    *result_listener << "which is " << arg.x << ' ' << arg.y << ' ' << arg.z;
    return glm::distance(arg, Vec3(x, y, z)) < 0.01f;
}

class NavigationTest : public Testing::UiTest {
protected:
    static UnitNavigation& Graph() { return *UnitNavigation::Instance(); }

    void Load(const std::string& nodes, const std::string& placement = "") {
        // The Marker is there to be counted: after a merge the surviving graph's object should
        // hold the Markers of both.
        Headless.LoadMarkup("<Object " + placement + "><UnitNavigation><Nodes>" + nodes +
                            "</Nodes></UnitNavigation><Object name='Marker'/></Object>");
    }

    /// Two equally long ways from A to D, and an island.
    void LoadSquare() {
        // The nodes get indices 0 to 4, and each leg is 4 long. Links are written one way but can
        // be walked both ways, as the merge test does from D back to B.
        Load(R"(<N name="A" tags="Spawn Team1" links="B C"/>
                <N name="B" tags="Default" position="4 0 0" links="D"/>
                <N name="C" tags="Combat Team1" position="0 0 4" links="D"/>
                <N name="D" tags="Combat Default" position="4 0 4"/>
                <N tags="Escape" position="20 0 0"/>)");
    }

    // The start is part of the result, so staying at node 0 gives a list with just 0, while an
    // empty list means that there is no way.
    static List<int32_t> Route(int32_t from, int32_t to, int32_t tags = c_anyTag) {
        Path path;
        Graph().FindPath(path, {}, from, to, tags);
        return path.Offsets.Select(&Offset::Node);
    }

    static Handle<UnitNavigator> WalkerAt(int32_t node) {
        const auto walker = SceneObject::Create("Walker")->AddComponent<UnitNavigator>();
        walker->MoveToNode(node);
        return walker;
    }

    /// The seconds until it arrives.
    double Walk(UnitNavigator& walker) {
        bool arrived = false;
        const EventToken token = walker.DestinationReached.Add([&](auto, auto) { arrived = true; });
        int frames = 0;
        // A walker that doesn't arrive yields the time of 900 frames instead of hanging the test.
        for (; !arrived && frames < 900; ++frames) Headless.RunFrame();
        // The handler refers to a local of this call, so it must be gone before Walk returns.
        walker.DestinationReached.Remove(token);
        return frames * Testing::HeadlessEngine::FrameTime;
    }
};

TEST_F(NavigationTest, FindsNodesAndWays) {
    LoadSquare();
    EXPECT_THAT(Route(0, 3), ElementsAre(0, 1, 3)) << "a tie goes to the node opened first";
    // B has no Combat tag, which leaves the way through C. The start has none either and is
    // accepted all the same.
    EXPECT_THAT(Route(0, 3, GetMask({"Combat"})), ElementsAre(0, 2, 3));
    EXPECT_THAT(Route(0, 0), ElementsAre(0));
    // Node 4 is the island, 5 lies just past the last index and -1 just before the first.
    for (const int32_t unreachable : {4, 5, -1}) EXPECT_THAT(Route(0, unreachable), IsEmpty());

    // A node needs every tag in the first mask, so A with Team1 alone and D with Combat alone drop
    // out, and an unknown name asks for nothing. The second mask excludes: Team1 without Spawn
    // leaves C. For a path, by contrast, one shared tag is enough, which is why the mask of all
    // tags opens each node there but finds none here.
    EXPECT_THAT(Graph().FindAllNodesWithTag(GetMask({"Combat", "Team1", "Unknown"})), ElementsAre(2));
    EXPECT_THAT(Graph().FindAllNodesWithTag(GetMask({"Team1"}), GetMask({"Spawn"})), ElementsAre(2));
    EXPECT_THAT(Graph().FindAllNodesWithTag(c_anyTag), IsEmpty());
    // C and D are both 2 away from this point, and the lower index wins.
    EXPECT_EQ(Graph().FindClosestNode({2, 0, 4}, GetMask({"Combat"})), 2);
    // The island has no name, yet an empty name doesn't find it.
    EXPECT_EQ(Graph().FindNodeWithName(""), -1);
    EXPECT_EQ(Graph().FindRandomNodeWithTag(GetMask({"Spawn"}), 0), -1);
    // Here one of the tags is enough, and the last argument is a node to leave out. With 4
    // excluded, A is the sole candidate.
    for (int i = 0; i < 20; ++i) EXPECT_EQ(Graph().FindRandomNodeWithTag(GetMask({"Spawn", "Escape"}), 4), 0);
}

TEST_F(NavigationTest, TakesTheShortestWayNotTheMostDirectStart) {
    Load(R"(<N name="From" tags="Default" links="Lure Side"/>
            <N name="Lure" tags="Default" position="8 0 0" links="Far"/>
            <N name="Far" tags="Default" position="8 0 9" links="To"/>
            <N name="Side" tags="Default" position="2 0 -3" links="To"/>
            <N name="To" tags="Default" position="10 0 0"/>)");
    // Lure is just 2 from the goal in a straight line, but its way measures 8 + 9 + 9.2 = 26.2.
    // Side starts off to the wrong side and needs 3.6 + 8.5 = 12.1.
    EXPECT_THAT(Route(0, 4), ElementsAre(0, 3, 4));
}

TEST_F(NavigationTest, ASecondGraphMergesIntoTheFirst) {
    LoadSquare();
    // The placement puts Gate exactly on D, so the two become one node. The quarter turn swings
    // Yard's 3 along z to 3 along x, from (4, 0, 4) to (7, 0, 4).
    Load(R"(<N name="Gate" tags="Escape" radius="1" links="Yard"/><N name="Yard" tags="Wave1" position="0 0 3"/>)",
         "position='4 0 4' rotation='0 90 0'");
    Headless.RunFrame();

    // Five nodes and two more, less the one that was merged. D keeps index 3 and takes over Gate's
    // radius, tag and link.
    ASSERT_EQ(Graph().Nodes.Count(), 6);
    EXPECT_THAT(Graph().Nodes[5]->Position, IsNear(7, 0, 4));
    EXPECT_EQ(Graph().Nodes[3]->Radius, 1);
    // D comes after 4 because it gained the tag later, so this order is not by index.
    EXPECT_THAT(Graph().FindAllNodesWithTag(GetMask({"Escape"})), ElementsAre(4, 3));
    EXPECT_THAT(Route(5, 1), ElementsAre(5, 3, 1));
    EXPECT_EQ(Graph().Owner().ChildCount(), 2);
    EXPECT_EQ(Scenes::FindComponents<UnitNavigation>().Count(), 1);
}

TEST_F(NavigationTest, AWalkerStopsToTurnAndIsAnOccupantWhereItArrives) {
    LoadSquare();
    const auto walker = WalkerAt(0);
    walker->TravelTo(3);
    // The way of 8 at 2 a second takes 4 seconds, and a quarter turn at 360 degrees a second adds
    // 0.25.
    EXPECT_NEAR(Walk(*walker), 8 / 2.0 + 90 / 360.0, 0.1);
    EXPECT_THAT(walker->Position(), IsNear(4, 0, 4));
    EXPECT_THAT(walker->Owner().Forward(), IsNear(0, 0, 1));
    EXPECT_THAT(Graph().Nodes[3]->Occupants, ElementsAre(walker));
    EXPECT_THAT(Graph().Nodes[0]->Occupants, IsEmpty());

    walker->TravelTo(0, true);
    // Comes after TravelTo, since the speed depends on the way chosen there: 8 units in one
    // second.
    walker->SetMovementSpeedForTravelTime(1);
    EXPECT_NEAR(Walk(*walker), 1, 0.07);
    // No leg of the way back leads along positive z, so the walker has not simply turned to face
    // where it went.
    EXPECT_THAT(walker->Owner().Forward(), IsNear(0, 0, 1));
}

TEST_F(NavigationTest, ATravelToWhereItStandsArrivesAtOnceAndOneWithoutAWayNever) {
    LoadSquare();
    const auto walker = WalkerAt(0);
    std::string heard;
    walker->OnStartMoving.Add([&](auto, auto) { heard += "start "; });
    walker->OnLeaveNode.Add([&](auto, auto) { heard += "leave "; });
    walker->OnEnterNode.Add([&](auto, auto) { heard += "enter "; });
    walker->OnEndMoving.Add([&](auto, auto) { heard += "end "; });
    walker->DestinationReached.Add([&](auto, auto) { heard += "reached "; });

    walker->TravelTo(0);
    walker->TravelTo(4);
    Headless.RunFor(1);
    // Standing at the goal already, the first trip raises the full sequence. The trip to the
    // island raises the start and then nothing more, even after a second of frames.
    EXPECT_EQ(heard, "start leave enter end reached start ");
}

TEST_F(NavigationTest, AnApproachStopsShortButTakesAsLong) {
    LoadSquare();
    const auto walker = WalkerAt(0);
    walker->TravelToOverridePosition(1, {6, 0, 0});
    walker->Backtrack(2);
    // The way to the override position is 6 long and takes 3 seconds at 2 a second. Backtracking
    // by 2 moves the stop to x = 4 but leaves that time as it was.
    EXPECT_NEAR(Walk(*walker), 3, 0.07);
    EXPECT_THAT(walker->Position(), IsNear(4, 0, 0));

    walker->TravelToOverridePositionClip(3, {4, 0, 6}, 2);
    // The clipped variant does save time: of the 6 units from (4, 0, 0), 4 are walked, in 2
    // seconds.
    EXPECT_NEAR(Walk(*walker), 2, 0.07);
    EXPECT_THAT(walker->Position(), IsNear(4, 0, 4));
}

/// From node 0 at the origin 10 along x to node 1, then 10 along z to node 2; the first two have a radius of 1.
Path BentPath() {
    const Quat alongX = LookRotation({1, 0, 0}), alongZ = LookRotation({0, 0, 1});
    // After the rotation come the distance from the start, the length of the leg that leaves the
    // point, and the radius. No leg leaves the last point, so it keeps the facing of the one
    // before.
    return {.Offsets = {{0, {0, 0, 0}, alongX, 0, 10, 1},
                        {1, {10, 0, 0}, alongZ, 10, 10, 1},
                        {2, {10, 0, 10}, alongZ, 20, 0, 0}},
            .Length = 20};
}

TEST(PathTest, SamplesKeepTheirLegsFacingUpToItsEnd) {
    const Path path = BentPath();
    Offset sample;
    path.GetOffsetAt(10, sample);
    EXPECT_THAT(sample.Position, IsNear(10, 0, 0));
    EXPECT_THAT(sample.Rotation * Axis::Forward, IsNear(1, 0, 0)) << "the end of a leg still faces along it";
    EXPECT_EQ(sample.Node, 1);
    path.GetOffsetAt(5, sample);
    // Between two points a sample belongs to no node, which -1 says.
    EXPECT_EQ(sample.Node, -1);
    // Distances outside 0 to 20 are held to the ends of the path.
    path.GetOffsetAt(-3, sample);
    EXPECT_THAT(sample.Position, IsNear(0, 0, 0));
    path.GetOffsetAt(25, sample);
    EXPECT_THAT(sample.Position, IsNear(10, 0, 10));
    EXPECT_EQ(sample.Node, 2);
}

TEST(PathTest, ClippingAtADistanceMovesTheNearerPointAndKeepsTheLengths) {
    struct Case {
        float Distance;
        List<Vec3> Ends;
    };
    // At 0.5 the start itself moves and is the one point left. At 9.5 and 5 the start stays and
    // the path ends on the first leg, at 15 the corner stays too, and at 20 nothing is cut.
    for (const auto& [distance, ends] :
         {Case{0.5f, {{0.5f, 0, 0}}}, Case{9.5f, {{0, 0, 0}, {9.5f, 0, 0}}}, Case{5, {{0, 0, 0}, {5, 0, 0}}},
          Case{15, {{0, 0, 0}, {10, 0, 0}, {10, 0, 5}}}, Case{20, {{0, 0, 0}, {10, 0, 0}, {10, 0, 10}}}}) {
        Path path = BentPath();
        path.ClipAtDistance(distance);
        EXPECT_EQ(path.Offsets.Select(&Offset::Position), ends) << "at " << distance;
        EXPECT_EQ(path.Length, 20);
    }
}

TEST_F(NavigationTest, AWandererGoesOnFromNodeToNode) {
    LoadSquare();
    const auto walker = WalkerAt(2);
    walker->AllowedTags = GetMask({"Combat"});
    walker->Owner().AddComponent<UnitNavigatorRandomTarget>();
    walker->TravelToTag(walker->AllowedTags);
    // Just C and D carry Combat, so the first walk goes from C to D. The second gets its target
    // from the added component and leads back to C.
    Walk(*walker);
    Walk(*walker);
    EXPECT_THAT(walker->Position(), IsNear(0, 0, 4));
}

TEST_F(NavigationTest, RandomPlacesStayWithinTheSpawnAreas) {
    const auto areas = Headless
                           .LoadMarkup(R"(<Object><UnitSpawnAreas><Areas><A position="10 5 0" size="8 2"/>
                                          <A position="-10 0 0" size="4 4"/></Areas></UnitSpawnAreas></Object>)")
                           ->GetComponent<UnitSpawnAreas>();
    std::set<int32_t> used;
    for (int i = 0; i < 50; ++i) {
        const Vec3 place = areas->GetRandomPosition();
        used.insert(areas->FindContainingArea(place));
        used.insert(areas->FindContainingArea(areas->GetRandomTarget(place)));
    }
    // The set holds area indices in ascending order. A place outside both areas would add another
    // value, and an area that was not drawn in fifty rounds would be missing.
    EXPECT_THAT(used, ElementsAre(0, 1));
}

class CameraSplineTest : public Testing::UiTest {
protected:
    Handle<CameraSpline> Load(const std::string& settings, const std::string& points) {
        // The object stands at a height of 1, which is why the expected positions have y = 1
        // although the control points don't.
        return Headless
            .LoadMarkup("<Object position='0 1 0'><CameraSpline " + settings + "><ControlPoints>" + points +
                        "</ControlPoints></CameraSpline></Object>")
            ->GetComponent<CameraSpline>();
    }
};

TEST_F(CameraSplineTest, OnlyMovesAcrossTheViewCount) {
    const std::string points =
        R"(<P fieldOfView="30"/><P name="Bend" position="10 0 0" fieldOfView="50"/><P position="10 0 5"/>)";
    const auto spline = Load("", points);
    // The last segment runs along z and is left out by default. With the setting off, at the end
    // of this test, it counts and gives 10 + 5 = 15.
    EXPECT_EQ(spline->TotalDistance(), 10);
    EXPECT_THAT(spline->GetPosition(2.5f), IsNear(2.5f, 1, 0));
    // A quarter of the way from 30 to 50.
    EXPECT_FLOAT_EQ(spline->GetFieldOfView(2.5f), 35);
    EXPECT_THAT(spline->GetPosition(-1), IsNear(0, 1, 0));
    EXPECT_THAT(spline->GetPosition(10), IsNear(10, 1, 5)) << "a last segment without length is passed";
    EXPECT_TRUE(std::isnan(spline->FindDistanceByName("Nowhere")));
    EXPECT_EQ(Load("ignoreForwardDistance='false'", points)->TotalDistance(), 15);
}

TEST_F(CameraSplineTest, ACurvePassesThroughEachNamedPointOnce) {
    const auto spline = Load(
        "curvedSplineEnabled='true' curvedSplineRotationEnabled='true' "
        "curvedSplineResolution='0.5' ignoreForwardDistance='false'",
        R"(<P name="A"/><P name="B" position="2 0 0" rotation="0 90 0"/>
                                <P name="C" position="2 0 2" rotation="0 120 0"/>)");
    // Each span is 2 long, and a resolution of 0.5 cuts it into four steps, hence three unnamed
    // points between two named ones.
    EXPECT_THAT(spline->ControlPoints.Select(&ControlPoint::Name), ElementsAre("A", "", "", "", "B", "", "", "", "C"));
    // The middle of the first span fits a Catmull-Rom curve whose start is extended to x = -2: x =
    // (2 + 0 + 18 - 2) / 16 = 1.125 and z = -2 / 16 = -0.125, plus the object's height.
    EXPECT_THAT(spline->ControlPoints[2].Position, IsNear(1.125f, 1, -0.125f));
    EXPECT_THAT(spline->GetForward(0), IsNear(0, 0, 1));
    EXPECT_THAT(spline->GetForward(spline->FindDistanceByName("B")), IsNear(1, 0, 0));
    EXPECT_THAT(spline->GetPosition(spline->FindDistanceByName("C")), IsNear(2, 1, 2));
}

}  // namespace
}  // namespace Velmora::Navigation
