#pragma once

#include "tables/TableSet.h"

namespace Tables {

using TextKeys = OrderedMap<std::string, std::string>;

/// The texts of a folder of ".po" files.
TextKeys ReadTexts(const Path& folder);

/// Whatever in the content would fail a rule or show a raw key, each as "file:line: what" or "Table: what".
List<std::string> Check(const TableSet& content, const TextKeys& texts);

}  // namespace Tables
