#pragma once

#include <string>

#include "core/OrderedMap.h"
#include "core/io/Files.h"

namespace Tables {

using Cells = OrderedMap<std::string, std::string>;
/// The contents of the ".table" files, by file name.
using Sheets = OrderedMap<std::string, std::string>;

/// A row with its defaults, presets and formulas worked out.
struct SourceRow {
    std::string Table;
    /// As "file:line".
    std::string Place;
    Cells Values;
};

/// In the order of their paths.
Sheets ReadSheets(const Path& folder);

/// The rows of all sheets, in order (docs/tables.md has the syntax). A line that is wrong is reported and left out.
List<SourceRow> ParseSheets(const Sheets& sheets, List<std::string>& problems);

}  // namespace Tables
