/*
 * Tests the recipes that describe props and sets, from script text to meshes, lamps, baked light
 * and encoded models. Read and Build turn short scripts into recipes and meshes, and Yard bakes a
 * floor whose light can be asked for in metres. The last test builds the real recipes and probes
 * the space where figures stand.
 */
#include <gmock/gmock.h>

#include <algorithm>

#include "world/Lightmap.h"
#include "world/Scenery.h"

namespace World {
namespace {

using namespace ModelKit;

Recipes Read(const std::string& text) {
    Recipes recipes;
    recipes.Add(ParseScript(text, "Test.recipe"));
    return recipes;
}

Mesh Build(const std::string& statements) {
    // The statements become the body of this prop, which is why callers indent them.
    const Recipes recipes = Read("prop Test\n" + statements);
    return recipes.Build(*recipes.All("prop")[0]);
}

/// A floor 8 m square with things on it, baked under a sun that stands over +x.
class Yard {
public:
    // The floor must come first: At takes face 0 to be the floor.
    explicit Yard(const std::string& things) : _mesh(Build("  sheet size=8 turn=90,0,0\n" + things)) {
        const Daylight daylight{.TowardsSun = glm::normalize(glm::vec3(1, 1, 0)), .Sun = glm::vec3(0.8f), .Shade = 1};
        _lightmap = BakeLightmap(_mesh, Illumination(_mesh, daylight), {});
    }

    /// The light at a point of the floor, found through the floor's UVs as a renderer would.
    glm::vec3 At(float x, float z) const {
        const std::vector<Vertex>& corners = _mesh.Faces[0].Corners;
        glm::vec2 uv = corners[0].UV;
        // Corners 1 and 3 are the neighbours of corner 0, so their edges span the floor. Each
        // share is how far the point lies along an edge, from 0 to 1, and moves the UV by the same
        // part.
        for (int neighbour : {1, 3}) {
            const glm::vec3 edge = corners[neighbour].Position - corners[0].Position;
            const float share = glm::dot(glm::vec3(x, 0, z) - corners[0].Position, edge) / glm::dot(edge, edge);
            uv += (corners[neighbour].UV - corners[0].UV) * share;
        }
        return glm::vec3(_lightmap.At(uv * glm::vec2(_lightmap.Size()))) * 2.f;
    }

private:
    Mesh _mesh;
    Picture _lightmap{{1, 1}};
};

TEST(Baking, CastsShadowsAwayFromTheSunAndFromLamps) {
    const Yard yard("  box size=0.4,3,2 at=0,1.5,2\n  light at=0,1,-0.5 colour=#0000FF power=2 range=6\n");
    // Light adds up in squares: 0.25 from the sky and 0.64 * 0.75 = 0.48 from the sun make 0.73,
    // whose root is about 0.85. The sky alone gives the root of 0.25, which is 0.5.
    EXPECT_NEAR(yard.At(2, 2).r, std::sqrt(0.25f + 0.64f * 0.75f), 0.02f) << "sky and sun, as the engine adds them";
    // The sun stands at 45 degrees, so the ray from x = -2 meets the box at x = -0.2 at a height
    // of 1.8, below its top at 3.
    EXPECT_NEAR(yard.At(-2, 2).r, 0.5f, 0.02f) << "the sky alone";

    // The lamp is pure blue, so red holds only daylight, and taking it away leaves the lamp's
    // share.
    const auto lamplight = [&](float x, float z) { return yard.At(x, z).b - yard.At(x, z).r; };
    EXPECT_GT(lamplight(0, -1), 0.4f);
    EXPECT_LT(lamplight(0, 3.4f), lamplight(0, -3.9f) / 2) << "behind the wall";
}

TEST(Baking, KeepsTheDarknessUnderAThingFromLeakingOut) {
    const Yard yard("  box size=2,0.1,2\n");
    // The box reaches x = 1, so 0.9 lies just under its edge. Were that spot left dark, filtering
    // would draw a dark rim on the floor around the box.
    EXPECT_GT(yard.At(0.9f, 0).r, yard.At(3, 0).r * 0.85f);
}

TEST(Scenery, SplitsOffWaterDropsUnseenFacesAndGivesTheSameBytesTwice) {
    // The eyes stay in front of the box, above it and within 0.2 of its middle, so its sides, back
    // and underside never come into view. Only the light tagged Live may appear in the set's list
    // of lights.
    const Recipes recipes = Read(R"(set Pond towardsSun=0,1,0 sun=1 sky=0.5 ground=0.3 shade=1 detail=4 radius=9
| eyesFrom=-0.2,3,-9 eyesTo=0.2,4,-8
  box
  sheet size=9 turn=90,0,0 tag=Water
  light at=1,2,3 tag=Live
  light at=4,5,6)");
    const Set set = MakeSet(recipes, *recipes.All("set")[0]);
    ASSERT_EQ(set.Model.Nodes.size(), 2u);
    EXPECT_EQ(set.Model.Nodes[0].Mesh.Faces.size(), 2u) << "the top and the front";
    EXPECT_EQ(set.Model.Nodes[1].Shader, "Environment/Water");
    EXPECT_THAT(set.Lights, AllOf(testing::HasSubstr("1 2 3"), Not(testing::HasSubstr("4 5 6"))));
    EXPECT_EQ(EncodeGlb(set.Model), EncodeGlb(MakeSet(recipes, *recipes.All("set")[0]).Model));
}

TEST(Scenery, DiceDifferFromCopyToCopyAndSurviveOtherEdits) {
    const std::string row = "  light repeat=3 at=i,dice,0\n";
    const std::vector<Lamp> lamps = Build(row).Lamps;
    EXPECT_NE(lamps[0].Position.y, lamps[1].Position.y);
    // Five more throws of the dice ahead of the lamps must not move them, which a single running
    // sequence of random numbers would do.
    EXPECT_EQ(Build("  box repeat=5 at=dice\n" + row).Lamps[2].Position, lamps[2].Position);
}

TEST(Scenery, SignsAndSheetsFaceTheStreet) {
    // The two sheets list the same corners in opposite order, and both must still face -z.
    const Mesh mesh = Build("  letters ABCDEFGHIJKLM NOPQRSTUVWXYZ\n  sheet 0,0 0,1 1,0\n  sheet 0,0 1,0 0,1\n");
    EXPECT_TRUE(std::ranges::all_of(mesh.Faces, [](const Face& face) { return face.Normal().z < -0.99f; }));
    EXPECT_THROW(Build("  letters Tea\n"), ScriptError);
}

TEST(Scenery, LeavesLevelGroundAndHeadroomWhereFiguresGo) {
    const glm::vec2 street(14, 2), arena(8, 4);
    const std::map<std::string, glm::vec2> rooms{{"Quay", street}, {"Arcade", street},    {"Heights", street},
                                                 {"Docks", arena}, {"Glasshouse", arena}, {"Foundry", arena}};
    Recipes recipes;
    recipes.AddFolder(WORLD_RECIPES);
    for (const Statement* set : recipes.All("set")) {
        // Only the sets listed above have a room to keep clear.
        if (!rooms.contains(set->Name())) continue;
        const glm::vec2 room = rooms.at(set->Name());
        const Occluders scenery(recipes.Build(*set));
        for (float x = -room.x; x <= room.x; x += 0.247f) {
            for (float z = -room.y; z <= room.y; z += 0.247f) {
                // The ray starts 2.5 m up and must meet the ground at height 0. Anything hanging
                // or standing in between shortens the distance, and a hole counts as 0, so either
                // one fails.
                const auto ground = scenery.Nearest({x + 0.003f, 2.5f, z + 0.003f}, {0, -1, 0}, 3);
                ASSERT_NEAR(ground ? ground->Distance : 0, 2.5f, 0.03f) << set->Name() << " at " << x << ", " << z;
            }
        }
    }
}

}  // namespace
}  // namespace World
