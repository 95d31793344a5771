/*
 * Checks how the active build configuration is found, checked and cached. BuildIn supplies the
 * built-in asset, VELMORA_BUILD_CONFIGURATION names a JSON file that takes its place, and
 * BuildConfiguration::Active returns the item of the active branch or throws. Because a successful
 * load is kept, a test has to put its asset or file in place before the first call that succeeds;
 * a failed load is tried again. The last tests cover the shipped settings, the values derived from
 * a configuration, and the scripting symbols.
 */
#include <fcntl.h>
#include <gmock/gmock.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "core/text/Strings.h"
#include "core/types/Json.h"
#include "runtime/BuildConfigurationManager.h"
#include "runtime/ContentCacheConfiguration.h"
#include "support/core/Failure.h"
#include "support/core/ScopedVariable.h"
#include "support/engine/HeadlessEngine.h"

namespace Kestrix::Sdk {
namespace {

using namespace Testing;
using testing::ElementsAre;

struct BuildConfigurationTest : EngineTest {
    // Adds an asset whose three items cover the choices to be made: another branch, the complete
    // "master", and a bare second "master" that must lose to the first. The port is passed as text
    // so that a test can write one that is out of range.
    void BuildIn(const std::string& activeBranch, const std::string& port = "443") {
        Headless.AddFiles({{"BuildConfigurationData.asset", "<BuildConfigurationData BuildId='77' ActiveBranch='" +
                                                                activeBranch + R"('>
            <BuildConfigurations>
              <Item Branch="beta"/>
              <Item Branch="master" GameCode="first" ServerVersion="1.1" ServerEndpoint="localhost" ServerPort=")" +
                                                                port + R"(" OfflineMode="true"/>
              <Item Branch="master"/>
            </BuildConfigurations></BuildConfigurationData>)"}});
    }

    TemporaryFolder Folder;
};

TEST_F(BuildConfigurationTest, TheFirstOfTheActiveBranchIsLoadedOnce) {
    BuildIn("master");
    EXPECT_EQ(BuildConfiguration::Active()->GameCode, "first");
    // Equal results alone would not prove a single load; the one log line expected below does,
    // since Active has run three times by then.
    EXPECT_EQ(BuildConfiguration::Active(), BuildConfiguration::Active());
    EXPECT_EQ(BuildConfigurationManager::Instance().BuildId(), "77");
    EXPECT_THAT(Logged.Messages(), ElementsAre("3 build configurations loaded: beta, master, master"));
}

TEST_F(BuildConfigurationTest, AMissingResourceGivesNoneAndAMissingBranchThrows) {
    // No asset exists yet, so the result is empty and an error is logged. The miss is not
    // remembered: the next call finds the asset added in between.
    EXPECT_FALSE(BuildConfiguration::Active());
    EXPECT_THAT(TakeErrors(), ElementsAre("No build configuration"));
    // Branch names are compared with case, so "Master" matches none of the items. Unlike a missing
    // asset, this throws.
    BuildIn("Master");
    EXPECT_THROW(BuildConfiguration::Active(), InvalidOperationException);
}

TEST_F(BuildConfigurationTest, TheBuiltInOneIsCheckedAsAFileIs) {
    // 70000 is above 65535, the highest port that 16 bits can hold.
    BuildIn("master", "70000");
    EXPECT_THAT(FailureOf(BuildConfiguration::Active),
                testing::AllOf(testing::StartsWith("Cannot use the built-in build configuration"),
                               testing::HasSubstr("ServerPort 70000")));
}

TEST_F(BuildConfigurationTest, AFileReplacesTheBuiltInOneWholly) {
    BuildIn("master");
    const ScopedVariable variable("VELMORA_BUILD_CONFIGURATION", Folder / "build.json");
    // The file has to be written before the first call of Active, which keeps what it loads.
    Files::Write(Folder / "build.json", AsBytes(R"({"ActiveBranch": "master", "BuildConfigurations": [
        {"Branch": "master", "GameCode": "velmora", "ServerVersion": "1.1", "ServerEndpoint": "localhost",
         "ServerPort": 8443, "ShowDebugMenu": true}]})"));

    EXPECT_EQ(BuildConfiguration::Active()->ServerPort, 8443u);
    EXPECT_TRUE(BuildConfiguration::Active()->ShowDebugMenu);
    // The built-in "master" sets OfflineMode to true and the file leaves it out. False therefore
    // shows that the fields of the two sources are not merged.
    EXPECT_FALSE(BuildConfiguration::Active()->OfflineMode);
}

TEST_F(BuildConfigurationTest, AFileThatCannotBeUsedIsOneClearError) {
    BuildIn("master");
    const std::string file = Folder / "build.json";
    const ScopedVariable variable("VELMORA_BUILD_CONFIGURATION", file);
    // The message must name the file and fit on one line, so text with line breaks from a JSON
    // reader may not leak into it.
    const auto oneLine = testing::AllOf(testing::StartsWith("Cannot use the build configuration " + file),
                                        testing::Not(testing::HasSubstr("\n")));

    // The file does not exist yet. Once the variable is set, a missing file is an error, with no
    // return to the built-in configuration.
    EXPECT_THAT(FailureOf(BuildConfiguration::Active), oneLine);
    // In turn: broken JSON, three documents of the wrong shape or without content, an active
    // branch that no item has, and a port that is not a number.
    for (const char* json :
         {"{", "[]", "null", "{}", R"({"ActiveBranch": "a", "BuildConfigurations": [{"Branch": "b"}]})",
          R"({"BuildConfigurations": [{"ServerPort": "many"}]})"}) {
        Files::Write(file, AsBytes(json));
        EXPECT_THAT(FailureOf(BuildConfiguration::Active), oneLine) << json;
    }
}

TEST_F(BuildConfigurationTest, AFileWithoutWhatTheStartNeedsIsRefusedWhenRead) {
    const std::string file = Folder / "build.json";
    const ScopedVariable variable("VELMORA_BUILD_CONFIGURATION", file);
    // The inside of an item without its braces, so that fields can be cut out or added as plain
    // text.
    const std::string whole =
        R"("Branch": "m", "GameCode": "velmora", "ServerVersion": "1.1.1", "ServerEndpoint": "localhost", "ServerPort": 443)";
    // Each removed text takes one comma with it, the last field the one before it. What remains is
    // valid JSON, so the failure is about the missing field and not about syntax.
    const std::pair<std::string, std::string> faults[] = {
        {R"("GameCode": "velmora", )", "has no GameCode"},
        {R"("ServerVersion": "1.1.1", )", "has no ServerVersion"},
        {R"("ServerEndpoint": "localhost", )", "has no ServerEndpoint"},
        {R"(, "ServerPort": 443)", "has no ServerPort"},
    };
    for (const auto& [removed, says] : faults) {
        const std::string json =
            R"({"ActiveBranch": "m", "BuildConfigurations": [{)" + Strings::Replace(whole, removed, "") + "}]}";
        Files::Write(file, AsBytes(json));
        EXPECT_THAT(FailureOf(BuildConfiguration::Active),
                    testing::AllOf(testing::StartsWith("Cannot use the build configuration " + file),
                                   testing::HasSubstr(says), testing::Not(testing::HasSubstr("\n"))))
            << json;
    }
    // Values just outside the range matter most here: 5 is accepted as a log level below, so 6 is
    // one too many, and 65536 is one above the highest port.
    const std::pair<std::string, std::string> badValues[] = {
        {"DefaultLogLevel", "6"},   {"DefaultLogLevel", "-1"},   {"DefaultLogLevel", R"("Loud")"},
        {"DefaultLogLevel", "2.5"}, {"DefaultLogLevel", "null"}, {"ServerPort", "70000"},
        {"ServerPort", "65536"},    {"ServerPort", "-1"},        {"ServerPort", R"("many")"},
    };
    for (const auto& [field, value] : badValues) {
        // The port is cut out of the whole and written anew, so both fields occur once. The field
        // under test gets the bad value and the other a good one, 443 or 1, which leaves one
        // possible cause for the failure.
        Files::Write(file, AsBytes(R"({"ActiveBranch": "m", "BuildConfigurations": [{)" +
                                   Strings::Replace(whole, R"(, "ServerPort": 443)", "") + R"(, "ServerPort": )" +
                                   (field == "ServerPort" ? value : "443") + R"(, "DefaultLogLevel": )" +
                                   (field == "DefaultLogLevel" ? value : "1") + "}]}"));
        EXPECT_THAT(FailureOf(BuildConfiguration::Active),
                    testing::AllOf(testing::StartsWith("Cannot use the build configuration " + file),
                                   testing::HasSubstr(field), testing::Not(testing::HasSubstr("\n"))))
            << field << " " << value;
    }
    Files::Write(
        file, AsBytes(R"({"ActiveBranch": "m", "BuildConfigurations": [{)" + whole + R"(, "DefaultLogLevel": 5}]})"));
    // Succeeds after all the failures above, so a refused file leaves nothing behind that would
    // block a later read.
    EXPECT_EQ(BuildConfiguration::Active()->DefaultLogLevel, LogLevel::Fatal);
}

/// Opens the pipe for writing and closes it again after a while, unless stopped: a reader that waits for a writer then
/// reads nothing, and so its test fails instead of hanging.
class WriterThatComesLate {
public:
    // The thread owns its path by moving it into the lambda, and so does not depend on the
    // constructor's argument.
    explicit WriterThatComesLate(Path pipe)
        : _thread([pipe = std::move(pipe)](const std::stop_token& stop) {
              // At most 300 waits of 10 ms, about three seconds. The stop request is looked at
              // between waits, so ending early costs one wait at most.
              for (int wait = 0; wait < 300 && !stop.stop_requested(); ++wait)
                  std::this_thread::sleep_for(std::chrono::milliseconds(10));
              // With O_NONBLOCK, opening a pipe for writing fails at once if nobody reads, so this
              // thread cannot hang itself. If a reader is waiting, the open releases it and the
              // close gives it the end of the file.
              if (const int writer = open(pipe.c_str(), O_WRONLY | O_NONBLOCK); writer >= 0) close(writer);
          }) {}

private:
    // Its destructor requests the stop and joins, so the thread does not outlive the object.
    std::jthread _thread;
};

TEST_F(BuildConfigurationTest, OnlyASmallRegularFileOfPlainTextsIsRead) {
    const std::string whole = R"({"ActiveBranch": "m", "BuildConfigurations": [{"Branch": "m", "GameCode": "velmora",
        "ServerVersion": "1.1.1", "ServerEndpoint": "localhost", "ServerPort": 443, "LogUdpEndpoint": ""}]})";
    const Path pipe = Folder / "pipe";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    const Path large = Folder / "large.json";
    // Valid JSON followed by 2 MiB of spaces: nothing but the size can be the reason to refuse it.
    Files::Write(large, AsBytes(whole + std::string(2 << 20, ' ')));

    const std::pair<std::string, std::string> files[] = {
        {"/dev/null", "is not a regular file"},
        {Folder.Root(), "is not a regular file"},
        {pipe, "is not a regular file"},
        {large, "is larger than"},
    };
    for (const auto& [file, says] : files) {
        const ScopedVariable variable("VELMORA_BUILD_CONFIGURATION", file);
        // Made anew for each file, although the pipe alone could block the reader. It is joined at
        // the end of each round.
        const WriterThatComesLate writer(pipe);
        EXPECT_THAT(FailureOf(BuildConfiguration::Active),
                    testing::AllOf(testing::StartsWith("Cannot use the build configuration " + file),
                                   testing::HasSubstr(says), testing::Not(testing::HasSubstr("\n"))));
    }

    const std::string file = Folder / "build.json";
    const ScopedVariable variable("VELMORA_BUILD_CONFIGURATION", file);
    const std::tuple<std::string, std::string, std::string> texts[] = {
        {R"("velmora")", R"("vel\u0000mora")", "the GameCode holds a control character"},
        {R"("velmora")", "\"vel\xFFmora\"", "is not valid UTF-8"},
        {R"("1.1.1")", R"("1.1.1\n")", "the ServerVersion holds a control character"},
        {R"("localhost")", R"("local\thost")", "the ServerEndpoint holds a control character"},
        {R"("LogUdpEndpoint": "")", R"("LogUdpEndpoint": "logs\u009b:9")", "the LogUdpEndpoint holds a control"},
    };
    for (const auto& [good, bad, says] : texts) {
        Files::Write(file, AsBytes(Strings::Replace(whole, good, bad)));
        EXPECT_THAT(FailureOf(BuildConfiguration::Active), testing::HasSubstr(says)) << bad;
    }
    // A letter outside ASCII is accepted, so the checks above do not amount to a rule of ASCII
    // only.
    Files::Write(file, AsBytes(Strings::Replace(whole, "velmora", "velmöra")));
    EXPECT_EQ(BuildConfiguration::Active()->GameCode, "velmöra");
}

TEST(ShippedSettings, PlayOfflineAndCacheTheTables) {
    const HeadlessEngine engine(SHIPPED_SETTINGS);
    EXPECT_TRUE(BuildConfiguration::Active()->OfflineMode);
    EXPECT_FALSE(BuildConfiguration::Active()->ShowDebugMenu);
    EXPECT_EQ(ContentCacheConfiguration::Instance()->ContentTypes[0].ContentType, "BinaryKep");
}

TEST(BuildConfiguration, DerivesTheServerVersionAndTheDashboardAddress) {
    // Everything from the first dash on is dropped and at most two numbers are kept: "2.3.1" and
    // "2.3-rc.1" both give "2.3", and "-x" leaves nothing.
    const std::pair<const char*, const char*> versions[] = {
        {"2.3.1", "2.3"}, {"2.3-rc.1", "2.3"}, {"2-a.b", "2"}, {"7", "7"}, {"-x", ""}};
    for (const auto& [version, expected] : versions)
        EXPECT_EQ(BuildConfiguration{.ServerVersion = version}.RuntimeServerVersion(), expected);

    // The game code is put in front in lower case and "lumo" becomes "dashboard". The match
    // respects case, so "Lumo.test" stays as it is.
    const std::pair<const char*, const char*> endpoints[] = {
        {"lumo.a.lumo.test", "http://game-dashboard.a.dashboard.test"},
        {"beta.lumo.test", "http://game-beta-dashboard.test"},
        {"Lumo.test", "http://game-Lumo.test"}};
    for (const auto& [endpoint, expected] : endpoints) {
        // The extra parentheses keep the macro from splitting its arguments at the comma between
        // the braces.
        EXPECT_EQ((BuildConfiguration{.GameCode = "Game", .ServerEndpoint = endpoint}.DashboardUrl()), expected);
    }
}

TEST(ScriptingDefineSymbols, AreStoredAsSortedKnownNames) {
    const CapturedLog log;
    // Empty entries between semicolons are skipped without a message. 18 is 16 + 2, two bits for
    // two names.
    EXPECT_EQ(ScriptingDefineSymbols::SymbolsToMask("KX_SDK_ENABLE_HTTPPROXY;;VELMORA_ENABLE_DEBUG_LOGGING;"), 18);
    EXPECT_EQ(ScriptingDefineSymbols::MaskToSymbols(64), "");

    // The unknown name is dropped with one log message, and the known ones are written back in
    // sorted order, whatever order they were read in.
    const auto symbols =
        Json::Read<ScriptingDefineSymbols>(R"({"AsString": "KX_SDK_ENABLE_UDPLOGGER;lower;KX_SDK_ENABLE_HTTPPROXY"})");
    EXPECT_EQ(Json::Write(symbols), R"({"AsString":"KX_SDK_ENABLE_HTTPPROXY;KX_SDK_ENABLE_UDPLOGGER"})");
    EXPECT_THAT(log.Messages(), ElementsAre("Unknows ScriptingDefineSymbol: lower"));
}

}  // namespace
}  // namespace Kestrix::Sdk
