#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

/// A set of files that assets are loaded from: the data folder, or a bundle.
class AssetSource {
public:
    virtual ~AssetSource() = default;

    /// Every file, as a relative path with "/". Asked once, when the source is mounted.
    virtual std::vector<std::string> List() const = 0;
    /// The bytes of a listed file. Throws when they cannot be read.
    virtual std::string Read(const std::string& path) const = 0;
    /// How to name a file in a message.
    virtual std::string Origin(const std::string& path) const { return path; }
    /// Where a listed file can be read again at any time without the source; empty when it lives only in the source.
    virtual std::filesystem::path OnDisk(const std::string& /*path*/) const { return {}; }
};

class FolderSource : public AssetSource {
public:
    explicit FolderSource(std::filesystem::path folder) : _folder(std::move(folder)) {}

    std::vector<std::string> List() const override;
    std::string Read(const std::string& path) const override;
    std::filesystem::path OnDisk(const std::string& path) const override { return _folder / path; }

private:
    std::filesystem::path _folder;
};

}  // namespace Engine
