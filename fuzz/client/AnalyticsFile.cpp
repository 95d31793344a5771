#include "client/media/analytics/AnalyticsFile.h"

#include <cstdlib>

using namespace Kestrix::Sdk::Analytics;

// Any bytes are refused, or give records that, written again, are how the file begins.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    try {
        const Optional<List<Bytes>> records = AnalyticsFile::ReadRecords({data, size});
        if (!records) return 0;
        std::string rewritten(AsText(AnalyticsFile::Header()));
        for (const Bytes& record : *records) rewritten += AsText(AnalyticsFile::Record(record));
        if (!AsText({data, size}).starts_with(rewritten)) std::abort();
    } catch (const FormatException&) {
        // Refused.
    }
    return 0;
}
