#include <iostream>

#include "assetbuild/Check.h"
#include "assetbuild/Reach.h"
#include "client/ui/popups/PopupBase.h"

namespace {

/// The components and screens that are described but placed nowhere on purpose. Keep it short: whatever a player
/// should meet belongs in a scene.
AssetBuild::ReachRules Rules() {
    return {.Screens = &Types::Get(typeid(Kestrix::Sdk::UX::Popup::PopupBase)),
            .KeptUnplaced = {
                // The toolkit's view-model binding: the game's screens set their widgets in code.
                {"Mvi*", "binding kit"},
                // Started by a test harness from outside, never by the game itself.
                {"KxSceneTestRunner", "test runner"},
                {"KxTestRunnerHelper", "test runner"},
                {"WebTest", "a probe of the network that nothing depends on"},
                // A phone's layout helpers. A desktop window has no notch, the main camera rig keeps the scenes'
                // width on narrow windows itself, and a picture covers its place through the layout's aspectMode.
                {"SafeareaMargins", "no notch"},
                {"ScaleScreenByWidth", "the rig's own aspect correction"},
                {"CameraScaler", "the rig's own aspect correction"},
                {"CameraScaleAdjuster", "the rig's own aspect correction"},
                {"FitImageWithAspect", "aspectMode"},
                // Render helpers for what this renderer does otherwise: a material's queue and a renderer's
                // properties are written in its file, the sets bake their light into their texture, no picture
                // blends with earlier frames, and no image effect reads the scene's depth.
                {"RenderQueue", "renderer"},
                {"MaterialPropertyBlockTool", "renderer"},
                {"TemplateLightmapData", "renderer"},
                {"PostProcessCameraCutClear", "renderer"},
                {"RenderDepthTexture", "renderer"},
                // The scenes' light is set once: nothing animates it or overrides it for a camera.
                {"SceneShaderSettingsAnimator", "scene light"},
                {"SceneShaderSettingsCameraOverride", "scene light"},
                {"FogChanger", "a look-development aid, green to red by default"},
                // Nothing asks for them: no animator has a TransitToNext step, no scene copies one object's place
                // to another or switches the main camera off as it opens.
                {"AnimationOffsetAdvanced", "no TransitToNext"},
                {"CopyPositionToObject", "no user"},
                {"DisableMainCameraUI", "no user"},
                // Kinds of input and text that the kit already covers: every button reports its presses itself, the
                // labels take a key, the streets take taps through their input handlers and the map, which is a
                // scene and not a picture, through its camera.
                {"ButtonAnalyticsSimple", "kit"},
                {"Button3D", "kit"},
                {"LocalizeString", "kit"},
                {"UITextLocalizer", "kit"},
                {"MapController", "kit"},
                // The case button counts its intel up on a slider; no screen counts an image's fill up.
                {"ProgressBarAnimationEffect", "no user"},
                {"FadeOnScreenBorders", "no label is meant to fade at the window's edges"},
                {"MemorySlotView", "no screen makes such slots: the memory screens show theirs as cards"},
                // No screen asks for a video or for a marker under the mouse.
                {"VideoPlayerPopup", "no video"},
                {"FingerPopup", "the mouse shows itself"},
                // The crowd keeps to its spots, and nothing asks the spawn areas for a place.
                {"UnitNavigatorRandomTarget", "crowd"},
                {"UnitSpawnAreas", "crowd"},
                // No effect is given a power other than the one it is authored with, so a particle system carries
                // its values itself.
                {"EffectPower", "effects"},
            }};
}

}  // namespace

int main(int argc, char** argv) try {
    if (argc != 3) throw std::runtime_error("usage: check_assets BUILD_FOLDER SOURCE_FOLDER");
    const AssetBuild::Layout layout{argv[1]};
    std::vector<std::string> problems = AssetBuild::Check(layout);
    for (std::string& problem : AssetBuild::CheckReach(layout, argv[2], Rules()))
        problems.push_back(std::move(problem));
    for (const std::string& problem : problems) std::cerr << problem << '\n';
    return problems.empty() ? 0 : 1;
} catch (const std::exception& error) {
    std::cerr << error.what() << '\n';
    return 1;
}
