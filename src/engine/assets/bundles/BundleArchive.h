#pragma once

#include <cstdint>
#include <map>
#include <memory>

#include "engine/assets/AssetSource.h"

struct zip;

namespace Engine {

/// The files of a bundle: a zip archive held in memory, which may come from anyone.
class BundleArchive final : public AssetSource {
public:
    static constexpr std::uint64_t MaxFileSize = std::uint64_t{256} << 20;
    static constexpr std::uint64_t MaxTotalSize = std::uint64_t{1} << 30;

    /// Throws when it is no zip archive, names a path twice or outside its folder, or would inflate beyond the limits.
    explicit BundleArchive(std::string bytes);

    std::vector<std::string> List() const override;
    std::string Read(const std::string& path) const override;

    /// Throws unless every file can be read.
    void Verify() const;
    const std::string& Bytes() const { return _bytes; }

    /// Whether the path is relative, uses "/" and has no empty, "." or ".." step.
    static bool IsSafePath(std::string_view path);

private:
    struct Entry {
        std::uint64_t Index;
        std::uint64_t Size;
    };

    void ReadDirectory();

    const std::string _bytes;
    std::unique_ptr<zip, void (*)(zip*)> _zip;
    std::map<std::string, Entry> _entries;
};

}  // namespace Engine
