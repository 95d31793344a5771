/*
 * Builds and reads the bytes of an event file. The writer puts Header first and appends one Record
 * per event; ReadRecords walks the same layout, with TakeInteger moving the view forward past each
 * number.
 */
#include "client/media/analytics/AnalyticsFile.h"

#include <bit>

namespace Kestrix::Sdk::Analytics::AnalyticsFile {
namespace {

static_assert(std::endian::native == std::endian::little);

Bytes BytesOf(int32_t value) {
    return ToBytes(std::bit_cast<std::array<uint8_t, sizeof value>>(value));
}

Optional<int32_t> TakeInteger(ByteView& rest) {
    int32_t value;
    if (rest.size() < sizeof value) return std::nullopt;
    // Copied, since the bytes need not be aligned for an integer.
    std::memcpy(&value, rest.data(), sizeof value);
    rest = rest.subspan(sizeof value);
    return value;
}

}  // namespace

Bytes Header() {
    return BytesOf(FileFormatVersion);
}

Bytes Record(ByteView payload) {
    // Three payload bytes become seven: 3, 0, 0, 0, then the payload.
    Bytes record = BytesOf(static_cast<int32_t>(payload.size()));
    record.insert(record.end(), payload.begin(), payload.end());
    return record;
}

Optional<List<Bytes>> ReadRecords(ByteView file) {
    const Optional<int32_t> version = TakeInteger(file);
    if (!version) throw FormatException("The file ends inside its version");
    if (*version != FileFormatVersion) return std::nullopt;

    List<Bytes> records;
    while (const Optional<int32_t> length = TakeInteger(file)) {
        // The sign is tested separately, because cmp_greater finds a negative length smaller than
        // any size.
        if (*length < 0 || std::cmp_greater(*length, file.size())) break;
        records.Add(ToBytes(file.first(*length)));
        file = file.subspan(*length);
    }
    return records;
}

}  // namespace Kestrix::Sdk::Analytics::AnalyticsFile
