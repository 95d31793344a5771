/*
 * Applies the manager's two layer masks to the camera, canvas or raycaster beside it. It listens
 * while it is enabled and works out each state afresh from the masks, so nothing adds up between
 * calls.
 */
#include "client/ui/popups/PopupFilter.h"

#include "client/ui/popups/PopupManager.h"
#include "core/types/Describe.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"

namespace Kestrix::Sdk::UX::Popup {

using namespace Engine;

DESCRIBE(PopupFilter) {
    type.Base<Component>().FIELDS(DisableCamera, DisableCanvas, DisableRaycaster);
}

void PopupFilter::OnCreate() {
    // A switch stays on only if its component exists.
    if (DisableCamera) DisableCamera = bool(_camera = GetComponent<Camera>());
    if (DisableCanvas) DisableCanvas = bool(_canvas = GetComponent<Canvas>());
    if (DisableRaycaster) DisableRaycaster = bool(_raycaster = GetComponent<Raycaster>());
    if (_camera) _cullingMask = _camera->CullingMask;
}

void PopupFilter::OnEnable() {
    if (const auto manager = PopupManager::Instance()) manager->HideMaskUpdated.Add(this, &PopupFilter::CheckHideMask);
}

void PopupFilter::OnDisable() {
    if (const auto manager = PopupManager::Instance()) manager->HideMaskUpdated.RemoveAll(this);
}

void PopupFilter::CheckHideMask(LayerMask hideMask, LayerMask transitionMask) {
    // Starts from the mask stored at creation, so layers return once they are no longer hidden:
    // 0111 without 0010 gives 0101, and an empty hideMask gives 0111 again.
    if (DisableCamera && _camera) _camera->CullingMask = _cullingMask & ~hideMask;
    if (DisableCanvas && _canvas) _canvas->SetEnabled(!hideMask.Contains(Owner().Layer()));
    if (DisableRaycaster && _raycaster) _raycaster->SetEnabled(!transitionMask.Contains(Owner().Layer()));
}

}  // namespace Kestrix::Sdk::UX::Popup
