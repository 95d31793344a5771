/*
 * Keeps one record per pointer that lives on from frame to frame. Pointer events write position
 * and phase into the record as they arrive. Once a frame the subclass reads the records in
 * `ControlUpdate`, and only then do the phases move on. A released pointer keeps its record with
 * the phase `None`, and `OnDisable` drops them all.
 */
#include "client/ui/input/ControlBase.h"

#include "core/types/Describe.h"

namespace Kestrix::Sdk::UX::Input {
namespace {

using Engine::PointerEvent;
using Engine::Vec2;
using enum PointerData::Phase;

void Press(PointerData& pointer, Vec2 position) {
    if (pointer.CurrentPhase == None) pointer.StartPos = position;
    pointer.CurrentPhase = pointer.CurrentPhase == None ? Started : Moving;
    pointer.IsDown = true;
    pointer.LastPos = std::exchange(pointer.Pos, position);
}

void EndFrame(PointerData& pointer) {
    // A move from 10 to 14 leaves `LastPos` at 10, so the pointer stays `Moving` and `LastPos`
    // becomes 14 below. If no event follows, the next frame finds both at 14 and makes it
    // `Stationary`.
    const bool hasStopped = pointer.CurrentPhase == Moving && pointer.LastPos == pointer.Pos;
    if (hasStopped || pointer.CurrentPhase == Started) pointer.CurrentPhase = Stationary;
    if (pointer.CurrentPhase == Ended) pointer.CurrentPhase = None;
    pointer.LastPos = pointer.Pos;
}

}  // namespace

DESCRIBE(ControlBase) {
    type.Base<Component>();
}

void ControlBase::SetPointerDown(int pointerId, Vec2 position) {
    Press(Track(pointerId), position);
}

void ControlBase::SetPointerUp(int pointerId, Vec2 position) {
    // Looks up without adding, so the release of an unknown pointer leaves no record.
    PointerData* pointer = _pointers.Find(pointerId);
    if (!pointer) return;
    pointer->IsDown = false;
    pointer->EndPos = position;
    pointer->CurrentPhase = Ended;
}

void ControlBase::OnPointerDown(const PointerEvent& event) {
    SetPointerDown(event.PointerId, event.Position);
}

void ControlBase::OnPointerUp(const PointerEvent& event) {
    SetPointerUp(event.PointerId, event.Position);
}

void ControlBase::OnBeginDrag(const PointerEvent& event) {
    // Only makes sure of a record; the phase changes with the first `OnDrag`. A drag whose record
    // `OnDisable` has dropped is ignored there.
    Track(event.PointerId);
}

void ControlBase::OnDrag(const PointerEvent& event) {
    if (PointerData* pointer = _pointers.Find(event.PointerId)) Press(*pointer, event.Position);
}

void ControlBase::OnEndDrag(const PointerEvent& event) {
    SetPointerUp(event.PointerId, event.Position);
}

List<PointerData> ControlBase::GetPresses() const {
    return _pointers.Values().Where([](const PointerData& pointer) { return pointer.CurrentPhase != None; });
}

void ControlBase::OnDisable() {
    _pointers.Clear();
}

void ControlBase::OnUpdate() {
    ControlUpdate();
    for (auto& [id, pointer] : _pointers) EndFrame(pointer);
}

PointerData& ControlBase::Track(int pointerId) {
    return _pointers.GetOrAdd(pointerId, {.Id = pointerId});
}

}  // namespace Kestrix::Sdk::UX::Input
