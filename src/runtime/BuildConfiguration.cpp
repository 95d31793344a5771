/*
 * Validates the settings of a build before a session starts and derives the short server version
 * and the dashboard address from them. CheckForStart throws at the first setting that fails,
 * testing for presence before content. The derived values are computed anew on each call, so they
 * follow changes to the record.
 */
#include "runtime/BuildConfiguration.h"

#include <algorithm>

#include "core/text/Strings.h"
#include "core/types/Describe.h"
#include "runtime/BuildConfigurationManager.h"

namespace Kestrix::Sdk {
namespace {

bool IsControl(char32_t character) {
    // Covers 0x00 to 0x1F and 0x7F to 0x9F, so tabs and line breaks count as well, while 0xA0 does
    // not.
    return character < 0x20 || (character >= 0x7F && character <= 0x9F);
}

/// These texts go to the service, into addresses and into the log as they stand.
void RequirePlainText(std::string_view text, std::string_view field) {
    // The encoding is checked first, since the next step decodes the text into characters. An
    // empty text passes both checks.
    if (!Strings::IsValidUtf8(text)) throw InvalidOperationException(Format("the {0} is not valid UTF-8", field));
    if (std::ranges::any_of(Strings::ToCharacters(text), IsControl)) {
        throw InvalidOperationException(Format("the {0} holds a control character", field));
    }
}

}  // namespace

// A field added to the record must be listed here too, or the description does not include it.
DESCRIBE(BuildConfiguration) {
    type.FIELDS(Branch, AndroidVersionCode, BundleIdIOS, BundleIdGooglePlay, DisplayName, DevelopmentBuild)
        .FIELDS(EnableRemoteDebug, ScriptingDefineSymbols, EnableTestRunnerInPlayMode, ExcludedScenes)
        .FIELDS(GameCode, ServerVersion, ServerEndpoint, ServerPort, DefaultLogLevel, LogUdpEndpoint, HttpProxy)
        .FIELDS(LocalizationServiceApiToken, LocalizationServiceProjectId, LocalizationContentKey)
        .FIELDS(OfflineMode, ShowDebugFPS, ShowDebugMenu, ContentUploadEndpoint)
        .FIELDS(ErrorsToPlatformAnalytics, ErrorsToClientAnalytics)
        .FIELDS(AttributionToken, AttributionStartManually, AttributionEventBuffering)
        .FIELDS(AttributionLaunchDeferredDeeplink, AttributionSendInBackground, AttributionLogLevel)
        .FIELDS(AttributionEnvironment, AttributionSecretId)
        .FIELDS(AttributionSecret_1, AttributionSecret_2, AttributionSecret_3, AttributionSecret_4)
        .FIELDS(EngagementActive, EngagementAppId, EngagementAccessKey, EngagementProduction);
}

Shared<BuildConfiguration> BuildConfiguration::Active() {
    return BuildConfigurationManager::Instance().ActiveConfiguration();
}

void BuildConfiguration::CheckForStart() const {
    const auto require = [this](bool isPresent, std::string_view field) {
        if (!isPresent) throw InvalidOperationException(Format("the branch '{0}' has no {1}", Branch, field));
    };
    require(!GameCode.empty(), "GameCode");
    // Tests the derived number, so a label without a number in front of it does not count as a
    // version.
    require(!RuntimeServerVersion().empty(), "ServerVersion");
    require(!ServerEndpoint.empty(), "ServerEndpoint");
    require(ServerPort != 0, "ServerPort");
    RequirePlainText(GameCode, "GameCode");
    RequirePlainText(ServerVersion, "ServerVersion");
    RequirePlainText(ServerEndpoint, "ServerEndpoint");
    // Checked but not required: it may be empty.
    RequirePlainText(LogUdpEndpoint, "LogUdpEndpoint");
    // The field is 32 bits wide and can hold more than a port allows. 0 has been refused above.
    if (ServerPort > 65535) {
        throw InvalidOperationException(Format("the ServerPort {0} is outside 1-65535", ServerPort));
    }
    // An enum can hold a number that none of its names stands for, so the message lists the valid
    // names.
    if (!IsDefined(DefaultLogLevel)) {
        const List<std::string> levels = EnumValues<LogLevel>().Select([](LogLevel level) { return EnumName(level); });
        throw InvalidOperationException(Format("the DefaultLogLevel {0} is none of the levels {1}",
                                               int(DefaultLogLevel), Strings::Join(levels, ", ")));
    }
}

std::string BuildConfiguration::RuntimeServerVersion() const {
    // Cuts the label off before splitting at the dots: "1.4.2-beta" becomes "1.4.2" and then
    // "1.4", while "7" stays "7".
    const List<std::string> numbers = Strings::Split(Strings::Split(ServerVersion, '-')[0], '.');
    return numbers.Count() == 1 ? numbers[0] : numbers[0] + "." + numbers[1];
}

std::string BuildConfiguration::DashboardUrl() const {
    // A leading "lumo." has no dot before it, so it needs its own case: "lumo.x" becomes
    // "dashboard.x" and "eu.lumo.x" becomes "eu-dashboard.x". The lower-case game code and a
    // hyphen go in front.
    const std::string host = ServerEndpoint.starts_with("lumo.")
                                 ? Strings::Replace(ServerEndpoint, "lumo.", "dashboard.")
                                 : Strings::Replace(ServerEndpoint, ".lumo.", "-dashboard.");
    return Format("http://{0}-{1}", Strings::ToLower(GameCode), host);
}

}  // namespace Kestrix::Sdk
