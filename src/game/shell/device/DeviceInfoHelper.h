#pragma once

#include "core/Core.h"

namespace Velmora {

namespace Model {
struct DeviceInfo;
}

/// What analytics is told about the device.
namespace DeviceInfoHelper {

std::string GetCountryCode();
std::string GetAdvertisingId();
bool IsOnWifi();
/// From 1 to 101: the service's reports expect the percentage plus one.
int32_t GetBatteryLevel();
Model::DeviceInfo GetDeviceInfo();

}  // namespace DeviceInfoHelper
}  // namespace Velmora
