/*
 * Builds a small binary glTF model in memory and checks how it is loaded, mirrored, skinned,
 * animated and drawn, and how damaged variants are refused. JSON text and a float array are packed
 * into one file image, which goes either into the headless engine's files, to be loaded by name,
 * or straight to the model reader. The JSON holds byte offsets and counts for the array, so the
 * two must change together.
 */
#include <gmock/gmock.h>

#include "core/text/Strings.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/assets/Resources.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/model/Model.h"
#include "engine/scene/Instantiate.h"
#include "support/engine/HeadlessEngine.h"
#include "support/engine/Pictures.h"

namespace Engine {
namespace {

// A triangle that faces +z and hangs on the joint "Arm", once plain and once glowing, and a clip that moves the joint.
constexpr std::string_view c_flag = R"({
    "asset": {"version": "2.0"}, "scenes": [{"nodes": [0, 1]}],
    "nodes": [{"name": "Cloth", "mesh": 0, "skin": 0}, {"name": "Pole", "children": [2], "translation": [1, 0, 0]}, {"name": "Arm"}],
    "skins": [{"joints": [2]}],
    "meshes": [{"primitives": [{"attributes": {"POSITION": 0}}, {"attributes": {"POSITION": 0}, "material": 0}]}],
    "materials": [{"emissiveFactor": [1, 1, 1], "pbrMetallicRoughness": {"baseColorFactor": [1, 0.2158, 0, 1]}}],
    "animations": [{"name": "Hoist", "channels": [{"sampler": 0, "target": {"node": 2, "path": "translation"}}],
                    "samplers": [{"input": 1, "output": 2}], "extras": {"events": [{"time": 0.5, "method": "Flap"}]}}],
    "accessors": [{"bufferView": 0, "componentType": 5126, "count": 3, "type": "VEC3"},
                  {"bufferView": 0, "byteOffset": 36, "componentType": 5126, "count": 2, "type": "SCALAR"},
                  {"bufferView": 0, "byteOffset": 44, "componentType": 5126, "count": 2, "type": "VEC3"}],
    "bufferViews": [{"buffer": 0, "byteLength": 68}], "buffers": [{"byteLength": 68}]})";
// Seventeen floats make the 68 bytes that the JSON declares: positions at byte 0, times at 36,
// places at 44.
constexpr float c_numbers[] = {0, 0, 0, 1, 0, 0, 0, 1, 0, /* times */ 0, 1, /* places */ 0, 0, 0, -3, 1, 0};

std::string Glb(std::string json) {
    const auto word = [](std::size_t value) { return std::string(reinterpret_cast<const char*>(&value), 4); };
    // A chunk must end on a four-byte boundary, and trailing spaces keep the JSON valid: 301 bytes
    // become 304.
    json.resize((json.size() + 3) / 4 * 4, ' ');
    // The explicit length 4 keeps the zero byte, at which the string would otherwise end.
    const std::string chunks = word(json.size()) + "JSON" + json + word(sizeof c_numbers) + std::string("BIN\0", 4) +
                               std::string(reinterpret_cast<const char*>(c_numbers), sizeof c_numbers);
    return "glTF" + word(2) + word(12 + chunks.size()) + chunks;
}

using ModelTest = Testing::EngineTest;

TEST_F(ModelTest, ACopyOfAModelIsMirroredIntoOurAxesAndFollowsItsOwnJoints) {
    Headless.AddFiles({{"Flag.glb", Glb(std::string(c_flag))}});
    const Handle<SceneObject> flag = Instantiate(Resources::LoadTemplate("Flag"));
    EXPECT_EQ(flag->FindChild("Pole/Arm")->Position(), Vec3(-1, 0, 0));
    EXPECT_EQ(flag->GetComponentInChildren<SkinnedMeshRenderer>()->Mesh->Parts().size(), 1u);
    const MeshVertex& glowing = flag->GetComponentInChildren<MeshRenderer>()->Mesh->Vertices().back();
    EXPECT_EQ(glowing.Emission, 1);
    // The file's factors are linear: 0.2158 is about 0.502 in sRGB, and 0.502 * 255 gives 128.
    EXPECT_EQ(glowing.Color, (Color32{255, 128, 0, 255}));

    const Camera& camera =
        *Headless.LoadMarkup("<Object position='0 0 6' rotation='0 180 0'><Camera/></Object>")->GetComponent<Camera>();
    const auto shownAt = [&](Vec3 point) {
        const Vec3 pixel = camera.WorldToScreen(point);
        return Testing::TakePicture().At(int(pixel.x), int(pixel.y));
    };
    // Mirrored and moved with the joint, the corners lie at (-1, 0), (-2, 0) and (-1, 1), which
    // encloses this point.
    EXPECT_GT(shownAt({-1.3f, 0.3f, 0}).R, 100);

    ClipPlayer& player = *flag->AddComponent<ClipPlayer>();
    player.Clip = Resources::Require<AnimationClip>("Flag#Hoist");
    EXPECT_EQ(player.Clip->Events.at(0).Method, "Flap");
    player.Play();
    // Runs past the last key at 1 second. Its place (-3, 1, 0) is mirrored to (3, 1, 0), and the
    // parent's -1 puts the joint at (2, 1, 0), so the triangle leaves the first point and covers
    // the second.
    Headless.RunFor(1.1);
    EXPECT_EQ(shownAt({-1.3f, 0.3f, 0}).R, 0);
    EXPECT_GT(shownAt({1.7f, 1.3f, 0}).R, 100);
}

TEST_F(ModelTest, ADamagedModelIsRefused) {
    // Each left text must match c_flag exactly, or the model stays intact and nothing throws.
    // Among the cases, node 1 becomes its own child, and three places are given for two times.
    for (const auto& [good, bad] : {std::pair(R"("count": 3)", R"("count": 3000)"),
                                    {R"("count": 3)", R"("count": 2)"},
                                    {R"("byteOffset": 44)", R"("byteOffset": 4611686018427387904)"},
                                    {R"("buffer": 0, "byteLength": 68)", R"("buffer": 0, "byteLength": 69)"},
                                    {R"("children": [2])", R"("children": [2, 1])"},
                                    {R"("joints": [2])", R"("joints": [7])"},
                                    {R"("mesh": 0)", R"("mesh": 1)"},
                                    {R"("material": 0)", R"("material": 0, "indices": 2, "mode": 1)"},
                                    {R"("output": 2)", R"("output": 0)"},
                                    {R"([{"byteLength": 68}])", R"([{"byteLength": 68, "uri": "/dev/zero"}])"}}) {
        EXPECT_THROW(ReadModel(AsBytes(Glb(Strings::Replace(c_flag, good, bad))), "Flag"), Exception) << bad;
    }

    // The cut falls inside the JSON, while the header still gives the full length. Unlike
    // ReadModel, loading by name must not throw here: it yields a mesh and logs exactly one error.
    Headless.AddFiles({{"Torn.glb", Glb(std::string(c_flag)).substr(0, 300)}});
    EXPECT_TRUE(Resources::LoadTemplate<MeshRenderer>("Torn")->Mesh);
    EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr("Torn.glb")));
}

}  // namespace
}  // namespace Engine
