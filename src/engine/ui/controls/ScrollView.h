#pragma once

#include "core/Event.h"
#include "engine/input/PointerHandlers.h"
#include "engine/ui/WidgetPart.h"

namespace Engine {

/// Shows a window onto its content, the first child that is not free, which it makes as long as that wants to be and
/// at least as large as itself. Dragged content coasts, and springs back from beyond its ends.
class ScrollView : public WidgetPart, public IDragHandler, public IWheelHandler {
public:
    static void Describe(TypeBuilder<ScrollView>& type);

    /// Whether it scrolls sideways instead of up and down.
    bool Horizontal = false;
    /// Of the thin bar that shows where the window is.
    Color BarColor{1, 1, 1, 0.25f};
    /// Raised with the normalised position.
    Event<Vec2> Scrolled;

    Handle<Widget> Content() const;

    /// x is 0 at the left end; y is 1 at the top and 0 at the bottom. Both lay the tree out first.
    Vec2 NormalizedPosition();
    void SetNormalizedPosition(Vec2 position);
    float VerticalPosition() { return NormalizedPosition().y; }
    void SetVerticalPosition(float position) { SetNormalizedPosition({NormalizedPosition().x, position}); }
    float HorizontalPosition() { return NormalizedPosition().x; }
    void SetHorizontalPosition(float position) { SetNormalizedPosition({position, NormalizedPosition().y}); }
    /// Scrolls no further than is needed to show a widget of the content.
    void Reveal(const Widget& widget);

    float ContentWidth() override;
    float ContentHeight(float width) override;
    bool Arranges() const override { return true; }
    void Arrange() override;
    std::optional<Outline> ChildClip() const override { return Outline{GetWidget().LocalRect()}; }
    void DrawAbove(Painter& painter) override;

    bool WantsDrag(Vec2 direction) const override;
    void OnBeginDrag(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent& event) override;
    void OnWheel(Vec2 notches) override;

protected:
    void OnDisable() override;

private:
    struct Drag {
        int PointerId;
        /// The offset less the pointer's place, which is constant while the content follows the pointer.
        float Grip;
        float OffsetLastFrame;
    };

    void OnLateUpdate() override;
    int Axis() const { return Horizontal ? 0 : 1; }
    float Window() const { return GetWidget().ContentRect().Size()[Axis()]; }
    float Along(Vec2 local) const { return Horizontal ? -local.x : local.y; }
    void JumpTo(float offset);
    void MoveTo(float offset);
    void PlaceContent();
    Vec2 Position() const;

    /// From the start of the content, which is its top or left end, to the start of the window.
    float _offset = 0;
    /// The largest offset.
    float _range = 0;
    float _velocity = 0;
    /// The share of the range last asked for, which is the answer while there is no range.
    float _askedShare = 0;
    std::optional<Drag> _drag;
};

}  // namespace Engine
