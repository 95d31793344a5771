/*
 * Writes an entry to the console in a form that depends on its level, then, if an endpoint is set,
 * sends it over UDP as a log4j XML event.
 */
#include "core/logging/DeviceLog.h"

#include <arpa/inet.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>

#include "core/logging/Console.h"
#include "core/text/Strings.h"

namespace Kestrix::Sdk::Logging {
namespace {

/// A datagram that cannot be sent is dropped: logging must not disturb the caller.
void SendDatagram(const IpEndpoint& endpoint, std::string_view datagram) {
    // Made once, on first use, and shared by all threads. Being non-blocking, it drops a datagram
    // when the send buffer is full instead of waiting.
    static const int s_socket = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (s_socket < 0) return;
    sockaddr_in address{.sin_family = AF_INET, .sin_port = htons(endpoint.Port)};
    // Accepts only a numeric IPv4 address; a host name is dropped, so logging never waits for a
    // lookup.
    if (inet_pton(AF_INET, endpoint.Address.c_str(), &address.sin_addr) != 1) return;
    sendto(s_socket, datagram.data(), datagram.size(), 0, reinterpret_cast<sockaddr*>(&address), sizeof address);
}

}  // namespace

void DeviceLog::Dispatch(LogLevel level, std::string_view message) {
    switch (level) {
        case LogLevel::Trace:
        case LogLevel::Debug: Console::Log(Format("[{0}] {1}\n{2}", level, LogName, message)); break;
        case LogLevel::Info: Console::Log(Format("{0}\n{1}", LogName, message)); break;
        case LogLevel::Warn: Console::LogWarning(message); break;
        case LogLevel::Error:
        case LogLevel::Fatal: Console::LogError(message); break;
    }
    // This is a copy made under the registry's lock, so another thread may change the endpoint
    // during the send.
    if (const Optional<IpEndpoint> endpoint = LogManager::UdpEndpoint()) {
        SendDatagram(*endpoint, EventXml(level, message));
    }
}

std::string DeviceLog::EventXml(LogLevel level, std::string_view message) const {
    const auto now = std::chrono::time_point_cast<std::chrono::milliseconds>(std::chrono::system_clock::now());
    // Name and message are escaped so that a "<" in them cannot break the markup. The timestamp
    // counts milliseconds since the Unix epoch.
    return Format(R"(<log4j:event logger="{0}" timestamp="{1}" level="{2}" thread="{3}">)"
                  "<log4j:message>{4}</log4j:message></log4j:event>\n",
                  Strings::EscapeXml(LogName), now.time_since_epoch().count(), level, gettid(),
                  Strings::EscapeXml(message));
}

}  // namespace Kestrix::Sdk::Logging
