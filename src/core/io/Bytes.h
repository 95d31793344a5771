#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

inline namespace Core {

using Bytes = std::vector<uint8_t>;
using ByteView = std::span<const uint8_t>;

inline ByteView AsBytes(std::string_view text) {
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

inline std::string_view AsText(ByteView bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

inline Bytes ToBytes(ByteView bytes) {
    return {bytes.begin(), bytes.end()};
}

inline Bytes ToBytes(std::string_view text) {
    return ToBytes(AsBytes(text));
}

std::string ToBase64(ByteView bytes);
Bytes FromBase64(std::string_view text);

/// Two lower-case digits a byte.
std::string ToHex(ByteView bytes);
Bytes FromHex(std::string_view text);

Bytes Md5(ByteView bytes);
Bytes Sha1(ByteView bytes);
uint32_t Crc32(ByteView bytes);

Bytes Gzip(ByteView bytes);

/// Throws for damaged data and for data that inflates to more than `maxSize` bytes.
Bytes Gunzip(ByteView bytes, size_t maxSize);

}  // namespace Core
