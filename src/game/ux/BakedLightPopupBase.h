#pragma once

#include "engine/render/RenderSettings.h"
#include "game/ux/Popups.h"
#include "game/ux/look/SceneSettings.h"

namespace Velmora {

/// A screen with a lit stage of its own. When it closes, the scene has its sky, fog and light probes back.
class BakedLightPopupBase : public PopupBase {
public:
    static void Describe(TypeBuilder<BakedLightPopupBase>& type);

    /// Unlike a plain opening, this notes the light probes before the popup's scene can replace them.
    template <std::derived_from<BakedLightPopupBase> T>
    static void OpenBakedLightPopup(OpenFlags openFlags, Action<T&> callback = {}) {
        Popups().Open<T>(openFlags, [callback, probes = Engine::RenderSettings::Current().LightProbes](T& popup) {
            if (callback) callback(popup);
            static_cast<BakedLightPopupBase&>(popup)._previousLightProbes = probes;
        });
    }

    void OnOpen() override;
    void OnClose() override;

    void StorePreviousSceneSettings() { _previousSceneSettings = PopupHelper::SceneSetting(); }
    void RestorePreviousSceneSettings() const { PopupHelper::SetSceneSetting(_previousSceneSettings); }

private:
    List<Shared<Engine::Texture>> _lightmaps;
    List<Shared<Engine::Texture>> _dirLightmaps;
    Shared<Engine::LightProbes> _previousLightProbes;
    SceneSettings _previousSceneSettings;
};

}  // namespace Velmora
