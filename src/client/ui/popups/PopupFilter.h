#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Layers.h"

namespace Engine {
class Camera;
class Canvas;
class Raycaster;
}  // namespace Engine

namespace Kestrix::Sdk::UX::Popup {

/// Makes the camera, canvas or raycaster on its object give way to popups that hide layers. Input stops as soon as such
/// a popup is visible, drawing only while it is not in transition.
class PopupFilter final : public Engine::Component {
public:
    static void Describe(TypeBuilder<PopupFilter>& type);

    bool DisableCamera = false;
    bool DisableCanvas = false;
    bool DisableRaycaster = false;

    void CheckHideMask(Engine::LayerMask hideMask, Engine::LayerMask transitionMask);

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    Handle<Engine::Camera> _camera;
    Engine::LayerMask _cullingMask;
    Handle<Engine::Canvas> _canvas;
    Handle<Engine::Raycaster> _raycaster;
};

}  // namespace Kestrix::Sdk::UX::Popup
