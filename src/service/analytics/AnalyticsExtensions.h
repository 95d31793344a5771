#pragma once

#include <string_view>

#include "core/io/Bytes.h"
#include "service/analytics/AnalyticsEvent.h"

namespace Lumo::Sdk::Analytics::AnalyticsExtensions {

/// The form in which a client analytics event leaves the device. May be called on any thread.
Bytes GetClientAnalyticsPayload(std::string_view eventType, const AnalyticsEvent::Fields& properties);

}  // namespace Lumo::Sdk::Analytics::AnalyticsExtensions
