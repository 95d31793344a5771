#pragma once

#include "engine/input/PointerHandlers.h"
#include "engine/scene/Component.h"

namespace Kestrix::Sdk::UX::Input {

/// A finger or a mouse button, in screen pixels.
struct PointerData {
    enum class Phase { None, Started, Stationary, Moving, Ended };

    Engine::Vec2 Delta() const { return Pos - LastPos; }

    Phase CurrentPhase = Phase::None;
    int Id = 0;
    Engine::Vec2 Pos{}, LastPos{}, StartPos{}, EndPos{};
    bool IsDown = false;
};

/// The base of multi-touch controls: it follows every pointer on its surface, for the subclass to read once a frame.
class ControlBase : public Engine::Component, public Engine::IPressHandler, public Engine::IDragHandler {
public:
    static void Describe(TypeBuilder<ControlBase>& type);

    /// As if the pointer had gone down, or up, on its surface.
    void SetPointerDown(int pointerId, Engine::Vec2 position);
    void SetPointerUp(int pointerId, Engine::Vec2 position);

    void OnPointerDown(const Engine::PointerEvent& event) override;
    void OnPointerUp(const Engine::PointerEvent& event) override;
    void OnBeginDrag(const Engine::PointerEvent& event) override;
    void OnDrag(const Engine::PointerEvent& event) override;
    void OnEndDrag(const Engine::PointerEvent& event) override;

protected:
    /// Each frame. A pointer is `Started` and `Ended` for one frame each.
    virtual void ControlUpdate() = 0;
    /// Those that are down or have just ended, in the order in which they were first seen.
    List<PointerData> GetPresses() const;

    void OnDisable() override;

private:
    void OnUpdate() final;
    PointerData& Track(int pointerId);

    OrderedMap<int, PointerData> _pointers;
};

}  // namespace Kestrix::Sdk::UX::Input
