/*
 * Keeps one logger for each full name in a process-wide registry, made by the factory on first
 * request. A LogEntryBuilder hands its text to its logger when it is destroyed. One mutex guards
 * the registry; the current level is atomic and read without it.
 */
#include "core/logging/Log.h"

#include <mutex>

#include "core/OrderedMap.h"
#include "core/logging/DeviceLog.h"
#include "core/types/TypeInfo.h"

namespace Kestrix::Sdk::Logging {
namespace {

constexpr std::string_view c_rootName = "ZazaziZivudo";

// Kept outside the registry because the ILog constructor reads it while GetLogger holds the mutex;
// locking again there would deadlock.
constinit std::atomic<LogLevel> s_currentLogLevel = LogLevel::Warn;

struct Registry {
    std::mutex Mutex;
    OrderedMap<std::string, std::unique_ptr<ILog>> Loggers;
    Optional<IpEndpoint> UdpEndpoint;
    LogManager::LogFactory LogFactoryMethod = [](std::string name) {
        return std::make_unique<DeviceLog>(std::move(name));
    };
};

/// Never destroyed: statics may log while they go.
Registry& TheRegistry() {
    static auto* registry = new Registry();
    return *registry;
}

}  // namespace

ILog::ILog(std::string logName) : LogName(std::move(logName)), _level(LogManager::CurrentLogLevel()) {}

LogEntryBuilder ILog::Build(LogLevel level) {
    return {*this, level};
}

LogEntryBuilder::~LogEntryBuilder() {
    if (_log) _log->Write(_level, _text);
}

ILog& LogManager::GetLogger(std::string_view name) {
    const std::string fullName = Format("{0}.{1}", c_rootName, name);
    Registry& registry = TheRegistry();
    const std::lock_guard lock(registry.Mutex);
    // Loggers are never removed and the map holds only pointers to them, so the returned reference
    // outlives any growth of the map.
    if (const auto* logger = registry.Loggers.Find(fullName)) return **logger;
    if (!registry.LogFactoryMethod) throw InvalidOperationException("LogFactoryMethod not set");
    // The factory runs under the mutex, so it must not call back into GetLogger.
    return *registry.Loggers.Add(fullName, registry.LogFactoryMethod(fullName));
}

ILog& LogManager::GetLogger(const std::type_info& type) {
    return GetLogger(Types::DottedName(type));
}

LogLevel LogManager::CurrentLogLevel() {
    return s_currentLogLevel;
}

void LogManager::SetLogLevel(LogLevel level) {
    // Held over the whole walk, so a logger being made meanwhile either reads the new level or is
    // already in the map.
    const std::lock_guard lock(TheRegistry().Mutex);
    if (s_currentLogLevel.exchange(level) == level) return;
    for (const auto& [name, logger] : TheRegistry().Loggers) logger->SetLogLevel(level);
}

Optional<IpEndpoint> LogManager::UdpEndpoint() {
    const std::lock_guard lock(TheRegistry().Mutex);
    return TheRegistry().UdpEndpoint;
}

void LogManager::SetUdpEndpoint(std::string_view) {
    const std::lock_guard lock(TheRegistry().Mutex);
    TheRegistry().UdpEndpoint.reset();
}

void LogManager::SetUdpEndpoint(IpEndpoint endpoint) {
    const std::lock_guard lock(TheRegistry().Mutex);
    TheRegistry().UdpEndpoint = std::move(endpoint);
}

LogManager::LogFactory LogManager::SetLogFactoryMethod(LogFactory factory) {
    const std::lock_guard lock(TheRegistry().Mutex);
    // The caller gets the old factory and can put it back.
    return std::exchange(TheRegistry().LogFactoryMethod, std::move(factory));
}

}  // namespace Kestrix::Sdk::Logging
