#pragma once

#include "core/Core.h"

/// The form of an event file: a version, then each packed event after its length. The integers are 32-bit,
/// little-endian.
namespace Kestrix::Sdk::Analytics::AnalyticsFile {

inline constexpr int32_t FileFormatVersion = 1;

Bytes Header();
Bytes Record(ByteView payload);

/// The complete records; a tail that an interrupted write or damage has left is dropped. None for another version.
/// Throws when the file is too short to have one.
Optional<List<Bytes>> ReadRecords(ByteView file);

}  // namespace Kestrix::Sdk::Analytics::AnalyticsFile
