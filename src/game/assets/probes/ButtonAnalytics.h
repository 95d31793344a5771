#pragma once

#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Image.h"
#include "game/assets/probes/ButtonStyle.h"

namespace Velmora::UX {

/// A button that reports every press to the service. Every `<Button>` of the game's scenes is one.
class ButtonAnalytics : public Engine::Button {
public:
    static void Describe(TypeBuilder<ButtonAnalytics>& type);

    /// The keys of a press's fields that say where it happened.
    static constexpr const char* c_locationKey = "button_scene";
    static constexpr const char* c_popupName = "button_popup";
    /// Only a press through a `UIButton` carries it.
    static constexpr const char* c_interactable = "button_interactable";

    /// When empty, it is derived at the first press.
    std::string AnalyticsId;
    std::string OwningPopup;
    OrderedMap<std::string, std::string> AdditionalFields;
    /// Parallel lists, copied into `AdditionalFields` at each press.
    List<std::string> AdditionalDataKeys;
    List<std::string> AdditionalDataValues;

    /// Up to three looks, of which the selected one is shown. Images below it that are named like a style are found.
    Handle<Engine::Image> ButtonTypeNeutral;
    Handle<Engine::Image> ButtonTypePositive;
    Handle<Engine::Image> ButtonTypeNegative;
    ButtonStyle SelectedButtonStyle = ButtonStyle::Neutral;

    /// A `UIButton` also reports whether it could be pressed; a press of this button alone does not.
    void SendButtonAnalytics(Optional<bool> interactable = std::nullopt);
    std::string GetDefaultAnalyticsId() const;
    /// Where the player is: the battle's scene, else the location.
    static std::string GetCurrentLocationScene();
    /// Sets `OwningPopup` to the class of the nearest popup from `target` upwards, else to the active scene's name.
    void FindOwningPopup(const Engine::SceneObject* target);

    Handle<Engine::Image> GetSelectedButtonStyleImage() const;
    /// Its look of the selected style alone shows its pressed and disabled tints, not the caption; a shop button's
    /// target graphic is the one authored.
    using Button::SetTargetGraphic;
    /// The colour that its own image was made with, for screens that tint it: white without an image of its own, and
    /// clear without a look of the selected style.
    Engine::Color GetOriginalColor() const { return _originalColor; }

    void OnPointerUp(const Engine::PointerEvent& event) override;

protected:
    void OnCreate() override;

private:
    /// Shows the look of its style, and makes it the target graphic.
    void SetTargetGraphic();

    Engine::Color _originalColor = Engine::Color::Clear;
};

}  // namespace Velmora::UX
