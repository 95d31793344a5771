#include <cstdlib>

#include "core/io/Bytes.h"
#include "core/text/LocalizationReader.h"

// Any bytes are refused, or give a table no larger than they are, each of whose texts can be formatted or is refused.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    try {
        List<std::string> warnings;
        size_t total = 0;
        for (const auto& [key, text] : LocalizationReader::Read(AsText({data, size}), &warnings)) {
            total += key.size() + text.size();
            if (key.empty() || total > size) std::abort();
            Format(text, 42, "text", 0.5f);
        }
    } catch (const FormatException&) {
        // Refused.
    }
    return 0;
}
