/*
 * Applies a popup's own lightmaps while it is open, and puts the stored scene settings back when
 * it closes.
 */
#include "game/ux/BakedLightPopupBase.h"

#include "core/types/Describe.h"
#include "engine/render/Texture.h"

namespace Velmora {

DESCRIBE(BakedLightPopupBase) {
    type.Base<PopupBase>().FIELDS(_lightmaps, _dirLightmaps);
}

void BakedLightPopupBase::OnOpen() {
    // Stored first, so that the settings kept are those from before the lightmaps change.
    StorePreviousSceneSettings();
    ApplyLightmaps(_lightmaps, _dirLightmaps);
    PopupBase::OnOpen();
}

void BakedLightPopupBase::OnClose() {
    if (_previousLightProbes) Engine::RenderSettings::Current().LightProbes = _previousLightProbes;
    RestorePreviousSceneSettings();
    PopupBase::OnClose();
}

}  // namespace Velmora
