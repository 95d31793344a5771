/*
 * Draws small scenes and compares single pixels, whole pictures or counts of draw calls with what
 * the geometry and the colours demand. The fixture gives a screen of 200 x 200 and the camera Eye;
 * a test adds squares, patches and settings, and TakePicture() renders the result for reading.
 * Graphics::Stop() drops what the graphics library holds, and the next picture builds it anew,
 * which the tests use both to prove that content survives and to get a picture free of anything
 * kept. Tests with a real window stop the graphics, open the window and start them again, so that
 * they draw with its context.
 */
#include <GLES3/gl3.h>
#include <SDL_video.h>
#include <gmock/gmock.h>

#include <functional>
#include <ranges>

#include "engine/assets/Resources.h"
#include "engine/platform/Application.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Window.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawSurface.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PostProcessing.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Texture.h"
#include "engine/render/frame/EffectChain.h"
#include "engine/render/gl/Program.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/Time.h"
#include "support/engine/HeadlessEngine.h"
#include "support/engine/Pictures.h"

namespace Engine {
namespace {

using Testing::TakePicture;

// Leaves room for the rounding of blends, but not for a frame whose alpha is below 255. The
// mismatch is told as red, green, blue and alpha.
MATCHER_P(Shows, rgb, "") {
    *result_listener << "is " << int(arg.R) << ' ' << int(arg.G) << ' ' << int(arg.B) << ' ' << int(arg.A);
    return Testing::ColorDistance(arg, Color32::From(Color::FromRgb(rgb))) <= 3 && arg.A == 255;
}

// A rectangle of one colour on a surface that shows itself. Declaring one is enough for it to
// appear in the next picture; the list stays open to the test, which may change its batches
// between pictures.
struct Patch final : DrawSurface {
    Patch(SurfacePlacement where, Rect area, Color color) : Where(where) {
        List.AddRect(area, Color32::From(color));
        Show();
    }
    SurfacePlacement Placement() const override { return Where; }
    const DrawList& Geometry() override { return List; }

    SurfacePlacement Where;
    DrawList List;
};

/// A screen of 200 x 200 and a camera at the origin, to which a unit at distance 10 is 10 pixels.
class FrameTest : public Testing::EngineTest {
protected:
    // The size is put back afterwards because it is static and would otherwise reach the tests
    // that follow.
    FrameTest() { Screen::SetSize({200, 200}); }
    ~FrameTest() override { Screen::SetSize({1280, 720}); }

    static Camera& AddCamera(float depth, CameraClear clear, LayerMask mask) {
        Camera& camera = *SceneObject::Create("Camera")->AddComponent<Camera>();
        // With 90 degrees, half the height of the view equals the distance. A point (x, y) at
        // distance z thus falls on pixel (100 + 100x / z, 100 + 100y / z), and most positions
        // below are worked out from this.
        camera.FieldOfView = 90;
        camera.Depth = depth;
        camera.Clear = clear;
        camera.CullingMask = mask;
        return camera;
    }

    /// The graphics library's name for it, once it is bound.
    static GLuint GraphicsNameOf(const Texture& texture) {
        GLint name = 0;
        // The query answers for the active texture unit, so the name is right only directly after
        // Bind(). Callers take the name while the texture is in use and later ask glIsTexture()
        // about it, which tells whether it was deleted without binding it again.
        texture.Bind();
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &name);
        return GLuint(name);
    }

    // Adds a quad with a side of the given size, centred on the position and facing the camera.
    // Size 4 at distance 10 covers 40 pixels. The square gets a material of its own, so its colour
    // does not reach other squares. The scene owns the object, and the reference is good only as
    // long as that scene.
    static MeshRenderer& AddSquare(Vec3 position, float size, Color color, std::string_view shader = "Unlit/Opaque") {
        MeshRenderer& square = *SceneObject::Create("Square")->AddComponent<MeshRenderer>();
        square.Owner().SetLocalPose(position, {}, Vec3(size));
        square.Mesh = Mesh::Quad();
        square.SetMaterials({Material::WithShader(shader)});
        square.Materials()[0]->SetColor("_Color", color);
        return square;
    }

    // The effects are set on the volume that is returned, while the layer beside it on the camera
    // is what a test asks for when it resets their history.
    PostProcessVolume& AddPostProcessing() {
        Eye.Owner().AddComponent<PostProcessLayer>();
        return *Eye.Owner().AddComponent<PostProcessVolume>();
    }

    static int CountLit(const Picture& picture) {
        return int(std::ranges::count_if(picture.Pixels(), [](Color32 pixel) { return pixel.R > 20; }));
    }

    // Made after the base class, which the creation of a scene object needs, and before the body
    // of the constructor sets the size of the screen.
    Camera& Eye = AddCamera(0, CameraClear::Color, LayerMask::Of(0));
};

TEST_F(FrameTest, EveryShaderCompilesPlainAndWithEveryFeature) {
    Testing::StartGraphics();
    for (const Shared<Shader>& shader : Shader::All()) {
        // No feature, and every bit set, so that code behind any of the switches is compiled at
        // least once.
        for (const Gl::Features features : {0u, ~0u}) EXPECT_NO_THROW(Gl::Program(*shader, features)) << shader->Name();
    }
}

// What it draws is kept whatever the clock and the lights say.
TEST_F(FrameTest, AStillShaderThatReadsTheClockOrTheLightsIsRefused) {
    Testing::StartGraphics();
    for (const auto& [source, uniform] : {std::pair{"Sky.glsl", "uTime"}, {"Lit.glsl", "uAmbientSky"}}) {
        Shader shader;
        shader.SetName("Still/Wrong");
        shader.SourceFile = source;
        // A still shader promises that its picture does not depend on the time or the lights. The
        // program checks the promise when it is built, and its message names both the shader and
        // the uniform, so that the culprit can be found.
        shader.Still = true;
        EXPECT_THAT([&] { Gl::Program(shader, 0); },
                    testing::ThrowsMessage<InvalidOperationException>(
                        testing::AllOf(testing::HasSubstr("Still/Wrong"), testing::HasSubstr(uniform))))
            << source;
    }
}

TEST_F(FrameTest, PointsAreDrawnWhereTheCameraSaysTheyAre) {
    // The scale of 2 must not change what the camera sees, so the point below is placed by
    // position and rotation alone.
    Eye.Owner().SetLocalPose({3, 2, -1}, Euler(10, 20, 0), Vec3(2));
    // The part below the screen is cut off: 150 x 150 pixels remain, from (50, 0). The point lies
    // at (5, -2, 10) before the camera, so it falls at 50 + 150 * 0.75 = 162.5 and 150 * 0.4 = 60.
    // The z on the screen is the distance of 10.
    Eye.Viewport = {0.25f, -0.5f, 0.75f, 1.25f};
    const Vec3 point = Eye.Owner().Position() + Eye.Owner().Rotation() * Vec3(5, -2, 10);
    AddSquare(point, 1, Color::Red);

    const Vec3 onScreen = Eye.WorldToScreen(point);
    EXPECT_LT(glm::distance(onScreen, Vec3(162.5f, 60, 10)), 0.01f);
    EXPECT_THAT(TakePicture().At(162, 60), Shows(0xFF0000));
    EXPECT_LT(glm::distance(Eye.ScreenToWorld(onScreen), point), 0.001f);
    EXPECT_TRUE(Eye.ScreenToRay(onScreen).HitSphere(point, 0.01f));
    // A point behind the camera is told by its negative z.
    EXPECT_LT(Eye.WorldToViewport(Eye.Owner().Position() - Eye.Owner().Forward()).z, 0);

    Mat4 wider = Eye.Projection();
    // Half the scale in x brings the point from half way to the right edge to a quarter of the
    // way: 0.5 + 0.25 / 2 = 0.625 of the viewport, which is pixel 50 + 150 * 0.625 = 143.
    wider[0][0] /= 2;
    Eye.SetProjection(wider);
    EXPECT_NEAR(Eye.WorldToViewport(point).x, 0.625f, 0.001f);
    EXPECT_THAT(TakePicture().At(143, 60), Shows(0xFF0000));
}

TEST_F(FrameTest, CamerasAndTheirSurfacesInterleaveByDepth) {
    Camera& popup = AddCamera(50.001f, CameraClear::DepthOnly, LayerMask::Of(5));
    // Its empty mask lets it draw no object; it is there for the surface that hangs on it, at
    // depth 50.
    Camera& panel = AddCamera(50, CameraClear::DepthOnly, {});
    Eye.Background = Color::FromRgb(0x202020);
    AddSquare({0, 0, 5}, 8, Color::Red);
    // Farther away than the red square and yet drawn over it, since the popup camera clears the
    // depth first. It covers pixels 70 to 130, the red one 20 to 180.
    AddSquare({0, 0, 20}, 12, Color::Green).Owner().SetLayer(5);
    const Patch under({SurfaceSpace::Camera, &panel}, {40, 40, 120, 120}, Color::Blue);
    // Created before the black overlay and still drawn over it, because the sort order decides and
    // not the order of creation.
    const Patch top({.SortOrder = 1}, {95, 95, 10, 10}, Color::White.WithAlpha(0.5f));
    const Patch overlay({}, {90, 90, 20, 20}, Color::Black);

    const Picture picture = TakePicture();
    // Along the middle row, from the edge inwards: the background, the red square, the panel's
    // blue surface from 40, the popup's green square from 70, the black overlay from 90 and the
    // half white patch on it from 95.
    for (const auto& [x, rgb] :
         {std::pair(10, 0x202020), {30, 0xFF0000}, {50, 0x0000FF}, {80, 0x00FF00}, {92, 0}, {100, 0x808080}}) {
        EXPECT_THAT(picture.At(x, 100), Shows(rgb)) << x;
    }
    // Now the popup comes just before the panel, whose surface covers its square.
    popup.Depth = 49.999f;
    EXPECT_THAT(TakePicture().At(80, 100), Shows(0x0000FF));
}

TEST_F(FrameTest, AWorldLabelLiesUnderTheCanvasOfACameraThatComesAfterIt) {
    Camera& hud = AddCamera(50, CameraClear::DepthOnly, {});
    // It reaches from pixel 20 to 180, so it passes under the button at 80 to 120 and is seen on
    // both sides of it.
    const Patch label({.Space = SurfaceSpace::World, .Matrix = Compose({0, 0, 10}, {}, Vec3(1))}, {-8, -1, 16, 2},
                      Color::Red);
    const Patch button({SurfaceSpace::Camera, &hud}, {80, 80, 40, 40}, Color::Blue);
    const Picture picture = TakePicture();
    EXPECT_THAT(picture.At(40, 100), Shows(0xFF0000));
    EXPECT_THAT(picture.At(100, 100), Shows(0x0000FF));
}

TEST_F(FrameTest, FiguresOverTheFrameAreDrawnWhereTheirCameraSeesThem) {
    Eye.Background = Color::FromRgb(0x202020);
    Camera& popup = AddCamera(1, CameraClear::DepthOnly, LayerMask::Of(5));
    AddSquare({-5, -6, 10}, 2, Color::Red).Owner().SetLayer(5);
    AddSquare({6, 4, 10}, 4, Color::Green).Owner().SetLayer(5);
    struct Square {
        glm::ivec2 Center;
        int Half;
        std::uint32_t Rgb;
    };
    // Apart, where only the parts of the frame round them are drawn anew; then in a corner of the screen, at half the
    // scale.
    for (const auto& [viewport, squares] :
         {std::pair(Rect{0, 0, 1, 1}, std::array{Square{{50, 40}, 10, 0xFF0000}, Square{{160, 140}, 20, 0x00FF00}}),
          {Rect{0.5f, 0.5f, 0.5f, 0.5f}, {Square{{125, 120}, 5, 0xFF0000}, Square{{180, 170}, 10, 0x00FF00}}}}) {
        // At full size, (-5, -6) at distance 10 falls on pixel (50, 40). In the upper right
        // quarter it falls on (100 + 25, 100 + 20), and the sides are halved as well.
        popup.Viewport = viewport;
        const Picture picture = TakePicture();
        for (const auto& [center, half, rgb] : squares) {
            EXPECT_THAT(picture.At(center.x, center.y), Shows(rgb));
            for (const glm::ivec2& step : {glm::ivec2(1, 0), {-1, 0}, {0, 1}, {0, -1}}) {
                // Two pixels to either side of each edge. Inside, a miss would mean that a figure
                // was cut off by too small a part of the frame; outside, that the part drawn anew
                // left a mark on the background. The edge itself may be a blend and is left alone.
                const glm::ivec2 inside = center + step * (half - 2), outside = center + step * (half + 2);
                EXPECT_THAT(picture.At(inside.x, inside.y), Shows(rgb)) << inside.x << ' ' << inside.y;
                EXPECT_THAT(picture.At(outside.x, outside.y), Shows(0x202020)) << outside.x << ' ' << outside.y;
            }
        }
    }
}

TEST_F(FrameTest, TransparentThingsBlendBackToFrontAndAreHiddenByOpaqueOnes) {
    // Created first but nearer than the sign, so drawing in the order of creation would put the
    // blue over the red. Back to front, half red over blue gives 0x80007F at the centre.
    AddSquare({0, 0, 10}, 8, Color::Red.WithAlpha(0.5f), "Unlit/Transparent");
    const Patch sign({.Space = SurfaceSpace::World, .Matrix = Compose({0, 0, 12}, {}, Vec3(1))}, {-9, -1, 18, 2},
                     Color::Blue);
    // Opaque, at distance 8, and so at pixels 150 to 175, where it hides the end of the sign that
    // reaches to 175. The sign is seen alone at 38, left of the red square that starts at 60.
    AddSquare({5, 0, 8}, 2, Color::Green);

    const Picture picture = TakePicture();
    EXPECT_THAT(picture.At(100, 100), Shows(0x80007F));
    EXPECT_THAT(picture.At(162, 100), Shows(0x00FF00));
    EXPECT_THAT(picture.At(38, 100), Shows(0x0000FF));
}

TEST_F(FrameTest, ListsDrawTexturesUprightWithTheirUpdatesAndScissors) {
    const auto glyphs = New<Texture>(2, 2, TextureFormat::Alpha);
    // Sets the lower left of four texels; the others are still zero, which leaves the opposite
    // corner black. A picture that came out upside down or mirrored would have the green
    // elsewhere.
    glyphs->SetPixels({0, 0, 1, 1}, Bytes{255});
    Patch patch({}, {0, 0, 200, 200}, Color::Green);
    patch.List.Batches[0].Texture = glyphs;
    EXPECT_THAT(TakePicture().At(10, 10), Shows(0x00FF00));
    EXPECT_THAT(TakePicture().At(190, 190), Shows(0));

    // The texture has been uploaded by now, so this change has to reach the graphics library on
    // its own. An alpha of 128 over black halves the green.
    glyphs->SetPixels({1, 1, 1, 1}, Bytes{128});
    // Cuts off the 20 columns at the left, so the corner that was green is now empty.
    patch.List.Batches[0].Scissor = PixelRect{20, 0, 180, 200};
    EXPECT_THAT(TakePicture().At(190, 190), Shows(0x008000));
    EXPECT_THAT(TakePicture().At(10, 10), Shows(0));
    // The two bytes suit an area of 2 x 1, but it starts at x = 1 in a texture 2 wide and reaches
    // past the edge.
    EXPECT_THROW(glyphs->SetPixels({1, 1, 2, 1}, Bytes{1, 2}), ArgumentException);
}

TEST_F(FrameTest, OnlyTheVisibleFrontsOfALargeMeshAreDrawn) {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;
    // 6000 triangles in a row, one to a unit. At distance 10 the view is 20 units wide, and a
    // triangle covers half of 10 x 10 pixels, so about 20 * 50 = 1000 pixels are lit.
    for (int x = -3000; x < 3000; ++x) {
        for (const Vec2& corner : {Vec2(0, 0), Vec2(0, 1), Vec2(1, 0)}) {
            indices.push_back(vertices.size());
            vertices.push_back({.Position = Vec3(corner + Vec2(x, 0), 0)});
        }
    }
    MeshRenderer& fence = AddSquare({0, 0, 10}, 1, Color::Red);
    fence.Mesh = New<Mesh>(vertices, std::vector<std::vector<std::uint32_t>>{indices});
    // Behind the camera, where it must add nothing to the count.
    AddSquare({0, 0, -10}, 1, Color::Red);

    const Picture picture = TakePicture();
    EXPECT_NEAR(CountLit(picture), 1000, 300);
    // Far below 6000, so the mesh is drawn in parts and those out of view are left out; the bound
    // is loose because a part reaches beyond the screen.
    EXPECT_LE(Graphics::LastFrame().Triangles, 1200);

    // A negative scale turns the winding of the triangles round. Unless the culling is turned
    // round too, their fronts would be taken for backs and vanish.
    fence.Owner().SetLocalScale({-1, 1, 1});
    EXPECT_GT(CountLit(TakePicture()), 0) << "a mirror image keeps its fronts";
    // Half a turn shows the camera the backs, which are culled.
    fence.Owner().SetLocalPose({0, 0, 10}, Euler(0, 180, 0), Vec3(1));
    EXPECT_EQ(CountLit(TakePicture()), 0);
}

TEST_F(FrameTest, EdgesAreSmoothAndDepthOfFieldWorksWithEitherAntiAliasing) {
    AddSquare({-0.5f, 0, 1}, 0.5f, Color::Red).Owner().SetLocalEulerAngles({0, 0, 20});
    AddSquare({10, 0, 20}, 10, Color::Red);
    AddPostProcessing().DepthOfField = {.Enabled = true, .FocusDistance = 1, .Aperture = 2, .FocalLength = 85};
    DepthOfField& lens = Eye.GetComponent<PostProcessVolume>()->DepthOfField;
    // Between the black of the background and full red, which happens only on an edge that was
    // smoothed.
    const auto isBlend = [](Color32 pixel) { return pixel.R > 30 && pixel.R < 225; };

    Testing::StartGraphics();
    for (const auto antiAliasing : {Graphics::AntiAliasing::Multisample, Graphics::AntiAliasing::Filter}) {
        // Both ways of smoothing are run through both states of the lens, since depth of field
        // reads the depth and must cope with a multisampled frame as with a plain one.
        Graphics::SetAntiAliasing(antiAliasing);
        lens.Enabled = false;
        EXPECT_GT(std::ranges::count_if(TakePicture().Pixels(), isBlend), 100);
        // The far square ends at pixel 175, so 172 is pure red while sharp and takes in some of
        // the black once blurred. The near square lies at distance 1, where the lens is focused.
        EXPECT_THAT(TakePicture().At(172, 100), Shows(0xFF0000));

        lens.Enabled = true;
        EXPECT_THAT(TakePicture().At(26, 100), Shows(0xFF0000)) << "in focus";
        EXPECT_LT(TakePicture().At(172, 100).R, 230);
    }
}

TEST_F(FrameTest, APropertyComesFromTheRendererThenTheMaterialThenTheGlobals) {
    MeshRenderer& square = AddSquare({0, 0, 10}, 4, Color::White);
    // Replaces the material of AddSquare(), which has a colour of its own, by one without, so that
    // the global colour can show.
    square.SetSharedMaterials({Material::WithShader("Unlit/Opaque")});
    // Copied while the material is shared. Materials() below then gives the first square its own
    // copy, which is why the twin stays red when green is set.
    const Handle<MeshRenderer> twin = Instantiate(Handle(&square), {-5, 0, 10}, {});

    ShaderGlobals().SetColor("_Color", Color::Red);
    EXPECT_THAT(TakePicture().At(100, 100), Shows(0xFF0000));
    square.Materials()[0]->SetColor("_Color", Color::Green);
    EXPECT_THAT(TakePicture().At(100, 100), Shows(0x00FF00));
    square.Properties = TextForm<PropertyBlock>::Parse("_Color = #0000FF; _Glow=0");
    EXPECT_THAT(TakePicture().At(100, 100), Shows(0x0000FF));
    EXPECT_THAT(TakePicture().At(50, 100), Shows(0xFF0000)) << "the twin's material is untouched";
}

TEST_F(FrameTest, ATextureScrollsByItsOffset) {
    Picture stripes(4, 1, {255, 0, 0, 255});
    // Two texels of each colour, so that pixel 50, at a quarter of the width, falls between two of
    // the same colour and filtering cannot mix them.
    stripes.At(2, 0) = stripes.At(3, 0) = {0, 0, 255, 255};
    const auto texture = New<Texture>(stripes);
    texture->Repeats = true;
    Material& material = *AddSquare({0, 0, 10}, 20, Color::White).Materials()[0];
    material.SetTexture("_MainTex", texture);
    EXPECT_THAT(TakePicture().At(50, 100), Shows(0xFF0000));
    // Pixel 50 read at 0.25; with 1.5 added it reads at 1.75, which repeats as 0.75 and is blue.
    material.SetTextureOffset("_MainTex", material.GetTextureOffset("_MainTex") + Vec2(1.5f, 0));
    EXPECT_THAT(TakePicture().At(50, 100), Shows(0x0000FF));
}

TEST_F(FrameTest, ATextureFromAFileGivesItsPixelsAgainAfterTheUploadForReadingChangesAndNewContexts) {
    Picture halves(2, 1, {255, 0, 0, 255});
    halves.At(1, 0) = {0, 0, 255, 255};
    const auto texture = Texture::FromFile(halves.EncodePng());
    AddSquare({0, 0, 10}, 20, Color::White).Materials()[0]->SetTexture("_MainTex", texture);
    const auto expectHalves = [](std::uint32_t left, std::uint32_t right) {
        const Picture picture = TakePicture();
        EXPECT_THAT(picture.At(50, 100), Shows(left));
        EXPECT_THAT(picture.At(150, 100), Shows(right));
    };
    expectHalves(0xFF0000, 0x0000FF);
    // Asked for after the upload, when the texture must still be able to give its pixels.
    EXPECT_EQ(texture->ToPicture().At(1, 0), (Color32{0, 0, 255, 255}));

    const Color32 green{0, 255, 0, 255};
    // The view takes the four bytes from R on, so it relies on Color32 holding its channels in a
    // row.
    texture->SetPixels({0, 0, 1, 1}, {&green.R, 4});
    expectHalves(0x00FF00, 0x0000FF);
    // The new context needs a new upload. It must carry the change to the left half, and so cannot
    // simply be what the file holds.
    Graphics::Stop();
    expectHalves(0x00FF00, 0x0000FF);
}

TEST_F(FrameTest, ATextureOfPixelsThatItsOwnerKeepsShowsAChangeOnceToldWhereAndAfterANewContext) {
    const auto pixels = std::make_shared<Bytes>(Bytes{0, 0});
    // The texture shares this memory instead of copying it. The owner writes to it directly and
    // has to tell with Changed() which area is new.
    const auto texture = New<Texture>(2, 1, TextureFormat::Alpha, pixels);
    AddSquare({0, 0, 10}, 20, Color::White).Materials()[0]->SetTexture("_MainTex", texture);
    const auto halves = [] {
        const Picture picture = TakePicture();
        return std::pair(picture.At(50, 100).R > 128, picture.At(150, 100).R > 128);
    };
    EXPECT_EQ(halves(), std::pair(false, false));
    (*pixels)[1] = 255;
    EXPECT_EQ(halves(), std::pair(false, false)) << "uploaded, and not told of the change";
    // Tells of the right texel only.
    texture->Changed({1, 0, 1, 1});
    EXPECT_EQ(halves(), std::pair(false, true));
    (*pixels)[0] = 255;
    // The left texel was changed without a word, yet it shows after the restart, since a new
    // context takes the whole of the owner's memory.
    Graphics::Stop();
    Testing::StartGraphics();
    EXPECT_EQ(halves(), std::pair(true, true));
    // Pixels that belong to the owner are changed there, so SetPixels() refuses even an area that
    // fits.
    EXPECT_THROW(texture->SetPixels({0, 0, 1, 1}, Bytes{0}), InvalidOperationException);
}

TEST_F(FrameTest, ATextureLeftUndrawnGivesBackItsMemoryAndIsUploadedAgainWhenNextDrawn) {
    // Larger than a band of an upload, with a top half of its own.
    Picture halves(512, 512, {255, 0, 0, 255});
    for (int y = 256; y < 512; ++y) {
        for (int x = 0; x < 512; ++x) halves.At(x, y) = {0, 0, 255, 255};
    }
    MeshRenderer& square = AddSquare({0, 0, 10}, 20, Color::White);
    const auto expectHalves = [] {
        const Picture picture = TakePicture();
        EXPECT_THAT(picture.At(100, 50), Shows(0xFF0000));
        EXPECT_THAT(picture.At(100, 150), Shows(0x0000FF));
    };
    // One is made from a file and the other from pixels in memory, so that both ways of getting
    // the content back for a second upload are tried.
    for (const Shared<Texture>& texture : {Texture::FromFile(halves.EncodePng()), New<Texture>(halves)}) {
        square.Materials()[0]->SetTexture("_MainTex", texture);
        expectHalves();
        // Noted while the texture is surely uploaded. The handle in the loop keeps the object
        // alive throughout, so if the name goes, it goes because the texture lay idle.
        const GLuint name = GraphicsNameOf(*texture);

        square.Owner().SetActive(false);
        Headless.RunFor(Texture::IdleSeconds / 2);
        TakePicture();
        EXPECT_TRUE(glIsTexture(name));
        // The extra second carries the two waits past IdleSeconds, even if halving it rounds down.
        Headless.RunFor(Texture::IdleSeconds / 2 + 1);
        TakePicture();
        EXPECT_FALSE(glIsTexture(name));

        square.Owner().SetActive(true);
        expectHalves();
    }
}

TEST_F(FrameTest, AFileDamagedPartWayThroughItsUploadIsDrawnAsThePlaceholderWhole) {
    // Several bands of an upload, of which the first come out of the file whole.
    Picture picture(512, 512, {0, 0, 255, 255});
    Bytes file = picture.EncodePng();
    // The start of the file stays sound, so the damage shows itself only once part of the picture
    // has been read.
    file.resize(file.size() * 3 / 4);
    const Shared<Texture> damaged = Texture::FromFile(file);
    MeshRenderer& square = AddSquare({0, 0, 10}, 20, Color::White);
    square.Materials()[0]->SetTexture("_MainTex", damaged);
    const Picture drawn = TakePicture();
    EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr("damaged")));

    // What the damaged texture now claims to hold, drawn as an ordinary texture, must match the
    // first drawing pixel by pixel. A band of blue left over from before the damage was met would
    // differ. The mipmap setting is copied because it changes the filtering.
    const Shared<Texture> placeholder = New<Texture>(damaged->ToPicture());
    placeholder->Mipmaps = damaged->Mipmaps;
    square.Materials()[0]->SetTexture("_MainTex", placeholder);
    EXPECT_TRUE(std::ranges::equal(drawn.Pixels(), TakePicture().Pixels()));
    EXPECT_EQ(damaged->ToPicture().At(0, 0), (Color32{255, 0, 255, 255}));
}

TEST_F(FrameTest, AfterASceneIsReplacedOnlyWhatTheLastFrameDrewStaysUploadedUntilTheNewSceneSettles) {
    Headless.AddFiles({{"scenes/Next.scene", "<Scene/>"}});
    const auto texture = [] { return New<Texture>(Picture(4, 4, {255, 0, 0, 255})); };
    // These handles outlive the scene, so the textures are not destroyed with it; what is tested
    // is when their uploads are let go.
    const Shared<Texture> shown = texture(), hidden = texture();
    MeshRenderer& square = AddSquare({0, 0, 10}, 20, Color::White);
    square.Materials()[0]->SetTexture("_MainTex", hidden);
    TakePicture();
    const GLuint hiddenName = GraphicsNameOf(*hidden);
    square.Materials()[0]->SetTexture("_MainTex", shown);
    // Puts half a second between the last drawing of the hidden texture and that of the shown one.
    Headless.RunFor(0.5);
    TakePicture();
    const GLuint shownName = GraphicsNameOf(*shown);

    Scenes::Load("Next");
    Headless.RunFrame();
    TakePicture();
    // The first frame of the new scene frees what the frame before the load did not draw. The next
    // one frees the rest, as the new scene has had its chance to use it and did not.
    EXPECT_FALSE(glIsTexture(hiddenName)) << "idle for less than its time, but shown only by the scene that went";
    EXPECT_TRUE(glIsTexture(shownName)) << "shown by the last frame before the load";
    Headless.RunFrame();
    TakePicture();
    EXPECT_FALSE(glIsTexture(shownName));
}

TEST_F(FrameTest, AReplacementBeforeTheEngineRestartsLeavesTheNextRunsTexturesAlone) {
    Headless.AddFiles({{"scenes/Next.scene", "<Scene/>"}});
    // Lets the clock run on before the replacement, so that a time or frame remembered from this
    // run would stand out against the fresh one.
    Headless.RunFor(3);
    Scenes::Load("Next");
    Headless.RunFrame();
    TakePicture();

    Headless.Restart();
    // Eye belongs to the run before the restart and is not used from here on.
    AddCamera(0, CameraClear::Color, LayerMask::Of(0));
    MeshRenderer& square = AddSquare({0, 0, 10}, 20, Color::White);
    const Shared<Texture> texture = New<Texture>(Picture(4, 4, {255, 0, 0, 255}));
    square.Materials()[0]->SetTexture("_MainTex", texture);
    TakePicture();
    const GLuint name = GraphicsNameOf(*texture);
    square.Owner().SetActive(false);
    for (int frame = 0; frame < 3; ++frame) {
        Headless.RunFrame();
        TakePicture();
    }
    EXPECT_TRUE(glIsTexture(name)) << "undrawn for three frames, with no scene replaced since the restart";
}

TEST_F(FrameTest, FadeDissolvesFromWholeToNothing) {
    Material& material = *AddSquare({0, 0, 10}, 10, Color::White, "Character/Lit").Materials()[0];
    // Drawn with the plain shader as the measure: the dissolving one must give the very same
    // pixels while no fade is set.
    const Picture whole = TakePicture();
    material.Shader = Shader::Get("Character/Lit Dissolve");
    EXPECT_TRUE(std::ranges::equal(TakePicture().Pixels(), whole.Pixels()));
    material.SetFloat("_Fade", 0.45f);
    // The square covers 100 x 100 pixels, so at 0.45 somewhat less than half of 10,000 should be
    // left. The pattern decides the exact count, hence the wide margin.
    EXPECT_NEAR(CountLit(TakePicture()), 5000, 2000);
    material.SetFloat("_Fade", 0);
    EXPECT_EQ(CountLit(TakePicture()), 0);
}

TEST_F(FrameTest, LightsLightmapsAndFogShadeASurface) {
    // It fills the screen. Pixel 50 looks at x = -5, where the third light is, and pixel 150 at x
    // = 5, where the green one is.
    MeshRenderer& wall = AddSquare({0, 0, 10}, 20, Color::White, "Environment/Lit");
    Headless.LoadMarkup(R"(
        <Object><Light type="Ambient" color="black"/><Light type="Rim" intensity="0"/><Light color="#800000"/></Object>
        <Object position="5 0 9.5"><Light type="Point" color="#00FF00" range="3"/></Object>
        <Object position="-5 0 9.5"><Light type="Point" range="3" cullingMask="UI"/></Object>)");
    // Only the directional light counts here: the point light beside it is masked to the UI layer,
    // and would brighten the red if its mask were ignored.
    EXPECT_THAT(TakePicture().At(50, 100), Shows(0x800000));
    EXPECT_GT(TakePicture().At(150, 100).G, 200);

    RenderSettings& settings = RenderSettings::Current();
    // The lightmap takes the place of the red light, and its value is doubled: 64 gives 128, or
    // 0x80.
    settings.Lightmaps = {{New<Texture>(Picture(1, 1, {0, 0, 64, 255})), {}}};
    wall.LightmapIndex = 0;
    EXPECT_THAT(TakePicture().At(50, 100), Shows(0x000080));

    settings.Fog = true;
    settings.FogColor = Color::Red;
    // At depth 10 the fog has (10 - 5) / (25 - 5) = 0.25 of the colour: red is 0.25 * 255 = 0x40
    // and blue 0.75 * 128 = 0x60. The depth counts and not the straight line to the pixel, which
    // is longer.
    settings.FogStart = 5;
    settings.FogEnd = 25;
    EXPECT_THAT(TakePicture().At(50, 100), Shows(0x400060));
}

TEST_F(FrameTest, AnAuthoredSkyShowsBehindTheSceneOfASkyCamera) {
    Headless.AddFiles({{"Night.asset", R"(<Material shader="Sky/Gradient"
        properties="_ZenithColor=#0000FF; _GroundColor=#00FF00; _SunColor=0; _Stars=0; _Clouds=0"/>)"}});
    RenderSettings::Current().Skybox = Resources::Require<Material>("Night");
    // Far away, at pixels 95 to 105, to show that the sky lies behind even what is distant.
    AddSquare({0, 0, 900}, 90, Color::Red);
    // The sky material is set, but a camera that clears to a colour must not draw it.
    EXPECT_THAT(TakePicture().At(100, 199), Shows(0));

    Eye.Clear = CameraClear::Sky;
    const Picture picture = TakePicture();
    EXPECT_THAT(picture.At(100, 199), Shows(0x0000FF));
    EXPECT_THAT(picture.At(100, 100), Shows(0xFF0000));
    EXPECT_THAT(picture.At(100, 0), Shows(0x00FF00));
}

TEST_F(FrameTest, ShadowsShareOneDrawAndFadeWithTheirCasters) {
    Eye.Background = Color::White;
    std::vector<Shared<Material>> materials;
    for (const float x : {-5.f, 5.f}) {
        MeshRenderer& caster = AddSquare({x, -5, 10}, 1, Color::White, "Character/Lit Dissolve");
        caster.Owner().AddComponent<BlobShadow>()->Radius = 3;
        // With the casters themselves out of the picture, whatever is dark is shadow, and the one
        // draw call counted below covers both shadows.
        caster.SetEnabled(false);
        materials.push_back(caster.Materials()[0]);
    }
    EXPECT_LT(TakePicture().At(150, 50).R, 140);
    EXPECT_EQ(Graphics::LastFrame().DrawCalls, 1);

    // Fading out one caster takes away its own shadow and leaves the other, although they share a
    // draw.
    materials[1]->SetFloat("_Fade", 0);
    EXPECT_THAT(TakePicture().At(150, 50), Shows(0xFFFFFF));
    EXPECT_LT(TakePicture().At(50, 50).R, 140);
}

TEST_F(FrameTest, ParticlesGrowWithTheirObjectAndMayStayBehindInTheWorld) {
    const Handle<SceneObject> emitter = Headless.LoadMarkup(R"(<Object position="0 0 10" scale="100">
        <ParticleSystem emissionRate="0" burst="1" radius="0" startSpeed="0" startSize="0.04" variation="0" fadeIn="0"
            hardness="1" startColor="#FF0000" worldSpace="true"/></Object>)");
    // The burst must have gone off before the object moves, or the particle would be born at the
    // new place.
    Headless.RunFrames(2);
    emitter->SetPosition({50, 0, 10});
    // A size of 0.04 under a scale of 100 makes 4 units, a disc with a radius of 20 pixels. Pixel
    // 116 lies inside it. (117, 117) lies within 20 along both axes but about 25 from the centre,
    // so it is lit only if the particle is drawn as a square.
    EXPECT_THAT(TakePicture().At(116, 100), Shows(0xFF0000));
    EXPECT_THAT(TakePicture().At(117, 117), Shows(0));
}

TEST_F(FrameTest, OnlyWhatGlowsBlooms) {
    Eye.Background = Color::Black;
    AddSquare({-5, 0, 10}, 2, Color::Red * 0.8f);
    AddSquare({5, 0, 10}, 2, Color::Red * 0.8f).Materials()[0]->SetFloat("_Glow", 1);
    AddPostProcessing().Bloom.Enabled = true;
    const Picture picture = TakePicture();
    // Both points lie 4 pixels outside a square, the left one ending at 40 and the right one at
    // 160, so light there can only be bloom.
    EXPECT_THAT(picture.At(36, 100), Shows(0));
    EXPECT_GT(picture.At(164, 100).R, 15);
}

TEST_F(FrameTest, GradingVignetteGrainAndImageEffectsApplyInTurn) {
    Eye.Background = Color::FromRgb(0xC08040);
    Picture redForBlue(4, 2);
    // A table of 2 x 2 x 2 colours laid out flat: red runs within a block of two texels, green by
    // rows and blue from block to block. Here the first and last channels are swapped, so 0xC08040
    // becomes 0x4080C0.
    for (int i = 0; i < 8; ++i)
        redForBlue.At(i % 4, i / 4) = Color32::From({float(i / 2 % 2), float(i / 4), float(i % 2), 1});
    PostProcessVolume& volume = AddPostProcessing();
    const Shared<Texture> lookup = New<Texture>(redForBlue);
    volume.ColorGrading = {true, 1, lookup};
    EXPECT_THAT(TakePicture().At(100, 100), Shows(0x4080C0));
    // Half way between 0xC08040 and 0x4080C0 is 0x80 in each channel.
    volume.ColorGrading.Contribution = 0.5f;
    EXPECT_THAT(TakePicture().At(100, 100), Shows(0x808080)) << "half graded";
    volume.ColorGrading.Contribution = 1;
    // The next frame grades with a table that was written to, and with another one.
    Picture same(4, 2);
    for (int i = 0; i < 8; ++i)
        same.At(i % 4, i / 4) = Color32::From({float(i % 2), float(i / 4), float(i / 2 % 2), 1});
    // The texture stays the same object while its pixels become the table that changes nothing.
    // Grading has to notice the new content and not go on with what it made of the old.
    lookup->SetPixels(same.Area(),
                      ByteView(reinterpret_cast<const std::uint8_t*>(same.Pixels().data()), same.Pixels().size() * 4));
    EXPECT_THAT(TakePicture().At(100, 100), Shows(0xC08040));
    volume.ColorGrading = {true, 1, New<Texture>(Picture(4, 2, {0, 255, 0, 255}))};
    EXPECT_THAT(TakePicture().At(100, 100), Shows(0x00FF00));

    volume.ColorGrading = {true, 1, New<Texture>(redForBlue)};
    volume.Vignette = {true, 0.5f, 0.5f};
    // The corner had a blue of 0xC0 before the vignette darkened it.
    EXPECT_LT(TakePicture().At(0, 0).B, 0x60);

    Eye.Owner().AddComponent<ImageEffect>()->Material = Material::WithShader("Effects/Scrim");
    for (const char* name : {"_SCRIMOPACITY", "_SCREENPOSINFRONT"}) ShaderGlobals().SetFloat(name, 1);
    // 0.4 of 200 is pixel 80, where the scrim leaves the picture as it was, while 130 lies far
    // enough away to be dark.
    for (const char* name : {"_SCREENPOSNORMALIZEDX", "_SCREENPOSNORMALIZEDY"}) ShaderGlobals().SetFloat(name, 0.4f);
    EXPECT_THAT(TakePicture().At(80, 80), Shows(0x4080C0));
    EXPECT_LT(TakePicture().At(130, 130).B, 0x50);

    volume.Grain.Enabled = true;
    const Handle<PostProcessLayer> layer = Eye.GetComponent<PostProcessLayer>();
    // Starts the grain from its beginning whatever was drawn before, so that the second reset can
    // bring back exactly the first picture. Without a reset, the next frame has other grain.
    layer->ResetHistory();
    const Picture first = TakePicture();
    EXPECT_FALSE(std::ranges::equal(TakePicture().Pixels(), first.Pixels()));
    layer->ResetHistory();
    EXPECT_TRUE(std::ranges::equal(TakePicture().Pixels(), first.Pixels()));
}

TEST_F(FrameTest, EffectsThatChangeNoPixelAreLeftOut) {
    PostProcessVolume& volume = AddPostProcessing();
    volume.ColorGrading = {true, 0, New<Texture>(Picture(4, 2))};
    // So small an opening blurs nothing by as much as a pixel, and the chain can leave the lens
    // out although it is enabled.
    volume.DepthOfField = {.Enabled = true, .FocusDistance = 10, .Aperture = 2000, .FocalLength = 50};
    Testing::StartGraphics();
    Device device;
    EXPECT_TRUE(EffectChain(device, Eye, false).IsEmpty())
        << "no share of grading, and a lens that is sharp throughout";

    volume.DepthOfField.Aperture = 2;
    // With a wide opening the lens counts, and it is the effect that needs the depth of the scene.
    EXPECT_TRUE(EffectChain(device, Eye, false).NeedsDepth());
    volume.DepthOfField.Enabled = false;
    volume.ColorGrading.Contribution = 0.5f;
    EXPECT_FALSE(EffectChain(device, Eye, false).IsEmpty());
}

TEST_F(FrameTest, EachFrameReachesTheWindowUpright) {
    AddSquare({0, 5, 10}, 4, Color::Red);
    // Keeps the driver loaded: what it holds when it is unloaded with the window counts as leaked.
    Testing::StartGraphics();
    Graphics::Stop();
    const Window window({.Size = glm::ivec2(200, 200), .Offscreen = true});
    Graphics::Start();
    Headless.RunFrame();
    Graphics::Present(200, 200);

    Color32 pixel;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // OpenGL reads rows from the bottom. The square is centred at (100, 150), so an image that
    // reached the window upside down would have it at 50 and show black here.
    glReadPixels(100, 150, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, &pixel);
    EXPECT_THAT(pixel, Shows(0xFF0000));
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    // Stopped while the window, which is destroyed at the end of the scope, still holds the
    // context that the graphics were started with.
    Graphics::Stop();
}

// The material is taken by value, so the coroutine owns a share in it while it waits; a reference
// could outlive what it refers to.
Routine TurnGreenAfter(Shared<Material> material, float seconds) {
    co_await Seconds(seconds);
    material->SetColor("_Color", Color::Green);
}

// A minimised window costs a software renderer as much as one in front, and shows nobody anything.
TEST_F(FrameTest, AWindowThatNobodyCanSeeIsDrawnNothingWhileItsFramesGoOn) {
    MeshRenderer& square = AddSquare({0, 0, 10}, 4, Color::Red);
    Testing::StartGraphics();
    Graphics::Stop();
    Window window({.Size = glm::ivec2(200, 200), .Offscreen = true});
    Graphics::Start();
    // As the game's loop runs a frame.
    const auto frame = [&] {
        window.PollEvents();
        Headless.RunFrame();
        Graphics::Present(200, 200);
        window.Present();
    };
    const auto shown = [] {
        Color32 pixel;
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glReadPixels(100, 100, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, &pixel);
        return pixel;
    };
    frame();
    frame();
    ASSERT_THAT(shown(), Shows(0xFF0000));

    // What minimising does to a window, for one on no display, which cannot be minimised.
    SDL_HideWindow(SDL_GL_GetCurrentWindow());
    // Due half way through the 30 frames below, so it can finish only if the engine's time goes on
    // while nothing is drawn.
    square.StartRoutine(TurnGreenAfter(square.Materials()[0], 0.5f));
    const float start = Time::Now();
    for (int count = 0; count < 30; ++count) frame();
    EXPECT_TRUE(Application::IsHidden());
    // 30 frames make one second, at 1/30 s each.
    EXPECT_NEAR(Time::Now() - start, 1, 0.01f);
    EXPECT_EQ(square.Materials()[0]->GetColor("_Color"), Color::Green) << "the routine went on";
    // The window still holds the red of the last frame drawn, though the material has long been
    // green.
    EXPECT_THAT(shown(), Shows(0xFF0000)) << "no frame was drawn";

    SDL_ShowWindow(SDL_GL_GetCurrentWindow());
    // A single frame is enough after the window comes back: its events are polled first, so the
    // same frame is drawn again.
    frame();
    EXPECT_FALSE(Application::IsHidden());
    EXPECT_THAT(shown(), Shows(0x00FF00));
    Graphics::Stop();
}

// Copying each frame into the window would cost a software renderer as much as a full-screen pass.
TEST_F(FrameTest, OnceTheWindowHasShownAFrameOfItsSizeTheNextOnesAreDrawnStraightIntoItAndLookTheSame) {
    Eye.Background = Color::FromRgb(0x404040);
    // A tilted edge, bloom, a vignette, a second camera and a half transparent surface: the things
    // most likely to come out differently when the target is the window instead of a buffer of the
    // engine's own.
    AddSquare({-1, 0, 10}, 4, Color::Red).Owner().SetLocalEulerAngles({0, 0, 20});
    PostProcessVolume& volume = AddPostProcessing();
    volume.Bloom.Enabled = true;
    volume.Vignette = {true, 0.5f, 0.5f};
    AddCamera(50, CameraClear::DepthOnly, LayerMask::Of(5));
    AddSquare({4, 2, 10}, 3, Color::Green, "Environment/Lit").Owner().SetLayer(5);
    const Patch over({.SortOrder = 1}, {60, 20, 50, 30}, Color::White.WithAlpha(0.5f));

    Testing::StartGraphics();
    Graphics::Stop();
    const Window window({.Size = glm::ivec2(200, 200), .Offscreen = true});
    Graphics::Start(Graphics::Drawing::OnDemand);
    const auto shown = [] {
        Picture picture(200, 200);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glReadPixels(0, 0, 200, 200, GL_RGBA, GL_UNSIGNED_BYTE, picture.Pixels().data());
        return picture;
    };
    const auto clearWindow = [] {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glClearColor(0, 0, 1, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    };
    const auto drawn = [&] {
        // Filling the window with pure blue, which the scene does not contain, makes it plain
        // whether the frame went into the window or elsewhere.
        clearWindow();
        Graphics::DrawFrame();
        return shown();
    };
    const auto blue = [](const Picture& picture) {
        return std::ranges::all_of(picture.Pixels(), [](Color32 pixel) { return pixel == Color32{0, 0, 255, 255}; });
    };

    EXPECT_TRUE(blue(drawn())) << "out of sight until the window has shown a frame";
    // Copies the frame over, and tells the size that the window shows. From here on a frame of 200
    // x 200 may be drawn straight into it.
    Graphics::Present(200, 200);
    const Picture copied = shown();
    EXPECT_FALSE(blue(copied));

    // Drawn into the window, a texture coordinate may round the other way, and a pixel on an edge may fall to its
    // neighbour.
    const auto differences = [&](const Picture& picture) {
        // Of 40,000 pixels, at most 20 may differ from the copied frame by more than rounding.
        return std::ranges::count_if(std::views::iota(std::size_t{0}, copied.Pixels().size()), [&](std::size_t i) {
            return Testing::ColorDistance(picture.Pixels()[i], copied.Pixels()[i]) > 2;
        });
    };
    EXPECT_LE(differences(drawn()), 20) << "drawn into the window before it is shown";
    EXPECT_LE(differences(Graphics::Capture()), 20);

    // Until it is shown again, what a hidden window holds is undefined.
    Application::SetHidden(true);
    // Wipes the window, so that a capture that merely read it back would come out blue.
    clearWindow();
    EXPECT_LE(differences(Graphics::Capture()), 20) << "captured while hidden";
    EXPECT_TRUE(blue(shown())) << "not drawn into the window while it is hidden";
    Application::SetHidden(false);
    Graphics::Present(200, 200);
    EXPECT_LE(differences(shown()), 20) << "shown again";

    // The window was last shown at 100 x 100, so frames of 200 x 200 must go back to being drawn
    // out of sight.
    Graphics::Present(100, 100);
    EXPECT_TRUE(blue(drawn())) << "a frame of another size than the window's";
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    Graphics::Stop();
}

// A still camera keeps what it sees of the scenery that does not change, and draws only what moves over it.
TEST_F(FrameTest, KeptSceneryLooksAsIfDrawnAnewAndAnyChangeToItShowsInTheNextFrame) {
    Eye.KeepsStillScenery = true;
    // It covers pixels 70 to 130 and the figure behind it about 108 to 142, so the figure shows
    // only to the right of 130.
    MeshRenderer& scenery = AddSquare({0, 0, 10}, 6, Color::FromRgb(0x806040), "Environment/Baked");
    const auto lightmap = New<Texture>(Picture(2, 2, {160, 200, 240, 255}));
    scenery.Materials()[0]->SetTexture("_MainTex", lightmap);
    // Half behind the scenery, where the kept depth must hide it.
    SceneObject& figure = AddSquare({3, 0, 12}, 4, Color::Red).Owner();
    // Stopping the graphics throws away whatever was kept, so this picture is the measure of what
    // a frame should look like. It also means that keeping starts from nothing afterwards.
    const auto anew = [] {
        Graphics::Stop();
        return TakePicture();
    };
    const auto same = [](const Picture& a, const Picture& b) { return std::ranges::equal(a.Pixels(), b.Pixels()); };
    const auto kept = [] { return Graphics::LastFrame().KeptDrawCalls; };
    // A smaller square in the memory of the one that it replaces, with the same part, place and material.
    const auto replaceMesh = [&] {
        // The arrays are built before the old mesh is let go, and the new mesh is made right
        // after, so that it is likely to get the same address. A change recognised by the address
        // alone would then be missed and the old, larger square shown.
        std::vector<MeshVertex> corners;
        for (const Vec2& corner : {Vec2(0, 0), Vec2(0, 1), Vec2(1, 1), Vec2(1, 0)})
            corners.push_back({.Position = Vec3(corner - 0.5f, 0) / 2.f, .Normal = -Axis::Forward, .UV = corner});
        std::vector<std::vector<std::uint32_t>> parts{{0, 1, 2, 0, 2, 3}};
        const Mesh* old = scenery.Mesh.Get();
        scenery.Mesh = {};
        scenery.Mesh = New<Mesh>(std::move(corners), parts);
        // The address sanitizer holds freed memory back, so only a plain build can show a reused address.
#if !__has_feature(address_sanitizer)
        EXPECT_EQ(scenery.Mesh.Get(), old) << "the memory was not reused, and the test shows nothing";
#else
        static_cast<void>(old);
#endif
    };

    // Seen tells whether the change alters the picture, KeepsScenery whether the kept copy may
    // still be used after it. The changes add up, each being made on top of the ones before, and
    // none may change the number of triangles.
    const struct {
        std::string_view Change;
        std::function<void()> Make;
        bool Seen = true;
        bool KeepsScenery = false;
    } changes[] = {
        {"what moves", [&] { figure.SetLocalPosition({3, 1, 13}); }, true, true},
        {"the scenery's colour", [&] { scenery.Materials()[0]->SetColor("_Color", Color::FromRgb(0x4080C0)); }},
        {"its texture's pixels", [&] { lightmap->SetPixels({0, 0, 1, 1}, Bytes{40, 40, 40, 255}); }},
        {"its place", [&] { scenery.Owner().SetLocalPosition({-1, 0, 10}); }},
        {"its mesh", replaceMesh},
        {"the camera", [&] { Eye.Owner().SetLocalPosition({0.5f, 0, 0}); }},
        {"the background", [&] { Eye.Background = Color::FromRgb(0x203040); }},
        {"the window's size", [] { Screen::SetSize({160, 200}); }},
        {"the fog", [] { RenderSettings::Current().Fog = true; }},
        // Set every frame by the game, and read by no still shader.
        {"the clock", [] { ShaderGlobals().SetFloat("_unscaledTime", 12.5f); }, false, true},
    };
    Picture before = anew();
    const int triangles = Graphics::LastFrame().Triangles;
    for (const auto& [change, make, seen, keepsScenery] : changes) {
        // The second frame keeps the scenery, and the third shows what was kept.
        for (int frame = 0; frame < 3; ++frame) EXPECT_TRUE(same(TakePicture(), before)) << "kept, before " << change;
        EXPECT_EQ(kept(), 1) << "before " << change;
        EXPECT_EQ(Graphics::LastFrame().Triangles, triangles) << "what was kept counts as drawn";
        make();
        const Picture after = TakePicture();
        // A change to the scenery, or to how it is seen, must drop the copy in the very next
        // frame. Moving the figure or setting the clock must not, or nothing would be gained by
        // keeping.
        EXPECT_EQ(kept(), keepsScenery ? 1 : 0) << change;
        EXPECT_EQ(!same(after, before), seen) << change;
        // The real test of correctness: with or without the copy, the frame is the one that is
        // drawn from nothing.
        EXPECT_TRUE(same(after, anew())) << change;
        before = after;
    }
    RenderSettings::Current().Fog = false;
}

// Only round what it draws over the kept scenery is a kept frame filtered anew: the sky, and a still item drawn with
// the transparent ones, which is not kept.
TEST_F(FrameTest, WhatAKeptFrameDrawsOverTheSceneryLooksAsIfDrawnAnew) {
    Headless.AddFiles({{"Night.asset", R"(<Material shader="Sky/Gradient" properties="_ZenithColor=#0000FF"/>)"}});
    RenderSettings::Current().Skybox = Resources::Require<Material>("Night");
    Eye.KeepsStillScenery = true;
    const auto lightmap = New<Texture>(Picture(2, 2, {160, 200, 240, 255}));
    // The square without a queue is drawn with the opaque ones at pixels 50 to 90, the other as
    // transparent at 110 to 150. Both use a still shader, but just the first is kept, hence the
    // one kept draw call.
    for (const std::optional<int> queue : {std::optional<int>(), std::optional(RenderQueues::Transparent)}) {
        Material& material =
            *AddSquare({queue ? 3.f : -3.f, 0, 10}, 4, Color::White, "Environment/Baked").Materials()[0];
        material.SetTexture("_MainTex", lightmap);
        material.RenderQueue = queue;
    }
    for (const CameraClear clear : {CameraClear::Color, CameraClear::Sky}) {
        Eye.Clear = clear;
        // Enough frames to make the copy and show it, so that the picture taken next is surely a
        // kept one.
        for (int frame = 0; frame < 3; ++frame) TakePicture();
        const Picture kept = TakePicture();
        EXPECT_EQ(Graphics::LastFrame().KeptDrawCalls, 1);
        Graphics::Stop();
        EXPECT_TRUE(std::ranges::equal(kept.Pixels(), TakePicture().Pixels())) << "clearing to " << int(clear);
    }
}

// A kept frame draws no scenery, yet the textures that its programs read stay uploaded.
TEST_F(FrameTest, TheTexturesOfKeptSceneryStayUploaded) {
    Eye.KeepsStillScenery = true;
    const auto texture = New<Texture>(Picture(2, 2, {160, 200, 240, 255}));
    AddSquare({0, 0, 10}, 6, Color::White, "Environment/Baked").Materials()[0]->SetTexture("_MainTex", texture);
    TakePicture();
    const GLuint name = GraphicsNameOf(*texture);
    // Twice the time after which an idle texture is let go, with a picture each second. The
    // scenery itself is not drawn in the kept frames, so those have to count as use of its
    // textures.
    for (int second = 0; second < 2 * Texture::IdleSeconds; ++second) {
        Headless.RunFor(1);
        TakePicture();
    }
    EXPECT_EQ(Graphics::LastFrame().KeptDrawCalls, 1);
    EXPECT_TRUE(glIsTexture(name));
}

// The copy is held only for a camera that keeps, and let go in the first frame that does not keep it: a camera that
// keeps again then makes it anew, which it would not need to if the copy had been held.
TEST_F(FrameTest, OnlyACameraThatKeepsItsSceneryHoldsACopyOfIt) {
    AddSquare({0, 0, 10}, 6, Color::White, "Environment/Baked");
    const auto keptOver = [](int frames) {
        std::vector<int> kept;
        for (int frame = 0; frame < frames; ++frame) {
            TakePicture();
            kept.push_back(Graphics::LastFrame().KeptDrawCalls);
        }
        return kept;
    };
    EXPECT_THAT(keptOver(3), testing::ElementsAre(0, 0, 0)) << "a camera that does not keep";
    Eye.KeepsStillScenery = true;
    // The first frame draws the scenery, the second draws it once more into the copy, and the
    // third shows the copy.
    EXPECT_THAT(keptOver(3), testing::ElementsAre(0, 0, 1));

    Eye.KeepsStillScenery = false;
    // One frame without keeping is enough to lose the copy; had it been held, the count below
    // would start with 1.
    EXPECT_THAT(keptOver(1), testing::ElementsAre(0));
    Eye.KeepsStillScenery = true;
    EXPECT_THAT(keptOver(3), testing::ElementsAre(0, 0, 1)) << "after a frame that did not keep";

    Eye.SetEnabled(false);
    TakePicture();
    Eye.SetEnabled(true);
    EXPECT_THAT(keptOver(3), testing::ElementsAre(0, 0, 1)) << "after a frame without the camera";
}

TEST_F(FrameTest, WithoutGraphicsAFrameRunsAndWhatWasDrawnBeforeDrawsAgain) {
    AddSquare({0, 0, 10}, 4, Color::White)
        .Materials()[0]
        ->SetTexture("_MainTex", New<Texture>(Picture(1, 1, {0, 255, 0, 255})));
    TakePicture();
    Graphics::Stop();
    Headless.RunFrame();
    // With no graphics a capture still gives a picture, black and opaque, instead of failing.
    EXPECT_THAT(Graphics::Capture().At(100, 100), Shows(0));
    EXPECT_THAT(TakePicture().At(100, 100), Shows(0x00FF00));
}

TEST_F(FrameTest, AMeshTakesBackEveryPartOfItsVerticesWhenTheGraphicsStop) {
    std::vector<MeshVertex> vertices;
    // Every field gets a value of its own that is not its default, so one that is lost or swapped
    // with another on the way back shows.
    for (const Vec2& corner : {Vec2(0, 0), Vec2(0, 1), Vec2(1, 0)}) {
        vertices.push_back({.Position = Vec3(corner, 0),
                            .Normal = {0.6f, 0, -0.8f},
                            .Emission = 0.25f,
                            .Color = {10, 20, 30, 40},
                            .UV = corner * 0.5f,
                            .LightmapUV = {0.125f, 0.375f},
                            .Joints = {1, 2, 3, 4},
                            .Weights = {0.4f, 0.3f, 0.2f, 0.1f}});
    }
    MeshRenderer& triangle = AddSquare({0, 0, 10}, 4, Color::White);
    triangle.Mesh = New<Mesh>(vertices, std::vector<std::vector<std::uint32_t>>{{0, 1, 2}});
    TakePicture();
    // After the upload the copy in memory is dropped, so the vertices compared below can only have
    // been read back from the graphics library before it stopped.
    ASSERT_TRUE(triangle.Mesh->Vertices().empty()) << "only the graphics library holds them";

    Graphics::Stop();
    const std::vector<MeshVertex>& back = triangle.Mesh->Vertices();
    // An assertion, not an expectation, since the loop indexes both lists by the size of one.
    ASSERT_EQ(back.size(), vertices.size());
    for (std::size_t i = 0; i < back.size(); ++i) {
        // Compared without tolerance: the vertices must come back exactly as they were given, or
        // repeated restarts would wear them down.
        EXPECT_EQ(back[i].Position, vertices[i].Position);
        EXPECT_EQ(back[i].Normal, vertices[i].Normal);
        EXPECT_EQ(back[i].Emission, vertices[i].Emission);
        EXPECT_EQ(back[i].Color, vertices[i].Color);
        EXPECT_EQ(back[i].UV, vertices[i].UV);
        EXPECT_EQ(back[i].LightmapUV, vertices[i].LightmapUV);
        EXPECT_EQ(back[i].Joints, vertices[i].Joints);
        EXPECT_EQ(back[i].Weights, vertices[i].Weights);
    }
}

}  // namespace
}  // namespace Engine
