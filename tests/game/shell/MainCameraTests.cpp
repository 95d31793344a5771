/*
 * Exercises the camera rig from its template: one instance, default lens values, the projection
 * for different screen shapes, and the scene look in force. The fixture loads the rig before each
 * test, and the helpers reach it through the global instance. Settings objects loaded beside it
 * change the shared render settings and the rig's volume by being enabled and disabled.
 */
#include "engine/render/Camera.h"
#include "engine/render/PostProcessing.h"
#include "engine/render/RenderSettings.h"
#include "game/shell/camera/MainCamera.h"
#include "game/shell/camera/SceneCameraSettings.h"
#include "support/engine/UiTest.h"

namespace Velmora {
namespace {

using namespace Engine;

class MainCameraTest : public Testing::UiTest {
protected:
    MainCameraTest() { Headless.LoadMarkup(R"(<Use template="shell/MainCamera"/>)"); }

    static MainCamera& Rig() { return *MainCamera::Instance(); }
    static PostProcessVolume& Look() { return *Rig().PostProcessMainVolume; }

    Handle<SceneObject> AddSettings(const std::string& attributes) {
        return Headless.LoadMarkup("<Object><SceneCameraSettings " + attributes + "/></Object>");
    }
};

TEST_F(MainCameraTest, ASecondRigOnlyHandsOverItsPose) {
    const Handle<MainCamera> first = MainCamera::Instance();
    const auto second = Headless.LoadMarkup(R"(<Use template="shell/MainCamera" position="1 2 3" fieldOfView="30"/>)");
    // The second rig gives its pose and field of view to the first and is then destroyed, after
    // which its handle tests false.
    Headless.RunFrames(2);

    EXPECT_FALSE(second);
    EXPECT_EQ(MainCamera::Instance(), first);
    EXPECT_EQ(Rig().Position(), Vec3(1, 2, 3));
    EXPECT_EQ(Rig().FTUECamera->FieldOfView, 30);
}

TEST_F(MainCameraTest, ALensThatIsNotGivenTakesDefaults) {
    // Neither 0.5 nor 0.05 turns up in the result: values this small count as not given, and 45
    // and 5 are used instead.
    Rig().LookAt({}, {}, 0.5f, 0.05f, 2, 85, {});
    EXPECT_EQ(Rig().OverlayCamera->FieldOfView, 45);
    EXPECT_EQ(Look().DepthOfField.FocusDistance, 5);

    AddSettings(R"(cameraData.depthOfFieldFocusDistance="12")");
    Rig().LookAt({}, {}, 50, 0, 2, 85, {});
    // With scene settings present, their focus distance of 12 takes the place of the fixed
    // default.
    EXPECT_EQ(Look().DepthOfField.FocusDistance, 12);
}

TEST_F(MainCameraTest, ANarrowScreenKeepsTheHorizontalView) {
    Rig().SetFieldOfView(60);
    Screen::SetSize({1024, 768});
    Headless.RunFrame();
    // A field of 60 degrees gives a vertical scale of 1 / tan(30) = 1.7321. On 4:3 the horizontal
    // scale is held at 0.9738, that of a screen about 1.7787 wide to 1 high, so the vertical one
    // becomes 0.9738 * 4 / 3 = 1.2984. The FTUE camera is not adjusted.
    EXPECT_NEAR(Rig().Camera->Projection()[0][0], 0.9738, 1e-3);
    EXPECT_NEAR(Rig().OverlayCamera->Projection()[1][1], 1.2984, 1e-3);
    EXPECT_NEAR(Rig().FTUECamera->Projection()[1][1], 1.7321, 1e-3);

    Screen::SetSize({2000, 1000});
    Headless.RunFrame();
    // At 2:1 the screen is wider than that shape, so the vertical field stays as it was set.
    EXPECT_NEAR(Rig().Camera->Projection()[1][1], 1.7321, 1e-3);
}

TEST_F(MainCameraTest, TheLatestEnabledLookIsInForceAndAnOverrideCanBeUndone) {
    const auto street = AddSettings(R"(fogEnabled="true" cameraData.bloomIntensity="2")");
    const auto skycar = AddSettings(R"(cameraData.bloomIntensity="3")");
    EXPECT_FALSE(RenderSettings::Current().Fog);
    street->SetActive(false);
    // Enabling it again makes it the latest, ahead of the one loaded after it.
    street->SetActive(true);
    EXPECT_EQ(Look().Bloom.Intensity, 2);
    street->SetActive(false);
    EXPECT_EQ(Look().Bloom.Intensity, 3);

    const Color bloom = Look().Bloom.Color;
    // A clear colour in an override means no colour given, so the bloom colour stays, as does the
    // intensity that the override leaves out.
    Rig().ApplyOverrideSceneCameraSettings({.VignetteEnabled = true, .BloomColor = Color::Clear});
    EXPECT_TRUE(Look().Vignette.Enabled);
    EXPECT_EQ(Look().Bloom.Color, bloom);
    EXPECT_EQ(Look().Bloom.Intensity, 3);
    Rig().RestoreOverrideSceneCameraSettings();
    EXPECT_FALSE(Look().Vignette.Enabled);

    street->SetActive(true);
    // No override is in force here, so restoring must not disturb the look just enabled.
    Rig().RestoreOverrideSceneCameraSettings();
    EXPECT_EQ(Look().Bloom.Intensity, 2);
    EXPECT_TRUE(RenderSettings::Current().Fog);

    // The look that was in force before comes back when the one above it goes, though it is disabled itself.
    street->SetActive(false);
    EXPECT_EQ(Look().Bloom.Intensity, 3);
    skycar->SetActive(false);
    EXPECT_EQ(Look().Bloom.Intensity, 2);
    EXPECT_EQ(Location::SceneCameraSettings::Instance(), street->GetComponent<Location::SceneCameraSettings>());
}

}  // namespace
}  // namespace Velmora
