#include "support/core/Resident.h"

#include <fstream>
#include <stdexcept>
#include <string>
#include <string_view>

namespace Testing {
namespace {

/// A field of `/proc/self/status`, which counts in kB.
double StatusMebibytes(std::string_view field) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with(field) && line.size() > field.size() && line[field.size()] == ':') {
            return std::stod(line.substr(field.size() + 1)) / 1024;
        }
    }
    throw std::runtime_error("No " + std::string(field) + " in /proc/self/status");
}

}  // namespace

double ResidentMebibytes() {
    return StatusMebibytes("VmRSS");
}

double PeakResidentMebibytes() {
    return StatusMebibytes("VmHWM");
}

void ResetPeakResident() {
    std::ofstream("/proc/self/clear_refs") << "5";
}

}  // namespace Testing
