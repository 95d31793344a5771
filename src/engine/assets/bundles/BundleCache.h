#pragma once

#include <filesystem>
#include <string>
#include <string_view>

/// Downloaded bundles, kept in the temporary cache folder: for each address, the version that came last.
namespace Engine::BundleCache {

/// Whether the text is 32 hexadecimal digits. Nothing else is ever cached.
bool IsVersionHash(std::string_view text);

bool Contains(const std::string& address, const std::string& versionHash);

// These throw for a malformed hash.
std::filesystem::path FileOf(const std::string& address, const std::string& versionHash);
void Store(const std::string& address, const std::string& versionHash, std::string_view bytes);

void Forget(const std::string& address);

}  // namespace Engine::BundleCache
