/*
 * Turns pointer events into presses on evidence and characters, and into one drag at a time. A
 * press casts a ray from the main camera and remembers by pointer id what it hit, so that the
 * release reaches the same object wherever the pointer is by then. The first pointer to drag owns
 * the shared drag fields until it ends, and listeners read them from the handler that they are
 * passed. Presses and drags meet where a long drag cancels a character's tap.
 */
#include "game/location/street/InputHandler.h"

#include "core/types/Describe.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/Colliders.h"
#include "engine/scene/PerHost.h"
#include "engine/scene/Time.h"
#include "game/location/evidence/EvidenceItem.h"
#include "game/location/street/CharacterNode.h"
#include "game/shell/camera/MainCamera.h"

namespace Velmora {
namespace {

using namespace Engine;

/// In drag thresholds: how far a tap on a character may wander.
constexpr float c_tapTolerance = 4;

// Looks on the hit object itself, not on its parents, and gives null both for a miss and for an
// object without the component.
template <class T>
T* ComponentAt(Vec2 position, LayerMask layers) {
    const Handle<SceneObject> object = InputHandler::ObjectAt(position, layers);
    return object ? object->FindComponent<T>() : nullptr;
}

}  // namespace

DESCRIBE(InputHandler) {
    type.Base<Component>();
}

Handle<InputHandler> InputHandler::Instance() {
    return PerHost<Handle<InputHandler>>();
}

void InputHandler::OnCreate() {
    if (Instance()) return Owner().Destroy();
    PerHost<Handle<InputHandler>>() = this;
    Owner().KeepAcrossScenes();
}

Handle<SceneObject> InputHandler::ObjectAt(Vec2 position, LayerMask layers) {
    const auto rig = MainCamera::Instance();
    if (!rig || !rig->Camera->IsEnabled()) return {};
    const auto hit = Raycast(rig->Camera->ScreenToRay(position), layers);
    return hit ? &hit->Collider->Owner() : nullptr;
}

void InputHandler::OnPointerDown(const PointerEvent& event) {
    Press& press = _presses[event.PointerId];
    // Evidence is tried first and ends the search, so it wins even over a character nearer to the
    // camera.
    press.Evidence = ComponentAt<EvidenceItem>(event.Position, EvidencesLayer());
    if (press.Evidence) return press.Evidence->OnPointerDown();

    // The tutorial lifts the character that it points at onto a layer of its own.
    const LayerMask characters = LayerMask::Named("Characters") | LayerMask::Named("FTUECharacterOverlay");
    const Handle<SceneObject> hit = ObjectAt(event.Position, characters);
    if (!hit) return;
    _currentCharacterNode = press.Character = hit->GetComponentInParent<CharacterNode>();
    if (press.Character) press.Character->OnPointerDown();
}

void InputHandler::OnPointerUp(const PointerEvent& event) {
    const auto found = _presses.find(event.PointerId);
    if (found == _presses.end()) return;
    // A copy, because a reference would dangle once the entry is erased.
    const Press press = found->second;
    _presses.erase(found);
    if (press.Evidence) press.Evidence->OnPointerUp();
    if (press.Character) press.Character->OnPointerUp();
}

void InputHandler::OnBeginDrag(const PointerEvent& event) {
    if (_dragPointer) return;
    _dragPointer = event.PointerId;
    _dragStartTime = Time::UnscaledNow();
    DragStart = DragPosition = event.Position;
    OnDragStart.Raise(*this);
}

void InputHandler::OnDrag(const PointerEvent& event) {
    if (!Follow(event)) return;
    OnDragMove.Raise(*this);
    // The straight distance from the drag's start: with a threshold of 10 pixels, more than 40
    // cancels. Coming back does not restore the tap.
    if (_currentCharacterNode && glm::length(DragVector()) > c_tapTolerance * Input::DragThreshold()) {
        _currentCharacterNode->CancelButtonPress();
    }
}

void InputHandler::OnEndDrag(const PointerEvent& event) {
    if (!Follow(event)) return;
    _dragPointer.reset();
    OnDragEnd.Raise(*this);
}

bool InputHandler::Follow(const PointerEvent& event) {
    // With no drag under way the optional is empty and equals no id, so the event is refused.
    if (_dragPointer != event.PointerId) return false;
    DragPosition = event.Position;
    DragDuration = Time::UnscaledNow() - _dragStartTime;
    return true;
}

namespace Navigation {

DESCRIBE(EvidenceInputHandler) {
    type.Base<Component>();
}

void EvidenceInputHandler::OnPointerDown(const PointerEvent& event) {
    if (auto* item = ComponentAt<ISpecialEvidence>(event.Position, InputHandler::EvidencesLayer())) {
        item->OnPointerDown();
    }
}

}  // namespace Navigation
}  // namespace Velmora
