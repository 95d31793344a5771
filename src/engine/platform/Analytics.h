#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "core/Event.h"

/// The engine's own analytics events. No collector is built in: they reach the listeners of `Sent` and nobody else.
namespace Engine::Analytics {

using Value = std::variant<bool, std::int32_t, std::int64_t, double, std::string>;
using Parameters = std::vector<std::pair<std::string, Value>>;

Event<const std::string&, const Parameters&>& Sent();

void CustomEvent(const std::string& name, const Parameters& parameters = {});

}  // namespace Engine::Analytics
