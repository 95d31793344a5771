/*
 * Gathers what the pipeline is told about a session from the active build, the shell settings and
 * the device. It keeps no state, so each call reads the values anew.
 */
#include "game/shell/startup/SessionOptions.h"

#include "engine/platform/Application.h"
#include "engine/platform/Device.h"
#include "engine/platform/Screen.h"
#include "game/shell/ShellSettings.h"
#include "game/shell/device/DeviceInfoHelper.h"
#include "game/shell/utilities/ClientUtils.h"
#include "runtime/BuildConfiguration.h"
#include "service/serialization/JsonSerializer.h"

namespace Velmora {

using namespace Engine;

Lumo::Sdk::PipelineOptions DescribeSession() {
    const auto build = Kestrix::Sdk::BuildConfiguration::Active();
    const auto settings = ShellSettings::Instance();

    Lumo::Sdk::PipelineOptions options;
    options.ServerEndpoint = build->ServerEndpoint;
    options.ServerPort = build->ServerPort;
    options.GameCode = build->GameCode;
    // This version comes from the build configuration and the next from the application itself, so
    // the two can differ.
    options.GameVersion = build->RuntimeServerVersion();
    options.ClientVersion = Application::Version();

    options.DeviceModel = Device::Model();
    options.DeviceLanguage = Device::SystemLanguage();
    options.DeviceCountryCode = DeviceInfoHelper::GetCountryCode();
    options.DeviceOperatingSystem = Device::OperatingSystem();
    options.GraphicsDeviceName = Device::GraphicsDeviceName();
    // The options carry sizes as text, so a memory size of 4096 becomes "4096".
    options.GraphicsMemory = ToText(Device::GraphicsMemoryMegabytes());
    options.SystemMemory = ToText(Device::SystemMemoryMegabytes());
    options.ScreenWidth = ToText(Screen::Width());
    options.ScreenHeight = ToText(Screen::Height());
    options.ConnectionType = ClientUtils::GetNetworkStateForAnalytics();
    options.AdvertisingIdentifier = DeviceInfoHelper::GetAdvertisingId();

    // The keys are passed on without a test, so one left empty in the settings is handed over too.
    options.ExternalServiceNames = {settings->SupportServiceKey, settings->MarketingServiceKey,
                                    settings->AttributionServiceKey};
    // The options hold a pointer and no copy, so the serializer must outlive whatever uses them.
    options.Serializer = &Lumo::Sdk::JsonSerializer::Default();
    return options;
}

}  // namespace Velmora
