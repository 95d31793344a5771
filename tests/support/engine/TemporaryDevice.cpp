#include "support/engine/TemporaryDevice.h"

#include "engine/platform/Application.h"
#include "engine/platform/Device.h"
#include "engine/platform/Preferences.h"

namespace Testing {

using namespace Engine;

TemporaryDevice::TemporaryDevice() : _before(Folders::Override({})) {
    Folders::Override({_folder / "data", _folder / "cache", _before.ReadOnlyData});
    Preferences::Reload();
    Device::OverrideReachability(NetworkReachability::LocalNetwork);
    Application::OverrideUrlOpener([this](const std::string& url) { OpenedUrls.push_back(url); });
}

TemporaryDevice::~TemporaryDevice() {
    Application::OverrideUrlOpener({});
    Device::OverrideReachability(std::nullopt);
    Preferences::Writer().Finish();
    Preferences::Reload();
    Folders::Override(_before);
}

}  // namespace Testing
