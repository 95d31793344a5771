#include <cstdlib>

#include "core/Errors.h"
#include "core/io/Files.h"
#include "engine/assets/bundles/BundleArchive.h"

// Any bytes are refused with an error, or give files that stay inside their folder and within the limits.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    try {
        const Engine::BundleArchive archive{std::string(AsText({data, size}))};
        for (const std::string& path : archive.List()) {
            if (!Files::IsContainedPath(path) || archive.Read(path).size() > Engine::BundleArchive::MaxFileSize)
                std::abort();
        }
    } catch (const FormatException&) {
        // Refused.
    }
    return 0;
}
