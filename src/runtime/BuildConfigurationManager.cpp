#include "runtime/BuildConfigurationManager.h"

#include <cstdlib>

#include "core/io/Files.h"
#include "core/logging/Console.h"
#include "core/text/Strings.h"
#include "core/types/Describe.h"
#include "core/types/Json.h"
#include "engine/assets/Resources.h"
#include "engine/scene/PerHost.h"

namespace Kestrix::Sdk {
namespace {

BuildConfiguration& ConfigurationOfActiveBranch(BuildConfigurationData& data) {
    for (BuildConfiguration& configuration : data.BuildConfigurations) {
        if (configuration.Branch == data.ActiveBranch) return configuration;
    }
    throw InvalidOperationException(Format("No build configuration has the active branch '{0}'", data.ActiveBranch));
}

Shared<BuildConfigurationData> ReadReplacement(const char* file) {
    try {
        const auto data = New<BuildConfigurationData>();
        Json::Read(Files::ReadText(file), ShapeOf<BuildConfigurationData>(), data.Get());
        ConfigurationOfActiveBranch(*data).CheckForStart();
        return data;
    } catch (const std::exception& error) {
        throw InvalidOperationException(Format("Cannot use the build configuration {0}: {1}", file, error.what()));
    }
}

}  // namespace

DESCRIBE(BuildConfigurationData) {
    type.Base<DataAsset>().FIELDS(BuildConfigurations, ActiveBranch, BuildId, VersionNumber);
}

BuildConfigurationManager& BuildConfigurationManager::Instance() {
    return Engine::PerHost<BuildConfigurationManager>();
}

void BuildConfigurationManager::Load() {
    const char* replacement = std::getenv("VELMORA_BUILD_CONFIGURATION");
    _buildConfigurationData = replacement && *replacement
                                  ? ReadReplacement(replacement)
                                  : Engine::Resources::Load<BuildConfigurationData>("BuildConfigurationData");

    if (!_buildConfigurationData || _buildConfigurationData->BuildConfigurations.empty()) {
        return Console::Log("No build configuration loaded???");
    }
    const auto branches = _buildConfigurationData->BuildConfigurations.Select(&BuildConfiguration::Branch);
    Console::Log(Format("{0} build configurations loaded: {1}", branches.Count(), Strings::Join(branches, ", ")));
}

Shared<BuildConfiguration> BuildConfigurationManager::ActiveConfiguration() {
    if (!_buildConfigurationData) Load();
    if (!_buildConfigurationData) {
        Console::LogError("No build configuration");
        return nullptr;
    }
    if (_buildConfigurationData->BuildConfigurations.empty()) return nullptr;
    return Shared(std::shared_ptr<BuildConfiguration>(_buildConfigurationData.Pointer(),
                                                      &ConfigurationOfActiveBranch(*_buildConfigurationData)));
}

std::string BuildConfigurationManager::BuildId() const {
    return _buildConfigurationData ? _buildConfigurationData->BuildId : "";
}

std::string BuildConfigurationManager::VersionNumber() const {
    return _buildConfigurationData ? _buildConfigurationData->VersionNumber : "";
}

}  // namespace Kestrix::Sdk
