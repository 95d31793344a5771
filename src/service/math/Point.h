#pragma once

#include <array>
#include <string_view>

namespace Lumo::Sdk {

/// A place on the globe, laid out like a GeoJSON point.
struct Point {
    static constexpr std::string_view type = "Point";
    std::array<double, 2> coordinates{};

    Point() = default;
    Point(double longitude, double latitude) : coordinates{longitude, latitude} {}

    bool operator==(const Point&) const = default;
};

}  // namespace Lumo::Sdk
