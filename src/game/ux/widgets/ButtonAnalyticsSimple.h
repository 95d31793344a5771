#pragma once

#include "engine/ui/controls/Button.h"
#include "game/ux/widgets/UIButton.h"

namespace Velmora::UX {

/// A second way to press something, such as the picture above a price, which reports as that `UIButton` does.
/// Put it on an `<Image>`: a `<Button>` has a button already.
class ButtonAnalyticsSimple final : public Engine::Button {
public:
    static void Describe(TypeBuilder<ButtonAnalyticsSimple>& type);

    Handle<UIButton> UiButton;

    void OnPointerUp(const Engine::PointerEvent& event) override;
};

}  // namespace Velmora::UX
