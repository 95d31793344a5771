/*
 * Builds the showcase scene from three sources: markup for the objects, a mesh assembled box by
 * box for the street, and a computed colour table for the grading. `LoadShowcase` registers the
 * lamp template, loads the markup, and then attaches what markup alone does not carry here: the
 * street mesh, the table, two changed shaders and the global render settings. House heights,
 * paving shades and lit windows are drawn from the shared `Random`, so the picture depends on its
 * state and on the order of the draws.
 */
#include "support/engine/Showcase.h"

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PostProcessing.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Texture.h"
#include "engine/scene/Random.h"

namespace Testing {
namespace {

using namespace Engine;

// The parts are stacked by their centres, each reaching half its scale either way: the post spans
// 0 to 3.2, the glowing box 3.17 to 3.59 and the cap 3.58 to 3.66, so they overlap slightly and
// show no gap. Changing one height means moving its neighbours.
constexpr char c_lamp[] = R"(<Template><Object>
    <Object position="0 1.6 0" scale="0.1 3.2 0.1"><MeshRenderer mesh="Cube" properties="_Color=#22303A"/></Object>
    <Object position="0 3.62 0" scale="0.46 0.08 0.46"><MeshRenderer mesh="Cube" properties="_Color=#D9A648"/></Object>
    <Object position="0 3.38 0" scale="0.3 0.42 0.3">
        <MeshRenderer mesh="Cube" materials="Unlit/Opaque" properties="_Color=#FFD9A0; _Glow=1"/>
    </Object>
    <Object position="0 3.2 0"><Light type="Point" color="#FFC480" intensity="1.6" range="7"/></Object>
</Object></Template>)";

// Several numbers depend on each other. The camera at z -5 focuses 5.5 ahead, at about z 0.5,
// where Witness stands with the flat ring at its feet. The water spans x -27 to -3 and so ends
// where the paving of `Street` begins. `LoadShowcase` looks up Marked and Leaving by name.
constexpr char c_scene[] = R"(<Object name="Showcase">
    <Object name="Camera" tag="MainCamera" position="-0.6 1.9 -5" rotation="4 0 0">
        <Camera fieldOfView="42" far="300"/>
        <PostProcessLayer/>
        <PostProcessVolume bloom.enabled="true" vignette.enabled="true" grain.enabled="true" colorGrading.enabled="true"
            depthOfField.enabled="true" depthOfField.focusDistance="5.5" depthOfField.aperture="4" depthOfField.focalLength="50"/>
    </Object>
    <Object position="-15 -0.9 60" rotation="90 0 0" scale="24 160 1">
        <MeshRenderer mesh="Quad" materials="Environment/Water" properties="_Color=#17414F"/>
    </Object>
    <Use template="ShowcaseLamp" name="Lamp1" position="-2.6 0 3"/><Use template="ShowcaseLamp" name="Lamp2" position="-2.6 0 13"/>
    <Use template="ShowcaseLamp" name="Lamp3" position="-2.6 0 23"/><Use template="ShowcaseLamp" name="Lamp4" position="-14 0 20"/>
    <Use template="Figure_0083" name="Hero" position="-0.9 0 0" rotation="0 160 0">
        <BlobShadow/><ClipPlayer clip="Clips#IdleTalk" playOnEnable="true"/>
    </Use>
    <Use template="Figure_0110" name="Witness" position="0.5 0 0.5" rotation="0 215 0">
        <BlobShadow/><ClipPlayer clip="Clips#IdleHandsClasped" playOnEnable="true"/>
    </Use>
    <Use template="Figure_0012" name="Marked" position="2.2 0 3" rotation="0 200 0">
        <BlobShadow/><ClipPlayer clip="Clips#Idle" playOnEnable="true"/>
    </Use>
    <Use template="Figure_0027" name="Leaving" position="-1.9 0 2.5" rotation="0 150 0">
        <BlobShadow/><ClipPlayer clip="Clips#Walk" playOnEnable="true"/>
    </Use>
    <Object position="0 1 3">
        <ParticleSystem shape="Box" boxSize="6 2 6" prewarm="true" startLifetime="5" startSpeed="0.15" startSize="0.07"
            emissionRate="14" startColor="#FFD9A0" fadeIn="0.3"/>
    </Object>
    <Object position="0.5 0.05 0.5">
        <ParticleSystem radius="0" startSpeed="0" variation="0" startSize="0.6" growth="2.6" emissionRate="1.2" startLifetime="1.6"
            prewarm="true" flat="true" ring="0.86" startColor="#3FB8AF"/>
    </Object>
</Object>)";

// Gathers coloured boxes into one vertex list and one index list, so that the whole street is a
// single mesh.
struct Blocks {
    void Add(Vec3 min, Vec3 max, std::uint32_t rgb, float emission = 0, float shade = 1) {
        static const Shared<Mesh> s_cube = Mesh::Cube();
        // The indices come first because `Vertices.size()` must still be the number before this
        // box. Each face has four vertices and two triangles: corner 7 gives 7 / 6 * 4 + 1 = 5,
        // the second vertex of the second face.
        for (std::uint32_t corner = 0; corner < 36; ++corner) {
            Indices.push_back(Vertices.size() + corner / 6 * 4 + std::array{0, 1, 2, 0, 2, 3}[corner % 6]);
        }
        for (MeshVertex vertex : s_cube->Vertices()) {
            // The cube reaches from -0.5 to 0.5, so adding 0.5 turns a position into the share of
            // the way from min to max.
            vertex.Position = glm::mix(min, max, vertex.Position + 0.5f);
            // The shade scales the whole colour, so alpha is set back to 1 afterwards.
            vertex.Color = Color32::From((Color::FromRgb(rgb) * shade).WithAlpha(1));
            vertex.Emission = emission;
            Vertices.push_back(vertex);
        }
    }

    /// Its front is the plane at x; it reaches away from the middle of the street.
    void AddHouse(float x, float z, float height, std::uint32_t rgb) {
        // 1 or -1, so that positive distances lead away from the street on both sides: 0 to 8
        // gives 5 to 13 for a house at 5, and -15 to -23 for one at -15.
        const float out = Sign(x);
        // `low` and `high` hold z first and then y. The min and max keep the box's corners in
        // order on the side where `out` is negative.
        const auto across = [&](float from, float to, Vec2 low, Vec2 high, std::uint32_t color, float emission = 0) {
            const float a = x + from * out, b = x + to * out;
            Add({std::min(a, b), low.y, low.x}, {std::max(a, b), high.y, high.x}, color, emission);
        };
        across(0, 8, {z, -1}, {z + 7.6f, height}, rgb);
        // The ledge is 8 long, the distance between houses in `Street`, so it closes the gap of
        // 0.4 that the walls leave.
        across(-0.3f, 8.3f, {z - 0.2f, height}, {z + 7.8f, height + 0.4f}, 0xD8C7A6);
        across(-0.9f, 0, {z + 1, 2.7f}, {z + 6.6f, 2.85f}, 0x2F7F7A);
        // A window is 1.5 high and starts below height - 2, so it ends at least 0.5 under the top.
        // A height of 7 gives rows at 0.9 and 3.7.
        for (float y = 0.9f; y < height - 2; y += 2.8f) {
            for (const float along : {z + 1, z + 3.3f, z + 5.6f}) {
                const bool lit = Random::Value() < 0.55f;
                // Stands 0.04 proud of the wall, as two surfaces in the same plane would flicker.
                across(-0.04f, 0, {along, y}, {along + 1, y + 1.5f}, lit ? 0xFFC878 : 0x1D2B3C, lit ? 1 : 0);
            }
        }
    }

    std::vector<MeshVertex> Vertices;
    std::vector<std::uint32_t> Indices;
};

Shared<Mesh> Street() {
    Blocks blocks;
    for (float z = -4; z < 60; z += 2) {
        // Slabs of 1.97 on a grid of 2 leave joints of 0.03. The last one ends at 4.97, just
        // before the house fronts at 5.
        for (float x = -3; x < 5; x += 2)
            blocks.Add({x, -1, z}, {x + 1.97f, 0, z + 1.97f}, 0x7C7A82, 0, Random::Range(0.9f, 1.05f));
    }
    for (int i = 0; i < 8; ++i) {
        const std::array<std::uint32_t, 3> plaster{0xB98A72, 0x7E93A0, 0xC7B08A};
        blocks.AddHouse(5, float(i * 8 - 2), Random::Range(7.f, 14.f), plaster[i % 3]);
        // The left house i stands opposite the right house i + 2, so their colours, (i + 1) % 3
        // and (i + 2) % 3, always differ.
        blocks.AddHouse(-15, float(i * 8 + 14), Random::Range(6.f, 11.f), plaster[(i + 1) % 3]);
        blocks.Add({i * 11 - 50, -1, 100}, {i * 11 - 43, Random::Range(8.f, 26.f), 108}, 0x55607A);
    }
    return New<Mesh>(blocks.Vertices, std::vector<std::vector<std::uint32_t>>{blocks.Indices});
}

// Cool shadows, warm highlights.
Shared<Texture> DuskGrade() {
    // Sixteen tiles of 16 x 16 side by side: red runs across a tile, green down the rows, and blue
    // grows from tile to tile.
    Picture strip(256, 16);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 256; ++x) {
            // The division x / 16 must stay a whole one, since it picks the tile: x 37, y 15 is
            // red 5, green 15, blue 2, each out of 15.
            const Color plain = Color{float(x % 16), float(y), float(x / 16), 15} * (1.f / 15);
            // Green stands in for brightness. At 1 red gains 0.033 and blue loses as much; at 0
            // red loses 0.027 and blue gains it; at 0.45 nothing changes.
            strip.At(x, y) = Color32::From(plain + Color{0.06f, 0, -0.06f, 0} * (plain.G - 0.45f));
        }
    }
    return New<Texture>(strip);
}

}  // namespace

Handle<SceneObject> LoadShowcase(HeadlessEngine& engine) {
    // Has to precede the markup, whose lamps use this template.
    engine.AddFiles({{"ShowcaseLamp.template", c_lamp}});
    const Handle<SceneObject> root = engine.LoadMarkup(c_scene);
    root->AddComponent<MeshRenderer>()->Mesh = Street();
    root->GetComponentInChildren<PostProcessVolume>()->ColorGrading.LookupTexture = DuskGrade();

    // Takes the first material of the first renderer at or below the named child, so the name must
    // be one from `c_scene`.
    const auto materialOf = [&](const char* name) {
        return root->FindChild(name)->GetComponentInChildren<MeshRenderer>()->Materials()[0];
    };
    materialOf("Marked")->Shader = Shader::Get("Character/Lit Indicator");
    materialOf("Leaving")->Shader = Shader::Get("Character/Lit Dissolve");
    materialOf("Leaving")->SetFloat("_Fade", 0.62f);

    // Replaces the settings as a whole: what is not named here falls back to its default, and the
    // result outlasts this call.
    RenderSettings::Current() = {.Skybox = Material::WithShader("Sky/Gradient"),
                                 .Fog = true,
                                 .FogColor = Color::FromRgb(0x8A6F80),
                                 .FogStart = 10,
                                 .FogEnd = 125};
    return root;
}

}  // namespace Testing
