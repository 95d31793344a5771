#pragma once

#include <functional>
#include <string>

namespace Lumo::Sdk {

/// Gives the text of a log entry. It is called only when the entry is written, and never after the call that took it.
using LogEntryDelegate = std::function<std::string()>;

class ILoggingService {
public:
    virtual ~ILoggingService() = default;
    virtual void Trace(const LogEntryDelegate& entry) = 0;
    virtual void Debug(const LogEntryDelegate& entry) = 0;
    virtual void Info(const LogEntryDelegate& entry) = 0;
    virtual void Warn(const LogEntryDelegate& entry) = 0;
    virtual void Error(const LogEntryDelegate& entry) = 0;
    virtual void Fatal(const LogEntryDelegate& entry) = 0;
};

}  // namespace Lumo::Sdk
