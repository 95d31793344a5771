#pragma once

#include "engine/ui/Widget.h"
#include "engine/ui/graphics/Outline.h"

namespace Engine {

class Painter;

/// A component that works with the widget on its object, and adds one when there is none. It takes part in layout and
/// drawing while enabled; a subclass that overrides `OnEnable` or `OnDisable` calls these too.
class WidgetPart : public Component {
public:
    static void Describe(TypeBuilder<WidgetPart>& type);

    Widget& GetWidget() const;

    /// What it needs inside the padding.
    virtual float ContentWidth() { return 0; }
    virtual float ContentHeight(float /*width*/) { return 0; }
    /// Whether it places the children that are not free, which `Arrange` then does.
    virtual bool Arranges() const { return false; }
    virtual void Arrange() {}
    /// The last word on the widget's own size, unless its parent arranges it.
    virtual Vec2 Constrain(Vec2 size, Vec2 /*room*/) const { return size; }

    /// Multiplies the colours of the widget and of everything below it.
    virtual Color Tint() const { return Color::White; }
    /// What the children are confined to.
    virtual std::optional<Outline> ChildClip() const { return std::nullopt; }
    /// Beneath the children, and over them.
    virtual void Draw(Painter&) {}
    virtual void DrawAbove(Painter&) {}
    /// Whether a pointer over the widget stops here.
    virtual bool BlocksPointer() const { return false; }
    /// Whether the controls on the widget and below it are switched off.
    virtual bool DisablesControls() const { return false; }

protected:
    void OnEnable() override;
    void OnDisable() override;

    void InvalidateLayout();
    void InvalidatePicture();

    /// For setters: stores the value and says whether it is a new one.
    template <class T>
    static bool Assign(T& member, T value) {
        if (member == value) return false;
        member = std::move(value);
        return true;
    }

private:
    Handle<Widget> _widget;  // while enabled
};

}  // namespace Engine
