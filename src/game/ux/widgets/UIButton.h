#pragma once

#include "engine/scene/Component.h"

namespace Engine {
class Image;
class Label;
class Sprite;
}  // namespace Engine

namespace Velmora {

class NumberNotificationBadge;

namespace UX {
class ButtonAnalytics;
}

/// A button with an icon, a price and a badge, any of which may be missing. `widgets/PriceButton` is one.
class UIButton final : public Engine::Component {
public:
    static void Describe(TypeBuilder<UIButton>& type);

    /// It reports the presses, and holds their analytics id and fields. By default the one on this object.
    Handle<UX::ButtonAnalytics> ActualButton;
    Handle<Engine::Image> IconImage;
    Handle<Engine::Label> AmountText;
    Handle<NumberNotificationBadge> NotificationBadge;

    bool Interactable() const { return _interactable; }
    void SetInteractable(bool interactable);
    Handle<Engine::Image> GetIconImage() const { return IconImage; }
    void SetIconImage(Shared<Engine::Sprite> sprite);
    void SetPriceText(int32_t price);
    void SetNotificationNumber(int32_t value);
    /// Through `ActualButton`, with whether this one could be pressed.
    void SendButtonAnalytics();

private:
    void OnCreate() override { SetInteractable(_interactable); }

    bool _interactable = true;
};

}  // namespace Velmora
