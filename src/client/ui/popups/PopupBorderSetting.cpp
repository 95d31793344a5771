/*
 * Decides whether an inset setting applies to a device, which it does as soon as one of its checks
 * fits the model name.
 */
#include "client/ui/popups/PopupBorderSetting.h"

#include "core/text/Strings.h"
#include "core/types/Describe.h"

namespace Kestrix::Sdk::UX::Popup {

DESCRIBE(PopupBorderSetting::DeviceCheck) {
    type.FIELDS(ModelSearch, Check);
}

DESCRIBE(PopupBorderSetting) {
    type.FIELDS(Description, IsActive, Top, Bottom, Left, Right, Devices);
}

bool PopupBorderSetting::DeviceCheck::Match(std::string_view deviceName) const {
    switch (Check) {
        case CheckType::Exact: return deviceName == ModelSearch;
        // An empty ModelSearch is a prefix of every name, whereas Exact accepts it only for an
        // empty name.
        case CheckType::StartWith: return deviceName.starts_with(ModelSearch);
        case CheckType::Contains: return Strings::Contains(deviceName, ModelSearch);
    }
    return false;
}

bool PopupBorderSetting::Matches(std::string_view search) const {
    return Devices.Any([&](const DeviceCheck& device) { return device.Match(search); });
}

}  // namespace Kestrix::Sdk::UX::Popup
