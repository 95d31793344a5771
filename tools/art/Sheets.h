#pragma once

#include <map>
#include <string>

namespace Art {

/// Texts by their path, which has no extension.
using Documents = std::map<std::string, std::string>;

/// Cuts sheets of drawings into ordinary SVG files: "icons/ui" gives "icons/ui/Close" and so on. docs/art.md has the
/// format. Throws, naming the sheet, on bad XML, a name or id used twice, and a reference that leads nowhere.
Documents CutSheets(const Documents& sheets);

}  // namespace Art
