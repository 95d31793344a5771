#pragma once

#include <string>
#include <string_view>

#include "core/OrderedMap.h"

namespace Tables {

using Variables = OrderedMap<std::string, std::string>;

/// Replaces each `{formula}` or `{formula:D2}` with its value. A formula is a variable, or arithmetic over numbers and
/// variables: `+ - * / ^`, `==` (1 or 0), brackets, `min(a,b)`, `max(a,b)` and `round(a)`. Throws `FormatException`.
std::string FillIn(std::string_view text, const Variables& variables);

}  // namespace Tables
