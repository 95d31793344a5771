#pragma once

#include "engine/ui/WidgetPart.h"

namespace Engine {

/// Fades a widget and all below it, or switches their input off.
class WidgetGroup final : public WidgetPart {
public:
    static void Describe(TypeBuilder<WidgetGroup>& type);

    /// When cleared, pointers pass through to whatever lies behind.
    bool TakesPointer = true;

    float Alpha() const { return _alpha; }
    void SetAlpha(float alpha);
    /// When cleared, the controls below are disabled.
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool interactable);

    Color Tint() const override { return Color::White.WithAlpha(_alpha); }
    bool DisablesControls() const override { return !_interactable; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    /// The controls below show whether it lets them act.
    void RestateControls();

    float _alpha = 1;
    bool _interactable = true;
};

/// Confines the children to the widget, or to the shape of its image, for drawing and for pointers.
class Mask final : public WidgetPart {
public:
    static void Describe(TypeBuilder<Mask>& type);

    std::optional<Outline> ChildClip() const override;
};

}  // namespace Engine
