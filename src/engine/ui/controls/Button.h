#pragma once

#include "engine/ui/controls/Control.h"

namespace Engine {

class Button : public Control {
public:
    static void Describe(TypeBuilder<Button>& type);

    AuthoredHandlers<> OnClick;
    Event<> Clicked;

    /// Runs the handlers, whatever the button's state.
    void Click();

    void OnPointerClick(const PointerEvent& event) override;
};

/// A switch that a click turns over.
class Toggle : public Control {
public:
    static void Describe(TypeBuilder<Toggle>& type);

    AuthoredHandlers<bool> OnChange;
    Event<bool> Changed;
    /// Active while it is on, and while it is off.
    Handle<SceneObject> OnMark;
    Handle<SceneObject> OffMark;

    bool IsOn() const { return _on; }
    /// Reports a change.
    void SetOn(bool on);
    void SetOnSilently(bool on);

    void OnPointerClick(const PointerEvent& event) override;

protected:
    void OnEnable() override;

private:
    bool _on = false;
};

}  // namespace Engine
