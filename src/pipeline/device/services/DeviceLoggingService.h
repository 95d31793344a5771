/*
 * Forwards each log call, level for level, to a single logger that is looked up by name once, at
 * construction.
 */
#pragma once

#include "core/logging/Log.h"
#include "service/commands/ILoggingService.h"

namespace Lumo::Sdk {

/// Gives the service core one of the client's named loggers.
class DeviceLoggingService final : public ILoggingService {
public:
    explicit DeviceLoggingService(std::string_view name) : _log(LogManager::GetLogger(name)) {}

    // The delegate is passed on without being run here, so whether an entry is built is left to
    // the logger.
    void Trace(const LogEntryDelegate& entry) override { _log.Trace(entry); }
    void Debug(const LogEntryDelegate& entry) override { _log.Debug(entry); }
    void Info(const LogEntryDelegate& entry) override { _log.Info(entry); }
    void Warn(const LogEntryDelegate& entry) override { _log.Warn(entry); }
    void Error(const LogEntryDelegate& entry) override { _log.Error(entry); }
    void Fatal(const LogEntryDelegate& entry) override { _log.Fatal(entry); }

private:
    // Held by reference, not owned: the logger must outlive this service.
    ILog& _log;
};

}  // namespace Lumo::Sdk
