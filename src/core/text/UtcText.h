#pragma once

#include <chrono>
#include <string>

inline namespace Core {

/// The UTC date and time, by a pattern of `strftime`.
std::string UtcText(std::chrono::system_clock::time_point time, const char* pattern);

/// ISO 8601 with seven fraction digits and a "Z".
std::string RoundTripText(std::chrono::system_clock::time_point time);

}  // namespace Core
