#pragma once

#include <string>
#include <string_view>

#include "core/OrderedMap.h"

inline namespace Core {
namespace LocalizationReader {

/// Reads texts by key from "msgid" and "msgstr" lines, each entry ended by an empty line. The first text of a key wins,
/// and the only escapes are those of a line feed and of a double quote. Repeated keys and missing texts are reported to
/// `warnings`, if given.
OrderedMap<std::string, std::string> Read(std::string_view poFileContent, List<std::string>* warnings = nullptr);

}  // namespace LocalizationReader
}  // namespace Core
