#pragma once

#include "core/Event.h"
#include "engine/input/PointerHandlers.h"
#include "engine/scene/AuthoredHandlers.h"
#include "engine/ui/WidgetPart.h"

namespace Engine {

class Graphic;
class Image;

/// A widget that reacts to the pointer, and shows its state by tinting itself and all below it, or, when it has a
/// target graphic, that graphic alone. A subclass that overrides a pointer call passes it on to its base.
///
/// Controls report twice over: first to the handlers that the scene file names (`OnClick`), then to an event
/// (`Clicked`) that code may add to and clear without disturbing those.
class Control : public WidgetPart, public IPressHandler, public IHoverHandler {
public:
    static void Describe(TypeBuilder<Control>& type);

    Color HoverColor{1.1f, 1.1f, 1.1f, 1};
    Color PressedColor{0.74f, 0.74f, 0.74f, 1};
    Color DisabledColor{0.62f, 0.66f, 0.68f, 0.6f};
    /// Unless it is 1, the control takes this scale while it is held, and 1 afterwards.
    float PressedScale = 1;

    /// Its own flag.
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool interactable);
    /// Whether it reacts now: it is enabled and interactable, and so are the groups above it.
    bool IsUsable() const;
    bool IsPressed() const { return _presses > 0; }
    /// The first image on it or below it.
    Handle<Image> GetImage() const;

    /// The graphic that shows its hover, pressed and disabled tints in its place, as its state tint; without one, it
    /// tints its widget and everything below. A graphic that it lets go of is white again. A graphic that several
    /// controls share shows the tint of the one whose state changed last; a copied control whose graphic lies outside
    /// the copy shares it with the original in this way.
    const Handle<Graphic>& TargetGraphic() const { return _targetGraphic; }
    void SetTargetGraphic(Handle<Graphic> graphic);
    /// The tint of its state, whatever shows it: white while it is switched off.
    Color StateTint() const;
    /// Shows its state anew. A part that switches the controls below it on or off calls it for each of them.
    void Restate();

    Color Tint() const override;
    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;
    void OnPointerEnter(const PointerEvent& event) override;
    void OnPointerExit(const PointerEvent& event) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    /// A group above it may switch it off or on.
    void OnParentChanged() override;

    /// Whether the event is one to act on: the primary button, on a usable control.
    bool Accepts(const PointerEvent& event) const { return event.Button == MouseButton::Left && IsUsable(); }

private:
    void Count(int& counter, int change);
    void Sink(bool down);

    /// While it is sunk, the scale to return to.
    std::optional<Vec3> _restScale;
    Handle<Graphic> _targetGraphic;
    bool _interactable = true;
    int _presses = 0;
    int _hovers = 0;
};

}  // namespace Engine
