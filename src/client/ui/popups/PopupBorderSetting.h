#pragma once

#include "core/Core.h"

namespace Kestrix::Sdk::UX::Popup {

/// How far a popup's content keeps from the edges of the screen on certain devices.
struct PopupBorderSetting {
    struct DeviceCheck {
        enum class CheckType { Exact, StartWith, Contains };

        static void Describe(TypeBuilder<DeviceCheck>& type);

        bool Match(std::string_view deviceName) const;

        std::string ModelSearch;
        CheckType Check = CheckType::Exact;
    };

    static void Describe(TypeBuilder<PopupBorderSetting>& type);

    bool Matches(std::string_view search) const;

    /// For authors only.
    std::string Description;
    bool IsActive = true;
    /// In the canvas's units.
    float Top = 0, Bottom = 0, Left = 0, Right = 0;
    List<DeviceCheck> Devices;
};

ENUM_NAMES(PopupBorderSetting::DeviceCheck::CheckType, Exact, StartWith, Contains);

}  // namespace Kestrix::Sdk::UX::Popup
