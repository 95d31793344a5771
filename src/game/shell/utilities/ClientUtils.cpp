/*
 * Reports the device to analytics, reads bundled files, and lowers and restores the engine's
 * loading settings. The device event combines a helper's snapshot with values asked of the
 * platform. The two loading calls work as a pair through one saved copy of the settings: lowering
 * fills it and resetting reads it back, so a reset belongs after a lowering.
 */
#include "game/shell/utilities/ClientUtils.h"

#include "client/media/analytics/ClientAnalyticsManager.h"
#include "core/io/Files.h"
#include "engine/assets/LoadingSettings.h"
#include "engine/platform/Device.h"
#include "engine/platform/Folders.h"
#include "game/shell/device/DeviceInfoHelper.h"
#include "model/player/AnalyticsCommands.h"

namespace Velmora::ClientUtils {

using namespace Engine;

namespace {

// Gives the saved copy a type of its own, since `PerHost` is asked for by type.
struct SavedLoadingSettings {
    LoadingSettings Settings;
};

}  // namespace

void SendClientDeviceAnalytics() {
    const Model::DeviceInfo device = DeviceInfoHelper::GetDeviceInfo();
    Kestrix::Sdk::Analytics::ClientAnalyticsManager::Instance()
        ->CreateEvent("DeviceAnalytic")
        .AddProperty("device_ConnectionType", GetNetworkStateForAnalytics())
        .AddProperty("device_BatteryLevel", device.BatteryLevel)
        .AddProperty("device_DeviceOS", Device::OperatingSystem())
        .AddProperty("device_DeviceOSFamily", Device::OperatingSystemFamily())
        .AddProperty("device_CountryCode", device.CountryCode)
        .AddProperty("device_DeviceModelId", device.DeviceModelId)
        .AddProperty("device_SystemMemory", device.SystemMemory)
        .AddProperty("device_GraphicsMemory", device.GraphicsMemory)
        .AddProperty("device_GraphicsDeviceName", device.GraphicsDeviceName)
        .AddProperty("device_ScreenWidth", device.ScreenWidth)
        .AddProperty("device_ScreenHeight", device.ScreenHeight)
        .AddProperty("device_ModelId", device.DeviceModelId)
        .AddProperty("device_Language", Device::SystemLanguage())
        .Send();
}

std::string GetNetworkStateForAnalytics() {
    switch (Device::Reachability()) {
        case NetworkReachability::MobileData: return "Cellular";
        case NetworkReachability::LocalNetwork: return "Wifi";
        case NetworkReachability::NotReachable: break;
    }
    // Reached when there is no network, and also for a value that no case names.
    return "Offline";
}

Bytes LoadFileFromStreamingAssets(const std::string& relativeFilePath) {
    const Path file = Folders::ReadOnlyData() / relativeFilePath;
    try {
        return Files::Read(file);
    } catch (const IOException& error) {
        // Rethrows with the path added, as the caller knows only the relative one. Exceptions of
        // other types pass through unchanged.
        throw IOException(Format("Failed to load {0}:{1}", file.native(), error.what()));
    }
}

void DecreaseLoadingPriority() {
    // The exchange installs the low settings and hands back the old ones in one step. A second
    // call before a reset would save the low settings over the originals, and the reset would then
    // restore the low ones.
    PerHost<SavedLoadingSettings>().Settings = std::exchange(
        LoadingSettings::Current(),
        {.Priority = LoadingPriority::Low, .UploadBufferMegabytes = 2, .UploadTimeSliceMilliseconds = 10});
}

void ResetLoadingPriority() {
    LoadingSettings::Current() = PerHost<SavedLoadingSettings>().Settings;
}

}  // namespace Velmora::ClientUtils
