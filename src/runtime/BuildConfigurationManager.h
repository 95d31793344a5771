#pragma once

#include "engine/assets/Asset.h"
#include "runtime/BuildConfiguration.h"

namespace Kestrix::Sdk {

/// The configurations of all branches, and which of them this build uses.
class BuildConfigurationData final : public Engine::DataAsset {
public:
    static void Describe(TypeBuilder<BuildConfigurationData>& type);

    static constexpr const char* DefaultBranchName = "master";

    List<BuildConfiguration> BuildConfigurations;
    std::string ActiveBranch;
    std::string BuildId;
    std::string VersionNumber;
};

/// Holds the built-in resource "BuildConfigurationData", or in its place the JSON file that the environment variable
/// `VELMORA_BUILD_CONFIGURATION` names.
class BuildConfigurationManager {
public:
    static BuildConfigurationManager& Instance();

    /// Throws, with one line fit to show to the user, when the named file or the built-in configuration cannot be
    /// used.
    void Load();

    /// Loads on first use. Empty when there are no configurations; throws when none of them is the active branch's.
    Shared<BuildConfiguration> ActiveConfiguration();

    // Empty before loading.
    std::string BuildId() const;
    std::string VersionNumber() const;

private:
    Shared<BuildConfigurationData> _buildConfigurationData;
};

}  // namespace Kestrix::Sdk
