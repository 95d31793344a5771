#pragma once

#include "core/logging/Log.h"

namespace Kestrix::Sdk::Logging {

/// Writes to the console and, while an endpoint is set, sends each entry as an XML event datagram.
class DeviceLog final : public ILog {
public:
    using ILog::ILog;

private:
    void Dispatch(LogLevel level, std::string_view message) override;
    std::string EventXml(LogLevel level, std::string_view message) const;
};

}  // namespace Kestrix::Sdk::Logging
