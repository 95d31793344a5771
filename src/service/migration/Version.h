#pragma once

#include <compare>
#include <cstdint>
#include <string>

namespace Lumo::Sdk {

/// A three-part version. 0.0.0 is that of data which no migration produced.
struct Version {
    int32_t Major = 0;
    int32_t Minor = 0;
    int32_t Build = 0;

    std::string ToString() const {
        return std::to_string(Major) + '.' + std::to_string(Minor) + '.' + std::to_string(Build);
    }
    auto operator<=>(const Version&) const = default;
};

}  // namespace Lumo::Sdk
