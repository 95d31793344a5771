#pragma once

#include "core/Core.h"
#include "core/logging/Log.h"
#include "runtime/ScriptingDefineSymbols.h"

namespace Kestrix::Sdk {

/// The settings of a build made from one source branch. No key, token or address is built into the program: they are
/// values of this record.
struct BuildConfiguration {
    // The define symbols go by their own names.
    // NOLINTBEGIN(readability-identifier-naming)
    enum class SdkSymbol { KX_SDK_ENABLE_UDPLOGGER, KX_SDK_ENABLE_HTTPPROXY, KX_SDK_USE_SERVER_VERSION_WITH_LABEL };
    enum class GameSymbol { VELMORA_ENABLE_DEBUG_COMMANDS, VELMORA_ENABLE_DEBUG_LOGGING };
    // NOLINTEND(readability-identifier-naming)

    static void Describe(TypeBuilder<BuildConfiguration>& type);

    /// See `BuildConfigurationManager::ActiveConfiguration`.
    static Shared<BuildConfiguration> Active();

    /// Throws, naming the first field that the start of a session cannot do without, or one that holds no valid value.
    void CheckForStart() const;

    /// The major and minor number of `ServerVersion`, without its label.
    std::string RuntimeServerVersion() const;
    std::string DashboardUrl() const;

    std::string Branch;

    // For whoever packages the build; the client does not read them.
    int AndroidVersionCode = 0;
    std::string BundleIdIOS;
    std::string BundleIdGooglePlay;
    std::string DisplayName;
    bool DevelopmentBuild = false;
    bool EnableRemoteDebug = false;
    Sdk::ScriptingDefineSymbols ScriptingDefineSymbols;
    bool EnableTestRunnerInPlayMode = false;
    List<std::string> ExcludedScenes;

    std::string GameCode;
    std::string ServerVersion;
    std::string ServerEndpoint;
    uint32_t ServerPort = 0;

    LogLevel DefaultLogLevel = LogLevel::Trace;
    std::string LogUdpEndpoint;

    // For the authoring tools.
    std::string HttpProxy;
    std::string LocalizationServiceApiToken;
    std::string LocalizationServiceProjectId;
    std::string LocalizationContentKey;

    /// The device stands in for the game service.
    bool OfflineMode = false;
    bool ShowDebugFPS = false;
    bool ShowDebugMenu = false;
    std::string ContentUploadEndpoint;
    bool ErrorsToPlatformAnalytics = false;
    bool ErrorsToClientAnalytics = false;

    std::string AttributionToken;
    bool AttributionStartManually = false;
    bool AttributionEventBuffering = false;
    bool AttributionLaunchDeferredDeeplink = false;
    bool AttributionSendInBackground = false;
    /// From 1, verbose, to 7, suppressed.
    int AttributionLogLevel = 0;
    /// 0 is the sandbox and 1 production.
    int AttributionEnvironment = 0;
    int64_t AttributionSecretId = 0;
    // Stored under these names.
    // NOLINTBEGIN(readability-identifier-naming)
    int64_t AttributionSecret_1 = 0;
    int64_t AttributionSecret_2 = 0;
    int64_t AttributionSecret_3 = 0;
    int64_t AttributionSecret_4 = 0;
    // NOLINTEND(readability-identifier-naming)

    bool EngagementActive = false;
    std::string EngagementAppId;
    std::string EngagementAccessKey;
    bool EngagementProduction = false;
};

ENUM_NAMES(BuildConfiguration::SdkSymbol, KX_SDK_ENABLE_UDPLOGGER, KX_SDK_ENABLE_HTTPPROXY,
           KX_SDK_USE_SERVER_VERSION_WITH_LABEL);
ENUM_NAMES(BuildConfiguration::GameSymbol, VELMORA_ENABLE_DEBUG_COMMANDS, VELMORA_ENABLE_DEBUG_LOGGING);

}  // namespace Kestrix::Sdk
