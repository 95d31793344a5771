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
                {"WebTest", "test runner"},
                // A phone's layout helpers: a desktop window has no notch, and the kit's canvas and images scale and
                // cover by themselves.
                {"SafeareaMargins", "phone layout"},
                {"ScaleScreenByWidth", "phone layout"},
                {"FitImageWithAspect", "phone layout"},
                {"CameraScaler", "phone layout"},
                {"CameraScaleAdjuster", "phone layout"},
                // Render helpers for baked lightmaps, depth textures and post-processing layers, which this renderer
                // has no use for.
                {"RenderQueue", "renderer"},
                {"TemplateLightmapData", "renderer"},
                {"MaterialPropertyBlockTool", "renderer"},
                {"PostProcessCameraCutClear", "renderer"},
                {"RenderDepthTexture", "renderer"},
                // The scenes' light is set once: nothing animates it or overrides it for a camera.
                {"SceneShaderSettingsAnimator", "scene light"},
                {"SceneShaderSettingsCameraOverride", "scene light"},
                {"AnimationOffsetAdvanced", "no animator has its TransitToNext step"},
                {"FogChanger", "a look-development aid"},
                {"CopyPositionToObject", "camera framing that the rigs do"},
                {"DisableMainCameraUI", "camera framing that the rigs do"},
                // Kinds of input and text that the kit already covers: its buttons report themselves, its labels
                // take a key, the streets take taps through their input handlers and the map through its camera.
                {"ButtonAnalyticsSimple", "kit"},
                {"Button3D", "kit"},
                {"LocalizeString", "kit"},
                {"UITextLocalizer", "kit"},
                {"MapController", "kit"},
                {"SliderProgressBarAnimationEffect", "kit"},
                {"FadeOnScreenBorders", "kit"},
                {"MemorySlotView", "the memory screens show their slots as polaroids"},
                // No screen asks for a video or for a marker under the mouse.
                {"VideoPlayerPopup", "no video"},
                {"FingerPopup", "the mouse shows itself"},
                // The crowd keeps to its authored places and walks; no street has spawn areas or wanderers yet.
                {"UnitNavigatorRandomTarget", "crowd"},
                {"UnitSpawnAreas", "crowd"},
                // Ambient effects that no street, battle or effect template has been authored with yet: the sets are
                // single baked models without props of their own to switch or to play at random.
                {"EffectContainer", "effects"},
                {"EffectPower", "effects"},
                {"TurnRandomlyOn", "effects"},
                {"GenericAnimationController", "effects"},
                // A hit already shakes the camera by its skill's sequence.
                {"AnimationScreenShaker", "effects"},
                {"RotateToFaceCamera", "the name tags face the camera through FaceCamera"},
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
