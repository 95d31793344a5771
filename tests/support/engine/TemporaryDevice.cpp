#include "support/engine/TemporaryDevice.h"

#include "engine/platform/Application.h"
#include "engine/platform/Device.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/SaveWriter.h"

namespace Testing {

using namespace Engine;

TemporaryDevice::TemporaryDevice()
    : _before(Folders::Override({})), _unansweredBefore(SaveWriter::UnansweredOfNewWriters()) {
    // A loaded machine can keep a save from the disk for seconds: only the tests of that notice wait for it less.
    SaveWriter::SetUnansweredOfNewWriters(std::chrono::hours(1));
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
    SaveWriter::SetUnansweredOfNewWriters(_unansweredBefore);
}

}  // namespace Testing
