/*
 * Builds meshes from short recipes and checks them by volume, by encoded GLB and by rendered
 * pixels. Build turns recipe text into a mesh, and Volume reduces a mesh to one number that shows
 * missing, turned or misplaced faces. The GLB test decodes the bytes with tinygltf, a reader
 * independent of the encoder. Errors are compared as whole messages, line number included.
 */
#include <gmock/gmock.h>
#include <tiny_gltf.h>

#include "modelkit/Model.h"
#include "modelkit/Rasteriser.h"
#include "modelkit/Recipes.h"
#include "support/core/Failure.h"

namespace ModelKit {
namespace {

/// Builds `lines` as the body of a recipe; its first line is line 2 of the file.
Mesh Build(const std::string& lines) {
    Recipes recipes;
    // The added space indents the first line into the body of "thing". Further lines bring their
    // own indent, and one without any starts a new top-level entry.
    recipes.Add(ParseScript("thing\n " + lines, "test"));
    return recipes.Build(*recipes.All("thing").at(0));
}

/// Negative for a solid that is inside out, and wrong for one with a hole away from the origin.
float Volume(const Mesh& mesh) {
    // Adds up the signed tetrahedra between the origin and the triangles of each face. Over a
    // closed surface the parts outside the solid cancel out, wherever it stands.
    float volume = 0;
    for (const Face& face : mesh.Faces) {
        const auto& corners = face.Corners;
        // Splits a face into a fan around its first corner, which gives a face of n corners n - 2
        // triangles.
        for (size_t i = 2; i < corners.size(); ++i) {
            volume += glm::dot(corners[0].Position, glm::cross(corners[i - 1].Position, corners[i].Position)) / 6;
        }
    }
    return volume;
}

template <class T>
const T* Values(const tinygltf::Model& file, int accessor) {
    // Reads from the first buffer at the view's offset, so the values must start the view and lie
    // close together. The pointer is good for as long as the file is.
    const size_t offset = file.bufferViews[file.accessors[accessor].bufferView].byteOffset;
    return reinterpret_cast<const T*>(file.buffers[0].data.data() + offset);
}

TEST(Recipes, SolidsAreClosedAndFaceOutwards) {
    // With four sides, radius 1 gives a square of area 2, so a length of 2 makes 4. The taper to 0
    // makes a pyramid of 1*1*3/3 = 1, and mirroring a box repeated three times makes 6. The prism
    // is an L of area 3 and depth 2. Negative scales and reversed rings must still come out
    // positive.
    const std::pair<std::string, float> cases[] = {
        {"box size=1,2,3", 6},
        {"box size=1,1,3 taper=0", 1},
        {"box scale=-1,1,1", 1},
        {"box mirror=z repeat=3 turn=10,i*20,30", 6},
        {"loft sides=4 0,1 2,1", 4},
        {"loft sides=4 2,1 0,1", 4},
        {"tube sides=4 0,0,0,1 2,0,0,1", 4},
        {"tube sides=4 0,0,0,1 0,0,-2,1", 4},
        {"ball sides=4 size=2", 4.f / 3},
        {"prism depth=2 0,0 0,2 1,2 1,1 2,1 2,0", 6},
    };
    for (const auto& [shape, volume] : cases) EXPECT_NEAR(Volume(Build(shape + " at=3,4,5")), volume, 1e-3) << shape;
}

TEST(Recipes, PartsTakeArgumentsAndInheritVariables) {
    // The file's unit of 0.5 makes tall 2*(1+0.5) = 3 and wide 0.5, hence a volume of 1.5. The
    // caller's red paint hides the file's blue one inside the part, and half of it is 0.5. The
    // line starting with a bar continues the call to Post.
    const Mesh mesh = Build(R"(let paint=#FF0000
 Post tall=2*(1+unit) // a comment
 | glow=1
let unit=0.5 paint=#0000FF
part Post tall=1 wide=unit colour=paint*0.5 tag=Post
 box size=wide,tall,1)");
    EXPECT_FLOAT_EQ(Volume(mesh), 1.5f);
    EXPECT_EQ(mesh.Faces[0].Surface.Colour, glm::vec3(0.5f, 0, 0));
    EXPECT_EQ(mesh.Faces[0].Surface.Tag, "Post");
    EXPECT_TRUE(mesh.Faces[0].Surface.Glows);
}

TEST(Recipes, ADecalLiesOnTheNearSideOfItsTagAndEndsAtTheEdge) {
    // The wall reaches from -1 to 1, so a lift of 0.5 from its near side gives z = -1.5. Of the 5
    // wide strip just 1 fits before the edge. The larger box has no tag and must not catch the
    // decal.
    const Mesh mesh = Build("box size=2 tag=Wall\n box size=9\n decal on=Wall turn=0,180,0 lift=0.5 0,0 5,0 5,1 0,1");
    float area = 0;
    for (const Face& face : mesh.Faces) {
        if (!face.IsDecal) continue;
        EXPECT_NEAR(face.Normal().z, -1, 1e-4);
        EXPECT_NEAR(face.Corners[0].Position.z, -1.5f, 1e-4);
        // Volume gives a flat face its area times its distance from the origin over 3. Multiplying
        // by 3 and dividing by the distance of 1.5 leaves the area.
        area += Volume({{face}}) * 3 / 1.5f;
    }
    EXPECT_NEAR(area, 1, 1e-3);
}

TEST(Recipes, MistakesAreReportedWithTheirLine) {
    const std::pair<const char*, const char*> cases[] = {
        {"box\n blob", "test:3: unknown shape or part 'blob'"},
        {"box colur=1", "test:2: 'box' has no attribute 'colur'"},
        {"box size=wide", "test:2: unknown value 'wide'"},
        {"box size=(1,2", "test:2: cannot read '(1,2'"},
        {"box size=1,2", "test:2: one number or three are needed"},
        {"loft 0,1", "test:2: two rings or more are needed"},
        {"tube 0,1 1,1", "test:2: wrong count of numbers in '0,1'"},
        {"Loop\npart Loop\n Loop", "test:3: a part contains itself"},
        {"box\npart A\npart A", "test:4: there is already a part 'A'"},
    };
    for (const auto& [lines, message] : cases) EXPECT_EQ(Testing::FailureOf([&] { Build(lines); }), message);
}

TEST(Glb, IsRightHandedAndKeepsGlowSkinAndMarkers) {
    Model model{.Nodes = {{.Name = "Joint", .Position = {1, 2, 3}},
                          {.Name = "Body", .Mesh = Build("box at=5,0,0\n box glow=1"), .IsSkinned = true}},
                .JointCount = 1};
    model.Clips = {{"Turn", 2, true, {{.Node = 0, .Rotations = {Turn({0, 0, 0}), Turn({0, 90, 0})}}}, {{"Hit", 0.5f}}}};
    const std::string bytes = EncodeGlb(model);
    tinygltf::Model file;
    std::string error;
    ASSERT_TRUE(tinygltf::TinyGLTF().LoadBinaryFromMemory(
        &file, &error, &error, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()))
        << error;

    // The file has x negated, which turns the left-handed model into glTF's right-handed space.
    EXPECT_THAT(file.nodes[0].translation, testing::ElementsAre(-1, 2, 3));
    // Column 3 holds the translation, and the inverse of (-1, 2, 3) is (1, -2, -3).
    EXPECT_EQ(Values<glm::mat4>(file, file.skins[0].inverseBindMatrices)[0][3], glm::vec4(1, -2, -3, 1));
    const auto& primitives = file.meshes[0].primitives;
    // The glowing box needs a material of its own and so becomes a second primitive.
    ASSERT_EQ(primitives.size(), 2u);
    EXPECT_THAT(file.materials[primitives[1].material].emissiveFactor, testing::Each(1));
    const auto* positions = Values<glm::vec3>(file, primitives[0].attributes.at("POSITION"));
    const auto* indices = Values<uint32_t>(file, primitives[0].indices);
    const glm::vec3 a = positions[indices[0]], b = positions[indices[1]], c = positions[indices[2]];
    // The box now stands at x = -5. Negating x alone would turn its triangles inside out, so their
    // normal must still point away from the centre.
    EXPECT_GT(glm::dot(glm::cross(b - a, c - a), a - glm::vec3(-5, 0, 0)), 0);

    const tinygltf::Animation& clip = file.animations[0];
    // A quarter turn about y has a quaternion y of sin 45° = 0.707, negative here because x was
    // negated.
    EXPECT_LT(Values<glm::vec4>(file, clip.samplers[0].output)[1].y, -0.7f);
    EXPECT_EQ(Values<float>(file, clip.samplers[0].input)[1], 2);
    EXPECT_EQ(clip.extras.Get("events").Get(0).Get("time").GetNumberAsDouble(), 0.5);
}

TEST(Rasteriser, ShowsTheNearestFaceOnTheRightSideOfAClearPicture) {
    const Mesh mesh = Build("box glow=1 colour=#FF0000 at=1,1,0\n box glow=1 colour=#0000FF at=1,1,2 size=1.5");
    // A height of 4 over 16 pixels gives 4 pixels a unit, so the boxes at (1, 1) centre on pixel
    // (12, 4). Red is nearer to the eye and must win although blue is larger and comes later. The
    // two clear pixels would be filled if the picture were mirrored or upside down.
    const Picture picture = Render(mesh, {.Eye = {0, 0, -20}, .Height = 4}, {16, 16});
    EXPECT_GT(picture.At({12, 4}).r, 0.99f);
    EXPECT_EQ(picture.At({12, 4}).b, 0);
    EXPECT_EQ(picture.At({4, 4}).a, 0);
    EXPECT_EQ(picture.At({12, 12}).a, 0);
}

}  // namespace
}  // namespace ModelKit
