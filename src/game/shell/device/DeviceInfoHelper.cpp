/*
 * Gathers what analytics reports about the device from two sources: the platform activity held by
 * the outside services, and the engine's device and screen queries. Nothing is cached, so each
 * call asks afresh.
 */
#include "game/shell/device/DeviceInfoHelper.h"

#include "engine/platform/Device.h"
#include "engine/platform/Screen.h"
#include "game/shell/services/OutsideServices.h"
#include "model/player/AnalyticsCommands.h"

namespace Velmora::DeviceInfoHelper {

using namespace Engine;

namespace {

// Dereferences the activity unchecked, so the outside services must hold one before any function
// that goes through here is called.
const KestrixActivity& Activity() {
    return *OutsideServices::Current().Activity;
}

}  // namespace

std::string GetCountryCode() {
    return Activity().GetCountryCode();
}

std::string GetAdvertisingId() {
    return Activity().GetAdvertisingId();
}

bool IsOnWifi() {
    // Any other state, no connection included, counts as not on wifi.
    return Device::Reachability() == NetworkReachability::LocalNetwork;
}

int32_t GetBatteryLevel() {
    // The cast drops the fraction before one is added: 0.505 gives 50, then 51.
    return int32_t(Device::BatteryLevel() * 100) + 1;
}

Model::DeviceInfo GetDeviceInfo() {
    return {
        .CountryCode = GetCountryCode(),
        .AdvertisingIdentifier = GetAdvertisingId(),
        .DeviceId = Activity().GetAndroidID(),
        .DeviceModelId = Activity().GetDeviceID(),
        .GraphicsDeviceName = Device::GraphicsDeviceName(),
        .SystemMemory = Device::SystemMemoryMegabytes(),
        .GraphicsMemory = Device::GraphicsMemoryMegabytes(),
        .Wifi = IsOnWifi(),
        .BatteryLevel = GetBatteryLevel(),
        .ScreenWidth = Screen::Width(),
        .ScreenHeight = Screen::Height(),
        .OSFamily = {},
        .InstallerPackageName = Activity().GetInstallerPackageName(),
    };
}

}  // namespace Velmora::DeviceInfoHelper
