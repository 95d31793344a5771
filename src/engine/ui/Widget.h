#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/layout/Measures.h"

#include <array>
#include <limits>
#include <optional>
#include <vector>

namespace Engine {

class Camera;
class Canvas;
class WidgetPart;

/// The rectangle of a user-interface object. It hangs between two anchors in its parent's rectangle, and its object's
/// local position is its pivot; writing either keeps the other right at once. A canvas draws the widgets that reach it
/// through an unbroken line of widgets. A new one fills its parent.
class Widget final : public Component {
public:
    static void Describe(TypeBuilder<Widget>& type);

    /// Everything that says where a widget is.
    struct Box {
        static void Describe(TypeBuilder<Box>& type);

        Vec2 AnchorMin{0}, AnchorMax{1}, Pivot{0.5f}, Position{0}, SizeDelta{0};
        Alignment Anchor;
        Vec2 Offset{0};
        Lengths Sizing;
        Vec2 MinSize{0}, MaxSize{std::numeric_limits<float>::infinity()};
        Edges Margin, Padding;
        float Grow = 0;
        bool Free = false;
        bool OwnPivot = false;
    };

    /// An empty widget as the last child.
    static Handle<Widget> Create(std::string name, SceneObject& parent);

    /// Whether it takes pointer events although nothing on it draws or handles them.
    bool Blocks = false;

    // The rectangle. Anchors and pivot run from (0, 0), bottom left, to (1, 1).

    Vec2 AnchorMin() const { return _box.AnchorMin; }
    Vec2 AnchorMax() const { return _box.AnchorMax; }
    Vec2 Pivot() const { return _box.Pivot; }
    /// Of the pivot, from its place between the anchors.
    Vec2 AnchoredPosition() const { return _box.Position; }
    /// The size beyond the span of the anchors.
    Vec2 SizeDelta() const { return _box.SizeDelta; }
    /// Of the bottom left and the top right corner, each from its anchor.
    Vec2 OffsetMin() const { return _box.Position - _box.SizeDelta * _box.Pivot; }
    Vec2 OffsetMax() const { return OffsetMin() + _box.SizeDelta; }
    void SetAnchorMin(Vec2 anchor) { SetAnchors(anchor, _box.AnchorMax); }
    void SetAnchorMax(Vec2 anchor) { SetAnchors(_box.AnchorMin, anchor); }
    void SetAnchors(Vec2 min, Vec2 max);
    void SetPivot(Vec2 pivot);
    void SetAnchoredPosition(Vec2 position);
    /// An axis that changes no longer follows its content.
    void SetSizeDelta(Vec2 delta);
    void SetOffsetMin(Vec2 offset) { SetOffsets(offset, OffsetMax()); }
    void SetOffsetMax(Vec2 offset) { SetOffsets(OffsetMin(), offset); }
    void SetOffsets(Vec2 min, Vec2 max);
    void SetInsetFromLeft(float inset, float width);

    /// What depends on content or on a layout group is as of the last layout: see `LayOutNow`.
    Vec2 Size() const;
    void SetSize(Vec2 size) { SetSizeDelta(_box.SizeDelta + size - Size()); }
    /// Around the pivot.
    Rect LocalRect() const;
    /// Inside the padding.
    Rect ContentRect() const { return _box.Padding.Shrink(LocalRect()); }
    /// Bottom left, top left, top right, bottom right.
    std::array<Vec3, 4> WorldCorners() const { return WorldCornersOf(LocalRect()); }
    /// The same for a part of it, given in its own space.
    std::array<Vec3, 4> WorldCornersOf(const Rect& part) const;

    /// The canvas that draws it.
    Handle<Canvas> RootCanvas() const;
    /// The box around it in pixels, as seen through the camera of its canvas.
    Rect ScreenRect() const { return ScreenRectOf(LocalRect()); }
    /// The same for a part of it, given in its own space.
    Rect ScreenRectOf(const Rect& part) const;
    /// Empty when its plane is not under that point.
    std::optional<Vec2> ScreenToLocal(Vec2 screenPoint) const;
    bool ContainsScreenPoint(Vec2 screenPoint) const;

    // What scene files say; docs/ui.md explains them.

    void SetAnchor(Alignment anchor);
    void SetOffset(Vec2 offset);
    const Lengths& Sizing() const { return _box.Sizing; }
    void SetSizing(Lengths sizing) { SetWidth(sizing.Width), SetHeight(sizing.Height); }
    void SetWidth(Length width) { SetLength(0, width); }
    void SetHeight(Length height) { SetLength(1, height); }
    void SetMinSize(Vec2 size);
    void SetMaxSize(Vec2 size);
    const Edges& Margin() const { return _box.Margin; }
    void SetMargin(Edges margin);
    const Edges& Padding() const { return _box.Padding; }
    void SetPadding(Edges padding);
    /// Its share of what is left over in a row or column.
    float Grow() const { return _box.Grow; }
    void SetGrow(float weight);
    /// A free widget keeps to its anchors, whatever its parent's layout and padding.
    bool IsFree() const { return _box.Free; }
    void SetFree(bool free);

    // Layout

    /// Brings the whole tree up to date now instead of at the end of the frame.
    void LayOutNow();
    float PreferredWidth();
    float PreferredHeight(float width);
    /// Within the minimum and maximum size.
    float Limit(int axis, float length) const;
    /// For layout groups: puts it at a rectangle in its parent's space. It keeps that rectangle when the group is
    /// switched off, until it is anchored anew or moves to another parent.
    void Place(const Rect& rect);
    /// What it holds has another size.
    void InvalidateLayout();
    /// It looks different.
    void InvalidatePicture();

    Widget* Parent() const;
    /// Visits the active children, first to last.
    template <class Visitor>
    void ForEachChild(Visitor&& visit) const;
    /// The enabled parts on its object, in order.
    const std::vector<WidgetPart*>& Parts() const { return _parts; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnTransformChanged() override;
    void OnParentChanged() override;
    void OnChildrenChanged() override { InvalidateLayout(); }

private:
    friend class Canvas;
    friend class Painter;
    friend class WidgetPart;

    static Widget* On(const SceneObject& object);
    Rect Frame() const;
    Vec2 AnchorPoint(const Rect& frame) const;
    Length::Kind AnchoredMode(int axis) const;
    void SetLength(int axis, Length length);
    void ApplyShorthand(int axis);
    void Changed();
    void Refresh();
    void RefreshChildren();
    void AdoptLocalPosition();
    void CollectParts(const WidgetPart* leaving = nullptr);
    WidgetPart* Arranger() const;
    float AnchoredWidth(float room);
    float ContentLength(int axis, float width);
    /// Whether a layout group put it where it is, in the parent it still has.
    bool IsPlaced() const { return _placedIn && _placedIn.Get() == Owner().Parent(); }
    /// How far it reaches from the top left corner of its parent's content, where a group placed it.
    float PlacedReach(int axis) const;
    void FitContent();
    void LayOut();

    Box _box;
    Handle<Widget> _parent;  // while enabled
    Handle<Canvas> _canvas;  // on the same object
    std::vector<WidgetPart*> _parts;
    /// The local rectangle and position as last worked out, to tell what has changed since.
    Rect _rect;
    std::optional<Vec2> _placedAt;
    Handle<SceneObject> _placedIn;
    std::optional<float> _preferredWidth;
    std::optional<Vec2> _heightForWidth;
    bool _layoutIsStale = true;
    bool _pictureIsStale = true;
};

template <class Visitor>
void Widget::ForEachChild(Visitor&& visit) const {
    for (const auto& child : Owner().Children())
        if (Widget* widget = child->IsActiveSelf() ? On(*child) : nullptr) visit(*widget);
}

}  // namespace Engine
