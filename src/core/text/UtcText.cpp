#include "core/text/UtcText.h"

#include <ctime>

#include "core/text/Format.h"

inline namespace Core {

using namespace std::chrono;

std::string UtcText(system_clock::time_point time, const char* pattern) {
    const std::time_t whole = system_clock::to_time_t(floor<seconds>(time));
    std::tm utc{};
    char text[64];
    return {text, std::strftime(text, sizeof text, pattern, gmtime_r(&whole, &utc))};
}

std::string RoundTripText(system_clock::time_point time) {
    const nanoseconds fraction = time - floor<seconds>(time);
    return Format("{0}.{1:D7}Z", UtcText(time, "%Y-%m-%dT%H:%M:%S"), fraction.count() / 100);
}

}  // namespace Core
