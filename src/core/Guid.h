#pragma once

#include <array>
#include <compare>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "core/Optional.h"
#include "core/io/Bytes.h"

inline namespace Core {

/// A 128-bit identifier. The default one, all zeros, stands for "none".
class Guid {
public:
    static constexpr size_t Size = 16;

    static Guid NewGuid();

    /// Takes 32 hexadecimal digits, with or without the hyphens and braces.
    static Optional<Guid> TryParse(std::string_view text);
    static Guid Parse(std::string_view text);

    /// The wire form, whose first three groups are little-endian.
    static Guid FromByteArray(ByteView bytes);
    std::array<uint8_t, Size> ToByteArray() const;

    /// 36 characters, lower case, with hyphens.
    std::string ToString() const;
    bool IsEmpty() const { return *this == Guid(); }
    size_t Hash() const;

    auto operator<=>(const Guid&) const = default;

private:
    std::array<uint8_t, Size> _bytes{};  // in the order of the text
};

}  // namespace Core

template <>
struct std::hash<Guid> {
    size_t operator()(const Guid& guid) const { return guid.Hash(); }
};
