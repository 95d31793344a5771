#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace Engine {

/// A finished bundle file, with what a manifest says about it.
struct PackedBundle {
    std::string Bytes;
    std::uint32_t Crc = 0;
    /// 32 hexadecimal digits.
    std::string VersionHash;
};

/// Packs files, given as path and contents. The same files give the same bytes whenever and wherever they are packed,
/// so a bundle's version changes only with its contents. Throws for no files, and for what `BundleArchive` would
/// refuse.
PackedBundle PackBundle(const std::map<std::string, std::string>& files);

}  // namespace Engine
