#pragma once

#include <filesystem>
#include <string_view>

namespace AssetBuild {

/// What a source file is called once converted.
std::filesystem::path ConvertedName(std::filesystem::path source);

/// Draws an SVG as a PNG of the size that it states; copies anything else.
void Convert(const std::filesystem::path& source, const std::filesystem::path& output);

/// Makes the folder too. The file is readable by all, as what is installed must be.
void WriteFile(const std::filesystem::path& file, std::string_view bytes);

}  // namespace AssetBuild
