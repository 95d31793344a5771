#pragma once

#include "service/commands/Services.h"

// These effects happen when the game service runs its copy of a command. On the device they must not happen again.

namespace Lumo::Sdk {

class DeviceAnalyticService final : public IAnalyticService {
public:
    Guid SendEvent(const std::string&, const OrderedMap<std::string, std::string>&) override { return {}; }
    void SendEvent(const AnalyticsEvent&) override {}
};

class DeviceCommunicationService final : public ICommunicationService {
public:
    void SendPush(const std::string&, const std::string&, int32_t, const std::vector<Guid>&, int64_t) override {}
    void CancelPush(const std::vector<std::string>&) override {}
};

class DeviceLeaderboardService final : public ILeaderboardService {
public:
    void Get(Guid, int32_t) override {}
    void UpdateOrAdd(Guid, const std::string&, int32_t) override {}
};

}  // namespace Lumo::Sdk
