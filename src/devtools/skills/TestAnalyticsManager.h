#pragma once

#include "service/analytics/IAnalyticsManager.h"

namespace Velmora::Test {

/// Records nothing.
class TestRecordable final : public Lumo::Sdk::Analytics::IRecordable {
    void RecordText(std::string_view, std::string) override {}
};

/// The analytics of commands that a test runs outside any session: nothing is tracked, kept or sent.
class TestAnalyticsManager final : public Lumo::Sdk::Analytics::IAnalyticsManager {
public:
    TestAnalyticsManager() { TrackAnalytics = false; }

    Lumo::Sdk::Analytics::IRecordable& Analytics() override { return _recordable; }
    Lumo::Sdk::Analytics::IAnalyticsScope& Scope() override { return _scope; }
    void RegisterAnalyzable(Shared<Lumo::Sdk::Analytics::IAnalyzable>,
                            Shared<Lumo::Sdk::Analytics::Recordable>) override {}

private:
    struct NoScope final : Lumo::Sdk::Analytics::IAnalyticsScope {
        void StartScope(uint64_t) override {}
        void EndScope() override {}
    };

    TestRecordable _recordable;
    NoScope _scope;
};

}  // namespace Velmora::Test
