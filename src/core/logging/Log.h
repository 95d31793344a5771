#pragma once

#include <atomic>
#include <concepts>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>

#include "core/Optional.h"
#include "core/text/Format.h"

namespace Kestrix::Sdk::Logging {

enum class LogLevel { Trace, Debug, Info, Warn, Error, Fatal };
ENUM_NAMES(LogLevel, Trace, Debug, Info, Warn, Error, Fatal);

class LogEntryBuilder;

/// A named logger. An entry is a fixed text, a format with its arguments, or a callback that returns the text; it is
/// put together only when its level is enabled.
///
///     _log.Warn("Nothing to resend");
///     _log.Debug("Sent {0} bytes", size);
///     _log.Trace([&] { return Json::Write(command); });
class ILog {
public:
    explicit ILog(std::string logName);
    virtual ~ILog() = default;

    const std::string LogName;

    void SetLogLevel(LogLevel level) { _level = level; }
    bool IsEnabled(LogLevel level) const { return level >= _level.load(std::memory_order_relaxed); }

    void Trace(const auto&... entry) { Write(LogLevel::Trace, entry...); }
    void Debug(const auto&... entry) { Write(LogLevel::Debug, entry...); }
    void Info(const auto&... entry) { Write(LogLevel::Info, entry...); }
    void Warn(const auto&... entry) { Write(LogLevel::Warn, entry...); }
    void Error(const auto&... entry) { Write(LogLevel::Error, entry...); }
    void Fatal(const auto&... entry) { Write(LogLevel::Fatal, entry...); }

    template <class Entry, class... Args>
    void Write(LogLevel level, const Entry& entry, const Args&... arguments) {
        if (IsEnabled(level)) Dispatch(level, TextOf(entry, arguments...));
    }

    /// Collects one entry of several lines.
    LogEntryBuilder Build(LogLevel level);

protected:
    virtual void Dispatch(LogLevel level, std::string_view message) = 0;

private:
    friend class LogEntryBuilder;

    template <class Entry, class... Args>
    static std::string TextOf(const Entry& entry, const Args&... arguments) {
        if constexpr (std::invocable<const Entry&>) {
            return entry();
        } else if constexpr (sizeof...(Args) == 0) {
            return std::string(entry);
        } else {
            return Format(entry, arguments...);
        }
    }

    std::atomic<LogLevel> _level;
};

/// Writes its lines as one entry when it goes out of scope.
class LogEntryBuilder {
public:
    LogEntryBuilder(ILog& log, LogLevel level) : _log(log.IsEnabled(level) ? &log : nullptr), _level(level) {}
    LogEntryBuilder(const LogEntryBuilder&) = delete;
    LogEntryBuilder& operator=(const LogEntryBuilder&) = delete;
    ~LogEntryBuilder();

    void AppendLine(const auto&... line) {
        if (_log) _text += ILog::TextOf(line...) + '\n';
    }

private:
    ILog* _log;
    LogLevel _level;
    std::string _text;
};

struct IpEndpoint {
    std::string Address;
    uint16_t Port = 0;
};

/// Hands out the loggers, which live as long as the process, and holds the level that they share. Thread-safe.
class LogManager {
public:
    using LogFactory = std::function<std::unique_ptr<ILog>(std::string fullName)>;

    static ILog& GetLogger(std::string_view name);

    template <class T>
    static ILog& GetLogger() {
        return GetLogger(typeid(T));
    }

    static LogLevel CurrentLogLevel();
    static void SetLogLevel(LogLevel level);

    /// Where entries are also sent as datagrams.
    static Optional<IpEndpoint> UdpEndpoint();

    /// Endpoints have no text form, so whatever the build configuration says switches datagrams off.
    static void SetUdpEndpoint(std::string_view endpoint);
    static void SetUdpEndpoint(IpEndpoint endpoint);

    /// Decides the class of the loggers that are made from now on, and returns the factory that it replaces.
    static LogFactory SetLogFactoryMethod(LogFactory factory);

private:
    static ILog& GetLogger(const std::type_info& type);
};

}  // namespace Kestrix::Sdk::Logging

inline namespace Core {
using Kestrix::Sdk::Logging::ILog;
using Kestrix::Sdk::Logging::LogLevel;
using Kestrix::Sdk::Logging::LogManager;
}  // namespace Core
