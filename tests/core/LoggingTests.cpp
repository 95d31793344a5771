/*
 * Checks which log calls produce entries, what the entries contain and how they are sent as
 * datagrams. The level and the endpoint are settings of LogManager, shared by its loggers, so the
 * fixture resets both after each test. CapturedLog collects the entries that the first two tests
 * compare.
 */
#include <arpa/inet.h>
#include <gmock/gmock.h>
#include <sys/socket.h>
#include <unistd.h>

#include "core/logging/Log.h"
#include "support/core/CapturedLog.h"

namespace {

using Kestrix::Sdk::Logging::IpEndpoint;
using testing::ElementsAre;

struct LoggingTest : testing::Test {
    ~LoggingTest() override {
        LogManager::SetLogLevel(LogLevel::Warn);
        LogManager::SetUdpEndpoint("");
    }

    Testing::CapturedLog Logged;
    ILog& Log = LogManager::GetLogger("Harbour");
};

TEST_F(LoggingTest, ADisabledLevelBuildsNoTextAndALevelReachesEveryLogger) {
    // Info lies below the level, so the function that builds the text must not be called; if it
    // were, it would throw.
    Log.Info([]() -> std::string { throw InvalidOperationException("built"); });
    // Without arguments the text is not treated as a pattern, and its braces stay.
    Log.Warn("{braces} stay");
    LogManager::SetLogLevel(LogLevel::Debug);
    Log.Trace("no");
    Log.Debug("{0} boats", 2);
    LogManager::GetLogger<ILog>().Info("late");

    EXPECT_THAT(Logged.Messages(), ElementsAre("{braces} stay", "[Debug] ZazaziZivudo.Harbour\n2 boats",
                                               "ZazaziZivudo.Kestrix.Sdk.Logging.ILog\nlate"));
}

TEST_F(LoggingTest, ABuilderWritesOneEntry) {
    for (const LogLevel level : {LogLevel::Info, LogLevel::Fatal}) {
        // The entry is written when it goes out of scope, at the end of each pass; the one at Info
        // is dropped.
        auto entry = Log.Build(level);
        entry.AppendLine("a");
        entry.AppendLine("{0}", level);
    }
    {
        auto entry = Log.Build(LogLevel::Warn);
        entry.AppendLine("raised meanwhile");
        // Warn was enabled when the entry was begun, but the level is raised before its scope
        // ends, so nothing is written.
        LogManager::SetLogLevel(LogLevel::Error);
    }
    EXPECT_THAT(Logged.Errors(), ElementsAre("a\nFatal\n"));
    EXPECT_EQ(Logged.Entries.Count(), 1);
}

TEST_F(LoggingTest, AnEndpointGetsEscapedDatagrams) {
    const int receiver = socket(AF_INET, SOCK_DGRAM, 0);
    // The port stays 0, which lets the system pick a free one; getsockname then tells which.
    sockaddr_in address{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
    socklen_t size = sizeof address;
    ASSERT_EQ(bind(receiver, reinterpret_cast<sockaddr*>(&address), size), 0);
    getsockname(receiver, reinterpret_cast<sockaddr*>(&address), &size);
    // Keeps a lost datagram from hanging the test: after ten seconds the buffer is still empty and
    // the match fails.
    const timeval patience{.tv_sec = 10};
    setsockopt(receiver, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);

    LogManager::SetUdpEndpoint(IpEndpoint{"127.0.0.1", ntohs(address.sin_port)});
    Log.Warn("a < b & c");
    char datagram[512]{};
    recv(receiver, datagram, sizeof datagram - 1, 0);
    close(receiver);
    LogManager::SetUdpEndpoint(Format("127.0.0.1:{0}", ntohs(address.sin_port)));
    EXPECT_FALSE(LogManager::UdpEndpoint()) << "an endpoint's text switches datagrams off";
    EXPECT_THAT(datagram,
                testing::MatchesRegex(
                    R"(<log4j:event logger="ZazaziZivudo.Harbour" timestamp="[0-9]+" level="Warn" thread="[0-9]+">)"
                    "<log4j:message>a &lt; b &amp; c</log4j:message></log4j:event>\n"));
}

}  // namespace
