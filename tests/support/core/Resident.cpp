/*
 * Memory figures come from the kernel's own account of the process, so they cover everything
 * resident and not just the heap. To measure a peak, reset it first, do the work and then read it.
 */
#include "support/core/Resident.h"

#include <cstring>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Testing {
namespace {

/// A field of `/proc/self/status`, which counts in kB.
double StatusMebibytes(std::string_view field) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        // The colon must follow at once, or a longer field name with the same beginning would
        // match.
        if (line.starts_with(field) && line.size() > field.size() && line[field.size()] == ':') {
            // The parse skips the blanks and stops before the unit: "VmRSS:   20480 kB" gives 20.
            return std::stod(line.substr(field.size() + 1)) / 1024;
        }
    }
    throw std::runtime_error("No " + std::string(field) + " in /proc/self/status");
}

}  // namespace

bool HeapIsTheLibrarys() {
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(memory_sanitizer)
    return false;
#else
    return true;
#endif
}

double ResidentMebibytes() {
    return StatusMebibytes("VmRSS");
}

double PeakResidentMebibytes() {
    return StatusMebibytes("VmHWM");
}

void ResetPeakResident() {
    // Writing 5 sets the peak back to what is resident now.
    std::ofstream("/proc/self/clear_refs") << "5";
}

double LeaveFreeInTheHeap(int mebibytes) {
    constexpr std::size_t c_blockSize = 4096;
    // One MiB makes 256 blocks.
    std::vector<std::unique_ptr<char[]>> blocks(std::size_t(mebibytes) * (1 << 20) / c_blockSize);
    for (auto& block : blocks) {
        block = std::make_unique<char[]>(c_blockSize);
        // Untouched pages would not become resident, so each block is written to.
        std::memset(block.get(), 1, c_blockSize);
    }
    blocks.clear();
    return ResidentMebibytes();
}

}  // namespace Testing
